#include "hall/uibehave_3/core/HallAppServices.h"

#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"

namespace hall {

namespace {

std::shared_ptr<NativeBridge>& nextBridge() {
    static std::shared_ptr<NativeBridge> bridge;
    return bridge;
}

std::unique_ptr<AudioMgr> audioMgr;
std::unique_ptr<VexoAppHelper> appHelper;

}  // namespace

void setNativeBridge(std::shared_ptr<NativeBridge> bridge) { nextBridge() = std::move(bridge); }

HallInit::Step vexoClientLogicStep() { return {"theVexoClientLogic", {}, {}}; }

HallInit::Step audioMgrStep() {
    return {"theAudioMgr",
            [] {
                audioMgr = std::make_unique<AudioMgr>();
                audioMgr->init();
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
