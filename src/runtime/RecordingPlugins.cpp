/*
 * Queues plug-in answers on the frame inbox and answers the user plug-in's function queries from
 * preset fields.
 */
#include "runtime/RecordingPlugins.h"

#include <algorithm>

#include "core/FrameInbox.h"

namespace runtime {

void postPluginCallback(const PluginCallback& callback, int code, std::string message) {
    if (!callback) return;
    // The task holds its own copies, so a setCallback after this point does not redirect an answer
    // already queued.
    core::theFrameInbox().post([callback, code, message = std::move(message)] { callback(code, message); });
}

bool RecordingUserPlugin::isFunctionSupported(const std::string& fn) const {
    return std::find(supported.begin(), supported.end(), fn) != supported.end();
}

bool RecordingUserPlugin::callBoolFunction(const std::string& fn) {
    calls.push_back(fn);
    return fn == "isThirdLogin" && thirdLogin;
}

}  // namespace runtime
