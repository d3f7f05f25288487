#pragma once
// Friends on the local backend: a few simulated players (their VIP levels,
// mottos, and whether they are online or left minutes, hours or over a month
// ago), each user's friends among them, the user's message board (mails of
// type 3 on the micro-service) and the gifts sent to friends.
//
// localPlaza.features.friends:
//   players      [{userId, name, faceId, signature, aristocratLevel, gender,
//                  awayMinutes (absent: online), neverSeen}]
//   applicants   [{userId, verifyText, afterSeconds}]: players who apply to
//                every user who is not yet their friend, that long after a login
//   acceptAfterSeconds: how long a player takes to accept a friend request
//   boardMessages [{senderId, body, minutesAgo}]: put on each user's board once
//   gifts        {"present id": price in wealth}
//   quests       [{id, nextQuestId, title, friends (how many make it done), wealth}]:
//                the friend-quest chains (category 2); the next quest of a chain
//                is given once the one before is rewarded
// Per user (features.friends): friends (ids), board (mails), seeded, rewarded (quest ids).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

class LocalFriends {
public:
    static constexpr const char* kFeature = "friends";
    static constexpr int64_t kBoardMailType = 3;

    LocalFriends(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings);

    // A player by id, or null.
    const core::Json* player(int64_t userId) const;
    // The plaza record of a player: userId, name, faceId, customFaceId,
    // signature, aristocratLevel, isOnline.
    static core::Json plazaRecord(const core::Json& player);
    // The players a search finds: by id (kind 1) or by nickname (kind 2).
    core::Json search(const std::string& text, int kind) const;
    // Up to limit players who are not the user's friends, as the micro-service
    // lists recommended users; every call of a limit starts one further along the list.
    core::Json recommend(int64_t userId, int64_t limit, int64_t now);

    std::vector<int64_t> friendsOf(int64_t userId) const;
    bool isFriend(int64_t userId, int64_t other) const;
    // False when other is no player, already a friend or the account did not save.
    bool addFriend(int64_t userId, int64_t other);
    bool removeFriend(int64_t userId, int64_t other);

    // The user's board as the micro-service lists mails of type 3.
    core::Json board(int64_t userId, int64_t now);
    bool deleteBoardMail(int64_t userId, int64_t mailId);

    // A present to a friend: the mall's result code (0 sent).
    int present(int64_t userId, int64_t presentId, int64_t friendId);

    // The friend quests the user holds now, in chain order: {id, nextQuestId,
    // title, done, rewarded, count, need, wealth}.
    core::Json questsOf(int64_t userId) const;
    // The reward of a friend quest (TaskReward's answer), or null for a quest not of this feature.
    core::Json claimQuest(int64_t userId, int64_t questId);

    const core::Json& applicants() const { return _applicants; }
    double acceptAfterSeconds() const { return _acceptAfter; }

    // When and how a player was last seen, for the contact record.
    struct Seen {
        bool online = false;
        int64_t logoutTime = 0;  // epoch seconds, 0 = never
        int64_t loginTime = 0;
    };
    static Seen seen(const core::Json& player, int64_t now);

private:
    core::Json state(int64_t userId) const;

    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _players = core::Json::array();
    core::Json _applicants = core::Json::array();
    core::Json _boardSeed = core::Json::array();
    core::Json _gifts = core::Json::object();
    core::Json _quests = core::Json::array();
    double _acceptAfter = 3;
    std::mutex _mutex;  // the recommendation cursors, moved on the web service's thread
    std::map<int64_t, size_t> _cursors;  // by limit: the first-open grid and the finder page each go round
};

}  // namespace runtime::local
