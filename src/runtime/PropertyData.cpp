/*
 * Collects attributes by number, a later value replacing an earlier one, and writes them out as
 * JSON.
 */
#include "runtime/PropertyData.h"

#include <nlohmann/json.hpp>

namespace runtime {

void PropertyData::SetPropertyUint32(int attr, uint32_t value) { _values[attr] = value; }
void PropertyData::SetPropertyString(int attr, std::string text) { _values[attr] = std::move(text); }

core::Json PropertyData::toJson() const {
    // Without this, an empty set would give null, not {}.
    core::Json out = core::Json::object();
    for (const auto& [attr, v] : _values) out[std::to_string(attr)] = v;
    return out;
}

}  // namespace runtime
