#pragma once
// The start-up steps of the hall's app services: the client logic (with the
// room controller's script half, installed on the runtime's room controller),
// the audio manager, the native app helper, the toast class and sharing. The
// hall initialisation's table holds these steps in its fixed order.
#include <memory>

#include "hall/boot/HallInit.h"
#include "hall/uibehave_3/core/NativeBridge.h"

namespace hall {

class RoomController;

HallInit::Step vexoClientLogicStep();
HallInit::Step audioMgrStep();
HallInit::Step vexoAppHelperStep();
HallInit::Step toastLayerStep();
HallInit::Step appShareStep();

// The room controller's script half while the client logic is bound.
RoomController* roomControllerScript();

// The bridge the next app helper is made over (the phone's; tests give a
// recording one). Without one the desktop bridge stands in.
void setNativeBridge(std::shared_ptr<NativeBridge> bridge);

}  // namespace hall
