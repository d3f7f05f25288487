/*
 * Turns a link text into one lobby action: parse splits it into a command name and a query, and
 * excuteUrlCmd acts on the four names it knows. Room and game commands pass through
 * checkUpdateGame, which tells whether the sub-game can start now and may itself begin a download,
 * so asking has effects. open_layer maps its name through layerModuleName and takes an opener from
 * the registry, which has to be filled beforehand. fastStartGame stands apart and picks a room
 * below a game tree node.
 */
#include "marlinor/Common/ClientLogic.h"

#include <charconv>
#include <map>

#include "core/Log.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Game.h"
#include "runtime/GameAppInfo.h"
#include "runtime/GameTreeNode.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/RoomController.h"
#include "runtime/RoomInfo.h"
#include "runtime/ScriptMgr.h"

namespace marlinor {

namespace {

constexpr int kMobileData = 2;

// from_chars takes no leading blank or plus sign, and the end test makes the whole text count:
// "12" and "-3" pass, while "12a", an empty text and a number beyond 64 bits give nothing. A
// missing key is silent, a bad value is logged.
std::optional<int64_t> wholeNumber(const std::map<std::string, std::string>& query, const char* key) {
    auto it = query.find(key);
    if (it == query.end()) return std::nullopt;
    int64_t value = 0;
    const char* first = it->second.data();
    const char* last = first + it->second.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) {
        GC_WARN("ClientLogic: {} \"{}\" is no whole number, ignored", key, it->second);
        return std::nullopt;
    }
    return value;
}

std::string slashed(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == '.') c = '/';
    return out;
}

}  // namespace

ClientLogic::Modules& ClientLogic::modules() {
    // Made on first use, so code that registers openers during static initialisation finds it
    // ready.
    static Modules registry;
    return registry;
}

std::optional<ClientLogic::Command> ClientLogic::parse(std::string_view text) {
    // The scheme may stand anywhere in the text; what comes before it is dropped.
    size_t at = text.find(kScheme);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(at + std::char_traits<char>::length(kScheme));
    // The split is the last "?" with something behind it; the command before
    // it needs one character at least.
    if (rest.size() < 3) return std::nullopt;
    // q runs from the second to last character down to 1, so a closing "?" is never the split:
    // "goto_room?roomid=5?" gives the name "goto_room" and the query text "roomid=5?".
    for (size_t q = rest.size() - 1; q-- > 1;) {
        if (rest[q] != '?') continue;
        Command cmd;
        cmd.name = std::string(rest.substr(0, q));
        for (auto& [k, v] : hall::GameClientLibUtil().parseKeyValueString(rest.substr(q + 1))) cmd.query[k] = v;
        return cmd;
    }
    return std::nullopt;
}

void ClientLogic::excuteUrlCmd(std::string_view text) {
    if (text.empty()) return;
    auto cmd = parse(text);
    if (!cmd) return;
    if (cmd->name == "entergamebox") {
        if (auto box = wholeNumber(cmd->query, "boxid"); box)
            runtime::thePlazaController->tryEnterGameBox(*box);
    } else if (cmd->name == "goto_room") {
        auto roomId = wholeNumber(cmd->query, "roomid");
        runtime::RoomInfo* room = roomId ? runtime::theObjectMgr->GetRoom(*roomId) : nullptr;
        if (!room) return;
        // Selected before the check, so the game stays selected even when the check keeps the room
        // from being entered.
        runtime::thePlazaController->setSelectGameId(room->GetGameId());
        if (checkUpdateGame(room->GetGameId())) runtime::theRoomController->EnterRoom(room);
    } else if (cmd->name == "goto_game") {
        auto gameId = wholeNumber(cmd->query, "gameid");
        if (!gameId) return;
        // False covers more than a needed update: missing app information, a check not yet done
        // and a running update lead to the same action.
        if (!checkUpdateGame(*gameId)) {
            runLobbyAction(kShowUpdateGame, {core::Value(*gameId)});
            return;
        }
        const int64_t id = *gameId;
        // The callback holds only the id and looks the game up when it runs, so no Game pointer
        // has to outlive the real-name check. The selection is made even when the game is not
        // found; only the start needs its tree node.
        Utility::checkRealName([id] {
            runtime::Game* game = runtime::theObjectMgr->GetGame(id);
            runtime::thePlazaController->setSelectGameId(id);
            if (game && game->GetGameTreeNode()) runtime::theRoomController->FastStartGame(game->GetGameTreeNode());
        });
    } else if (cmd->name == "open_layer") {
        openLayer(*cmd);
    }
}

