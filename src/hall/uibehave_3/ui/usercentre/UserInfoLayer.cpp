#include "hall/uibehave_3/ui/usercentre/UserInfoLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/ui/usercentre/BindMobileLayer.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/usercentre/ModifyPwdLayer.h"
#include "hall/uibehave_3/ui/usercentre/PacketPage.h"
#include "hall/uibehave_3/ui/usercentre/RenameLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/usercentre/UpgradeAccountLayers.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/PropertyData.h"
#include "runtime/RuntimeDefines.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Button;
namespace H = HallConstants;
namespace S = ClientString;
namespace E = HallEventType;

namespace {

void logEvent(const char* name) { runtime::theAnalyticsMgr->LogEvent(name, UserInfoLayer::kPage, 0); }
bool hidden(int64_t option) { return theConfigMgr->HasSwitchOption(static_cast<uint32_t>(option)); }

}  // namespace

UserInfoLayer::UserInfoLayer() = default;
UserInfoLayer::~UserInfoLayer() = default;

void UserInfoLayer::onCreate(const core::Args& args) {
    const core::Value& page = core::arg(args, 1);
    _page = page.isNil() ? 1 : page.toInt();
    auto root = loadLayout(kLayout);
    _root = root.get();
    _bg = seekWidget<engine::Node>(_root, "bg_panel");
    closeOnTouchOutside(_bg);
    seekWidget<Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _userPanel = seekWidget<engine::Node>(_bg, "userinfo_panel");
    _packetPanel = seekWidget<engine::Node>(_bg, "packet_panel");
    _packetPanel->setPosition(_userPanel->getPosition());
    _packetPanel->setVisible(false);
    _userTab = seekWidget<engine::Node>(_bg, "user_center_page_btn");
    _packetTab = seekWidget<engine::Node>(_bg, "packet_btn");
    for (auto [name, packet] : {std::pair{"user_center_label", false}, std::pair{"packet_label", true}}) {
        auto* label = seekWidget<engine::ui::Widget>(_bg, name);
        label->setTouchEnabled(true);
        label->addClickEventListener([this, packet = packet](core::Ref*) { onPageBtnClick(packet); });
    }
    _phoneText = seekWidget<engine::ui::Text>(_userPanel, "phone_text");
    _packet = std::make_unique<PacketPage>(*this, _packetPanel);
    setUpControls();
    iniUserInfo();
    onPageBtnClick(false);
}

void UserInfoLayer::setUpControls() {
    auto* rename = seekWidget<Button>(_userPanel, "rename_btn");
    rename->setVisible(!hidden(H::SWITCH_OPT_RENAMW_HIDE));
    rename->setEnabled(!account::isWeixinLogin());
    rename->addClickEventListener([this](core::Ref*) { onRenameBtnClick(); });

    seekWidget<Button>(_userPanel, "copy_id_btn")->addClickEventListener([](core::Ref*) {
        theAudioMgr->playClick();
        logEvent("copy_id_to_clipboard_btn_clicked");
        runtime::theAppDelegateBase->copyToClipboard(std::to_string(runtime::theMyself->GetId()));
        ToastLayer::show(std::string(S::STRING_COPY_RIGHT));
    });

    const bool recharge = theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE);
    const auto shopButton = [this](const char* name, const char* screen, int64_t tab, bool shown) {
        auto* button = seekWidget<Button>(_userPanel, name);
        button->setVisible(shown);
        button->addClickEventListener([this, screen, tab](core::Ref*) {
            logEvent("rechage_btn_clicked");
            theAudioMgr->playClick();
            showOnRunningScene(HallScene::createScreen(screen, {core::Value(), core::Value(tab)}));
            removeAtOnce();
        });
    };
    shopButton("add_wealth_btn", "NewShopLayer", 1, recharge);
    shopButton("add_diamond_btn", "NewShopLayer", 0, recharge);
    shopButton("add_ticket_btn", "RedPacketLayer", 1, recharge && !hidden(H::SWITCH_OPT_EXCHANGE_HIDE));

    auto* realName = seekWidget<Button>(_userPanel, "anti_addiction_btn");
    const bool realNameHidden = hidden(H::SWITCH_OPT_ANTI_ADDITION_HIDE);
    realName->setVisible(!realNameHidden);
    realName->setEnabled(runtime::theMyself->GetGuardianType() == ServiceString::UserDefine::GUARDIAN_TYPE_NOT_AUTHORIZED);
    realName->addClickEventListener([this](core::Ref*) { onRealNameBtnClick(); });

    auto* bind = seekWidget<Button>(_userPanel, "bind_mobile_btn");
    const bool bindHidden = hidden(H::SWITCH_OPT_BIND_PHONE_HIDE);
    bind->setVisible(!bindHidden);
    seekWidget<engine::Node>(_userPanel, "phone_bg")->setVisible(!bindHidden);
    if (realNameHidden) bind->setPosition(realName->getPosition());
    bind->addClickEventListener([this](core::Ref*) {
        logEvent("bind_mobile_btn_clicked");
        theAudioMgr->playClick();
        if (runtime::theMyself->IsBindMobile()) {
            ToastLayer::show(std::string(S::STRING_BINDED_MOBILE));
            return;
        }
        addChild(BindMobileLayer::create());
    });

    _accountBtn = seekWidget<Button>(_userPanel, "update_account_btn");
    _accountBtn->setVisible(!hidden(H::SWITCH_OPT_MDF_PW_UPGRADE_ACC_HIDE));
    chooseAccountButton();

    seekWidget<engine::Node>(_userPanel, "diamond_bg")->setVisible(!hidden(H::SWITCH_OPT_DIAMOND_HIDE));
    seekWidget<engine::Node>(_userPanel, "ticket_bg")
        ->setVisible(!hidden(H::SWITCH_OPT_EXCHANGE_HIDE) && !hidden(H::SWITCH_OPT_TICKET_HIDE));

    _maleBox = seekWidget<engine::ui::CheckBox>(_userPanel, "male_checkbox");
    _femaleBox = seekWidget<engine::ui::CheckBox>(_userPanel, "female_checkbox");
    const bool female = runtime::theMyself->GetGenderType() == ServiceString::UserDefine::GENDER_FEMALE;
    _maleBox->setSelected(!female);
    _maleBox->setEnabled(female);
    _femaleBox->setSelected(female);
    _femaleBox->setEnabled(!female);
    _maleBox->addEventListener([this](core::Ref*, engine::ui::CheckBox::EventType) { setGender(ServiceString::UserDefine::GENDER_MALE); });
    _femaleBox->addEventListener([this](core::Ref*, engine::ui::CheckBox::EventType) { setGender(ServiceString::UserDefine::GENDER_FEMALE); });
}

