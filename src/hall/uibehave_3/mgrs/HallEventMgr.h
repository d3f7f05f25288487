#pragma once
// The hall's event hub: screens register a handler per numbered screen event
// (HallEventType) under themselves as owner, and a send reaches every owner's
// handler for that number.
#include <functional>
#include <map>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"

namespace runtime {
class PlazaSession;
class GameAppRuntime;
}  // namespace runtime

namespace hall {

// Receives the event's values (not the event number, not the owner).
using UiHandler = std::function<void(const core::Args&)>;

class HallEventMgr {
public:
    // The first registration of an owner and number counts; a later one is ignored.
    // The owner is held weakly: once it is destroyed it is skipped and forgotten.
    void registerUiHandler(int eventId, core::Ref* owner, UiHandler handler);

    // Calls every owner's handler for the number with the values. The handlers are
    // collected before any is called, so one removed during the send is still called
    // in it, and one registered during the send is not. A handler that throws ends
    // the send and the exception reaches the sender.
    void sendUiHandler(int eventId, const core::Args& values = {});

    // All handlers of the owner, or only its handler for one number.
    void removeUiHandler(const core::Ref* owner);
    void removeUiHandler(const core::Ref* owner, int eventId);
    // Every handler of every owner.
    void removeUIAllMess();

    // Whether the owner (alive) has a handler for the number.
    bool hasUiHandler(const core::Ref* owner, int eventId) const;

    // The hub's handlers of the runtime's events, registered once by the
    // start-up (after the runtime's objects are bound) and undone on close.
    void registPlazaHandler();
    void removePlazaHandler();

    HallEventMgr() = default;
    HallEventMgr(const HallEventMgr&) = delete;
    HallEventMgr& operator=(const HallEventMgr&) = delete;
    ~HallEventMgr();

private:
    struct OwnerEntry {
        core::WeakRef<core::Ref> owner;
        std::map<int, UiHandler> handlers;
    };

    // Insertion order, so a send's order is stable; the order is not part of the contract.
    std::vector<OwnerEntry>::iterator findOwner(const core::Ref* owner);
    std::vector<OwnerEntry>::const_iterator findOwner(const core::Ref* owner) const;
    void forgetDestroyedOwners();

    std::vector<OwnerEntry> _owners;
    // The runtime objects the hub registered with, held weakly: the runtime may
    // be torn down first.
    core::WeakRef<runtime::PlazaSession> _plaza;
    core::WeakRef<runtime::GameAppRuntime> _app;
};

// The hub, bound by the start-up.
extern HallEventMgr* theHallEventMgr;

}  // namespace hall
