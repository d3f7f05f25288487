#include "plugin/vexoPluginFirstRecharge/FirstRechargeBtnLayer.h"

#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"

namespace hall {

bool firstRechargeUsed() { return engine::UserDefault::getInstance()->getBoolForKey("First_Recharge_Used", false); }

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
