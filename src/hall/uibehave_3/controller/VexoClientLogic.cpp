/*
 * Carries out what the hall does on its own account: following app links, choosing a room,
 * rotating system messages, guest login, entering the fishing lobby and resolving quest chains. A
 * link is split into an action and its query values, and the game actions pass through one update
 * gate before a room or game is entered. The scrolling messages run on a one-second timer that
 * reads and edits the message list held in theHallDataMgr, so play counts and removals are kept
 * there and not in this object. Entering the fishing lobby first settles whether a downloaded
 * package may stay, then adds script paths, then runs the lobby's start module. The controllers
 * and managers are reached through global pointers, most of them used without a null test, so they
 * must be bound before these methods run.
 */
#include "hall/uibehave_3/controller/VexoClientLogic.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/core/AppShare.h"
#include "hall/uibehave_3/core/LoginStore.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"
#include "runtime/ScriptMgr.h"

namespace hall {

VexoClientLogic* theVexoClientLogic = nullptr;

namespace {

using Query = std::map<std::string, std::string>;

// Counted in ticks of the one-second timer; applies only while the configuration gives no gap of
// its own.
constexpr int64_t kDefaultSysMsgGap = 30;

// An absent key gives nullopt, so callers need one test before using the number and zero stays a
// usable value.
std::optional<int64_t> numberOf(const Query& q, const char* key) {
    auto it = q.find(key);
    if (it == q.end()) return std::nullopt;
    return core::parseWhole(it->second);
}

// Falls back to a temporary parser, so a link can be read even before theGameClientLibUtil is
// bound.
Query parseQuery(const std::string& text) {
    if (theGameClientLibUtil) return theGameClientLibUtil->parseKeyValueString(text);
    GameClientLibUtil util;
    return util.parseKeyValueString(text);
}

// The room kinds fastStartGame may fall back on when no wealth room admits the player.
bool isQuickStartKind(runtime::ScoreType kind) {
    return kind == runtime::ScoreType::NORMAL || kind == runtime::ScoreType::PRACTICE ||
           kind == runtime::ScoreType::HAPPYBEAN;
}

void toast(std::string_view text) { screenServices().toast(std::string(text)); }

}  // namespace

VexoClientLogic::VexoClientLogic() : _layers(startupLayers()) {}

// The registry is built on the first call, so a registration made during static initialisation
// does not depend on the order in which source files are initialised.
VexoClientLogic::LayerRegistry& VexoClientLogic::startupLayers() {
    static LayerRegistry registry;
    return registry;
}

// The timer's callback captures this object, so it must be unscheduled before the object goes
// away.
VexoClientLogic::~VexoClientLogic() { stopPlazaSysMsgTimer(); }

// ---- app URLs ----

std::optional<bool> VexoClientLogic::processAppUrl(const std::optional<std::string>& url) {
    // While a game has set its handler it receives every link, a missing one as empty text, and
    // the hall acts on none of them.
    if (_gameHandler) {
        _gameHandler(url.value_or(""));
        return false;
    }
    if (!url || url->empty()) return false;
    size_t scheme = url->find(kScheme);
    size_t mark = url->find('?');
    // Both the scheme and a question mark are required, so a link without a query part is ignored
    // even when its action would need no values.
    if (scheme == std::string::npos || mark == std::string::npos) return false;
    size_t actionStart = scheme + std::string_view(kScheme).size();
    // The comparison guards the unsigned subtraction: a question mark standing before the end of
    // the scheme would wrap the length and take the rest of the link as the action. Such a link
    // gets an empty action, which matches no branch.
    std::string action = mark > actionStart ? url->substr(actionStart, mark - actionStart) : std::string();
    Query query = parseQuery(url->substr(mark + 1));

    if (action == "entergamebox") {
        auto box = numberOf(query, "boxid");
        // Tests only that a number was given, so box 0 is passed on as well.
        if (box) runtime::thePlazaController->tryEnterGameBox(*box);
    } else if (action == "goto_room") {
        auto roomId = numberOf(query, "roomid");
        runtime::RoomInfo* room = roomId ? runtime::theObjectMgr->GetRoom(*roomId) : nullptr;
        if (!room) return std::nullopt;
        // Holds a reference for the rest of the branch, so the room outlives the selection and
        // update calls made before EnterRoom.
        core::RefPtr<runtime::RoomInfo> keep(room);
        // The game is selected before the update gate, so it stays selected even when the gate
        // starts a download instead of letting the player in. The goto_game branch selects only
        // after the gate has passed.
        runtime::thePlazaController->setSelectGameId(room->GetGameId());
        if (checkUpdateGame(room->GetGameId())) runtime::theRoomController->EnterRoom(room);
    } else if (action == "goto_game") {
        auto gameId = numberOf(query, "gameid");
        runtime::Game* game = gameId ? runtime::theObjectMgr->GetGame(*gameId) : nullptr;
        if (!game) return std::nullopt;
        // A game that is not ready ends here with false; the link is not resumed when the download
        // finishes and has to be opened again.
        if (!checkUpdateGame(*gameId)) return false;
        runtime::thePlazaController->setSelectGameId(*gameId);
        runtime::theRoomController->FastStartGame(game->GetGameTreeNode());
    } else if (action == "open_layer") {
        openLayer(query);
    } else if (action == "share") {
        share(query);
    }
    return std::nullopt;
}

// Both name and path must be present or nothing opens. The hall's own registry is asked first and
// the general screen registry only when the first does not have the name.
void VexoClientLogic::openLayer(const Query& query) {
    auto name = query.find("name");
    auto path = query.find("path");
    if (name == query.end() || path == query.end()) return;
    // The name only picks a registered screen; neither it nor the path ever
    // becomes a module or file path.
    core::Args args;
    // The id travels as the second argument behind a nil first one, and only to screens from the
    // hall's own registry; the general registry is called without arguments.
    if (auto id = numberOf(query, "id")) args = {core::Value(), core::Value(*id)};
    core::RefPtr<engine::Node> layer;
    if (_layers.has(name->second))
        layer = _layers.create(name->second, args);
    else
        layer = screenRegistry().create(name->second);
    if (!layer) {
        GC_WARN("VexoClientLogic: open_layer names no screen of the client: {}", name->second);
        return;
    }
    // With no running scene the layer is not attached, and the local reference releases it on
    // return.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(layer);
}

// Without a platform value the target is wechat. Only wechatmoments selects platform "2"; any
// other text, known or not, gives "1".
void VexoClientLogic::share(const Query& query) {
    auto platform = query.find("platform");
    std::string target = platform == query.end() ? "wechat" : platform->second;
    std::optional<int64_t> questId = numberOf(query, "questId");
    runtime::StrStrMap info{
        {"title", AppShare::kDefaultTitle},
        {"text", ""},
        {"imagePath", "share/share_img.png"},
        {"type", "2"},
        {"platform", target == "wechatmoments" ? "2" : "1"},
    };
    // The quest id is captured by value because the result may arrive after the query is gone. The
    // quest is reported only on success; without a questId the player just sees the toast.
    AppShare::share(info, [questId](int code, const std::string&) {
        switch (code) {
            case AppShare::kShareSuccess:
                toast(ClientString::STRING_SHARE_SUCCESS);
                if (questId && runtime::thePlazaSession) runtime::thePlazaSession->SendQuestShareWechat(*questId);
                break;
            case AppShare::kShareFail: toast(ClientString::STRING_SHARE_FILD); break;
            case AppShare::kShareCancel: toast(ClientString::STRING_SHARE_CANCEL); break;
            case AppShare::kShareTimeOut: toast(ClientString::STRING_SHARE_ERROR); break;
            default: break;
        }
    });
}

// ---- games and rooms ----

bool VexoClientLogic::checkUpdateGame(int64_t gameId) {
    runtime::GameAppInfo* info = runtime::thePlazaController->getGameAppInfo(gameId);
    if (!info) return false;
    if (info->IsBuiltIn()) return true;
    // Until the check has finished the update state is not relied on, and a running update must
    // not be started a second time.
    if (!info->IsAppUpdateChecked() || info->GetUpdateStatus() == runtime::GameAppInfo::UPDATE_RUNNING) return false;
    if (!info->IsInstalled() || info->HasUpdate()) {
        bool mobileData = runtime::theAppDelegateBase->getNetWorkStatus() == runtime::AppDelegateBase::NETWORK_MOBILE;
        // The message box answers later, so its callback keeps the app record alive through this
        // reference.
        core::RefPtr<runtime::GameAppInfo> app(info);
        if (mobileData) {
            runtime::MessageBoxLayer::show(std::string(ClientString::STRING_DOWNLOAD_WITH_LTE),
                                           runtime::MSGBOX_TYPE_OK_CANCEL, [app](runtime::MessageBoxLayer* box) {
                                               if (box->getResult() == runtime::MSGBOX_RESULT_OK) {
                                                   // Tested again because the controller may be gone by
                                                   // the time the player answers.
                                                   if (runtime::thePlazaController)
                                                       runtime::thePlazaController->updateGameApp(app.get());
                                               } else if (theHallEventMgr) {
                                                   // Any answer other than OK counts as declining and
                                                   // is announced, so listeners can drop their waiting
                                                   // state.
                                                   theHallEventMgr->sendUiHandler(
                                                       HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE);
                                               }
                                           });
        } else {
            runtime::thePlazaController->updateGameApp(app.get());
        }
        return false;
    }
    return true;
}

// Picks a room for quick entry, walking the children from last to first. The first wealth room met
// that admits the player's wealth wins at once. Failing that it is the first quick-start room met,
// and failing that the last room visited, which is the earliest in the tree. For the children
// wealth (too dear), NORMAL, PRACTICE, wealth (too dear), the walk returns PRACTICE. Null means
// there is no usable room, and the fallbacks are not tested against the wealth.
runtime::RoomInfo* VexoClientLogic::fastStartGame(runtime::GameTreeNode* treeNode) const {
    if (!treeNode || !treeNode->HasChildren()) return nullptr;
    const int64_t wealth = runtime::theMyself->GetWealth();
    runtime::RoomInfo* remembered = nullptr;
    runtime::RoomInfo* last = nullptr;
    for (int64_t i = treeNode->GetChildCount() - 1; i >= 0; --i) {
        runtime::GameTreeNode* child = treeNode->GetChild(i);
        if (!child || child->GetType() != runtime::GTI_ROOM) continue;
        runtime::RoomInfo* room = runtime::theScriptMgr->GetRoomInfoPtr(child);
        if (!room) continue;
        last = room;
        if (room->GetScoreType() == runtime::ScoreType::WEALTH && runtime::admitsScore(*room, wealth)) return room;
        if (!remembered && isQuickStartKind(room->GetScoreType())) remembered = room;
    }
    return remembered ? remembered : last;
}

// ---- scrolling system messages ----

int64_t VexoClientLogic::sysMsgGap() const {
    // Read afresh on each call, so a gap configured while the timer runs takes effect at the next
    // tick.
    if (theConfigMgr->_plazaSysMsgDiffTime) return *theConfigMgr->_plazaSysMsgDiffTime;
    return kDefaultSysMsgGap;
}

void VexoClientLogic::startPlazaSysMsgTimer() {
    // Stopping first keeps a repeated start from leaving two timers advancing the same counters.
    stopPlazaSysMsgTimer();
    // Starting with the full gap already elapsed lets the first tick play a message, about one
    // second after the start, instead of waiting out a whole gap.
    _time = sysMsgGap();
    _playingMsgID = 0;
    _schedulerID = engine::Director::getInstance()->getScheduler()->scheduleScriptFunc(
        [this](double) { tickPlazaSysMsg(); }, 1.0, false);
}

void VexoClientLogic::stopPlazaSysMsgTimer() {
    // An id of 0 stands for no timer, which makes repeated stops harmless.
    if (_schedulerID == 0) return;
    // At the process's end the director may have let its scheduler go first,
    // and the timer with it.
    if (auto* scheduler = engine::Director::getInstance()->getScheduler()) scheduler->unscheduleScriptEntry(_schedulerID);
    _schedulerID = 0;
}

void VexoClientLogic::tickPlazaSysMsg() {
    core::Json* list = theHallDataMgr->plazaSysMessage.get();
    // This test is also the precondition of nextPlazaSysMsg, which dereferences the list and
    // indexes into it unchecked. An emptied list ends the timer, and new messages need
    // startPlazaSysMsgTimer again.
    if (!list || !list->is_array() || list->empty()) {
        stopPlazaSysMsgTimer();
        return;
    }
    if (_time < sysMsgGap()) {
        ++_time;
        return;
    }
    // When the candidate is skipped or dropped, _time keeps its value, so the following message is
    // tried one second later and not after another gap.
    if (auto content = nextPlazaSysMsg()) {
        theHallEventMgr->sendUiHandler(HallEventType::EVENT_PLAZA_MESSAGE,
                                       {runtime::MSG_TYPE_SYSTEM, runtime::MSG_FLAG_SHOW_SCROLLER, *content});
        // Restarts at 1 because this tick counts: with a gap of 30, the next 29 ticks raise _time
        // to 30 and the 30th plays, which puts messages 30 seconds apart.
        _time = 1;
    }
}

// Advances to the next message in rotation and returns its text, or nullopt when that one may not
// play now. Each call examines a single message.
std::optional<std::string> VexoClientLogic::nextPlazaSysMsg() {
    core::Json& list = *theHallDataMgr->plazaSysMessage;
    const int64_t count = static_cast<int64_t>(list.size());
    // The position is 1-based, with 0 meaning before the first. Comparing with the current count
    // also brings it back to 1 when the list has become shorter since the last call.
    _playingMsgID = _playingMsgID + 1 > count ? 1 : _playingMsgID + 1;
    core::Json& msg = list[static_cast<size_t>(_playingMsgID - 1)];
    if (!msg.is_object()) {
        GC_WARN("VexoClientLogic: a system message that is not a record is dropped");
        list.erase(list.begin() + (_playingMsgID - 1));
        // Stepping back keeps the rotation from skipping a message. If the second of three is
        // erased, the position returns to 1 and the next call takes 2, where the former third now
        // stands.
        --_playingMsgID;
        return std::nullopt;
    }
    const int64_t repeat = msg.value("repeatTimes", int64_t{0});
    const int64_t played = msg.value("playedTimes", int64_t{0});
    const int64_t now = core::theClock().epochSeconds();
    // The valid range: {"begin": s, "end": s}; absent or null is no range.
    std::optional<std::pair<int64_t, int64_t>> range;
    if (auto r = msg.find("validTimeRange"); r != msg.end() && r->is_object() && r->contains("begin") &&
                                             r->contains("end") && (*r)["begin"].is_number() && (*r)["end"].is_number()) {
        int64_t b = (*r)["begin"].get<int64_t>(), e = (*r)["end"].get<int64_t>();
        // A range whose end lies before its begin is ignored, and the message then plays as if it
        // had none.
        if (e >= b) range = std::make_pair(b, e);
    }
    // A repeat count of zero or less sets no limit.
    const bool usedUp = repeat > 0 && played >= repeat;
    // Both ends belong to the range: with begin 100 and end 200, the message plays at 100 and at
    // 200 but not at 201.
    const bool outOfRange = range && !(now >= range->first && now <= range->second);
    if (usedUp || outOfRange) {
        // A message whose time has not yet come stays in the list for a later round; one that is
        // expired or used up is erased. The early case is tested first, so even a used-up message
        // stays until its range begins.
        const bool beforeRange = range && now < range->first;
        if (!beforeRange) {
            list.erase(list.begin() + (_playingMsgID - 1));
            --_playingMsgID;
        }
        return std::nullopt;
    }
    // Written into the shared list, so the count survives stopping and restarting the timer.
    msg["playedTimes"] = played + 1;
    return msg.value("content", std::string());
}

// ---- plug-ins, guest login ----

std::string VexoClientLogic::getPluginEntryByJson(const core::Json& entry) const {
    if (!entry.is_object()) return "";
    auto name = entry.find("pluginName");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) return "";
    const std::string n = name->get<std::string>();
    const bool is64 = runtime::thePlazaController->is64bit();
    return "plugin.vexoPlugin" + n + (is64 ? ".src.64bit." : ".src.") + n + "BtnLayer";
}

