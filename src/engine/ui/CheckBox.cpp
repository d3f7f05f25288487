/*
 * Turns a tap into a change of tick and tells the one listener about it. The touch handler flips
 * the state before it calls out, so code that asks isSelected from within the listener already
 * gets the new answer. The picture paths are just stored here, for the getters and for clones to
 * read.
 */
#include "engine/ui/CheckBox.h"

namespace engine::ui {

core::RefPtr<CheckBox> CheckBox::create() { return core::make<CheckBox>(); }

core::RefPtr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
    auto c = core::make<CheckBox>();
    c->loadTextures(background, "", cross, "", "", type);
    return c;
}

CheckBox::CheckBox() { setTouchEnabled(true); }

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType) {
    _background = background;
    _backgroundSelected = backgroundSelected;
    _cross = cross;
    _backgroundDisabled = backgroundDisabled;
    _crossDisabled = crossDisabled;
}

void CheckBox::onTouchEnded(Touch* touch, Event* event) {
    // Holds a reference for the whole call, since the members are still used after the base
    // handler and the listener may drop the last outside one.
    core::RefPtr<CheckBox> self(this);
    // Read before the base handler runs, so a change it makes to the highlight cannot affect the
    // decision below.
    bool inside = _highlighted;
    Widget::onTouchEnded(touch, event);
    if (!inside) return;
    _selected = !_selected;
    if (_callback) {
        // Calls a copy, so a listener that registers another one does not destroy the function
        // while it runs.
        auto cb = _callback;
        cb(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

// The cast is unchecked: from must be a CheckBox. The listener is copied too, so a clone reports
// to the same function as its source.
void CheckBox::copySpecialProperties(const Widget& from) {
    const auto& c = static_cast<const CheckBox&>(from);
    _selected = c._selected; _callback = c._callback;
    _background = c._background; _backgroundSelected = c._backgroundSelected; _cross = c._cross;
    _backgroundDisabled = c._backgroundDisabled; _crossDisabled = c._crossDisabled;
}

}  // namespace engine::ui
