#pragma once
// The prize wheel's arithmetic: the angle at which an entry's sector starts,
// and the run that brings the spinning wheel to rest there.
#include <cstddef>

namespace hall::wheel {

// Degrees of one sector of n entries; 0 for a wheel without entries.
int sectorOf(size_t n);
// The angle of the entry at position (from 1) on a wheel of n entries.
int stopAngle(size_t n, int position);

struct StopRun {
    int d = 0;        // degrees still to turn past the whole turns, 0 to 359
    int step = 0;     // each of the three slow turns of the last segment
    double rest = 0;  // the rotation the run ends at
};
// From the rotation now: three fast whole turns, then three turns of step
// degrees, so the wheel rests at about -angle (mod 360), within 3 degrees.
StopRun stopRun(double rotation, int angle);

}  // namespace hall::wheel
