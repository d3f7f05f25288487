#pragma once
// The pay-channel picker of the phone builds: one product and a button per
// usable payment channel; a tap starts the in-app payment of the product.
// With exactly one channel it pays at once. The payment's result is its own
// (or its opener's, when the opener gives a taker); after a successful V币
// top-up it finishes the mall purchase that failed for lack of V币 (the
// pending buy).
//
// Opened by the recharge dialog and the shop's gold page (as their child),
// the first-recharge pack and the payment manager's V币 top-up (on the running
// scene; registry "RechargePayLayer" of PayEventMgr::payDialogs), and the
// month-card panel.
#include <functional>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "runtime/ChannelPlugins.h"

namespace hall {

class RechargePayLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/recharge_pay_ui";
    static constexpr const char* kChannelImage = "plugins/%s/btn_img.png";

    // product: id, name, price, adds (gold packs); buyAfterPayment: the V币
    // top-up's flag (the pending item has a picture and a name), handed over
    // instead of being left on the shop's pack; topUp: the picker of a V币
    // top-up, whose payment buys the pending item.
    static core::RefPtr<RechargePayLayer> create(const core::Json& product, bool buyAfterPayment = false,
                                                 bool topUp = false);

    // The opener follows this picker's orders (bind both to the opener with
    // askerReply): ordered hears whether each order was made, paid each of
    // its results, before the picker shows them and even after it closed.
    void setFollower(PayEventMgr::Ordered ordered, PayEventMgr::Paid paid) {
        _followOrdered = std::move(ordered);
        _followPaid = std::move(paid);
    }
    // The opener shows this picker's payment results itself (bind it to the
    // opener with askerReply); without a taker the picker shows them.
    void setResultTaker(PayEventMgr::Paid taker) { _taker = std::move(taker); }

    void onEnter() override;

    void createOrder(runtime::PaymentPlugin* plugin);
    void onIAPPluginCallback(int64_t code, const core::Value& message, runtime::PaymentPlugin* plugin);

    bool paying() const { return _paying; }
    const core::Json& product() const { return _recharge; }

    // "66V币" for a pack of price 6 and adds 6; the name otherwise.
    static std::string productTitle(const core::Json& product);

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void buildChannels();
    void afterSuccess();

    core::Json _recharge;
    bool _buyAfterPayment = false;
    bool _topUp = false;
    bool _paying = false;  // an order of this picker awaits its result
    PayEventMgr::Ordered _followOrdered;
    PayEventMgr::Paid _followPaid;
    PayEventMgr::Paid _taker;
    engine::Node* _bg = nullptr;
    engine::ui::ListView* _list = nullptr;
};

}  // namespace hall
