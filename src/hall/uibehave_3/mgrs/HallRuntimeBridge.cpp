/*
 * Connects the runtime's event sources to the hall's screens. registPlazaHandler binds the app
 * delegate, plaza session, controllers and app runtime; some events go on unchanged through the
 * hub, while others first pass through a handler that stores their data in theHallDataMgr or opens
 * a scene or dialog. Handlers store before they send, because many screen events carry no values
 * and listeners read the shared data instead. removePlazaHandler undoes the binding through weak
 * references, so a source that is already gone is skipped.
 */
#include "hall/uibehave_3/mgrs/HallRuntimeBridge.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/webview/WebView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/boot/HallEntry.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/RoomController.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/BankSession.h"
#include "hall/boot/HallAppServices.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallPopUpQueue.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Config.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/GameProfile.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"
#include "runtime/RuntimeList.h"
#include "runtime/WaitingLayer.h"

namespace hall {

// Starts empty; onGetSeverTime overwrites it with the formatted text that it also sends to the
// screens.
std::string ServerTime;

namespace {

using PlazaEvent = runtime::PlazaSessionEventType;
using ControllerEvent = runtime::PlazaControllerEventType;
using RoomEvent = runtime::RoomControllerEventType;
using AppEvent = runtime::GameAppRuntimeEventType;
using Signal = runtime::AppDelegateBase::Signal;
namespace E = HallEventType;

// The runtime events that the hub re-sends unchanged, as the screen event of the
// same name with the same values.
constexpr PlazaEvent kForwardedPlazaEvents[] = {
    PlazaEvent::EVENT_USER_UPDATE,
    PlazaEvent::EVENT_UPDATE_GAMEBOXINFO,
    PlazaEvent::EVENT_MODIFY_PASSWORD,
    PlazaEvent::EVENT_RECEIVE_GAME_TREE_BEFORE,
    PlazaEvent::EVENT_RECEIVE_GAME_TREE,
    PlazaEvent::EVENT_CHECK_BANK_PASS_INIT,
    PlazaEvent::EVENT_DEPOSIT_WEALTH,
    PlazaEvent::EVENT_WITHDRAW_WEALTH,
    PlazaEvent::EVENT_MODIFY_BANK_PASS,
    PlazaEvent::EVENT_QUERY_GAMEBOXINFO,
    PlazaEvent::EVENT_EQUIP_SLOT_UPDATE_SLOTS,
    PlazaEvent::EVENT_BUY_ITEM,
    PlazaEvent::EVENT_BUY_MALL,
    PlazaEvent::EVENT_UPDATE_ARISTOCRAT_INFO,
    PlazaEvent::EVENT_MALL_QUERY_MALL_ITEM_INFO,
    PlazaEvent::EVENT_USER_SEARCH_USER,
    PlazaEvent::EVENT_USER_CONTACT_MESSAGE,
    PlazaEvent::EVENT_CONTACT_USER_UPDATE,
    PlazaEvent::EVENT_CONTACT_USER_REMOVE,
    PlazaEvent::EVENT_MODIFY_NICKNAME,
    PlazaEvent::EVENT_ITEM_UPDATE,
    PlazaEvent::EVENT_ROOM_INFO_UPDATED,
    PlazaEvent::EVENT_QUEST_UPDATE_PROGRESS,
    PlazaEvent::EVENT_EQUIP_SLOT_EQUIP,
    PlazaEvent::EVENT_EQUIP_SLOT_UNWIELD,
    PlazaEvent::EVENT_PRESENT_ITEM,
    PlazaEvent::EVENT_QUERY_ROOMS_OPENED,
    PlazaEvent::EVENT_ITEM_COMPOSE,
};
// A name added to one of these lists must also exist in HallEventType, or registPlazaHandler
// throws while it binds.
constexpr ControllerEvent kForwardedControllerEvents[] = {
    ControllerEvent::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED,
    ControllerEvent::EVENT_WEB_CLOSE_WINDOW,
    ControllerEvent::EVENT_WEB_NAVIGATE_COMPLETE,
    ControllerEvent::EVENT_WEB_MESSAGE_BOX,
};
constexpr RoomEvent kForwardedRoomEvents[] = {RoomEvent::EVENT_ENTER_GAMEBOX_ERROR};
constexpr AppEvent kForwardedAppEvents[] = {AppEvent::EVENT_START_APP};

// The app-delegate connections the hub makes; the close connection outlives
// removePlazaHandler, the others end with it.
constexpr const char* kAppWillClose = "Hall:AppWillClose";
// These must match the names given to addConnection in registPlazaHandler letter for letter; a
// connection missing here would stay active after removePlazaHandler.
constexpr const char* kRemovableConnections[] = {"Hall:CustomFaceDownloaded", "Hall:AppDidEnterBackground",
                                                 "Hall:AppWillEnterForeground", "Hall:GameReplayDownloaded",
                                                 "Hall:reset"};

constexpr const char* kMysteryShopFailed = "活动数据获取失败，请等待几分钟后再试";
constexpr int64_t kHallGameId = 410;

// The screen event of the same name; every forwarded name is in the table.
int sameNamed(const char* runtimeName) {
    // Throws rather than falling back to a number. For the forwarded lists a missing name shows up
    // at registration; for names passed to forward() it shows up only when the event arrives.
    auto id = HallEventType::find(runtimeName);
    if (!id) throw std::logic_error(std::string("HallEventType has no ") + runtimeName);
    return *id;
}

// Makes the list usable for push_back: a null pointer gets a new array, and content of another
// type is replaced by an empty one. The reference stays good only as long as the list keeps its
// JSON object.
core::Json& ensureArray(JsonPtr& list) {
    if (!list) list = std::make_shared<core::Json>(core::Json::array());
    if (!list->is_array()) *list = core::Json::array();
    return *list;
}

constexpr const char* kRealNameDefaultTip = "由于您暂未实名认证，今日游戏时长已达上限，请实名认证后再试!";
constexpr const char* kLoginSceneSwitchAccountSuffix = "#switchAccount";

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace


// Looks the number up at each call. Handlers call it last, so that listeners find the stored data
// already updated.
void HallRuntimeBridge::forward(const char* runtimeName, const core::Args& values) {
    _hub.sendUiHandler(sameNamed(runtimeName), values);
}

void HallRuntimeBridge::registPlazaHandler() {
    // Makes a second call harmless to the bindings: the old handlers go first, so the sources can
    // be bound again, for instance after one of them was replaced.
    removePlazaHandler();
    using H = std::function<void(const core::Args&)>;
    // The wrappers hold a plain pointer to this object, so it must outlive the registrations made
    // with them. method passes the event's values on and plain drops them.
    auto method = [this](void (HallRuntimeBridge::*m)(const core::Args&)) -> H {
        return [this, m](const core::Args& v) { (this->*m)(v); };
    };
    auto plain = [this](void (HallRuntimeBridge::*m)()) -> H {
        return [this, m](const core::Args&) { (this->*m)(); };
    };
    // The number is fixed when the handler is registered, so no name lookup is needed when the
    // event arrives.
    auto sendAs = [this](int id) -> H { return [this, id](const core::Args& v) { _hub.sendUiHandler(id, v); }; };
    // For events that are bound here but need no action from the hall.
    auto nothing = [](const core::Args&) {};

    // Each source is bound on its own and may be null; the others are still bound then.
    if (auto* delegate = runtime::theAppDelegateBase) {
        _delegate = core::WeakRef<runtime::AppDelegateBase>(delegate);
        // This connection is not in kRemovableConnections, so it can still call onClose after
        // removePlazaHandler has run.
        delegate->addConnection(Signal::AppWillClose, kAppWillClose, plain(&HallRuntimeBridge::onClose));
        delegate->addConnection(Signal::CustomFaceDownloaded, "Hall:CustomFaceDownloaded",
                                sendAs(E::EVENT_CUSTOM_FACE_DOWNLOADED));
        delegate->addConnection(Signal::AppDidEnterBackground, "Hall:AppDidEnterBackground",
                                plain(&HallRuntimeBridge::onAppDidEnterBackground));
        delegate->addConnection(Signal::AppWillEnterForeground, "Hall:AppWillEnterForeground",
                                plain(&HallRuntimeBridge::onAppWillEnterForeground));
        delegate->addConnection(Signal::GameReplayDownloaded, "Hall:GameReplayDownloaded",
                                sendAs(E::EVENT_GAME_REPLAY_DOWNLOADED));
        // The signal's values are dropped here; screens get the reset event without arguments.
        delegate->addConnection(Signal::AppReset, "Hall:reset",
                                [this](const core::Args&) { _hub.sendUiHandler(E::EVENT_APP_RESET); });
    }

    if (auto* plaza = runtime::thePlazaSession) {
        _plaza = core::WeakRef<runtime::PlazaSession>(plaza);
        for (auto type : kForwardedPlazaEvents) {
            // Resolved before the handler is registered, so an event with an unknown name is never
            // bound to a wrong number.
            int id = sameNamed(runtime::eventName(type));
            plaza->RegisterScriptHandler(type, sendAs(id));
        }
        // These events need work before or instead of a plain re-send. The mobile login token is
        // only renamed on its way to the screens.
        const std::pair<PlazaEvent, H> acting[] = {
            {PlazaEvent::EVENT_LOGIN_SUCCESS, method(&HallRuntimeBridge::onLoginSuccess)},
            {PlazaEvent::EVENT_PLAZA_INIT_FINISHED, method(&HallRuntimeBridge::onPlazaInitFinished)},
            {PlazaEvent::EVENT_LOGIN_BANK, method(&HallRuntimeBridge::onLoginBank)},
            {PlazaEvent::EVENT_PLAZA_MESSAGE, method(&HallRuntimeBridge::onPlazaMessage)},
            {PlazaEvent::EVENT_MALL_QUERY_ITEM_LIST, method(&HallRuntimeBridge::onMallItemList)},
            {PlazaEvent::EVENT_CONTACT_USER_VERIFY, method(&HallRuntimeBridge::onEventFriendVerify)},
            {PlazaEvent::EVENT_QUERY_QUEST_REWARD_COUNT, method(&HallRuntimeBridge::onQueryQuestRewardCount)},
            {PlazaEvent::EVENT_QUEST_REWARD_COUNT_CHANGE, method(&HallRuntimeBridge::onQueryQuestRewardCountChanged)},
            {PlazaEvent::EVENT_USER_JOIN_BOX, method(&HallRuntimeBridge::onUserJoinBox)},
            {PlazaEvent::EVENT_NEW_LETTER, method(&HallRuntimeBridge::onNewLetter)},
            {PlazaEvent::EVENT_UNREAD_LETTER_COUNT, method(&HallRuntimeBridge::onUnreadLetterCount)},
            {PlazaEvent::EVENT_PLAZA_SYS_MSGS, method(&HallRuntimeBridge::onPlazaSysMessage)},
            {PlazaEvent::EVENT_USER_MOBILE_LOGIN_TOKEN, sendAs(E::EVENT_LOGIN_MOBILE_TOKEN_CALL_BACK)},
            {PlazaEvent::EVENT_USER_MATCH_ROOM_SIGNED, method(&HallRuntimeBridge::onMatchRoomSigned)},
            {PlazaEvent::EVENT_USER_QUERY_GAME_PROFILE, method(&HallRuntimeBridge::onGetGameData)},
            {PlazaEvent::EVENT_SERVER_TIME, method(&HallRuntimeBridge::onGetSeverTime)},
            {PlazaEvent::EVENT_RED_PACKET_RECEIVE_NEW_PACKET, nothing},
            {PlazaEvent::EVENT_USER_GET_BANK_WEALTH, method(&HallRuntimeBridge::onUserGetBankWealth)},
            {PlazaEvent::EVENT_REAL_AUTH_NAME, method(&HallRuntimeBridge::onRealAuthName)},
        };
        for (const auto& [type, handler] : acting) plaza->RegisterScriptHandler(type, handler);
    } else {
        GC_WARN("HallEventMgr.registPlazaHandler: no plaza session");
    }

    if (auto* controller = runtime::thePlazaController) {
        _controller = core::WeakRef<runtime::PlazaController>(controller);
        const std::pair<ControllerEvent, H> acting[] = {
            {ControllerEvent::EVENT_SWITCH_HALL_SCENE, plain(&HallRuntimeBridge::onSwitchToHallScene)},
            {ControllerEvent::EVENT_SWITCH_LOGIN_SCENE, plain(&HallRuntimeBridge::onSwitchToLoginScene)},
            {ControllerEvent::EVENT_ADD_CLOSE_LAYER, plain(&HallRuntimeBridge::onAddCloseLayer)},
            {ControllerEvent::EVENT_ADD_RECHARGE_LAYER, plain(&HallRuntimeBridge::onAddRechargeLayer)},
            {ControllerEvent::EVENT_SHOW_TOAST_LAYER, method(&HallRuntimeBridge::onShowTostLayer)},
        };
        for (const auto& [type, handler] : acting) controller->RegisterScriptHandler(type, handler);
        for (auto type : kForwardedControllerEvents)
            controller->RegisterScriptHandler(type, sendAs(sameNamed(runtime::eventName(type))));
    }

    if (auto* room = runtime::theRoomController) {
        _room = core::WeakRef<runtime::RoomController>(room);
        // The quest progress of a room is sent under a name of its own, which keeps it apart from
        // the plaza session's event of the same name.
        const std::pair<RoomEvent, H> acting[] = {
            {RoomEvent::EVENT_ADD_RECHARGE_MESSAGE_LAYER, plain(&HallRuntimeBridge::onAddRechargeMessageLayer)},
            {RoomEvent::EVENT_ADD_UPDATA_ACCOUNT_LAYER, nothing},
            {RoomEvent::EVENT_SWITCH_TABLE_SCENE, nothing},
            {RoomEvent::EVENT_QUEST_UPDATE_PROGRESS, sendAs(E::EVENT_ROOM_QUEST_UPDATE_PROGRESS)},
            {RoomEvent::EVENT_REAL_AUTH_NAME, method(&HallRuntimeBridge::onRealAuthNameWithTip)},
        };
        for (const auto& [type, handler] : acting) room->RegisterScriptHandler(type, handler);
        for (auto type : kForwardedRoomEvents)
            room->RegisterScriptHandler(type, sendAs(sameNamed(runtime::eventName(type))));
    }

    if (auto* app = runtime::theGameAppRuntime) {
        _app = core::WeakRef<runtime::GameAppRuntime>(app);
        for (auto type : kForwardedAppEvents) app->RegisterScriptHandler(type, sendAs(sameNamed(runtime::eventName(type))));
        // Exit is not in the forwarded list because the hall's audio has to be set up again before
        // the screens hear of it; onExitGameApp forwards it afterwards.
        app->RegisterScriptHandler(AppEvent::EVENT_EXIT_APP, method(&HallRuntimeBridge::onExitGameApp));
    }

    // The room controller asks for the shop when the player agreed to recharge
    // for a room beyond the wealth held.
    if (auto* script = roomControllerScript()) script->openRecharge = [this] { onAddRechargeLayer(); };
    // From here on a closing web dialog or guide reaches this object's queue through
    // notifyPopUpClosed. removePlazaHandler clears the function again, since it captures this.
    setPopUpRemover([this](const std::string& name) { _popUps.removePopUpHandler(name); });
}

void HallRuntimeBridge::removePlazaHandler() {
    // Every script handler of these sources goes, also those other parts registered there.
    if (auto plaza = _plaza.lock()) plaza->UnregisterScriptHandler();
    if (auto controller = _controller.lock()) controller->UnregisterScriptHandler();
    if (auto room = _room.lock()) room->UnregisterScriptHandler();
    if (auto app = _app.lock()) app->UnregisterScriptHandler();
    if (auto delegate = _delegate.lock())
        for (const char* name : kRemovableConnections) delegate->removeConnection(name);
    // Must come before the references are reset below. When neither a plaza session nor a
    // controller was bound, as on the first registration, the shop callback and the pop-up remover
    // are left as they are.
    if (_plaza.lock() || _controller.lock()) {
        if (auto* script = roomControllerScript()) script->openRecharge = nullptr;
        setPopUpRemover({});
    }
    // Dropping the references makes a second removal skip these four sources, so handlers
    // registered there in the meantime are not swept away. The delegate's reference stays, as does
    // its close connection.
    _plaza = {};
    _controller = {};
    _room = {};
    _app = {};
}

// Runs from the close connection itself, which removePlazaHandler leaves in place, so the handler
// is not removed while it is running.
void HallRuntimeBridge::onClose() {
    removePlazaHandler();
    // The app may be closing with the hall already unbound.
    if (theVexoClientLogic) theVexoClientLogic->stopPlazaSysMsgTimer();
}

void HallRuntimeBridge::onAppDidEnterBackground() {
    if (theAudioMgr->isBGMStarted()) theAudioMgr->stopBGM();
}

// Without the check, coming back to the app would start music that was not on.
void HallRuntimeBridge::onAppWillEnterForeground() {
    if (theAudioMgr->isBGMStarted()) theAudioMgr->playBGM();
}

void HallRuntimeBridge::onLoginSuccess(const core::Args&) {
    // Stops the timer of an earlier session; onPlazaSysMessage starts it again when system
    // messages arrive.
    theVexoClientLogic->stopPlazaSysMsgTimer();
    // Registering appends, so without this a second login would queue the entries twice.
    _popUps.cleanAllPopUpHandler();
    _popUps.registerPopUpHandler();
    theConfigMgr->loadUserConfigValue();
    theConfigMgr->loadConfig();
    // Sent after both loads, so that screens reacting to the login find the configuration in
    // place.
    _hub.sendUiHandler(E::EVENT_LOGIN_SUCCESS);
    runtime::thePlazaSession->SendGetUserBankWealth(runtime::theMyself->GetId());
}

void HallRuntimeBridge::onPlazaInitFinished(const core::Args&) {
    auto* data = theHallDataMgr;
    auto* controller = runtime::thePlazaController;
    // autoEnterGameBox works as a latch: it is set before the call, so a repeated init event does
    // not add the scheme again while the flag stays set.
    if (theConfigMgr->GetUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE) != UIBehaveType::UI_BEHAVE_DEFAULT &&
        !data->autoEnterGameBox) {
        data->autoEnterGameBox = true;
        runtime::theAppDelegateBase->addNewScheme();
    }
    // Taken only when there is no last room. With one recorded, the hall data is kept and no new
    // game tree is requested. clean() comes before the two requests, so that it cannot wipe what
    // they bring.
    if (controller->isPlazaInitFinished() && data->lastRoom.empty()) {
        data->clean();
        controller->updateGameData(kHallGameId);
        runtime::thePlazaSession->SendQueryDistrictGameTree();
    }
    theConfigMgr->getFirstRechargeJson();
    data->checkMatchRoomTimerLayer();
    _hub.sendUiHandler(E::EVENT_PLAZA_INIT_FINISHED);
    runtime::thePlazaSession->SendQueryContacts();
}

void HallRuntimeBridge::onPlazaMessage(const core::Args& v) {
    // The values arrive as type, flag, text. The entry is stored under names, and the screens
    // still get the values in their original order.
    core::Json entry = {{"msg", core::arg(v, 2).toText()},
                        {"msgType", core::arg(v, 0).toInt()},
                        {"msgFlag", core::arg(v, 1).toInt()}};
    ensureArray(theHallDataMgr->plazaMessage).push_back(std::move(entry));
    forward("EVENT_PLAZA_MESSAGE", v);
}

void HallRuntimeBridge::onMallItemList(const core::Args& v) {
    // A missing code reads as -1 and so counts as a failure. The items stored earlier then stay as
    // they are and no screen event is sent.
    if (core::arg(v, 0).toInt(-1) != 0) {
        screenServices().toast(kMysteryShopFailed);
        return;
    }
    const int64_t expire = core::arg(v, 1).toInt();
    const core::Json& given = core::arg(v, 2).json();
    // A private copy, because fields are added to it below; a null list becomes an empty array.
    auto items = std::make_shared<core::Json>(given.is_null() ? core::Json::array() : given);
    const int64_t now = core::theClock().epochSeconds();
    const auto t = static_cast<std::time_t>(expire);
    std::tm local{};
    // Splits the expiry into the device's local time, so updateHour is a local hour from 0 to 23.
    // localtime_r fills the caller's struct instead of a shared one.
    localtime_r(&t, &local);
    core::Json& target = *items;
    auto mark = [&](core::Json& obj) {
        obj["day"] = core::Clock::calendarDaysBetween(now, expire);
        obj["updateHour"] = local.tm_hour;
        obj["expireTime"] = expire;
    };
    // The list is a JSON object or array: the added fields sit beside the items.
    if (target.is_object()) {
        mark(target);
    } else {
        // An array cannot hold named fields, so it moves under "items": [a, b] becomes an object
        // with items [a, b], day, updateHour and expireTime. An empty reply becomes the same
        // object with no items.
        core::Json wrapped = {{"items", target}};
        mark(wrapped);
        target = std::move(wrapped);
    }
    // Replaced before the two events, which carry no values; listeners have to read the list from
    // here.
    theHallDataMgr->mysteryShopItems = items;
    _hub.sendUiHandler(E::EVENT_MALL_QUERY_ITEM_LIST);
    _hub.sendUiHandler(E::EVENT_MALL_UPDATE_ITEM_LIST);
}

void HallRuntimeBridge::onQueryQuestRewardCount(const core::Args& v) {
    // Counts that belong to another user id are ignored, so they cannot overwrite the player's
    // own.
    if (core::arg(v, 0).toInt() != runtime::theMyself->GetId()) return;
    theHallDataMgr->QuestCount = core::arg(v, 1).toInt();
    _hub.sendUiHandler(E::EVENT_QUEST_AWARD_COUNT_CHANGED);
}

void HallRuntimeBridge::onQueryQuestRewardCountChanged(const core::Args& v) {
    if (core::arg(v, 0).toInt() != runtime::theMyself->GetId()) return;
    // This event carries a difference, while onQueryQuestRewardCount carries the total: 3 stored
    // and a change of 2 give 5. With no total received yet the sum starts at 0.
    theHallDataMgr->QuestCount = theHallDataMgr->QuestCount.value_or(0) + core::arg(v, 1).toInt();
    _hub.sendUiHandler(E::EVENT_QUEST_AWARD_COUNT_CHANGED);
}

void HallRuntimeBridge::onUserJoinBox(const core::Args& v) {
    const int64_t roomId = core::arg(v, 1).toInt();
    const int64_t gameId = core::arg(v, 2).toInt();
    runtime::RoomInfo* room = runtime::theObjectMgr->GetRoom(roomId);
    runtime::GameAppInfo* app = runtime::thePlazaController->getGameAppInfo(gameId);
    // An unknown room or game skips the whole step, but the event is still forwarded below.
    if (room && app) {
        // There are three outcomes. A game whose update was checked and that checkUpdateGame
        // accepts is entered; one it does not accept shows the download progress, if a scene is
        // running; an unchecked game only has its check started, and the player is not taken into
        // the room here.
        if (app->IsAppUpdateChecked()) {
            if (theVexoClientLogic->checkUpdateGame(gameId)) {
                runtime::theRoomController->EnterRoom(room);
            } else if (auto* scene = engine::Director::getInstance()->getRunningScene()) {
                screenServices().showDownloadProgress(*scene, gameId);
            }
        } else {
            runtime::thePlazaController->checkUpdateGame(gameId);
        }
    }
    forward("EVENT_USER_JOIN_BOX", v);
}

void HallRuntimeBridge::onNewLetter(const core::Args&) {
    // A new letter adds one to both counters. This is a step on top of the total that
    // onUnreadLetterCount sets.
    ++theConfigMgr->_unreadLetterCount;
    ++theHallDataMgr->MailCount;
    _hub.sendUiHandler(E::EVENT_UNREAD_LETTER_COUNT);
}

void HallRuntimeBridge::onUnreadLetterCount(const core::Args& v) {
    // With messages switched off in the config the total is neither stored nor announced.
    if (!theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE)) return;
    // The two counts in the event are added and replace the old total: 2 and 3 give 5, whatever
    // was stored before.
    theHallDataMgr->MailCount = core::arg(v, 0).toInt() + core::arg(v, 1).toInt();
    _hub.sendUiHandler(E::EVENT_UNREAD_LETTER_COUNT);
}

