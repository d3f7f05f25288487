/*
 * Leads a tap either straight to a bank login with the stored password or to the login dialog. No
 * show rule is passed to build, so the button is always shown.
 */
#include "plugin/vexoPluginBank/BankBtnLayer.h"

#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/wealth/BankLoginLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/Myself.h"

namespace hall {

core::RefPtr<BankBtnLayer> BankBtnLayer::create() {
    auto button = core::make<BankBtnLayer>();
    button->build("BankBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onBankBtnClick(); });
    return button;
}

void BankBtnLayer::onBankBtnClick() {
    theAudioMgr->playClick();
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_BANK_BTN_CLICKED),
                                       "hall_scene", 0);
    const std::string& stored = runtime::theMyself->GetBankPasswd();
    // Both conditions are needed: with the setting off a stored password is ignored, and with
    // nothing stored there is nothing to send. The return then keeps the dialog from opening as
    // well.
    if (theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD) && !stored.empty()) {
        BankLoginLayer::sendLogin(stored);
        return;
    }
    showOnRunningScene(BankLoginLayer::create());
}

}  // namespace hall
