#include "runtime/PlazaSession.h"

#include <nlohmann/json.hpp>

namespace runtime {

PlazaSession* thePlazaSession = nullptr;

const char* eventName(PlazaSessionEventType type) {
    static const char* names[] = {GC_PLAZA_SESSION_EVENTS(GC_EVENT_NAME_ENTRY)};
    auto i = static_cast<size_t>(type);
    return i < std::size(names) ? names[i] : "?";
}

void PlazaSession::SendQueryRoomsInfo(const std::vector<int64_t>& roomIds) {
    send("SendQueryRoomsInfo", {core::Json(roomIds)});
}

void PlazaSession::SendModifyProfile(const PropertyData& profile) { send("SendModifyProfile", {profile.toJson()}); }

void PlazaSession::SendQueryUserItemPurchasableTimes(int64_t userId, int64_t count, const Uint32Vector& packageIds) {
    send("SendQueryUserItemPurchasableTimes", {userId, count, core::Json(packageIds)});
}

void PlazaSession::afterDispatch(PlazaSessionEventType type, const core::Args& args) {
    // A request the plaza never answered (sent while logged out, or lost with
    // the connection) gets no answer after a new login: the queue starts
    // afresh, so the later answers stay with their own askers.
    if (type == PlazaSessionEventType::EVENT_LOGIN_SUCCESS) _answers.clear();
    if (auto it = _answers.find(type); it != _answers.end() && !it->second.empty()) {
        Answer answer = std::move(it->second.front());
        it->second.pop_front();
        if (answer) answer(args);
    }
    if (_native) _native(type, args);
}

}  // namespace runtime
