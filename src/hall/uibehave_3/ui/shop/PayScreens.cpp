/*
 * Holds the payment steps that the hall's pack sellers share, from choosing a channel to
 * delivering what was paid for. payForPack picks the route by platform and channel count, and
 * takePaymentResult sorts each result into success, failure or still running. A mall buy that
 * lacked V币 waits in theHallDataMgr as CustomReward and RewardCount; after a paid top-up,
 * finishTopUp sends it again through buyPendingItem. The remaining functions build the pay
 * dialogs' common parts and keep the first-recharge flag of each user.
 */
#include "hall/uibehave_3/ui/shop/PayScreens.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/shop/NewShopLayer.h"
#include "hall/uibehave_3/ui/shop/PurchaseRules.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer2.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "engine/storage/UserDefault.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/WaitingLayer.h"

namespace hall {

bool isDesktopBuild() {
    return engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS;
}

PackPayment payForPack(const core::Json& pack, engine::Node* opener, core::RefPtr<RechargePayLayer>* picker,
                       std::function<void(bool)> ordered, PayEventMgr::Paid paid) {
    // There may be no running scene, so each use below checks it first.
    auto* scene = engine::Director::getInstance()->getRunningScene();
    // The desktop case comes first and returns, so no channel is counted, no click is logged and
    // neither callback is kept there.
    if (isDesktopBuild()) {
        if (scene) scene->addChild(RechargePayLayer2::create(pack));
        return PackPayment::Desktop;
    }
    const int64_t count = thePayEventMgr->getIAPCount();
    if (count == 0) {
        ToastLayer::show(std::string(ClientString::STRING_FAILED_TO_GET_DATA));
        return PackPayment::NoChannel;
    }
    // Logged only once at least one channel exists, and before the one-or-many choice, so both
    // routes count as a click.
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_RECHARGE_BTN_CLICKED),
                                       {{"ItemName", core::jsonText(core::member(pack, "name"))},
                                        {"ItemPrice", core::jsonText(core::member(pack, "price"))}},
                                       "recharge_layer");
    if (count == 1) {
        // front() is valid because the count is exactly 1. Both callbacks are moved into the
        // plug-in's payment and must not be used afterwards.
        thePayEventMgr->payInPlugin(pack, thePayEventMgr->getIAPPlugins().front().get(), std::move(ordered),
                                    std::move(paid));
        return PackPayment::Direct;
    }
    // With several channels, ordered and paid are not passed on. A seller that wants the result
    // sets it on the returned picker, as NewShopLayer does with setResultTaker.
    auto layer = RechargePayLayer::create(pack);
    if (opener)
        opener->addChild(layer);
    else if (scene)
        scene->addChild(layer);
    if (picker) *picker = layer;
    return PackPayment::Picker;
}

PayResult takePaymentResult(int64_t code, const core::Value& message, runtime::PaymentPlugin* plugin, std::string& text) {
    // Any result ends the wait, so the layer is hidden before a message box or the now-paying
    // question can appear.
    runtime::WaitingLayer::show(false);
    const auto view = purchase::payResultView(code, message);
    text = view.text;
    // The question itself goes to the buyer here; the caller only has to stop and keep its state.
    if (view.outcome == purchase::PayOutcome::NowPaying) {
        askNowPaying(plugin);
        return PayResult::StillPaying;
    }
    if (view.outcome == purchase::PayOutcome::Failure) {
        // Only kPayFail is logged as a failed recharge; other failing codes still return Failure
        // with their text.
        if (code == HallConstants::kPayFail)
            runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_RECHARGE_FAILED), "recharge_layer");
        return PayResult::Failure;
    }
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_RECHARGE_SUCCESS), "recharge_layer");
    return PayResult::Success;
}

