#pragma once
// Which touching pairs are new this step. A pair reports its begin once and
// again only after it has stopped touching for at least one step.
#include <vector>

#include "engine/physics/ContactDetector.h"

namespace engine {

class ContactPairs {
public:
    // `touching` is this step's sorted pair list; returns the pairs in it that
    // did not touch at the previous step, in the same order.
    const std::vector<ContactPair>& update(const std::vector<ContactPair>& touching);
    // Forgets every pair of a body, so a body added again later starts fresh.
    void forget(int id);
    void clear() { _previous.clear(); }

private:
    std::vector<ContactPair> _previous;
    std::vector<ContactPair> _began;
};

}  // namespace engine
