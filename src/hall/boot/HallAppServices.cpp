/*
 * Builds the hall's app services as start-up steps, each pairing a function that creates a service
 * with one that takes it down. The unique pointers here own the objects, while the global "the..."
 * pointers only refer to them and are set at start and cleared before the object is destroyed.
 * Some steps also hook their service into others that already exist, and unhook it on the way
 * down.
 */
#include "hall/boot/HallAppServices.h"

#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/RoomController.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "runtime/RoomController.h"

namespace hall {

namespace {

std::shared_ptr<NativeBridge>& nextBridge() {
    static std::shared_ptr<NativeBridge> bridge;
    return bridge;
}

std::unique_ptr<AudioMgr> audioMgr;
std::unique_ptr<VexoClientLogic> clientLogic;
std::unique_ptr<RoomController> roomScript;
std::unique_ptr<VexoAppHelper> appHelper;

}  // namespace

// Read only when the app helper step runs, so a bridge set later does not reach a helper already
// made.
void setNativeBridge(std::shared_ptr<NativeBridge> bridge) { nextBridge() = std::move(bridge); }

HallInit::Step vexoClientLogicStep() {
    return {"theVexoClientLogic",
            [] {
                clientLogic = std::make_unique<VexoClientLogic>();
                theVexoClientLogic = clientLogic.get();
                // The script half of the runtime's room controller comes with the client logic.
                roomScript = std::make_unique<RoomController>();
                // The runtime's controller must exist by now to receive the script; this step does
                // not come back to one created later.
                if (runtime::theRoomController) runtime::theRoomController->setScript(roomScript.get());
            },
            [] {
                // The script is taken off only if it is still ours, and before it is destroyed, so
                // the runtime's controller is not left pointing at a freed object.
                if (runtime::theRoomController && runtime::theRoomController->script() == roomScript.get())
                    runtime::theRoomController->setScript(nullptr);
                roomScript.reset();
                if (theVexoClientLogic == clientLogic.get()) theVexoClientLogic = nullptr;
                clientLogic.reset();
            }};
}

// Null before the client logic step has run and after it is undone; the caller gets no ownership.
RoomController* roomControllerScript() { return roomScript.get(); }

HallInit::Step audioMgrStep() {
    return {"theAudioMgr",
            [] {
                audioMgr = std::make_unique<AudioMgr>();
                audioMgr->init();
                // Published only after init has returned, so nobody reaches the manager through
                // the global before then.
                theAudioMgr = audioMgr.get();
            },
            [] {
                if (theAudioMgr == audioMgr.get()) theAudioMgr = nullptr;
                audioMgr.reset();
            }};
}

HallInit::Step vexoAppHelperStep() {
    return {"theVexoAppHelper",
            [] {
                appHelper = std::make_unique<VexoAppHelper>(nextBridge());
                theVexoAppHelper = appHelper.get();
                // The channel and the promotion source of web requests and of
                // the channel-filtered configuration come from the helper now.
                if (theConfigMgr) theConfigMgr->setAppChannelSource([] {
                    // Looks the helper up at each call instead of capturing it, so a missing
                    // helper gives "release" here and an empty string for the promotion source
                    // below.
                    return theVexoAppHelper ? theVexoAppHelper->getAppChannel() : std::string("release");
                });
                if (theVexoApiRequest) theVexoApiRequest->setSpmSource([] {
                    return theVexoAppHelper ? theVexoAppHelper->getSpm() : std::string();
                });
            },
            [] {
                if (theConfigMgr) theConfigMgr->setAppChannelSource({});
                if (theVexoApiRequest) theVexoApiRequest->setSpmSource({});
                if (theVexoAppHelper == appHelper.get()) theVexoAppHelper = nullptr;
                appHelper.reset();
            }};
}

// The toast and sharing are classes of static operations: their steps only
// mark the point from which later services may use them.
HallInit::Step toastLayerStep() { return {"ToastLayer", [] {}, {}}; }
HallInit::Step appShareStep() { return {"AppShare", [] {}, {}}; }

}  // namespace hall