// The login type and serial must be set before connectPlaza, which starts the connection. With
// noSave the stored serial is left as it was and the given one serves this login only.
void VexoClientLogic::guestLoginPlaza(const std::string& serial, bool noSave) {
    // The serial logs a player in by itself, so it is kept with the other login secrets.
    if (!noSave) LoginStore::setGuestSerial(serial);
    runtime::thePlazaController->setLoginType(runtime::LOGIN_T_GUEST);
    runtime::thePlazaController->setGuestSerial(serial);
    runtime::thePlazaController->connectPlaza();
}

// ---- hand-over to the fishing lobby ----

void VexoClientLogic::checkNerit() {
    auto& files = engine::theFileUtils();
    const std::string writable = files.getWritablePath();
    if (writable.empty() || _package.empty()) return;
    const std::string downloadedDir = writable + _package;
    const std::string configName = _package + "/config.json";
    const std::string downloaded = writable + configName;
    const std::string shipped = files.getDefaultResourceRootPath() + configName;
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so an
    // unreadable or absent file on either side simply ends the check.
    if (!fs::is_regular_file(downloaded, ec) || !fs::is_regular_file(shipped, ec)) return;
    // Accepts init_cfg.version as a number or as numeric text; anything else yields nullopt.
    auto versionOf = [&](const std::string& file) -> std::optional<double> {
        const auto doc = core::parseJson(files.getStringFromFile(file));
        if (!doc || !doc->is_object()) return std::nullopt;
        auto init = doc->find("init_cfg");
        if (init == doc->end() || !init->is_object()) return std::nullopt;
        auto v = init->find("version");
        if (v == init->end()) return std::nullopt;
        if (v->is_number()) return v->get<double>();
        if (v->is_string()) return core::Value(v->get<std::string>()).number();
        return std::nullopt;
    };
    auto mine = versionOf(downloaded);
    auto theirs = versionOf(shipped);
    if (!mine || !theirs) {
        GC_WARN("VexoClientLogic: a fishing package configuration without a version; the package is kept");
        return;
    }
    if (*mine > *theirs) return;
    // Only the package's own folder, strictly inside the writable folder, and
    // never through a link.
    if (!engine::FileUtils::isPathInside(writable, downloadedDir) || fs::is_symlink(downloadedDir, ec)) {
        GC_WARN("VexoClientLogic: the downloaded fishing package is not a plain folder of the writable folder; kept");
        return;
    }
    GC_LOG("VexoClientLogic: the downloaded fishing package is not newer than the shipped one; removed");
    files.removeDirectory(downloadedDir);
}

