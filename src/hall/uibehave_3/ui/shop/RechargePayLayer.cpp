/*
 * Builds a dialog for one product and runs its in-app payment. Creation loads the layout and fills
 * the channel list, or starts the order straight away when a single channel exists. createOrder
 * sends the order and joins the opener's follower with the picker's own answer; results then go to
 * the taker if one is set, otherwise to onIAPPluginCallback. Success leads through two timers that
 * buy a pending item or close the dialog. _paying spans the time from order to final result and
 * blocks a second order.
 */
#include "hall/uibehave_3/ui/shop/RechargePayLayer.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/shop/NewShopLayer.h"
#include "hall/uibehave_3/ui/shop/PayScreens.h"
#include "hall/uibehave_3/ui/shop/PurchaseRules.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
namespace S = ClientString;

core::RefPtr<RechargePayLayer> RechargePayLayer::create(const core::Json& product, bool buyAfterPayment, bool topUp) {
    return DialogBase::create<RechargePayLayer>(std::nullopt,
                                                {core::Value(product), core::Value(buyAfterPayment), core::Value(topUp)});
}

// Without adds the product's name is the title. With adds the amount is price times 10 plus adds,
// cut to a whole number: price 12.5 and adds 10 give 135, while price 1.25 and adds 0 give 12.
std::string RechargePayLayer::productTitle(const core::Json& product) {
    const core::Json& adds = core::member(product, "adds");
    if (core::isAbsent(adds)) return core::jsonText(core::member(product, "name"));
    const auto amount = static_cast<int64_t>(core::jsonReal(core::member(product, "price")) * 10 + core::jsonReal(adds));
    return std::to_string(amount) + std::string(S::STRING_SCORE_TYPE_GOLD);
}

// The arguments are read in the order create packs them. If the layout is missing, _bg stays null,
// which is why onEnter and onClose test it.
void RechargePayLayer::onCreate(const core::Args& args) {
    _recharge = core::arg(args, 0).json();
    _buyAfterPayment = core::arg(args, 1).toBool();
    _topUp = core::arg(args, 2).toBool();
    auto root = loadLayout(kLayout);
    if (!root || root->getChildrenCount() == 0) return;  // no layout: an empty dialog
    _bg = seekWidget<engine::Node>(root.get(), "bg_panel");
    closeOnTouchOutside(_bg);
    _list = buildPayHead(_bg, _recharge, [this] { onClose(); });
    buildChannels();
}

// Needs _recharge and _list, so onCreate calls it last. A desktop build gets the head without
// channel buttons. A single channel skips the list and orders during creation, before onEnter has
// run.
void RechargePayLayer::buildChannels() {
    if (isDesktopBuild()) return;
    const auto& plugins = thePayEventMgr->getIAPPlugins();
    const auto count = static_cast<size_t>(thePayEventMgr->getIAPCount());
    if (count == 1) {
        createOrder(plugins.front().get());
        return;
    }
    for (size_t i = 0; i < count && i < plugins.size(); ++i) {
        // A counted reference, captured by the button's listener, so the plug-in outlives this
        // loop for as long as the button can be tapped.
        core::RefPtr<runtime::PaymentPlugin> plugin = plugins[i];
        addChannelButton(_list, "plugins/" + plugin->getPluginName() + "/btn_img.png",
                         [this, plugin] { createOrder(plugin.get()); });
    }
    narrowChannelList(_list);
}

void RechargePayLayer::createOrder(runtime::PaymentPlugin* plugin) {
    if (!plugin || _recharge.is_null()) return;
    // One order in flight: a second tap before the result starts nothing.
    if (_paying) return;
    // Set before payInPlugin is called: an answer arriving during that call clears the flag, and
    // setting it afterwards would leave it stuck and block later orders.
    _paying = true;
    runtime::WaitingLayer::show(true);
    core::WeakRef<RechargePayLayer> self(this);
    // _taker is looked up when the result arrives, not when the order is made. With a taker the
    // picker shows no message, buys nothing and does not close itself; the flag is cleared first,
    // so the taker already sees paying() as false.
    auto own = askerReply<int, const std::string&, runtime::PaymentPlugin*>(
        this, [this](int code, const std::string& message, runtime::PaymentPlugin* paidWith) {
            if (_taker) {
                _paying = false;
                _taker(code, message, paidWith);
            } else {
                onIAPPluginCallback(code, core::Value(message), paidWith);
            }
        });
    // The follower hears each result before the picker acts on it.
    PayEventMgr::Paid paid = bothAskers<int, const std::string&, runtime::PaymentPlugin*>(_followPaid, std::move(own));
    // The order's answer may come after the picker is gone. The follower is therefore held by copy
    // and told first, while the picker is reached through a weak reference. A made order leaves
    // _paying set until its result; a refused one clears it so that another channel can be tapped.
    thePayEventMgr->payInPlugin(
        _recharge, plugin,
        [self, follower = _followOrdered](bool ordered) {
            if (follower) follower(ordered);
            if (ordered) return;
            // No order, so no result will come: nothing is pending any more.
            if (auto layer = self.lock(); layer && layer->_topUp) clearPendingBuy();
            if (auto layer = self.lock()) layer->_paying = false;
        },
        std::move(paid));
}

void RechargePayLayer::onEnter() {
    DialogBase::onEnter();
    if (_bg) showEnterAnimation(_bg);
}

// takePaymentResult sorts the result and fills the failure text. StillPaying keeps _paying set, so
// a new order remains blocked. A failure leaves the dialog open for another try.
void RechargePayLayer::onIAPPluginCallback(int64_t code, const core::Value& message, runtime::PaymentPlugin* plugin) {
    std::string failure;
    switch (takePaymentResult(code, message, plugin, failure)) {
        case PayResult::StillPaying: return;
        case PayResult::Failure:
            _paying = false;
            // An interrupted top-up leaves nothing that a later payment would buy.
            if (_topUp) clearPendingBuy();
            showPayFailure(failure);
            return;
        case PayResult::Success:
            _paying = false;
            ToastLayer::show(std::string(S::STRING_PAY_SUCCESS));
            afterSuccess();
            return;
    }
}

// Two timers of half a second run one after the other: the purchase starts about 0.5 s after
// success and the closing check comes about 1 s after it. An ordinary product, with neither flag
// set, just closes at the second step.
void RechargePayLayer::afterSuccess() {
    scheduleOnce(
        [this](double) {
            // Only the top-up's own payment buys the item it was offered for.
            const bool buying = _topUp && hasPendingBuy();
            // buying is fixed before the purchase starts and handed to the second timer, because
            // the purchase may change the pending item in between. A true answer closes the
            // picker; a false one leaves it open.
            if (buying)
                buyPendingItem(askerReply<const core::Value&>(this, [this](const core::Value& text) {
                    if (text.toBool() != false) onClose();
                }));
            scheduleOnce(
                [this, buying](double) {
                    // Closed by the purchase's answer when one is awaited.
                    if (!_buyAfterPayment && !buying) onClose();
                },
                0.5, "pay_close");
        },
        0.5, "pay_buy");
}


// The close button, a touch outside, the timer and the purchase's answer can all lead here;
// beginClose lets one of them through. Without a panel there is nothing to animate, so the dialog
// is removed directly.
void RechargePayLayer::onClose() {
    if (!beginClose(false)) return;
    if (_bg)
        runCloseAnimationAndRemove(_bg);
    else
        removeFromParent();
}

}  // namespace hall
