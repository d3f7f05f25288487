/*
 * Turns an entry's position into a stop angle and a run ending there.
 */
#include "hall/uibehave_3/ui/wealth/LotteryWheel.h"

#include <cmath>

namespace hall::wheel {

int sectorOf(size_t n) { return n == 0 ? 0 : static_cast<int>(360 / n); }

int stopAngle(size_t n, int position) { return sectorOf(n) * (position - 1); }

StopRun stopRun(double rotation, int angle) {
    StopRun run;
    const long long turned = static_cast<long long>(std::ceil(rotation));
    // Rotation 10 and angle 60 give d 290, step 336 and rest 2098, or 298 mod 360.
    run.d = static_cast<int>(((360 - turned + 360 - angle) % 360 + 360) % 360);
    run.step = (2 * 360 + run.d) / 3;
    run.rest = rotation + 3 * 360 + 3 * run.step;
    return run;
}

}  // namespace hall::wheel
