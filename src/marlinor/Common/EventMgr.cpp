/*
 * Keeps one handler list per event id and runs it in order; removal matches the registrar pointer
 * and may leave an empty list behind.
 */
#include "marlinor/Common/EventMgr.h"

#include <algorithm>

namespace marlinor {

void EventMgr::registerHander(int id, const void* registrar, Handler func) {
    _eventHanders[id].push_back({registrar, std::move(func)});
}

void EventMgr::removeRegistrarForEventId(int id, const void* registrar) {
    auto it = _eventHanders.find(id);
    if (it == _eventHanders.end()) return;
    std::erase_if(it->second, [&](const Entry& e) { return e.registrar == registrar; });
}

void EventMgr::removeRegistrarAllHanders(const void* registrar) {
    for (auto& [id, entries] : _eventHanders) std::erase_if(entries, [&](const Entry& e) { return e.registrar == registrar; });
}

void EventMgr::triggerEvent(int id, const core::Args& args) {
    auto it = _eventHanders.find(id);
    if (it == _eventHanders.end()) return;
    // Iterates a copy, since a handler that registers or removes would change the live list. One
    // removed during the call still runs.
    std::vector<Entry> entries = it->second;
    for (auto& e : entries)
        if (e.func) e.func(args);
}

}  // namespace marlinor
