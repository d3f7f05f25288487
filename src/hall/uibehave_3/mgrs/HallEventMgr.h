#pragma once
// The hall's event hub: screens register a handler per numbered screen event
// (HallEventType) under themselves as owner, and a send reaches every owner's
// handler for that number.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"

namespace runtime {
class PlazaSession;
class PlazaController;
class RoomController;
class GameAppRuntime;
class AppDelegateBase;
}  // namespace runtime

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
    // The app will close: the registrations end and the system messages stop.
    void onClose();

    // Runtime handlers that act (the others only re-send their event).
    void onLoginSuccess(const core::Args& values = {});
    void onPlazaInitFinished(const core::Args& values = {});
    void onPlazaMessage(const core::Args& values);
    void onMallItemList(const core::Args& values);
    void onQueryQuestRewardCount(const core::Args& values);
    void onQueryQuestRewardCountChanged(const core::Args& values);
    void onUserJoinBox(const core::Args& values);
    void onNewLetter(const core::Args& values = {});
    void onUnreadLetterCount(const core::Args& values);
    void onPlazaSysMessage(const core::Args& values = {});
    void onMatchRoomSigned(const core::Args& values);
    void onGetGameData(const core::Args& values);
    void onGetSeverTime(const core::Args& values);
    void onUserGetBankWealth(const core::Args& values);
    void onRealAuthName(const core::Args& values = {});
    void onShowTostLayer(const core::Args& values);
    void onExitGameApp(const core::Args& values = {});
    void onAppDidEnterBackground();
    void onAppWillEnterForeground();

    // Scene switching and dialogs opened for runtime events.
    void onSwitchToHallScene();
    void onSwitchToLoginScene();
    void onAddCloseLayer();
    void onAddRechargeLayer();
    void onAddRechargeMessageLayer();
    void onLoginBank(const core::Args& values);
    void onRealAuthNameWithTip(const core::Args& values);
    void onEventFriendVerify(const core::Args& values);

    // The daily pop-up queue: emptied and built at every login success,
    // consumed one entry at a time as each pop-up's layer closes.
    void cleanAllPopUpHandler();
    void registerPopUpHandler();
    void PopUpEvent();
    void removePopUpHandler(const std::string& eventName = {});
    void checkGuestGuide();
    void checkStoreRating();
    // The events of the queue, head first.
    std::vector<std::string> popUpEvents() const;

    // A new list keeping, per userId, only the entry nearest the front.
    static core::Json duplicateRemovalTable(const core::Json& list);

    // Marks expired head frames and cannon skins in the data store's lists.
    void checkHeadEquipInfo();
    void checkBatteryEquipInfo();

    // The desktop web layers now open.
    void registerWebLayer(engine::Node* layer);
    void unRegisterWebLayer(engine::Node* layer);
    void closeAllWebLayer();
    void onCloseAllWebLayer() { closeAllWebLayer(); }

    // The real-name verification page with the user's query, or "" when the
    // setting is missing or not https.
    static std::string realNameAuthAddress();
    void openRealNamePage();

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
    void forward(const char* runtimeName, const core::Args& values);
    void checkDated(const core::Json& entry, std::string& storedDate, int configIndex, bool onlyWhenEmpty,
                    const char* defaultLayer);
    void checkOtherPopUp(const core::Json& entry);
    bool addToRunningScene(const char* screenName, int zOrder = 0);
    void openShop();

    std::vector<OwnerEntry> _owners;
    // The runtime objects the hub registered with, held weakly: the runtime may
    // be torn down first.
    core::WeakRef<runtime::PlazaSession> _plaza;
    core::WeakRef<runtime::GameAppRuntime> _app;
    core::WeakRef<runtime::PlazaController> _controller;
    core::WeakRef<runtime::RoomController> _room;
    core::WeakRef<runtime::AppDelegateBase> _delegate;
    // The pop-up entries still to show, head first.
    std::vector<core::Json> _popUps;
};

// The hub, bound by the start-up.
extern HallEventMgr* theHallEventMgr;

// The server time as decimal epoch seconds, kept for the fishing lobby.
extern std::string ServerTime;

}  // namespace hall
