/*
 * Feeds the lobby from one settings object, at three different times. Tables are written to disk
 * by a callback in whenAccepted, the web routes answer from values captured at installation, and
 * quests and the unread count are handed over at each login. Apart from the tables, lasting state
 * is per user and lives in the account's features, where the first-login mark is kept.
 */
#include "runtime/local/LocalLobby.h"

#include <algorithm>
#include <filesystem>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/Quest.h"
#include "runtime/Runtime.h"
#include "runtime/TextCodec.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalNeritSignIn.h"

namespace runtime::local {

// The data folder is the user's own: what is made in it is readable by the user alone.
namespace {

// Makes the folders, narrows their permissions, then compares and writes; the first error in ec
// skips the steps after it and ends in the one warning. True also covers a file that already held
// the same text.
bool writeTable(const std::filesystem::path& root, const std::filesystem::path& file, const core::Json& table) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Climbs from the file's folder up to root, which keeps its own permissions: with root "/w"
    // and file "/w/res/plugin/T.json", "plugin" and "res" are changed and "/w" is not.
    // has_relative_path ends the climb at the top of the file system should root not be met.
    for (fs::path dir = file.parent_path(); !ec && dir != root && dir.has_relative_path(); dir = dir.parent_path())
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    // The deployment publishes its tables at every start: one already there
    // as it would be written stays (a write waits for the disk twice, for the
    // file and for its folder, before the client shows its first frame).
    const std::string text = table.dump(1);
    // A separate error code, since a file that does not exist yet is the normal first start and
    // must not stop the write through ec. The size is compared first, so the file is read only
    // when the sizes agree.
    std::error_code sizeEc;
    if (!ec && fs::file_size(file, sizeEc) == text.size() && !sizeEc &&
        engine::theFileUtils().getStringFromFile(file.string()) == text)
        return true;
    // Through a temporary file and a rename: a client killed mid-write leaves the old table whole.
    if (!ec && !engine::theFileUtils().writeStringToFile(text, file.string()))
        ec = std::make_error_code(std::errc::io_error);
    if (ec) {
        GC_WARN("local lobby: the table could not be written to {}", file.string());
        return false;
    }
    return true;
}

}  // namespace

bool LocalLobby::publishTable(const std::string& name, const core::Json& table, const std::string& writableDir) {
    const std::filesystem::path root(writableDir);
    // "RankConfig" becomes "res/plugin/vexoSunvaleConfig/src/RankConfig.json" under the writable
    // folder. The name goes into the path as given.
    return writeTable(root, root / (std::string(kDownloadFolder) + kPluginFolder + name + ".json"), table);
}

core::Json LocalLobby::withButtons(core::Json shipped, const core::Json& added) {
    // shipped must be an object here, which the caller checks; a missing "BtnConfig" is created by
    // this access and then made an array.
    core::Json& rows = shipped["BtnConfig"];
    if (!rows.is_array()) rows = core::Json::array();
    for (const core::Json& row : added) {
        if (!row.is_object()) continue;
        core::Json copy = row;
        copy.erase("after");
        const std::string after = core::jsonText(core::member(row, "after"));
        // Searches the rows as they stand now, so an added row may follow one added before it. Two
        // rows naming the same button end up in reverse: A, B with X and then Y after A gives A,
        // Y, X, B. A row without "after" goes to the end.
        auto at = std::find_if(rows.begin(), rows.end(), [&](const core::Json& r) {
            return !after.empty() && core::jsonText(core::member(r, "btnType")) == after;
        });
        rows.insert(at == rows.end() ? rows.end() : at + 1, std::move(copy));
    }
    return shipped;
}

namespace {

core::RefPtr<Quest> questOf(const core::Json& row) {
    auto quest = core::make<Quest>();
    quest->id = core::jsonInt(core::member(row, "id"));
    quest->nextQuestId = core::jsonInt(core::member(row, "nextQuestId"));
    quest->categoryId = core::Value(core::jsonInt(core::member(row, "categoryId")));
    quest->status = core::jsonInt(core::member(row, "status"), QUEST_STATUS_ACCEPT);
    quest->complete = core::jsonTruthy(core::member(row, "complete"));
    quest->rewarded = core::jsonTruthy(core::member(row, "rewarded"));
    quest->title = core::jsonText(core::member(row, "title"));
    return quest;
}

}  // namespace

