#pragma once
// What the account and social dialogs' tests share beside the stage's web
// address stand-in (WebApiOn): hub replies, the web service's answers, and the
// dialog of a class on the running scene.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../HallAppStage.h"
#include "core/JsonUtil.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"

namespace hall::test {

inline void hubReply(int event, bool ok, const std::string& json) {
    hall::theHallEventMgr->sendUiHandler(event, {core::Value(ok), core::Value(*core::parseJson(json))});
}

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

template <class T>
T* dialogOf(engine::Node* parent) {
    for (const auto& child : parent->getChildren())
        if (auto* d = dynamic_cast<T*>(child.get())) return d;
    return nullptr;
}

}  // namespace hall::test
