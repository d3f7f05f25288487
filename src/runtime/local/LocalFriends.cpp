/*
 * Runs a friends system whose other side is simulated: the players, applicants, first board
 * messages, gift prices and quests come from the deployment's settings, and what a user did with
 * them is kept in that user's account. LocalFriends holds the rules and changes accounts through
 * update callbacks. The helpers below it copy the result into the runtime's user record, and
 * installLocalFriends ties both to plaza requests, login and web routes. After a change the user
 * record is filled first and the event sent second, so a listener finds the new state.
 */
#include "runtime/local/LocalFriends.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "runtime/Contact.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/Quest.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace {

constexpr int kSearchById = 1;
constexpr int64_t kAgreed = 0;  // the answer that agrees to an application
constexpr int64_t kSessionLength = 3600;  // how long a player's last session lasted

std::string timeText(int64_t epoch) { return core::Clock::localText(epoch, "%Y-%m-%d %H:%M:%S"); }

// Returns a copy, or an empty array for anything that is not one. Callers can loop over the result
// without testing for missing data, and can replace the original inside an account while they do.
core::Json arrayOr(const core::Json& j) { return j.is_array() ? j : core::Json::array(); }

}  // namespace

LocalFriends::LocalFriends(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings)
    : _accounts(std::move(accounts)) {
    for (const auto& p : arrayOr(core::member(settings, "players"))) {
        // The user id is the key for every lookup, so a player without a positive one could never
        // be found and is dropped here.
        if (!p.is_object() || core::jsonInt(core::member(p, "userId")) <= 0) {
            GC_WARN("local plaza: a simulated player without a user id is left out");
            continue;
        }
        _players.push_back(p);
    }
    _applicants = arrayOr(core::member(settings, "applicants"));
    _boardSeed = arrayOr(core::member(settings, "boardMessages"));
    // Gifts are looked up by id as an object's keys, so anything but an object is ignored; present
    // then finds no price and refuses.
    if (core::member(settings, "gifts").is_object()) _gifts = core::member(settings, "gifts");
    _acceptAfter = core::jsonReal(core::member(settings, "acceptAfterSeconds"), 3);
    _quests = arrayOr(core::member(settings, "quests"));
}

// The pointer refers into _players, which the constructor fills, and is null for an unknown id. If
// two players share an id, the first one is found.
const core::Json* LocalFriends::player(int64_t userId) const {
    for (const auto& p : _players)
        if (core::jsonInt(core::member(p, "userId")) == userId) return &p;
    return nullptr;
}

// Turns a player's settings into login and logout times relative to now, so the simulated players
// never grow stale. neverSeen wins over awayMinutes and leaves the defaults of Seen.
LocalFriends::Seen LocalFriends::seen(const core::Json& p, int64_t now) {
    Seen s;
    if (core::jsonTruthy(core::member(p, "neverSeen"))) return s;
    const core::Json& away = core::member(p, "awayMinutes");
    // Without a number of minutes the player is online, logged in ten minutes ago, and the logout
    // belongs to the session before. With now at 100000 the login is 99400 and the logout 95800.
    if (!away.is_number()) {
        s.online = true;
        s.loginTime = now - 600;
        s.logoutTime = s.loginTime - kSessionLength;
        return s;
    }
    // For a player who is away, the logout is counted back from now and the login an hour before
    // it. Five minutes away at 100000 gives a logout of 99700 and a login of 96100.
    s.logoutTime = now - core::jsonInt(away) * 60;
    s.loginTime = s.logoutTime - kSessionLength;
    return s;
}

// The record for search results and friend applications. Its isOnline repeats the rule of seen
// without needing a time, so the two must be changed together, or a player looks online in one
// place and offline in another.
core::Json LocalFriends::plazaRecord(const core::Json& p) {
    return {{"userId", core::jsonInt(core::member(p, "userId"))},
            {"name", core::jsonText(core::member(p, "name"))},
            {"faceId", core::jsonInt(core::member(p, "faceId"))},
            {"customFaceId", 0},
            {"signature", core::jsonText(core::member(p, "signature"), "hello world")},
            {"aristocratLevel", core::jsonInt(core::member(p, "aristocratLevel"))},
            {"isOnline", !core::member(p, "awayMinutes").is_number() && !core::jsonTruthy(core::member(p, "neverSeen"))}};
}

