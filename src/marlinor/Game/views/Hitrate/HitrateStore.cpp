/*
 * Reads and writes one hit-rate level per user in the device's key-value store, moving an old
 * shared value to the first user who loads without a level of their own.
 */
#include "marlinor/Game/views/Hitrate/HitrateStore.h"

#include <cmath>

#include "engine/storage/UserDefault.h"

namespace marlinor {

namespace {
constexpr double kNone = -1;
}

std::string HitrateStore::key(int64_t userId) { return std::string(kLegacyKey) + "_" + std::to_string(userId); }

int HitrateStore::load(int64_t userId) {
    auto* store = engine::UserDefault::getInstance();
    double level = store->getDoubleForKey(key(userId), kNone);
    if (level == kNone) {
        level = store->getDoubleForKey(kLegacyKey, kNone);
        if (level == kNone) return 0;
        // Written under the user's key before the shared one is deleted, so the level always has a
        // home.
        store->setDoubleForKey(key(userId), level);
        store->deleteValueForKey(kLegacyKey);
    }
    return level > 0 ? static_cast<int>(std::lround(level)) : 0;
}

void HitrateStore::save(int64_t userId, int level) {
    engine::UserDefault::getInstance()->setDoubleForKey(key(userId), level);
}

}  // namespace marlinor
