#pragma once
// The payment manager: loads the channel SDK's payment plug-ins, creates an
// order on the web API, hands the product information to the chosen plug-in
// and keeps it in the per-user file of pending orders until the plug-in says
// it was paid; re-delivers a pending order on request; turns a mall purchase
// result into a message, offering a top-up when V币 are short. A payment's
// result goes to the hub (EVENT_IAP_PLUGIN_CALL_BACK, for every listener) and
// then to the asker's own callback, so no screen has to tell its payment from
// another's.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Registry.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "runtime/ChannelPlugins.h"

namespace hall {

class PayEventMgr {
public:
    // The pay dialogs of the recharge screens, made with a product row:
    // "RechargePayLayer" (the pay-channel chooser) and "RechargePayLayer2"
    // (the desktop's recharge dialog). An unregistered name opens nothing.
    using PayDialogRegistry = core::FactoryRegistry<core::RefPtr<engine::Node>, const core::Json&>;
    static PayDialogRegistry& payDialogs();

    void loadIAPPlugins();
    const std::vector<core::RefPtr<runtime::PaymentPlugin>>& getIAPPlugins() const { return _iaps; }
    int64_t getIAPCount() const { return _iapCount; }

    // product: a row with id, name, price (and adds for gold packs). ordered,
    // when given, hears whether the order was made and handed to the plug-in
    // (false: refused or lost; no payment result follows).
    // paid, when given, hears this payment's results (a plug-in may answer
    // "still paying" before its last word), after the hub's event.
    using Ordered = std::function<void(bool ordered)>;
    using Paid = std::function<void(int code, const std::string& message, runtime::PaymentPlugin* plugin)>;
    void payInPlugin(const core::Json& product, runtime::PaymentPlugin* plugin, Ordered ordered = {}, Paid paid = {});
    void onCreateOrder(bool ok, const core::Value& reply, runtime::PaymentPlugin* plugin, const core::Json& product,
                       const Ordered& ordered = {}, Paid paid = {});

    // What takes the result of the V币 top-up paid at once with the only
    // channel (it buys the item the top-up was for); set by the hall screens.
    static Paid& topUpPaid();
    void payInPluginCallBack(int code, const std::string& message, runtime::PaymentPlugin* plugin);
    void replaceOrderCallBack(int code, const std::string& message, runtime::PaymentPlugin* plugin);
    void replaceOrder(runtime::PaymentPlugin* plugin);

    // false for every failure; otherwise the success text ("" without showSuccess).
    // Callers test the result against false.
    core::Value isBuyMallSuccess(bool showSuccess, int64_t result, const core::Json& item, int64_t count);

    // The product information handed to the plug-in: the fixed fields, the
    // product and the user, then every field of the order reply as text.
    static core::Json buildProductInfo(const core::Json& product, const core::Json& reply);

    // Set by the channel: the outside plug-in list that lets an unverified app offer plug-ins.
    std::string strPluginList;

    std::string _payingPluginName;
    core::Json _productInfo;  // null: none
    core::Json _payInfo = core::Json::array();

private:
    void sendResult(int code, const std::string& message, runtime::PaymentPlugin* plugin, bool replacing);
    // Removes the first pending record equal to the paid one from the file as
    // it is now, so orders added by overlapping payments stay.
    void removePaidOrder(const core::Json& paid);
    void offerTopUp(const core::Json& item, int64_t count);

    std::vector<core::RefPtr<runtime::PaymentPlugin>> _iaps;
    int64_t _iapCount = 0;
};

// Bound by the start-up for the life of the process.
extern PayEventMgr* thePayEventMgr;

}  // namespace hall
