/*
 * Delivers numbered events to handlers filed under reference-counted owners. A send first collects
 * copies of the matching handlers together with strong references to their owners, then calls
 * them. Entries of destroyed owners are dropped at the next registration or send. The _dispatching
 * flag marks a send in progress, and a further send during it is dropped, not queued.
 */
#include "hall/uibehave_3/controller/EventHandlerTable.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/Log.h"

namespace hall {

namespace {

// Holds the dispatching flag for one send; a handler that throws still clears it.
class DispatchGuard {
public:
    explicit DispatchGuard(bool& flag) : _flag(flag) { _flag = true; }
    ~DispatchGuard() { _flag = false; }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;

private:
    bool& _flag;
};

}  // namespace

void EventHandlerTable::forgetDestroyedOwners() {
    std::erase_if(_owners, [](const OwnerEntry& e) { return e.owner.expired(); });
}

void EventHandlerTable::registerEventHandler(int eventId, core::Ref* owner, Handler handler) {
    if (!owner || !handler) return;
    // Forgetting first means a new owner at a destroyed one's address never
    // inherits the destroyed owner's handlers.
    forgetDestroyedOwners();
    auto it = std::find_if(_owners.begin(), _owners.end(), [&](const OwnerEntry& e) { return e.owner.address() == owner; });
    if (it == _owners.end()) {
        _owners.push_back(OwnerEntry{core::WeakRef<core::Ref>(owner), {}});
        it = std::prev(_owners.end());
    }
    // An owner has one handler per event: registering again replaces the earlier one.
    it->handlers[eventId] = std::move(handler);
}

bool EventHandlerTable::sendEventHandler(int eventId, const core::Args& values) {
    if (_dispatching) {
        GC_WARN("{}: event {} sent while another is being delivered is dropped", _clientName, eventId);
        return false;
    }
    DispatchGuard guard(_dispatching);
    forgetDestroyedOwners();
    struct Collected {
        core::RefPtr<core::Ref> owner;  // alive until the send ends
        Handler handler;
    };
    std::vector<Collected> collected;
    for (const auto& entry : _owners) {
        auto found = entry.handlers.find(eventId);
        if (found == entry.handlers.end()) continue;
        if (auto strong = entry.owner.lock()) collected.push_back({std::move(strong), found->second});
    }
    // The loop runs over copies, so a handler may register or remove entries without upsetting it;
    // one removed midway is still called in this send.
    for (const auto& c : collected) c.handler(values);
    return !collected.empty();
}

void EventHandlerTable::removeEventHandler(const core::Ref* owner, std::optional<int> eventId) {
    if (!owner) return;
    // An expired entry does not match, even if its address equals that of the given owner.
    auto it = std::find_if(_owners.begin(), _owners.end(),
                           [&](const OwnerEntry& e) { return e.owner.address() == owner && !e.owner.expired(); });
    if (it == _owners.end()) return;
    if (eventId)
        it->handlers.erase(*eventId);
    else
        _owners.erase(it);
}

}  // namespace hall
