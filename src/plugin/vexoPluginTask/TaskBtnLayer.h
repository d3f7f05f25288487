#pragma once
// The task button: the hall's task dialog, with the count of rewards to collect.
#include "plugin/PluginButton.h"

namespace hall {

class TaskBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_msg_tip_ui";
    static constexpr const char* kPicture = "plugin/vexoPluginTask/res/task_btn.png";

    static core::RefPtr<TaskBtnLayer> create();
    void onTaskBtnClick();
    // Asks for the quests and counts the rewards that wait; the task dialog
    // announces each reward it collects.
    void onEnter() override;
    void refresh();
};

}  // namespace hall