core::Json LocalFriends::search(const std::string& text, int kind) const {
    core::Json found = core::Json::array();
    for (const auto& p : _players) {
        // Both kinds need an exact match. An id is compared as decimal text, so "0123" does not
        // find player 123, and every kind other than kSearchById compares names.
        const bool match = kind == kSearchById ? std::to_string(core::jsonInt(core::member(p, "userId"))) == text
                                               : core::jsonText(core::member(p, "name")) == text;
        if (match) found.push_back(plazaRecord(p));
    }
    return found;
}

// Returns a copy of the user's friends state, which stays valid after the account read here is
// gone. A missing account or a state of another type gives an empty object, so readers need no
// special case for new users.
core::Json LocalFriends::state(int64_t userId) const {
    auto a = _accounts->find(userId);
    if (!a) return core::Json::object();
    const core::Json& s = core::member(a->features, kFeature);
    return s.is_object() ? s : core::Json::object();
}

std::vector<int64_t> LocalFriends::friendsOf(int64_t userId) const {
    std::vector<int64_t> out;
    const core::Json own = state(userId);
    // Stored ids that no longer name a simulated player are left out but stay in the account. Each
    // id returned therefore has a player, which fillContacts depends on when it follows the
    // pointer.
    for (const auto& id : arrayOr(core::member(own, "friends")))
        if (player(core::jsonInt(id))) out.push_back(core::jsonInt(id));
    return out;
}

bool LocalFriends::isFriend(int64_t userId, int64_t other) const {
    const auto ids = friendsOf(userId);
    return std::find(ids.begin(), ids.end(), other) != ids.end();
}

bool LocalFriends::addFriend(int64_t userId, int64_t other) {
    // Unknown players and existing friends are turned away before the account is touched.
    // becomeFriends takes false to mean that nothing changed and announces nothing.
    if (!player(other) || isFriend(userId, other)) return false;
    return _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& s = a.features[kFeature];
        // A new user has no state yet, so the object and its list are created on the first friend.
        // Without this, push_back would meet whatever type was stored before.
        if (!s.is_object()) s = core::Json::object();
        if (!s["friends"].is_array()) s["friends"] = core::Json::array();
        s["friends"].push_back(other);
        return true;
    });
}

bool LocalFriends::removeFriend(int64_t userId, int64_t other) {
    // Passing this test means that the account already holds a state object with a friends list,
    // so the callback can index into it directly.
    if (!isFriend(userId, other)) return false;
    return _accounts->update(userId, [&](LocalAccount& a) {
        core::Json kept = core::Json::array();
        // The list is rebuilt without the id instead of erasing one entry, so a friend stored
        // twice is removed completely.
        for (const auto& id : arrayOr(a.features[kFeature]["friends"]))
            if (core::jsonInt(id) != other) kept.push_back(id);
        a.features[kFeature]["friends"] = kept;
        return true;
    });
}

// Suggests players who are not yet friends, starting one place further on each call so that
// repeated requests show different ones.
core::Json LocalFriends::recommend(int64_t userId, int64_t limit, int64_t now) {
    const auto friends = friendsOf(userId);
    std::vector<const core::Json*> candidates;
    for (const auto& p : _players)
        if (std::find(friends.begin(), friends.end(), core::jsonInt(core::member(p, "userId"))) == friends.end())
            candidates.push_back(&p);
    core::Json list = core::Json::array();
    size_t start = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The cursor belongs to the limit and not to the user, and the lock guards the shared map.
        // With 8 candidates and a limit of 6, the first call lists positions 0 to 5 and the second
        // 1 to 6.
        start = _cursors[limit]++;
    }
    const size_t n = candidates.size();
    // Running i only up to n lists nobody twice when there are fewer candidates than the limit.
    // With no candidates the loop does not start, so the remainder by n is never taken with 0.
    for (size_t i = 0; i < n && static_cast<int64_t>(list.size()) < limit; ++i) {
        const core::Json& p = *candidates[(start + i) % n];
        const Seen s = seen(p, now);
        const int64_t level = core::jsonInt(core::member(p, "aristocratLevel"));
        list.push_back({{"user_id", core::jsonInt(core::member(p, "userId"))},
                        {"nick_name", core::jsonText(core::member(p, "name"))},
                        {"face_id", core::jsonInt(core::member(p, "faceId"))},
                        {"signature", core::jsonText(core::member(p, "signature"), "hello world")},
                        {"aristocrat", level > 0},
                        {"user_aristocrat_level", level},
                        {"login_date", s.loginTime},
                        {"logout_date", s.logoutTime}});
    }
    return {{"success", true}, {"data", {{"friend_list", list}}}};
}

