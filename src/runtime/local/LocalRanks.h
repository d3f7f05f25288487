#pragma once
// The local backend's rankings: the other players of the deployment's
// settings ("ranks" -> "players", with their wealth, won rounds, online time
// and praise) ranked with the user, whose figures come from the account (its
// wealth) and the account file's features "ranks" (won rounds, online time,
// whether the user takes part in each ranking, the signature, praises given).
// Serves "/v2/Rank/UserWealth", "/v2/Rank/GameWinRound",
// "/v2/Rank/UserEnliven", "/v2/Rank/EditRBStatus", "/v2/Rank/EditSignATure",
// "/v2/Rank/UserPraise" and the fishing catch ranking "/v2/Ranking/6/current"
// (the players that have a `Score`, and the user's score from the account's
// features or the settings' "self").
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct LocalBackend;

class LocalRanks {
public:
    // The ranking kinds: won rounds, online time, caught fish, wealth.
    enum Kind : int { WinRounds = 4, OnlineTime = 5, CatchFish = 6, Wealth = 7 };

    LocalRanks(std::shared_ptr<LocalAccounts> accounts, core::Json settings);

    // Records in rank order, TotalCount and the user's own record (MySelf).
    core::Json ranking(int64_t userId, Kind kind) const;
    core::Json editStatus(int64_t userId, int64_t kind, int64_t status);
    core::Json editSignature(int64_t userId, const std::string& text);
    core::Json praise(int64_t userId, int64_t clickUserId);

private:
    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _players;
    core::Json _self;
};

void installLocalRanks(LocalBackend& backend);

}  // namespace runtime::local
