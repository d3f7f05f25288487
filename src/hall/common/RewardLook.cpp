/*
 * Turns a reward row into an icon and a name. rewardLook tests the kind code first against the
 * fixed table, then against the caller's item source, and falls back to the default picture;
 * hallRewardLookup plugs hallItemLook in as that source.
 */
#include "hall/common/RewardLook.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/FileUtils.h"
#include "runtime/ItemPrototype.h"
#include "runtime/ObjectMgr.h"

namespace hall {

RewardIcon rewardKindLook(runtime::RewardKind kind) {
    const auto* row = std::find_if(kRewardKindRows.begin(), kRewardKindRows.end(),
                                   [kind](const RewardKindRow& r) { return r.kind == kind; });
    if (row == kRewardKindRows.end()) return {kDefaultRewardIcon, {}};
    return {row->icon, std::string(row->name)};
}

RewardIcon rewardLook(int64_t code, int64_t itemId, const std::optional<std::string>& name,
                      const RewardLookup& lookup) {
    using runtime::RewardKind;
    using runtime::isRewardKind;
    if (isRewardKind(code, RewardKind::Diamond)) return rewardKindLook(RewardKind::Diamond);
    if (isRewardKind(code, RewardKind::Wealth)) return rewardKindLook(RewardKind::Wealth);
    // Without the tickets flag a ticket code falls through to the default picture and the row's
    // own name.
    if (lookup.tickets && isRewardKind(code, RewardKind::Ticket)) return rewardKindLook(RewardKind::Ticket);
    if (isRewardKind(code, RewardKind::Item) && lookup.item)
        if (auto look = lookup.item(itemId)) return *look;
    // Also reached by an item whose source is unset or returns nothing; a name that is present but
    // empty stays empty.
    return {kDefaultRewardIcon, name.value_or(std::string(lookup.unnamed))};
}

RewardIcon hallItemLook(int64_t itemId) {
    // Pads to at least three digits: 7 gives 007.png, 1234 gives 1234.png.
    std::string icon = fmt::format("items/img/{:03d}.png", itemId);
    if (!engine::theFileUtils().isFileExist(icon)) icon = kDefaultRewardIcon;
    const runtime::ItemPrototype* item = runtime::theObjectMgr->FindItemPrototype(itemId);
    return {icon, item ? item->name : std::string(ClientString::STRING_SCORE_TYPE_REWARD)};
}

const RewardLookup& hallRewardLookup() {
    // hallItemLook always yields a look, so with this look-up an item never shows the row's own
    // name.
    static const RewardLookup lookup{[](int64_t id) { return std::optional<RewardIcon>(hallItemLook(id)); },
                                     ClientString::STRING_SCORE_TYPE_REWARD, false};
    return lookup;
}

}  // namespace hall
