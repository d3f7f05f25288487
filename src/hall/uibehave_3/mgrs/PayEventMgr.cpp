/*
 * Carries a purchase from a product row through order creation and the plug-in's payment to the
 * clean-up of the pending-order file. payInPlugin asks for an order, onCreateOrder stores its
 * record and starts the plug-in, and the plug-in's callback reports to the hub and drops the
 * record once paid. replaceOrder joins that path later, from a record still in the file.
 * _productInfo holds the record a running callback is about, so the callbacks set it before
 * removePaidOrder reads it. A mall purchase short of gold comes in through isBuyMallSuccess, and
 * offerTopUp can lead it back to payInPlugin.
 */
#include "hall/uibehave_3/mgrs/PayEventMgr.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/AgentManager.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/WaitingLayer.h"

namespace hall {

// The callbacks below capture the manager as a bare pointer, so it has to outlive pending orders
// and open message boxes.
PayEventMgr* thePayEventMgr = nullptr;

namespace {

namespace E = HallEventType;
namespace M = ServiceString::MallBuyResult;

constexpr const char* kIdentityNotVerified = "由于您暂未实名认证，请实名认证再进行充值!";
constexpr const char* kUnderAgeLimit = "由于您未满18周岁，当月充值已达上限，请次月再来";
// Searched for in the order reply's message, so it must match the server's wording exactly.
constexpr const char* kMonthlyLimitMarker = "您账号的充值金额已经达到单月上限";
constexpr const char* kTopUpOffer = "本次购买缺少{}V币，是否支付{}元充值{}V币后自动购买？";
// The row offered when no earlier row covers the shortfall (the largest pack).
constexpr size_t kFallbackRow = 6;

bool isWindows() {
    return engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS;
}

// A JSON value as the text the plug-in receives.
std::string asText(const core::Json& v) {
    // A string is taken as it is because dump() would wrap it in quotes; the number 6 becomes "6"
    // and null becomes empty text.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

// Each search starts again from the front, so a match formed by an erasure goes too: "ab" taken
// from "aabb" leaves nothing. The part must not be empty, or the loop would never end.
std::string removeAll(std::string text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
    return text;
}

runtime::StrStrMap toMap(const core::Json& record) {
    runtime::StrStrMap out;
    if (record.is_object())
        for (const auto& [k, v] : record.items()) out[k] = asText(v);
    return out;
}

// Accepts a price written as a number or as text: 6, "6" and "6.00" all give 6. A missing key,
// text that does not start with a number or another type gives 0 instead of an exception.
double number(const core::Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        try {
            return std::stod(it->get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

void toast(std::string_view text) { screenServices().toast(std::string(text)); }

// The item a V币 top-up was offered for, dropped.
void clearTopUp() {
    theHallDataMgr->CustomReward = core::Value();
    theHallDataMgr->RewardCount = 0;
}

}  // namespace

// Built on the first call, so dialogs can be registered during static initialisation, whatever the
// order of the source files.
PayEventMgr::PayDialogRegistry& PayEventMgr::payDialogs() {
    static PayDialogRegistry registry;
    return registry;
}

void PayEventMgr::loadIAPPlugins() {
    if (isWindows()) return;
    const auto& plugins = runtime::theAgentManager->getIAPPlugin();
    for (const auto& [key, plugin] : plugins) GC_LOG("PayEventMgr: payment plug-in {} {}", key, plugin ? plugin->getPluginName() : "");
    int64_t stored = 0;
    const bool verified = theConfigMgr->IsAppVerified();
    // An unverified app with an empty strPluginList skips the block, which leaves the count at 0
    // even when plug-ins exist.
    if (!plugins.empty() && (verified || !strPluginList.empty())) {
        std::vector<std::string> black;
        const core::Json& list = theConfigMgr->getBlackPayChannelJson();
        if (list.is_object() && list.contains("BlackPayChannel") && list["BlackPayChannel"].is_array())
            for (const auto& n : list["BlackPayChannel"]) if (n.is_string()) black.push_back(n.get<std::string>());
        for (const auto& [key, plugin] : plugins) {
            if (!plugin) continue;
            if (std::find(black.begin(), black.end(), plugin->getPluginName()) != black.end()) continue;
            // Reloading overwrites the slots from the front and does not shrink the vector. If
            // three plug-ins were stored and two pass now, the third slot keeps its old entry and
            // _iapCount is 2, so the count tells how many entries are current.
            if (static_cast<size_t>(stored) < _iaps.size()) _iaps[static_cast<size_t>(stored)] = plugin;
            else _iaps.push_back(plugin);
            ++stored;
        }
    }
    _iapCount = stored;
}

core::Json PayEventMgr::buildProductInfo(const core::Json& product, const core::Json& reply) {
    const auto* me = runtime::theMyself;
    core::Json info = {
        {"coin_rate", "10000"},
        {"product_count", "1"},
        {"role_grade", "1"},
        {"server_id", "1"},
        {"product_id", asText(product.value("id", core::Json()))},
        {"product_name", asText(product.value("name", core::Json()))},
        {"product_price", fmt::format("{:.2f}", number(product, "price"))},
        {"coin_name", std::string(ClientString::STRING_SCORE_TYPE_WEALTH)},
        {"role_id", std::to_string(me ? me->GetId() : 0)},
        {"role_name", me ? me->GetNickname() : std::string()},
        {"role_balance", std::to_string(me ? me->GetWealth() : 0)},
    };
    // Runs after the fixed fields, so a reply field with the same key replaces the one built
    // above.
    if (reply.is_object())
        for (const auto& [k, v] : reply.items()) info[k] = asText(v);
    return info;
}

PayEventMgr::Paid& PayEventMgr::topUpPaid() {
    static Paid taker;
    return taker;
}

void PayEventMgr::payInPlugin(const core::Json& product, runtime::PaymentPlugin* plugin, Ordered ordered, Paid paid) {
    if (!plugin || product.is_null()) return;
    runtime::WaitingLayer::show(true);
    plugin->resetPayState();
    _payingPluginName = plugin->getPluginName();
    // The strong reference travels in the request's callback and keeps the plug-in alive until the
    // reply has been handled.
    core::RefPtr<runtime::PaymentPlugin> held(plugin);
    theVexoApiRequest->requestCreateOrder(core::Value(), core::Value(product.value("id", core::Json())), plugin,
                                          [this, held, product, ordered, paid](bool ok, const core::Value& data) {
                                              onCreateOrder(ok, data, held.get(), product, ordered, paid);
                                          });
}

void PayEventMgr::onCreateOrder(bool ok, const core::Value& reply, runtime::PaymentPlugin* plugin,
                                const core::Json& product, const Ordered& ordered, Paid paid) {
    bool handed = false;
    // Its destructor reports to the asker on each way out of the function, early returns included.
    // handed is declared before it and so still exists at that point. On success the report comes
    // after payForProduct has returned.
    struct Tell {
        const Ordered& ordered;
        bool& handed;
        ~Tell() { if (ordered) ordered(handed); }
    } tell{ordered, handed};
    _payInfo = theConfigMgr->loadPayOrderInfoJson();
    runtime::WaitingLayer::show(false);
    const core::Json& data = reply.json();
    if (!ok || !data.is_object()) {
        toast(ClientString::STRING_FAILED_TO_GET_DATA);
        return;
    }
    if (data.value("IsSuccess", false) == true) {
        if (!plugin || product.is_null()) return;
        core::Json info = buildProductInfo(product, data);
        // The plug-in stores this callback, so a strong reference to the plug-in inside it would
        // be a cycle that keeps the plug-in alive.
        core::WeakRef<runtime::PaymentPlugin> weak(plugin);
        // The result names this payment's record, so an order started since
        // cannot be taken for the paid one.
        plugin->setCallback([this, weak, info, paid](int code, const std::string& message) {
            _productInfo = info;
            auto held = weak.lock();
            payInPluginCallBack(code, message, held.get());
            if (paid) paid(code, message, held.get());
        });
        _productInfo = info;
        // Stored before the plug-in is asked to pay, so a crash during the
        // payment cannot lose an order the player may be charged for.
        theConfigMgr->writePayOrderInfo(info);
        // Set before the plug-in is called, because from here on the payment callback brings the
        // outcome.
        handed = true;
        plugin->payForProduct(toMap(info));
        return;
    }
    if (data.contains("IsBindIdentityNumber")) {
        const core::Json& bound = data["IsBindIdentityNumber"];
        // The flag may arrive as the number 0 or the text "0"; both lead to the real-name page.
        // Another value, such as 1, means the refusal has a different cause, and the reply's own
        // message is shown, or the under-age text if that is empty.
        const bool notVerified = (bound.is_number() && bound.get<double>() == 0) || (bound.is_string() && bound == "0");
        if (notVerified) {
            runtime::MessageBoxLayer::show(kIdentityNotVerified, runtime::MSGBOX_TYPE_OK_CANCEL, [](runtime::MessageBoxLayer* box) {
                if (box->getResult() == runtime::MSGBOX_RESULT_OK && theHallEventMgr) theHallEventMgr->openRealNamePage();
            });
        } else {
            std::string message = data.value("Message", "");
            runtime::MessageBoxLayer::show(message.empty() ? kUnderAgeLimit : message, runtime::MSGBOX_TYPE_OK);
        }
        return;
    }
    if (data.contains("Message") && data["Message"].is_string()) {
        std::string message = data["Message"].get<std::string>();
        toast(message);
        // Double line breaks are taken out for the comparison only, so a marker split by one is
        // still found; the toast above shows the message unchanged.
        if (removeAll(message, "<br/><br/>").find(kMonthlyLimitMarker) != std::string::npos)
            theHallEventMgr->sendUiHandler(E::EVENT_RECHARGE_FAILED);
    }
}

void PayEventMgr::sendResult(int code, const std::string& message, runtime::PaymentPlugin* plugin, bool replacing) {
    // Set before the event is sent, so a listener can tell a re-delivery from a fresh payment.
    theHallDataMgr->replaceOrder = replacing;
    theHallEventMgr->sendUiHandler(E::EVENT_IAP_PLUGIN_CALL_BACK,
                                   {core::Value(code), core::Value(message), core::Value(plugin)});
}

void PayEventMgr::removePaidOrder(const core::Json& paid) {
    if (paid.is_null()) return;
    core::Json list = theConfigMgr->loadPayOrderInfoJson();
    // The whole record is compared, and one match is erased; an equal second record would stay
    // pending.
    auto it = std::find(list.begin(), list.end(), paid);
    if (it == list.end()) return;
    list.erase(it);
    theConfigMgr->writePayOrderInfo(list, true);
    _payInfo = list;
}

void PayEventMgr::payInPluginCallBack(int code, const std::string& message, runtime::PaymentPlugin* plugin) {
    sendResult(code, message, plugin, false);
    // With any other code the record stays in the file, where replaceOrder can pick it up again.
    // This also covers a plug-in that reports an interim state before its final one.
    if (code != HallConstants::kPaySuccess) return;
    // The paid order is removed by its record, re-reading the file: a payment
    // started meanwhile has appended its own order, which must stay.
    removePaidOrder(_productInfo);
    _productInfo = nullptr;
}

void PayEventMgr::replaceOrder(runtime::PaymentPlugin* plugin) {
    if (!plugin) return;
    _payInfo = theConfigMgr->loadPayOrderInfoJson();
    const bool iosPlugin = engine::Application::getInstance()->getTargetPlatform() ==
                               engine::Application::Platform::OS_IPHONE &&
                           _payingPluginName == "iOS";
    // The iOS plug-in is asked even when no record is stored, and then receives an empty map. The
    // others need a record and stop here without one.
    if (iosPlugin) {
        toast(ClientString::STRING_REPLACING_ORDER);
    } else if (_payInfo.empty()) {
        toast(ClientString::STRING_REPLACE_ORDER_ERROR);
        return;
    }
    core::WeakRef<runtime::PaymentPlugin> weak(plugin);
    _productInfo = _payInfo.empty() ? core::Json() : _payInfo.front();
    // The record is captured by value because another payment may change _productInfo before the
    // plug-in answers.
    plugin->setCallback([this, weak, record = _productInfo](int code, const std::string& message) {
        _productInfo = record;
        // The locked reference is a temporary that lasts until the call ends, so the raw pointer
        // stays valid throughout it.
        replaceOrderCallBack(code, message, weak.lock().get());
    });
    plugin->replaceOrder(toMap(_productInfo));
}

void PayEventMgr::replaceOrderCallBack(int code, const std::string& message, runtime::PaymentPlugin* plugin) {
    sendResult(code, message, plugin, true);
    if (code != HallConstants::kPaySuccess) return;
    removePaidOrder(_productInfo);
    _productInfo = nullptr;
}

core::Value PayEventMgr::isBuyMallSuccess(bool showSuccess, int64_t result, const core::Json& item, int64_t count) {
    runtime::WaitingLayer::show(false);
    if (result == M::MALL_BUY_ERR_SUCCESS) {
        // Even the silent success returns a string, since callers compare the result with false.
        if (!showSuccess) return core::Value("");
        toast(ClientString::STRING_ITEM_BUY_PROPS_SUCCESS);
        return core::Value(ClientString::STRING_ITEM_BUY_PROPS_SUCCESS);
    }
    if (result == M::MALL_BUY_ERR_GOLD_NOT_ENOUGH) {
        offerTopUp(item, count);
        return core::Value(false);
    }
    std::string_view text;
    switch (result) {
        case M::MALL_BUY_ERR_FAILURE: text = ClientString::STRING_ITEM_BUY_PROPS_FAIL; break;
        case M::MALL_BUY_ERR_WEALTH_LOCKED: text = ClientString::STRING_DEPOSIT_WEALTH_ERR_LOCKED; break;
        case M::MALL_BUY_ERR_WEALTH_NOT_ENOUGH: text = ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE; break;
        case M::MALL_BUY_ERR_REACH_LIMIT_TIMES: text = ClientString::STRING_OUT_DAY_LIMIT_BUY; break;
        // An unlisted result shows no text but still counts as a failure.
        default: break;
    }
    if (!text.empty()) toast(text);
    return core::Value(false);
}

void PayEventMgr::offerTopUp(const core::Json& item, int64_t count) {
    // Remembered before the offer appears, so that whatever takes the top-up's result knows which
    // item to buy and how many.
    theHallDataMgr->CustomReward = core::Value(item);
    theHallDataMgr->RewardCount = count;
    loadIAPPlugins();
    const int64_t gold = runtime::theMyself->GetGold();
    // A price of 50 times a count of 3, less 30 gold in hand, leaves a shortfall of 120.
    const int64_t shortfall = static_cast<int64_t>(number(item, "price") * static_cast<double>(count)) - gold;
    core::Json chosen;
    const core::Json& rows = theConfigMgr->getShopGoldJson();
    for (size_t i = 0; rows.is_array() && i < rows.size(); ++i) {
        const core::Json& row = rows[i];
        // One unit of pack price counts as 10 V币, and the bonus in adds is ignored here. For a
        // shortfall of 120, a pack priced 6 covers 60 and is passed over, while one priced 12
        // fits. The first fit wins, so the order of the rows decides which pack is offered.
        if (static_cast<double>(shortfall) <= number(row, "price") * 10) {
            chosen = row;
            break;
        }
        // The loop goes on after noting the fallback, so a later row that covers the shortfall
        // still replaces it.
        if (i == kFallbackRow) chosen = row;
    }
    if (chosen.is_null()) {
        // No pack covers the shortfall and there is no largest pack to offer.
        runtime::MessageBoxLayer::show(std::string(ClientString::STRING_GOLD_NOT_ENOUGH_RECHARGE), runtime::MSGBOX_TYPE_OK);
        return;
    }
    const auto price = static_cast<int64_t>(number(chosen, "price"));
    const auto adds = static_cast<int64_t>(number(chosen, "adds"));
    // The offer names the chosen pack's own price and V币, the fallback pack included.
    std::string text = fmt::format(kTopUpOffer, shortfall, price, price * 10 + adds);
    chosen["registerBuyMallRelust"] = item.contains("image") && item.contains("name");
    runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK_CANCEL, [this, chosen, price, adds](runtime::MessageBoxLayer* box) {
        // Declined: nothing is left that a later payment would buy.
        if (box->getResult() != runtime::MSGBOX_RESULT_OK) return clearTopUp();
        auto* scene = engine::Director::getInstance()->getRunningScene();
        // Tested before the plug-in count, which stays 0 on Windows because loadIAPPlugins returns
        // at once there.
        if (isWindows()) {
            if (auto dialog = payDialogs().create("RechargePayLayer2", chosen); dialog && scene) scene->addChild(dialog);
            return;
        }
        // With no channel the remembered item is dropped, or a later, unrelated payment could buy
        // it.
        if (_iapCount == 0) {
            clearTopUp();
            toast(ClientString::STRING_FAILED_TO_GET_DATA);
            return;
        }
        if (runtime::theAnalyticsMgr)
            runtime::theAnalyticsMgr->LogEvent(
                std::string(ANALYTICS_EVENT_ID_RECHARGE_BTN_CLICKED),
                {{"ItemName", asText(chosen.value("name", core::Json()))}, {"ItemPrice", std::to_string(price + adds)}},
                "recharge_layer");
        // The top-up paid at once is its own asker: its result buys the item
        // (or, failed or never ordered, leaves nothing pending).
        if (_iapCount == 1)
            payInPlugin(
                chosen, _iaps.front().get(), [](bool ordered) { if (!ordered) clearTopUp(); }, topUpPaid());
        else if (auto dialog = payDialogs().create("RechargePayLayer", chosen); dialog && scene) scene->addChild(dialog);
    });
}

}  // namespace hall
