#include "plugin/vexoPluginTask/TaskBtnLayer.h"

#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "plugin/PluginReminders.h"

namespace hall {

core::RefPtr<TaskBtnLayer> TaskBtnLayer::create() {
    auto button = core::make<TaskBtnLayer>();
    button->build("TaskBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onTaskBtnClick(); },
                  ShowRule::boolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_TASK));
    return button;
}

void TaskBtnLayer::onEnter() {
    PluginButton::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_QUERY_QUEST_REWARD_COUNT, this,
                                       [this](const core::Args&) { refresh(); });
    VexoApiRequest& api = *theVexoApiRequest;
    core::WeakRef<TaskBtnLayer> self(this);
    api.requestPluginApi("GET", "/v2/UserQuests",
                         {{"AppId", api.appId()}, {"GameId", api.gameId()}, {"Uid", api.uid()}, {"Key", api.key()},
                          {"Channel", api.channel()}},
                         [self](bool ok, const core::Value& data) {
                             auto button = self.lock();
                             if (!button || !button->isRunning()) return;  // gone from the scene: dropped
                             const int64_t count = reminders::claimableQuests(ok, data.json());
                             if (count <= 0) return;
                             theHallDataMgr->questRewardCount = count;
                             button->refresh();
                         });
}

void TaskBtnLayer::refresh() {
    if (theHallDataMgr->questRewardCount > 0)
        showTipCount(theHallDataMgr->questRewardCount);
    else
        setTipVisible(false);
}

void TaskBtnLayer::onTaskBtnClick() {
    theAudioMgr->playClick();
    logPluginTap(ANALYTICS_EVENT_ID_TASK, "hall_scene");
    openPluginScreen("TaskLayer");
}

}  // namespace hall
