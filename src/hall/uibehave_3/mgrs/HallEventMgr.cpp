#include "hall/uibehave_3/mgrs/HallEventMgr.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "core/Log.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/ConfigMgr.h"
#include "hall/uibehave_3/controller/RoomController.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/HallAppServices.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/DownloadProgressLayer.h"
#include "hall/uibehave_3/ui/ToastLayer.h"
#include "hall/uibehave_3/ui/WebViewLayer.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/GameProfile.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"
#include "runtime/RuntimeList.h"

namespace hall {

HallEventMgr* theHallEventMgr = nullptr;
std::string ServerTime;

namespace {

// The owner's class name as its developer wrote it, without namespaces.
std::string className(const core::Ref* owner) {
    if (!owner) return {};
    const char* mangled = typeid(*owner).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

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
constexpr const char* kRemovableConnections[] = {"Hall:CustomFaceDownloaded", "Hall:AppDidEnterBackground",
                                                 "Hall:AppWillEnterForeground", "Hall:GameReplayDownloaded",
                                                 "Hall:reset"};

constexpr const char* kMysteryShopFailed = "活动数据获取失败，请等待几分钟后再试";
constexpr int64_t kHallGameId = 410;

// The screen event of the same name; every forwarded name is in the table.
int sameNamed(const char* runtimeName) {
    auto id = HallEventType::find(runtimeName);
    if (!id) throw std::logic_error(std::string("HallEventType has no ") + runtimeName);
    return *id;
}

core::Json& ensureArray(JsonPtr& list) {
    if (!list) list = std::make_shared<core::Json>(core::Json::array());
    if (!list->is_array()) *list = core::Json::array();
    return *list;
}

}  // namespace

HallEventMgr::~HallEventMgr() { removePlazaHandler(); }

void HallEventMgr::forward(const char* runtimeName, const core::Args& values) {
    sendUiHandler(sameNamed(runtimeName), values);
}

void HallEventMgr::registPlazaHandler() {
    removePlazaHandler();
    using H = std::function<void(const core::Args&)>;
    auto method = [this](void (HallEventMgr::*m)(const core::Args&)) -> H {
        return [this, m](const core::Args& v) { (this->*m)(v); };
    };
    auto plain = [this](void (HallEventMgr::*m)()) -> H {
        return [this, m](const core::Args&) { (this->*m)(); };
    };
    auto sendAs = [this](int id) -> H { return [this, id](const core::Args& v) { sendUiHandler(id, v); }; };
    auto nothing = [](const core::Args&) {};

    if (auto* delegate = runtime::theAppDelegateBase) {
        _delegate = core::WeakRef<runtime::AppDelegateBase>(delegate);
        delegate->addConnection(Signal::AppWillClose, kAppWillClose, plain(&HallEventMgr::onClose));
        delegate->addConnection(Signal::CustomFaceDownloaded, "Hall:CustomFaceDownloaded",
                                sendAs(E::EVENT_CUSTOM_FACE_DOWNLOADED));
        delegate->addConnection(Signal::AppDidEnterBackground, "Hall:AppDidEnterBackground",
                                plain(&HallEventMgr::onAppDidEnterBackground));
        delegate->addConnection(Signal::AppWillEnterForeground, "Hall:AppWillEnterForeground",
                                plain(&HallEventMgr::onAppWillEnterForeground));
        delegate->addConnection(Signal::GameReplayDownloaded, "Hall:GameReplayDownloaded",
                                sendAs(E::EVENT_GAME_REPLAY_DOWNLOADED));
        delegate->addConnection(Signal::AppReset, "Hall:reset",
                                [this](const core::Args&) { sendUiHandler(E::EVENT_APP_RESET); });
    }

    if (auto* plaza = runtime::thePlazaSession) {
        _plaza = core::WeakRef<runtime::PlazaSession>(plaza);
        for (auto type : kForwardedPlazaEvents) {
            int id = sameNamed(runtime::eventName(type));
            plaza->RegisterScriptHandler(type, sendAs(id));
        }
        const std::pair<PlazaEvent, H> acting[] = {
            {PlazaEvent::EVENT_LOGIN_SUCCESS, method(&HallEventMgr::onLoginSuccess)},
            {PlazaEvent::EVENT_PLAZA_INIT_FINISHED, method(&HallEventMgr::onPlazaInitFinished)},
            {PlazaEvent::EVENT_LOGIN_BANK, method(&HallEventMgr::onLoginBank)},
            {PlazaEvent::EVENT_PLAZA_MESSAGE, method(&HallEventMgr::onPlazaMessage)},
            {PlazaEvent::EVENT_MALL_QUERY_ITEM_LIST, method(&HallEventMgr::onMallItemList)},
            {PlazaEvent::EVENT_CONTACT_USER_VERIFY, method(&HallEventMgr::onEventFriendVerify)},
            {PlazaEvent::EVENT_QUERY_QUEST_REWARD_COUNT, method(&HallEventMgr::onQueryQuestRewardCount)},
            {PlazaEvent::EVENT_QUEST_REWARD_COUNT_CHANGE, method(&HallEventMgr::onQueryQuestRewardCountChanged)},
            {PlazaEvent::EVENT_USER_JOIN_BOX, method(&HallEventMgr::onUserJoinBox)},
            {PlazaEvent::EVENT_NEW_LETTER, method(&HallEventMgr::onNewLetter)},
            {PlazaEvent::EVENT_UNREAD_LETTER_COUNT, method(&HallEventMgr::onUnreadLetterCount)},
            {PlazaEvent::EVENT_PLAZA_SYS_MSGS, method(&HallEventMgr::onPlazaSysMessage)},
            {PlazaEvent::EVENT_USER_MOBILE_LOGIN_TOKEN, sendAs(E::EVENT_LOGIN_MOBILE_TOKEN_CALL_BACK)},
            {PlazaEvent::EVENT_USER_MATCH_ROOM_SIGNED, method(&HallEventMgr::onMatchRoomSigned)},
            {PlazaEvent::EVENT_USER_QUERY_GAME_PROFILE, method(&HallEventMgr::onGetGameData)},
            {PlazaEvent::EVENT_SERVER_TIME, method(&HallEventMgr::onGetSeverTime)},
            {PlazaEvent::EVENT_RED_PACKET_RECEIVE_NEW_PACKET, nothing},
            {PlazaEvent::EVENT_USER_GET_BANK_WEALTH, method(&HallEventMgr::onUserGetBankWealth)},
            {PlazaEvent::EVENT_REAL_AUTH_NAME, method(&HallEventMgr::onRealAuthName)},
        };
        for (const auto& [type, handler] : acting) plaza->RegisterScriptHandler(type, handler);
    } else {
        GC_WARN("HallEventMgr.registPlazaHandler: no plaza session");
    }

    if (auto* controller = runtime::thePlazaController) {
        _controller = core::WeakRef<runtime::PlazaController>(controller);
        const std::pair<ControllerEvent, H> acting[] = {
            {ControllerEvent::EVENT_SWITCH_HALL_SCENE, plain(&HallEventMgr::onSwitchToHallScene)},
            {ControllerEvent::EVENT_SWITCH_LOGIN_SCENE, plain(&HallEventMgr::onSwitchToLoginScene)},
            {ControllerEvent::EVENT_ADD_CLOSE_LAYER, plain(&HallEventMgr::onAddCloseLayer)},
            {ControllerEvent::EVENT_ADD_RECHARGE_LAYER, plain(&HallEventMgr::onAddRechargeLayer)},
            {ControllerEvent::EVENT_SHOW_TOAST_LAYER, method(&HallEventMgr::onShowTostLayer)},
        };
        for (const auto& [type, handler] : acting) controller->RegisterScriptHandler(type, handler);
        for (auto type : kForwardedControllerEvents)
            controller->RegisterScriptHandler(type, sendAs(sameNamed(runtime::eventName(type))));
    }

    if (auto* room = runtime::theRoomController) {
        _room = core::WeakRef<runtime::RoomController>(room);
        const std::pair<RoomEvent, H> acting[] = {
            {RoomEvent::EVENT_ADD_RECHARGE_MESSAGE_LAYER, plain(&HallEventMgr::onAddRechargeMessageLayer)},
            {RoomEvent::EVENT_ADD_UPDATA_ACCOUNT_LAYER, nothing},
            {RoomEvent::EVENT_SWITCH_TABLE_SCENE, nothing},
            {RoomEvent::EVENT_QUEST_UPDATE_PROGRESS, sendAs(E::EVENT_ROOM_QUEST_UPDATE_PROGRESS)},
            {RoomEvent::EVENT_REAL_AUTH_NAME, method(&HallEventMgr::onRealAuthNameWithTip)},
        };
        for (const auto& [type, handler] : acting) room->RegisterScriptHandler(type, handler);
        for (auto type : kForwardedRoomEvents)
            room->RegisterScriptHandler(type, sendAs(sameNamed(runtime::eventName(type))));
    }

    if (auto* app = runtime::theGameAppRuntime) {
        _app = core::WeakRef<runtime::GameAppRuntime>(app);
        for (auto type : kForwardedAppEvents) app->RegisterScriptHandler(type, sendAs(sameNamed(runtime::eventName(type))));
        app->RegisterScriptHandler(AppEvent::EVENT_EXIT_APP, method(&HallEventMgr::onExitGameApp));
    }

    // The room controller asks for the shop when the player agreed to recharge
    // for a room beyond the wealth held.
    if (auto* script = roomControllerScript()) script->openRecharge = [this] { onAddRechargeLayer(); };
    setPopUpRemover([this](const std::string& name) { removePopUpHandler(name); });
}

void HallEventMgr::removePlazaHandler() {
    // Every script handler of these sources goes, also those other parts registered there.
    if (auto plaza = _plaza.lock()) plaza->UnregisterScriptHandler();
    if (auto controller = _controller.lock()) controller->UnregisterScriptHandler();
    if (auto room = _room.lock()) room->UnregisterScriptHandler();
    if (auto app = _app.lock()) app->UnregisterScriptHandler();
    if (auto delegate = _delegate.lock())
        for (const char* name : kRemovableConnections) delegate->removeConnection(name);
    if (_plaza.lock() || _controller.lock()) {
        if (auto* script = roomControllerScript()) script->openRecharge = nullptr;
        setPopUpRemover({});
    }
    _plaza = {};
    _controller = {};
    _room = {};
    _app = {};
}

void HallEventMgr::onClose() {
    removePlazaHandler();
    if (theVexoClientLogic) theVexoClientLogic->stopPlazaSysMsgTimer();
}

void HallEventMgr::onAppDidEnterBackground() {
    if (theAudioMgr && theAudioMgr->isBGMStarted()) theAudioMgr->stopBGM();
}

void HallEventMgr::onAppWillEnterForeground() {
    if (theAudioMgr && theAudioMgr->isBGMStarted()) theAudioMgr->playBGM();
}

void HallEventMgr::onLoginSuccess(const core::Args&) {
    if (theVexoClientLogic) theVexoClientLogic->stopPlazaSysMsgTimer();
    cleanAllPopUpHandler();
    registerPopUpHandler();
    if (theConfigMgr) {
        theConfigMgr->loadUserConfigValue();
        theConfigMgr->loadConfig();
    }
    sendUiHandler(E::EVENT_LOGIN_SUCCESS);
    if (runtime::thePlazaSession && runtime::theMyself)
        runtime::thePlazaSession->SendGetUserBankWealth(runtime::theMyself->GetId());
}

void HallEventMgr::onPlazaInitFinished(const core::Args&) {
    auto* data = theHallDataMgr;
    auto* controller = runtime::thePlazaController;
    if (data && theConfigMgr &&
        theConfigMgr->GetUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE) != UIBehaveType::UI_BEHAVE_DEFAULT &&
        !data->autoEnterGameBox) {
        data->autoEnterGameBox = true;
        if (runtime::theAppDelegateBase) runtime::theAppDelegateBase->addNewScheme();
    }
    if (data && controller && controller->isPlazaInitFinished() && data->lastRoom.empty()) {
        data->clean();
        controller->updateGameData(kHallGameId);
        if (runtime::thePlazaSession) runtime::thePlazaSession->SendQueryDistrictGameTree();
    }
    if (theConfigMgr) theConfigMgr->getFirstRechargeJson();
    if (data) data->checkMatchRoomTimerLayer();
    sendUiHandler(E::EVENT_PLAZA_INIT_FINISHED);
    if (runtime::thePlazaSession) runtime::thePlazaSession->SendQueryContacts();
}

void HallEventMgr::onPlazaMessage(const core::Args& v) {
    if (theHallDataMgr) {
        core::Json entry = {{"msg", core::arg(v, 2).toText()},
                            {"msgType", core::arg(v, 0).toInt()},
                            {"msgFlag", core::arg(v, 1).toInt()}};
        ensureArray(theHallDataMgr->plazaMessage).push_back(std::move(entry));
    }
    forward("EVENT_PLAZA_MESSAGE", v);
}

void HallEventMgr::onMallItemList(const core::Args& v) {
    if (core::arg(v, 0).toInt(-1) != 0) {
        ToastLayer::show(kMysteryShopFailed);
        return;
    }
    const int64_t expire = core::arg(v, 1).toInt();
    const core::Json& given = core::arg(v, 2).json();
    auto items = std::make_shared<core::Json>(given.is_null() ? core::Json::array() : given);
    const int64_t now = core::theClock().epochSeconds();
    const auto t = static_cast<std::time_t>(expire);
    std::tm local{};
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
        core::Json wrapped = {{"items", target}};
        mark(wrapped);
        target = std::move(wrapped);
    }
    if (theHallDataMgr) theHallDataMgr->mysteryShopItems = items;
    sendUiHandler(E::EVENT_MALL_QUERY_ITEM_LIST);
    sendUiHandler(E::EVENT_MALL_UPDATE_ITEM_LIST);
}

