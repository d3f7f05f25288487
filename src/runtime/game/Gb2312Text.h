#pragma once
// The game wire carries texts in GB2312 (EUC-CN); inside the program every
// text is UTF-8. Both directions refuse what the other side cannot hold.
#include <optional>
#include <string>
#include <string_view>

namespace runtime::gb2312 {

// UTF-8 text as GB2312 bytes; nothing when a character has no GB2312 form or
// the text is not valid UTF-8.
std::optional<std::string> fromUtf8(std::string_view utf8);
// GB2312 bytes as UTF-8 text; nothing when the bytes are not valid GB2312.
std::optional<std::string> toUtf8(std::string_view gb2312);

}  // namespace runtime::gb2312
