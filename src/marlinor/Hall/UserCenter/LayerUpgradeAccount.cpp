/*
 * Turns a guest into a normal account through two dialogs. The upgrade dialog checks the number
 * and opens the captcha dialog as its child; a passed captcha starts the parent's count-down and
 * removes itself. Saving sends the number, the SMS code and the stored form of the password, which
 * waits in _stored until onUpgrade takes it. A success writes the new login into the local state,
 * shows the gifts and removes the dialog. The request callbacks hold weak references, so an answer
 * does not touch a dialog that is gone.
 */
#include "marlinor/Hall/UserCenter/LayerUpgradeAccount.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/image/ImageSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/UserCenter/AccountBox.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using namespace engine;
namespace S = hall::ClientString;

namespace {

// A captcha is a small picture: a larger reply is refused before it is decoded.
constexpr size_t kMaxPictureText = 256 * 1024;

}  // namespace

// ---- the upgrade ----

void LayerUpgradeAccount::initUI(const core::Args&) {
    Node* root = getRootNode();
    _bg = Utility::seekChildByName(root, "imgBg");
    // The touch that dismisses the keyboard never closes the dialog; the next
    // one outside does, unless the verify step is open above it.
    closeOnTouchOutside(_bg, [this, edit = _editClose.firstStep()](Touch* touch, bool outside) {
        // The child is looked up by the name onBtnObtain gives it. While it is open the keyboard
        // step is not run at all, so its state is kept for the touches that follow.
        return !getChildByName("LayerUpGradeAccountVerify") && edit(touch, outside);
    });
    Utility::addClickEventForChild(_bg, "btnSave", [this] { onBtnSave(); });
    Utility::addClickEventForChild(_bg, "btnObtain", [this] { onBtnObtain(); });
    _btnReobtain = Utility::addClickEventForChild(_bg, "btnReobtain", [this] { onBtnObtain(); });
    _btnReobtain->setVisible(false);
    if (auto* button = dynamic_cast<ui::Button*>(_btnReobtain)) button->setTitleText("");
    _timer = Utility::seekChildByName(_bg, "timer");
    _timer->setVisible(false);

    auto* agreement = Utility::addClickEventForChild(_bg, "labelUserServiceItem", [this] {
        hall::screenServices().openWebView(
            *this, runtime::theConfigMgr->GetUrl(hall::ConfigUrlIndex::CONFIG_URL_MOBILE_WEBSITE, true) + kAgreementPath);
    });
    agreement->setTouchEnabled(true);
    auto* existing = Utility::addClickEventForChild(_bg, "labelExistingAccount", [this] {
        runtime::theAnalyticsMgr->LogEvent("switch_account_btn_clicked", "setting_layer", 0);
        runtime::theAppDelegateBase->logout();
        hall::theHallEventMgr->runtimeBridge().onSwitchToLoginScene();
        // The button's handler still runs inside this object, and removal may drop the last
        // reference to it.
        core::RefPtr<LayerUpgradeAccount> hold(this);
        removeFromParent();
    });
    existing->setTouchEnabled(true);

    const auto line = ui::EditBox::InputMode::SINGLE_LINE;
    _numberBox = accountBox(Utility::seekChildByName(_bg, "imgMobileNumBg"), "textfieldMobileNum", kNumberLength,
                            ui::EditBox::InputMode::PHONE_NUMBER);
    _codeBox = accountBox(Utility::seekChildByName(_bg, "imgVerifyCodeBg"), "textfieldVerifyCode", kCodeLength, line);
    _pwdBox = accountBox(Utility::seekChildByName(_bg, "imgPasswordBg"), "textfieldPassword", kPwdLength, line,
                         ui::EditBox::InputFlag::PASSWORD);
    // All three boxes report the end of an edit to the same flag, which the touch handler above
    // reads through firstStep().
    hall::riseWhileEditing(_numberBox, root, 0, [this] { _editClose.editBoxReturn(); });
    hall::riseWhileEditing(_codeBox, root, 100, [this] { _editClose.editBoxReturn(); });
    hall::riseWhileEditing(_pwdBox, root, 100, [this] { _editClose.editBoxReturn(); });
}

void LayerUpgradeAccount::onExit() {
    // The count-down uses this layer and its timer nodes, so it is stopped before the layer
    // leaves.
    _countdown.stop();
    LayerBase::onExit();
}