ClientLogic::Opener ClientLogic::registeModule(std::string_view name) {
    std::string path = slashed(name);
    // The empty opener returned for an unknown name must be tested before use, as openLayer does,
    // since calling an empty std::function throws.
    if (!modules().has(path)) {
        GC_LOG("ClientLogic: no pop-up module {}", path);
        return {};
    }
    return modules().create(path);
}

std::string ClientLogic::layerModuleName(std::string_view name, bool is64bit) {
    std::string out = name == "UserInfo" ? std::string("marlinor.Hall.Bag.LayerBag") : std::string(name);
    const size_t code = out.find("marlinor");
    // 8 is the length of "marlinor"; the name counts only when something follows it, and it then
    // keeps its place on a 64-bit build too.
    const bool fishing = code != std::string::npos && code + 8 < out.size();
    if (!is64bit || fishing || out.find("64bit") != std::string::npos) return out;
    // Dots go first, because the folder is searched with slashes: "plug.src.Pop" becomes
    // "plug/src/Pop" and then "plug/src/64bit/Pop".
    out = slashed(out);
    // A name without a "/src/" folder has no 64-bit place; it stays as it is.
    if (size_t src = out.find("/src/"); src != std::string::npos) out.insert(src + 5, "64bit/");
    return out;
}

void ClientLogic::openLayer(const Command& cmd) {
    auto name = cmd.query.find("name");
    if (name == cmd.query.end()) return;
    const bool is64 = runtime::thePlazaController->is64bit();
    Opener open = registeModule(layerModuleName(name->second, is64));
    // A missing or malformed pageid arrives as nullopt; the pop-up still opens.
    if (open) open(wholeNumber(cmd.query, "pageid"));
}

// True means the game can be entered at once. False is also the answer when this very call has
// started or offered the download, so a caller has to ask again later.
bool ClientLogic::checkUpdateGame(int64_t gameId) {
    runtime::GameAppInfo* info = runtime::thePlazaController->getGameAppInfo(gameId);
    if (!info) return false;
    if (info->IsBuiltIn()) return true;
    // Stands before the install test, so that a running update is not started a second time.
    if (!info->IsAppUpdateChecked() || info->GetUpdateStatus() == runtime::GameAppInfo::UPDATE_RUNNING) return false;
    if (!info->IsInstalled() || info->HasUpdate()) {
        // The download starts on the answer, with the app information of that moment.
        auto download = [gameId] {
            if (auto* now = runtime::thePlazaController->getGameAppInfo(gameId))
                runtime::thePlazaController->updateGameApp(now);
        };
        // The player is asked on mobile data only; with any other status the download starts
        // unasked. The return is false whatever the answer.
        if (runtime::theAppDelegateBase->getNetWorkStatus() == kMobileData) {
            runtime::MessageBoxLayer::show(std::string(hall::ClientString::STRING_DOWNLOAD_WITH_LTE),
                                           runtime::MSGBOX_TYPE_OK_CANCEL, [download](runtime::MessageBoxLayer* box) {
                                               if (box->getResult() == runtime::MSGBOX_RESULT_OK)
                                                   download();
                                               else
                                                   Utility::triggerHallEvent(
                                                       hall::HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE);
                                           });
        } else {
            download();
        }
        return false;
    }
    return true;
}

// Prefers a wealth room that admits the player's wealth, then a normal, practice or happy-bean
// room, then any room; null when no child gives a room.
runtime::RoomInfo* ClientLogic::fastStartGame(runtime::GameTreeNode* node) {
    if (!node || !node->HasChildren()) return nullptr;
    const int64_t wealth = runtime::theMyself->GetWealth();
    runtime::RoomInfo* fallback = nullptr;
    runtime::RoomInfo* lastSeen = nullptr;
    // Children are tried from last to first, so among several matches the highest index wins, for
    // the wealth room and for fallback alike.
    for (int64_t i = node->GetChildCount(); i-- > 0;) {
        runtime::GameTreeNode* child = node->GetChild(i);
        if (!child || child->GetType() != NeritServiceString::GameDefine::GTI_ROOM) continue;
        runtime::RoomInfo* room = runtime::theScriptMgr->GetRoomInfoPtr(child);
        if (!room) continue;
        // Overwritten at each room, so it ends as the one with the lowest index. If rooms 0 and 2
        // are wealth rooms that do not admit the player and room 1 is a practice room, the result
        // is 1; with the two wealth rooms alone it is 0.
        lastSeen = room;
        using S = runtime::ScoreType;
        const S type = room->GetScoreType();
        if (type == S::WEALTH && runtime::admitsScore(*room, wealth)) return room;
        if (!fallback && (type == S::NORMAL || type == S::PRACTICE || type == S::HAPPYBEAN)) fallback = room;
    }
    return fallback ? fallback : lastSeen;
}

}  // namespace marlinor
