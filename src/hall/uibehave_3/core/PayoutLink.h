#pragma once
// The payout link of a WeChat red packet (the exchange answer's RedirectUrl)
// as the hall and the fishing lobby hand it to the player. A payout link is
// shared, shown or encoded only when it is https on an allowed host or an
// address of the local deployment's own site; any other counts as none.
#include <functional>
#include <string>

namespace hall::payout {

inline constexpr const char* kShareText = "点击此链接，领取微信红包！";
inline constexpr const char* kShareImage = "redpacket/weixin.png";
// The link when it may be used, else "" (logged).
std::string checkedLink(const std::string& link);
// Shares the link to the messaging app; with none (the desktop), opens it in
// the in-app browser, whose page pays the packet out. then() runs whatever the result.
void shareLink(const std::string& link, std::function<void()> then);

}  // namespace hall::payout
