/*
 * Animates the relief button while relief can be claimed. Entering the scene requests the relief
 * info; when its event arrives, the claimable state is worked out from the store and sent on as a
 * second event, which sets the look of the button. Other senders of that second event can
 * therefore switch the look too.
 */
#include "plugin/vexoPluginRelief/ReliefBtnLayer.h"

#include "engine/layout/LayoutLoader.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/wealth/ReliefLayer.h"
#include "plugin/PluginReminders.h"

namespace hall {

core::RefPtr<ReliefBtnLayer> ReliefBtnLayer::create() {
    auto button = core::make<ReliefBtnLayer>();
    // The layout's own look: no picture is set; `btn_ani` is a child of `btn`.
    button->build("ReliefBtnLayer", kLayout, nullptr, [raw = button.get()] { raw->onReliefBtnClick(); });
    // These nodes exist once build has loaded the layout, and the tip is searched for below the
    // animated node.
    button->_ani = engine::layout::seekWidget<engine::Node>(button->btn(), "btn_ani");
    button->_tip1 = engine::layout::seekWidget<engine::Node>(button->_ani, "tip_flag_1");
    return button;
}

void ReliefBtnLayer::onEnter() {
    PluginButton::onEnter();
    theVexoApiRequest->requestGetGameReliefWealthInfo(core::Value(ReliefLayer::kReliefGameId));
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_GET_GAME_RELIEF_WEALTH_INFO, this, [](const core::Args&) {
        theHallEventMgr->sendUiHandler(HallEventType::EVENT_RELIEF_SET,
                                       {core::Value(reminders::reliefClaimable(theHallDataMgr->reliefWealthInfo.get()))});
    });
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_RELIEF_SET, this, [this](const core::Args& v) {
        // An event without a value leaves the present look alone; it does not count as false.
        if (core::arg(v, 0).isNil()) return;
        onReliefSet(core::arg(v, 0).toBool());
    });
}

// Running actions are stopped in both cases, so a repeated true restarts the looping animation and
// does not stack a second one on it.
void ReliefBtnLayer::onReliefSet(bool claimable) {
    _tip1->setVisible(claimable);
    _ani->stopAllActions();
    if (!claimable) return;
    auto timeline = engine::layout::LayoutLoader::createTimeline(kAnimation);
    _ani->runAction(timeline);
    timeline->play("animation0", true);
}

void ReliefBtnLayer::onReliefBtnClick() {
    theAudioMgr->playClick();
    showOnRunningScene(ReliefLayer::create());
}

}  // namespace hall