void HallRuntimeBridge::onPlazaSysMessage(const core::Args&) {
    const int64_t now = core::theClock().epochSeconds();
    core::Json& list = ensureArray(theHallDataMgr->plazaSysMessage);
    for (const auto& msg : runtime::theObjectMgr->GetPlazaSysMsgs()) {
        if (!msg) continue;
        const auto& range = msg->validTimeRange;
        // A message without a time range is kept; one whose range has already passed is left out,
        // so the timer does not have to deal with it.
        if (range && range->IsAfterRange(now)) continue;
        core::Json entry = {{"content", msg->content}, {"repeatTimes", msg->repeatTimes}, {"playedTimes", 0}};
        // The range is written only when it is valid, so readers of the list must expect entries
        // without validTimeRange.
        if (range && range->IsValid()) entry["validTimeRange"] = {{"begin", range->begin()}, {"end", range->end()}};
        list.push_back(std::move(entry));
    }
    // Started after the list is filled, even when no message was added.
    theVexoClientLogic->startPlazaSysMsgTimer();
}

void HallRuntimeBridge::onMatchRoomSigned(const core::Args& v) {
    auto* data = theHallDataMgr;
    // The event replaces the whole list, so a value that is not an array leaves no signed rooms,
    // and the screens are still told.
    data->matchRoomsSigned.clear();
    const core::Json& ids = core::arg(v, 0).json();
    if (ids.is_array()) {
        for (const auto& id : ids) {
            if (!id.is_number_integer()) continue;
            data->matchRoomsSigned.push_back(id.get<int64_t>());
            // The id is kept even when the room is not known; only a known room gets a daemon,
            // which is handed a counted reference.
            if (runtime::RoomInfo* room = runtime::theObjectMgr->GetRoom(id.get<int64_t>()))
                data->addMatchRoomDaemon(core::RefPtr<runtime::RoomInfo>(room));
        }
    }
    // Runs once the list of ids is complete, and before the screens are told.
    data->loadMatchRoomSigned();
    _hub.sendUiHandler(E::EVENT_USER_MATCH_ROOM_SIGNED);
}

