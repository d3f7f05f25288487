#pragma once
// The activity button: the activity centre, with a red dot once a day until
// it is tapped.
#include <cstdint>
#include <optional>

#include "plugin/PluginButton.h"

namespace hall {

class ActivityBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_tip_ui";
    static constexpr const char* kPicture = "plugin/vexoPluginActivity/res/activity_btn.png";

    static core::RefPtr<ActivityBtnLayer> create();
    void onActivityBtnClick();
    // Opens the activity centre on that activity, as a tap would, without the
    // sound, the event or a change of the red dot.
    void showLayer(int64_t activityId);

    // The activity centre added to the running scene and, with an id, turned
    // to that activity; null when it cannot be made.
    static core::RefPtr<engine::Node> openActivityLayer(std::optional<int64_t> activityId = std::nullopt);
};

}  // namespace hall
