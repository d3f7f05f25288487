#pragma once
// Plain text helpers shared by every layer.
#include <string>
#include <string_view>
#include <vector>

namespace core {

// text with every `from` replaced by `to`, left to right. What was put in is
// not searched again, so a `to` that holds `from` (a nickname with "$d$")
// stays as it is. An empty `from` changes nothing.
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

// The UTF-8 characters of a text (the bytes that start one).
size_t characterCount(std::string_view text);
// The UTF-8 characters of a text in order, each with its own bytes
// (continuation bytes at the very start make one of their own).
std::vector<std::string> characters(std::string_view text);
// The length of a text in units of (bytes + UTF-8 characters) / 2, as texts
// are measured for display and limits: a CJK character counts 2, ASCII 1.
double lengthUnits(std::string_view text);

}  // namespace core