void HallRuntimeBridge::onGetGameData(const core::Args& v) {
    std::string text;
    // The value may be a profile object or plain text; anything else leaves the text empty and is
    // treated as no data.
    if (auto* profile = core::arg(v, 0).as<runtime::GameProfile>()) text = profile->GetGameData();
    else if (core::arg(v, 0).isText()) text = core::arg(v, 0).toText();
    // Set even when the data is empty or unreadable: it says that an answer came, not that it had
    // content.
    theHallDataMgr->isGetGameInfo = true;
    // Starts as an empty object, so readers of gameData find an object after any answer. Empty
    // text skips the parser and so logs no warning.
    auto data = std::make_shared<core::Json>(core::Json::object());
    if (!text.empty()) {
        auto decoded = core::parseJson(text);
        // Extension data that is not a JSON object is logged and read as none.
        if (decoded && decoded->is_object()) *data = std::move(*decoded);
        else GC_WARN("HallEventMgr.onGetGameData: game data is not a JSON object, kept empty");
    }
    theHallDataMgr->gameData = data;
    _hub.sendUiHandler(E::EVENT_UPDATE_MONEY_BOX_VALUE);
    _hub.sendUiHandler(E::EVENT_GET_GAME_EXTEND_DATA);
}

void HallRuntimeBridge::onGetSeverTime(const core::Args& v) {
    // The controller formats the number, and the same text goes to ServerTime and into the event,
    // so both readers agree.
    std::string text = runtime::thePlazaController->formatTimeToString(core::arg(v, 0).toInt());
    ServerTime = text;
    _hub.sendUiHandler(E::EVENT_SERVER_TIME, {core::Value(text)});
}

