/*
 * Adds three red-packet layer classes to the lobby's layer registry, each under a string that
 * equals its class name.
 */
#include "marlinor/Hall/RedPkg/RedPkgLayers.h"

#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Hall/RedPkg/LayerExchangeDetail.h"
#include "marlinor/Hall/RedPkg/LayerRedPkg.h"

namespace marlinor {

void registerRedPkgLayers() {
    addLobbyLayer<LayerRedPkg>("LayerRedPkg");
    addLobbyLayer<WechatQRCodeLayer>("WechatQRCodeLayer");
    addLobbyLayer<WechatRedPacketTipLayer>("WechatRedPacketTipLayer");
}

}  // namespace marlinor
