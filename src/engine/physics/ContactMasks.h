#pragma once
// The bit masks of one body and the rule that decides whether two bodies
// report a contact: the category of each must share a bit with the
// contact-test mask of the other. Bodies of one negative group never meet.
// The collision mask is kept for callers to read back: no body is ever
// pushed, so it takes no part in the decision.
#include <cstdint>

namespace engine {

struct ContactMasks {
    uint32_t category = 0xFFFFFFFFu;
    uint32_t contactTest = 0;
    uint32_t collision = 0xFFFFFFFFu;
    int group = 0;

    // Written without branches: the contact pair loop calls it for every
    // pair sharing a cell.
    static bool meet(const ContactMasks& a, const ContactMasks& b) {
        const bool oneGroup = (a.group < 0) & (a.group == b.group);
        return !oneGroup & ((a.category & b.contactTest) != 0) & ((b.category & a.contactTest) != 0);
    }
};

}  // namespace engine