void HallRuntimeBridge::onUserGetBankWealth(const core::Args& v) {
    // Only stores the balance and sends no screen event; a screen that is already open is not told
    // from here.
    theHallDataMgr->BankWealth = core::arg(v, 0).toInt();
}

void HallRuntimeBridge::onRealAuthName(const core::Args&) {
    // Only a flag. The room controller's event of the same name goes to onRealAuthNameWithTip
    // instead, which asks the player with a dialog.
    theHallDataMgr->verifyRealAuthName = true;
}

void HallRuntimeBridge::onShowTostLayer(const core::Args& v) {
    const double seconds = core::arg(v, 1).toReal(ScreenServices::kToastSeconds);
    // A missing, zero or negative duration falls back to the default: 2.5 is used as given, while
    // 0 and -1 become kToastSeconds.
    screenServices().toast(core::arg(v, 0).toText(), seconds > 0 ? seconds : ScreenServices::kToastSeconds);
}

void HallRuntimeBridge::onExitGameApp(const core::Args& v) {
    // Puts the hall's sound back after a game: its effects are stopped, the hall's audio is
    // preloaded, and each switch is set to the value just read so that it is applied again, with
    // volume 100 for on and 0 for off. Without an audio manager only the event is forwarded.
    if (auto* audio = theAudioMgr) {
        engine::SimpleAudioEngine::getInstance()->stopAllEffects();
        audio->preloadAudio();
        const bool music = audio->getBGMSwitch();
        audio->setBGMSwitch(music);
        audio->setBGMVolume(music ? 100 : 0);
        const bool effects = audio->getEffectSwitch();
        audio->setEffectSwitch(effects);
        audio->setEffectVolume(effects ? 100 : 0);
    }
    forward("EVENT_EXIT_APP", v);
}

