#include "plugin/vexoPluginRecommend/RecommendBtnLayer.h"

#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/ToastLayer.h"

namespace hall {

core::RefPtr<RecommendBtnLayer> RecommendBtnLayer::create() {
    auto button = core::make<RecommendBtnLayer>();
    button->build("RecommendBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onRecommendBtnClick(); },
                  ShowRule::switchUnset(HallConstants::SWITCH_OPT_RECOMMEND));
    return button;
}

void RecommendBtnLayer::onRecommendBtnClick() {
    theAudioMgr->playClick();
    logPluginTap(ANALYTICS_EVENT_ID_INVITE, "game_box_hall_scene");
    if (theHallDataMgr->bindedInviteCode.value_or(false))
        ToastLayer::show(std::string(ClientString::STRING_BINDED_INVITE_CODE));
    else
        openPluginScreen("InviteCodeLayer");
    // An open more pop-up closes either way.
    theHallEventMgr->sendUiHandler(HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK);
}

}  // namespace hall
