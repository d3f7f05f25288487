#pragma once
// The customer-service button: the channel SDK's customer service on a phone,
// the customer-service page in a native web dialog on the desktop client.
#include "plugin/PluginButton.h"

namespace hall {

class ServiceBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_normal_ui.csb";
    static constexpr const char* kPicture = "plugin/vexoPluginService/res/service_btn.png";

    static core::RefPtr<ServiceBtnLayer> create();
    void onServiceBtnClick();
};

}  // namespace hall