void HallEventMgr::onQueryQuestRewardCount(const core::Args& v) {
    if (!runtime::theMyself || core::arg(v, 0).toInt() != runtime::theMyself->GetId()) return;
    if (theHallDataMgr) theHallDataMgr->QuestCount = core::arg(v, 1).toInt();
    sendUiHandler(E::EVENT_QUEST_AWARD_COUNT_CHANGED);
}

void HallEventMgr::onQueryQuestRewardCountChanged(const core::Args& v) {
    if (!runtime::theMyself || core::arg(v, 0).toInt() != runtime::theMyself->GetId()) return;
    if (theHallDataMgr) theHallDataMgr->QuestCount = theHallDataMgr->QuestCount.value_or(0) + core::arg(v, 1).toInt();
    sendUiHandler(E::EVENT_QUEST_AWARD_COUNT_CHANGED);
}

void HallEventMgr::onUserJoinBox(const core::Args& v) {
    const int64_t roomId = core::arg(v, 1).toInt();
    const int64_t gameId = core::arg(v, 2).toInt();
    runtime::RoomInfo* room = runtime::theObjectMgr ? runtime::theObjectMgr->GetRoom(roomId) : nullptr;
    runtime::GameAppInfo* app = runtime::thePlazaController ? runtime::thePlazaController->getGameAppInfo(gameId) : nullptr;
    if (room && app) {
        if (app->IsAppUpdateChecked()) {
            if (theVexoClientLogic && theVexoClientLogic->checkUpdateGame(gameId)) {
                if (runtime::theRoomController) runtime::theRoomController->EnterRoom(room);
            } else if (auto* scene = engine::Director::getInstance()->getRunningScene()) {
                scene->addChild(DownloadProgressLayer::create(engine::Color4B{0, 0, 0, 0}, gameId));
            }
        } else {
            runtime::thePlazaController->checkUpdateGame(gameId);
        }
    }
    forward("EVENT_USER_JOIN_BOX", v);
}

