#pragma once
// What the account and social dialogs' tests share beside the stage's web
// address stand-in (WebApiOn): the requests sent and the web service's answers.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../HallAppStage.h"
#include "core/JsonUtil.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"

namespace hall::test {

// The newest request whose address holds path, or null.
inline const enginetest::ScriptedHttpTransport::Sent* lastSent(HallAppStage& s, std::string_view path) {
    const auto& all = s.hall().http().sent();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->url.find(path) != std::string::npos) return &*it;
    return nullptr;
}

// The web service's answer to the newest request whose address holds path, then a frame.
inline bool webAnswer(HallAppStage& s, std::string_view path, const std::string& json) {
    const auto* sent = lastSent(s, path);
    if (!sent) return false;
    engine::HttpReply reply;
    reply.status = 200;
    reply.body = json;
    const bool done = s.hall().http().completeWith(sent->url, reply);
    s.tick();
    return done;
}

}  // namespace hall::test
