#pragma once
// The red-packet centre and its payout dialogs under their class names in
// lobbyLayers(): LayerRedPkg (shown with its page), WechatQRCodeLayer and
// WechatRedPacketTipLayer (made with the exchange reply).
namespace marlinor {

void registerRedPkgLayers();

}  // namespace marlinor
