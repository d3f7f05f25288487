#pragma once
// Profile attributes sent with a profile change, keyed by UserAttr.
#include <cstdint>
#include <map>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"

namespace runtime {

class PropertyData : public core::Ref {
public:
    void SetPropertyUint32(int attr, uint32_t value);
    void SetPropertyString(int attr, std::string text);
    // {"<attr>": value, ...} in attribute order.
    core::Json toJson() const;

private:
    std::map<int, core::Json> _values;
};

// A list of unsigned ids handed to a request.
using Uint32Vector = std::vector<uint32_t>;

}  // namespace runtime
