#pragma once
// The hall's picture captcha: shows a captcha picture from the web API and
// hands what the player typed to its opener as EVENT_VERIFY_CODE_CALL_BACK;
// it checks nothing itself. Opened by the hall's daily sign-in (registry name
// "VerifyLayer") as a child of its own layer when the server asks for a
// captcha before signing in.
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/login/CaptchaPicture.h"

namespace hall {

class VerifyLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/verify_layer";
    static constexpr int kAnswerLength = 8;
    static constexpr double kIosRise = 50;

    void onEnter() override;

    void onVerifyImgCallback(bool ok, const core::Value& reply);
    void onRefreshBtnClick();
    void onSubmitBtnClick();

    engine::ui::EditBox* answerBox() const { return _answer.get(); }
    const CaptchaPicture& picture() const { return _picture; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    engine::Node* _root = nullptr;
    engine::Node* _bg = nullptr;
    core::RefPtr<engine::ui::EditBox> _answer;
    CaptchaPicture _picture;
};

}  // namespace hall
