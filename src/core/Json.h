#pragma once
// Decoded JSON: the forward declaration only, so headers stay light. Files that
// read or build JSON include <nlohmann/json.hpp> themselves.
#include <nlohmann/json_fwd.hpp>

namespace core {
using Json = nlohmann::ordered_json;
}
