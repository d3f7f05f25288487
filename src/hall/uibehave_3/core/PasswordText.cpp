/*
 * Checks typed text byte by byte, without decoding it.
 */
#include "hall/uibehave_3/core/PasswordText.h"

#include <algorithm>

namespace hall::account {

size_t utf8Length(std::string_view text) {
    // A three-byte character followed by "a" counts as 2.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool allowedPwdChars(std::string_view text) {
    // Empty text passes, as all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace hall::account
