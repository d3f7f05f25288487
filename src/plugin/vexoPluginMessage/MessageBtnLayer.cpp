/*
 * Builds the message button and mirrors theHallDataMgr's MailCount in its tip. The event for
 * unread letters carries nothing this code reads: it only makes refresh() look at the stored count
 * again.
 */
#include "plugin/vexoPluginMessage/MessageBtnLayer.h"

#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"

namespace hall {

core::RefPtr<MessageBtnLayer> MessageBtnLayer::create() {
    auto button = core::make<MessageBtnLayer>();
    button->build("MessageBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onMessageBtnClick(); },
                  ShowRule::boolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE));
    return button;
}

void MessageBtnLayer::onEnter() {
    PluginButton::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_UNREAD_LETTER_COUNT, this,
                                       [this](const core::Args&) { refresh(); });
    // The count may have been stored before this button entered, and the handler only hears later
    // changes.
    refresh();
}

void MessageBtnLayer::refresh() {
    // With the setting off, the tip is left untouched, whatever the count. With it on, 3 letters
    // show a 3 and 0 hides the tip.
    if (!theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE)) return;
    if (theHallDataMgr->MailCount > 0)
        showTipCount(theHallDataMgr->MailCount);
    else
        setTipVisible(false);
}

void MessageBtnLayer::onMessageBtnClick() {
    theAudioMgr->playClick();
    logPluginTap(ANALYTICS_EVENT_ID_MESSAGE, "hall_scene");
    openPluginScreen("MessageLayer");
}

}  // namespace hall
