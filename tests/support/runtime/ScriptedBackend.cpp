/*
 * Keeps a log of requests and runs the scripted answer, if one is set for that name, inside the
 * request call.
 */
#include "support/runtime/ScriptedBackend.h"

namespace support {

void ScriptedBackend::request(const runtime::Request& request) {
    _requests.push_back(request);
    auto it = _answers.find(request.name);
    if (it != _answers.end()) {
        // Run a copy: an answer may call onRequest for its own name, which would overwrite the
        // stored function while it executes.
        Answer answer = it->second;
        answer(request);
    }
}

std::string ScriptedBackend::lastRequest() const { return _requests.empty() ? std::string() : _requests.back().text(); }

std::vector<std::string> ScriptedBackend::requestTexts() const {
    std::vector<std::string> out;
    for (const auto& r : _requests) out.push_back(r.text());
    return out;
}

std::vector<runtime::Request> ScriptedBackend::requestsNamed(const std::string& name) const {
    std::vector<runtime::Request> out;
    for (const auto& r : _requests)
        if (r.name == name) out.push_back(r);
    return out;
}

}  // namespace support
