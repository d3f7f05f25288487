/*
 * Routes a pack to payment, puts the questions and messages of that payment on screen, and keeps
 * two marks that outlive a single dialog. payForPack chooses by platform first and channel count
 * second, and its return value tells the caller which route was taken. The pending mall buy lives
 * in theHallDataMgr as CustomReward and RewardCount, which are tested and cleared together. The
 * first-recharge mark lives in UserDefault, under a key built from the user id.
 */
#include "hall/uibehave_3/ui/PayScreens.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/NewShopLayer.h"
#include "hall/uibehave_3/ui/PurchaseRules.h"
#include "hall/uibehave_3/ui/RechargePayLayer.h"
#include "hall/uibehave_3/ui/RechargePayLayer2.h"
#include "hall/uibehave_3/ui/ToastLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "engine/storage/UserDefault.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/WaitingLayer.h"

namespace hall {

bool isDesktopBuild() {
    return engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS;
}

PackPayment payForPack(const core::Json& pack, engine::Node* opener, core::RefPtr<RechargePayLayer>* picker,
                       std::function<void(bool)> ordered) {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    // The platform is tested before thePayEventMgr is asked for channels, so the desktop route
    // does not depend on them. Desktop is returned even when no scene runs and therefore no dialog
    // was shown.
    if (isDesktopBuild()) {
        if (scene) scene->addChild(RechargePayLayer2::create(pack));
        return PackPayment::Desktop;
    }
    const int64_t count = thePayEventMgr->getIAPCount();
    if (count == 0) {
        ToastLayer::show(std::string(ClientString::STRING_FAILED_TO_GET_DATA));
        return PackPayment::NoChannel;
    }
    // Logged after the channel check, so a click that ends in the toast leaves no event.
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_RECHARGE_BTN_CLICKED),
                                       {{"ItemName", core::jsonText(core::member(pack, "name"))},
                                        {"ItemPrice", core::jsonText(core::member(pack, "price"))}},
                                       "recharge_layer");
    if (count == 1) {
        thePayEventMgr->payInPlugin(pack, thePayEventMgr->getIAPPlugins().front().get(), std::move(ordered));
        return PackPayment::Direct;
    }
    // ordered is used only by the direct route. When the picker opens it is dropped uncalled, so a
    // caller must go by the returned value.
    auto layer = RechargePayLayer::create(pack);
    if (opener)
        opener->addChild(layer);
    else if (scene)
        scene->addChild(layer);
    if (picker) *picker = layer;
    return PackPayment::Picker;
}

void showPayFailure(const std::string& text) { runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK); }

void askNowPaying(runtime::PaymentPlugin* plugin) {
    // The counted reference keeps the plug-in alive until the player has answered the box and,
    // after OK, the waiting layer.
    core::RefPtr<runtime::PaymentPlugin> held(plugin);
    runtime::MessageBoxLayer::show(std::string(ClientString::STRING_PAY_NOW_PAYING), runtime::MSGBOX_TYPE_OK_CANCEL,
                                   [held](runtime::MessageBoxLayer* box) {
                                       if (box->getResult() != runtime::MSGBOX_RESULT_OK) {
                                           if (held) held->resetPayState();
                                           return;
                                       }
                                       runtime::WaitingLayer::show(true, true, 0, [held](runtime::WaitingLayer* w) {
                                           if (w->getResult() == runtime::WAITINGLAYER_RESULT_CANCEL && held)
                                               held->resetPayState();
                                       });
                                   });
}

NewShopLayer* runningShop() {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // A child that has the shop's name but another class gives null through the dynamic_cast.
    return dynamic_cast<NewShopLayer*>(scene->getChildByName(purchase::kShopName));
}

bool hasPendingBuy() {
    // Both halves must hold: a CustomReward left with RewardCount 0 counts as nothing pending.
    return !theHallDataMgr->CustomReward.isNil() && !theHallDataMgr->CustomReward.json().is_null() &&
           theHallDataMgr->RewardCount > 0;
}

namespace {
// User 42 gets "First_Recharge_Used.42". The id is read at each call, so theMyself must already
// hold the logged-in user.
std::string firstRechargeKey() {
    return std::string(kFirstRechargeUsedKey) + "." + std::to_string(runtime::theMyself->GetId());
}
}  // namespace

bool isFirstRechargeUsed() { return engine::UserDefault::getInstance()->getBoolForKey(firstRechargeKey()); }

void markFirstRechargeUsed() {
    engine::UserDefault::getInstance()->setBoolForKey(firstRechargeKey(), true);
    // Flushed at once, so the mark does not wait for some later write.
    engine::UserDefault::getInstance()->flush();
}

void clearPendingBuy() {
    theHallDataMgr->CustomReward = core::Value();
    theHallDataMgr->RewardCount = 0;
}

}  // namespace hall