void LayerUpgradeAccount::onBtnObtain() {
    const std::string number = _numberBox->getText();
    // A number that breaks a rule gets its toast and no captcha is opened.
    if (toastMobileNumberError(number)) return;
    // The captcha dialog keeps a plain pointer to this layer, which becomes its parent below, and
    // calls startTimer through it.
    auto captcha = LayerBase::create<LayerUpGradeAccountVerify>({}, this);
    // This name is what the touch handler in initUI looks for; if the two differ, a touch outside
    // could close the upgrade under an open captcha.
    captcha->setName("LayerUpGradeAccountVerify");
    // The number is fixed at this point: a later edit in the upgrade dialog does not change the
    // one the captcha is submitted with.
    captcha->setTelNum(number);
    addChild(captcha.get(), 10);
    captcha->show();
}

void LayerUpgradeAccount::startTimer() {
    startResendCountdown(_countdown, this, _timer, _btnReobtain);
}

void LayerUpgradeAccount::onBtnSave() {
    runtime::theAnalyticsMgr->LogEvent("upgrade_account_btn_clicked", "upgrade_account_layer", 0);
    const std::string number = _numberBox->getText(), code = _codeBox->getText(), pwd = _pwdBox->getText();
    // One toast covers all three boxes, and it comes before the number and password rules, so
    // those see only filled fields.
    if (number.empty() || code.empty() || pwd.empty()) {
        hall::screenServices().toast(std::string(S::STRING_ENTER_REGISTER_INFO));
        return;
    }
    if (toastMobileNumberError(number)) return;
    // The account logs in with this password from now on: the rule of every
    // password change (6 to 18 letters, digits or underscores) holds here too.
    if (auto error = hall::account::newPasswordError(pwd)) {
        hall::screenServices().toast(std::string(*error));
        return;
    }
    // Kept in a member as well as sent, because onUpgrade must keep exactly the form that went out
    // with the request.
    _stored = runtime::thePlazaController->getUserPassword(pwd);
    runtime::WaitingLayer::show(true);
    core::WeakRef<LayerUpgradeAccount> self(this);
    // The number is copied into the callback: the box may hold another one by the time the answer
    // comes, and the account belongs to the one that was sent.
    hall::theVexoApiRequest->requestGuestNormal(number, _stored, code, [self, number](bool ok, const core::Value& reply) {
        if (auto layer = self.lock()) layer->onUpgrade(ok, reply.json(), number);
    });
}

std::vector<RewardEntry> LayerUpgradeAccount::giftRewards(const core::Json& gifts) {
    std::vector<RewardEntry> list;
    // A reply without a gift array gives an empty list. The conditional produces a temporary,
    // which the loop keeps alive while it runs.
    for (const core::Json& gift : gifts.is_array() ? gifts : core::Json::array()) {
        hall::RewardIcon look = hall::theGameClientLibUtil->upgradeGiftIcon(gift);
        RewardEntry e;
        e.amount = core::Value(core::member(gift, "ItemCount"));
        e.image = std::move(look.icon);
        // Name and icon are moved out of look, which is made anew for each gift and not read
        // again.
        e.name = std::move(look.name);
        list.push_back(std::move(e));
    }
    return list;
}

void LayerUpgradeAccount::onUpgrade(bool ok, const core::Json& reply, const std::string& number) {
    runtime::WaitingLayer::show(false);
    // Taken out before the result is tested, so a refused upgrade leaves no password behind. The
    // clear() is needed because a moved-from string has no guaranteed content.
    const std::string stored = std::move(_stored);
    _stored.clear();
    // On a refusal the dialog stays open with its boxes filled, and the local account state is
    // untouched.
    if (!hall::account::replySucceeded(ok, reply)) {
        hall::screenServices().toast(hall::account::messageOr(reply, S::STRING_FAILED_TO_GET_DATA));
        return;
    }
    // The bank password is the deployment's default, the one the backend gives
    // an upgraded account.
    hall::account::keepUpgradedAccount(stored, number);
    runtime::theMyself->SetBankPasswd(hall::HallConstants::DEFAULT_BANK_PASSWORD());
    hall::screenServices().toast(std::string(S::STRING_UPGRADE_ACCOUNT_SUCCESS));
    // Set before the event, so a listener that reads the hall data finds the new number.
    hall::theHallDataMgr->mobilePhone = number;
    Utility::triggerHallEvent(hall::HallEventType::EVENT_BINDED_MOBILE);
    const auto gifts = giftRewards(core::member(reply, "GiftPkgItems"));
    // Without gifts the reward display is not opened; the success toast has already been shown.
    if (!gifts.empty()) LayerShowReward::showRewards(gifts);
    // Keeps the layer alive through its own removal.
    core::RefPtr<LayerUpgradeAccount> hold(this);
    removeFromParent();
}

