#include "hall/uibehave_3/ui/usercentre/UpgradeAccountLayers.h"

#include <nlohmann/json.hpp>


#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/TextField.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Button;
using engine::ui::EditBox;
namespace S = ClientString;

namespace {

core::RefPtr<EditBox> boxInPlaceOf(engine::Node* frame, const char* background, const char* field, int maxLength,
                                   EditBox::InputMode mode) {
    auto* bg = seekWidget<engine::Node>(frame, background);
    auto box = LoginEditBox::fromTemplate(seekWidget<engine::ui::TextField>(bg, field), bg);
    box->setMaxLength(maxLength);
    box->setInputMode(mode);
    return box;
}

bool toastNumberError(const std::string& number) {
    auto error = account::mobileNumberError(number);
    if (error) ToastLayer::show(std::string(*error));
    return error.has_value();
}

}  // namespace

// ---- the guide ----

void GuestGuideLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    closeOnTouchOutside(_bg);
    seekWidget<Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<Button>(_bg, "ok_btn")->addClickEventListener([this](core::Ref*) {
        if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(UpGradeAccountLayer::create());
        onClose();
    });
}

void GuestGuideLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

void GuestGuideLayer::onClose() { closeOnce(_bg); }

// ---- the form ----

void UpGradeAccountLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    _bg = seekWidget<engine::Node>(_root, "bg_img");
    closeOnTouchOutside(_bg, _editClose.firstStep());
    seekWidget<Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<Button>(_bg, "save_btn")->addClickEventListener([this](core::Ref*) { onSaveBtnClick(); });
    _obtainBtn = seekWidget<Button>(_bg, "obtain_btn");
    _obtainBtn->addClickEventListener([this](core::Ref*) { onGetVerifyBtnClick(); });
    _reobtainBtn = seekWidget<Button>(_bg, "reobtain_btn");
    _reobtainBtn->addClickEventListener([this](core::Ref*) { onGetVerifyBtnClick(); });
    _reobtainBtn->setVisible(false);
    _reobtainBtn->setTitleText("");
    _reobtainLabel = seekWidget<engine::ui::ImageView>(_reobtainBtn, "label_img");

    auto* agreement = seekWidget<engine::ui::Widget>(_bg, "agreement_label");
    agreement->setTouchEnabled(true);
    agreement->addClickEventListener([this](core::Ref*) {
        theAudioMgr->playClick();
        screenServices().openWebView(*this, theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE, true) +
                                                kAgreementPath);
    });
    auto* hasAccount = seekWidget<engine::ui::Widget>(_bg, "has_account_label");
    hasAccount->setTouchEnabled(true);
    hasAccount->addClickEventListener([this](core::Ref*) {
        runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_SWITCH_ACCOUNT), "setting_layer", 0);
        theAudioMgr->playClick();
        runtime::theAppDelegateBase->logout();
        auto login = screenRegistry().create("hall/uibehave_3/ui/LoginScene#switchAccount");
        if (auto* scene = dynamic_cast<engine::Scene*>(login.get())) engine::Director::getInstance()->replaceScene(scene);
        core::RefPtr<UpGradeAccountLayer> hold(this);
        removeFromParent();
    });

    _numberBox = boxInPlaceOf(_bg, "mobile_num_bg_img", "mobile_num_textfield", kNumberLength, EditBox::InputMode::PHONE_NUMBER);
    riseWhileEditing(_numberBox.get(), _root, 0, [this] { _editClose.editBoxReturn(); });
    _codeBox = boxInPlaceOf(_bg, "verify_code_bg_img", "verify_code_textfield", kCodeLength, EditBox::InputMode::SINGLE_LINE);
    riseWhileEditing(_codeBox.get(), _root, kIosRise, [this] { _editClose.editBoxReturn(); });
    _pwdBox = boxInPlaceOf(_bg, "pwd_bg_img", "pwd_textfield", kPwdLength, EditBox::InputMode::SINGLE_LINE);
    _pwdBox->setInputFlag(EditBox::InputFlag::PASSWORD);
    riseWhileEditing(_pwdBox.get(), _root, kIosRise, [this] { _editClose.editBoxReturn(); });
}

void UpGradeAccountLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

void UpGradeAccountLayer::onExit() {
    _countdown.stop();
    DialogBase::onExit();
}

void UpGradeAccountLayer::onGetVerifyBtnClick() {
    const std::string number = _numberBox->getText();
    if (toastNumberError(number)) return;
    auto captcha = DialogBase::create<UpGradeAccountVerifyLayer>();
    captcha->setTelNum(number);
    addChild(captcha);
}

void UpGradeAccountLayer::startTimer() {
    _reobtainLabel->setVisible(false);
    _reobtainBtn->setEnabled(false);
    _reobtainBtn->setVisible(true);
    _obtainBtn->setVisible(false);
    _countdown.start(
        this, [this](int seconds) { _reobtainBtn->setTitleText(std::to_string(seconds)); },
        [this] {
            _reobtainLabel->setVisible(true);
            _reobtainBtn->setEnabled(true);
            _reobtainBtn->setTitleText("");
        });
}