void UserInfoLayer::chooseAccountButton() {
    const bool guest = runtime::theMyself->GetUserType() == runtime::UT_GUEST;
    seekWidget<engine::ui::ImageView>(_accountBtn, "label_img")->loadTexture(guest ? kGuestLabel : kPasswordLabel);
    _accountBtn->addClickEventListener([this, guest](core::Ref*) {
        logEvent(guest ? "upgrade_account_btn_clicked" : "modify_pwd_btn_clicked");
        theAudioMgr->playClick();
        if (guest) addChild(UpGradeAccountLayer::create());
        else addChild(ModifyPwdLayer::create());
    });
}

void UserInfoLayer::setGender(int64_t gender) {
    namespace U = ServiceString::UserDefine;
    theAudioMgr->playClick();
    const int64_t now = runtime::theMyself->GetGenderType();
    const bool nowMale = now == U::GENDER_MALE || now == U::GENDER_UNKNOWN;
    if ((gender == U::GENDER_MALE) == nowMale) {
        // The tapped box is already the ticked one: the tick stays.
        (gender == U::GENDER_MALE ? _maleBox : _femaleBox)->setSelected(true);
        return;
    }
    const bool male = gender == U::GENDER_MALE;
    _maleBox->setSelected(male);
    _maleBox->setEnabled(!male);
    _femaleBox->setSelected(!male);
    _femaleBox->setEnabled(male);
    runtime::theMyself->SetGender(gender);
    _genderChanged = true;
}

void UserInfoLayer::onRealNameBtnClick() {
    theAudioMgr->playClick();
    logEvent("anti_addiction_btn_clicked");
    const std::string url = runtime::theAppDelegateBase->replaceUrl(
        theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE, true) + kRealNamePath);
    if (engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS)
        runtime::theAppDelegateBase->openWebDlg(url, ConfigWebDlgType::WUIWEBDLG_TYPE_NONE);
    else screenServices().openWebView(*this, url);
}

void UserInfoLayer::onRenameBtnClick() {
    theAudioMgr->playClick();
    logEvent("rename_btn_clicked");
    showOnRunningScene(RenameLayer::create());
}