// ---- the captcha ----

void LayerUpGradeAccountVerify::initUI(const core::Args&) {
    Node* root = getRootNode();
    _imgBg = Utility::seekChildByName(root, "imgBg");
    _placeholder = Utility::seekChildByName(_imgBg, "imgVerifyCode");
    // The placeholder stays hidden for good; it serves as the mark for the picture's anchor point
    // and position.
    _placeholder->setVisible(false);
    _codeBox = accountBox(Utility::seekChildByName(_imgBg, "imgVerifyCodeBg"), "textfieldVerifyCode", kCodeLength);
    hall::riseWhileEditing(_codeBox, root, 50, {});
    Utility::addClickEventForChild(_imgBg, "btnRefresh", [this] { requestPicture(); });
    Utility::addClickEventForChild(_imgBg, "btnSubmit", [this] { onBtnSubmit(); });
}

void LayerUpGradeAccountVerify::onEnter() {
    LayerBase::onEnter();
    // The first picture is asked for on entering, by the same method the refresh button uses.
    requestPicture();
}

void LayerUpGradeAccountVerify::requestPicture() {
    runtime::WaitingLayer::show(true);
    core::WeakRef<LayerUpGradeAccountVerify> self(this);
    hall::theVexoApiRequest->requestGetVerifyImg([self](bool ok, const core::Value& reply) {
        // Hidden before the weak reference is tested, so the waiting layer goes away even when the
        // dialog has been closed meanwhile.
        runtime::WaitingLayer::show(false);
        if (auto layer = self.lock()) layer->onPicture(ok, reply.json());
    });
}

// The picture is outside data: a size limit first, then the engine's PNG
// decoder, which refuses what is no picture; a refused one leaves the area as it was.
void LayerUpGradeAccountVerify::onPicture(bool ok, const core::Json& reply) {
    const std::string text = core::jsonText(core::member(reply, "Base64Str"));
    if (!hall::account::replySucceeded(ok, reply) || text.empty()) return;
    // The limit counts Base64 characters, four for every three bytes: 262144 characters are at
    // most 196608 bytes of picture.
    if (text.size() > kMaxPictureText) {
        GC_WARN("LayerUpGradeAccountVerify: a captcha picture of {} characters is refused", text.size());
        return;
    }
    auto sprite = ImageSprite::createWithBase64(text);
    if (!sprite) return;
    sprite->setAnchorPoint(_placeholder->getAnchorPoint());
    sprite->setPosition(_placeholder->getPosition());
    // The old picture goes only after the new one has been decoded, so a failed refresh keeps the
    // former captcha on view.
    if (_picture) _picture->removeFromParent();
    // The member holds a reference of its own beside the one the parent takes, so the next refresh
    // can still reach the picture.
    _picture = sprite;
    _imgBg->addChild(sprite.get());
}

void LayerUpGradeAccountVerify::onBtnSubmit() {
    runtime::WaitingLayer::show(true);
    core::WeakRef<LayerUpGradeAccountVerify> self(this);
    // The picture's code and the phone number travel together; neither dialog sends a separate
    // request for the SMS.
    hall::theVexoApiRequest->requestValidateCode(_codeBox->getText(), _tel, [self](bool ok, const core::Value& reply) {
        runtime::WaitingLayer::show(false);
        auto layer = self.lock();
        if (!layer) return;
        const core::Json& data = reply.json();
        const std::string message = core::jsonText(core::member(data, "Message"));
        // A wrong code leaves this dialog open with the same picture; a new one comes only from
        // the refresh button.
        if (!hall::account::replySucceeded(ok, data)) {
            hall::screenServices().toast(message.empty() ? std::string(S::STRING_GET_SMS_VERIFY_CODE_FAILED) : message);
            return;
        }
        if (!message.empty()) hall::screenServices().toast(message);
        // The count-down belongs to the parent, so it goes on after this dialog is removed.
        layer->_upgrade->startTimer();
        core::RefPtr<LayerUpGradeAccountVerify> hold(layer.get());
        layer->removeFromParent();
    });
}

}  // namespace marlinor
