#pragma once
// The red-packet button: the red-packet dialog on its task page, with a red dot
// for claimable or new red-packet tasks.
#include <cstdint>

#include "plugin/PluginButton.h"

namespace hall {

class RedPacketBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_tip_ui";
    static constexpr const char* kPicture = "plugin/vexoPluginRedPacket/res/red_btn.png";

    static core::RefPtr<RedPacketBtnLayer> create();
    void onRedPacketBtnClick();
};

}  // namespace hall
