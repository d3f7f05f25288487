#pragma once
// Counting and checking typed password and account text, shared by the
// hall's account dialogs and the banks' password checks.
#include <cstddef>
#include <string_view>

namespace hall::account {

// Characters of UTF-8 text (a byte that continues a character is not counted).
size_t utf8Length(std::string_view text);
// Only a to z, A to Z, 0 to 9 and the underscore.
bool allowedPwdChars(std::string_view text);

}  // namespace hall::account
