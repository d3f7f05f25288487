#pragma once
// The desktop's web-pay dialog, in place of the pay-channel picker where no
// payment plug-in exists: one product and a button per web-payment kind of
// recharge/payment.json; a tap creates an order on the recharge endpoint and
// opens the payment page the reply names in the runtime's web dialog.
//
// Opened on the desktop build by the recharge dialog, the shop's V币 packs,
// the payment manager's V币 top-up (registry "RechargePayLayer2" of
// PayEventMgr::payDialogs) and the month card, on the running scene.
//
// The order form is percent-encoded and carries the session key as every
// signed request does; only https pages of the allowed hosts open (and the
// local deployment's own payment pages, which the app admits).
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class RechargePayLayer2 : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/recharge_pay_ui";

    static core::RefPtr<RechargePayLayer2> create(const core::Json& product);

    // The local deployment's web service: its own payment pages may open
    // although they are not https ("" admits none).
    static void admitLocalPayPages(std::string origin);
    // An address the web dialog may open for a payment.
    static bool isPayPage(const std::string& url);
    // One of the local deployment's own payment pages.
    static bool isLocalPayPage(const std::string& url);
    // The order's form body, fields percent-encoded.
    static std::string orderForm(int64_t userId, const std::string& key, const core::Json& product, int64_t appId,
                                 const std::string& channel, const std::string& kind);

    void createOrder(const std::string& kind);
    void handleCreateOrder(bool ok, const core::Json& reply);
    bool paying() const { return _isPaying; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;
    void onEnter() override;

private:
    core::Json _recharge;
    bool _isPaying = false;
    std::string _payType;
    engine::Node* _bg = nullptr;
};

}  // namespace hall
