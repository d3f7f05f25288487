#pragma once
// The runtime's text-to-text map (analytics parameters), in key order.
#include <map>
#include <string>

namespace runtime {

using StrStrMap = std::map<std::string, std::string>;

}  // namespace runtime
