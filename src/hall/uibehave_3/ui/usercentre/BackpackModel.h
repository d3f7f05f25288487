#pragma once
// The backpack page's rules as pure functions: what each item prototype and
// the user's record of it give (count, expiry, whether it is listed), the
// cells of at most 999 each in their shown order, the time text, the action
// offered by kind, and the prize list's page count.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hall::backpack {

inline constexpr int64_t kCellMax = 999;
inline constexpr int64_t kPrizePageSize = 20;
inline constexpr const char* kDefaultIcon = "images/Package3/default.png";

// One prototype of the runtime's map with the user's record of it.
struct ItemIn {
    int64_t itemId = 0;
    int64_t type = 0;
    int64_t countType = 0;  // 1: counted by time
    bool onBag = false;     // listed even when the user has none
    bool hasRecord = false;
    int64_t recordCount = 0;
    int64_t recordExpired = 0;  // epoch seconds, 0 = none
};

// The package list's record of one listed cell.
struct Entry {
    int64_t itemId = 0;
    int64_t itemNum = 0;
    int64_t itemTimeExpired = 0;
    bool operator==(const Entry&) const = default;
};

struct Cell {
    size_t item = 0;       // index into the input
    int64_t sortKey = 0;
    int64_t shownCount = 0;  // what "/" is followed by
    bool continues = false;  // an overflow cell of the one before it in the map order
    size_t entry = 0;        // its record in the package list
};

struct Listing {
    std::vector<Entry> packageList;  // in the map order
    std::vector<Cell> cells;         // in the shown order
    std::optional<size_t> selected;  // the input index of the first listed entry
    int listed = 0;                  // entries listed
};

// Count and expiry of an item: a timed item with an expiry counts 1 and
// expires then; otherwise the record's count and no expiry.
Entry countAndExpiry(const ItemIn& item);
// The listed cells: kind-4 cells first, the others in the map order, each
// entry split into cells of at most 999.
Listing list(const std::vector<ItemIn>& items);

// The time text: "$d$ days $h$ hours" while valid, the expired text for a
// timed item past its time, nothing otherwise. Days and hours round up to a
// whole hour, 24 hours counting as one more day.
struct TimeText {
    std::optional<std::string> text;  // nothing: item_time hidden
    bool showNum = true;
};
TimeText timeText(int64_t expiry, int64_t now, int64_t countType);

enum class Action { None, Use, Get, Present, Equip, Unequip, Renew };
// The action image's file, or nothing for Action::None.
std::optional<std::string> actionImage(Action action);

struct ActionIn {
    int64_t type = 0;
    int64_t count = 0;   // n
    int64_t expiry = 0;  // e
    int64_t now = 0;
    int64_t countType = 0;
    bool allowPresent = false;
    bool equipped = false;  // in the kind's slot now
};
// The action offered for the selected item.
Action actionFor(const ActionIn& in);
// An equippable kind is valid while its time runs or it is held beyond the
// one that a timed item counts.
bool isValid(const ActionIn& in);
// The equipment slot of an equippable kind (4: cannon skins, 6 and 7: head frames), else 0.
int64_t slotOfKind(int64_t type);

// The prize list's pages of 20 for TotalNum prizes.
int64_t totalPages(int64_t totalNum);

}  // namespace hall::backpack
