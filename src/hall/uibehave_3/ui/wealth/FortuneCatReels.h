#pragma once
// The fortune cat's six digit reels. Every step rolls each reel still running
// on by one digit; a shared counter rises as the reels wrap from 9 to 0 in
// their bands, and a reel stops once the counter is past its stop value and
// its top row shows its digit of the amount. So the reels stop in turn, from
// the units to the hundred-thousands. The counter is a double and the rises
// are added in reel order, so the comparisons see the same sums every time.
#include <array>
#include <cstdint>

namespace hall {

class FortuneCatReels {
public:
    static constexpr int kReels = 6;
    // The most the six reels show; a larger amount is shown as this.
    static constexpr int64_t kMaxShown = 999999;
    // A roll that has not stopped by then stops every reel on its digit (it never should).
    static constexpr int kMaxSteps = 2000;

    // Reel k (from 1) starts on digit k + 3 whatever it shows, for every draw.
    static constexpr int startDigit(int reel) { return reel + 3; }

    void start(int64_t amount);
    // One step of every running reel; the reels that stopped in it, as bits (reel 1 = bit 0).
    unsigned step();
    bool running() const { return _running != 0; }
    bool stopped(int reel) const { return !(_running & (1u << (reel - 1))); }
    // The digit the reel's top row shows.
    int shown(int reel) const;
    // The digit of row r (1 the top, 3 the last) of a reel: before the first
    // draw reel k's rows below the top show k + r; while rolling and after, the
    // rows hold consecutive digits from the top one.
    int row(int reel, int r) const;
    // Reel k's digit of the amount: reel 1 the units ... reel 6 the hundred-thousands.
    int target(int reel) const { return _target[reel - 1]; }
    double counter() const { return _counter; }
    int steps() const { return _steps; }

private:
    std::array<int, kReels> _digit{};   // the digit of the reel's last row
    std::array<int, kReels> _target{};
    double _counter = 0;
    unsigned _running = 0;
    int _steps = 0;
};

}  // namespace hall
