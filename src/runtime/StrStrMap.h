#pragma once
// The runtime's text-to-text map (analytics parameters), in key order.
#include <map>
#include <string>

namespace runtime {

using StrStrMap = std::map<std::string, std::string>;
// One entry, for insert(StrStrMapValue(key, value)).
using StrStrMapValue = StrStrMap::value_type;

}  // namespace runtime