void VexoClientLogic::enterToHall() {
    // The flag is set before the check runs, so later entries skip it whatever its outcome.
    if (!isChecked) {
        isChecked = true;
        checkNerit();
    }
    auto& files = engine::theFileUtils();
    const auto platform = engine::Application::getInstance()->getTargetPlatform();
    using P = engine::Application::Platform;
    const bool apple = platform == P::OS_IPHONE || platform == P::OS_IPAD || platform == P::OS_MAC;
    const std::string scripts = _package + (apple ? "/src/64bit/" : "/src/");
    // The downloaded scripts are added ahead of the shipped ones, so checkNerit must already have
    // run: it decides whether that folder still exists.
    files.addSearchPath(files.getWritablePath() + scripts);
    files.addSearchPath(scripts);

    _modules.drop(kLobbyStartModule);
    if (!_modules.defined(kLobbyStartModule)) {
        // Until the fishing lobby brings its own start-up: the part of it that
        // the hand-over relies on.
        _modules.define(kLobbyStartModule, [this]() -> core::RefPtr<core::Ref> {
            _modules.purge("marlinor");
            runtime::thePlazaSession->SendSysSync();
            // A missing scene or a failure while building it is logged here, and the current scene
            // stays on screen because replaceScene is reached only with a valid one.
            try {
                auto scene = createScene(kLobbyScene);
                if (!scene) throw std::runtime_error(std::string("no scene registered as ") + kLobbyScene);
                engine::Director::getInstance()->replaceScene(scene);
            } catch (const std::exception& e) {
                GC_ERROR("VexoClientLogic: the fishing lobby did not start: {}", e.what());
            }
            return core::make<core::Ref>();
        });
    }
    _modules.require(kLobbyStartModule);
}

