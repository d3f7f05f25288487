#pragma once
// The first-recharge pack: one product described by recharge/first_recharge.json,
// a reward picture with its payment buttons on it. After a successful payment
// it shows the pack's rewards, marks the pack as bought for the account and
// tells the first-recharge button to refresh.
//
// Opened by the first-recharge button of the plug-in bar (registry
// "FirstRechargeLayer"), on the running scene.
#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/ListView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "runtime/ChannelPlugins.h"

namespace hall {

class FirstRechargeLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/first_recharge_layer";

    static core::RefPtr<FirstRechargeLayer> create() { return DialogBase::create<FirstRechargeLayer>(); }

    // The reward pop-up's entries of the pack's reward list.
    static RewardList rewardsOf(const core::Json& rewards);

    void createOrder(runtime::PaymentPlugin* plugin);
    void openPayLayer();
    void onIAPPluginCallback(int64_t code, const core::Value& message, runtime::PaymentPlugin* plugin);
    bool paying() const { return _paying; }

    void onEnter() override;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    // This dialog's own payment results, bound to it.
    PayEventMgr::Paid paidHere();

    const core::Json* _pack = nullptr;
    // One payment at a time: set while an order of its own awaits its result; it filters no result.
    bool _paying = false;
    engine::Node* _picture = nullptr;
    engine::ui::ListView* _list = nullptr;
};

}  // namespace hall
