#pragma once
// Constants of the battle scene.

namespace marlinor {

struct GameSceneConfig {
    // Seconds without a shot after which the own seat is stood up.
    static constexpr double ForceStandTime = 300;
};

}  // namespace marlinor
