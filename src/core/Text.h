#pragma once
// Plain text helpers shared by every layer.
#include <string>
#include <string_view>

namespace core {

// text with every `from` replaced by `to`, left to right. What was put in is
// not searched again, so a `to` that holds `from` (a nickname with "$d$")
// stays as it is. An empty `from` changes nothing.
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace core
