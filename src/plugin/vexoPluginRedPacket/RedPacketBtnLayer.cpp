/*
 * Decides which reminder the red-packet button shows by comparing the current task count with the
 * one saved at the last tap. Entering the scene requests the tasks, and the answer travels over
 * the event hub to onTaskTip, which keeps the count. A tap that opens the dialog saves that count
 * and takes the reminder down.
 */
#include "plugin/vexoPluginRedPacket/RedPacketBtnLayer.h"

#include "engine/ui/ImageView.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "plugin/PluginReminders.h"

namespace hall {

core::RefPtr<RedPacketBtnLayer> RedPacketBtnLayer::create() {
    auto button = core::make<RedPacketBtnLayer>();
    button->build("RedPacketBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onRedPacketBtnClick(); });
    // Starting from the saved count means that a tap before the first answer writes back the same
    // number.
    button->_taskCount = theConfigMgr->_redPacketTaskCount;
    return button;
}

void RedPacketBtnLayer::onEnter() {
    PluginButton::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_RED_PACKET_TASK_TIP, this, [this](const core::Args& v) {
        onTaskTip(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    VexoApiRequest& api = *theVexoApiRequest;
    // The handler is registered before the request goes out. The reply callback captures no button
    // and merely forwards to the hub, so it does not depend on this one still existing.
    api.requestPluginApi("GET", "/v2/UserTasks",
                         {{"Uid", api.uid()}, {"Key", api.key()}, {"AppId", api.appId()}, {"GameId", api.gameId()},
                          {"Type", "5"}, {"Channel", api.channel()}, {"CategoryId", "7"}, {"ChainDisplayMode", "2"}},
                         [](bool ok, const core::Value& data) {
                             theHallEventMgr->sendUiHandler(HallEventType::EVENT_RED_PACKET_TASK_TIP,
                                                            {core::Value(ok), data});
                         });
}

void RedPacketBtnLayer::onTaskTip(bool ok, const core::Json& reply) {
    const reminders::RedPacketTasks tasks = reminders::redPacketTasks(ok, reply, ServiceString::QuestDefine::QUEST_STATUS_ACCEPT);
    // The count is kept here and not saved yet: the comparison below needs the number from the
    // last tap.
    _taskCount = tasks.count;
    switch (reminders::redPacketTip(tasks, theConfigMgr->_redPacketTaskCount)) {
        case reminders::RedPacketTip::Shown: setTipVisible(true); break;
        case reminders::RedPacketTip::ShownAsNew:
            // The tip keeps the new-task picture for the life of the node.
            if (auto* tip = dynamic_cast<engine::ui::ImageView*>(tipFlag())) tip->loadTexture(kNewTaskTip);
            setTipVisible(true);
            break;
        case reminders::RedPacketTip::Unchanged: break;  // never hides the tip
    }
}

// If the dialog does not open, the method stops there, leaving the saved count and the tip as they
// were.
void RedPacketBtnLayer::onRedPacketBtnClick() {
    theAudioMgr->playClick();
    // Made with (nothing, 0): it opens on its task page.
    if (!openPluginScreen("RedPacketLayer", {core::Value(), core::Value(int64_t{0})})) return;
    // The write call is given just the setting's index, so the field is set first. With 3 saved
    // and 5 in the latest answer, the tap saves 5, and the next answer is compared with 5.
    theConfigMgr->_redPacketTaskCount = _taskCount;
    theConfigMgr->writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_RED_PACKET_TASK_COUNT);
    setTipVisible(false);
}

}  // namespace hall
