#pragma once
// The rules of the hall's shop and pay dialogs as pure functions: what a
// payment result shows, the bonus badge's digits, the head-frame time text,
// the 1..99 count of a purchase, the items on sale, the special price of an
// item and the checks of an item present. The dialogs only apply them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"

namespace runtime {
class ItemPrototype;
}

namespace hall::purchase {

// A payment plug-in's result (code and the channel's message, which may be absent).
enum class PayOutcome { Success, NowPaying, Failure };
struct PayResultView {
    PayOutcome outcome = PayOutcome::Failure;
    std::string text;  // what a failure shows
    bool operator==(const PayResultView&) const = default;
};
// Failures show STRING_FAILED_TO_GET_DATA without a message, the message when
// it has text, else the code's text (and STRING_FAILED_TO_GET_DATA for a code
// without one: a box is never empty).
PayResultView payResultView(int64_t code, const core::Value& message);

// The first-recharge pack's toast for a failed payment: STRING_FAILED_TO_GET_DATA
// when the result carries no message; else the code's text, or for a code
// outside the table the channel's message (STRING_FAILED_TO_GET_DATA when empty).
std::string firstRechargeFailureText(int64_t code, const core::Value& message);

// The bonus badge of an amount: its digits cut after one decimal and the unit
// picture (empty: no unit) by the count of digits of the whole part.
struct BonusBadge {
    std::string text;
    std::string unitImage;
    bool operator==(const BonusBadge&) const = default;
};
BonusBadge bonusBadge(const core::Json& amount);

// "头像框3天", "头像框1天12小时", "头像框12小时".
std::string headFrameTime(int64_t hours);

// The count of one purchase, 1 to 99, with its buttons' states.
class BuyCount {
public:
    static constexpr int64_t kMin = 1, kMax = 99;
    int64_t value() const { return _count; }
    void plus() { if (_count < kMax) ++_count; }
    void minus() { if (_count > kMin) --_count; }
    bool canPlus() const { return _count < kMax; }
    bool canMinus() const { return _count > kMin; }

private:
    int64_t _count = kMin;
};

// The runtime's items on sale, in the prototype table's order: the recharge
// dialog's props tab and the shop's tools page list these. hideRenameCard
// leaves out the rename card (the recharge tab does for a WeChat login).
using PrototypeTable = std::map<int64_t, core::RefPtr<runtime::ItemPrototype>>;
std::vector<runtime::ItemPrototype*> itemsOnSale(const PrototypeTable& items, bool hideRenameCard = false);

// The item's special price when its activity range holds now; nothing otherwise.
std::optional<int64_t> specialPrice(const runtime::ItemPrototype& item, int64_t now);

// The checks of a present, in their order: the message to toast, or "" when
// the present may be offered. Ids and amounts are whole numbers written in
// decimal digits only ("2.5", " 3", "1e3", "0x10" are refused).
std::string presentInputError(const std::string& receiverText, const std::string& amountText, int64_t ownId,
                              int64_t held, int64_t sort);

// An item prototype as the record the shop's lists and dialogs read.
core::Json prototypeRecord(const runtime::ItemPrototype& item);

// "items/img/%03d.png" of an image number, and "items/img/%d.png".
std::string itemPicture(int64_t imageId, bool threeDigits = true);

// The running scene's shop ("newshop"), when it is a direct child of it.
inline constexpr const char* kShopName = "newshop";

}  // namespace hall::purchase
