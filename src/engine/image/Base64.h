#pragma once
// Base64 (the standard alphabet, '=' padding) for picture data that web
// replies carry as text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The bytes, or nothing when the text is not Base64. Line breaks and blanks
// between groups are skipped; padding may be left out.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);
std::string base64Encode(const uint8_t* data, size_t size);
inline std::string base64Encode(const std::vector<uint8_t>& data) { return base64Encode(data.data(), data.size()); }

}  // namespace engine
