/*
 * Collects the name of each null global before throwing, so one error lists them together; when
 * none is null the call simply returns.
 */
#include "core/BoundGlobals.h"

#include <stdexcept>
#include <string>

namespace core {

void requireBound(std::string_view startUp, std::initializer_list<BoundGlobal> globals) {
    std::string missing;
    for (const BoundGlobal& g : globals) {
        if (g.object) continue;
        if (!missing.empty()) missing += ", ";
        missing += g.name;
    }
    if (!missing.empty()) throw std::runtime_error(std::string(startUp) + ": unbound globals: " + missing);
}

}  // namespace core