// ---- scenes and the dialogs of runtime events ----

// The verification page: a setting of the tuning file (Public.RealNameAuthUrl),
// used only over https or on the local deployment's own site (the web view's
// rule; "$local$" at its start stands for that site, as in the URL table),
// with the user's id, session key, app id and time.
std::string HallRuntimeBridge::realNameAuthAddress() {
    engine::FileUtils& files = engine::theFileUtils();
    std::string full = files.fullPathForFilename("config/config.ini");
    // An empty result means that there is no page to open; openRealNamePage then does nothing.
    if (full.empty()) return {};
    auto file = core::make<runtime::Config>();
    file->LoadFromString(files.getStringFromFile(full));
    std::string base = file->GetStringDefault("Public.RealNameAuthUrl", "");
    constexpr std::string_view kLocalSite = "$local$";
    const std::string& site = engine::ui::WebView::getLocalSite();
    // With a local site S, "$local$/auth" becomes S followed by "/auth". With no local site set
    // the address becomes empty and is turned down below.
    if (base.rfind(kLocalSite, 0) == 0) base = site.empty() ? std::string() : site + base.substr(kLocalSite.size());
    // The slash after the site matters: without it, a longer host name that merely begins with the
    // same text would match too.
    const bool local = !site.empty() && base.rfind(site + "/", 0) == 0 && engine::ui::WebView::isAllowedUrl(base);
    if (base.rfind("https://", 0) != 0 && !local) {
        GC_WARN("HallEventMgr: the real-name page is not set to an https address or the local site");
        return {};
    }
    // Each value is encoded on its own, so that a character such as & or = in the session key
    // cannot split the query.
    auto enc = [](const std::string& v) { return theGameClientLibUtil->encodeUrl(v); };
    // Without a user the page is still addressed, with Uid 0 and an empty key.
    const auto* me = runtime::theMyself;
    std::string query = "Uid=" + enc(std::to_string(me ? me->GetId() : 0)) +
                        "&Key=" + enc(me ? me->GetSessionKey() : std::string()) +
                        "&Appid=" + enc(std::to_string(theConfigMgr->GetAppId())) +
                        "&t=" + enc(std::to_string(core::theClock().epochSeconds()));
    // An address that already has a query is continued with &, any other starts one with ?.
    return base + (base.find('?') == std::string::npos ? "?" : "&") + query;
}

