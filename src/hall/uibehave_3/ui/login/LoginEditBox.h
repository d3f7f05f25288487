#pragma once
// The login forms' edit boxes: each replaces a template text field of its
// layout, taking the template's size, anchor point, position, placeholder,
// font size and text colour, and lies in the template's background image.
#include "core/Ref.h"
#include "engine/scene/Color.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace hall {

class LoginEditBox {
public:
    // The placeholder colour of every login form.
    static constexpr engine::Color4B kPlaceholderColor{202, 163, 124, 255};

    // The box added to background in place of the template, which is removed.
    static core::RefPtr<engine::ui::EditBox> fromTemplate(engine::ui::TextField* field, engine::Node* background);
};

// The password box's saved password. A saved password is never shown: the box
// shows the mask in its place, and a login sends the saved password while the
// mask stands. Whether the mask stands is kept as a flag, not read back from
// the box's text, so a typed password that happens to read "*******" is sent
// as typed.
class MaskedPassword {
public:
    static constexpr const char* kMask = "*******";

    // A non-empty password is kept and the mask shown in the box; "" empties
    // the box and leaves the kept password as it was.
    void set(engine::ui::EditBox* box, const std::string& password);
    // The player changed the box: the mask no longer stands.
    void edited() { _maskShown = false; }
    bool maskShown() const { return _maskShown; }
    // The password to send for what the box holds: the kept one while the mask
    // stands, else the runtime's stored form of the typed text (kept from then on).
    const std::string& value(const std::string& boxText);
    const std::string& kept() const { return _pwdString; }

private:
    std::string _pwdString;
    bool _maskShown = false;
};

}  // namespace hall
