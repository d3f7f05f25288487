// The hub's scene switching, the dialogs it opens for runtime events, the
// friend-request queue and the daily pop-up queue.
#include <algorithm>
#include <set>
#include <string>

#include "core/Clock.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/HallEntry.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/ConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/CloseLayer.h"
#include "hall/uibehave_3/ui/WebViewLayer.h"
#include "engine/storage/UserDefault.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Config.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/UserItem.h"
#include "runtime/WaitingLayer.h"

namespace hall {

namespace {

namespace E = HallEventType;
namespace S = ConfigStringValues;

// The bit that turns the daily pop-up queue ON: the queue is built only while
// it is set, whatever its name says.
constexpr int64_t kPopUpQueueOn = HallConstants::SWITCH_OPT_POPUP_HIDE;

// Stands in when the runtime's event brings no text of its own.
constexpr const char* kRealNameDefaultTip = "由于您暂未实名认证，今日游戏时长已达上限，请实名认证后再试!";
// Joined to the scene's name, so createScene receives both as a single string.
constexpr const char* kLoginSceneSwitchAccountSuffix = "#switchAccount";

// The stored days are compared with this text for equality only, so each of them has to be written
// in this same form.
std::string today() { return core::theClock().localDateX(); }

// Without a config manager every option reads as off. For an option that hides something, off
// means it is shown. The bit is narrowed to 32 bits before the lookup.
bool switchOption(int64_t bit) { return theConfigMgr && theConfigMgr->HasSwitchOption(static_cast<uint32_t>(bit)); }

bool configBool(int index) { return theConfigMgr && theConfigMgr->GetBoolConfig(index); }

// May be null, so callers test it before they add a child.
engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace

// The name is a key of the screen registry. False means that nothing was added, either because no
// scene is running or because the key is unknown; only the unknown key is logged.
bool HallEventMgr::addToRunningScene(const char* screenName, int zOrder) {
    auto* scene = runningScene();
    if (!scene) return false;
    auto screen = screenRegistry().create(screenName);
    if (!screen) {
        GC_WARN("HallEventMgr: no screen registered as {}", screenName);
        return false;
    }
    scene->addChild(screen, zOrder);
    return true;
}

// The verification page: a setting of the tuning file (Public.RealNameAuthUrl),
// used only over https, with the user's id, session key, app id and time.
std::string HallEventMgr::realNameAuthAddress() {
    engine::FileUtils& files = engine::theFileUtils();
    std::string full = files.fullPathForFilename("config/config.ini");
    // An empty result is how this method says there is no page to open; openRealNamePage stops on
    // it.
    if (full.empty()) return {};
    auto file = core::make<runtime::Config>();
    file->LoadFromString(files.getStringFromFile(full));
    std::string base = file->GetStringDefault("Public.RealNameAuthUrl", "");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It is case-sensitive: a scheme in capitals is refused.
    if (base.rfind("https://", 0) != 0) {
        GC_WARN("HallEventMgr: the real-name page is not set to an https address");
        return {};
    }
    // Applied to each value but not to the joined query, whose own & and = must stay as
    // separators.
    auto enc = [](const std::string& v) { return theGameClientLibUtil ? theGameClientLibUtil->encodeUrl(v) : v; };
    const auto* me = runtime::theMyself;
    std::string query = "Uid=" + enc(std::to_string(me ? me->GetId() : 0)) +
                        "&Key=" + enc(me ? me->GetSessionKey() : std::string()) +
                        "&Appid=" + enc(std::to_string(theConfigMgr ? theConfigMgr->GetAppId() : 0)) +
                        "&t=" + enc(std::to_string(core::theClock().epochSeconds()));
    // A base that already has a query is extended, not given a second question mark: "p?x=1"
    // becomes "p?x=1&Uid=...", while "p" becomes "p?Uid=...".
    return base + (base.find('?') == std::string::npos ? "?" : "&") + query;
}

void HallEventMgr::openRealNamePage() {
    auto* scene = runningScene();
    std::string address = realNameAuthAddress();
    if (!scene || address.empty()) return;
    auto web = WebViewLayer::create();
    scene->addChild(web);
    web->loadURL(address);
}

// ---- scenes ----

void HallEventMgr::onSwitchToHallScene() {
    // Three ways lead on from here: the custom scene, unless the client is in only-game mode; the
    // game box hall, if that was the last hall; otherwise enterToHall. The last way leaves the
    // local scene null, so the replacement at the end is skipped.
    auto* data = theHallDataMgr;
    if (!data) return;
    core::RefPtr<engine::Scene> scene;
    const bool onlyGame = theConfigMgr && theConfigMgr->IsOnlyGame();
    if (data->CustomScene && !onlyGame) {
        scene = createScene(*data->CustomScene);
    } else if (theConfigMgr && theConfigMgr->_lastHallScene == ConfigHallSceneType::GAME_BOX_HALL_SCENE) {
        scene = createScene("GameBoxHallScene");
    } else {
        // Set before enterToHall, so the flag already holds while that call runs.
        data->isBackToMain = true;
        if (theVexoClientLogic) theVexoClientLogic->enterToHall();
        data->CustomScene.reset();
    }
    // The custom scene is used up only once it has really replaced the running one. If createScene
    // gave nothing, the name stays and a later call tries it again.
    if (scene) {
        engine::Director::getInstance()->replaceScene(scene);
        data->CustomScene.reset();
    }
}

void HallEventMgr::onSwitchToLoginScene() {
    const bool zeph = theConfigMgr && theConfigMgr->isZephClient();
    std::string name(zeph ? HallEntry::kZephLoginScene : HallEntry::kLoginScene);
    auto scene = createScene(name + kLoginSceneSwitchAccountSuffix);
    // With no login scene the running scene stays in place.
    if (!scene) {
        GC_WARN("HallEventMgr.onSwitchToLoginScene: no login scene {}", name);
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
    if (!zeph && runtime::thePlazaController &&
        runtime::thePlazaController->getLoginType() == ServiceString::GlobalDef::LOGIN_T_USER_NAME) {
        // Added to the new scene itself and not through addToRunningScene, which would ask the
        // director which scene is running at this moment.
        if (auto dialog = screenRegistry().create("hall/uibehave_3/ui/LoginLayer")) scene->addChild(dialog);
    }
}

void HallEventMgr::onAddCloseLayer() {
    auto* data = theHallDataMgr;
    auto* scene = runningScene();
    // At most one close layer is open at a time. The reference is weak, so once the layer is
    // destroyed the lock fails and a new one may be added.
    if (!data || !scene || data->closeLayer.lock()) return;
    auto layer = CloseLayer::create();
    data->closeLayer = core::WeakRef<core::Ref>(layer.get());
    scene->addChild(layer, 10000);
}

void HallEventMgr::openShop() { addToRunningScene("LayerShop"); }

void HallEventMgr::onAddRechargeLayer() { openShop(); }

void HallEventMgr::onAddRechargeMessageLayer() {
    // The callback holds a plain pointer to the hub, so the hub has to live until the box is
    // answered. An answer other than OK does nothing.
    runtime::MessageBoxLayer::show(std::string(ClientString::STRING_GOTO_RECHARGE), runtime::MSGBOX_TYPE_OK_CANCEL,
                                   [this](runtime::MessageBoxLayer* box) {
                                       if (box->getResult() == runtime::MSGBOX_RESULT_OK) openShop();
                                   });
}

void HallEventMgr::onLoginBank(const core::Args& v) {
    namespace U = ServiceString::UserDefine;
    // Taken down before the code is looked at, so the wait ends on failure as well as on success.
    runtime::WaitingLayer::show(false);
    // The fallback is the failure code, so a reply without a usable code is not taken for a
    // success.
    const int64_t code = core::arg(v, 0).toInt(U::LOGIN_BANK_ERR_FAILED);
    if (theHallDataMgr) theHallDataMgr->BankWealth = core::arg(v, 1).toInt();
    if (code == U::LOGIN_BANK_ERR_SUCCESS) {
        // The bank dialog reads the balance just stored.
        addToRunningScene("BankLayer");
    } else if (code == U::LOGIN_BANK_ERR_PASSWORD_WRONG) {
        // The password is emptied before saveAccount, so the save runs with the cleared one. The
        // user is then sent back to the bank login.
        if (runtime::theMyself) runtime::theMyself->SetBankPasswd("");
        if (runtime::thePlazaController) runtime::thePlazaController->saveAccount();
        runtime::MessageBoxLayer::show(std::string(ClientString::STRING_BANK_PWD_ERROR), runtime::MSGBOX_TYPE_OK,
                                       [this](runtime::MessageBoxLayer*) { addToRunningScene("BankLoginLayer"); });
    }
    // Forwarded for every code, including those that open no dialog here, and after the balance is
    // stored, so a listener can already read it.
    forward("EVENT_LOGIN_BANK", v);
}

void HallEventMgr::onRealAuthNameWithTip(const core::Args& v) {
    std::string text = core::arg(v, 0).toText();
    if (text.empty()) text = kRealNameDefaultTip;
    runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK_CANCEL, [this](runtime::MessageBoxLayer* box) {
        if (box->getResult() == runtime::MSGBOX_RESULT_OK) openRealNamePage();
    });
}

// ---- friend requests ----

core::Json HallEventMgr::duplicateRemovalTable(const core::Json& list) {
    // Keeps the first entry of each user and the order of the list. Entries with userId 5, 5 and 6
    // come out as the first and the third. An entry without a userId is compared by its whole
    // content. Input that is no array gives an empty array.
    core::Json out = core::Json::array();
    if (!list.is_array()) return out;
    std::set<std::string> seen;
    for (const auto& entry : list) {
        // The key is the JSON text of the id, so the number 7 and the string "7" count as
        // different users.
        std::string key = entry.is_object() && entry.contains("userId") ? entry["userId"].dump() : entry.dump();
        if (seen.insert(key).second) out.push_back(entry);
    }
    return out;
}

void HallEventMgr::onEventFriendVerify(const core::Args& v) {
    const core::Json& record = core::arg(v, 0).json();
    if (!record.is_object() || record.empty() || !theHallDataMgr) return;
    auto* data = theHallDataMgr;
    // Makes sure the list exists and is an array before it is used, because pushing or inserting
    // into another JSON type can throw. It returns the stored list itself, so changes land in the
    // data store.
    auto list = [](JsonPtr& p) -> core::Json& {
        if (!p) p = std::make_shared<core::Json>(core::Json::array());
        if (!p->is_array()) *p = core::Json::array();
        return *p;
    };
    const int64_t max = theConfigMgr ? theConfigMgr->_contactMaxApplyCount.value_or(100) : 100;
    core::Json& verify = list(data->verifyContacts);
    // The size is checked before the insert: with a limit of 100, a list of 99 takes the record
    // and the next one goes to the expired list. At the limit even a user who is already listed
    // goes there.
    if (static_cast<int64_t>(verify.size()) < max) {
        list(data->contactRepeatApply).push_back(record);
        // Front insertion and the keep-first rule work together: the newest record of a user
        // replaces the older one. With 5 and 7 listed, a new 5 gives new 5, old 5, 7, and then new
        // 5, 7. Appending instead would keep the old record.
        verify.insert(verify.begin(), record);
        verify = duplicateRemovalTable(verify);
        // Sent after the lists are changed, so handlers see the new request in them. The value is
        // the user's id, or JSON null if the record has none.
        sendUiHandler(E::EVENT_CONTACT_USER_VERIFY, {core::Value(record.value("userId", core::Json()))});
    } else {
        // Overflow is stored without an event, and this list has no limit here.
        core::Json& expired = list(data->expVerifyContacts);
        expired.insert(expired.begin(), record);
        expired = duplicateRemovalTable(expired);
    }
}

// ---- the daily pop-up queue ----

void HallEventMgr::cleanAllPopUpHandler() { _popUps.clear(); }

void HallEventMgr::registerPopUpHandler() {
    // Entries are appended in config order to whatever is queued already, so a second call without
    // cleanAllPopUpHandler in between queues them twice.
    if (!switchOption(kPopUpQueueOn) || !theConfigMgr) return;
    for (const auto& entry : theConfigMgr->getPopupJson()) {
        // Reading a key with value() throws on JSON that is no object, so such entries are passed
        // over first.
        if (!entry.is_object()) continue;
        std::string event = entry.value("event", "");
        if (event == "activity" && !configBool(ConfigBoolValues::CONFIG_BOOL_SHOW_ACTIVITY)) continue;
        if (event == "task" && !configBool(ConfigBoolValues::CONFIG_BOOL_SHOW_TASK)) continue;
        if (event == "lottery" && !configBool(ConfigBoolValues::CONFIG_BOOL_SHOW_LOTTERY)) continue;
        // This test runs the other way from the three above: here a set option removes the entry.
        // Names not tested here, such as "guide", are always queued.
        if (event == "signIn" && switchOption(HallConstants::SWITCH_OPT_SIGN_HIDE)) continue;
        GC_LOG("popup_event:{}", event);
        _popUps.push_back(entry);
    }
}

std::vector<std::string> HallEventMgr::popUpEvents() const {
    std::vector<std::string> events;
    // Queue order; an entry without an event name gives an empty string.
    for (const auto& e : _popUps) events.push_back(e.value("event", ""));
    return events;
}

void HallEventMgr::PopUpEvent() {
    // Only the head is looked at, and it is removed by removePopUpHandler, not here. Once the
    // queue is used up, the guest guide gets its turn.
    if (_popUps.empty()) {
        checkGuestGuide();
        return;
    }
    // A copy: the check may move the queue on.
    core::Json head = _popUps.front();
    std::string event = head.value("event", "");
    if (!theConfigMgr) return;
    ConfigMgr& c = *theConfigMgr;
    // In each branch the date member and the config index must belong together: checkDated changes
    // the first and then writes by the second.
    if (event == "signIn") checkDated(head, c._lastLoginDate, S::CONFIG_STRING_LAST_LOGIN_DATE, false, "SignInLayer");
    else if (event == "activity") checkDated(head, c._lastActivityDate, S::CONFIG_STRING_LAST_ACTIVITY_DATE, false, "ActivityLayer");
    else if (event == "task") checkDated(head, c._lastTaskDate, S::CONFIG_STRING_LAST_TASK_DATE, false, "TaskLayer");
    else if (event == "lottery") checkDated(head, c._lastLotteryDate, S::CONFIG_STRING_LAST_LOTTERY_DATE, false, "LotteryLayer");
    else if (event == "guide") checkDated(head, c._firstLoginDate, S::CONFIG_STRING_FIRST_LOGIN_DATE, true, "GuideLayer");
    else checkOtherPopUp(head);
}

// Shows an entry at most once a day, or just once ever when onlyWhenEmpty is set. The date is a
// reference into the config manager, so assigning it updates the config's own member.
void HallEventMgr::checkDated(const core::Json& entry, std::string& storedDate, int configIndex, bool onlyWhenEmpty,
                              const char* defaultLayer) {
    std::string event = entry.value("event", "");
    const std::string now = today();
    // With onlyWhenEmpty any stored day blocks the layer, even an old one; otherwise only today's
    // does.
    const bool show = onlyWhenEmpty ? storedDate.empty() : storedDate != now;
    if (!show) {
        // Removing the entry calls PopUpEvent again, so a single call runs through the queue until
        // an entry is due or none is left.
        removePopUpHandler(event);
        return;
    }
    // The write below is given only the index, so the member must hold the new day before it.
    storedDate = now;
    theConfigMgr->writeStringUserConfig(configIndex);
    std::string src = entry.value("src", "");
    // The entry stays at the head until its layer closes; a layer that is not
    // created leaves it there, and the next look passes it over (its date is today).
    addToRunningScene(src.empty() ? defaultLayer : src.c_str());
}

void HallEventMgr::checkOtherPopUp(const core::Json& entry) {
    std::string event = entry.value("event", "");
    std::string src = entry.value("src", "");
    // Such entries have no date of their own; the day the whole queue was finished decides
    // instead. One without a src has no default layer to fall back on, so it is dropped.
    if (theConfigMgr->_lastPopupFinishDate == today() || src.empty()) {
        removePopUpHandler(event);
        return;
    }
    addToRunningScene(src.c_str());
}

// Layers advance the queue through this method: it takes one entry out and then looks at the new
// head. An empty name means the head; a name removes the first entry that carries it.
void HallEventMgr::removePopUpHandler(const std::string& eventName) {
    auto finished = [] {
        // Before a login there is no user's settings file to write the day into
        // (a web view closing on the login scene must not write one).
        if (!theConfigMgr || !runtime::theMyself || runtime::theMyself->GetId() == 0) return;
        theConfigMgr->_lastPopupFinishDate = today();
        theConfigMgr->writeStringUserConfig(S::CONFIG_STRING_LAST_POPUP_FINISH_DATE);
    };
    // Nothing to remove: the day is marked as finished and PopUpEvent is not called, so this path
    // does not reach the guest guide.
    if (_popUps.empty()) {
        finished();
        return;
    }
    if (eventName.empty()) {
        _popUps.erase(_popUps.begin());
    } else {
        auto it = std::find_if(_popUps.begin(), _popUps.end(),
                               [&](const core::Json& e) { return e.value("event", "") == eventName; });
        // An unknown name removes nothing, yet the head is still looked at again below.
        if (it != _popUps.end()) _popUps.erase(it);
    }
    // Removing the last entry marks the day; the call below then finds the queue empty and goes on
    // to the guest guide.
    if (_popUps.empty()) finished();
    PopUpEvent();
}

void HallEventMgr::checkGuestGuide() {
    if (!theConfigMgr || !runtime::theMyself) return;
    if (runtime::theMyself->GetUserType() != ServiceString::UserDefine::UT_GUEST) return;
    if (switchOption(HallConstants::SWITCH_OPT_GUEST_GUIDE_HIDE)) return;
    ConfigMgr& c = *theConfigMgr;
    const std::string now = today();
    // Counts days, not logins: further calls on the same day stop here.
    if (c._guestLoginDate == now) return;
    c._guestLoginDate = now;
    c.writeStringUserConfig(S::CONFIG_STRING_GUEST_LOGIN_DATE);
    // Starting from 0, the first two days raise the count to 1 and 2, and the third shows the
    // guide. The reset is to 1, not 0, so after that it comes on every second counted day.
    if (c._guestLoginCount < 2) {
        ++c._guestLoginCount;
        c.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_GUEST_LOGIN_COUNT);
    } else {
        c._guestLoginCount = 1;
        c.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_GUEST_LOGIN_COUNT);
        addToRunningScene("GuestGuideLayer");
    }
}