namespace {

core::Value finishPendingBuy(int64_t result) {
    // Item and count are copied first because clearPendingBuy empties both, and the steps below
    // still need them.
    const core::Json item = theHallDataMgr->CustomReward.json();
    const int64_t count = theHallDataMgr->RewardCount;
    // When V币 were short again the pending buy is kept, so another top-up can still finish it.
    if (result != runtime::MALL_BUY_ERR_GOLD_NOT_ENOUGH) clearPendingBuy();
    core::Value text = thePayEventMgr->isBuyMallSuccess(true, result, item, count);
    // A false value means the buy did not succeed: nothing is logged, no reward is shown, and done
    // receives that false.
    if (text.toBool() == false) return text;
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_BUY_ITEM_RESULT),
                                       {{"id", core::jsonText(core::member(item, "id"))},
                                        {"ItemName", core::jsonText(core::member(item, "name"))},
                                        {"result", std::to_string(result)},
                                        {"msg", text.toText()}},
                                       "pro_details_layer");
    const std::string image = core::jsonText(core::member(item, "image"));
    // An item without a picture gets no reward pop-up, but its success text is still returned.
    if (!image.empty()) {
        RewardList list;
        theGameClientLibUtil->rewardConfig(list, core::Value(count), pictureOrDefault(image),
                                           core::jsonText(core::member(item, "name")));
        showRewards(list);
    }
    return text;
}


}  // namespace

// Expects a pending buy to exist, as it reads the id and count straight from theHallDataMgr;
// finishTopUp checks hasPendingBuy before calling.
void buyPendingItem(std::function<void(const core::Value& text)> done) {
    buyMallItem(core::jsonInt(core::member(theHallDataMgr->CustomReward.json(), "id")), theHallDataMgr->RewardCount, 0,
                [done = std::move(done)](int64_t result) {
                    const core::Value text = finishPendingBuy(result);
                    // done is optional, and calling an empty std::function would throw.
                    if (done) done(text);
                });
    runtime::WaitingLayer::show(true);
}

void finishTopUp(int code, const std::string& message, runtime::PaymentPlugin* plugin) {
    std::string failure;
    switch (takePaymentResult(code, core::Value(message), plugin, failure)) {
        case PayResult::StillPaying: return;
        case PayResult::Failure:
            // Without the money the waiting item cannot be bought, and leaving it would let a
            // later, unrelated top-up buy it.
            clearPendingBuy();
            showPayFailure(failure);
            return;
        case PayResult::Success:
            ToastLayer::show(std::string(ClientString::STRING_PAY_SUCCESS));
            // A top-up made for its own sake has no item waiting and ends with the toast.
            if (hasPendingBuy()) buyPendingItem();
            return;
    }
}

void showPackReward(engine::Node* seller, const std::string& name, const std::string& image,
                    core::WeakRef<RechargePayLayer> picker, const std::string& key) {
    seller->scheduleOnce(
        [seller, name, image, picker](double) {
            RewardList list;
            theGameClientLibUtil->rewardConfig(list, core::Value(int64_t{1}), pictureOrDefault(image), name);
            seller->addChild(ReceiveRewardsLayer::create(list));
            // The buyer may have closed the picker during the delay; lock then gives null and
            // nothing is removed.
            if (auto open = picker.lock()) open->removeFromParent();
        },
        0.5, key);
}

engine::ui::ListView* buildPayHead(engine::Node* bg, const core::Json& product, std::function<void()> onClose) {
    using engine::layout::seekWidget;
    seekWidget<engine::ui::Button>(bg, "close_btn")->addClickEventListener([onClose](core::Ref*) { onClose(); });
    seekWidget<engine::ui::Text>(bg, "name_text")->setString(RechargePayLayer::productTitle(product));
    seekWidget<engine::ui::Text>(bg, "price_text")->setString(core::jsonText(core::member(product, "price")));
    auto* list = seekWidget<engine::ui::ListView>(bg, "channel_list");
    // The first item has to become the model before the list is emptied, because addChannelButton
    // makes its items from it.
    if (auto* model = list->getItem(0)) list->setItemModel(model);
    list->removeAllItems();
    list->setScrollBarEnabled(false);
    return list;
}

