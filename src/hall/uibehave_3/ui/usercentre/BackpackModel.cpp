/*
 * Turns item records into display cells, texts and actions without keeping any state.
 * countAndExpiry settles each item's count, list splits and orders the cells, and timeText,
 * actionFor and actionImage answer for a single item. Times are passed in, so the same input gives
 * the same answer.
 */
#include "hall/uibehave_3/ui/usercentre/BackpackModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/Text.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"

namespace hall::backpack {

namespace H = HallConstants;

// An item without a record gives zero. A timed item with an expiry counts as 1 whatever its record
// says, so a record count of 5 still gives 1; a timed item without an expiry keeps its record
// count.
Entry countAndExpiry(const ItemIn& item) {
    if (!item.hasRecord) return {item.itemId, 0, 0};
    if (item.recordExpired != 0 && item.countType == 1) return {item.itemId, 1, item.recordExpired};
    return {item.itemId, item.recordCount, 0};
}

Listing list(const std::vector<ItemIn>& items) {
    Listing out;
    int64_t counter = kCellMax;
    // Other kinds get falling keys from 998 down, always below the 1000 of the kind shown first.
    // Sorting by descending key therefore keeps them in input order.
    const auto key = [&counter](const ItemIn& item) { return item.type == H::ITEM_NERIT_TYPE4 ? 1000 : --counter; };
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemIn& item = items[i];
        const Entry entry = countAndExpiry(item);
        const int64_t firstKey = key(item);
        // An item flagged onBag stays with a count of zero and gets one cell showing 0. A skipped
        // item has already used a key, which leaves a gap but does not change the order.
        if (entry.itemNum == 0 && !item.onBag) continue;
        ++out.listed;
        int64_t rest = entry.itemNum;
        // The entry's record holds its whole count; each overflow cell records what is left.
        out.packageList.push_back(entry);
        out.cells.push_back({i, firstKey, std::min(rest, kCellMax), false, out.packageList.size() - 1});
        // A count of 2000 gives cells showing 999, 999 and 2, with records of 2000, 1001 and 2.
        // Exactly 999 stays in one cell.
        while (rest > kCellMax) {
            rest -= kCellMax;
            out.packageList.push_back({item.itemId, rest, entry.itemTimeExpired});
            out.cells.push_back({i, key(item), std::min(rest, kCellMax), true, out.packageList.size() - 1});
        }
        // This is the first listed item in input order, which need not be the first cell after
        // sorting.
        if (!out.selected) out.selected = i;
    }
    // Cells of the leading kind share one key, so the sort must be stable to keep their order and
    // their overflow cells in sequence. packageList is not sorted; each cell finds its record by
    // index.
    std::stable_sort(out.cells.begin(), out.cells.end(), [](const Cell& a, const Cell& b) { return a.sortKey > b.sortKey; });
    return out;
}

TimeText timeText(int64_t expiry, int64_t now, int64_t countType) {
    if (now <= expiry) {
        const int64_t left = expiry - now;
        int64_t days = left / 86400;
        // Part of an hour counts as a whole one: 1 second left gives 0 days 1 hour, and 86399
        // seconds give 24 hours, which the next step turns into 1 day 0 hours. The moment of
        // expiry itself still counts as valid and gives 0 and 0.
        int64_t hours = (left % 86400 + 3599) / 3600;
        if (hours == 24) {
            ++days;
            hours = 0;
        }
        std::string text = core::replaceAll(std::string(ClientString::STRING_PACKAGE_EXPIREDTIME_D), "$d$", std::to_string(days));
        return {core::replaceAll(text, "$h$", std::to_string(hours)), false};
    }
    if (countType == 1) return {std::string(ClientString::STRING_PACKAGE_EXPIREDTIME_O), false};
    return {std::nullopt, true};
}

std::optional<std::string> actionImage(Action action) {
    switch (action) {
        case Action::Use: return "images/Package3/use.png";
        case Action::Get: return "images/Package3/get.png";
        case Action::Present: return "images/Package3/present.png";
        case Action::Equip: return "images/Package3/equip.png";
        case Action::Unequip: return "images/Package3/unequip.png";
        case Action::Renew: return "images/Package3/xufei.png";
        case Action::None: break;
    }
    return std::nullopt;
}

// Two kinds share the head slot. Zero means that the kind cannot be equipped, and isValid relies
// on that.
int64_t slotOfKind(int64_t type) {
    if (type == H::ITEM_NERIT_TYPE4) return H::ITEM_NERIT_SLOT;
    if (type == H::ITEM_NERIT_TYPE6 || type == H::ITEM_NERIT_TYPE7) return H::ITEM_NERIT_HEAD;
    return 0;
}

bool isValid(const ActionIn& in) {
    // A running time is enough for any kind. Once it has passed, a timed item held once leaves 0
    // beyond and is not valid, while one held twice leaves 1 and is.
    if (in.now <= in.expiry) return true;
    // What is held beyond the one a timed item counts. A head frame without a
    // time limit held once is as good as a cannon skin held once: equippable.
    const int64_t beyond = in.countType == 1 ? in.count - 1 : in.count;
    return slotOfKind(in.type) != 0 && beyond > 0;
}

Action actionFor(const ActionIn& in) {
    switch (in.type) {
        case H::ITEM_NERIT_TYPE:
        case H::ITEM_NERIT_TYPE2:
        case H::ITEM_NERIT_TYPE5: return in.count > 0 ? Action::Use : Action::Get;
        // Holding the item is not enough here: without allowPresent the offer falls back to Get.
        case H::ITEM_NERIT_TYPE3: return in.count > 0 && in.allowPresent ? Action::Present : Action::Get;
        case H::ITEM_NERIT_TYPE4:
        case H::ITEM_NERIT_TYPE6:
        case H::ITEM_NERIT_TYPE7:
            if (!isValid(in)) return Action::Renew;
            return in.equipped ? Action::Unequip : Action::Equip;
        default: return Action::None;
    }
}

// Rounds up: 0 prizes give 0 pages, 20 give 1 and 21 give 2.
int64_t totalPages(int64_t totalNum) { return (totalNum + kPrizePageSize - 1) / kPrizePageSize; }

}  // namespace hall::backpack