void HallRuntimeBridge::openRealNamePage() {
    auto* scene = runningScene();
    std::string address = realNameAuthAddress();
    if (!scene || address.empty()) return;
    screenServices().openWebView(*scene, address);
}

// ---- scenes ----

void HallRuntimeBridge::onSwitchToHallScene() {
    auto* data = theHallDataMgr;
    core::RefPtr<engine::Scene> scene;
    const bool onlyGame = theConfigMgr->IsOnlyGame();
    // A requested custom scene comes first, unless the client is set to a single game; then the
    // hall used last decides, and otherwise enterToHall makes the switch itself, so scene stays
    // empty in that branch.
    if (data->CustomScene && !onlyGame) {
        scene = createScene(*data->CustomScene);
    } else if (theConfigMgr->_lastHallScene == ConfigHallSceneType::GAME_BOX_HALL_SCENE) {
        scene = createScene("GameBoxHallScene");
    } else {
        data->isBackToMain = true;
        theVexoClientLogic->enterToHall();
        data->CustomScene.reset();
    }
    // The custom scene is forgotten only after a switch. If it could not be created, the running
    // scene stays and the request is kept for the next attempt.
    if (scene) {
        engine::Director::getInstance()->replaceScene(scene);
        data->CustomScene.reset();
    }
}

