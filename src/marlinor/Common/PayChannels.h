#pragma once
// The payment channels of the fishing app's pay dialogs (the battle's pack
// chooser and the lobby's payment dialog): on the desktop build the payments
// of "recharge/payment.json", on phones the hall payment manager's usable
// plug-ins. The desktop pays through a web order whose page opens in the
// runtime's web dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "runtime/ChannelPlugins.h"

namespace engine::ui {
class ListView;
}  // namespace engine::ui

namespace marlinor::PayChannels {

inline constexpr const char* kNoPayMethodTip = "没有合适的支付方式";

struct Channel {
    std::string name;                             // the payment's or plug-in's name
    core::RefPtr<runtime::PaymentPlugin> plugin;  // phones only
};

bool isDesktopBuild();
// The usable channels; none posts the tip kNoPayMethodTip.
std::vector<Channel> read();
// With one or two buttons the list is narrowed to exactly their width.
void fitList(engine::ui::ListView* list, size_t buttons);

// How the desktop order answers what does not open a page.
struct DesktopRules {
    bool otherChannelFails = true;  // a channel other than Weixin/Alipay toasts the failure (else: nothing)
    bool toastsReplyMessage = false;  // the failure toast is the reply's Message when it has one
};
// Desktop: the web order of a recharge id for the named channel; "Weixin" and
// "Alipay" open the returned page when it is https on an allowed host (the
// web view's list; any other page is logged, not opened, and a failure);
// a failure toasts STRING_FAILED_TO_GET_DATA (or the reply's message).
void payOnDesktop(int64_t rechargeId, const std::string& channel, DesktopRules rules = {});

}  // namespace marlinor::PayChannels
