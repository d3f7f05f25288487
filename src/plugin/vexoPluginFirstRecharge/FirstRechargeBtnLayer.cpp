#include "plugin/vexoPluginFirstRecharge/FirstRechargeBtnLayer.h"

#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/PayScreens.h"

namespace hall {

// The pack bought by the account logged in now (not by any account of the device).
bool firstRechargeUsed() { return isFirstRechargeUsed(); }

core::RefPtr<FirstRechargeBtnLayer> FirstRechargeBtnLayer::create() {
    auto button = core::make<FirstRechargeBtnLayer>();
    button->build("FirstRechargeBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onFirstRechargeBtnClick(); },
                  ShowRule::switchSet(HallConstants::SWITCH_OPT_FIRST_RECHARGE));
    return button;
}

bool FirstRechargeBtnLayer::isShowBtn() { return PluginButton::isShowBtn() && !firstRechargeUsed(); }

void FirstRechargeBtnLayer::onFirstRechargeBtnClick() {
    theAudioMgr->playClick();
    openPluginScreen("FirstRechargeLayer");
}

}  // namespace hall
