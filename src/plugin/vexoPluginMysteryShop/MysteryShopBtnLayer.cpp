/*
 * Shows the time left for the mystery-shop offers in a loop of request, answer and count-down.
 * Entering the scene requests the offer list; the answer's event starts a one-second timer, and
 * the tick that finds the time used up stops the timer and requests the list again. The offers
 * live in theHallDataMgr, and a tick reads them there instead of keeping a copy.
 */
#include "plugin/vexoPluginMysteryShop/MysteryShopBtnLayer.h"

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "plugin/PluginReminders.h"
#include "plugin/vexoPluginActivity/ActivityBtnLayer.h"
#include "runtime/PlazaSession.h"

namespace hall {

namespace {
constexpr const char* kTimerKey = "mystery_shop_countdown";
}  // namespace

core::RefPtr<MysteryShopBtnLayer> MysteryShopBtnLayer::create() {
    auto button = core::make<MysteryShopBtnLayer>();
    // The layout's own look, with the count-down `numTime`.
    button->build("MysteryShopBtnLayer", kLayout, nullptr, [raw = button.get()] { raw->onMysteryShopBtnClick(); });
    // The text is looked up after build(), which is what provides root().
    button->_numTime = engine::layout::seekWidget<engine::ui::Text>(button->root(), "numTime");
    return button;
}

void MysteryShopBtnLayer::onEnter() {
    PluginButton::onEnter();
    runtime::thePlazaSession->SendMallQueryItemList(kMysteryShopListKind);
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_MALL_QUERY_ITEM_LIST, this, [this](const core::Args&) {
        if (!theHallDataMgr->mysteryShopOffers()) return;
        // Shows the time at once; the timer's own first tick comes a second later.
        onTick();
        unschedule(kTimerKey);  // one count-down at a time
        schedule([this](double) { onTick(); }, 1.0, kTimerKey);
    });
}

void MysteryShopBtnLayer::onExit() {
    // The timer's callback uses this button, so it is stopped before the base class leaves the
    // scene.
    unschedule(kTimerKey);
    PluginButton::onExit();
}

void MysteryShopBtnLayer::onTick() {
    if (!theHallDataMgr->mysteryShopItems) return;
    const int64_t expire = core::jsonInt(core::member(*theHallDataMgr->mysteryShopItems, "expireTime"));
    // Worked out from the clock on each tick and not counted down, so a late or skipped tick
    // causes no drift. With an expiry of 1000 and a clock of 940, 60 seconds remain.
    const int64_t remaining = expire - core::theClock().epochSeconds();
    _numTime->setString(reminders::countdownText(remaining));
    if (!reminders::countdownEnded(remaining)) return;
    // The answer starts the count-down again.
    unschedule(kTimerKey);
    runtime::thePlazaSession->SendMallQueryItemList(kMysteryShopListKind);
}

// No click sound and no event.
void MysteryShopBtnLayer::onMysteryShopBtnClick() { ActivityBtnLayer::openActivityLayer(kMysteryShopActivityId); }

}  // namespace hall
