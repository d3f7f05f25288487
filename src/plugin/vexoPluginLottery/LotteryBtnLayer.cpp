/*
 * Builds the lottery button and keeps its tip in step with the draw count stored in
 * theHallDataMgr. On entering the scene it listens for two events and then requests the login
 * information, whose answer writes the count. The other event only triggers a redraw from that
 * stored count, so refresh() is where both paths meet.
 */
#include "plugin/vexoPluginLottery/LotteryBtnLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/wealth/LotteryLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "plugin/PluginReminders.h"

namespace hall {

core::RefPtr<LotteryBtnLayer> LotteryBtnLayer::create() {
    auto button = core::make<LotteryBtnLayer>();
    // The click callback holds a plain pointer, because a counted one stored in the button would
    // keep the button alive through itself.
    button->build("LotteryBtnLayer", kLayout, nullptr, [raw = button.get()] { raw->onLotteryBtnClick(); },
                  ShowRule::boolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_LOTTERY));
    // The look is the button's animation, from its first frame.
    playOwnTimeline(engine::layout::seekWidget<engine::Node>(button->root(), "btn_ani"), true);
    return button;
}

void LotteryBtnLayer::onEnter() {
    PluginButton::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_USER_LOGIN_INFO, this, [this](const core::Args& v) {
        const int64_t id = core::jsonInt(core::member(theConfigMgr->getLotteryJson(), "LotteryId"));
        // An empty result leaves the stored count and the tip as they are; a count of 0 is stored
        // and hides the tip.
        if (auto count = reminders::lotteryCount(core::arg(v, 0).toBool(), core::arg(v, 1).json(), id)) {
            theHallDataMgr->lotteryCount = *count;
            refresh();
        }
    });
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_UPDATE_LOTTERY_COUNT, this,
                                       [this](const core::Args&) { refresh(); });
    // Sent last, so that the handler for the answer is already registered.
    theVexoApiRequest->requestUserLoginInfo();
}

void LotteryBtnLayer::refresh() {
    if (theHallDataMgr->lotteryCount > 0)
        showTipCount(theHallDataMgr->lotteryCount);
    else
        setTipVisible(false);
}

void LotteryBtnLayer::onLotteryBtnClick() {
    theAudioMgr->playClick();
    logPluginTap(ANALYTICS_EVENT_ID_NORMAL_LOTTERY, "hall_scene");
    showOnRunningScene(LotteryLayer::create(0));
}

}  // namespace hall