void HallRuntimeBridge::onSwitchToLoginScene() {
    const bool zeph = theConfigMgr->isZephClient();
    std::string name(zeph ? HallEntry::kZephLoginScene : HallEntry::kLoginScene);
    // The suffix travels as part of the name given to createScene, so a lookup there must cope
    // with it.
    auto scene = createScene(name + kLoginSceneSwitchAccountSuffix);
    if (!scene) {
        GC_WARN("HallEventMgr.onSwitchToLoginScene: no login scene {}", name);
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
    if (!zeph && runtime::thePlazaController->getLoginType() == ServiceString::GlobalDef::LOGIN_T_USER_NAME) {
        // Added to the new scene directly, so it does not depend on which scene the director
        // reports as running right after the replacement.
        if (auto dialog = screenRegistry().create("hall/uibehave_3/ui/LoginLayer")) scene->addChild(dialog);
    }
}

void HallRuntimeBridge::onAddCloseLayer() {
    auto* data = theHallDataMgr;
    auto* scene = runningScene();
    // At most one close prompt at a time. The reference is weak, so it empties by itself once the
    // layer is destroyed and the next request can open a new one.
    if (!scene || data->closeLayer.lock()) return;
    if (auto layer = screenServices().openClosePrompt(*scene, 10000))
        data->closeLayer = core::WeakRef<core::Ref>(layer.get());
}

// The Zeph hall sells wealth in its own shop (its plain form opens on the
// wealth page); elsewhere the fishing app's shop is the hall's.
void HallRuntimeBridge::openShop() { openOnRunningScene(theConfigMgr->isZephClient() ? "NewShopLayer" : "LayerShop"); }

void HallRuntimeBridge::onAddRechargeLayer() { openShop(); }

void HallRuntimeBridge::onAddRechargeMessageLayer() {
    // The shop opens only on OK. The callback holds this object, which must still exist when the
    // box is answered.
    runtime::MessageBoxLayer::show(std::string(ClientString::STRING_GOTO_RECHARGE), runtime::MSGBOX_TYPE_OK_CANCEL,
                                   [this](runtime::MessageBoxLayer* box) {
                                       if (box->getResult() == runtime::MSGBOX_RESULT_OK) openShop();
                                   });
}

void HallRuntimeBridge::onLoginBank(const core::Args& v) {
    namespace U = ServiceString::UserDefine;
    // Taken down first, so the waiting layer goes away whether the login worked or not.
    runtime::WaitingLayer::show(false);
    // An event without a code is read as a failed login rather than as a success.
    const int64_t code = core::arg(v, 0).toInt(U::LOGIN_BANK_ERR_FAILED);
    theHallDataMgr->BankWealth = core::arg(v, 1).toInt();
    // Told of failures too, so that the session learns its login was answered. The result says
    // whether the player was still waiting, which decides below if the bank may open.
    const bool awaited = BankSession::get().loginAnswered(code == U::LOGIN_BANK_ERR_SUCCESS);
    if (code == U::LOGIN_BANK_ERR_SUCCESS) {
        // The bank dialog reads the balance just stored. A login whose wait the
        // player cancelled opens no bank: the player chose to leave it.
        if (awaited)
            openOnRunningScene("BankLayer");
        else
            GC_LOG("a bank login answered after its wait was cancelled; no bank opens");
    } else if (code == U::LOGIN_BANK_ERR_PASSWORD_WRONG) {
        // The password kept for the bank is cleared and the account saved, so that the wrong one
        // is not used again. The login dialog follows once the message is closed. Codes other than
        // success and wrong password are only forwarded.
        runtime::theMyself->SetBankPasswd("");
        runtime::thePlazaController->saveAccount();
        runtime::MessageBoxLayer::show(std::string(ClientString::STRING_BANK_PWD_ERROR), runtime::MSGBOX_TYPE_OK,
                                       [this](runtime::MessageBoxLayer*) { openOnRunningScene("BankLoginLayer"); });
    }
    forward("EVENT_LOGIN_BANK", v);
}

void HallRuntimeBridge::onRealAuthNameWithTip(const core::Args& v) {
    std::string text = core::arg(v, 0).toText();
    // The runtime may send no text of its own; the box then shows the default tip instead of an
    // empty message.
    if (text.empty()) text = kRealNameDefaultTip;
    runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK_CANCEL, [this](runtime::MessageBoxLayer* box) {
        if (box->getResult() == runtime::MSGBOX_RESULT_OK) openRealNamePage();
    });
}

