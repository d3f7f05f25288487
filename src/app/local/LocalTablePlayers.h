#pragma once
// Simulated players at the local fishing table: up to three seats beside the
// user, taken by players who come and go, change their cannon, fire, net
// the fish their bullets meet, now and then use a rune or a bomb, and play
// the lotteries they win to their end, all through the table's own seat
// actions, so the client sees them as it would see other players of a
// server. A player who leaves in the middle of a lottery is paid first.
#include <array>
#include <cstdint>
#include <deque>

#include "app/local/LocalTableRules.h"
#include "runtime/game/GameTable.h"

namespace app {

class LocalFishTable;

class LocalTablePlayers {
public:
    LocalTablePlayers(LocalFishTable& table, const LocalTableRules::Players& rules);

    // Their timers, once a frame while the table plays.
    void update(double now);
    // The user left: the players' seats are given up with the table.
    void tableClosed();
    // A player sits down on the chair now, or leaves it now (tests and the timers).
    void arrive(uint16_t chair, double now);
    void leave(uint16_t chair, double now);
    size_t seated() const;

private:
    struct Net {
        double at = 0;
        uint32_t bullet = 0;
    };
    struct Player {
        bool used = false;  // one of the chairs the players may take
        bool here = false;
        double nextChangeAt = 0;  // arrival or departure
        double nextShotAt = 0;
        double lotteryEndAt = 0;  // when the player ends the lottery it plays
        uint32_t bulletCounter = 0;
        float rotation = 0;
        std::deque<Net> nets;
        int64_t serial = 0;
    };
    void play(uint16_t chair, Player& p, double now);
    void shoot(uint16_t chair, Player& p, double now);
    void playLotteries(uint16_t chair, Player& p, double now);

    LocalFishTable& _table;
    const LocalTableRules::Players& _rules;
    std::array<Player, runtime::GameTable::CHAIR_COUNT> _players{};
    bool _started = false;
    int64_t _visits = 0;
};

}  // namespace app
