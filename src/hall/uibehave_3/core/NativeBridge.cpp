/*
 * Implements two bridges that reach no native code: one fails every call, the other logs it and
 * answers from a table.
 */
#include "hall/uibehave_3/core/NativeBridge.h"

namespace hall {

NativeBridge::Answer DesktopNativeBridge::callStatic(const Call&) { return {}; }

NativeBridge::Answer RecordingNativeBridge::callStatic(const Call& call) {
    // Recorded before the lookup, so calls that fail are listed too.
    _calls.push_back(call);
    auto it = _answers.find(call.method);
    return it == _answers.end() ? Answer{} : it->second;
}

std::vector<std::string> RecordingNativeBridge::methods() const {
    std::vector<std::string> out;
    for (const auto& c : _calls) out.push_back(c.method);
    return out;
}

}  // namespace hall