core::Json LocalFriends::board(int64_t userId, int64_t now) {
    // The first visit copies the configured messages into the account. The seeded flag, and not an
    // empty board, marks that as done, so a user who deletes every message does not get them back.
    if (const core::Json own = state(userId); !core::jsonTruthy(core::member(own, "seeded"))) {
        _accounts->update(userId, [&](LocalAccount& a) {
            core::Json& s = a.features[kFeature];
            if (!s.is_object()) s = core::Json::object();
            core::Json mails = arrayOr(s["board"]);
            int64_t next = 1;
            for (const auto& m : _boardSeed) {
                const int64_t sender = core::jsonInt(core::member(m, "senderId"));
                // A message from an unknown sender is skipped without using up a mail id, so the
                // ids of one seeding run stay consecutive from 1.
                if (!player(sender)) continue;
                mails.push_back({{"mail_id", next++},
                                 {"mail_type", kBoardMailType},
                                 {"sender_id", sender},
                                 {"mail_body", core::jsonText(core::member(m, "body"))},
                                 {"create_time", timeText(now - core::jsonInt(core::member(m, "minutesAgo")) * 60)}});
            }
            // The creation times are fixed as text at this point: a message set to 90 minutes ago
            // is dated 5400 seconds before the first visit and ages normally from then on.
            s["board"] = mails;
            s["seeded"] = true;
            return true;
        });
    }
    // The state is read again because the copy tested above was taken before the seeding.
    const core::Json own = state(userId);
    const core::Json mails = arrayOr(core::member(own, "board"));
    return {{"success", true}, {"total_count", mails.size()}, {"data", mails}};
}

// Copies every mail except the one asked for. The callback returns found, so an id that is not on
// the board is reported as no change, and the caller gets false.
bool LocalFriends::deleteBoardMail(int64_t userId, int64_t mailId) {
    bool found = false;
    _accounts->update(userId, [&](LocalAccount& a) {
        core::Json kept = core::Json::array();
        for (const auto& m : arrayOr(a.features[kFeature]["board"])) {
            if (core::jsonInt(core::member(m, "mail_id")) == mailId) found = true;
            else kept.push_back(m);
        }
        a.features[kFeature]["board"] = kept;
        return found;
    });
    return found;
}

// Pays for a gift to a friend. Only the sender's wealth changes, since the receiver is a simulated
// player without an account here.
int LocalFriends::present(int64_t userId, int64_t presentId, int64_t friendId) {
    const core::Json& price = core::member(_gifts, std::to_string(presentId));
    // A gift without a numeric price, or a receiver who is not a friend, fails before any account
    // is touched.
    if (!price.is_number() || !isFriend(userId, friendId)) return MALL_BUY_ERR_FAILURE;
    // The code starts as a failure and is replaced inside the callback, so an update that never
    // reaches the callback is still reported as failed.
    int code = MALL_BUY_ERR_FAILURE;
    _accounts->update(userId, [&](LocalAccount& a) {
        if (a.wealth < core::jsonInt(price)) {
            code = MALL_BUY_ERR_WEALTH_NOT_ENOUGH;
            return false;
        }
        a.wealth -= core::jsonInt(price);
        code = MALL_BUY_ERR_SUCCESS;
        return true;
    });
    return code;
}

// ---- friend quests ----

namespace {

// The pointer refers into the array passed in, so that array has to outlive it. It serves both the
// configured quests and the list made by questsOf, as both name their key "id".
const core::Json* questIn(const core::Json& quests, int64_t id) {
    for (const auto& q : quests)
        if (core::jsonInt(core::member(q, "id")) == id) return &q;
    return nullptr;
}

}  // namespace

