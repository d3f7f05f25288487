#pragma once
// The one table of how a reward is pictured and named by its kind, shared by
// the hall's screens and plug-ins, the activities and the fishing app: wealth
// and diamonds (and tickets, where a reply gives them) have a fixed picture
// and name; an item is pictured by its id from the app's own item source; any
// other kind shows the default picture with the row's own name.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "hall/uibehave_3/config/ClientString.h"
#include "runtime/RewardKind.h"

namespace hall {

// An icon and the name shown under it.
struct RewardIcon {
    std::string icon;
    std::string name;
    friend bool operator==(const RewardIcon&, const RewardIcon&) = default;
};

inline constexpr const char* kDefaultRewardIcon = "images/Package3/default.png";

// The kinds pictured without an id.
struct RewardKindRow {
    runtime::RewardKind kind;
    const char* icon;
    std::string_view name;
};
inline constexpr std::array<RewardKindRow, 3> kRewardKindRows{{
    {runtime::RewardKind::Wealth, "images/Task3/wealth.png", ClientString::STRING_SCORE_TYPE_WEALTH},
    {runtime::RewardKind::Diamond, "images/Task3/diamond.png", ClientString::STRING_SCORE_TYPE_DIAMOND},
    {runtime::RewardKind::Ticket, "images/Misc3/ticket_img.png", ClientString::STRING_SCORE_TYPE_TICKET},
}};

// The picture and name of wealth, diamonds or tickets; an item, which needs
// its id, gets the default picture and no name.
RewardIcon rewardKindLook(runtime::RewardKind kind);

// Where an item's picture and name come from; nothing when the source has no
// row for the id (the default picture and the row's own name then).
using ItemLook = std::function<std::optional<RewardIcon>(int64_t itemId)>;

struct RewardLookup {
    ItemLook item;
    // The name of a reward that has none of its own.
    std::string_view unnamed;
    // Whether code 4 is a ticket; elsewhere it is a kind known by name only.
    bool tickets = false;
};

// The icon and name of a reward row of that kind code, item id and own name.
RewardIcon rewardLook(int64_t code, int64_t itemId, const std::optional<std::string>& name,
                      const RewardLookup& lookup);

// The hall's item source: "items/img/%03d.png" of the id (the default picture
// when that file is missing) and the runtime's item prototype's name, else
// the hall's word for a reward.
RewardIcon hallItemLook(int64_t itemId);
// The hall's look-up: its items, its word for a reward, no tickets by code.
const RewardLookup& hallRewardLookup();

}  // namespace hall
