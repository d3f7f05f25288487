#pragma once
// What the hall's pack sellers (the recharge dialog, the shop, the
// first-recharge pack and the pay-channel picker) share: buying a pack by the
// number of payment channels, showing a failed payment, the now-paying
// question, and the running scene's shop.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/core/MallPurchase.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "runtime/ChannelPlugins.h"

namespace hall {

class NewShopLayer;
class RechargePayLayer;

// How a pack went to payment.
enum class PackPayment { Desktop, NoChannel, Direct, Picker };

// A pack bought with money: on the desktop the web-pay dialog on the running
// scene; no channel: the toast STRING_FAILED_TO_GET_DATA; one channel: paid
// at once; more: the picker for the pack as a child of opener (or of the
// running scene when opener is null), which is returned in picker.
// ordered hears whether a direct payment's order was made (false: no result
// follows), paid its results; a picker's result goes to the picker (or to
// the taker its opener gives it).
PackPayment payForPack(const core::Json& pack, engine::Node* opener, core::RefPtr<RechargePayLayer>* picker = nullptr,
                       std::function<void(bool)> ordered = {}, PayEventMgr::Paid paid = {});

// The part of a payment result every seller shares: hides the waiting layer,
// asks about a payment still running, logs a success or a failure. The
// outcome, and in text what a failure shows.
enum class PayResult { Success, StillPaying, Failure };
PayResult takePaymentResult(int64_t code, const core::Value& message, runtime::PaymentPlugin* plugin, std::string& text);

// The pending buy sent after its V币 top-up was paid (the waiting layer shows
// until its answer). The answer is shown, the pending buy cleared (unless V币
// were short again: the new offer's pending buy stays), and the item's reward
// pop-up follows a success when it has a picture; done then hears the success
// text, or false.
void buyPendingItem(std::function<void(const core::Value& text)> done = {});
// The result of a V币 top-up paid at once (no picker): shown as a pack
// seller shows it; a success buys the pending item, a failure drops it.
void finishTopUp(int code, const std::string& message, runtime::PaymentPlugin* plugin);

// After a pack paid through a seller's picker: 0.5 s later the seller shows
// the pack's reward pop-up (1 x name with its picture) and closes the picker
// if it is still open.
void showPackReward(engine::Node* seller, const std::string& name, const std::string& image,
                    core::WeakRef<RechargePayLayer> picker, const std::string& key);

// A pay dialog's head on its background: the close button, the product's
// title and price; its channel list emptied, its first item kept as the model.
engine::ui::ListView* buildPayHead(engine::Node* bg, const core::Json& product, std::function<void()> onClose);
// One item of the list for a channel named name: its button shows the picture
// (hidden, keeping its place, when the file is missing) and taps run onTap.
void addChannelButton(engine::ui::ListView* list, const std::string& picture, std::function<void()> onTap);
// A list of one or two items narrowed to hold just them.
void narrowChannelList(engine::ui::ListView* list);

// A failed payment's message box (OK only).
void showPayFailure(const std::string& text);
// The now-paying question: OK waits (cancellable, no time-out; a cancel resets
// the plug-in's payment state), Cancel resets it at once.
void askNowPaying(runtime::PaymentPlugin* plugin);

// The shop when it is a direct child of the running scene.
NewShopLayer* runningShop();

// Whether the desktop build runs (no payment plug-ins there).
bool isDesktopBuild();

// The pending mall buy that a V币 top-up finishes: present while a mall
// purchase failed for lack of V币 and the top-up was not paid or abandoned.
bool hasPendingBuy();
void clearPendingBuy();

// The first-recharge pack was bought by the user logged in now: kept per
// account ("First_Recharge_Used." and the user id), so another account of
// the device may still buy it.
inline constexpr const char* kFirstRechargeUsedKey = "First_Recharge_Used";
bool isFirstRechargeUsed();
void markFirstRechargeUsed();

}  // namespace hall
