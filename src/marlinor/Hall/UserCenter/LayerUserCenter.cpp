/*
 * Fills and runs the player's own account page in the lobby. initUI finds the controls, wires the
 * buttons and reads the channel switches once; updateUserInfo then copies the current values out
 * of theMyself into the labels, both on a showWith that asks for it and on a user update event.
 * setGender keeps the two check boxes exclusive and writes the choice straight into theMyself, and
 * onExit sends it to the server from there. updateUserInfo and setGender use pointers that initUI
 * sets, so neither may run before it.
 */
#include "marlinor/Hall/UserCenter/LayerUserCenter.h"

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"
#include "hall/common/ScreenServices.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/Config/HeroDataConfig.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SpineMgr.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Head/NodeHead.h"
#include "marlinor/Hall/RedPkg/LayerRedPkg.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/PropertyData.h"
#include "runtime/UserItem.h"
#include "engine/platform/Application.h"

namespace marlinor {

using namespace engine;
namespace NS = NeritServiceString;

namespace {

// The channel table's flag of that name, set when the table was built.
bool channelSwitch(const char* name) {
    // Anything but a JSON true reads as off: a missing table, a number 1 or the text "true" all
    // hide the control.
    auto table = theSunvaleConfig ? theSunvaleConfig->ChannelConfig() : nullptr;
    return table && core::member(*table, name) == core::Json(true);
}

}  // namespace

// On Windows the platform id decides; on other platforms the kind of login does. onBtnRename
// relies on the answer to refuse a new nickname.
bool LayerUserCenter::isWeixinUser() {
    if (Application::getInstance()->getTargetPlatform() == Application::Platform::OS_WINDOWS)
        return runtime::thePlazaController->getPlatformId() == 1014;
    return hall::account::isWeixinLogin();
}

// The boxes and the two account buttons are kept in fields because later refreshes write to them;
// the labels are looked up by name at each refresh.
void LayerUserCenter::initUI(const core::Args&) {
    _panelRoot = getRootNode();
    Utility::replaceNodeByName(_panelMain, "nodeHead", 0, [] { return core::RefPtr<Node>(NodeHead::create()); });
    _female = Utility::seekChildByName<ui::CheckBox>(_panelRoot, "checkboxFemale");
    _male = Utility::seekChildByName<ui::CheckBox>(_panelRoot, "checkboxMale");
    // The event type is ignored: an event from either box means that gender, and setGender then
    // sets both boxes itself.
    _female->addEventListener([this](core::Ref*, ui::CheckBox::EventType) { setGender(NS::UserDefine::GENDER_FEMALE); });
    _male->addEventListener([this](core::Ref*, ui::CheckBox::EventType) { setGender(NS::UserDefine::GENDER_MALE); });

    Utility::seekChildByName(_panelRoot, "imgPhoneBg")->setVisible(channelSwitch("isShowUserMobile"));
    Utility::addClickEventForChild(_panelRoot, "btnCopyId", [this] {
        runtime::theAppDelegateBase->copyToClipboard(std::to_string(runtime::theMyself->GetId()));
        hall::screenServices().toast("复制成功");
    });
    Utility::addClickEventForChild(_panelRoot, "btnRename", [this] { onBtnRename(); });
    // The shop takes a page number: 2 for the wealth button here, 1 for the gold button below.
    Utility::addClickEventForChild(_panelRoot, "btnAddWealth", [] { runLobbyAction(kShowShopPage, {core::Value(int64_t{2})}); });
    Utility::addClickEventForChild(_panelRoot, "btnAddGold", [] { runLobbyAction(kShowShopPage, {core::Value(int64_t{1})}); });
    Utility::addClickEventForChild(_panelRoot, "btnExchangeRedPkg", [] { openLobbyLayer("LayerRedPkg", {core::Value(int64_t{2})}); });
    auto* cert = Utility::addClickEventForChild(_panelRoot, "btnCertification", [this] { onBtnCertification(); });
    cert->setVisible(channelSwitch("isShowBtnCertification"));
    auto* bind = Utility::addClickEventForChild(_panelRoot, "btnBindPhone", [this] { onBtnBindPhone(); });
    bind->setVisible(channelSwitch("isShowBtnBindPhone"));
    // Both switches are kept because they are half of the condition: updateUserInfo joins them
    // with the account type. Until its first run the switches alone decide.
    _showUpdateAccount = channelSwitch("isShowBtnUpdateAccount");
    _showModifyPwd = channelSwitch("isShowBtnModifyPwd");
    _btnUpdateAccount = Utility::addClickEventForChild(_panelRoot, "btnUpdateAccount", [] { openLobbyLayer("LayerUpgradeAccount"); });
    _btnModifyPwd = Utility::addClickEventForChild(_panelRoot, "btnModifyPwd", [] { openLobbyLayer("LayerModifyPwd"); });
    _btnUpdateAccount->setVisible(_showUpdateAccount);
    _btnModifyPwd->setVisible(_showModifyPwd);
    initHero();
}

// The hero of the skin equipped when the centre opens; later changes of the skin do not follow.
void LayerUserCenter::initHero() {
    // With no skin id, no config entry or an empty skin name the method ends early, leaving _hero
    // null and panelHero without a click handler.
    _skinId = Utility::getCurrentCannonSkinId();
    const auto* skin = _skinId ? CannonSkinConfig::getSkin(_skinId) : nullptr;
    if (!skin || skin->SkinName.empty()) return;
    const auto* role = HeroDataConfig::getRole(_skinId);
    // A role's own scale wins; without a role or a scale USER_CENTRE_SCALE applies.
    _hero = SpineMgr::getNodeSkeleton(skin->SkinName, role && role->scale ? *role->scale : HeroDataConfig::USER_CENTRE_SCALE);
    if (!_hero) return;
    auto* panelRole = Utility::seekChildByName(_panelRoot, "panelRole");
    _hero->setPosition({panelRole->getContentSize().width / 2, 0});
    panelRole->addChild(_hero.get());
    // The attack is started as a loop, so this listener has to end it: when "attack" completes, it
    // goes back to a looping "stand" and clears _attacking. Completions of other animations are
    // ignored, or "stand" would be restarted at each of its loops.
    _hero->setCompleteListener([this](const TrackEntry& entry) {
        if (entry.animation != "attack") return;
        _hero->setAnimation(0, "stand", true);
        _attacking = false;
    });
    auto* panelHero = Utility::seekChildByName<ui::Widget>(_panelRoot, "panelHero");
    panelHero->setTouchEnabled(true);
    panelHero->addClickEventListener([this](core::Ref*) {
        // Taps during an attack are dropped, so the animation runs to its end rather than starting
        // over.
        if (_attacking || !_hero) return;
        _attacking = true;
        _hero->setAnimation(0, "attack", true);
    });
}

void LayerUserCenter::showWith(const core::Args& args) {
    show();
    // Without a true first argument the labels keep what they last showed.
    if (core::arg(args, 0).toBool()) updateUserInfo();
}

void LayerUserCenter::updateUserInfo() {
    auto& me = *runtime::theMyself;
    Utility::setLabelText(Utility::seekChildByName(_panelRoot, "numId"), std::to_string(me.GetId()));
    const auto& phone = hall::theHallDataMgr->mobilePhone;
    // Three cases: bound with a known number shows the number, bound without one shows a general
    // "bound" text, and unbound shows "unbound" even if a number is stored.
    Utility::setLabelText(Utility::seekChildByName(_panelRoot, "texBindPhoneInfo"),
                          me.IsBindMobile() ? (phone && !phone->empty() ? *phone : "已绑定") : "未绑定");
    Utility::setLabelText(Utility::seekChildByName(_panelRoot, "numWealth"), std::to_string(me.GetWealth()));
    Utility::setLabelText(Utility::seekChildByName(_panelRoot, "numGold"), std::to_string(me.GetGold()));
    Utility::setLabelText(Utility::seekChildByName(_panelRoot, "numRedPkg"), LayerRedPkg::balanceText(Utility::getSelfRedPkgCount()));
    Utility::setLabelText(Utility::seekChildByName(_panelRoot, "textName"),
                          hall::theGameClientLibUtil->getShortName(me.GetNickname(), kNameUnits, kNameUnits).value_or(""));
    // A guest sees the upgrade and never the password change.
    const bool guest = me.GetUserType() == NS::UserDefine::UT_GUEST;
    _btnUpdateAccount->setVisible(_showUpdateAccount && guest);
    // Reads the visibility set on the line above, so the two buttons do not show together; the
    // order of these lines matters.
    _btnModifyPwd->setVisible(_showModifyPwd && !_btnUpdateAccount->isVisible());
    // theMyself already holds a tick made on this page, so a refresh redraws that choice instead
    // of undoing it.
    setGender(me.GetGenderType());
}

void LayerUserCenter::setGender(int64_t gender) {
    // An unknown gender is drawn as male but stored as it came, so opening the page does not turn
    // it into a choice. A value outside the three known ones ticks neither box and leaves both
    // enabled.
    const bool female = gender == NS::UserDefine::GENDER_FEMALE;
    _female->setSelected(female);
    _male->setSelected(!female && (gender == NS::UserDefine::GENDER_MALE || gender == NS::UserDefine::GENDER_UNKNOWN));
    // A ticked box cannot be unticked, only the other one ticked.
    _female->setEnabled(!_female->isSelected());
    _male->setEnabled(!_male->isSelected());
    runtime::theMyself->SetGender(gender);
}

void LayerUserCenter::onBtnRename() {
    if (isWeixinUser()) {
        MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, "因为您是微信用户，无法在游戏中修改昵称。");
        return;
    }
    openLobbyLayer("LayerRename");
}

