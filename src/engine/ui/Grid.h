#pragma once
// Sets a scroll view's children out as a grid of equal cells, in child order,
// each anchored at its lower left corner, and sizes the inner container to
// hold them. Across the lines the room the cells leave is shared out evenly,
// one share a cell; along the lines the spacing is fixed.
#include <optional>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

struct Grid {
    // Rows: each filled left to right, stacked from the top (the container
    // grows in height). Columns: each filled from the bottom up, set from the
    // left (the container grows in width).
    enum class Lines { Rows, Columns };
    Lines lines = Lines::Rows;
    int perLine = 1;
    // Every cell's size; the first child's when not given, and then a view
    // without children is left as it is.
    std::optional<Size> cell = std::nullopt;
    // Between lines: spacing when given, else this share of a cell's extent
    // along the lines.
    std::optional<double> spacing = std::nullopt;
    double spacingShare = 0.05;
    // Before the first line, as a share of the spacing.
    double lineMargin = 0.5;
    // Before a line's first cell, as a share of the room each cell gets across.
    double cellMargin = 0.5;
    // Cells too large to fit across overlap; otherwise they touch and run over
    // the far edge.
    bool overlap = false;
    // The container's extent along the lines: the larger of the view's and
    // the lines' (each a cell and a spacing), times this.
    double growth = 1;
    // The view is made to scroll along the lines.
    bool turnView = true;
};

void alignGrid(ScrollView* view, const Grid& grid);

}  // namespace engine::ui
