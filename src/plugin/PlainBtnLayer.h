#pragma once
// The plug-in buttons that hold no state besides their widgets: each is a row
// of one table (look, when shown, what a tap logs and opens), registered under
// the row's class name.
#include <cstdint>
#include <string_view>
#include <vector>

#include "plugin/PluginButton.h"

namespace hall {

struct PlainButtonRow {
    // What a tap does after its screen is added.
    enum class After { Nothing, AwardPage, PackagePage, CloseMorePopUp };

    const char* className;  // the module name the bars look up
    const char* layout;
    const char* picture = nullptr;  // null: the layout's own look
    ShowRule show = {};
    bool click = true;
    std::string_view eventId = {};  // empty: no analytics event
    std::string_view label = {};
    const char* screen = "";   // the screen registry name the tap opens
    After after = After::Nothing;
    bool animated = false;  // the look is `btn_ani`'s own animation from its first frame
    bool keepTip = false;   // the layout's `tip_flag_img` left as the layout has it
    double width = 0, height = 0;  // root and `btn` resized when given
    const char* nodeName = nullptr;  // the class's own name where it differs from the module's
};

class PlainBtnLayer : public PluginButton {
public:
    static core::RefPtr<PlainBtnLayer> create(const PlainButtonRow& row);
    void onBtnClick();

private:
    const PlainButtonRow* _row = nullptr;
};

// The rows, in the order of the plug-in names.
const std::vector<PlainButtonRow>& plainButtonRows();

}  // namespace hall