void HallEventMgr::onNewLetter(const core::Args&) {
    if (theConfigMgr) ++theConfigMgr->_unreadLetterCount;
    if (theHallDataMgr) ++theHallDataMgr->MailCount;
    sendUiHandler(E::EVENT_UNREAD_LETTER_COUNT);
}

void HallEventMgr::onUnreadLetterCount(const core::Args& v) {
    if (!theConfigMgr || !theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE)) return;
    if (theHallDataMgr) theHallDataMgr->MailCount = core::arg(v, 0).toInt() + core::arg(v, 1).toInt();
    sendUiHandler(E::EVENT_UNREAD_LETTER_COUNT);
}

void HallEventMgr::onPlazaSysMessage(const core::Args&) {
    if (runtime::theObjectMgr && theHallDataMgr) {
        const int64_t now = core::theClock().epochSeconds();
        core::Json& list = ensureArray(theHallDataMgr->plazaSysMessage);
        for (const auto& msg : runtime::theObjectMgr->GetPlazaSysMsgs()) {
            if (!msg) continue;
            const auto& range = msg->validTimeRange;
            if (range && range->IsAfterRange(now)) continue;
            core::Json entry = {{"content", msg->content}, {"repeatTimes", msg->repeatTimes}, {"playedTimes", 0}};
            if (range && range->IsValid()) entry["validTimeRange"] = {{"begin", range->begin()}, {"end", range->end()}};
            list.push_back(std::move(entry));
        }
    }
    if (theVexoClientLogic) theVexoClientLogic->startPlazaSysMsgTimer();
}

