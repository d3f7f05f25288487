#pragma once
// A small multi-handler bus keyed by event id: an id may hold several
// handlers, also several of one registrar, called in registration order.
#include <functional>
#include <map>
#include <vector>

#include "core/Value.h"

namespace marlinor {

class EventMgr {
public:
    static constexpr int EVENT_TEST = 1;
    using Handler = std::function<void(const core::Args&)>;

    // registrar identifies the owner; it is compared, never called or kept alive.
    void registerHander(int id, const void* registrar, Handler func);
    void removeRegistrarForEventId(int id, const void* registrar);
    void removeRegistrarAllHanders(const void* registrar);
    // A handler may register or remove during the call: the entries of the id
    // are taken before the first is called.
    void triggerEvent(int id, const core::Args& args = {});

private:
    struct Entry {
        const void* registrar;
        Handler func;
    };
    std::map<int, std::vector<Entry>> _eventHanders;
};

}  // namespace marlinor
