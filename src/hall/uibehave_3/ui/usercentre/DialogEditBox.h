#pragma once
// The one edit box of the invite-code dialog and of the signature editor: it
// takes the place of the layout's text field (its size, anchor, position,
// placeholder and font size) with white text, and on iOS lifts the dialog
// while the keyboard is up.
#include <functional>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace hall {

class DialogEditBox {
public:
    // The box added to parent in place of field, which is removed.
    static core::RefPtr<engine::ui::EditBox> replace(engine::ui::TextField* field, engine::Node* parent);
    // "began" moves mover up by lift points in 0.1 s and "return" back down
    // (on iOS only); every "return" then calls onReturn when given.
    static void followKeyboard(engine::ui::EditBox* box, engine::Node* mover, double lift,
                               std::function<void()> onReturn = {});
};

}  // namespace hall
