#pragma once
// What the hall's pack sellers (the recharge dialog, the shop, the
// first-recharge pack and the pay-channel picker) share: buying a pack by the
// number of payment channels, showing a failed payment, the now-paying
// question, and the running scene's shop.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"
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
// ordered hears whether a direct payment's order was made (false: no result follows).
PackPayment payForPack(const core::Json& pack, engine::Node* opener, core::RefPtr<RechargePayLayer>* picker = nullptr,
                       std::function<void(bool)> ordered = {});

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
