#include "plugin/vexoPluginLottery/LotteryBtnLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/LotteryLayer.h"
#include "hall/uibehave_3/ui/WealthDialogs.h"
#include "runtime/AnalyticsMgr.h"

namespace hall {

core::RefPtr<LotteryBtnLayer> LotteryBtnLayer::create() {
    auto button = core::make<LotteryBtnLayer>();
    button->build("LotteryBtnLayer", kLayout, nullptr, [raw = button.get()] { raw->onLotteryBtnClick(); });
    // The look is the button's animation, from its first frame.
    playOwnTimeline(engine::layout::seekWidget<engine::Node>(button->root(), "btn_ani"), true);
    return button;
}

bool LotteryBtnLayer::isShowBtn() { return theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_LOTTERY); }

void LotteryBtnLayer::onEnter() {
    PluginButton::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_USER_LOGIN_INFO, this, [](const core::Args& v) {
        const core::Json& lotteries = core::member(core::arg(v, 1).json(), "Lottery");
        if (!core::arg(v, 0).toBool() || !lotteries.is_array()) return;
        const int64_t id = core::jsonInt(core::member(theConfigMgr->getLotteryJson(), "LotteryId"));
        for (const core::Json& entry : lotteries)
            if (core::jsonInt(core::member(entry, "Id")) == id)
                theHallDataMgr->lotteryCount = core::jsonInt(core::member(entry, "Count"));
    });
    theVexoApiRequest->requestUserLoginInfo();
}

void LotteryBtnLayer::onExit() {
    theHallEventMgr->removeUiHandler(this);
    PluginButton::onExit();
}

void LotteryBtnLayer::onLotteryBtnClick() {
    theAudioMgr->playClick();
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_NORMAL_LOTTERY), "hall_scene", 0);
    showOnRunningScene(LotteryLayer::create(0));
}

}  // namespace hall
