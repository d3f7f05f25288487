#pragma once
// The local table's online gift: six gifts a day, each ready after the
// rules' seconds of play once the one before it is; a ready gift is paid on
// the user's request through the ledger, its amount plus the VIP level times
// it. The day's statuses (0 not yet, 1 ready, 2 received) are kept in the
// account under "onlineGift" with the day, so leaving and coming back keeps
// them; a new day starts over.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/local/LocalTableContext.h"
#include "app/local/LocalTableRules.h"
#include "runtime/game/ClientPacket.h"

namespace app {

class LocalTableOnlineGift {
public:
    static constexpr const char* kFeature = "onlineGift";
    static constexpr int kGifts = 6;

    LocalTableOnlineGift(LocalTableContext& table, const LocalTableRules::OnlineGift& rules);

    // The user's VIP level, for the bonus (0 unless told).
    void setVipLevel(std::function<int64_t()> level) { _vipLevel = std::move(level); }
    // At the frame initialisation: the statuses (145) and the countdown (144).
    void start();
    void update(double now);
    void onRequest(uint16_t chair, const runtime::ClientPacket& packet);
    int status(int gift) const { return _status[static_cast<size_t>(gift - 1)]; }

private:
    void load();
    void save();
    void sendInfo();
    void sendCountdown();
    int nextWaiting() const;

    LocalTableContext& _table;
    const LocalTableRules::OnlineGift& _rules;
    std::function<int64_t()> _vipLevel;
    std::array<int, kGifts> _status{};
    std::string _day;
    double _readyAt = 0;
    bool _running = false;
};

}  // namespace app
