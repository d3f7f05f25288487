#pragma once
// A panel: a widget that holds others, with an optional background colour,
// clipping, and an arrangement (absolute, or children stacked vertically or
// horizontally). Resizing a panel lays its children out again.
#include "engine/ui/Widget.h"

namespace engine::ui {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE = 0, VERTICAL = 1, HORIZONTAL = 2, RELATIVE = 3 };
    enum class BackGroundColorType { NONE = 0, SOLID = 1, GRADIENT = 2 };

    static core::RefPtr<Layout> create();
    Layout();
    std::string getDescription() const override { return "Layout"; }

    void setLayoutType(Type t);
    Type getLayoutType() const { return _type; }
    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }
    void setBackGroundColorType(BackGroundColorType t) { _bgType = t; }
    BackGroundColorType getBackGroundColorType() const { return _bgType; }
    void setBackGroundColor(const Color3B& c) { _bgColor = c; }
    const Color3B& getBackGroundColor() const { return _bgColor; }
    void setBackGroundColorOpacity(uint8_t o) { _bgOpacity = o; }
    uint8_t getBackGroundColorOpacity() const { return _bgOpacity; }
    void setBackGroundImage(const std::string& path) { _bgImage = path; }
    const std::string& getBackGroundImage() const { return _bgImage; }

    // Places the children: their layout components, then the stacking.
    virtual void doLayout();
    void forceDoLayout() { doLayout(); }
    void requestDoLayout() { doLayout(); }

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<Layout>(); }
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    void addChildNode(Node* child, int localZOrder, int tag, const std::string* name) override;
    void stackChildren();

    Type _type = Type::ABSOLUTE;
    bool _clipping = false;
    BackGroundColorType _bgType = BackGroundColorType::NONE;
    Color3B _bgColor;
    uint8_t _bgOpacity = 255;
    std::string _bgImage;
    bool _inLayout = false;
};

}  // namespace engine::ui
