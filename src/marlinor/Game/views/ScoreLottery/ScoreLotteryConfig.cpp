/*
 * Turns the server's JSON table into fixed arrays of levels, rewards and double cards that the
 * screens can read without bounds checks. There are two ways in: isComplete is a strict yes or no
 * on the table, while fromJson takes what it can and leaves defaults for the rest. The lookups are
 * 1-based and clamp their numbers, so they return an entry for whatever number they get.
 */
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryConfig.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/Log.h"

namespace marlinor {

namespace {

// The client names the levels itself, whatever the server sends.
const char* const kLevelNames[ScoreLotteryConfig::kLevelCount] = {"普通", "青铜", "白银", "黄金", "白金", "钻石"};

// Empty for a missing key and for a value that is not a JSON integer: 5 is taken, 5.0 and "5" are
// not.
std::optional<int64_t> wholeNumber(const core::Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

}  // namespace

ScoreLotteryConfig::ScoreLotteryConfig() {
    for (int i = 0; i < kLevelCount; ++i) _levels[i].name = kLevelNames[i];
}

bool ScoreLotteryConfig::isComplete(const core::Json& table) {
    if (!table.is_array() || table.size() != static_cast<size_t>(kLevelCount)) return false;
    for (const auto& row : table) {
        if (!row.is_object() || !wholeNumber(row, "needScore")) return false;
        auto entries = row.find("entries");
        if (entries == row.end() || !entries->is_array() || entries->size() != static_cast<size_t>(kRewardCount) + 1)
            return false;
        // Rewards start at index 1; entries[0] is the double card, which carries no item or num.
        for (size_t j = 1; j < entries->size(); ++j) {
            const auto& e = (*entries)[j];
            if (!e.is_object() || !wholeNumber(e, "item") || !wholeNumber(e, "num")) return false;
        }
    }
    return true;
}

ScoreLotteryConfig ScoreLotteryConfig::fromJson(const core::Json& table) {
    ScoreLotteryConfig config;
    if (!table.is_array()) {
        // A null table gives the default configuration without a warning; another wrong type is
        // logged.
        if (!table.is_null()) GC_WARN("score lottery: configuration is not a list of levels; none taken");
        return config;
    }
    int skipped = 0;
    // Levels beyond the sixth are ignored and not counted as skipped; a shorter table leaves the
    // last levels unreachable.
    const size_t levels = std::min(table.size(), static_cast<size_t>(kLevelCount));
    for (size_t i = 0; i < levels; ++i) {
        const core::Json& row = table[i];
        if (!row.is_object()) {
            ++skipped;
            continue;
        }
        // The place in the array decides the level, not the row's own level field: row 0 becomes
        // level 1.
        Level& level = config._levels[i];
        if (auto need = wholeNumber(row, "needScore"))
            level.needScore = *need;
        else
            ++skipped;
        // A bad threshold does not end the row; its entries are still read.
        auto entries = row.find("entries");
        if (entries == row.end() || !entries->is_array()) {
            ++skipped;
            continue;
        }
        for (size_t j = 0; j < entries->size() && j <= static_cast<size_t>(kRewardCount); ++j) {
            const core::Json& e = (*entries)[j];
            if (!e.is_object()) {
                ++skipped;
                continue;
            }
            LotteryEntry entry;
            if (j == 0) {
                auto pic = e.find("backPic");
                if (pic == e.end() || !pic->is_string()) {
                    ++skipped;
                    continue;
                }
                entry.present = true;
                entry.isDouble = true;
                entry.backPic = pic->get<std::string>();
                // Row i supplies card i + 1 of the double deck, so the deck is gathered from all
                // the rows.
                config._doubleDeck[i] = std::move(entry);
                continue;
            }
            auto item = wholeNumber(e, "item");
            auto num = wholeNumber(e, "num");
            if (!item || !num) {
                ++skipped;
                continue;
            }
            entry.present = true;
            entry.item = *item;
            entry.num = *num;
            // Shifted by one for the double card: entries[1] goes to rewards[0], which reward()
            // returns for position 1.
            level.rewards[j - 1] = entry;
        }
    }
    if (skipped > 0) GC_WARN("score lottery: {} values of the wrong shape skipped in the configuration", skipped);
    return config;
}

const ScoreLotteryConfig::Level& ScoreLotteryConfig::level(int i) const {
    // Level 0 becomes 1 and reads index 0; level 9 becomes 6 and reads index 5.
    return _levels[static_cast<size_t>(std::clamp(i, 1, kLevelCount) - 1)];
}

const LotteryEntry& ScoreLotteryConfig::reward(int levelNumber, int position) const {
    return level(levelNumber).rewards[static_cast<size_t>(std::clamp(position, 1, kRewardCount) - 1)];
}

const LotteryEntry& ScoreLotteryConfig::doubleCard(int position) const {
    // Clamped by the level count, since the deck holds one card per level.
    return _doubleDeck[static_cast<size_t>(std::clamp(position, 1, kLevelCount) - 1)];
}

std::string ScoreLotteryConfig::amountText(int64_t amount) {
    if (amount <= 10000) return "x" + std::to_string(amount);
    char buffer[64];
    // %g drops trailing zeros: 20000 gives 2 and 12345 gives 1.2345.
    std::snprintf(buffer, sizeof buffer, "%.14g", static_cast<double>(amount) / 10000);
    return std::string("x") + buffer + "万";
}

}  // namespace marlinor
