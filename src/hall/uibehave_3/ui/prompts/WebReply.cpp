/*
 * Reads the JSON answer of a web call for the dialogs: one test for success, one for an empty
 * body, and one choice between the server's message and the caller's text, on which the toast is
 * built.
 */
#include "hall/uibehave_3/ui/prompts/WebReply.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"

namespace hall {

bool replySucceeded(bool ok, const core::Json& reply) {
    // The flag must be a JSON boolean; the text "true" or the number 1 counts as failure.
    const core::Json& flag = core::member(reply, "IsSuccess");
    return ok && flag.is_boolean() && flag.get<bool>();
}

bool replyEmpty(const core::Json& reply) {
    return reply.is_null() || ((reply.is_object() || reply.is_array()) && reply.empty());
}

std::string replyMessageOr(const core::Json& reply, std::string_view fallback) {
    const core::Json& message = core::member(reply, "Message");
    if (message.is_string() && !message.get_ref<const std::string&>().empty()) return message.get<std::string>();
    return std::string(fallback);
}

void toastReplyMessage(const core::Json& reply, std::string_view fallback) {
    std::string text = replyMessageOr(reply, fallback);
    // With no message and an empty fallback, no toast appears.
    if (!text.empty()) ToastLayer::show(text);
}

}  // namespace hall
