#pragma once
// The local table's score lottery: each seat's score (the wealth its catches
// won) and caught fish. With the fish needed and the first level's score, a
// seat may start: the table draws one of the highest reached level's six
// rewards, clears the score, and lets the seat stake it double-or-nothing
// up to twice before the end pays it (wealth through the ledger, other
// items into the user's account).
#include <array>
#include <cstdint>
#include <optional>

#include "app/local/LocalTableContext.h"
#include "app/local/LocalTableRules.h"
#include "runtime/game/GameTable.h"

namespace app {

class LocalTableScoreLottery {
public:
    static constexpr int64_t kWealthItem = 41000;

    LocalTableScoreLottery(LocalTableContext& table, const LocalTableRules::ScoreLottery& rules);

    // The configuration message, sent with the scene.
    void sendConfig();
    // The own seat's score message.
    void sendScore();
    // A catch of a seat: its fish and score grow.
    void onCatch(uint16_t chair, int64_t fish, int64_t won);
    bool canStart(uint16_t chair) const;
    bool drawing(uint16_t chair) const { return chair < _seats.size() && _seats[chair].draw.has_value(); }

    // SUB_C_START_SCORE_LOTTERY, SUB_C_DOUBLE_SCORE_LOTTERY, SUB_C_END_SCORE_LOTTERY
    // (a simulated seat calls them too). A message out of turn is logged and not answered.
    void start(uint16_t chair);
    void doubleUp(uint16_t chair);
    void end(uint16_t chair);
    // A seat that leaves: a draw under way is paid first.
    void seatLeft(uint16_t chair);

private:
    struct Draw {
        int64_t item = 0;
        int64_t amount = 0;
        int doubles = 0;
    };
    struct Seat {
        int64_t score = 0;
        int64_t fish = 0;
        std::optional<Draw> draw;
    };
    // The highest level (1..6) whose score the seat reaches; 0 for none.
    int reachedLevel(uint16_t chair) const;

    LocalTableContext& _table;
    const LocalTableRules::ScoreLottery& _rules;
    std::array<Seat, runtime::GameTable::CHAIR_COUNT> _seats{};
};

}  // namespace app
