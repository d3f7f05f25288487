/*
 * Keeps the fire multiples in a vector indexed by cannon level and answers lookups in both
 * directions, level to multiple and multiple to level. Lookups go through levels(), which reads
 * the table on first use. A 0 in the vector marks a level that has no usable row, and the lookups
 * rely on that meaning.
 */
#include "marlinor/Game/views/Config/CannonConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "marlinor/Common/Config/BattleTableLoader.h"

namespace marlinor {

namespace {

std::vector<int64_t>& table() {
    static std::vector<int64_t> t;
    return t;
}
bool& loaded() {
    static bool l = false;
    return l;
}

// The battle's messages carry a multiple in 16 bits.
constexpr int64_t kMaxTimes = 65535;

}  // namespace

void CannonConfig::reload() {
    auto& t = table();
    // Sizes the vector to 23 slots, levels 0 to 22, and clears what an earlier load left, so a row
    // that has since gone does not keep its old multiple.
    t.assign(MAX_LEVEL + 1, 0);
    BattleTableLoader::forEachRow(BattleTableLoader::load("CannonConfig"), "levels",
                                  [&](int64_t level, const core::Json& row) {
                                      if (level < 0 || level > MAX_LEVEL) {
                                          GC_WARN("CannonConfig: level {} out of range", level);
                                          return;
                                      }
                                      // A level that cannot be fired is refused here, once, rather
                                      // than met by whoever picks it in a battle.
                                      auto multiple = core::jsonWhole(core::member(row, "times"), 1, kMaxTimes);
                                      if (!multiple) {
                                          GC_WARN("CannonConfig: level {} refused: its times is not a whole "
                                                  "number from 1 to {}",
                                                  level, kMaxTimes);
                                          return;
                                      }
                                      t[static_cast<size_t>(level)] = *multiple;
                                  });
    // Set even when rows were refused, so their warnings come once per load and not at each
    // lookup.
    loaded() = true;
}

const std::vector<int64_t>& CannonConfig::levels() {
    if (!loaded()) reload();
    return table();
}

int64_t CannonConfig::getTimes(int level) {
    const auto& t = levels();
    if (level < 0 || static_cast<size_t>(level) >= t.size()) return 0;
    return t[static_cast<size_t>(level)];
}

int CannonConfig::levelCount() { return static_cast<int>(levels().size()); }

// Scans from the top, so the first match is the highest level. With multiples 1, 2 and 5 at levels
// 0 to 2 and nothing above, a multiple of 3 gives level 1.
int CannonConfig::findFixedLevel(double multiple) {
    const auto& t = levels();
    for (int level = static_cast<int>(t.size()) - 1; level >= 0; --level) {
        const int64_t times = t[static_cast<size_t>(level)];
        // Without the test for 0, an empty slot at the top would match any multiple from 0 up.
        if (times > 0 && static_cast<double>(times) <= multiple) return level;
    }
    return 0;
}

}  // namespace marlinor
