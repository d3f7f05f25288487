#pragma once
// The picture captcha before a login SMS: a picture from the web API shows an
// arithmetic task, the player types the answer, and a correct answer makes the
// web service send the SMS code; the login dialog below then counts down
// before another code may be asked for.
#include <string>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class LoginVerifyLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/login_get_sms_verify.csb";
    static constexpr int kAnswerLength = 8;

    void setTelNum(const std::string& telNum) { _telNum = telNum; }

    void onEnter() override;

    void onFirstRequestVerifyImgCallback(bool ok, const core::Value& reply);
    void onSubmitBtnClickEvent();
    void onCheckVerifyCallback(bool ok, const core::Value& reply);
    void onRefreshVerifyCodeEvent();
    void showWaitingLayer(bool show);

    engine::ui::EditBox* answerBox() const { return _answer.get(); }
    engine::Sprite* verifySprite() const { return _verifySprite.get(); }
    bool isWaiting() const { return static_cast<bool>(_waitingLayer); }

    std::string _telNum = "0";

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    engine::Node* _bg = nullptr;
    engine::Node* _panel = nullptr;
    engine::Node* _imgMark = nullptr;
    core::RefPtr<engine::ui::EditBox> _answer;
    core::RefPtr<engine::Sprite> _verifySprite;
    core::RefPtr<engine::Node> _waitingLayer;
};

}  // namespace hall