void UserInfoLayer::iniUserInfo() {
    _packet->stopLoading();
    auto& me = *runtime::theMyself;
    seekWidget<engine::ui::ImageView>(_userPanel, "head_img")
        ->loadTexture(runtime::theAppDelegateBase->loadFace(me.GetCustomFace(), me.GetFaceId()));
    seekWidget<engine::ui::Text>(_userPanel, "id_text")->setString(std::to_string(me.GetId()));
    seekWidget<engine::ui::Text>(_userPanel, "name_text")->setString(me.GetNickname());
    if (me.IsBindMobile())
        _phoneText->setString(theHallDataMgr->mobilePhone.value_or(std::string(S::STRING_BINDED)));
    else _phoneText->setString(std::string(S::STRING_UNBOUND));
    seekWidget<engine::ui::Text>(_userPanel, "wealth_text")->setString(std::to_string(me.GetWealth()));
    seekWidget<engine::ui::Text>(_userPanel, "diamond_text")->setString(std::to_string(me.GetGold()));
    const auto* packets = me.GetItemByID(kRedPacketItem);
    seekWidget<engine::ui::Text>(_userPanel, "ticket_text")->setString(std::to_string(packets ? packets->count : 0));
}

void UserInfoLayer::onPageBtnClick(bool packet) {
    theAudioMgr->playClick();
    if (packet) _packet->iniPacketInfo();
    else iniUserInfo();
    _packetPanel->setVisible(packet);
    _packetTab->setVisible(packet);
    _userPanel->setVisible(!packet);
    _userTab->setVisible(!packet);
}

void UserInfoLayer::showPackagePage() { onPageBtnClick(true); }
bool UserInfoLayer::isPacketPageShown() const { return _packetPanel->isVisible(); }

void UserInfoLayer::registerHandlers() {
    core::WeakRef<UserInfoLayer> self(this);
    const auto on = [this](int event, std::function<void(const core::Args&)> fn) {
        theHallEventMgr->registerUiHandler(event, this, std::move(fn));
    };
    const auto reply = [](const core::Args& v) { return core::arg(v, 1).json(); };
    on(E::EVENT_USER_UPDATE, [this](const core::Args&) {
        iniUserInfo();
        chooseAccountButton();
    });
    on(E::EVENT_BINDED_MOBILE, [this](const core::Args&) {
        _phoneText->setString(theHallDataMgr->mobilePhone.value_or(std::string(S::STRING_BINDED)));
    });
    on(E::EVENT_GET_BIND_MOBILE, [this](const core::Args& v) {
        const core::Json& data = core::arg(v, 1).json();
        if (!account::replySucceeded(core::arg(v, 0).toBool(), data)) return;
        const std::string number = core::Value(core::member(data, "MobileNum")).toText();
        _phoneText->setString(number);
        theHallDataMgr->mobilePhone = number;
    });
    on(E::EVENT_EQUIP_SLOT_EQUIP, [this](const core::Args& v) { _packet->handleEquipSlotEquip(core::arg(v, 0).toInt()); });
    on(E::EVENT_EQUIP_SLOT_UNWIELD, [this](const core::Args& v) { _packet->handleEquipSlotUnwield(core::arg(v, 0).toInt()); });
    for (int event : {int(E::EVENT_PRIZE_LIST), int(E::EVENT_PRIZE_LIST_NEXT_LIST)})
        on(event, [this, reply](const core::Args& v) { _packet->addNextPagePrize(core::arg(v, 0).toBool(), reply(v)); });
    on(E::EVENT_PRIZE_DETAIL, [this, reply](const core::Args& v) { _packet->onPrizeDetailCallBack(core::arg(v, 0).toBool(), reply(v)); });
    on(E::EVENT_EXCHANGE_PRIZE_DETAIL_EXCHANGE_BTN_CLICKED, [this](const core::Args&) { _packet->onExchangedPrize(); });
}

void UserInfoLayer::onEnter() {
    DialogBase::onEnter();
    registerHandlers();
    if (_page == 0) showPackagePage();
    showEnterAnimation(_bg, [this] {
        if (!runtime::theMyself->IsBindMobile()) return;
        if (theHallDataMgr->mobilePhone) _phoneText->setString(*theHallDataMgr->mobilePhone);
        else theVexoApiRequest->requestGetBindMobile();
    });
}

void UserInfoLayer::onExit() {
    _packet->releaseTemplate();
    if (_genderChanged) {
        _genderChanged = false;
        runtime::PropertyData profile;
        profile.SetPropertyUint32(runtime::USER_ATTR_GENDER, runtime::theMyself->GetGenderType());
        runtime::thePlazaSession->SendModifyProfile(profile);
    }
    DialogBase::onExit();
}

void UserInfoLayer::onClose() {
    closeOnce(_bg);
}

void UserInfoLayer::removeAtOnce() {
    core::RefPtr<UserInfoLayer> hold(this);
    removeFromParent();
}

}  // namespace hall
