#pragma once
// The sector values of the room lottery's two wheels, each list in the order
// the sectors stand on its wheel from the wheel's zero mark: the percent
// wheel (whole percents) and the multiplier wheel (for senior VIP players).
// Shipped as "marlinor/game/config/RoomLotteryConfig.json"; read on first use.
#include <vector>

namespace marlinor {

class RoomLotteryConfig {
public:
    static const std::vector<double>& percent();
    static const std::vector<double>& times();

    // Reads the shipped table again. A list that is missing or holds anything
    // but numbers is logged and left empty: its wheel then has no sectors.
    static void reload();
};

}  // namespace marlinor
