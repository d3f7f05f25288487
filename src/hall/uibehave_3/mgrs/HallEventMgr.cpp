#include "hall/uibehave_3/mgrs/HallEventMgr.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/Log.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/PlazaSession.h"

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

using PlazaEvent = runtime::PlazaSessionEventType;
using AppEvent = runtime::GameAppRuntimeEventType;

// The runtime events that the hub re-sends unchanged, as the screen event of the
// same name with the same values.
constexpr PlazaEvent kForwardedPlazaEvents[] = {
    PlazaEvent::EVENT_USER_UPDATE,
    PlazaEvent::EVENT_UPDATE_GAMEBOXINFO,
    PlazaEvent::EVENT_MODIFY_PASSWORD,
    PlazaEvent::EVENT_RECEIVE_GAME_TREE_BEFORE,
    PlazaEvent::EVENT_RECEIVE_GAME_TREE,
    PlazaEvent::EVENT_CHECK_BANK_PASS_INIT,
    PlazaEvent::EVENT_DEPOSIT_WEALTH,
    PlazaEvent::EVENT_WITHDRAW_WEALTH,
    PlazaEvent::EVENT_MODIFY_BANK_PASS,
    PlazaEvent::EVENT_QUERY_GAMEBOXINFO,
    PlazaEvent::EVENT_EQUIP_SLOT_UPDATE_SLOTS,
    PlazaEvent::EVENT_BUY_ITEM,
    PlazaEvent::EVENT_BUY_MALL,
    PlazaEvent::EVENT_UPDATE_ARISTOCRAT_INFO,
    PlazaEvent::EVENT_MALL_QUERY_MALL_ITEM_INFO,
    PlazaEvent::EVENT_USER_SEARCH_USER,
    PlazaEvent::EVENT_USER_CONTACT_MESSAGE,
    PlazaEvent::EVENT_CONTACT_USER_UPDATE,
    PlazaEvent::EVENT_CONTACT_USER_REMOVE,
    PlazaEvent::EVENT_MODIFY_NICKNAME,
    PlazaEvent::EVENT_ITEM_UPDATE,
    PlazaEvent::EVENT_ROOM_INFO_UPDATED,
    PlazaEvent::EVENT_QUEST_UPDATE_PROGRESS,
    PlazaEvent::EVENT_EQUIP_SLOT_EQUIP,
    PlazaEvent::EVENT_EQUIP_SLOT_UNWIELD,
    PlazaEvent::EVENT_PRESENT_ITEM,
    PlazaEvent::EVENT_QUERY_ROOMS_OPENED,
    PlazaEvent::EVENT_ITEM_COMPOSE,
};
constexpr AppEvent kForwardedAppEvents[] = {AppEvent::EVENT_START_APP};

// The screen event of the same name; every forwarded name is in the table.
int sameNamed(const char* runtimeName) {
    auto id = HallEventType::find(runtimeName);
    if (!id) throw std::logic_error(std::string("HallEventType has no ") + runtimeName);
    return *id;
}

}  // namespace

HallEventMgr::~HallEventMgr() { removePlazaHandler(); }

void HallEventMgr::registPlazaHandler() {
    removePlazaHandler();
    if (auto* plaza = runtime::thePlazaSession) {
        _plaza = core::WeakRef<runtime::PlazaSession>(plaza);
        for (auto type : kForwardedPlazaEvents) {
            int id = sameNamed(runtime::eventName(type));
            plaza->RegisterScriptHandler(type, [this, id](const core::Args& values) { sendUiHandler(id, values); });
        }
    } else {
        GC_WARN("HallEventMgr.registPlazaHandler: no plaza session");
    }
    if (auto* app = runtime::theGameAppRuntime) {
        _app = core::WeakRef<runtime::GameAppRuntime>(app);
        for (auto type : kForwardedAppEvents) {
            int id = sameNamed(runtime::eventName(type));
            app->RegisterScriptHandler(type, [this, id](const core::Args& values) { sendUiHandler(id, values); });
        }
    }
}

void HallEventMgr::removePlazaHandler() {
    if (auto plaza = _plaza.lock())
        for (auto type : kForwardedPlazaEvents) plaza->UnregisterScriptHandler(type);
    if (auto app = _app.lock())
        for (auto type : kForwardedAppEvents) app->UnregisterScriptHandler(type);
    _plaza = {};
    _app = {};
}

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
    std::erase_if(_owners, [](const OwnerEntry& e) { return e.owner.expired(); });
}

void HallEventMgr::registerUiHandler(int eventId, core::Ref* owner, UiHandler handler) {
    GC_LOG("HallEventMgr.registerUiHandler ui messange eventid is {}", eventId);
    if (!owner || !handler) return;
    forgetDestroyedOwners();
    auto it = findOwner(owner);
    if (it == _owners.end()) {
        _owners.push_back(OwnerEntry{core::WeakRef<core::Ref>(owner), {}});
        it = std::prev(_owners.end());
    }
    it->handlers.try_emplace(eventId, std::move(handler));
}

void HallEventMgr::sendUiHandler(int eventId, const core::Args& values) {
    GC_LOG("HallEventMgr.sendUiHandler ui messange eventid is {}", eventId);
    forgetDestroyedOwners();
    // Each collected owner is held strongly until the send ends, so a handler that
    // closes another owner's dialog cannot leave that owner's handler dangling.
    struct Collected {
        core::RefPtr<core::Ref> owner;
        UiHandler handler;
    };
    std::vector<Collected> collected;
    for (const auto& entry : _owners) {
        auto found = entry.handlers.find(eventId);
        if (found == entry.handlers.end()) continue;
        if (auto strong = entry.owner.lock()) collected.push_back({std::move(strong), found->second});
    }
    if (collected.empty()) {
        GC_LOG("HallEventMgr.sendUiHandler ui messange eventid is not register");
        return;
    }
    for (const auto& c : collected) c.handler(values);
}

void HallEventMgr::removeUiHandler(const core::Ref* owner) {
    GC_LOG("HallEventMgr.removeUiHandler : {}", className(owner));
    auto it = findOwner(owner);
    if (it != _owners.end()) _owners.erase(it);
}

void HallEventMgr::removeUiHandler(const core::Ref* owner, int eventId) {
    auto it = findOwner(owner);
    if (it == _owners.end()) return;
    GC_LOG("HallEventMgr.removeUiHandler : {}\t , eventId: {}", className(owner), eventId);
    it->handlers.erase(eventId);
}

void HallEventMgr::removeUIAllMess() { _owners.clear(); }

bool HallEventMgr::hasUiHandler(const core::Ref* owner, int eventId) const {
    auto it = findOwner(owner);
    return it != _owners.end() && it->handlers.count(eventId) > 0;
}

}  // namespace hall
