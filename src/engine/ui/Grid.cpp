/*
 * Lays out a scroll view's children by working in two directions, across a line and along the
 * lines, so that rows and columns share the same arithmetic. It first settles cell size, share and
 * spacing, then sizes the inner container, and last places the children. Width and height come
 * back in just at the calls on the view and the children.
 */
#include "engine/ui/Grid.h"

#include <algorithm>
#include <vector>

#include "core/Log.h"

namespace engine::ui {

void alignGrid(ScrollView* view, const Grid& grid) {
    if (!view || grid.perLine <= 0) {
        GC_WARN("alignGrid: no scroll view or no cells a line");
        return;
    }
    // A copy: placing a child must not change the walk.
    std::vector<Node*> children;
    for (const auto& c : view->getChildren()) children.push_back(c.get());
    // Also guards the next line when no cell size is given, since the first child is then needed
    // to supply one.
    if (!grid.cell && children.empty()) return;
    const Size cell = grid.cell.value_or(children.empty() ? Size{} : children.front()->getContentSize());
    const Size size = view->getContentSize();
    const bool rows = grid.lines == Grid::Lines::Rows;
    // "Across" runs within a line, "along" from one line to the next.
    const double cellAcross = rows ? cell.width : cell.height, cellAlong = rows ? cell.height : cell.width;
    const double viewAcross = rows ? size.width : size.height, viewAlong = rows ? size.height : size.width;
    const int per = grid.perLine;
    // The room left over for each cell. A view 330 across with three cells of 100 gives 10, and
    // with a cell margin of 0.5 the cells start at 5, 115 and 225. A negative share pulls the
    // cells over one another.
    double share = (viewAcross - cellAcross * per) / per;
    if (!grid.overlap) share = std::max(share, 0.0);
    const double spacing = grid.spacing.value_or(cellAlong * grid.spacingShare);
    // Rounds up, so a part-filled line counts: 7 children at 3 a line make 3 lines.
    const int lineCount = (static_cast<int>(children.size()) + per - 1) / per;
    const double inner = std::max(viewAlong, (cellAlong + spacing) * lineCount) * grid.growth;
    if (grid.turnView) view->setDirection(rows ? ScrollView::Direction::VERTICAL : ScrollView::Direction::HORIZONTAL);
    view->setInnerContainerSize(rows ? Size{size.width, inner} : Size{inner, size.height});
    const double lineMargin = spacing * grid.lineMargin, cellMargin = share * grid.cellMargin;
    for (size_t i = 0; i < children.size(); ++i) {
        const auto line = static_cast<double>(i / static_cast<size_t>(per));
        const auto place = static_cast<double>(i % static_cast<size_t>(per));
        const double across = cellMargin + place * (cellAcross + share);
        children[i]->setAnchorPoint({0, 0});
        // Rows count down from the container's top because y grows upwards. With an extent of 315,
        // cells 100 high, spacing 5 and a line margin of 2.5, the rows sit at 212.5, 107.5 and
        // 2.5.
        if (rows)
            children[i]->setPosition(across, inner - lineMargin - cellAlong - line * (cellAlong + spacing));
        else
            children[i]->setPosition(lineMargin + line * (cellAlong + spacing), across);
    }
}

}  // namespace engine::ui
