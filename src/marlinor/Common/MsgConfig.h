#pragma once
// Texts shown for the result codes of mall purchases, item purchases,
// payments and presents. A code without a row has no text; the caller
// chooses the fallback.
#include <map>
#include <optional>
#include <string>

namespace marlinor::MsgConfig {

const std::map<int, std::string>& BuyMallResultMsg();
const std::map<int, std::string>& BuyItemResultMsg();
const std::map<int, std::string>& PayResultMsg();
const std::map<int, std::string>& PresentResultMsg();

// The row's text, or nothing.
std::optional<std::string> text(const std::map<int, std::string>& table, int code);

}  // namespace marlinor::MsgConfig