void HallEventMgr::checkStoreRating() {
    if (!switchOption(HallConstants::SWITCH_OPT_STORE_RATING_OPEN)) return;
    const bool windows = engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS;
    std::string version;
    if (windows && runtime::thePlazaController) version = runtime::thePlazaController->getVersion();
    else if (!windows && runtime::theAppDelegateBase) version = runtime::theAppDelegateBase->getVersion();
    auto* store = engine::UserDefault::getInstance();
    // Once a version has been recorded as evaluated, nothing more is counted or asked until the
    // version changes.
    if (store->getStringForKey("evaluated-version", "") == version) return;
    const std::string now = today();
    if (store->getStringForKey("last-login-date", "") == now) return;
    store->setStringForKey("last-login-date", now);
    const int count = store->getIntegerForKey("login-count", 0);
    const int64_t days = theConfigMgr ? theConfigMgr->_loginDaytoStoreRating.value_or(3) : 3;
    // With the default of 3, three counted days bring the count from 0 to 3 and the fourth opens
    // the rating. The days need not follow each other, as a gap does not reset the count.
    if (count < days) {
        store->setIntegerForKey("login-count", count + 1);
    } else {
        store->setIntegerForKey("login-count", 0);
        if (theVexoAppHelper) theVexoAppHelper->openStoreRating();
        // Recorded as soon as the rating is opened; what the user does there is not looked at.
        store->setStringForKey("evaluated-version", version);
    }
}

