#pragma once
// The guest-account upgrade: a mobile number, an SMS code asked for behind a
// picture captcha (LayerUpGradeAccountVerify, opened on top), and a password;
// the hall's web API turns the guest into a normal account whose login name
// is the number. Opened by the user centre's btnUpdateAccount for guests
// ("LayerUpgradeAccount").
#include <string>

#include "core/Json.h"
#include "engine/scene/Sprite.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/NodeReward.h"

namespace engine::ui {
class EditBox;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class LayerUpgradeAccount : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/userCenter/layerUpgradeAccount.csb";
    static constexpr const char* kAgreementPath = "/notice/userargeement.html";
    static constexpr int kNumberLength = 11, kCodeLength = 8, kPwdLength = 18;

    LayerUpgradeAccount() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) {}

    // The SMS count-down, started by the captcha dialog after a passed check.
    void startTimer();
    bool counting() const { return _countdown.running(); }
    // The gifts of an upgrade reply, shown by the reward display.
    static std::vector<RewardEntry> giftRewards(const core::Json& gifts);

    void onExit() override;

protected:
    void initUI(const core::Args& args) override;

private:
    void onBtnObtain();
    void onBtnSave();
    void onUpgrade(bool ok, const core::Json& reply, const std::string& number);

    engine::Node* _bg = nullptr;
    engine::ui::EditBox* _numberBox = nullptr;
    engine::ui::EditBox* _codeBox = nullptr;
    engine::ui::EditBox* _pwdBox = nullptr;
    engine::ui::Widget* _btnReobtain = nullptr;
    engine::Node* _timer = nullptr;
    hall::ResendCountdown _countdown;
    hall::EditCloseFlag _editClose;
    std::string _stored;  // the stored form of the password under way
};

class LayerUpGradeAccountVerify : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/userCenter/layerUpGradeAccountVerify.csb";
    static constexpr int kCodeLength = 8;

    explicit LayerUpGradeAccountVerify(LayerUpgradeAccount* upgrade)
        : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}), _upgrade(upgrade) {}

    void setTelNum(const std::string& number) { _tel = number; }
    engine::Sprite* picture() const { return _picture.get(); }

    void onEnter() override;

protected:
    void initUI(const core::Args& args) override;

private:
    void requestPicture();
    void onPicture(bool ok, const core::Json& reply);
    void onBtnSubmit();

    LayerUpgradeAccount* _upgrade;  // the parent: this dialog lives inside it
    std::string _tel = "0";
    engine::Node* _imgBg = nullptr;
    engine::Node* _placeholder = nullptr;
    engine::ui::EditBox* _codeBox = nullptr;
    core::RefPtr<engine::Sprite> _picture;
};

}  // namespace marlinor
