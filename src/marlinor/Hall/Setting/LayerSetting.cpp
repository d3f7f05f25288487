/*
 * Builds the settings dialog and carries out what its buttons ask for. initUI wires the buttons
 * while they can all be found by name, then hides or removes entries by channel flags and switch
 * options, and only then sizes the bottom row to what is left. Clicks wired through addButton
 * share one path: sound, analytics event, then the member action. The web pages go through
 * addWebViewLayer, which picks the desktop dialog or the in-app web view. Sound settings live in
 * GameSoundMgr, so the two switches only read and write volumes there.
 */
#include "marlinor/Hall/Setting/LayerSetting.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Head/NodeHead.h"
#include "marlinor/Hall/Setting/LayerCheckVersion.h"
#include "core/JsonUtil.h"
#include "runtime/AgentManager.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/ChannelPlugins.h"
#include "runtime/Myself.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/RuntimeDefines.h"

namespace marlinor {

using namespace engine;

namespace {

bool isWindows() { return Application::getInstance()->getTargetPlatform() == Application::Platform::OS_WINDOWS; }

// Without a channel table each flag reads as false, so the entries that depend on one stay out of
// the dialog.
bool channelFlag(const char* name) {
    auto table = theSunvaleConfig->ChannelConfig();
    return table && core::jsonTruthy(core::member(*table, name));
}

std::string site(int index) { return runtime::theConfigMgr->GetUrl(index, true); }

}  // namespace

// Ids 416, 12, 7, 30 give "12&7&30": the first is skipped, the next two get their "&", and the
// fourth is added bare and ends the loop. The fourth is added even when it is 416. A null entry
// counts as id 0 and is written as such. With only 12 and 7 the text is "12&7&".
std::string LayerSetting::mainGameList(const hall::TreeNodeList& games) {
    std::string list;
    for (size_t i = 0; i < games.size(); ++i) {
        const int64_t id = games[i] ? games[i]->GetData() : 0;
        if (i == 3) {
            list += std::to_string(id);
            break;
        }
        if (id != kFishingGame) list += std::to_string(id) + "&";
    }
    return list;
}

// The query is the encoded "=" and list, as the help page reads it.
std::string LayerSetting::helpAddress() {
    return site(hall::ConfigUrlIndex::CONFIG_URL_MOBILE_WEBSITE) + kHelpPath +
           hall::theGameClientLibUtil->encodeUrl("=" + mainGameList(hall::theHallDataMgr->hallMainGame));
}

void LayerSetting::initUI(const core::Args&) {
    Node* root = _rootNode.get();
    auto* config = runtime::theConfigMgr;
    namespace C = hall::HallConstants;
    auto* imgSwitch = Utility::seekChildByName(root, "imgSwitchAccount");
    imgSwitch->setVisible(false);
    addButton("btnSwitchAccount", "switch_account_btn_clicked", &LayerSetting::onBtnSwitchAccount);
    addButton("btnHelp", "help_btn_clicked", &LayerSetting::onBtnHelp);
    addButton("btnCheckVersion", "check_version_btn_clicked", &LayerSetting::onBtnCheckVersion);
    addButton("btnOnlineService", "service_btn_clicked", &LayerSetting::onBtnOnlineService);
    addButton("btnUserProtocol", "user_agree_btn_clicked", &LayerSetting::onBtnUserProtocol);
    addButton("btnPrivacyPolicy", "privacy_clause_btn_clicked", &LayerSetting::onBtnPrivacyPolicy);
    addButton("btnGuardianship", "parent_custody_btn_clicked", &LayerSetting::onBtnGuardianship);
    // Wired directly and not through addButton, so this entry plays no click sound and logs no
    // analytics event.
    Utility::seekChildByName<ui::Widget>(root, "btnReplenishments")->addClickEventListener([this](core::Ref*) {
        onReplenishmentsBtnClick();
    });

    // Visibility is decided only after the wiring above, since the wiring looks each button up by
    // name and a removed one would no longer be found. The removals must in turn come before
    // layOutBottom, which counts the items the bottom list still holds.
    Utility::seekChildByName(root, "btnOnlineService")->setVisible(channelFlag("isShowBtnOnlineService"));
    const bool pages = !config->HasSwitchOption(C::SWITCH_OPT_CHANNEL_HIDE);
    for (const char* name : {"btnUserProtocol", "btnPrivacyPolicy", "btnGuardianship"})
        Utility::seekChildByName(root, name)->setVisible(pages);
    if (config->HasSwitchOption(C::SWITCH_OPT_VERSION_BTN_HIDE))
        Utility::seekChildByName(root, "btnCheckVersion")->removeFromParent();
    if (!channelFlag("isShowReplenishments")) Utility::seekChildByName(root, "btnReplenishments")->removeFromParent();
    // Both conditions must allow it: the option must not hide account switching, and the client
    // must not be the one isTarnelClient reports. The image follows the button, so neither shows
    // without the other.
    const bool switchAccount = !config->HasSwitchOption(C::SWITCH_OPT_SWITCHACCOUNT_HIDE) && !hall::theConfigMgr->isTarnelClient();
    Utility::seekChildByName(root, "btnSwitchAccount")->setVisible(switchAccount);
    imgSwitch->setVisible(switchAccount);
    layOutBottom();

    // Any volume other than 0 counts as on, so a stored level of 40 shows the switch as on.
    showSwitch(wireSwitch("imgMusic", "music_btn_clicked", GameSoundMgr::getBackSndVolume(), &GameSoundMgr::setBackSndVolume),
               GameSoundMgr::getBackSndVolume() != 0);
    showSwitch(wireSwitch("imgSound", "sound_btn_clicked", GameSoundMgr::getEffectVolume(), &GameSoundMgr::setEffectVolume),
               GameSoundMgr::getEffectVolume() != 0);

    // getShortName may give no value; the label is then emptied, so it does not keep the text from
    // the layout file.
    const auto name = hall::theGameClientLibUtil->getShortName(runtime::theMyself->GetNickname(), 12, 12);
    Utility::setLabelText(Utility::seekChildByName(root, "textNickName"), name.value_or(""));
    Utility::replaceNodeByName(Utility::seekChildByName(root, "nodeHead")->getParent(), "nodeHead", 0,
                               [] { return core::RefPtr<Node>(NodeHead::create()); });
}

// The listener keeps the `event` pointer and not a copy of the text, so callers must pass a string
// that outlives the dialog, such as a literal. The action runs last because it may remove the
// dialog, as onBtnSwitchAccount does; nothing after it may touch `this`.
void LayerSetting::addButton(const char* name, const char* event, void (LayerSetting::*action)()) {
    Utility::seekChildByName<ui::Widget>(_rootNode.get(), name)->addClickEventListener([this, event, action](core::Ref*) {
        GameSoundMgr::playEffect(Utility::kClickSound);
        runtime::theAnalyticsMgr->LogEvent(event, kPage, 0);
        (this->*action)();
    });
}

LayerSetting::Switch LayerSetting::wireSwitch(const char* name, const char* event, double, void (*setVolume)(double)) {
    Node* frame = Utility::seekChildByName(_rootNode.get(), name);
    // The struct holds plain pointers to nodes below this dialog's root and owns none of them. The
    // listeners copy it, which works because they sit on two of those same nodes.
    Switch s{Utility::seekChildByName(frame, "imgOn"), Utility::seekChildByName(frame, "imgOff"),
             Utility::seekChildByName(frame, "btnOn"), Utility::seekChildByName(frame, "btnOff")};
    // A press on the button shown turns the switch the other way.
    for (Node* pressed : {s.btnOn, s.btnOff}) {
        // btnOff is the button shown while the switch is off, so a press on it turns the switch
        // on.
        const bool turnOn = pressed == s.btnOff;
        static_cast<ui::Widget*>(pressed)->addClickEventListener([s, turnOn, event, setVolume](core::Ref*) {
            GameSoundMgr::playEffect(Utility::kClickSound);
            runtime::theAnalyticsMgr->LogEvent(event, kPage, 0);
            // Turning on sets full volume and does not restore an earlier level: from 40, off and
            // on again gives 0 and then 100.
            setVolume(turnOn ? 100 : 0);
            showSwitch(s, turnOn);
        });
    }
    return s;
}

// Buttons and images pair crosswise: while on, btnOn shows with imgOff; while off, btnOff shows
// with imgOn. Exactly one button can be pressed at a time, and wireSwitch relies on that to tell
// the direction.
void LayerSetting::showSwitch(const Switch& s, bool on) {
    s.btnOn->setVisible(on);
    s.imgOff->setVisible(on);
    s.btnOff->setVisible(!on);
    s.imgOn->setVisible(!on);
}

// The bottom row keeps its entries' spacing for the entries it still has.
void LayerSetting::layOutBottom() {
    auto* list = Utility::seekChildByName<ui::ListView>(_rootNode.get(), "listviewBottom");
    const auto items = list->getItems();
    // An empty row is taken out whole; the return also keeps items.front() below from being called
    // on an empty list.
    if (items.empty()) {
        list->removeFromParent();
        return;
    }
    const double content = Utility::seekChildByName(_rootNode.get(), "panelContent")->getContentSize().width;
    const double entry = items.front()->getContentSize().width + list->getItemsMargin();
    // The width shrinks by one entry with its margin for each of the kBottomEntries that is gone.
    // With content 1000, entries 200 wide and a margin of 10, three remaining entries give 1000 -
    // 210 * 1 = 790, and all four give the full 1000.
    list->setContentSize(
        Size(content - entry * static_cast<double>(kBottomEntries - static_cast<int>(items.size())), list->getContentSize().height));
    list->requestDoLayout();
}

void LayerSetting::onBtnSwitchAccount() {
    // For a third-party login outside Windows the stored account's token expiry is set to 0 and
    // saved, so the record no longer holds its former expiry time. This happens before logout()
    // below, while the current player's id is still read from theMyself. Other login types keep
    // their record unchanged.
    if (!isWindows() && runtime::theAgentManager->getUserPlugin() &&
        runtime::thePlazaController->getLoginType() == runtime::LOGIN_T_THIRD_PLATFORM) {
        if (auto record = runtime::theConfigMgr->FindAccount(runtime::theMyself->GetId())) {
            record->tokenExpireTime = 0;
            runtime::theConfigMgr->SaveAccount(*record);
        }
    }
    runtime::theAppDelegateBase->logout();
    GameSoundMgr::pauseBackSnd();
    hall::theHallEventMgr->runtimeBridge().onSwitchToLoginScene();
    // Removal comes last, since it can drop the last reference to this dialog.
    removeFromParent();
}

void LayerSetting::addWebViewLayer(const std::string& url) {
    if (isWindows())
        runtime::theAppDelegateBase->openWebDlg(url, hall::ConfigWebDlgType::WUIWEBDLG_TYPE_NORMAL);
    else
        hall::screenServices().openWebView(*this, url);
}

void LayerSetting::onBtnHelp() { addWebViewLayer(helpAddress()); }

void LayerSetting::onBtnCheckVersion() {
    auto dialog = LayerCheckVersion::create();
    // The version dialog is attached to the scene and not to this layer, so it does not depend on
    // the settings staying open. The local RefPtr keeps it alive through show().
    if (auto* scene = getScene()) scene->addChild(dialog.get());
    dialog->show();
}

// A phone talks through its customer-service module; a desktop (or a phone
// without one) shows the service page.
void LayerSetting::onBtnOnlineService() {
    auto* service = isWindows() ? nullptr : runtime::theAgentManager->getCustomerServicePlugin();
    if (service) {
        service->start();
        return;
    }
    runtime::theAppDelegateBase->openWebDlg(site(hall::ConfigUrlIndex::CONFIG_URL_CUSTOMER_SERVICE),
                                            hall::ConfigWebDlgType::WUIWEBDLG_TYPE_NONE);
}

void LayerSetting::onBtnUserProtocol() { addWebViewLayer(site(hall::ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE) + kUserProtocolPath); }

void LayerSetting::onBtnPrivacyPolicy() { addWebViewLayer(site(hall::ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE) + kPrivacyPath); }

void LayerSetting::onBtnGuardianship() { addWebViewLayer(site(hall::ConfigUrlIndex::CONFIG_URL_MOBILE_WEBSITE) + kGuardianshipPath); }

void LayerSetting::onReplenishmentsBtnClick() {
    auto* pay = hall::thePayEventMgr;
    const int64_t count = pay->getIAPCount();
    // The count and the plugin list are asked for separately, so the list is checked again before
    // front() is used. Re-delivery starts here only for exactly one channel.
    if (count <= 0) {
        hall::screenServices().toast(std::string(hall::ClientString::STRING_FAILED_TO_GET_DATA));
        return;
    }
    if (count == 1 && !pay->getIAPPlugins().empty()) pay->replaceOrder(pay->getIAPPlugins().front().get());
}

}  // namespace marlinor