// ---- equipment marks ----

namespace {

// The user's item and whether it expires at all, its expiry in epoch seconds.
struct Owned {
    bool owned = false;
    // The checks below pass over an item whose expiry is 0, so it gets no mark.
    int64_t expiry = 0;
};

Owned ownedItem(int64_t itemId) {
    const runtime::UserItem* item = runtime::theMyself ? runtime::theMyself->GetItemByID(itemId) : nullptr;
    if (!item) return {};
    const int64_t expiry = runtime::thePlazaController
                               ? core::Value(runtime::thePlazaController->formatTimeToString(item->timeExpired)).toInt()
                               : item->timeExpired;
    return {true, expiry};
}

bool equipped(int64_t itemId, int64_t slot) {
    // Without a delegate an item counts as not worn.
    return runtime::theAppDelegateBase && runtime::theAppDelegateBase->isItemEquiped(itemId, slot);
}

}  // namespace

void HallEventMgr::checkHeadEquipInfo() {
    if (!theHallDataMgr) return;
    const int64_t now = core::theClock().epochSeconds();
    for (auto& entry : theHallDataMgr->headEquip) {
        // Old marks go first, so an item since renewed or taken off does not keep one from an
        // earlier check.
        entry.unEquip.reset();
        entry.imageId.reset();
        const bool on = equipped(entry.id, HallConstants::ITEM_NERIT_HEAD);
        Owned item = ownedItem(entry.id);
        if (!item.owned || item.expiry == 0) continue;
        // An expiry equal to now counts as expired: at 1000, an expiry of 1000 sets unEquip and
        // 1001 sets imageId. A frame that is not worn gets neither.
        if (item.expiry <= now && on) entry.unEquip = true;
        else if (item.expiry > now && on) entry.imageId = entry.id;
    }
}

