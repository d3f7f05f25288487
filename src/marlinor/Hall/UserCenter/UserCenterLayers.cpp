/*
 * Registers the user centre and its four account dialogs with the lobby by name; the strings must
 * match those passed to openLobbyLayer, as LayerUserCenter does with "LayerRename", or the buttons
 * find no dialog.
 */
#include "marlinor/Hall/UserCenter/UserCenterLayers.h"

#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Hall/UserCenter/LayerBindMobile.h"
#include "marlinor/Hall/UserCenter/LayerModifyPwd.h"
#include "marlinor/Hall/UserCenter/LayerRename.h"
#include "marlinor/Hall/UserCenter/LayerUpgradeAccount.h"
#include "marlinor/Hall/UserCenter/LayerUserCenter.h"

namespace marlinor {

void registerUserCenterLayers() {
    addLobbyLayer<LayerUserCenter>("LayerUserCenter");
    addLobbyLayer<LayerRename>("LayerRename");
    addLobbyLayer<LayerModifyPwd>("LayerModifyPwd");
    addLobbyLayer<LayerBindMobile>("LayerBindMobile");
    addLobbyLayer<LayerUpgradeAccount>("LayerUpgradeAccount");
}

}  // namespace marlinor
