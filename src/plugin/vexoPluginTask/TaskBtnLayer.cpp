#include "plugin/vexoPluginTask/TaskBtnLayer.h"

#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"

namespace hall {

core::RefPtr<TaskBtnLayer> TaskBtnLayer::create() {
    auto button = core::make<TaskBtnLayer>();
    button->build("TaskBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onTaskBtnClick(); },
                  ShowRule::boolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_TASK));
    return button;
}

void TaskBtnLayer::onTaskBtnClick() {
    theAudioMgr->playClick();
    logPluginTap(ANALYTICS_EVENT_ID_TASK, "hall_scene");
    openPluginScreen("TaskLayer");
}

}  // namespace hall