// ---- quest chains ----

int64_t VexoClientLogic::getCurQuestId(const runtime::Quest& quest, const QuestsById& questsById) const {
    std::set<int64_t> seen{quest.GetId()};
    const runtime::Quest* at = &quest;
    while (at->GetNextQuestId() != 0) {
        auto next = questsById.find(at->GetNextQuestId());
        if (next == questsById.end() || !next->second) break;
        // The set already holds the starting quest, so a loop 1, 2, 3, 1 entered at 1 ends at 3.
        // The size limit bounds the walk in the same way, counting the start.
        if (!seen.insert(next->second->GetId()).second || static_cast<int>(seen.size()) > kMaxQuestChain) {
            GC_WARN("VexoClientLogic: quest chain from {} comes back to quest {}; it ends before the repeat",
                    quest.GetId(), next->second->GetId());
            break;
        }
        at = next->second.get();
    }
    return at->GetId();
}

// Replaces each chain's first quest with its last reachable one. No list in gives no list out,
// which differs from an empty list.
std::optional<std::vector<int64_t>> VexoClientLogic::getContactQuestIds(
    const std::optional<std::vector<int64_t>>& firstIds, const QuestsById& questsById) const {
    if (!firstIds) return std::nullopt;
    std::vector<int64_t> out;
    for (int64_t id : *firstIds) {
        auto it = questsById.find(id);
        // Unknown ids are left out, so results do not line up with the input by position: with a
        // chain from 10 to 11 and no quest 20, the input 10, 20 gives just 11.
        if (it == questsById.end() || !it->second) continue;
        out.push_back(getCurQuestId(*it->second, questsById));
    }
    return out;
}

}  // namespace hall
