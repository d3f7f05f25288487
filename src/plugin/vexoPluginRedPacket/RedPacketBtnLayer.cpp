#include "plugin/vexoPluginRedPacket/RedPacketBtnLayer.h"

#include "hall/uibehave_3/mgrs/AudioMgr.h"

namespace hall {

core::RefPtr<RedPacketBtnLayer> RedPacketBtnLayer::create() {
    auto button = core::make<RedPacketBtnLayer>();
    button->build("RedPacketBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onRedPacketBtnClick(); });
    return button;
}

void RedPacketBtnLayer::onRedPacketBtnClick() {
    theAudioMgr->playClick();
    // Made with (nothing, 0): it opens on its task page.
    openPluginScreen("RedPacketLayer", {core::Value(), core::Value(int64_t{0})});
}

}  // namespace hall
