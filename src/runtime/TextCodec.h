#pragma once
// Text helpers of the runtime: the MD5 digest that signs requests and the
// GBK conversions for texts that the servers send in the old code page.
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Lower-case hexadecimal MD5 of the bytes of text.
std::string MD5String(std::string_view text);

// Server texts arrive GBK-coded. A text that is not valid GBK is returned as
// far as it converts, with one log line; it never throws.
std::string GBKToUTF8(std::string_view text);
std::string UTF8ToGBK(std::string_view text);

// Strict conversion between two iconv code pages: nothing when the input is
// not valid in the source code page (the game wire uses it for GB2312).
std::optional<std::string> convertText(std::string_view text, const char* from, const char* to);

}  // namespace runtime
