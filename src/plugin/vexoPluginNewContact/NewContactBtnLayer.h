#pragma once
// The contact button: the contact dialog, with a red dot for friend requests,
// contact quests and contact mail.
#include <cstdint>

#include "core/Ref.h"
#include "plugin/PluginButton.h"

namespace hall {

class NewContactBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_tip_ui";
    static constexpr const char* kPicture = "plugin/vexoPluginNewContact/res/btn_contact.png";
    static constexpr const char* kLoginTimeKey = "loginTime";
    // The tag the contact dialog is given.
    static constexpr int kContactTag = 1;

    static core::RefPtr<NewContactBtnLayer> create();
    void onNewContactBtnClick();

    // Follows friend requests, letters, quest progress and the contact mail
    // while in the scene; runs the start check on entering.
    void onEnter() override;
    void onExit() override;
    // The stored day, the contact quest chains and the waiting friend requests.
    bool startCheck() const;

    // Whether the contact dialog a contact button opened is still on screen.
    static bool isContactOpen();
    // The day of the month of the plaza server's time, in local time.
    static int serverDayOfMonth();
};

}  // namespace hall