void LayerUserCenter::onBtnBindPhone() {
    // Asked at the tap, not when the page opens, so a phone bound in the meantime is noticed.
    if (runtime::theMyself->IsBindMobile()) {
        hall::screenServices().toast("您已绑定手机号码");
        return;
    }
    openLobbyLayer("LayerBindMobile");
}

// The hall's real-name page: an https address of the settings that carries no
// session key (an address ends up in histories and logs).
void LayerUserCenter::onBtnCertification() {
    // Logged before the page is opened, so the count is of taps, not of pages shown.
    runtime::theAnalyticsMgr->LogEvent("anti_addiction_btn_clicked", "user_info_layer", 0);
    hall::theHallEventMgr->openRealNamePage();
}

void LayerUserCenter::onEnter() {
    LayerBase::onEnter();
    // The event's arguments are not used; the whole page is read again from theMyself.
    Utility::registerHallEvent(hall::HallEventType::EVENT_USER_UPDATE, this, [this](const core::Args&) { updateUserInfo(); });
}

// The gender goes to the server on every close, changed or not.
void LayerUserCenter::onExit() {
    // Gender is the one property set here, taken from theMyself and not from the boxes, so an
    // unknown gender goes out as unknown.
    runtime::PropertyData profile;
    profile.SetPropertyUint32(NS::UserAttr::USER_ATTR_GENDER, static_cast<uint32_t>(runtime::theMyself->GetGenderType()));
    runtime::thePlazaSession->SendModifyProfile(profile);
    LayerBase::onExit();
}

}  // namespace marlinor
