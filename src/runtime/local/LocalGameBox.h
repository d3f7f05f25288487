#pragma once
// Private rooms on the local backend: the plaza creates a box for the user
// (a six-digit number, kept in the account under "gameBox"), tells the client
// of it, joins a box by its number (the room of the box's game in the game
// tree), sends the user's boxes again on request; the web service answers the
// records query with the records seeded in the settings.
#include <cstdint>
#include <string>

#include "core/Json.h"

namespace runtime::local {

struct LocalBackend;

void installLocalGameBox(LocalBackend& backend);

namespace game_box {
// The records of the settings that belong to the games of a query's list
// ("410&296&..."), newer than since: the answer of "/v2/GameBox/RoundLogs".
core::Json roundLogs(const core::Json& seeded, const std::string& gameList, int64_t since);
// The round of the records with this game and save id, or nothing.
const core::Json* findRound(const core::Json& seeded, int64_t gameId, const std::string& saveId);
// The next box number: six digits from first (100001 when first is not six
// digits), the first that none of taken holds.
int64_t nextBoxCode(const core::Json& taken, int64_t first);
}  // namespace game_box

}  // namespace runtime::local
