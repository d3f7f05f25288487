#pragma once
// How the account and social dialogs read a hall web-API reply: transport
// success first, then IsSuccess true; on failure the server's Message when it
// is not empty, else the dialog's own fixed text.
#include <string>
#include <string_view>

#include "core/Json.h"

namespace hall {

bool replySucceeded(bool ok, const core::Json& reply);
// Absent, null, or an empty object or list.
bool replyEmpty(const core::Json& reply);
std::string replyMessageOr(const core::Json& reply, std::string_view fallback);
// The toast of a failed reply: its Message, else fallback.
void toastReplyMessage(const core::Json& reply, std::string_view fallback);

}  // namespace hall
