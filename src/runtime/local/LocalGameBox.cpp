/*
 * Lets a user open numbered boxes for a game, list and join them, and fetch records and replays of
 * rounds from the deployment's settings. Boxes are stored in the user's account, and the create
 * and list handlers also hand them to the session's user object. Joining looks only in that
 * object, so a stored box can be joined once one of those two has run in the session. Rounds are
 * not written back anywhere: both the records query and the replay handler read the settings as
 * they were at installation.
 */
#include "runtime/local/LocalGameBox.h"

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace game_box {

// Keeps the records whose game is in the list and which began after since. The list is split at
// '&' and empty pieces are dropped, so "12&&15" asks for games 12 and 15, and an empty list
// matches nothing.
core::Json roundLogs(const core::Json& seeded, const std::string& gameList, int64_t since) {
    std::set<int64_t> games;
    std::stringstream in(gameList);
    for (std::string id; std::getline(in, id, '&');)
        if (!id.empty()) games.insert(std::atoll(id.c_str()));
    core::Json rows = core::Json::array();
    // Starting from since means an answer without rows gives the caller its own stamp back, not 0.
    int64_t stamp = since;
    const core::Json& records = core::member(seeded, "records");
    if (records.is_array())
        for (const auto& r : records) {
            const int64_t begin = core::jsonInt(core::member(r, "BeginTime"));
            // The comparison is strict so that the returned stamp can be sent as the next since.
            // With since 100 and records at 100, 150 and 120, the last two are returned with stamp
            // 150, and asking again from 150 returns none of them.
            if (!games.count(core::jsonInt(core::member(r, "GameId"))) || begin <= since) continue;
            rows.push_back(r);
            stamp = std::max(stamp, begin);
        }
    return {{"IsSuccess", true}, {"Message", ""}, {"TimeStamp", stamp}, {"Data", rows}};
}

// The result points into seeded, so it is valid only while that JSON lives unchanged. A game may
// have several records, so the search goes on when one of them lacks the round.
const core::Json* findRound(const core::Json& seeded, int64_t gameId, const std::string& saveId) {
    const core::Json& records = core::member(seeded, "records");
    if (!records.is_array() || saveId.empty()) return nullptr;
    for (const auto& r : records) {
        if (core::jsonInt(core::member(r, "GameId")) != gameId) continue;
        const core::Json& rounds = core::member(r, "GameRounds");
        if (rounds.is_array())
            for (const auto& round : rounds)
                if (core::jsonText(core::member(round, "GameSaveId")) == saveId) return &round;
    }
    return nullptr;
}

// Takes the lowest free number from first upwards, going round from 999999 to 100000. With first
// 100001 and codes 100001 and 100003 taken, it gives 100002.
int64_t nextBoxCode(const core::Json& taken, int64_t first) {
    // Codes have six digits; a first number outside that range falls back to 100001.
    int64_t code = first >= 100000 && first <= 999999 ? first : 100001;
    auto used = [&taken](int64_t c) {
        if (taken.is_array())
            for (const auto& b : taken)
                if (core::jsonInt(core::member(b, "code")) == c) return true;
        return false;
    };
    while (used(code)) code = code == 999999 ? 100000 : code + 1;
    return code;
}

}  // namespace game_box

namespace {

constexpr const char* kFeature = "gameBox";

// Turns a stored box into the object the session and events use. The user count is not stored and
// is set to 1; the stored options are not carried over.
core::RefPtr<GameBoxInfo> boxOf(const core::Json& b) {
    auto box = core::make<GameBoxInfo>();
    box->boxCode = core::jsonInt(core::member(b, "code"));
    box->gameId = core::jsonInt(core::member(b, "gameId"));
    box->settleContent = core::jsonText(core::member(b, "settle"));
    box->createTime = core::jsonInt(core::member(b, "createTime"));
    box->userCount = 1;
    return box;
}

// The room of a game in the local tree, or 0.
int64_t roomOfGame(Runtime& rt, int64_t gameId) {
    // 0 means both "no room" and "still searching", and a room found ends the rest of the walk.
    // The first match in depth-first order wins.
    int64_t found = 0;
    std::function<void(GameTreeNode*)> walk = [&](GameTreeNode* node) {
        if (!node || found) return;
        if (node->GetType() == GTI_ROOM)
            if (auto* room = rt.objectMgr().GetRoom(node->GetId()); room && room->GetGameId() == gameId) found = room->GetId();
        for (int64_t i = 0; i < node->GetChildCount(); ++i) walk(node->GetChild(i));
    };
    walk(rt.objectMgr().GetGameTreeRoot());
    return found;
}

}  // namespace

