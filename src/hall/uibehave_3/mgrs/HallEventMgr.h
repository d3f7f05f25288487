#pragma once
// The hall's event hub: screens register a handler per numbered screen event
// (HallEventType) under themselves as owner, and a send reaches every owner's
// handler for that number. The hub owns the bridge that turns the runtime's
// events into its sends and the daily pop-up queue; it keeps their operations
// under the names its callers use. It also marks expired equipment and tracks
// the desktop web layers.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/mgrs/HallPopUpQueue.h"
#include "hall/uibehave_3/mgrs/HallRuntimeBridge.h"

namespace engine {
class Node;
}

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

    // All handlers of the owner, or only its handler for one number. An owner
    // that is a node loses all its handlers when it leaves the running scene;
    // one that registers again after it comes back is heard again.
    void removeUiHandler(const core::Ref* owner);
    void removeUiHandler(const core::Ref* owner, int eventId);
    // Every handler of every owner.
    void removeUIAllMess();

    // Whether the owner (alive) has a handler for the number.
    bool hasUiHandler(const core::Ref* owner, int eventId) const;

    // The runtime-event bridge and the daily pop-up queue that the hub owns.
    HallRuntimeBridge& runtimeBridge() { return _bridge; }
    HallPopUpQueue& popUpQueue() { return _popUps; }

    // The hub's handlers of the runtime's events, registered once by the
    // start-up (after the runtime's objects are bound) and undone on close.
    void registPlazaHandler() { _bridge.registPlazaHandler(); }
    void removePlazaHandler() { _bridge.removePlazaHandler(); }
    void onClose() { _bridge.onClose(); }
    void onEventFriendVerify(const core::Args& values) { _bridge.onEventFriendVerify(values); }
    void openRealNamePage() { _bridge.openRealNamePage(); }

    // The daily pop-up queue, by the names its callers use on the hub.
    void cleanAllPopUpHandler() { _popUps.cleanAllPopUpHandler(); }
    void registerPopUpHandler() { _popUps.registerPopUpHandler(); }
    void PopUpEvent() { _popUps.PopUpEvent(); }
    void removePopUpHandler(const std::string& eventName = {}) { _popUps.removePopUpHandler(eventName); }
    void checkGuestGuide() { _popUps.checkGuestGuide(); }
    void checkStoreRating() { _popUps.checkStoreRating(); }
    std::vector<std::string> popUpEvents() const { return _popUps.popUpEvents(); }

    // Marks expired head frames and cannon skins in the data store's lists.
    void checkHeadEquipInfo();
    void checkBatteryEquipInfo();

    // The desktop web layers now open.
    void registerWebLayer(engine::Node* layer);
    void unRegisterWebLayer(engine::Node* layer);
    void closeAllWebLayer();
    void onCloseAllWebLayer() { closeAllWebLayer(); }

    HallEventMgr() = default;
    ~HallEventMgr();
    HallEventMgr(const HallEventMgr&) = delete;
    HallEventMgr& operator=(const HallEventMgr&) = delete;

private:
    // An owner's handlers in registration order, each behind its own pointer: a
    // send walks every owner, and a short run of numbers read in one pass finds
    // the handler sooner than a tree would; the pointer keeps a handler where a
    // send points to it while the list changes.
    struct Handler {
        int eventId;
        std::unique_ptr<UiHandler> call;
    };
    struct OwnerEntry {
        core::WeakRef<core::Ref> owner;
        std::vector<Handler> handlers;

        std::vector<Handler>::iterator find(int eventId) {
            return std::find_if(handlers.begin(), handlers.end(), [&](const Handler& h) { return h.eventId == eventId; });
        }
        std::vector<Handler>::const_iterator find(int eventId) const {
            return std::find_if(handlers.begin(), handlers.end(), [&](const Handler& h) { return h.eventId == eventId; });
        }
    };

    // Insertion order, so a send's order is stable; the order is not part of the contract.
    std::vector<OwnerEntry>::iterator findOwner(const core::Ref* owner);
    std::vector<OwnerEntry>::const_iterator findOwner(const core::Ref* owner) const;
    void forgetDestroyedOwners();
    // Withdraws the exit observer the owner's first registration put on it.
    void forgetExit(OwnerEntry& entry);

    // While a send runs, a handler dropped from the lists is parked here and
    // freed when the outermost send ends: a send points at handlers instead of
    // copying them.
    void retire(OwnerEntry& entry);
    void retire(OwnerEntry& entry, std::vector<Handler>::iterator it);

    struct Collected {
        core::RefPtr<core::Ref> owner;
        const UiHandler* handler;
    };

    std::vector<OwnerEntry> _owners;
    std::vector<Collected> _spareCollected;
    std::vector<std::unique_ptr<UiHandler>> _retired;
    int _sending = 0;
    HallPopUpQueue _popUps;
    // Last, so it is destroyed first: its registrations end while the hub still lives.
    HallRuntimeBridge _bridge{*this, _popUps};
};

// The hub, bound by the start-up.
extern HallEventMgr* theHallEventMgr;

// Hub registrations under one owner that end with this scope, for an owner
// the hub does not see leave (one that is no node) or one that stops
// listening before it leaves: clear() ends them, and so does the scope's end.
class HubHandlers {
public:
    // The scope is a member of the owner, so it never outlives it.
    explicit HubHandlers(core::Ref* owner) : _owner(owner) {}
    ~HubHandlers() { clear(); }
    HubHandlers(const HubHandlers&) = delete;
    HubHandlers& operator=(const HubHandlers&) = delete;

    // registerUiHandler under the owner.
    void add(int eventId, UiHandler handler);
    // Every handler added through the scope (all of the owner's) removed.
    void clear();

private:
    core::Ref* _owner;
    bool _added = false;
};

}  // namespace hall
