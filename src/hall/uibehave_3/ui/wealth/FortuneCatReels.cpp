#include "hall/uibehave_3/ui/wealth/FortuneCatReels.h"

#include <algorithm>

#include "core/Log.h"

namespace hall {

namespace {

struct Band {
    double low, high, rise, stopAbove;
};
// Reel 1 (units) to reel 6 (hundred-thousands).
constexpr Band kBands[FortuneCatReels::kReels] = {
    {-1e9, 0.1, 0.1, 0.1}, {0.1, 0.2, 0.1, 0.25},   {0.2, 0.3, 0.05, 0.35},
    {0.3, 0.4, 0.05, 0.45}, {0.4, 0.5, 0.05, 0.55}, {0.5, 0.65, 0.05, 0.6},
};

}  // namespace

void FortuneCatReels::start(int64_t amount) {
    if (amount > kMaxShown) {
        // Six reels hold six digits; the sixth would never find a digit of 10 or more.
        GC_WARN("FortuneCatReels: {} does not fit the reels, shown as {}", amount, kMaxShown);
        amount = kMaxShown;
    }
    amount = std::max<int64_t>(amount, 0);
    for (int k = 1; k <= kReels; ++k) {
        _digit[k - 1] = startDigit(k);
        _target[k - 1] = static_cast<int>(amount % 10);
        amount /= 10;
    }
    _counter = 0;
    _running = (1u << kReels) - 1;
    _steps = 0;
}

unsigned FortuneCatReels::step() {
    unsigned stoppedNow = 0;
    ++_steps;
    for (int k = 1; k <= kReels; ++k) {
        const unsigned bit = 1u << (k - 1);
        if (!(_running & bit)) continue;
        const Band& band = kBands[k - 1];
        const int last = _digit[k - 1];
        _digit[k - 1] = (last + 1) % 10;
        if (_digit[k - 1] == 0 && _counter >= band.low && _counter <= band.high) _counter += band.rise;
        const bool settled = _counter > band.stopAbove && last == (target(k) + 1) % 10;
        if (settled || _steps >= kMaxSteps) {
            _running &= ~bit;
            stoppedNow |= bit;
        }
    }
    return stoppedNow;
}

int FortuneCatReels::shown(int reel) const {
    // Before the first draw every reel shows 0.
    if (_steps == 0 && !running()) return 0;
    // The rows hold consecutive digits ending in the last row's; the top row is two before it.
    if (stopped(reel) && _steps > 0) return target(reel);
    return (_digit[reel - 1] + 8) % 10;
}

int FortuneCatReels::row(int reel, int r) const {
    if (r == 1) return shown(reel);
    if (_steps == 0 && !running()) return (reel + r) % 10;
    return (shown(reel) + r - 1) % 10;
}

}  // namespace hall
