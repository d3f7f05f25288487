#pragma once
// A runtime object that raises script events: one handler per event type, a
// later registration replacing the earlier. Events raised by the far end are
// delivered on the main thread at the start of the next frame, to whatever
// handler is registered at that moment.
#include <functional>
#include <map>
#include <utility>

#include "core/FrameInbox.h"
#include "core/Ref.h"
#include "core/Value.h"

// Event lists are written once as X-macros; these expand them into an enum
// and into the matching table of names.
#define GC_EVENT_ENUM_ENTRY(name) name,
#define GC_EVENT_NAME_ENTRY(name) #name,

namespace runtime {

using ScriptHandler = std::function<void(const core::Args&)>;

template <class E>
class EventSource : public core::Ref {
public:
    using EventType = E;

    // An empty handler removes the type, as unregistering does.
    void RegisterScriptHandler(E type, ScriptHandler handler) {
        if (handler) _handlers[type] = std::move(handler);
        else _handlers.erase(type);
    }
    void UnregisterScriptHandler(E type) { _handlers.erase(type); }
    void UnregisterScriptHandler() { _handlers.clear(); }
    bool HasScriptHandler(E type) const { return _handlers.count(type) != 0; }

    // Queues the event for the next frame. A source destroyed before then
    // drops it.
    void raise(E type, core::Args args = {}) {
        core::WeakRef<EventSource> self(this);
        core::theFrameInbox().post([self, type, args = std::move(args)] {
            if (auto source = self.lock()) source->dispatch(type, args);
        });
    }

    // Calls the handler of the type now, if there is one. The handler is
    // copied first, so one that replaces or removes itself finishes safely.
    void dispatch(E type, const core::Args& args) {
        auto it = _handlers.find(type);
        if (it != _handlers.end()) {
            ScriptHandler handler = it->second;
            handler(args);
        }
        afterDispatch(type, args);
    }

protected:
    // What the native side itself does once the script has seen an event.
    virtual void afterDispatch(E, const core::Args&) {}

private:
    std::map<E, ScriptHandler> _handlers;
};

}  // namespace runtime
