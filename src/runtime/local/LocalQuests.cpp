/*
 * Holds the settings' quest rows unchanged after construction and works out a user's progress from
 * the account whenever it is asked for. Each read goes through stateOf, which picks kept or seeded
 * state; caught and claim are the two writers, both inside LocalAccounts::update. A paid claim
 * raises a counter, and a frame poller that finds the counter or the day changed builds fresh
 * quest objects for the plaza and then for the room. Caught fish do not touch the counter, so
 * their handler refreshes both places itself. Login has to come first: until it supplies a runtime
 * and a user, the poller does nothing.
 */
#include "runtime/local/LocalQuests.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/GameRoom.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/RewardKind.h"
#include "runtime/RoomController.h"
#include "runtime/RoomSession.h"
#include "runtime/RoomUser.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalWebService.h"

namespace runtime::local {

namespace {

constexpr const char* kFeature = "quests";

int64_t idOf(const core::Json& quest) { return core::jsonInt(core::member(quest, "QuestId")); }

// The day by the program's wall clock, "YYYYMMDD".
std::string today() { return core::Clock::localDayOf(core::theClock().epochSeconds()); }

// A quest starts again each day unless its row says "daily": false.
bool renewsDaily(const core::Json& quest) { return core::member(quest, "daily") != core::Json(false); }

// The user's state of a quest: what the account keeps, else (and for a daily
// quest kept on an earlier day) what the settings seed, for today.
core::Json stateOf(const LocalAccount& a, const core::Json& quest) {
    const core::Json& kept = core::member(core::member(a.features, kFeature), std::to_string(idOf(quest)));
    const std::string day = today();
    // The day stamp is compared for equality, so progress 7 stamped yesterday reads today as the
    // row's CurrentCount, and an unclaimed finish is gone with it. Nothing is written here: the
    // stale entry stays in the account until caught or claim stores over it.
    if (kept.is_object() && (!renewsDaily(quest) || core::member(kept, "day") == core::Json(day))) return kept;
    // The seed carries today's stamp, so a changed copy that caught or claim stores counts as
    // today's state.
    return {{"current", core::jsonInt(core::member(quest, "CurrentCount"))},
            {"rewarded", core::member(quest, "Rewarded") == core::Json(true)},
            {"day", day}};
}

}  // namespace

LocalQuests::LocalQuests(std::shared_ptr<LocalAccounts> accounts, core::Json settings)
    : _accounts(std::move(accounts)), _quests(core::member(settings, "list")) {
    // Anything but an array becomes an empty one, so the loops over _quests need no check of their
    // own.
    if (!_quests.is_array()) _quests = core::Json::array();
    // The user's state and the claim go by the quest id, so a room quest
    // needs an id of its own.
    std::set<int64_t> ids;
    // The list's ids go in first, so where a room row repeats one of them, the list's quest wins.
    for (const auto& q : _quests) ids.insert(idOf(q));
    const core::Json& rooms = core::member(settings, "rooms");
    if (!rooms.is_object()) {
        if (!core::isAbsent(rooms)) GC_WARN("local quests: the room quests are not an object of games; none given");
        return;
    }
    for (const auto& [game, rows] : rooms.items()) {
        const auto gameId = core::parseWhole(game, 1);
        if (!gameId || !rows.is_array()) {
            GC_WARN("local quests: the room quests of \"{}\" are not a game's list; left out", game);
            continue;
        }
        // Stored under the number written back as text, the same form roomRows looks up. A game
        // whose rows are all left out still gets an empty list.
        core::Json& kept = _rooms[std::to_string(*gameId)] = core::Json::array();
        for (const auto& q : rows) {
            // insert(...).second is false for an id already taken by the list, by another game or
            // earlier in this game. With list ids 1 and 2, a room row 2 is dropped, a row 3 is
            // kept, and a second row 3 is dropped as well.
            if (idOf(q) > 0 && ids.insert(idOf(q)).second)
                kept.push_back(q);
            else
                GC_WARN("local quests: a room quest of game {} has no id of its own ({}); left out", *gameId, idOf(q));
        }
    }
}

// The pointer leads into _quests or _rooms, which do not change after the constructor, so it stays
// valid as long as this object lives. An unknown id gives null, which claim turns into a refusal.
const core::Json* LocalQuests::quest(int64_t questId) const {
    for (const auto& q : _quests)
        if (idOf(q) == questId) return &q;
    for (const auto& [game, rows] : _rooms.items())
        for (const auto& q : rows)
            if (idOf(q) == questId) return &q;
    return nullptr;
}

const core::Json& LocalQuests::roomRows(int64_t gameId) const {
    // Static, because the function returns a reference and needs an empty list that outlives the
    // call for games without quests.
    static const core::Json none = core::Json::array();
    const core::Json& rows = core::member(_rooms, std::to_string(gameId));
    return rows.is_array() ? rows : none;
}

core::Json LocalQuests::view(const core::Json& quest, const core::Json& state) const {
    const int64_t goal = core::jsonInt(core::member(quest, "EventCount"));
    // The progress shown is capped at the goal: 12 caught towards 10 reads as 10 of 10. The status
    // below still comes out right, since a capped value equals the goal. A goal of 0 is complete
    // at once.
    const int64_t current = std::min(core::jsonInt(core::member(state, "current")), goal);
    core::Json v = {{"QuestId", idOf(quest)},
                    {"TaskId", idOf(quest)},
                    {"Title", core::member(quest, "Title")},
                    {"Status", current >= goal ? kStatusComplete : kStatusInProgress},
                    {"Rewarded", core::member(state, "rewarded") == core::Json(true)},
                    {"Events", core::Json::array({{{"EventCount", goal}, {"CurrentCount", current}}})},
                    {"Package", core::member(quest, "Package")}};
    // Copied only where the row has them, so the reply leaves the key out instead of carrying a
    // null.
    for (const char* optional : {"Category", "Logo", "DoQuestUrl"})
        if (!core::isAbsent(core::member(quest, optional))) v[optional] = core::member(quest, optional);
    return v;
}

core::Json LocalQuests::list(int64_t userId, int64_t category) const {
    auto account = _accounts->find(userId);
    if (!account) return LocalWebService::refused("用户不存在");
    core::Json out = core::Json::array();
    for (const auto& q : _quests) {
        // A row without a category counts as category 0, so it shows up in the full list but under
        // no positive category.
        if (category > 0 && core::jsonInt(core::member(core::member(q, "Category"), "Id")) != category) continue;
        out.push_back(view(q, stateOf(*account, q)));
    }
    return out;
}

std::vector<core::RefPtr<Quest>> LocalQuests::plazaQuests(int64_t userId) const { return questObjects(userId, _quests); }

std::vector<core::RefPtr<Quest>> LocalQuests::roomQuests(int64_t userId, int64_t gameId) const {
    return questObjects(userId, roomRows(gameId));
}

// Builds new objects on each call, so a quest object handed out earlier does not follow later
// progress; whoever holds one has to replace it, as fill and refreshRoom do. An unknown user gets
// an empty vector, not a refusal.
std::vector<core::RefPtr<Quest>> LocalQuests::questObjects(int64_t userId, const core::Json& rows) const {
    std::vector<core::RefPtr<Quest>> out;
    auto account = _accounts->find(userId);
    if (!account) return out;
    for (const auto& q : rows) {
        const core::Json state = stateOf(*account, q);
        auto quest = core::make<Quest>();
        quest->id = idOf(q);
        quest->categoryId = core::Value(core::jsonInt(core::member(core::member(q, "Category"), "Id")));
        quest->questType = core::jsonInt(core::member(q, "QuestType"));
        const int64_t goal = core::jsonInt(core::member(q, "EventCount"));
        const int64_t current = core::jsonInt(core::member(state, "current"));
        quest->complete = current >= goal;
        quest->status = quest->complete ? kStatusComplete : kStatusInProgress;
        quest->rewarded = core::member(state, "rewarded") == core::Json(true);
        quest->title = core::jsonText(core::member(q, "Title"));
        quest->logo = core::jsonText(core::member(q, "Logo"));
        quest->doQuestUrl = core::jsonText(core::member(q, "DoQuestUrl"));
        // A row has a single goal, so both vectors hold one entry, and index 0 is the one
        // sameState compares.
        quest->eventCounts = {current};
        quest->reqEventCounts = {goal};
        if (const core::Json& range = core::member(q, "TimeRange"); range.is_string()) {
            quest->timeRange = core::make<TimeRange>();
            quest->timeRange->Parse(range.get<std::string>());
        }
        auto pkg = core::make<QuestGivePkg>();
        const core::Json& items = core::member(core::member(q, "Package"), "PackageItem");
        // The conditional yields a temporary copy, which the range-for keeps alive for the whole
        // loop; a package without an item array simply gives no items. A missing type becomes -1,
        // so it is not taken for a type 0.
        for (const auto& item : items.is_array() ? items : core::Json::array())
            pkg->giveItems.push_back({core::jsonInt(core::member(item, "PackageType"), -1),
                                      core::jsonInt(core::member(item, "Param1")),
                                      core::jsonInt(core::member(item, "Param2"))});
        quest->givePkg = pkg;
        out.push_back(std::move(quest));
    }
    return out;
}

std::vector<int64_t> LocalQuests::caught(int64_t userId, int64_t fish, int64_t gameId) {
    std::vector<int64_t> moved;
    // A zero or negative catch is dropped here, so progress cannot be moved backwards.
    if (fish <= 0) return moved;
    std::vector<const core::Json*> counted;
    const core::Json* lists[] = {&_quests, &roomRows(gameId)};
    for (const core::Json* rows : lists)
        for (const auto& q : *rows)
            if (core::jsonTruthy(core::member(q, "CatchFish"))) counted.push_back(&q);
    _accounts->update(userId, [&](LocalAccount& a) {
        for (const core::Json* row : counted) {
            const core::Json& q = *row;
            // Read through stateOf, so the first catch of a new day adds to the seed and not to
            // yesterday's count.
            core::Json state = stateOf(a, q);
            const int64_t goal = core::jsonInt(core::member(q, "EventCount"));
            const int64_t current = core::jsonInt(core::member(state, "current"));
            if (core::member(state, "rewarded") == core::Json(true) || current >= goal) continue;
            // With a goal of 10 and 8 so far, a catch of 5 stores 10 and reports the id; the next
            // catch skips the quest, as it has reached its goal.
            state["current"] = std::min(goal, current + fish);
            // Indexing a JSON number or array with a string key throws, so the feature is made an
            // object before the state is stored under the quest id.
            if (!a.features.contains(kFeature) || !a.features[kFeature].is_object()) a.features[kFeature] = core::Json::object();
            a.features[kFeature][std::to_string(idOf(q))] = std::move(state);
            moved.push_back(idOf(q));
        }
        return !moved.empty();
    });
    return moved;
}

core::Json LocalQuests::claim(int64_t userId, int64_t questId) {
    const core::Json* q = quest(questId);
    if (!q) return LocalWebService::refused("任务不存在");
    // The text used when the update fails without a more exact reason, for instance on a package
    // item that has no usable ItemId. The callback below replaces it when it knows better.
    const char* refusal = "领取失败，请稍后重试";
    core::Json reply = {{"IsSuccess", true}, {"Message", "领取成功"}, {"Items", core::Json::array()},
                        {"DiamondCount", 0}, {"WealthCount", 0}, {"Package", core::member(*q, "Package")}};
    const bool kept = _accounts->update(userId, [&](LocalAccount& a) {
        // The checks and the payment share one update callback, so the state that is judged
        // belongs to the same account object that is paid. A quest whose seed already meets the
        // goal can be claimed with nothing kept for it yet.
        core::Json state = stateOf(a, *q);
        if (core::jsonInt(core::member(state, "current")) < core::jsonInt(core::member(*q, "EventCount"))) {
            refusal = "任务尚未完成";
            return false;
        }
        if (core::member(state, "rewarded") == core::Json(true)) {
            refusal = "奖励已经领取过了";
            return false;
        }
        const core::Json& items = core::member(core::member(*q, "Package"), "PackageItem");
        for (const auto& item : items.is_array() ? items : core::Json::array()) {
            // An amount that is not a whole number from 0 to 1,000,000,000 counts as 0, so a
            // package can never take anything from the account.
            const int64_t amount = core::jsonWhole(core::member(item, "Param1"), 0, 1'000'000'000).value_or(0);
            switch (core::jsonInt(core::member(item, "PackageType"), -1)) {
                case rewardCode(RewardKind::Wealth):
                    a.wealth += amount;
                    // Added up because a package may hold several items of one type: amounts of
                    // 100 and 50 report a WealthCount of 150.
                    reply["WealthCount"] = core::jsonInt(reply["WealthCount"]) + amount;
                    break;
                case rewardCode(RewardKind::Diamond):
                    a.diamond += amount;
                    reply["DiamondCount"] = core::jsonInt(reply["DiamondCount"]) + amount;
                    break;
                case rewardCode(RewardKind::Item): {
                    auto itemId = core::jsonWhole(core::member(item, "ItemId"), 1);
                    if (!itemId) return false;
                    a.items[*itemId] += amount;
                    reply["Items"].push_back({{"ItemId", *itemId}, {"ItemCount", amount}});
                    break;
                }
                // Other types pay nothing here, yet the claim goes on and the quest is marked
                // rewarded; the client still sees them in the reply's Package.
                default: break;
            }
        }
        // The mark is stored along with the state's day, so a daily quest can be claimed again
        // once stateOf goes back to the seed, while one with "daily": false stays claimed.
        state["rewarded"] = true;
        if (!a.features.contains(kFeature) || !a.features[kFeature].is_object()) a.features[kFeature] = core::Json::object();
        a.features[kFeature][std::to_string(questId)] = std::move(state);
        return true;
    });
    if (!kept) {
        GC_LOG("local plaza: user {} may not claim quest {}: {}", userId, questId, refusal);
        return LocalWebService::refused(refusal);
    }
    // Raised only after the account has been updated, so a poller that sees the new count also
    // reads the paid state.
    ++_claims;
    GC_LOG("local plaza: user {} claimed quest {}", userId, questId);
    return reply;
}

namespace {

// The plaza's side: the logged-in user's quest objects, set again after a claim.
struct PlazaQuests {
    std::shared_ptr<LocalQuests> quests;
    // Null until login, like user at 0; refresh tests both before it does anything.
    Runtime* runtime = nullptr;
    int64_t user = 0;
    // The claim count at the last fill; any difference from claims() means the quest objects are
    // out of date.
    uint64_t seen = 0;
    std::string seenDay;  // the day the quest objects were filled on
    int poller = 0;

    ~PlazaQuests() {
        if (poller) core::theFrameInbox().removePoller(poller);
    }
    void fill() {
        // Both marks are taken before the quests are read. A claim that lands while the objects
        // are being built then still differs from seen and causes another fill at the next frame;
        // taken afterwards, it would be missed.
        seen = quests->claims();
        seenDay = today();
        for (auto& quest : quests->plazaQuests(user)) runtime->myself().setQuest(std::move(quest));
    }
    void refresh() {
        // A claim, or the day's change that starts the daily quests again.
        if (!runtime || !user || (quests->claims() == seen && today() == seenDay)) return;
        fill();
        refreshRoom(*runtime);
    }
    // The room user's quests set again where the account changed them (a
    // claim, caught fish); the room tells of each.
    void refreshRoom(Runtime& rt) {
        // Outside a room there is no session or no own user, and nothing is refreshed.
        RoomSession* session = rt.roomController().GetRoomSession();
        RoomUser* me = session ? session->GetMyself() : nullptr;
        if (!me) return;
        for (auto& fresh : quests->roomQuests(me->GetId(), roomGame(rt))) {
            auto held = me->quests.find(fresh->GetId());
            // Only quests placed at room entry are replaced, and only when their state differs, so
            // an unchanged quest raises no event. The day's change can count as a difference too,
            // as when a rewarded quest goes back to unrewarded.
            if (held == me->quests.end() || sameState(*held->second, *fresh)) continue;
            held->second = fresh;
            rt.roomController().dispatch(RoomControllerEventType::EVENT_QUEST_UPDATE_PROGRESS, {fresh, true});
        }
    }
    static int64_t roomGame(Runtime& rt) {
        RoomSession* session = rt.roomController().GetRoomSession();
        // Gives 0 when the user is in no room.
        return session && session->GetGameRoom() ? session->GetGameRoom()->GetGameId() : 0;
    }
    static bool sameState(const Quest& a, const Quest& b) {
        // Title, goal and package come from the fixed settings, so these three values are all that
        // can differ between two objects of the same quest on the same account, apart from the
        // completion flag that follows the status.
        return a.GetStatus() == b.GetStatus() && a.IsRewarded() == b.IsRewarded() &&
               a.GetEventCount(0) == b.GetEventCount(0);
    }
};

}  // namespace

void installLocalQuests(LocalBackend& backend) {
    auto quests = std::make_shared<LocalQuests>(backend.accounts, backend.features(kFeature));
    auto plaza = std::make_shared<PlazaQuests>();
    plaza->quests = quests;
    // The poller holds the state weakly. A strong pointer inside the inbox would keep PlazaQuests
    // alive, and its destructor, which removes the poller, would never run.
    std::weak_ptr<PlazaQuests> weak = plaza;
    plaza->poller = core::theFrameInbox().addPoller([weak] {
        if (auto p = weak.lock()) p->refresh();
    });
    // The plaza keeps the handlers, and with them the state, for its life.
    backend.plaza.onLogin([plaza](Runtime& rt, int64_t userId) {
        // Runtime and user are set before fill, which uses both. A later login replaces them and
        // fills for the new user.
        plaza->runtime = &rt;
        plaza->user = userId;
        plaza->fill();
    });
    backend.plaza.onRoomEntered([quests](Runtime&, const RoomInfo& room, RoomUser& me) {
        // These entries are what refreshRoom later looks up, so a room quest not set here would
        // get no updates.
        for (auto& quest : quests->roomQuests(me.GetId(), room.GetGameId())) me.quests[quest->GetId()] = quest;
    });
    backend.plaza.onFishCaught([plaza](Runtime& rt, int64_t userId, int64_t fish) {
        const auto moved = plaza->quests->caught(userId, fish, PlazaQuests::roomGame(rt));
        if (moved.empty() || !plaza->runtime) return;
        // The new objects are set before the events go out, so listeners receive the moved
        // progress and not the old.
        plaza->fill();
        const auto& held = rt.myself().GetQuests();
        // fill sets the list's quests only, and room quests have ids of their own, so a moved room
        // quest is left to refreshRoom below.
        for (int64_t id : moved)
            if (auto quest = held.find(id); quest != held.end())
                rt.plaza().dispatch(PlazaSessionEventType::EVENT_QUEST_UPDATE_PROGRESS, {quest->second, true});
        plaza->refreshRoom(rt);
    });
    using W = LocalWebService;
    backend.web.serve(W::Get, "/v2/UserQuests", W::SignedIn,
                      [quests](const W::Call& c) { return quests->list(c.user, c.number("CategoryId")); });
    backend.web.serve(W::Post, "/v2/TaskReward/(\\d+)", W::SignedIn, [quests](const W::Call& c) {
        return quests->claim(c.user, core::parseWhole(c.captures[0]).value_or(0));
    });
}

}  // namespace runtime::local
