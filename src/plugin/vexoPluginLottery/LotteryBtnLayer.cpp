#include "plugin/vexoPluginLottery/LotteryBtnLayer.h"

#include "engine/layout/LayoutLoader.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/ConfigMgr.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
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

void LotteryBtnLayer::onLotteryBtnClick() {
    theAudioMgr->playClick();
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_NORMAL_LOTTERY), "hall_scene", 0);
    showOnRunningScene(LotteryLayer::create(0));
}

}  // namespace hall