// Lists the quests the user can see now. In a chain of 1, 2 and 3 with quest 1 rewarded, the
// result is 1 and 2; quest 3 appears once 2 has been rewarded.
core::Json LocalFriends::questsOf(int64_t userId) const {
    const core::Json st = state(userId);
    const core::Json rewarded = arrayOr(core::member(st, "rewarded"));
    auto isRewarded = [&](int64_t id) { return std::any_of(rewarded.begin(), rewarded.end(), [&](const core::Json& r) { return core::jsonInt(r) == id; }); };
    const int64_t count = static_cast<int64_t>(friendsOf(userId).size());
    // Chain heads: quests no other quest leads to.
    std::vector<int64_t> heads;
    for (const auto& q : _quests) {
        const int64_t id = core::jsonInt(core::member(q, "id"));
        // A quest that another one names as its next is reached through that chain. Taking it as a
        // head too would list it twice or show it too early.
        const bool led = std::any_of(_quests.begin(), _quests.end(),
                                     [&](const core::Json& o) { return core::jsonInt(core::member(o, "nextQuestId")) == id; });
        if (!led) heads.push_back(id);
    }
    core::Json out = core::Json::array();
    for (int64_t id : heads) {
        for (const core::Json* q = questIn(_quests, id); q; ) {
            const int64_t qid = core::jsonInt(core::member(*q, "id"));
            const int64_t need = core::jsonInt(core::member(*q, "friends"), 1);
            // done here means that the reward was taken. Such a quest stays complete in the list
            // even if the user later has fewer friends than it needs.
            const bool done = isRewarded(qid);
            out.push_back({{"id", qid},
                           {"nextQuestId", core::jsonInt(core::member(*q, "nextQuestId"))},
                           {"title", core::jsonText(core::member(*q, "title"))},
                           {"done", done || count >= need},
                           {"rewarded", done},
                           {"count", std::min(count, need)},
                           {"need", need},
                           {"wealth", core::jsonInt(core::member(*q, "wealth"))}});
            // The first quest without its reward ends the chain, whether or not it is complete, so
            // the next one opens only by claiming.
            if (!done) break;
            const int64_t next = core::jsonInt(core::member(*q, "nextQuestId"));
            // A next id of 0 ends the chain, and so does an id that names no configured quest.
            q = next && next != qid ? questIn(_quests, next) : nullptr;
        }
    }
    return out;
}

core::Json LocalFriends::claimQuest(int64_t userId, int64_t questId) {
    // A null reply means that the id is no friend quest, which is different from a refusal. The
    // web route turns it into an empty object.
    if (!questIn(_quests, questId)) return nullptr;
    // Goes through the visible list, so a quest further down a chain is refused like an incomplete
    // one, even if the user has enough friends for it. The list is kept in a local variable
    // because mine points into it.
    const core::Json held = questsOf(userId);
    const core::Json* mine = questIn(held, questId);
    if (!mine || !core::jsonTruthy(core::member(*mine, "done")) || core::jsonTruthy(core::member(*mine, "rewarded")))
        return LocalWebService::refused("任务尚未完成");
    const int64_t wealth = core::jsonInt(core::member(*mine, "wealth"));
    const bool paid = _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& s = a.features[kFeature];
        if (!s.is_object()) s = core::Json::object();
        if (!s["rewarded"].is_array()) s["rewarded"] = core::Json::array();
        // The mark and the wealth go into one account update, so neither is stored without the
        // other. The mark is what opens the next quest in questsOf.
        s["rewarded"].push_back(questId);
        a.wealth += wealth;
        return true;
    });
    if (!paid) return LocalWebService::refused("领取失败，请稍后重试");
    GC_LOG("local plaza: user {} claimed friend quest {}", userId, questId);
    return {{"IsSuccess", true}, {"Message", "领取成功"}, {"WealthCount", wealth}, {"DiamondCount", 0},
            {"TicketCount", 0}, {"Items", core::Json::array()}};
}

// ---- the plaza's side ----

