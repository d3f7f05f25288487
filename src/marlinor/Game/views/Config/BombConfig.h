#pragma once
// The four bombs: item ids, cool-downs and the value an explosion spends per
// fish multiple. The cool-downs are overwritten by the scene message for the
// battle in progress (setBombCD); reload() restores the shipped ones.
#include <cstdint>
#include <map>

namespace marlinor {

class BombConfig {
public:
    struct BombId {
        static constexpr int64_t Iron = 41626;
        static constexpr int64_t Copper = 41627;
        static constexpr int64_t Silver = 41628;
        static constexpr int64_t Gold = 41629;
    };
    struct Bomb {
        double aniTime = 0;
        double bombCD = 0;  // seconds
        int64_t bombValue = 0;
        int64_t dropCoinAmount = 0;
        int64_t maxValue = 0;
        int64_t minValue = 0;
        int64_t needScore = 0;
    };

    static const Bomb* getBomb(int64_t id);
    static const std::map<int64_t, Bomb>& getBombs();
    // The scene message's cool-down of one bomb, in milliseconds; an unknown id changes nothing.
    static void setBombCDMillis(int64_t id, int64_t millis);

    static void reload();
};

}  // namespace marlinor