// ---- friend requests ----

core::Json HallRuntimeBridge::duplicateRemovalTable(const core::Json& list) {
    core::Json out = core::Json::array();
    if (!list.is_array()) return out;
    std::set<std::string> seen;
    for (const auto& entry : list) {
        // The key is the JSON text of userId, so the number 7 and the string "7" count as
        // different users. Entries without a userId are equal only when their whole text is.
        std::string key = entry.is_object() && entry.contains("userId") ? entry["userId"].dump() : entry.dump();
        // The first entry of a key stays and later ones are dropped, with the order kept. Callers
        // put the newest entry in front, so for users 7, 9, 7 the newer entry of user 7 is the one
        // that remains.
        if (seen.insert(key).second) out.push_back(entry);
    }
    return out;
}

void HallRuntimeBridge::onEventFriendVerify(const core::Args& v) {
    const core::Json& record = core::arg(v, 0).json();
    if (!record.is_object() || record.empty()) return;
    auto* data = theHallDataMgr;
    auto list = [](JsonPtr& p) -> core::Json& {
        if (!p) p = std::make_shared<core::Json>(core::Json::array());
        if (!p->is_array()) *p = core::Json::array();
        return *p;
    };
    // Without a configured limit 100 requests are held: with 99 in the list the next is accepted,
    // with 100 it goes to the expired list.
    const int64_t max = theConfigMgr->_contactMaxApplyCount.value_or(100);
    core::Json& verify = list(data->verifyContacts);
    if (static_cast<int64_t>(verify.size()) < max) {
        // Takes every accepted request in order of arrival, repeats included, unlike
        // verifyContacts, which holds one entry per user.
        list(data->contactRepeatApply).push_back(record);
        // Inserted in front before the duplicates are removed; that order makes a repeated request
        // replace the user's older one and move to the top.
        verify.insert(verify.begin(), record);
        verify = duplicateRemovalTable(verify);
        // Carries only the user's id, or null when the record has none; the full record has to be
        // read from verifyContacts.
        _hub.sendUiHandler(E::EVENT_CONTACT_USER_VERIFY, {core::Value(record.value("userId", core::Json()))});
    } else {
        // An overflowing request is kept here, newest first and one per user, and the screens are
        // not told of it.
        core::Json& expired = list(data->expVerifyContacts);
        expired.insert(expired.begin(), record);
        expired = duplicateRemovalTable(expired);
    }
}

}  // namespace hall