void HallEventMgr::onMatchRoomSigned(const core::Args& v) {
    auto* data = theHallDataMgr;
    if (data) {
        data->matchRoomsSigned.clear();
        const core::Json& ids = core::arg(v, 0).json();
        if (ids.is_array()) {
            for (const auto& id : ids) {
                if (!id.is_number_integer()) continue;
                data->matchRoomsSigned.push_back(id.get<int64_t>());
                runtime::RoomInfo* room = runtime::theObjectMgr ? runtime::theObjectMgr->GetRoom(id.get<int64_t>()) : nullptr;
                if (room) data->addMatchRoomDaemon(core::RefPtr<runtime::RoomInfo>(room));
            }
        }
        data->loadMatchRoomSigned();
    }
    sendUiHandler(E::EVENT_USER_MATCH_ROOM_SIGNED);
}

void HallEventMgr::onGetGameData(const core::Args& v) {
    std::string text;
    if (auto* profile = core::arg(v, 0).as<runtime::GameProfile>()) text = profile->GetGameData();
    else if (core::arg(v, 0).isText()) text = core::arg(v, 0).toText();
    if (theHallDataMgr) {
        theHallDataMgr->isGetGameInfo = true;
        auto data = std::make_shared<core::Json>(core::Json::object());
        if (!text.empty()) {
            auto decoded = core::parseJson(text);
            // Extension data that is not a JSON object is logged and read as none.
            if (decoded && decoded->is_object()) *data = std::move(*decoded);
            else GC_WARN("HallEventMgr.onGetGameData: game data is not a JSON object, kept empty");
        }
        theHallDataMgr->gameData = data;
    }
    sendUiHandler(E::EVENT_UPDATE_MONEY_BOX_VALUE);
    sendUiHandler(E::EVENT_GET_GAME_EXTEND_DATA);
}