void HallEventMgr::checkBatteryEquipInfo() {
    if (!theHallDataMgr) return;
    const int64_t now = core::theClock().epochSeconds();
    for (auto& entry : theHallDataMgr->batteryEquip) {
        entry.unEquip.reset();
        entry.isExpire.reset();
        // Filled for every entry, owned or not, before the checks below can skip it.
        entry.itemId = entry.id;
        entry.name = entry.displayName;
        const bool on = equipped(entry.id, HallConstants::ITEM_NERIT_SLOT);
        Owned item = ownedItem(entry.id);
        if (!item.owned || item.expiry == 0 || item.expiry > now) continue;
        // Only expired items get this far, and each gets one of the two marks: unEquip if it is
        // worn, isExpire if it is not.
        if (on) entry.unEquip = true;
        else entry.isExpire = true;
    }
}

// ---- desktop web layers ----

void HallEventMgr::registerWebLayer(engine::Node* layer) {
    if (!layer || !theHallDataMgr) return;
    // Held weakly, so the list does not keep a closed layer alive.
    theHallDataMgr->win32WebLayers.push_back(core::WeakRef<core::Ref>(layer));
}

void HallEventMgr::unRegisterWebLayer(engine::Node* layer) {
    if (!theHallDataMgr) return;
    std::erase_if(theHallDataMgr->win32WebLayers, [&](const core::WeakRef<core::Ref>& w) {
        // Layers destroyed without unregistering are swept out in the same pass.
        return w.expired() || w.address() == layer;
    });
}

void HallEventMgr::closeAllWebLayer() {
    if (!theHallDataMgr) return;
    // The list is taken out of the store before anything closes, so a layer that unregisters
    // itself while closing edits the store's list and not the one being walked.
    auto layers = std::move(theHallDataMgr->win32WebLayers);
    // A moved-from vector has no specified content, so it is emptied explicitly.
    theHallDataMgr->win32WebLayers.clear();
    for (auto& weak : layers) {
        // Keeps the layer alive until its close has returned. If it is already gone, the cast of
        // the null pointer gives null and the layer is skipped.
        auto strong = weak.lock();
        auto* node = dynamic_cast<engine::Node*>(strong.get());
        if (!node) continue;
        if (auto* dialog = dynamic_cast<DialogBase*>(node)) dialog->onKeyBack(nullptr);  // its own close
        else node->removeFromParent();
    }
}

}  // namespace hall
