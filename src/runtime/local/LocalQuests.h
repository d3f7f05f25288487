#pragma once
// The local backend's quests: the quest list of the deployment's settings
// ("quests" -> "list": each quest's id, title, category, goal, package, logo,
// app URL and the progress a user starts with), and per user the progress and
// the claims in the account file (features "quests" -> "<quest id>"). Serves
// "/v2/UserQuests" (the list, or one category's) and "/v2/TaskReward/<id>" (a
// claim, paid into the account); the fishing lobby's quests and red-packet
// tasks are read from the same list. The plaza holds the same quests as the
// user's quest objects (category `Category.Id`, 0 when none), set at login
// and brought up to date at the next frame after a claim. A room's own user
// gets, when the user enters the room, the room quests of the room's game
// ("quests" -> "rooms" -> "<game id>": rows of the list's form, kept per user
// the same way and claimed by the same route); after a claim in the room the
// room's quest is set again and the room raises the quest-progress event.
// Fish caught at the fishing table move the quests that count them, of the
// list and of the room's game, and the plaza (or the room, for a room quest)
// raises the quest-progress event for each. A quest starts again at the
// day's change (local midnight) from the progress a new user starts with,
// unless its row says "daily": false; the plaza's quest objects follow at the
// next frame.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "runtime/Quest.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct LocalBackend;

class LocalQuests {
public:
    LocalQuests(std::shared_ptr<LocalAccounts> accounts, core::Json settings);

    // The user's quests in list order; a category of 0 or less lists every one.
    core::Json list(int64_t userId, int64_t category) const;
    // The claim of a completed quest not yet rewarded; its package is paid.
    core::Json claim(int64_t userId, int64_t questId);

    // The user's quests as the plaza's quest objects, in list order; the
    // progress is the user's own, not capped at the goal.
    std::vector<core::RefPtr<Quest>> plazaQuests(int64_t userId) const;
    // The room quests of a game as the room user's quest objects, in their order.
    std::vector<core::RefPtr<Quest>> roomQuests(int64_t userId, int64_t gameId) const;
    // Adds caught fish to the user's unfinished quests that count them
    // (`CatchFish` true) of the list and of the game's room quests, up to
    // each one's goal; the ids of those that moved.
    std::vector<int64_t> caught(int64_t userId, int64_t fish, int64_t gameId = 0);
    // Grows by one at each claim paid (read on the main thread to refresh the plaza's quests).
    uint64_t claims() const { return _claims.load(); }

    static constexpr int kStatusInProgress = 1;
    static constexpr int kStatusComplete = 2;

private:
    const core::Json* quest(int64_t questId) const;
    const core::Json& roomRows(int64_t gameId) const;
    core::Json view(const core::Json& quest, const core::Json& state) const;
    std::vector<core::RefPtr<Quest>> questObjects(int64_t userId, const core::Json& rows) const;

    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _quests;
    // Game id (as text) -> that game's room quests.
    core::Json _rooms = core::Json::object();
    std::atomic<uint64_t> _claims{0};
};

void installLocalQuests(LocalBackend& backend);

}  // namespace runtime::local
