#pragma once
// The cannon levels 0 to 22 and the fire multiple (`times`) of each: the
// multiple shown at a seat and the cost of one bullet.
#include <cstdint>
#include <vector>

namespace marlinor {

class CannonConfig {
public:
    static constexpr int MAX_LEVEL = 22;

    // The level's multiple; 0 for a level without a row.
    static int64_t getTimes(int level);
    static int levelCount();
    // The highest level whose multiple is not greater than the given one;
    // 0 when none is (a multiple below 1).
    static int findFixedLevel(double multiple);

    // Reads the table again (tests that change the search paths).
    static void reload();

private:
    static const std::vector<int64_t>& levels();
};

}  // namespace marlinor
