#pragma once
// The payment chooser of one discount pack in the battle. It reads the usable
// payment methods once, when made: on the desktop build (Windows) the
// payments of "recharge/payment.json", on phones the hall payment manager's
// plug-ins. With exactly one method startPay pays at once; otherwise it shows
// one button per method.
//
// Phones: the web API is asked whether the pack may still be bought, then the
// hall payment manager creates the order and starts the plug-in. Desktop: a
// web order for the chosen method, whose address opens in the runtime's web
// dialog. A phone payment's results come back to this chooser, which hands
// them with the pack paid for to its owner (setOnPaid); the hall hub's result
// event, which every screen hears, is not taken for a pack. The desktop's
// web page gives no result to the client.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/PayChannels.h"
#include "marlinor/Game/views/Config/PkgConfig.h"

namespace runtime {
class PaymentPlugin;
}  // namespace runtime

namespace engine {
class Node;
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace marlinor {

class PayLayer : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/game/ui/layer/recharge_pay_ui.csb";
    static constexpr const char* kNoPayMethodTip = PayChannels::kNoPayMethodTip;
    static constexpr const char* kCheckFailedTip = "请求购买失败";
    static constexpr double kWaitingSeconds = 5;

    using PayMethod = PayChannels::Channel;

    static core::RefPtr<PayLayer> create(const PkgConfig::Pkg& row);
    explicit PayLayer(const PkgConfig::Pkg& row);

    // Replaces the pack and shows its title and price.
    void setRecharge(const PkgConfig::Pkg& row);
    // One method: pays with it at once; otherwise shows the chooser.
    void startPay();
    int64_t getCurRechargeId() const { return _row.id; }
    // What hears the results of the payments this chooser started, with the
    // pack each was for; after a success that payment is settled.
    using Paid = std::function<void(int code, int64_t rechargeId)>;
    void setOnPaid(Paid onPaid) { _onPaid = std::move(onPaid); }
    // How many times startPay ran (the battle's tests read it).
    int payStarts() const { return _payStarts; }

    // Whether the web API still lets the player buy the pack; cb gets
    // (request succeeded, decoded reply or nil).
    static void checkRechargeDiscountPackage(int64_t pkgId, std::function<void(bool ok, const core::Value& reply)> cb);

    // A tap on the button of a method (0-based, in list order).
    void onPayMethod(size_t index);

    const std::vector<PayMethod>& getPayMethods() const { return _payMethods; }
    // Desktop: the name of the method chosen last.
    const std::string& getCurPayName() const { return _curPayName; }

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    void readPayMethods();
    void buildButtons();
    void payInApp(const PayMethod& method);
    void payOnWeb(const PayMethod& method);
    hall::PayEventMgr::Paid paidRoute(int64_t rechargeId);

    PkgConfig::Pkg _row;
    std::vector<PayMethod> _payMethods;
    std::string _curPayName;
    int _payStarts = 0;
    Paid _onPaid;

    engine::ui::ListView* _payList = nullptr;
};

}  // namespace marlinor
