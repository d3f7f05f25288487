/*
 * Shows the mall's one-time packs as quests on the user record. The feature data is read once at
 * installation; after that two account callbacks work on a shared PackState. The first remembers
 * the runtime and user and creates the quests, and the second marks those whose pack has since
 * been paid.
 */
#include "runtime/local/LocalPacks.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "runtime/Myself.h"
#include "runtime/Quest.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalMall.h"

namespace runtime::local {

namespace {

// What the feature keeps while its plaza lives: the quests, and the user
// record to mark them on.
struct PackState {
    int64_t category = 0;
    std::vector<PackQuest> quests;
    std::shared_ptr<LocalMall> mall;
    // Null until the first account callback sets it together with the user.
    Runtime* runtime = nullptr;
    int64_t user = 0;

    // Payment is inferred: a recharge the mall no longer lets this user buy counts as paid. This
    // holds only for packs sold once, and without a mall no pack counts as paid.
    bool paid(const PackQuest& q) const { return mall && !mall->mayBuyRecharge(user, q.rechargeId); }
    void fill() {
        if (!runtime) return;
        for (const auto& q : quests) {
            auto quest = core::make<Quest>();
            quest->id = q.questId;
            quest->categoryId = category;
            quest->rewarded = paid(q);
            quest->complete = quest->rewarded;
            runtime->myself().setQuest(quest);
        }
    }
    // A pack paid since (in the battle too): its quest is rewarded now.
    void refresh() {
        const auto& held = runtime->myself().GetQuests();
        for (const auto& q : quests) {
            auto it = held.find(q.questId);
            // The mall is asked last, and only about quests that are present and still open, so
            // each payment is marked and logged once.
            if (it != held.end() && !it->second->rewarded && paid(q)) {
                it->second->rewarded = it->second->complete = true;
                GC_LOG("local packs: quest {} of user {} is rewarded, its pack {} paid", q.questId, user, q.rechargeId);
            }
        }
    }
};

}  // namespace

// Null data is valid and means no quests; category and error then keep the caller's values. One
// malformed row rejects the whole list, so the caller never gets half of it.
bool readPackQuests(const core::Json& j, int64_t& category, std::vector<PackQuest>& out, std::string& error) {
    out.clear();
    if (j.is_null()) return true;
    // Set ahead of the checks so that each early return carries a name; success clears it at the
    // end.
    error = "packs";
    if (!j.is_object() || !j.contains("category") || !j["category"].is_number_integer() || !j.contains("quests") ||
        !j["quests"].is_array())
        return false;
    category = j["category"].get<int64_t>();
    for (const auto& q : j["quests"]) {
        if (!q.is_object() || !q.contains("id") || !q["id"].is_number_integer() || !q.contains("rechargeId") ||
            !q["rechargeId"].is_number_integer()) {
            error = "packs.quests";
            out.clear();
            return false;
        }
        out.push_back({q["id"].get<int64_t>(), q["rechargeId"].get<int64_t>()});
    }
    error.clear();
    return true;
}

void installLocalPacks(LocalBackend& backend) {
    auto state = std::make_shared<PackState>();
    std::string error;
    // Malformed data is noted among the backend's refusals and the feature stays off.
    if (!readPackQuests(backend.features("packs"), state->category, state->quests, error)) {
        backend.refusals.push_back("packs: \"" + error + "\" is not in the format");
        return;
    }
    if (state->quests.empty()) return;
    state->mall = backend.mall;
    // Both callbacks hold the state, which keeps it alive after this function returns.
    backend.followAccounts(
        [state](Runtime& rt, int64_t userId) {
            state->runtime = &rt;
            state->user = userId;
            state->fill();
        },
        [state](Runtime&, int64_t) { state->refresh(); });
}

}  // namespace runtime::local
