#pragma once
// The user centre and its account dialogs under their class names in
// lobbyLayers(): LayerUserCenter (shown with refresh), LayerRename,
// LayerModifyPwd, LayerBindMobile and LayerUpgradeAccount.
namespace marlinor {

void registerUserCenterLayers();

}  // namespace marlinor
