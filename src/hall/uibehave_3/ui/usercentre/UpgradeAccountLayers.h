#pragma once
// Turning a guest account into a normal one: the guide that invites a guest
// (the hub's guest-guide check, registry name "GuestGuideLayer"), the form of
// mobile number, SMS code and password (the guide's OK, the user centre's
// account button while the user is a guest) and the picture captcha the form
// opens before an SMS code is sent.
#include <string>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/ui/login/CaptchaPicture.h"

namespace hall {

class GuestGuideLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/guest_guide_layer";
    static core::RefPtr<GuestGuideLayer> create() { return DialogBase::create<GuestGuideLayer>(); }
    void onEnter() override;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    engine::Node* _bg = nullptr;
};

class UpGradeAccountLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/upgrade_account_ui";
    static constexpr const char* kAgreementPath = "/notice/userargeement.html";
    static constexpr int kNumberLength = 11, kCodeLength = 8, kPwdLength = 18;
    static constexpr double kIosRise = 100;

    static core::RefPtr<UpGradeAccountLayer> create() { return DialogBase::create<UpGradeAccountLayer>(); }

    void onExit() override;
    void onEnter() override;

    void onGetVerifyBtnClick();
    // The re-send count-down; the captcha calls it after a successful code request.
    void startTimer();
    void onSaveBtnClick();
    void onUpgradeCallback(bool ok, const core::Value& reply, const std::string& number);

    bool isCountingDown() const { return _countdown.running(); }

    // The reward entries of an upgrade reply's GiftPkgItems, in list order.
    static RewardList giftRewards(const core::Json& gifts);

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    engine::Node* _root = nullptr;
    engine::Node* _bg = nullptr;
    engine::ui::Button* _obtainBtn = nullptr;
    engine::ui::Button* _reobtainBtn = nullptr;
    engine::ui::ImageView* _reobtainLabel = nullptr;
    core::RefPtr<engine::ui::EditBox> _numberBox, _codeBox, _pwdBox;
    ResendCountdown _countdown;
    EditCloseFlag _editClose;
    std::string _password;  // the prepared password of the request under way
};

class UpGradeAccountVerifyLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/upgrade_account_verify";
    static constexpr int kAnswerLength = 8;
    static constexpr double kIosRise = 50;

    void setTelNum(const std::string& number) { _telNum = number; }

    void onEnter() override;
    void onVerifyImgCallback(bool ok, const core::Value& reply);
    void onRefreshBtnClick();
    void onSubmitBtnClick();
    void onValidateCallback(bool ok, const core::Value& reply);

    engine::ui::EditBox* answerBox() const { return _answer.get(); }
    const CaptchaPicture& picture() const { return _picture; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void requestPicture();

    engine::Node* _root = nullptr;
    engine::Node* _bg = nullptr;
    core::RefPtr<engine::ui::EditBox> _answer;
    CaptchaPicture _picture;
    EditCloseFlag _editClose;
    std::string _telNum = "0";
};

}  // namespace hall
