#pragma once
// The event-handler table of a micro-service client: handlers kept per owner
// and event id, one per pair (a later registration replaces the earlier).
// Owners are held weakly: a destroyed owner is skipped and forgotten, never
// called. During a send each collected owner is held strongly, so an owner
// removed or released by a handler of the same send is still called safely.
// A send raised from inside another send of the same table is dropped with a
// warning and reports false; a handler that throws ends the send, and the
// exception reaches the sender with the table ready for the next send.
//
// Each client holds a table of its own, so the hall's ids and the fishing
// app's ids never meet.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"

namespace hall {

class EventHandlerTable {
public:
    using Handler = std::function<void(const core::Args& values)>;

    // The client's name, used in the warning of a dropped send.
    explicit EventHandlerTable(std::string clientName) : _clientName(std::move(clientName)) {}
    EventHandlerTable(const EventHandlerTable&) = delete;
    EventHandlerTable& operator=(const EventHandlerTable&) = delete;

    // Without an owner or a handler nothing.
    void registerEventHandler(int eventId, core::Ref* owner, Handler handler);
    // Runs every live owner's handler for the id, in the order the owners
    // first registered; false when none existed, and false while another send
    // of this table is running.
    bool sendEventHandler(int eventId, const core::Args& values = {});
    // Without an owner nothing; without an id every handler of the owner.
    void removeEventHandler(const core::Ref* owner, std::optional<int> eventId = std::nullopt);
    void removeAllEventHandlers() { _owners.clear(); }
    bool isDispatching() const { return _dispatching; }

private:
    struct OwnerEntry {
        core::WeakRef<core::Ref> owner;
        std::map<int, Handler> handlers;
    };

    void forgetDestroyedOwners();

    std::string _clientName;
    std::vector<OwnerEntry> _owners;
    bool _dispatching = false;
};

}  // namespace hall