// Each handler keeps its own copy of the settings it needs but only a reference to the plaza, so
// the backend's plaza must outlive the handlers.
void installLocalGameBox(LocalBackend& backend) {
    LocalPlaza& plaza = backend.plaza;
    auto accounts = backend.accounts;
    const core::Json seeded = backend.features(kFeature);
    // Box numbers are handed out in order from the deployment's first number.
    const int64_t first = core::jsonInt(core::member(seeded, "firstBoxCode"), 100001);
    plaza.serve("tryCreateGameBox", [&plaza, accounts, first](Runtime& rt, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        const int64_t gameId = core::arg(r.args, 0).toInt();
        core::Json made;
        // The number is picked and the box appended within one account update, so the choice is
        // made on the same list that is then changed.
        const bool kept = accounts->update(user, [&](LocalAccount& a) {
            // A missing list is created here, and anything that is not an array is replaced by an
            // empty one.
            core::Json& boxes = a.features[kFeature]["boxes"];
            if (!boxes.is_array()) boxes = core::Json::array();
            const int64_t code = game_box::nextBoxCode(boxes, first);
            // The settlement is kept as display text: an argument of 8 is stored as "8局".
            made = {{"code", code}, {"gameId", gameId}, {"settle", std::to_string(core::arg(r.args, 1).toInt()) + "局"},
                    {"createTime", core::theClock().epochSeconds()}, {"options", core::arg(r.args, 3).toText()}};
            boxes.push_back(made);
            return true;
        });
        // When the account did not keep the box, the session must not show it either, so there is
        // no event and no notice.
        if (!kept) return;
        GC_LOG("local plaza: user {} created box {} of game {}", user, core::jsonInt(core::member(made, "code")), gameId);
        auto box = boxOf(made);
        rt.myself().setGameBox(box);
        rt.plaza().dispatch(PlazaSessionEventType::EVENT_UPDATE_GAMEBOXINFO, {core::Value(box), core::Value(true)});
        plaza.notify("包厢" + std::to_string(core::jsonInt(core::member(made, "code"))) + "已创建，把包厢号告诉好友即可一起加入");
    });
    // Sends one update event for each stored box, oldest first. Without an account or a box list
    // nothing is sent.
    plaza.serve("SendUpdateBoxList", [&plaza, accounts](Runtime& rt, const Request&) {
        auto account = accounts->find(plaza.loggedInUser());
        if (!account) return;
        const core::Json& boxes = core::member(core::member(account->features, kFeature), "boxes");
        if (!boxes.is_array()) return;
        for (const auto& b : boxes) {
            auto box = boxOf(b);
            rt.myself().setGameBox(box);
            rt.plaza().dispatch(PlazaSessionEventType::EVENT_UPDATE_GAMEBOXINFO, {core::Value(box), core::Value(true)});
        }
    });
    plaza.serve("tryEnterGameBox", [&plaza](Runtime& rt, const Request& r) {
        const int64_t code = core::arg(r.args, 0).toInt();
        auto* box = rt.myself().FindGameBoxInfo(code);
        // An unknown code and a box whose game has no room in the tree both give 0, and so end in
        // the same error.
        const int64_t room = box ? roomOfGame(rt, box->GetGameId()) : 0;
        if (!room) {
            GC_LOG("local plaza: no box {} to join", code);
            rt.roomController().dispatch(RoomControllerEventType::EVENT_ENTER_GAMEBOX_ERROR,
                                         {core::Value(int64_t{1}), core::Value("包厢不存在")});
            plaza.notify("包厢" + std::to_string(code) + "不存在，请核对包厢号");
            return;
        }
        GC_LOG("local plaza: joining box {}", code);
        plaza.notify("正在加入包厢" + std::to_string(code));
        rt.plaza().dispatch(PlazaSessionEventType::EVENT_USER_JOIN_BOX,
                            {core::Value(code), core::Value(room), core::Value(box->GetGameId())});
    });
    // A round's replay: a small file of the round written where the runtime
    // keeps replays, then reported as downloaded; a round the records do not
    // hold fails as a download does.
    plaza.serve("loadGameReplay", [seeded](Runtime& rt, const Request& r) {
        const int64_t gameId = core::arg(r.args, 0).toInt();
        const std::string saveId = core::arg(r.args, 1).toText();
        const core::Json* round = game_box::findRound(seeded, gameId, saveId);
        // An empty path is the sign of failure, for a round not found as well as for a file not
        // written.
        std::string path;
        if (round) {
            const std::filesystem::path dir =
                std::filesystem::path(engine::theFileUtils().getWritablePath()) / "GameReplay" / std::to_string(gameId);
            // The engine makes the folders as it makes every folder of the player's: 0700.
            path = (dir / (saveId + ".ygs")).string();
            // The folder has to exist before the write. If either step fails the path is cleared,
            // so the signal never names a file that was not written.
            if (!engine::theFileUtils().createDirectory(dir.string()) ||
                !engine::theFileUtils().writeStringToFile(round->dump(), path))
                path.clear();
        }
        GC_LOG("local plaza: replay {} of game {} {}", saveId, gameId, path.empty() ? "not found" : "written");
        // Raised on success and failure alike, so that whoever waits for the download gets an
        // answer.
        rt.appDelegate().raise(AppDelegateBase::Signal::GameReplayDownloaded, {core::Value(path)});
    });
    plaza.serve("StartReplay", [&plaza](Runtime&, const Request& r) {
        // Only the file name is logged, not the folders of the player's machine.
        GC_LOG("local plaza: replay of game {} started from {}", core::arg(r.args, 0).toInt(),
               std::filesystem::path(core::arg(r.args, 1).toText()).filename().string());
        // The replay player is the game's own, which this deployment does not run: the player is told so.
        plaza.notify("回放已下载，本机版本暂不能播放此游戏的回放");
    });
    // The records query names its user in lower case ("uid", "key"), so it is
    // checked here against the current login rather than by the signed-in rule.
    backend.web.serve(LocalWebService::Get, "/v2/GameBox/RoundLogs", LocalWebService::Public,
                      [seeded, accounts](const LocalWebService::Call& c) {
                          if (!accounts->isSessionKey(c.number("uid"), c.text("key")))
                              return LocalWebService::refused("登录已过期，请重新登录");
                          return game_box::roundLogs(seeded, c.text("gameId"), c.number("TimeStamp"));
                      });
}

}  // namespace runtime::local