void addChannelButton(engine::ui::ListView* list, const std::string& picture, std::function<void()> onTap) {
    list->pushBackDefaultItem();
    // The new item is the last one: with two channels added its index is 1.
    auto* item = list->getItem(static_cast<int>(list->getItemCount()) - 1);
    auto* button = engine::layout::seekWidget<engine::ui::Button>(item, "channel_btn");
    if (engine::FileUtils::getInstance()->isFileExist(picture))
        button->loadTextureNormal(picture);
    else
        button->setVisible(false);
    button->addClickEventListener([onTap](core::Ref*) { onTap(); });
}

void narrowChannelList(engine::ui::ListView* list) {
    const size_t n = list->getItemCount();
    // Zero items are turned away too: n is unsigned, so n - 1 below would wrap to a huge number.
    if ((n != 1 && n != 2) || !list->getItemModel()) return;
    // n item widths plus the gaps between them: items 200 wide with a margin of 10 give 410 for
    // two and 200 for one. The height stays, and the buttons must be added before this runs.
    list->setContentSize({list->getItemModel()->getContentSize().width * static_cast<double>(n) +
                              list->getItemsMargin() * static_cast<double>(n - 1),
                          list->getContentSize().height});
}

void showPayFailure(const std::string& text) { runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK); }

void askNowPaying(runtime::PaymentPlugin* plugin) {
    // The counted reference keeps the plug-in alive until the question, and perhaps the wait after
    // it, is answered. It may be null, hence the checks before resetPayState.
    core::RefPtr<runtime::PaymentPlugin> held(plugin);
    runtime::MessageBoxLayer::show(std::string(ClientString::STRING_PAY_NOW_PAYING), runtime::MSGBOX_TYPE_OK_CANCEL,
                                   [held](runtime::MessageBoxLayer* box) {
                                       if (box->getResult() != runtime::MSGBOX_RESULT_OK) {
                                           if (held) held->resetPayState();
                                           return;
                                       }
                                       runtime::WaitingLayer::show(true, true, 0, [held](runtime::WaitingLayer* w) {
                                           // Only a cancelled wait resets the payment state; a
                                           // wait that ends otherwise leaves it alone.
                                           if (w->getResult() == runtime::WAITINGLAYER_RESULT_CANCEL && held)
                                               held->resetPayState();
                                       });
                                   });
}

NewShopLayer* runningShop() {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Found by the name NewShopLayer::onCreate gives itself. The cast yields null both when no
    // child has that name and when it is another type of node.
    return dynamic_cast<NewShopLayer*>(scene->getChildByName(purchase::kShopName));
}

bool hasPendingBuy() {
    // Nil is tested before the JSON is read, and a count of 0 or less also means that nothing is
    // pending.
    return !theHallDataMgr->CustomReward.isNil() && !theHallDataMgr->CustomReward.json().is_null() &&
           theHallDataMgr->RewardCount > 0;
}

namespace {
std::string firstRechargeKey() {
    // The id is read at each call, so the key follows the login: user 42 gets
    // "First_Recharge_Used.42".
    return std::string(kFirstRechargeUsedKey) + "." + std::to_string(runtime::theMyself->GetId());
}
}  // namespace

bool isFirstRechargeUsed() { return engine::UserDefault::getInstance()->getBoolForKey(firstRechargeKey()); }

void markFirstRechargeUsed() {
    engine::UserDefault::getInstance()->setBoolForKey(firstRechargeKey(), true);
    // Written out at once, so the mark does not depend on a later save.
    engine::UserDefault::getInstance()->flush();
}

void clearPendingBuy() {
    // Item and count form one record and are reset together, the state hasPendingBuy reports as
    // none.
    theHallDataMgr->CustomReward = core::Value();
    theHallDataMgr->RewardCount = 0;
}

}  // namespace hall
