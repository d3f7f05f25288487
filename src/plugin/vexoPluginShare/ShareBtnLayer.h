#pragma once
// The share button: the share picker with the hall's share info for a WeChat
// friend and for WeChat moments.
#include "plugin/PluginButton.h"

namespace hall {

class ShareBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/top_normal_ui";
    static constexpr const char* kPicture = "plugin/vexoPluginShare/res/share_btn.png";

    static core::RefPtr<ShareBtnLayer> create();
    void onShareBtnClick();
    // A share's result code: its toast and, on success, the share task credited.
    static void onShareResult(int code);
};

}  // namespace hall