void UpGradeAccountLayer::onSaveBtnClick() {
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_UPGRADE_ACCOUNT), "upgrade_account_layer", 0);
    const std::string number = _numberBox->getText(), code = _codeBox->getText(), pwd = _pwdBox->getText();
    if (number.empty() || code.empty() || pwd.empty()) {
        ToastLayer::show(std::string(S::STRING_ENTER_REGISTER_INFO));
        return;
    }
    if (toastNumberError(number)) return;
    // The upgraded account logs in with this password from then on, so it
    // follows the rule of every password change: 6 to 18 letters, digits or
    // underscores.
    if (auto error = account::newPasswordError(pwd)) {
        ToastLayer::show(std::string(*error));
        return;
    }
    _password = runtime::thePlazaController->getUserPassword(pwd);
    runtime::WaitingLayer::show(true);
    core::WeakRef<UpGradeAccountLayer> self(this);
    theVexoApiRequest->requestGuestNormal(number, _password, code, [self, number](bool ok, const core::Value& reply) {
        if (auto form = self.lock()) form->onUpgradeCallback(ok, reply, number);
    });
}

RewardList UpGradeAccountLayer::giftRewards(const core::Json& gifts) {
    RewardList list;
    if (!gifts.is_array()) return list;
    for (const core::Json& gift : gifts) {
        const RewardIcon look = theGameClientLibUtil->upgradeGiftIcon(gift);
        theGameClientLibUtil->rewardConfig(list, core::Value(core::member(gift, "ItemCount")), look.icon, look.name);
    }
    return list;
}

void UpGradeAccountLayer::onUpgradeCallback(bool ok, const core::Value& reply, const std::string& number) {
    runtime::WaitingLayer::show(false);
    const core::Json& data = reply.json();
    if (!account::replySucceeded(ok, data)) {
        _password.clear();
        ToastLayer::show(account::messageOr(data, S::STRING_FAILED_TO_GET_DATA));
        return;
    }
    account::keepUpgradedAccount(_password, number);
    runtime::theMyself->SetBankPasswd(HallConstants::DEFAULT_BANK_PASSWORD());
    _password.clear();
    ToastLayer::show(std::string(S::STRING_UPGRADE_ACCOUNT_SUCCESS));
    theHallDataMgr->mobilePhone = number;
    theHallEventMgr->sendUiHandler(HallEventType::EVENT_BINDED_MOBILE);
    const RewardList gifts = giftRewards(core::member(data, "GiftPkgItems"));
    if (!gifts.empty()) showRewards(gifts);
    core::RefPtr<UpGradeAccountLayer> hold(this);
    removeFromParent();
}

void UpGradeAccountLayer::onClose() {
    if (isClosing()) return;
    _countdown.stop();
    closeOnce(_bg, false);
}

// ---- the captcha ----

void UpGradeAccountVerifyLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    auto frame = _picture.bindFrame(
        _root, kAnswerLength, [this] { onClose(); }, [this] { onSubmitBtnClick(); }, [this] { onRefreshBtnClick(); });
    _bg = frame.bg;
    closeOnTouchOutside(_bg, _editClose.firstStep());
    _answer = frame.answer;
    riseWhileEditing(_answer.get(), _root, kIosRise, [this] { _editClose.editBoxReturn(); });
}

void UpGradeAccountVerifyLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
    requestPicture();
}

void UpGradeAccountVerifyLayer::requestPicture() {
    _picture.showWaiting(true);
    core::WeakRef<UpGradeAccountVerifyLayer> self(this);
    theVexoApiRequest->requestGetVerifyImg([self](bool ok, const core::Value& reply) {
        if (auto captcha = self.lock()) captcha->onVerifyImgCallback(ok, reply);
    });
}

void UpGradeAccountVerifyLayer::onVerifyImgCallback(bool ok, const core::Value& reply) {
    _picture.showWaiting(false);
    _picture.showReply(ok, reply.json());
}

void UpGradeAccountVerifyLayer::onRefreshBtnClick() { requestPicture(); }

void UpGradeAccountVerifyLayer::onSubmitBtnClick() {
    _picture.showWaiting(true);
    core::WeakRef<UpGradeAccountVerifyLayer> self(this);
    theVexoApiRequest->requestValidateCode(_answer->getText(), _telNum, [self](bool ok, const core::Value& reply) {
        if (auto captcha = self.lock()) captcha->onValidateCallback(ok, reply);
    });
}

void UpGradeAccountVerifyLayer::onValidateCallback(bool ok, const core::Value& reply) {
    _picture.showWaiting(false);
    const core::Json& data = reply.json();
    if (!account::replySucceeded(ok, data)) {
        ToastLayer::show(account::messageOr(data, S::STRING_GET_SMS_VERIFY_CODE_FAILED));
        return;
    }
    const std::string message = core::jsonText(core::member(data, "Message"));
    if (!message.empty()) ToastLayer::show(message);
    core::RefPtr<engine::Node> parent(getParent());
    onClose();
    if (auto* form = dynamic_cast<UpGradeAccountLayer*>(parent.get())) form->startTimer();
}

void UpGradeAccountVerifyLayer::onClose() { closeOnce(_bg, false); }

}  // namespace hall
