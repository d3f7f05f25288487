#pragma once
// What a contact detector is asked each step: given every body as it stands
// (its pieces in its own space, its placement and its masks), which pairs
// touch, and which bodies lie under a point. Our grid detector answers in the
// engine; a Chipmunk-backed one answers in the benchmark, behind the same seam.
#include <utility>
#include <vector>

#include "engine/physics/ContactMasks.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

struct ContactBody {
    int id = 0;  // unique among the bodies of one call, stable across steps
    const std::vector<PhysicsShape>* shapes = nullptr;
    AffineTransform toWorld;
    ContactMasks masks;
};

using ContactPair = std::pair<int, int>;  // ids, lower first

class ContactDetector {
public:
    virtual ~ContactDetector() = default;

    // Every pair of bodies whose placed pieces overlap and whose masks meet,
    // sorted by ids, each pair once.
    virtual void findTouching(const std::vector<ContactBody>& bodies, std::vector<ContactPair>& out) = 0;
    // The ids of bodies with a piece under p, in body order. A body of
    // category 0 is found by nothing, so it is never picked by a touch.
    virtual void queryPoint(const std::vector<ContactBody>& bodies, Vec2 p, std::vector<int>& out) = 0;
};

}  // namespace engine
