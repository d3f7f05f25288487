#pragma once
// The battle's discount packs as the user's quests: each pack is bound to a
// quest of the discount-pack category, open until its pack (a recharge of
// the mall, bought once) has been paid. The quests reach the user record at
// login and are marked rewarded as soon as their pack is paid, in the battle
// too. Seed data: the deployment's "packs" feature (docs/local-backend.md).
#include <cstdint>
#include <vector>

#include "core/Json.h"

namespace runtime::local {

struct LocalBackend;

struct PackQuest {
    int64_t questId = 0;
    int64_t rechargeId = 0;
};

// The "packs" feature data: {"category": n, "quests": [{"id", "rechargeId"}]};
// false, with error naming the key, when it is not in that format.
bool readPackQuests(const core::Json& j, int64_t& category, std::vector<PackQuest>& out, std::string& error);

void installLocalPacks(LocalBackend& backend);

}  // namespace runtime::local
