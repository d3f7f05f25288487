/*
 * Lets the player choose a payment channel for one product, follows the payment to its result and
 * then finishes a pending mall buy. onCreate builds the channel list, and a tap or a lone channel
 * leads to createOrder. Results come back as events, heard only between onEnter and onExit:
 * onIAPPluginCallback takes the payment's result, and after a success afterSuccess sends the
 * pending buy, whose answer reaches handleBuyMallResult. _paying and _buyingMall tell this
 * dialog's own results from those of other screens, so each must be set before its request goes
 * out.
 */
#include "hall/uibehave_3/ui/RechargePayLayer.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/NewShopLayer.h"
#include "hall/uibehave_3/ui/PayScreens.h"
#include "hall/uibehave_3/ui/PurchaseRules.h"
#include "hall/uibehave_3/ui/ToastLayer.h"
#include "hall/uibehave_3/ui/WealthDialogs.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
namespace S = ClientString;
namespace E = HallEventType;

core::RefPtr<RechargePayLayer> RechargePayLayer::create(const core::Json& product, bool buyAfterPayment) {
    return DialogBase::create<RechargePayLayer>(std::nullopt, {core::Value(product), core::Value(buyAfterPayment)});
}

// With price 6 and adds 5 the title is 6 * 10 + 5 = 65 followed by the gold text. The cast cuts
// fractions off: price 0.99 and adds 0 give 9.9, shown as 9. Without adds the product's name is
// the title.
std::string RechargePayLayer::productTitle(const core::Json& product) {
    const core::Json& adds = core::member(product, "adds");
    if (core::isAbsent(adds)) return core::jsonText(core::member(product, "name"));
    const auto amount = static_cast<int64_t>(core::jsonReal(core::member(product, "price")) * 10 + core::jsonReal(adds));
    return std::to_string(amount) + std::string(S::STRING_SCORE_TYPE_GOLD);
}

void RechargePayLayer::onCreate(const core::Args& args) {
    _recharge = core::arg(args, 0).json();
    _buyAfterPayment = core::arg(args, 1).toBool();
    auto root = loadLayout(kLayout);
    // _bg stays unset on this path, so onEnter, onTouchEnded and onClose each test it before use.
    if (!root || root->getChildrenCount() == 0) return;  // no layout: an empty dialog
    _bg = seekWidget<engine::Node>(root.get(), "bg_panel");
    seekWidget<engine::ui::Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<engine::ui::Text>(_bg, "name_text")->setString(productTitle(_recharge));
    seekWidget<engine::ui::Text>(_bg, "price_text")->setString(core::jsonText(core::member(_recharge, "price")));
    _list = seekWidget<engine::ui::ListView>(_bg, "channel_list");
    // The layout's first item becomes the template for the rows. It must be taken before the list
    // is emptied, or buildChannels would have nothing to copy.
    if (auto* model = _list->getItem(0)) _list->setItemModel(model);
    _list->removeAllItems();
    _list->setScrollBarEnabled(false);
    // Comes last because it fills _list and, with a single channel, starts the order straight
    // away.
    buildChannels();
}

void RechargePayLayer::buildChannels() {
    if (isDesktopBuild()) return;
    const auto& plugins = thePayEventMgr->getIAPPlugins();
    const auto count = static_cast<size_t>(thePayEventMgr->getIAPCount());
    // One channel leaves nothing to choose, so the order starts during onCreate and the list stays
    // empty.
    if (count == 1) {
        createOrder(plugins.front().get());
        return;
    }
    // The count and the vector come from two separate calls, so the loop is held within both.
    for (size_t i = 0; i < count && i < plugins.size(); ++i) {
        core::RefPtr<runtime::PaymentPlugin> plugin = plugins[i];
        _list->pushBackDefaultItem();
        auto* item = _list->getItem(static_cast<int>(_list->getItemCount()) - 1);
        auto* button = seekWidget<engine::ui::Button>(item, "channel_btn");
        const std::string image = fmt::format(fmt::runtime(std::string("plugins/{}/btn_img.png")), plugin->getPluginName());
        if (engine::FileUtils::getInstance()->isFileExist(image))
            button->loadTextureNormal(image);
        else
            button->setVisible(false);  // the item keeps its place
        // The listener holds its own counted reference, so the plug-in lives as long as the button
        // can be tapped.
        button->addClickEventListener([this, plugin](core::Ref*) { createOrder(plugin.get()); });
    }
    const size_t n = _list->getItemCount();
    // One or two rows narrow the list to its content. With items 200 wide and a margin of 20, two
    // rows give 200 * 2 + 20 * 1 = 420 and one row gives 200. From three rows on, the layout's
    // width stays and the list scrolls.
    if ((n == 1 || n == 2) && _list->getItemModel()) {
        const double width = _list->getItemModel()->getContentSize().width * static_cast<double>(n) +
                             _list->getItemsMargin() * static_cast<double>(n - 1);
        _list->setContentSize({width, _list->getContentSize().height});
    }
}

void RechargePayLayer::createOrder(runtime::PaymentPlugin* plugin) {
    if (!plugin || _recharge.is_null()) return;
    // One order in flight: a second tap before the result starts nothing.
    if (_paying) return;
    // Set before payInPlugin is called, so an answer that arrives during that call already finds
    // the payment marked as this dialog's.
    _paying = true;
    if (auto* shop = runningShop()) shop->paymentStarted();
    if (_onOrder) _onOrder();
    runtime::WaitingLayer::show(true);
    core::WeakRef<RechargePayLayer> self(this);
    // The weak reference covers a dialog closed before the answer. The pending buy and the shop
    // are still put right then, and only the _paying reset needs the dialog itself.
    thePayEventMgr->payInPlugin(_recharge, plugin, [self](bool ordered) {
        if (ordered) return;
        // No order, so no result will come: nothing is pending any more.
        clearPendingBuy();
        if (auto* shop = runningShop()) shop->paymentAbandoned();
        if (auto layer = self.lock()) layer->_paying = false;
    });
}