void installLocalLobby(LocalBackend& backend) {
    const core::Json data = backend.features(LocalLobby::kFeature);
    using W = LocalWebService;
    auto accounts = backend.accounts;

    // The writable folder is the parent of the data folder: "/w/local" gives "/w".
    const std::string writable = std::filesystem::path(backend.dataDir).parent_path().string();
    backend.whenAccepted.push_back([data, writable] {
        if (const core::Json& table = core::member(data, "popoutConfig"); table.is_object())
            LocalLobby::publishTable("PopoutConfig", table, writable);
        // A whole channelConfig wins, and channelButtons is then not looked at. The shipped table
        // is read only for the buttons.
        if (const core::Json& table = core::member(data, "channelConfig"); table.is_object()) {
            LocalLobby::publishTable("ChannelConfig", table, writable);
        } else if (const core::Json& added = core::member(data, "channelButtons"); added.is_array()) {
            const auto shipped =
                core::parseJson(engine::theFileUtils().getStringFromFile(LocalLobby::kShippedChannelTable));
            if (shipped && shipped->is_object())
                LocalLobby::publishTable("ChannelConfig", LocalLobby::withButtons(*shipped, added), writable);
            else
                GC_WARN("local plaza: the shipped channel table {} is not there; the lobby keeps its own",
                        LocalLobby::kShippedChannelTable);
        }
        if (const core::Json& table = core::member(data, "rankConfig"); table.is_array())
            LocalLobby::publishTable("RankConfig", table, writable);
    });

    // Every answer of the account's first login session says it is its first
    // login (the lobby and its lottery button both ask, in either order); a
    // later login's answers do not.
    const int64_t package = core::jsonInt(core::member(data, "registerPkgId"), 1);
    backend.web.serve(W::Get, "/v2/Login/UserInfo", W::SignedIn, [accounts, package](const W::Call& c) {
        bool first = false;
        // The login session is recognised by the MD5 of the request's "Key", and that hash is what
        // the account keeps.
        const std::string session = runtime::MD5String(c.text("Key"));
        accounts->update(c.user, [&](LocalAccount& a) {
            core::Json& mine = a.features[LocalLobby::kFeature];
            if (!mine.is_object()) mine = core::Json::object();
            const core::Json& greeted = core::member(mine, "greeted");
            // Sets first and yields false, as there is nothing new to store. With key K1 greeted,
            // further requests with K1 still answer true, and one with K2 answers false.
            if (greeted.is_string()) return first = greeted.get<std::string>() == session, false;
            // A mark that is set but is no string names no session, so the account counts as
            // greeted before.
            if (core::jsonTruthy(greeted)) return false;
            mine["greeted"] = session;
            // One assignment serves both results: first for the reply, and true to have the new
            // mark kept.
            return first = true;
        });
        return core::Json{{"IsSuccess", true}, {"Message", ""}, {"IsFirstLogin", first}, {"RegisterPkgId", package}};
    });

    // The lobby's 28-day calendar: its rows are the lobby's, the dates each user's.
    LocalNeritSignIn::serve(backend, std::make_shared<LocalNeritSignIn>(
                                         accounts, LocalNeritSignIn::Calendar{LocalLobby::kSignInClassId, LocalLobby::kFeature,
                                                                              "signInDates", core::member(data, "signInRewards"),
                                                                              backend.web.smsCode()}));

    core::Json update = core::member(data, "appUpdate");
    // Without settings the route still answers, with an empty version.
    if (!update.is_object()) update = core::Json{{"version", ""}, {"path", ""}};
    backend.web.serve(W::Get, "/v2/AppUpdate", W::Public, [update](const W::Call&) { return update; });

    const core::Json quests = core::member(data, "quests");
    const int64_t unread = core::jsonInt(core::member(data, "unreadLetters"));
    backend.plaza.onLogin([quests, unread](Runtime& rt, int64_t) {
        // Quests that are not an array are taken as none. They are set before the count event goes
        // out, and a count of 0 sends no event.
        for (const auto& row : quests.is_array() ? quests : core::Json::array()) rt.myself().setQuest(questOf(row));
        if (unread > 0) rt.plaza().dispatch(PlazaSessionEventType::EVENT_UNREAD_LETTER_COUNT, {unread, int64_t{0}});
    });
}

}  // namespace runtime::local
