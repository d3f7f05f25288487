/*
 * Offers the first purchase pack through a button that starts invisible and swings. Two separate
 * conditions apply: isShowBtn answers whether the node is wanted at all, and hub events then
 * switch the visibility of the btn widget inside it. The subscriptions begin in onEnter, so events
 * sent before that do not reach the button.
 */
#include "plugin/vexoPluginFirstRecharge/FirstRechargeBtnLayer.h"

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/shop/PayScreens.h"
#include "plugin/PluginReminders.h"

namespace hall {

// The pack bought by the account logged in now (not by any account of the device).
bool firstRechargeUsed() { return isFirstRechargeUsed(); }

core::RefPtr<FirstRechargeBtnLayer> FirstRechargeBtnLayer::create() {
    auto button = core::make<FirstRechargeBtnLayer>();
    button->build("FirstRechargeBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onFirstRechargeBtnClick(); },
                  ShowRule::switchSet(HallConstants::SWITCH_OPT_FIRST_RECHARGE));
    // Hidden until a purchase check allows it; it swings without end: 10
    // degrees and back three times, then a pause of 2 s.
    engine::ui::Button* btn = button->btn();
    btn->setVisible(false);
    // RotateTo turns to absolute angles, so repeated swings do not drift. One round lasts 3 x 0.4
    // s plus the 2 s pause, 3.2 s in all.
    auto swing = engine::Sequence::create(engine::RotateTo::create(0.2, 10), engine::RotateTo::create(0.2, 0));
    btn->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Repeat::create(swing, 3), engine::DelayTime::create(2))));
    return button;
}

bool FirstRechargeBtnLayer::isShowBtn() { return PluginButton::isShowBtn() && !firstRechargeUsed(); }

void FirstRechargeBtnLayer::onEnter() {
    PluginButton::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_CHECK_VIRGIN_RECHARGE, this, [this](const core::Args& v) {
        const bool switchOn = theConfigMgr->HasSwitchOption(HallConstants::SWITCH_OPT_FIRST_RECHARGE);
        // The condition tests whether there is an answer, not whether it is true; an answer of
        // false still enters and hides the button.
        if (auto shown = reminders::firstRechargeShown(core::arg(v, 0).toBool(), core::arg(v, 1).json(), switchOn,
                                                       firstRechargeUsed()))
            btn()->setVisible(*shown);
    });
    // This event needs no reply: the button appears unless the pack has been bought, even if no
    // purchase check has shown it before.
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_REFRESH_FIRST_RECHARGE, this,
                                       [this](const core::Args&) { btn()->setVisible(!firstRechargeUsed()); });
}

void FirstRechargeBtnLayer::onFirstRechargeBtnClick() {
    theAudioMgr->playClick();
    openPluginScreen("FirstRechargeLayer");
}

}  // namespace hall