void RechargePayLayer::onEnter() {
    DialogBase::onEnter();
    core::WeakRef<RechargePayLayer> self(this);
    // A missing result code is read as -1, so it cannot pass for code 0.
    theHallEventMgr->registerUiHandler(E::EVENT_IAP_PLUGIN_CALL_BACK, this, [self](const core::Args& v) {
        if (auto layer = self.lock())
            layer->onIAPPluginCallback(core::arg(v, 0).toInt(-1), core::arg(v, 1), core::arg(v, 2).as<runtime::PaymentPlugin>());
    });
    theHallEventMgr->registerUiHandler(E::EVENT_BUY_MALL, this, [self](const core::Args& v) {
        if (auto layer = self.lock()) layer->handleBuyMallResult(core::arg(v, 0).toInt(-1));
    });
    if (_bg) showEnterAnimation(_bg);
}

void RechargePayLayer::onExit() {
    // Both handlers were registered with this as their owner, and this call takes them off again
    // by that owner.
    theHallEventMgr->removeUiHandler(this);
    DialogBase::onExit();
}

void RechargePayLayer::onIAPPluginCallback(int64_t code, const core::Value& message, runtime::PaymentPlugin* plugin) {
    // Only the payment this picker started is its own; the shop on the
    // running scene takes the results of payments made while it is open.
    if (!_paying || runningShop()) return;
    runtime::WaitingLayer::show(false);
    // The view gives the outcome and the text to show, while the raw code is needed again below
    // for the failure event.
    const auto view = purchase::payResultView(code, message);
    switch (view.outcome) {
        case purchase::PayOutcome::Success:
            _paying = false;
            runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_RECHARGE_SUCCESS), "recharge_layer");
            ToastLayer::show(std::string(S::STRING_PAY_SUCCESS));
            afterSuccess();
            break;
        case purchase::PayOutcome::NowPaying:
            // _paying stays set here, unlike in the other two cases: the payment is still open, a
            // result that follows must be accepted, and no second order may start meanwhile.
            askNowPaying(plugin);
            break;
        case purchase::PayOutcome::Failure:
            _paying = false;
            // Only code 1 is logged as a failed recharge. The other failures still clear the
            // pending buy and show their text.
            if (code == 1)
                runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_RECHARGE_FAILED), "recharge_layer");
            // An interrupted payment leaves nothing that a later payment would buy.
            clearPendingBuy();
            showPayFailure(view.text);
            break;
    }
}

void RechargePayLayer::afterSuccess() {
    scheduleOnce(
        [this](double) {
            if (hasPendingBuy()) {
                // Set before the request, because handleBuyMallResult ignores an answer that comes
                // while it is false.
                _buyingMall = true;
                runtime::thePlazaSession->SendBuyMallItem(core::jsonInt(core::member(theHallDataMgr->CustomReward.json(), "id")),
                                                          theHallDataMgr->RewardCount, 0);
                runtime::WaitingLayer::show(true);
            }
            // Started from inside the first timer, so the dialog closes about one second after the
            // success: 0.5 for the buy and 0.5 more. With _buyAfterPayment set, this timer leaves
            // it open.
            scheduleOnce(
                [this](double) {
                    // Closed by the purchase's answer when one is awaited.
                    if (!_buyAfterPayment && !_buyingMall) onClose();
                },
                0.5, "pay_close");
        },
        0.5, "pay_buy");
}

void RechargePayLayer::handleBuyMallResult(int64_t result) {
    if (!_buyingMall) return;  // another screen's purchase
    _buyingMall = false;
    // Item and count are copied before clearPendingBuy wipes them, as the success check, the event
    // and the reward display below still need them.
    const core::Json item = theHallDataMgr->CustomReward.json();
    const int64_t count = theHallDataMgr->RewardCount;
    // Not enough V币 again records a new pending buy with its own offer, which stays.
    if (result != runtime::MALL_BUY_ERR_GOLD_NOT_ENOUGH) clearPendingBuy();
    const core::Value text = thePayEventMgr->isBuyMallSuccess(true, result, item, count);
    // A false value ends the handling here, with no event, no reward display and no closing. Any
    // other value carries the text logged as msg.
    if (text.toBool() == false) return;
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_BUY_ITEM_RESULT),
                                       {{"id", core::jsonText(core::member(item, "id"))},
                                        {"ItemName", core::jsonText(core::member(item, "name"))},
                                        {"result", std::to_string(result)},
                                        {"msg", text.toText()}},
                                       "pro_details_layer");
    const std::string image = core::jsonText(core::member(item, "image"));
    // An item without an image skips the reward display but still closes the dialog.
    if (!image.empty()) {
        RewardList list;
        theGameClientLibUtil->rewardConfig(list, core::Value(count), pictureOrDefault(image),
                                           core::jsonText(core::member(item, "name")));
        showRewards(list);
    }
    onClose();
}

void RechargePayLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Only a touch that ends outside the frame closes the dialog. Both the box and the touch point
    // are in world coordinates.
    if (touch && _bg && !_bg->getWorldBoundingBox().containsPoint(touch->getLocation())) onClose();
}

void RechargePayLayer::onClose() {
    // The close button, an outside touch, the timer and the purchase's answer can all arrive here.
    // The flag lets the close animation start once.
    if (_closing) return;
    _closing = true;
    if (_bg)
        runCloseAnimationAndRemove(_bg);
    else
        removeFromParent();
}

}  // namespace hall
