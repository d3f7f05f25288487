#pragma once
// The hub's half that listens to the runtime: registered once by the start-up
// (after the runtime's objects are bound) on the plaza session, the plaza and
// room controllers, the game runtime and the app delegate, it re-sends most
// events to the screens through the hub unchanged and acts on the others
// (stores what arrived, switches scenes, opens the dialogs they ask for).
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"

namespace runtime {
class PlazaSession;
class PlazaController;
class RoomController;
class GameAppRuntime;
class AppDelegateBase;
}  // namespace runtime

namespace hall {

class HallEventMgr;
class HallPopUpQueue;

class HallRuntimeBridge {
public:
    HallRuntimeBridge(HallEventMgr& hub, HallPopUpQueue& popUps) : _hub(hub), _popUps(popUps) {}
    HallRuntimeBridge(const HallRuntimeBridge&) = delete;
    HallRuntimeBridge& operator=(const HallRuntimeBridge&) = delete;
    ~HallRuntimeBridge() { removePlazaHandler(); }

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

    // A new list keeping, per userId, only the entry nearest the front.
    static core::Json duplicateRemovalTable(const core::Json& list);

    // The real-name verification page with the user's query, or "" when the
    // setting is missing or not https.
    static std::string realNameAuthAddress();
    void openRealNamePage();

private:
    void forward(const char* runtimeName, const core::Args& values);
    void openShop();

    HallEventMgr& _hub;
    HallPopUpQueue& _popUps;
    // The runtime objects registered with, held weakly: the runtime may be torn down first.
    core::WeakRef<runtime::PlazaSession> _plaza;
    core::WeakRef<runtime::GameAppRuntime> _app;
    core::WeakRef<runtime::PlazaController> _controller;
    core::WeakRef<runtime::RoomController> _room;
    core::WeakRef<runtime::AppDelegateBase> _delegate;
};

// The server time as decimal epoch seconds, kept for the fishing lobby.
extern std::string ServerTime;

}  // namespace hall