namespace {

// Rebuilds the user's contacts from the account, so friends removed since the last fill disappear
// as well.
void fillContacts(Runtime& rt, const LocalFriends& friends, int64_t user) {
    Myself& me = rt.myself();
    std::vector<int64_t> old;
    // The ids are gathered first so that the contacts are not changed while they are being walked.
    for (const auto& [id, c] : me.GetContacts()) old.push_back(id);
    for (int64_t id : old) me.removeContact(id);
    // The server's time is used once it is known; until then it is 0, and the local clock stands
    // in so that logout times do not fall before 1970.
    const int64_t now = rt.plaza().GetServerTime() ? rt.plaza().GetServerTime() : std::time(nullptr);
    for (int64_t id : friends.friendsOf(user)) {
        // Following the pointer without a test relies on friendsOf returning only ids that have a
        // player.
        const core::Json& p = *friends.player(id);
        auto c = core::make<Contact>();
        const auto seen = LocalFriends::seen(p, now);
        c->id = id;
        c->nickname = core::jsonText(core::member(p, "name"));
        c->faceId = core::jsonInt(core::member(p, "faceId"));
        c->signature = core::jsonText(core::member(p, "signature"), "hello world");
        c->aristocratLevel = core::jsonInt(core::member(p, "aristocratLevel"));
        c->gender = core::jsonInt(core::member(p, "gender"));
        c->online = seen.online;
        c->logoutTime = seen.logoutTime;
        me.setContact(c);
    }
}

constexpr int64_t kFriendQuestCategory = 2;

// The user's friend quests in the user record; each one that changed is announced.
void fillQuests(Runtime& rt, const LocalFriends& friends, int64_t user, bool announce) {
    Myself& me = rt.myself();
    for (const auto& q : friends.questsOf(user)) {
        const int64_t id = core::jsonInt(core::member(q, "id"));
        const bool done = core::jsonTruthy(core::member(q, "done"));
        const bool rewarded = core::jsonTruthy(core::member(q, "rewarded"));
        const int64_t count = core::jsonInt(core::member(q, "count"));
        auto it = me.GetQuests().find(id);
        // The test for a missing quest comes first, since the others read through the iterator.
        // Comparing state and count keeps an unchanged quest from being announced at every fill.
        const bool changed = it == me.GetQuests().end() || it->second->complete != done ||
                             it->second->rewarded != rewarded || it->second->GetEventCount(0) != count;
        if (!changed) continue;
        // A changed quest is replaced by a new object that is complete before setQuest hands it
        // over, and the event carries that same object.
        auto quest = core::make<Quest>();
        quest->id = id;
        quest->nextQuestId = core::jsonInt(core::member(q, "nextQuestId"));
        quest->categoryId = core::Value(kFriendQuestCategory);
        quest->status = done ? 2 : QUEST_STATUS_ACCEPT;
        quest->complete = done;
        quest->rewarded = rewarded;
        quest->title = core::jsonText(core::member(q, "title"));
        quest->eventCounts = {count};
        quest->reqEventCounts = {core::jsonInt(core::member(q, "need"))};
        quest->givePkg = core::make<QuestGivePkg>();
        quest->givePkg->giveItems.push_back({0, core::jsonInt(core::member(q, "wealth")), 0});
        me.setQuest(quest);
        if (announce) rt.plaza().dispatch(PlazaSessionEventType::EVENT_QUEST_UPDATE_PROGRESS, {quest, true});
    }
}

}  // namespace

