/*
 * Reports the pairs that began touching by subtracting the previous step's list from this one's.
 * Both lists must be sorted by the same order, and the returned reference holds only until the
 * next update.
 */
#include "engine/physics/ContactPairs.h"

#include <algorithm>
#include <iterator>

namespace engine {

const std::vector<ContactPair>& ContactPairs::update(const std::vector<ContactPair>& touching) {
    _began.clear();
    std::set_difference(touching.begin(), touching.end(), _previous.begin(), _previous.end(),
                        std::back_inserter(_began));
    _previous.assign(touching.begin(), touching.end());
    return _began;
}

void ContactPairs::forget(int id) {
    // Removing entries keeps the rest in order, as the next set_difference needs.
    std::erase_if(_previous, [id](const ContactPair& p) { return p.first == id || p.second == id; });
}

}  // namespace engine
