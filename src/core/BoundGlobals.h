#pragma once
// The start-ups' check of the global services they bind or rely on. A use of
// a global may then take it as bound: a missing one is one start-up error that
// names every missing global, not a silent no-op at each use.
#include <initializer_list>
#include <string_view>

namespace core {

struct BoundGlobal {
    std::string_view name;
    const void* object;
};

// Throws std::runtime_error "<startUp>: unbound globals: theA, theB" when any is unbound.
void requireBound(std::string_view startUp, std::initializer_list<BoundGlobal> globals);

}  // namespace core