// Registers the friends feature. The handlers share one LocalFriends by shared pointer, while the
// plaza is captured by reference and so has to outlive them.
void installLocalFriends(LocalBackend& backend) {
    auto friends = std::make_shared<LocalFriends>(backend.accounts, backend.features(LocalFriends::kFeature));
    LocalPlaza& plaza = backend.plaza;
    using E = PlazaSessionEventType;

    // The applicants apply a while after each login to a user who is not yet
    // their friend; a claim made on the web service fills the quests again at
    // the next frame.
    backend.followAccounts(
        [&plaza, friends](Runtime& rt, int64_t user) {
            fillContacts(rt, *friends, user);
            // At login the quests are filled silently, because none of them is news then. The
            // second callback passes true and announces what changed.
            fillQuests(rt, *friends, user, false);
            for (const auto& a : friends->applicants()) {
                const int64_t id = core::jsonInt(core::member(a, "userId"));
                const core::Json* p = friends->player(id);
                // Applicants who are no configured player, or are friends already, do not apply.
                if (!p || friends->isFriend(user, id)) continue;
                core::Json record = LocalFriends::plazaRecord(*p);
                record["verifyText"] = core::jsonText(core::member(a, "verifyText"), "hello world");
                const double after = core::jsonReal(core::member(a, "afterSeconds"), 5);
                plaza.after(after, [&plaza, user, record, friends, id](Runtime& later) {
                    // The wait gives the user time to log out, switch accounts or make the friend
                    // another way, so both conditions are tested again before the application is
                    // shown.
                    if (plaza.loggedInUser() != user || friends->isFriend(user, id)) return;
                    GC_LOG("local plaza: player {} applies to be a friend of user {}", id, user);
                    later.plaza().dispatch(E::EVENT_CONTACT_USER_VERIFY, {record});
                });
            }
        },
        [friends](Runtime& rt, int64_t user) { fillQuests(rt, *friends, user, true); });
    plaza.serve("SendQueryContacts", [&plaza, friends](Runtime& rt, const Request&) {
        fillContacts(rt, *friends, plaza.loggedInUser());
        rt.plaza().dispatch(E::EVENT_CONTACT_USER_UPDATE, {});
    });
    plaza.serve("SendSearchUser", [friends](Runtime& rt, const Request& r) {
        const std::string text = r.args.empty() ? std::string() : r.args[0].toText();
        // A request without a kind searches by id. Without a text it finds nobody that way, as no
        // id has empty text.
        const int kind = r.args.size() > 1 ? static_cast<int>(r.args[1].toInt()) : kSearchById;
        rt.plaza().dispatch(E::EVENT_USER_SEARCH_USER, {friends->search(text, kind)});
    });
    // The last step both of a request the user sent and of an application the user accepted. It
    // does nothing if another user is logged in by now or the two are friends already.
    auto becomeFriends = [&plaza, friends](Runtime& rt, int64_t user, int64_t other) {
        if (plaza.loggedInUser() != user || !friends->addFriend(user, other)) return;
        GC_LOG("local plaza: user {} and player {} are friends", user, other);
        fillContacts(rt, *friends, user);
        rt.plaza().dispatch(E::EVENT_CONTACT_USER_UPDATE, {});
        // Quests come after the friend is stored, because their counts are taken from the stored
        // friends list.
        fillQuests(rt, *friends, user, true);
    };
    plaza.serve("SendAddFriend", [&plaza, friends, becomeFriends](Runtime&, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        const int64_t other = r.args.empty() ? 0 : r.args[0].toInt();
        // Nobody answers a request to an unknown player or an existing friend, so the client gets
        // no event at all.
        if (!friends->player(other) || friends->isFriend(user, other)) {
            GC_LOG("local plaza: user {} asked {} to be a friend: nobody to answer", user, other);
            return;
        }
        GC_LOG("local plaza: user {} asked player {} to be a friend", user, other);
        // Simulated players always agree, after the configured delay. becomeFriends checks the
        // user and the friendship again when the time comes.
        plaza.after(friends->acceptAfterSeconds(),
                    [becomeFriends, user, other](Runtime& rt) { becomeFriends(rt, user, other); });
    });
    plaza.serve("SendAddFriendAnswer", [&plaza, becomeFriends](Runtime& rt, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        const int64_t other = r.args.empty() ? 0 : r.args[0].toInt();
        // A missing answer becomes -1, which is not kAgreed, so an incomplete request never makes
        // a friend.
        const int64_t answer = r.args.size() > 1 ? r.args[1].toInt() : -1;
        GC_LOG("local plaza: user {} answered player {}'s application with {}", user, other, answer);
        if (answer == kAgreed) becomeFriends(rt, user, other);
    });
    plaza.serve("SendAddRemoveContactUser", [&plaza, friends](Runtime& rt, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        const int64_t other = r.args.empty() ? 0 : r.args[0].toInt();
        if (!friends->removeFriend(user, other)) return;
        GC_LOG("local plaza: user {} removed friend {}", user, other);
        // Only this one contact is taken out, and before the event, so a listener no longer finds
        // the removed friend.
        rt.myself().removeContact(other);
        rt.plaza().dispatch(E::EVENT_CONTACT_USER_REMOVE, {});
    });
    plaza.serve("SendContactMessage", [&plaza, friends](Runtime& rt, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        const int64_t other = r.args.empty() ? 0 : r.args[0].toInt();
        const std::string text = r.args.size() > 1 ? r.args[1].toText() : std::string();
        // Messages go only to friends and must have text. The event hands the message back to the
        // client, and nothing is stored.
        if (!friends->isFriend(user, other) || text.empty()) return;
        GC_LOG("local plaza: user {} left a message for friend {}", user, other);
        rt.plaza().dispatch(E::EVENT_USER_CONTACT_MESSAGE, {other, text});
    });
    plaza.serve("SendMallPresent", [&plaza, friends](Runtime& rt, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        const int64_t presentId = r.args.empty() ? 0 : r.args[0].toInt();
        // The friend's id is the fourth argument; a shorter request gives 0, which no player has,
        // so the present fails.
        const int64_t friendId = r.args.size() > 3 ? r.args[3].toInt() : 0;
        // While a table holds the user's wealth the present is refused without looking at the
        // account, so a price is not taken from an amount that is in play.
        const int code = plaza.tableHoldsWealth() ? MALL_BUY_ERR_FAILURE : friends->present(user, presentId, friendId);
        GC_LOG("local plaza: user {} sent present {} to friend {}: code {}", user, presentId, friendId, code);
        // Announced before the result, so the lower wealth is known by the time the client handles
        // the purchase code.
        if (code == MALL_BUY_ERR_SUCCESS) plaza.announceOutsideChanges();
        rt.plaza().dispatch(E::EVENT_MALL_PRESENT, {code});
    });

    using W = LocalWebService;
    // A claim of a quest of the quest list is LocalQuests' answer; this one adds
    // nothing to it (an empty object) for those, and answers the friend quests.
    backend.web.serve(W::Post, "/v2/TaskReward/(\\d+)", W::SignedIn, [friends](const W::Call& c) {
        // The route's pattern admits any number of digits, so a number that parseWhole does not
        // accept is possible and becomes 0.
        core::Json reply = friends->claimQuest(c.user, core::parseWhole(c.captures[0]).value_or(0));
        return reply.is_null() ? core::Json::object() : reply;
    });
    backend.web.serve(W::Get, "/ms/individual/user/friends", W::ServiceSignedIn, [friends](const W::Call& c) {
        // A missing, zero or negative limit becomes 6. The limit also selects the cursor in
        // recommend, so requests with different limits move on independently.
        const int64_t limit = c.number("limit") > 0 ? c.number("limit") : 6;
        return friends->recommend(c.user, limit, std::time(nullptr));
    });
    // The micro-service's contact mail: the board is type 3; no other type is sent here.
    backend.web.serve(W::Get, "/ms/user/mail", W::ServiceSignedIn, [friends](const W::Call& c) {
        // Other mail types get a successful empty page, and the check comes first so that asking
        // for them does not seed the board.
        if (c.number("mail_type") != LocalFriends::kBoardMailType)
            return core::Json{{"success", true}, {"total_count", 0}, {"data", core::Json::array()}};
        return friends->board(c.user, std::time(nullptr));
    });
    // Acknowledged without touching the account: the board keeps no state that this request could
    // change.
    backend.web.serve(W::Put, "/ms/user/mail/(\\d+)", W::ServiceSignedIn,
                      [](const W::Call&) { return core::Json{{"success", true}}; });
    backend.web.serve(W::Delete, "/ms/user/mail/(\\d+)", W::ServiceSignedIn, [friends](const W::Call& c) {
        const int64_t id = core::parseWhole(c.captures[0]).value_or(0);
        const bool ok = friends->deleteBoardMail(c.user, id);
        if (ok) GC_LOG("local plaza: user {} deleted board mail {}", c.user, id);
        return core::Json{{"success", ok}};
    });
}

}  // namespace runtime::local
