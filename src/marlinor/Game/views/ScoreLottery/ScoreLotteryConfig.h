#pragma once
// The score lottery's configuration as the chooser and the card draw read it:
// six levels (threshold, name, six rewards) and the double-or-nothing deck of
// six cards. Built from the protocol client's table, a JSON array of levels
// {level, needScore, name, entries}, whose entries[0] is that level's card of
// the double deck and entries[1..] its rewards.
//
// The screens are built for six levels of six rewards. A level the server did
// not send is never reached (its threshold lies above any score); a reward it
// did not send is absent and its ball or card shows nothing.
#include <array>
#include <cstdint>
#include <string>

#include "core/Json.h"
#include "core/Value.h"

namespace marlinor {

// A reward of a level, or a card of the double deck.
struct LotteryEntry {
    bool present = false;
    bool isDouble = false;
    std::string backPic;  // double cards: "double_fail" or "double_win"
    int64_t item = 0;
    int64_t num = 0;
};

class ScoreLotteryConfig {
public:
    static constexpr int kLevelCount = 6;
    static constexpr int kRewardCount = 6;
    // Above any signed 32-bit score: the threshold of a level not sent.
    static constexpr int64_t kUnreachable = int64_t{1} << 40;

    struct Level {
        int64_t needScore = kUnreachable;
        std::string name;
        std::array<LotteryEntry, kRewardCount> rewards{};
    };

    ScoreLotteryConfig();
    // Values of the wrong shape are skipped with one log line.
    static ScoreLotteryConfig fromJson(const core::Json& table);
    // Exactly six levels, each with its threshold, its double card and
    // exactly six rewards of whole numbers: what the battle accepts before it
    // builds the lottery's button and screens at all.
    static bool isComplete(const core::Json& table);
    static ScoreLotteryConfig fromValue(const core::Value& value) { return fromJson(value.json()); }

    // 1-based; a number outside 1..6 is clamped into it.
    const Level& level(int i) const;
    const LotteryEntry& reward(int level, int position) const;
    const LotteryEntry& doubleCard(int position) const;

    // The amount as a ball or a card shows it: "x" and the amount, or above
    // 10000 "x" and the amount in 万 (15000 reads x1.5万, 10000 reads x10000).
    static std::string amountText(int64_t amount);

private:
    std::array<Level, kLevelCount> _levels{};
    std::array<LotteryEntry, kLevelCount> _doubleDeck{};
};

}  // namespace marlinor
