/*
 * Keeps the recommend button's red dot in step with whether the user has bound an invite code.
 * Handlers are registered on entering; the check is sent once the transition has finished, so they
 * are in place for its answer. The answer goes to the store, which later entries and the tap read
 * instead of asking again.
 */
#include "plugin/vexoPluginRecommend/RecommendBtnLayer.h"

#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "plugin/PluginReminders.h"

namespace hall {

// The tap callback holds the button by raw pointer, so it adds no reference to the button it
// belongs to.
core::RefPtr<RecommendBtnLayer> RecommendBtnLayer::create() {
    auto button = core::make<RecommendBtnLayer>();
    button->build("RecommendBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onRecommendBtnClick(); },
                  ShowRule::switchUnset(HallConstants::SWITCH_OPT_RECOMMEND));
    return button;
}

void RecommendBtnLayer::onEnter() {
    PluginButton::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_CHECK_BIND_INVITE_CODE, this, [this](const core::Args& v) {
        const core::Json& reply = core::arg(v, 1).json();
        // A null reply clears the stored info, but the bound flag below is still set, and that
        // alone keeps a later entry from asking again.
        theHallDataMgr->inviteCodeInfo = reply.is_null() ? nullptr : std::make_shared<core::Json>(reply);
        const bool bound = reminders::inviteCodeBound(reply);
        theHallDataMgr->bindedInviteCode = bound;
        setTipVisible(reminders::recommendTip(bound));
    });
    // A code bound in the invite dialog takes the reminder down at once.
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_INVITE_CODE_BOUND, this,
                                       [this](const core::Args&) { setTipVisible(false); });
}

void RecommendBtnLayer::onEnterTransitionDidFinish() {
    PluginButton::onEnterTransitionDidFinish();
    const auto& bound = theHallDataMgr->bindedInviteCode;
    // The flag is optional: a stored false is a known answer, and just an unset flag together with
    // missing info sends the request.
    if (!theHallDataMgr->inviteCodeInfo && !bound) theVexoApiRequest->requestCheckBindInviteCode();
    if (bound) setTipVisible(reminders::recommendTip(*bound));
}

void RecommendBtnLayer::onRecommendBtnClick() {
    theAudioMgr->playClick();
    logPluginTap(ANALYTICS_EVENT_ID_INVITE, "game_box_hall_scene");
    // While the answer is unknown it counts as not bound, so the tap opens the dialog.
    if (theHallDataMgr->bindedInviteCode.value_or(false))
        ToastLayer::show(std::string(ClientString::STRING_BINDED_INVITE_CODE));
    else
        openPluginScreen("InviteCodeLayer");
    // An open more pop-up closes either way.
    theHallEventMgr->sendUiHandler(HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK);
}

}  // namespace hall
