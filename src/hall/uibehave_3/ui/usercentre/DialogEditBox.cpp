/*
 * Swaps a layout's text field for a styled edit box and, on iOS, shifts a node up and down with
 * the editing events. The two steps are separate calls: replace makes the box, and followKeyboard
 * then attaches the handler to it.
 */
#include "hall/uibehave_3/ui/usercentre/DialogEditBox.h"

#include "engine/actions/ActionTransform.h"
#include "engine/platform/Application.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"

namespace hall {

namespace {

bool isIOS() {
    auto p = engine::Application::getInstance()->getTargetPlatform();
    return p == engine::Application::Platform::OS_IPHONE || p == engine::Application::Platform::OS_IPAD;
}

}  // namespace

core::RefPtr<engine::ui::EditBox> DialogEditBox::replace(engine::ui::TextField* field, engine::Node* parent) {
    auto box = LoginEditBox::fromTemplate(field, parent);
    box->setFontColor(engine::Color4B{255, 255, 255, 255});
    box->setPlaceholderFontColor(engine::Color4B{255, 255, 255, 255});
    box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DEFAULT);
    return box;
}

void DialogEditBox::followKeyboard(engine::ui::EditBox* box, engine::Node* mover, double lift,
                                   std::function<void()> onReturn) {
    // mover is captured as a raw pointer, so it must live as long as the box can report events.
    // The moves are relative and have to pair up: a lift of 120 adds 120 on "began" and takes 120
    // off on "return".
    box->registerScriptEditBoxHandler([mover, lift, onReturn](const std::string& name, engine::ui::EditBox*) {
        if (name == "began" && isIOS()) mover->runAction(engine::MoveBy::create(0.1, {0, lift}));
        if (name != "return") return;
        if (isIOS()) mover->runAction(engine::MoveBy::create(0.1, {0, -lift}));
        if (onReturn) onReturn();
    });
}

}  // namespace hall
