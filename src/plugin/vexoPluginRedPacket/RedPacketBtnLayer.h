#pragma once
// The red-packet button: the red-packet dialog on its task page, with a red dot
// for claimable red-packet tasks, or a "new" mark when there are more tasks
// than at the last tap.
#include <cstdint>

#include "plugin/PluginButton.h"

namespace hall {

class RedPacketBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_tip_ui";
    static constexpr const char* kPicture = "plugin/vexoPluginRedPacket/res/red_btn.png";
    static constexpr const char* kNewTaskTip = "plugin/vexoPluginRedPacket/res/new_tip.png";

    static core::RefPtr<RedPacketBtnLayer> create();
    void onRedPacketBtnClick();
    // Asks for the red-packet tasks; the answer goes out on the hub as
    // EVENT_RED_PACKET_TASK_TIP, which every red-packet button follows.
    void onEnter() override;
    void onTaskTip(bool ok, const core::Json& reply);
    int64_t taskCount() const { return _taskCount; }

private:
    int64_t _taskCount = 0;
};

}  // namespace hall
