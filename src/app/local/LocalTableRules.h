#pragma once
// The local fishing table's rules and odds for the battle features: the
// hit-rate levels, the runes' cool-downs, the score, gold-dragon and room
// lotteries and the simulated players. The defaults are the shipped table's;
// a deployment overrides them under "localPlaza" -> "features" -> "fishTable"
// (docs/local-fish-table.md).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"

namespace app {

struct LocalTableRules {
    // Hit rate: gems to unlock each level 1..30 (level 0 is always open) and
    // the highest level each room kind allows.
    struct Hitrate {
        std::map<int, int64_t> stones;
        std::map<int64_t, int> roomLimits;
        int defaultLimit = 10;
    };
    // Runes: cool-down and lasting time (ms) by rune id, as the scene message
    // lists them; the multi-shot's lasting time is also how long the table
    // accepts its three bullets a shot.
    struct Rune {
        int64_t cdMs = 0;
        int64_t lastingMs = 0;
    };
    struct ScoreReward {
        int64_t item = 0;
        int64_t num = 0;
    };
    struct ScoreLevel {
        int64_t needScore = 0;
        std::vector<ScoreReward> rewards;
    };
    // Score lottery: fish to catch and the six levels; a catch adds its
    // wealth to the score; a double is won with doubleWinRate, at most
    // maxDoubles times.
    struct ScoreLottery {
        int64_t fishNeeded = 30;
        std::vector<ScoreLevel> levels;
        double doubleWinRate = 0.5;
        int maxDoubles = 2;
    };
    // Gold dragon: after catchesPerLottery catches a seat wins between
    // minTimes and maxTimes its bullet's cost, shown over eight balls whose
    // weights are drawn from 1..maxWeight.
    struct Dragon {
        int64_t catchesPerLottery = 80;
        int64_t minTimes = 50;
        int64_t maxTimes = 200;
        int maxWeight = 5;
    };
    // Room lottery: the pool grows by poolShare of every stake; a catch
    // starts a seat's lottery with chancePerCatch once the pool holds
    // minPool; the prize is the drawn percent of the pool (times the drawn
    // multiplier for a senior VIP). The pool is sent every poolSeconds.
    struct RoomLottery {
        bool enabled = true;
        int64_t poolStart = 200000;
        double poolShare = 0.02;
        int64_t minPool = 10000;
        double chancePerCatch = 0.004;
        double poolSeconds = 10;
        std::vector<int64_t> percents;      // whole percents on the wheel
        std::vector<int64_t> timesHundred;  // multipliers x 100
        bool seniorVip = false;             // the user's multiplier wheel turns
        size_t maxRecords = 30;
    };
    // Simulated players beside the user: how many seats they take (0..3), how
    // long they stay and are away, how often they fire, and their wealth.
    struct Players {
        int count = 0;
        double stayMin = 90, stayMax = 240;
        double awayMin = 8, awayMax = 30;
        double shotMin = 0.35, shotMax = 1.2;
        int64_t wealthMin = 50000, wealthMax = 800000;
        // Each shot: chances that it uses a rune or a bomb instead.
        double runeChance = 0.01;
        double bombChance = 0.004;
    };

    // Cannon skins: time-limited skins (skin id -> seconds) each account is
    // given once, on its first battle.
    struct Skins {
        std::map<int64_t, int64_t> timeLimitedGift;
    };
    // Online gift: six gifts a day, one every giftSeconds of play, each paid
    // its amount plus the VIP level times it.
    struct OnlineGift {
        double giftSeconds = 300;
        std::vector<int64_t> amounts{150, 600, 900, 1350, 2500, 5000};
    };

    // The share of its stake a net gives back on average, in place of the
    // table's own (LocalFishTable::Settings::returnRate) when set.
    std::optional<double> returnRate;
    Hitrate hitrate;
    std::map<int64_t, Rune> runes;
    ScoreLottery scoreLottery;
    Dragon dragon;
    RoomLottery roomLottery;
    Players players;
    Skins skins;
    OnlineGift onlineGift;

    // The table's own defaults (no shipped file needed).
    static LocalTableRules defaults();
    // The shipped battle tables' hit-rate levels and wheels over the defaults.
    static LocalTableRules fromShippedTables();
    // Overrides from a deployment's "fishTable" object; false, with error
    // naming the key, when a value is of the wrong kind or out of range (the
    // score lottery needs exactly six levels of six rewards).
    static bool apply(const core::Json& j, LocalTableRules& rules, std::string& error);
};

}  // namespace app
