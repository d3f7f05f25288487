#include "plugin/vexoPluginService/ServiceBtnLayer.h"

#include "engine/platform/Application.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/AgentManager.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/ChannelPlugins.h"

namespace hall {

core::RefPtr<ServiceBtnLayer> ServiceBtnLayer::create() {
    auto button = core::make<ServiceBtnLayer>();
    button->build("ServiceBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onServiceBtnClick(); },
                  ShowRule::switchUnset(HallConstants::SWITCH_OPT_SERVICE_HIDE));
    return button;
}

void ServiceBtnLayer::onServiceBtnClick() {
    // The event first, then the click.
    logPluginTap(ANALYTICS_EVENT_ID_SERVICE, "setting_layer");
    theAudioMgr->playClick();
    // A phone talks through its customer-service module; a desktop (or a phone
    // without one) goes on to the service page.
    if (engine::Application::getInstance()->getTargetPlatform() != engine::Application::Platform::OS_WINDOWS)
        if (auto* service = runtime::theAgentManager->getCustomerServicePlugin()) {
            service->start();
            return;
        }
    if (runtime::theAppDelegateBase->hasOpenWebDlg())
        runtime::theAppDelegateBase->openWebDlg(theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_CUSTOMER_SERVICE, true),
                                                ConfigWebDlgType::WUIWEBDLG_TYPE_NONE);
    else
        ToastLayer::show(std::string(ClientString::STRING_PLEASE_LOOK_FORWARD_TO));
}

}  // namespace hall