void HallEventMgr::onGetSeverTime(const core::Args& v) {
    std::string text = runtime::thePlazaController ? runtime::thePlazaController->formatTimeToString(core::arg(v, 0).toInt())
                                                  : std::to_string(core::arg(v, 0).toInt());
    ServerTime = text;
    sendUiHandler(E::EVENT_SERVER_TIME, {core::Value(text)});
}

void HallEventMgr::onUserGetBankWealth(const core::Args& v) {
    if (theHallDataMgr) theHallDataMgr->BankWealth = core::arg(v, 0).toInt();
}

void HallEventMgr::onRealAuthName(const core::Args&) {
    if (theHallDataMgr) theHallDataMgr->verifyRealAuthName = true;
}

void HallEventMgr::onShowTostLayer(const core::Args& v) {
    const double seconds = core::arg(v, 1).toReal(ToastLayer::kDefaultSeconds);
    ToastLayer::show(core::arg(v, 0).toText(), seconds > 0 ? seconds : ToastLayer::kDefaultSeconds);
}

void HallEventMgr::onExitGameApp(const core::Args& v) {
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

std::vector<HallEventMgr::OwnerEntry>::iterator HallEventMgr::findOwner(const core::Ref* owner) {
    return std::find_if(_owners.begin(), _owners.end(),
                        [&](const OwnerEntry& e) { return e.owner.address() == owner && !e.owner.expired(); });
}

std::vector<HallEventMgr::OwnerEntry>::const_iterator HallEventMgr::findOwner(const core::Ref* owner) const {
    return std::find_if(_owners.begin(), _owners.end(),
                        [&](const OwnerEntry& e) { return e.owner.address() == owner && !e.owner.expired(); });
}

// A destroyed owner's address may be reused by a new object; dropping its entry
// first keeps the new object from inheriting the old handlers.
void HallEventMgr::forgetDestroyedOwners() {
    std::erase_if(_owners, [](const OwnerEntry& e) { return e.owner.expired(); });
}

void HallEventMgr::registerUiHandler(int eventId, core::Ref* owner, UiHandler handler) {
    GC_LOG("HallEventMgr.registerUiHandler ui messange eventid is {}", eventId);
    if (!owner || !handler) return;
    forgetDestroyedOwners();
    auto it = findOwner(owner);
    if (it == _owners.end()) {
        _owners.push_back(OwnerEntry{core::WeakRef<core::Ref>(owner), {}});
        it = std::prev(_owners.end());
    }
    it->handlers.try_emplace(eventId, std::move(handler));
}

void HallEventMgr::sendUiHandler(int eventId, const core::Args& values) {
    GC_LOG("HallEventMgr.sendUiHandler ui messange eventid is {}", eventId);
    forgetDestroyedOwners();
    // Each collected owner is held strongly until the send ends, so a handler that
    // closes another owner's dialog cannot leave that owner's handler dangling.
    struct Collected {
        core::RefPtr<core::Ref> owner;
        UiHandler handler;
    };
    std::vector<Collected> collected;
    for (const auto& entry : _owners) {
        auto found = entry.handlers.find(eventId);
        if (found == entry.handlers.end()) continue;
        if (auto strong = entry.owner.lock()) collected.push_back({std::move(strong), found->second});
    }
    if (collected.empty()) {
        GC_LOG("HallEventMgr.sendUiHandler ui messange eventid is not register");
        return;
    }
    for (const auto& c : collected) c.handler(values);
}

void HallEventMgr::removeUiHandler(const core::Ref* owner) {
    GC_LOG("HallEventMgr.removeUiHandler : {}", className(owner));
    auto it = findOwner(owner);
    if (it != _owners.end()) _owners.erase(it);
}

void HallEventMgr::removeUiHandler(const core::Ref* owner, int eventId) {
    auto it = findOwner(owner);
    if (it == _owners.end()) return;
    GC_LOG("HallEventMgr.removeUiHandler : {}\t , eventId: {}", className(owner), eventId);
    it->handlers.erase(eventId);
}

void HallEventMgr::removeUIAllMess() { _owners.clear(); }

bool HallEventMgr::hasUiHandler(const core::Ref* owner, int eventId) const {
    auto it = findOwner(owner);
    return it != _owners.end() && it->handlers.count(eventId) > 0;
}

}  // namespace hall
