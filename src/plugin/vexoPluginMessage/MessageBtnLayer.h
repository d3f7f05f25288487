#pragma once
// The message button: notices and mail, with the count of unread letters.
#include "plugin/PluginButton.h"

namespace hall {

class MessageBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/top_msg_tip_ui";
    static constexpr const char* kPicture = "plugin/vexoPluginMessage/res/message_btn.png";

    static core::RefPtr<MessageBtnLayer> create();
    void onMessageBtnClick();
    // Follows the hub's count of unread letters while in the scene.
    void onEnter() override;
    void refresh();
};

}  // namespace hall
