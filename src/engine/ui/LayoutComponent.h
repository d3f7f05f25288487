#pragma once
// Where a widget sits and how large it is relative to its parent: pinned to
// an edge with a margin, at a percent of the parent's size, or stretched.
// refreshLayout() applies it; Helper::doLayout() refreshes a whole tree after
// the root was sized to the screen.
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine::ui {

class LayoutComponent : public Component {
public:
    static constexpr const char* kName = "__ui_layout";
    enum class HorizontalEdge { None, Left, Right, Center };
    enum class VerticalEdge { None, Bottom, Top, Center };

    LayoutComponent() : Component(kName) {}
    // The node's layout component, made and attached on first use.
    static LayoutComponent* bindLayoutComponent(Node* node);

    void setHorizontalEdge(HorizontalEdge e) { _hEdge = e; }
    HorizontalEdge getHorizontalEdge() const { return _hEdge; }
    void setVerticalEdge(VerticalEdge e) { _vEdge = e; }
    VerticalEdge getVerticalEdge() const { return _vEdge; }

    void setLeftMargin(double m) { _left = m; }
    double getLeftMargin() const { return _left; }
    void setRightMargin(double m) { _right = m; }
    double getRightMargin() const { return _right; }
    void setTopMargin(double m) { _top = m; }
    double getTopMargin() const { return _top; }
    void setBottomMargin(double m) { _bottom = m; }
    double getBottomMargin() const { return _bottom; }

    void setPositionPercentX(double p) { _percentX = p; }
    double getPositionPercentX() const { return _percentX; }
    void setPositionPercentY(double p) { _percentY = p; }
    double getPositionPercentY() const { return _percentY; }
    void setPositionPercentXEnabled(bool e) { _usePercentX = e; }
    bool isPositionPercentXEnabled() const { return _usePercentX; }
    void setPositionPercentYEnabled(bool e) { _usePercentY = e; }
    bool isPositionPercentYEnabled() const { return _usePercentY; }

    void setPercentWidth(double p) { _percentW = p; }
    double getPercentWidth() const { return _percentW; }
    void setPercentHeight(double p) { _percentH = p; }
    double getPercentHeight() const { return _percentH; }
    void setPercentWidthEnabled(bool e) { _usePercentW = e; }
    bool isPercentWidthEnabled() const { return _usePercentW; }
    void setPercentHeightEnabled(bool e) { _usePercentH = e; }
    bool isPercentHeightEnabled() const { return _usePercentH; }

    void setStretchWidthEnabled(bool e) { _stretchW = e; }
    bool isStretchWidthEnabled() const { return _stretchW; }
    void setStretchHeightEnabled(bool e) { _stretchH = e; }
    bool isStretchHeightEnabled() const { return _stretchH; }

    // Sizes and places the owner inside its parent's content size.
    void refreshLayout();
    // Takes the margins and percents from where the owner now stands.
    void captureFromOwner();

    core::RefPtr<Component> clone() const override;

private:
    HorizontalEdge _hEdge = HorizontalEdge::None;
    VerticalEdge _vEdge = VerticalEdge::None;
    double _left = 0, _right = 0, _top = 0, _bottom = 0;
    double _percentX = 0, _percentY = 0;
    bool _usePercentX = false, _usePercentY = false;
    double _percentW = 0, _percentH = 0;
    bool _usePercentW = false, _usePercentH = false;
    bool _stretchW = false, _stretchH = false;
};

}  // namespace engine::ui
