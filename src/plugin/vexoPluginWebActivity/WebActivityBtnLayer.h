#pragma once
// The web-activity button: the packaged extra activity's picture, opening its
// page in the in-app web view. Its class is named WebActivityLayer.
#include <string>

#include "plugin/PluginButton.h"

namespace hall {

class WebActivityBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/top_ani_ui";

    // Complete at creation when the setting is on and the extra activity has a
    // picture and a page: every node a bar shows has its picture and its tap.
    static core::RefPtr<WebActivityBtnLayer> create();
    void onWebActivityBtnClick();
    bool isShowBtn() override;

private:
    std::string _url;
};

}  // namespace hall
