#pragma once
// The physics masks of the client-side hit test. Two bodies report a contact
// only when the category of each shares a bit with the contact-test mask of
// the other; nothing is ever pushed.
#include <cstdint>

namespace marlinor {

struct ContactMaskConfig {
    static constexpr uint32_t NORMAL_BULLET_CONTACT_MASK = 1;
    static constexpr uint32_t NORMAL_BULLTET_COLLISION_MASK = 1;
    static constexpr uint32_t NORMAL_BULLET_CATEGORY_MASK = 2;
    static constexpr uint32_t NORMAL_FISH_CONTACT_MASK = 6;
    static constexpr uint32_t NORMAL_FISH_CATEGORY_MASK = 1;
    static constexpr uint32_t FISHNET_COLLISION_MASK = 0;
    static constexpr uint32_t FISHNET_CATEGORY_MASK = 4;
    static constexpr int FISH_GROUP_INDEX = -1;
    static constexpr int BULLET_GROUP_INDEX = -2;
    static constexpr int FISHNET_GROUP_INDEX = -3;
    static constexpr int FISH_TAG = 1;

    // The lock bit of a seat view on a fish's category: 8, 16, 32, 64 for views 0 to 3.
    static constexpr uint32_t lockBit(int viewId) { return NORMAL_FISH_CATEGORY_MASK << (3 + viewId); }
};

}  // namespace marlinor
