/*
 * Opens the activity centre and keeps a red dot that depends on the date of the last successful
 * tap. That date lives in the shared configuration, so a newly created button shows the right
 * state at once. Opening is a separate static step, which showLayer uses without touching the
 * date.
 */
#include "plugin/vexoPluginActivity/ActivityBtnLayer.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"

namespace hall {

core::RefPtr<ActivityBtnLayer> ActivityBtnLayer::create() {
    auto button = core::make<ActivityBtnLayer>();
    button->build("ActivityBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onActivityBtnClick(); },
                  ShowRule::boolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_ACTIVITY));
    // The red dot stands until the first tap of the day.
    button->setTipVisible(theConfigMgr->_lastActiveClickDate != core::theClock().localDateX());
    return button;
}

void ActivityBtnLayer::onActivityBtnClick() {
    theAudioMgr->playClick();
    logPluginTap(ANALYTICS_EVENT_ID_ACTIVITY, "hall_scene");
    // If the centre cannot be opened, the date is not stored and the dot stays.
    if (!openActivityLayer()) return;
    // Set before the write, which is told only which setting to store, not its value.
    theConfigMgr->_lastActiveClickDate = core::theClock().localDateX();
    theConfigMgr->writeStringUserConfig(ConfigStringValues::CONFIG_STRING_LAST_ACTIVE_CLICK_DATE);
    setTipVisible(false);
}

void ActivityBtnLayer::showLayer(int64_t activityId) { openActivityLayer(activityId); }

core::RefPtr<engine::Node> ActivityBtnLayer::openActivityLayer(std::optional<int64_t> activityId) {
    auto screen = openPluginScreen("ActivityLayer");
    // Without an id the centre keeps the page it opens on.
    if (!screen || !activityId) return screen;
    if (auto* centre = dynamic_cast<ActivityScreen*>(screen.get()))
        centre->showActivityLayer(*activityId);
    else
        GC_LOG("ActivityLayer offers no showActivityLayer");
    return screen;
}

}  // namespace hall
