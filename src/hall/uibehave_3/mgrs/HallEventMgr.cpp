#include "hall/uibehave_3/mgrs/HallEventMgr.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/Clock.h"
#include "core/Log.h"
#include "engine/scene/Node.h"
#include "core/Value.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/UserItem.h"

namespace hall {

HallEventMgr* theHallEventMgr = nullptr;

namespace {

// The owner's class name as its developer wrote it, without namespaces.
std::string className(const core::Ref* owner) {
    if (!owner) return {};
    const char* mangled = typeid(*owner).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

std::vector<HallEventMgr::OwnerEntry>::iterator HallEventMgr::findOwner(const core::Ref* owner) {
    return std::find_if(_owners.begin(), _owners.end(),
                        [&](const OwnerEntry& e) { return e.owner.address() == owner && !e.owner.expired(); });
}

std::vector<HallEventMgr::OwnerEntry>::const_iterator HallEventMgr::findOwner(const core::Ref* owner) const {
    return std::find_if(_owners.begin(), _owners.end(),
                        [&](const OwnerEntry& e) { return e.owner.address() == owner && !e.owner.expired(); });
}

// A destroyed owner's address may be reused by a new object; dropping its entry
// first keeps the new object from inheriting the old handlers.
void HallEventMgr::forgetDestroyedOwners() {
    std::erase_if(_owners, [this](OwnerEntry& e) {
        if (!e.owner.expired()) return false;
        retire(e);
        return true;
    });
}

void HallEventMgr::retire(OwnerEntry& entry) {
    if (_sending == 0) return;
    for (auto& h : entry.handlers) _retired.push_back(std::move(h.call));
    entry.handlers.clear();
}

void HallEventMgr::retire(OwnerEntry& entry, std::vector<Handler>::iterator it) {
    if (_sending > 0) _retired.push_back(std::move(it->call));
    entry.handlers.erase(it);
}

void HallEventMgr::registerUiHandler(int eventId, core::Ref* owner, UiHandler handler) {
    GC_LOG("HallEventMgr.registerUiHandler ui messange eventid is {}", eventId);
    if (!owner || !handler) return;
    forgetDestroyedOwners();
    auto it = findOwner(owner);
    if (it == _owners.end()) {
        _owners.push_back(OwnerEntry{core::WeakRef<core::Ref>(owner), {}});
        it = std::prev(_owners.end());
        // A screen's handlers end when it leaves the scene, so no screen has
        // to remember to remove them on exit.
        if (auto* node = dynamic_cast<engine::Node*>(owner))
            node->addExitObserver(this, [this, owner] { removeUiHandler(owner); });
    }
    if (it->find(eventId) == it->handlers.end())
        it->handlers.push_back({eventId, std::make_unique<UiHandler>(std::move(handler))});
}

void HallEventMgr::sendUiHandler(int eventId, const core::Args& values) {
    GC_LOG("HallEventMgr.sendUiHandler ui messange eventid is {}", eventId);
    // Each collected owner is held strongly until the send ends, so a handler that
    // closes another owner's dialog cannot leave that owner's handler dangling;
    // a handler removed meanwhile is parked, not freed, until then. Destroyed
    // owners are seen in the same walk and forgotten after it. The list of the
    // last send is reused (a send inside a handler makes its own).
    std::vector<Collected> collected = std::move(_spareCollected);
    collected.reserve(_owners.size());
    bool destroyed = false;
    for (const auto& entry : _owners) {
        auto strong = entry.owner.lock();
        if (!strong) {
            destroyed = true;
            continue;
        }
        auto found = entry.find(eventId);
        if (found != entry.handlers.end()) collected.push_back({std::move(strong), found->call.get()});
    }
    if (destroyed) forgetDestroyedOwners();
    if (collected.empty()) {
        GC_LOG("HallEventMgr.sendUiHandler ui messange eventid is not register");
        _spareCollected = std::move(collected);
        return;
    }
    struct Sending {
        HallEventMgr& hub;
        explicit Sending(HallEventMgr& h) : hub(h) { ++hub._sending; }
        ~Sending() {
            if (--hub._sending == 0) hub._retired.clear();
        }
    };
    {
        Sending sending(*this);
        for (const auto& c : collected) (*c.handler)(values);
    }
    // The parked handlers are freed before the owners are let go.
    collected.clear();
    _spareCollected = std::move(collected);
}

void HallEventMgr::removeUiHandler(const core::Ref* owner) {
    GC_LOG("HallEventMgr.removeUiHandler : {}", className(owner));
    auto it = findOwner(owner);
    if (it == _owners.end()) return;
    forgetExit(*it);
    retire(*it);
    _owners.erase(it);
}

void HallEventMgr::forgetExit(OwnerEntry& entry) {
    if (auto owner = entry.owner.lock())
        if (auto* node = dynamic_cast<engine::Node*>(owner.get())) node->removeExitObserver(this);
}

HallEventMgr::~HallEventMgr() {
    // Nodes may outlive the hub (a test binds a fresh one): none may call it after.
    for (auto& entry : _owners) forgetExit(entry);
}

void HallEventMgr::removeUiHandler(const core::Ref* owner, int eventId) {
    auto it = findOwner(owner);
    if (it == _owners.end()) return;
    GC_LOG("HallEventMgr.removeUiHandler : {}\t , eventId: {}", className(owner), eventId);
    if (auto handler = it->find(eventId); handler != it->handlers.end()) retire(*it, handler);
}

void HallEventMgr::removeUIAllMess() {
    for (auto& entry : _owners) {
        forgetExit(entry);
        retire(entry);
    }
    _owners.clear();
}

bool HallEventMgr::hasUiHandler(const core::Ref* owner, int eventId) const {
    auto it = findOwner(owner);
    return it != _owners.end() && it->find(eventId) != it->handlers.end();
}

// ---- equipment marks ----

namespace {

// The user's item and whether it expires at all, its expiry in epoch seconds.
struct Owned {
    bool owned = false;
    int64_t expiry = 0;
};

Owned ownedItem(int64_t itemId) {
    const runtime::UserItem* item = runtime::theMyself->GetItemByID(itemId);
    if (!item) return {};
    const int64_t expiry = runtime::thePlazaController
                               ? core::Value(runtime::thePlazaController->formatTimeToString(item->timeExpired)).toInt()
                               : item->timeExpired;
    return {true, expiry};
}

bool equipped(int64_t itemId, int64_t slot) {
    return runtime::theAppDelegateBase->isItemEquiped(itemId, slot);
}

}  // namespace

void HallEventMgr::checkHeadEquipInfo() {
    const int64_t now = core::theClock().epochSeconds();
    for (auto& entry : theHallDataMgr->headEquip) {
        entry.unEquip.reset();
        entry.imageId.reset();
        const bool on = equipped(entry.id, HallConstants::ITEM_NERIT_HEAD);
        Owned item = ownedItem(entry.id);
        if (!item.owned || item.expiry == 0) continue;
        if (item.expiry <= now && on) entry.unEquip = true;
        else if (item.expiry > now && on) entry.imageId = entry.id;
    }
}

void HallEventMgr::checkBatteryEquipInfo() {
    const int64_t now = core::theClock().epochSeconds();
    for (auto& entry : theHallDataMgr->batteryEquip) {
        entry.unEquip.reset();
        entry.isExpire.reset();
        entry.itemId = entry.id;
        entry.name = entry.displayName;
        const bool on = equipped(entry.id, HallConstants::ITEM_NERIT_SLOT);
        Owned item = ownedItem(entry.id);
        if (!item.owned || item.expiry == 0 || item.expiry > now) continue;
        if (on) entry.unEquip = true;
        else entry.isExpire = true;
    }
}

// ---- desktop web layers ----

void HallEventMgr::registerWebLayer(engine::Node* layer) {
    if (!layer) return;
    theHallDataMgr->win32WebLayers.push_back(core::WeakRef<core::Ref>(layer));
}

void HallEventMgr::unRegisterWebLayer(engine::Node* layer) {
    std::erase_if(theHallDataMgr->win32WebLayers, [&](const core::WeakRef<core::Ref>& w) {
        return w.expired() || w.address() == layer;
    });
}

void HallEventMgr::closeAllWebLayer() {
    auto layers = std::move(theHallDataMgr->win32WebLayers);
    theHallDataMgr->win32WebLayers.clear();
    for (auto& weak : layers) {
        auto strong = weak.lock();
        auto* node = dynamic_cast<engine::Node*>(strong.get());
        if (!node) continue;
        if (auto* dialog = dynamic_cast<DialogBase*>(node)) dialog->onKeyBack(nullptr);  // its own close
        else node->removeFromParent();
    }
}

void HubHandlers::add(int eventId, UiHandler handler) {
    if (!theHallEventMgr) return;
    theHallEventMgr->registerUiHandler(eventId, _owner, std::move(handler));
    _added = true;
}

void HubHandlers::clear() {
    if (!_added) return;
    _added = false;
    if (theHallEventMgr) theHallEventMgr->removeUiHandler(_owner);
}

}  // namespace hall
