/*
 * Wires a dialog's buttons to the audio manager, the account and login code, the web pages and the
 * version check. onCreate finds the nodes, hides the buttons that the configuration switches off,
 * and paints both audio switches from the audio manager, which holds the real state. The two
 * switch handlers change that state first and then repaint through showSwitch. Page addresses
 * start from siteBase and open through showPage. Switching the account tears the screen down, and
 * its steps depend on their order.
 */
#include "hall/uibehave_3/ui/social/SettingLayer.h"

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/login/CheckVerLayer.h"
#include "hall/uibehave_3/ui/login/LoginScene.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"
#include "hall/uibehave_3/ui/zeph/LoginScene.h"
#include "runtime/AgentManager.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/RuntimeDefines.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Button;

namespace settings {

// Ids past the fourth are dropped, and the separator depends on the position, not on whether
// another id follows. The ids 11 and 22 give "=11&22&", five ids 1 to 5 give "=1&2&3&4", and an
// empty list gives just "=". The equals sign is part of the text that is encoded, so it is not
// written in the address by hand.
std::string helpUrl(const std::string& base, int64_t appId, const std::vector<int64_t>& mainGameIds) {
    std::string ids = "=";
    for (size_t i = 0; i < mainGameIds.size() && i < 4; ++i) {
        ids += std::to_string(mainGameIds[i]);
        if (i != 3) ids += "&";
    }
    return base + kHelpPath + std::to_string(appId) + ".html?gameid" + theGameClientLibUtil->encodeUrl(ids);
}

}  // namespace settings

namespace {

// The view is copied into a std::string because a string_view need not end in a null character.
void logEvent(std::string_view id) { runtime::theAnalyticsMgr->LogEvent(std::string(id), SettingLayer::kPage, 0); }

bool isWindows() {
    return engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS;
}

}  // namespace

void SettingLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    // The node pointers kept in _bg, _music and _sound do not own their nodes, so they are good
    // only while the loaded layout is in place.
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    closeOnTouchOutside(_bg);
    auto button = [this](const char* name) { return seekWidget<Button>(_bg, name); };
    button("close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });

    // One option hides the three legal pages together; the help button is not affected by it.
    const bool channelHide = theConfigMgr->HasSwitchOption(HallConstants::SWITCH_OPT_CHANNEL_HIDE);
    struct Page {
        const char* button;
        std::string_view event;
        const char* path;
    };
    for (const Page& p : {Page{"user_agree_btn", ANALYTICS_EVENT_ID_USER_AGREE, settings::kUserAgreementPath},
                          Page{"privacy_clause_btn", ANALYTICS_EVENT_ID_PRIVACY_CLAUSE, settings::kPrivacyClausePath},
                          Page{"parent_custody_btn", ANALYTICS_EVENT_ID_PARENT_CUSTODY, settings::kParentCustodyPath}}) {
        auto* b = button(p.button);
        b->setVisible(!channelHide);
        // The loop's Page values are gone once the loop ends, so the listener keeps its own copy
        // of the event id. The path can stay a bare pointer because it points to a string constant
        // that lives as long as the program.
        const std::string event(p.event);
        const char* path = p.path;
        b->addClickEventListener([this, event, path](core::Ref*) { onPageBtnClick(event.c_str(), path); });
    }
    auto* version = button("check_ver_btn");
    version->setVisible(!theConfigMgr->HasSwitchOption(HallConstants::SWITCH_OPT_VERSION_BTN_HIDE));
    version->addClickEventListener([this](core::Ref*) { onCheckVersionBtnClick(); });
    // Either condition is enough to hide the account switch, and its title follows the button so
    // that no label is left alone.
    const bool switchShown =
        !theConfigMgr->HasSwitchOption(HallConstants::SWITCH_OPT_SWITCHACCOUNT_HIDE) && !theConfigMgr->isTarnelClient();
    auto* switchAccount = button("switch_account_btn");
    switchAccount->setVisible(switchShown);
    seekWidget<engine::Node>(_bg, "switch_account_title")->setVisible(switchShown);
    switchAccount->addClickEventListener([this](core::Ref*) { onSwitchAccountBtnClick(); });
    button("help_btn")->addClickEventListener([this](core::Ref*) { onHelpBtnClick(); });
    button("online_service_btn")->addClickEventListener([this](core::Ref*) { onOnlineServiceBtnClick(); });

    _music = seekWidget<engine::Node>(_bg, "music_img");
    _sound = seekWidget<engine::Node>(_bg, "sound_img");
    // off_btn shows while the switch is off: tapping it turns the switch on.
    seekWidget<Button>(_music, "on_btn")->addClickEventListener([this](core::Ref*) { onMusicSwitch(false); });
    seekWidget<Button>(_music, "off_btn")->addClickEventListener([this](core::Ref*) { onMusicSwitch(true); });
    seekWidget<Button>(_sound, "on_btn")->addClickEventListener([this](core::Ref*) { onSoundSwitch(false); });
    seekWidget<Button>(_sound, "off_btn")->addClickEventListener([this](core::Ref*) { onSoundSwitch(true); });
    // The first paint reads the stored switches, so the dialog opens with what was last set. It
    // needs _music and _sound, which are looked up just above.
    showSwitch(_music, theAudioMgr->getBGMSwitch());
    showSwitch(_sound, theAudioMgr->getEffectSwitch());

    const runtime::Myself& me = *runtime::theMyself;
    seekWidget<engine::ui::ImageView>(_bg, "head_img")
        ->loadTexture(runtime::theAppDelegateBase->loadFace(me.GetCustomFace(), me.GetFaceId()));
    seekWidget<engine::ui::Text>(_bg, "user_name_text")->setString(me.GetNickname());
}

void SettingLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

// Exactly one button of the group is visible at a time, each paired with the image of the opposite
// name: on shows on_btn with off_img, off shows off_btn with on_img. Each button's listener asks
// for the opposite state, so showing the wrong one would make a tap do nothing new.
void SettingLayer::showSwitch(engine::Node* group, bool on) {
    seekWidget<engine::Node>(group, "on_btn")->setVisible(on);
    seekWidget<engine::Node>(group, "off_img")->setVisible(on);
    seekWidget<engine::Node>(group, "off_btn")->setVisible(!on);
    seekWidget<engine::Node>(group, "on_img")->setVisible(!on);
}

void SettingLayer::onMusicSwitch(bool on) {
    theAudioMgr->playClick();
    logEvent(ANALYTICS_EVENT_ID_MUSIC_BTN_CLICKED);
    // The switch is stored before playback starts or stops, so the audio manager already has the
    // new state when playBGM is called.
    theAudioMgr->setBGMSwitch(on);
    if (on) {
        theAudioMgr->playBGM();
        theAudioMgr->setBGMVolume(100);
    } else {
        theAudioMgr->stopBGM();
        theAudioMgr->setBGMVolume(0);
    }
    showSwitch(_music, on);
}

void SettingLayer::onSoundSwitch(bool on) {
    logEvent(ANALYTICS_EVENT_ID_SOUND_BTN_CLICKED);
    // The switch and volume are set before the click sound, the reverse of onMusicSwitch, because
    // here the click itself is an effect and follows the new setting.
    theAudioMgr->setEffectSwitch(on);
    theAudioMgr->setEffectVolume(on ? 100 : 0);
    // Heard only when the effects are now on.
    theAudioMgr->playClick();
    showSwitch(_sound, on);
}

void SettingLayer::onSwitchAccountBtnClick() {
    logEvent(ANALYTICS_EVENT_ID_SWITCH_ACCOUNT);
    theAudioMgr->playClick();
    // Pending interface messages are cleared first, before the logout and the scene change below.
    theHallEventMgr->removeUIAllMess();
    // The desktop test comes first, so the user plug-in is not asked for there. The stored account
    // is touched only when the current login came through the outside platform.
    if (!isWindows() && runtime::theAgentManager->getUserPlugin() &&
        runtime::thePlazaController->getLoginType() == runtime::LOGIN_T_THIRD_PLATFORM) {
        // The outside platform's token is not used again for an automatic login.
        if (auto account = runtime::theConfigMgr->FindAccount(runtime::theMyself->GetId())) {
            account->tokenExpireTime = 0;
            runtime::theConfigMgr->SaveAccount(*account);
        }
    }
    runtime::theAppDelegateBase->logout();
    theAudioMgr->stopBGM();
    core::RefPtr<engine::Scene> login;
    // The two login scenes are separate types, held here through their common scene base so that
    // one replaceScene call serves both.
    if (theConfigMgr->isZephClient()) login = zeph::LoginScene::create(true);
    else login = LoginScene::create(true);
    // Leaving the parent may release the last reference to this dialog while its own method is
    // still running. The extra reference keeps it alive until the method returns.
    core::RefPtr<SettingLayer> keep(this);
    removeFromParent();
    engine::Director::getInstance()->replaceScene(login);
}

// The path constants begin with a slash, so they are appended to this address without adding one.
std::string SettingLayer::siteBase() const {
    return theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE, true);
}

void SettingLayer::onHelpBtnClick() {
    logEvent(ANALYTICS_EVENT_ID_HELP);
    theAudioMgr->playClick();
    // Empty nodes are skipped while the list is built, so they do not use up one of the four
    // places that helpUrl has. The hall's order decides which ids make it in.
    std::vector<int64_t> ids;
    for (const auto& node : theHallDataMgr->hallMainGame)
        if (node) ids.push_back(node->GetData());
    showPage(settings::helpUrl(siteBase(), theConfigMgr->GetAppId(), ids));
}

void SettingLayer::onCheckVersionBtnClick() {
    logEvent(ANALYTICS_EVENT_ID_CHECK_VERSION);
    theAudioMgr->playClick();
    // The version check is a child of this dialog, so it leaves the scene together with it.
    addChild(CheckVerLayer::create());
}

void SettingLayer::onOnlineServiceBtnClick() {
    logEvent(ANALYTICS_EVENT_ID_SERVICE);
    theAudioMgr->playClick();
    // A phone talks through its customer-service module; a desktop (or a phone
    // without one) shows the service page.
    auto* service = isWindows() ? nullptr : runtime::theAgentManager->getCustomerServicePlugin();
    // The pointer is null on the desktop and on a phone without the module, so a single test
    // covers both cases.
    if (service) {
        service->start();
        return;
    }
    runtime::theAppDelegateBase->openWebDlg(theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_CUSTOMER_SERVICE, true),
                                            ConfigWebDlgType::WUIWEBDLG_TYPE_NONE);
}

// Both pointers need to last only for this call: the id is copied for the log and the path is
// joined into a new string.
void SettingLayer::onPageBtnClick(const char* eventId, const char* path) {
    logEvent(eventId);
    theAudioMgr->playClick();
    showPage(siteBase() + path);
}

void SettingLayer::showPage(const std::string& url) {
    WebViewLayer::openPage(*this, url, ConfigWebDlgType::WUIWEBDLG_TYPE_NORMAL);
}

void SettingLayer::onClose() {
    closeOnce(_bg);
}

}  // namespace hall
