#include "plugin/vexoPluginMessage/MessageBtnLayer.h"

#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"

namespace hall {

core::RefPtr<MessageBtnLayer> MessageBtnLayer::create() {
    auto button = core::make<MessageBtnLayer>();
    button->build("MessageBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onMessageBtnClick(); },
                  ShowRule::boolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE));
    return button;
}

void MessageBtnLayer::onMessageBtnClick() {
    theAudioMgr->playClick();
    logPluginTap(ANALYTICS_EVENT_ID_MESSAGE, "hall_scene");
    openPluginScreen("MessageLayer");
}

}  // namespace hall
