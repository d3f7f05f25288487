#pragma once
// The picture of a captcha dialog: the server's Base64 image shown in the
// dialog's panel at the place of its placeholder image, a new picture
// replacing the one shown (never stacked on it), and the dialog's own waiting
// indicator in the same panel, at most one at a time.
#include <functional>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"

namespace hall {

class CaptchaPicture {
public:
    // The captcha dialogs' frame "bg_img" of their layout root: close_btn,
    // submit_btn and refresh_btn wired, the picture bound to bg_panel and
    // verify_code_img, and the answer box (at most maxLength characters, one
    // line) in verify_code_edit_bg in place of its text field.
    struct Frame {
        engine::Node* bg = nullptr;
        core::RefPtr<engine::ui::EditBox> answer;
    };
    Frame bindFrame(engine::Node* root, int maxLength, std::function<void()> close, std::function<void()> submit,
                    std::function<void()> refresh);

    void bind(engine::Node* panel, engine::Node* placeholder) {
        _panel = panel;
        _placeholder = placeholder;
    }
    // A picture reply: with ok, IsSuccess and a non-empty Base64Str that
    // decodes, the picture replaces the shown one (true); otherwise the shown
    // one stays (false).
    bool showReply(bool ok, const core::Json& reply);
    void showWaiting(bool show);
    bool isWaiting() const { return static_cast<bool>(_waiting); }
    engine::Sprite* sprite() const { return _sprite.get(); }

private:
    engine::Node* _panel = nullptr;
    engine::Node* _placeholder = nullptr;
    core::RefPtr<engine::Sprite> _sprite;
    core::RefPtr<engine::Node> _waiting;
};

}  // namespace hall
