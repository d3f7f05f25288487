#pragma once
// The local fishing table's books: for every seat that has sat at the table,
// the wealth it came with, everything charged to it and everything paid to
// it. A seat's wealth is always its starting wealth less what it was charged
// plus what it was paid; every shot, catch, bomb and lottery prize passes
// here, for the user's seat and for the simulated players' alike.
#include <array>
#include <cstdint>
#include <map>

#include "runtime/game/GameTable.h"

namespace app {

class LocalTableLedger {
public:
    struct Account {
        bool open = false;
        int64_t start = 0;
        int64_t spent = 0;
        int64_t paid = 0;
        int64_t wealth = 0;
        // What of paid came from each kind of payout.
        std::map<int, int64_t> paidBy;
    };
    // Outside: wealth the account gained away from the table during the game
    // (a discount pack paid in the battle), which the seat takes in.
    enum Payout { Catch, Bomb, ScoreLottery, GoldDragon, RoomLottery, Outside, OnlineGift };

    // A seat sits down with its wealth; a seat that sits again starts afresh.
    void open(uint16_t chair, int64_t wealth);
    // Takes amount when the seat holds it; false (and nothing changes) otherwise.
    bool charge(uint16_t chair, int64_t amount);
    // Pays a non-negative amount to an open seat.
    void pay(uint16_t chair, int64_t amount, Payout kind);

    const Account& account(uint16_t chair) const;
    int64_t wealth(uint16_t chair) const { return account(chair).wealth; }
    int64_t paidBy(uint16_t chair, Payout kind) const;
    // Every seat's books balance.
    bool balanced() const;

private:
    Account* find(uint16_t chair);
    std::array<Account, runtime::GameTable::CHAIR_COUNT> _seats{};
};

}  // namespace app
