/*
 * Turns payment codes, amounts, hours and item prototypes into the texts, pictures and lists that
 * the shop's dialogs show, and checks the input of a present. The functions keep no state and take
 * the current time, the player's id and the held count as arguments, so a result depends on the
 * input alone. Problems come back as values, such as an empty optional or a message text, and the
 * caller decides how to show them.
 */
#include "hall/uibehave_3/ui/shop/PurchaseRules.h"

#include <fmt/format.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "runtime/ItemPrototype.h"

namespace hall::purchase {

namespace S = ClientString;

namespace {

// An empty view means the code has no text of its own; both callers test for that to choose their
// fallback.
std::string_view codeText(int64_t code) {
    switch (code) {
        case HallConstants::kPayFail: return S::STRING_PAY_FAIL;
        case HallConstants::kPayCancel: return S::STRING_PAY_CANCEL;
        case HallConstants::kPayNetworkError: return S::STRING_PAY_NETWORK_ERROR;
        case HallConstants::kPayProductionInforIncomplete: return S::STRING_PAY_PRODUCTION_INFOR_INCOMPLETE;
        default: return {};
    }
}

}  // namespace

// The code's text wins over the message here, the reverse of payResultView: kPayCancel with the
// message "x" gives STRING_PAY_CANCEL here and "x" there.
std::string firstRechargeFailureText(int64_t code, const core::Value& message) {
    // No message at all: the data failed, whatever the code.
    if (message.isNil()) return std::string(S::STRING_FAILED_TO_GET_DATA);
    std::string text(codeText(code));
    if (text.empty()) text = message.toText();
    if (text.empty()) text = std::string(S::STRING_FAILED_TO_GET_DATA);
    return text;
}

PayResultView payResultView(int64_t code, const core::Value& message) {
    // Success and a running payment are settled before the message is looked at, so a missing
    // message cannot turn them into a failure.
    if (code == HallConstants::kPaySuccess) return {PayOutcome::Success, {}};
    if (code == HallConstants::kPayNowPaying) return {PayOutcome::NowPaying, std::string(S::STRING_PAY_NOW_PAYING)};
    // No message: the data failed; an empty one: the code's text. A box is never
    // empty (an unknown code without a message text says the data failed).
    std::string text;
    if (!message.isNil()) text = message.toText();
    if (!message.isNil() && text.empty()) text = std::string(codeText(code));
    if (text.empty()) text = std::string(S::STRING_FAILED_TO_GET_DATA);
    return {PayOutcome::Failure, std::move(text)};
}

BonusBadge bonusBadge(const core::Json& amount) {
    const double value = core::jsonReal(amount);
    // The fraction is cut off before the digits are counted, so 999.5 counts as three digits and
    // gets no unit.
    const auto whole = static_cast<int64_t>(std::floor(std::fabs(value)));
    const std::string digits = std::to_string(whole);
    const size_t n = digits.size();
    if (n <= 3) return {core::jsonText(amount), {}};
    // The first digits of the unit's group, a point and the next digit, cut
    // and read as a number again, so a trailing ".0" disappears.
    const size_t lead = n == 4 ? 1 : ((n - 1) % 4) + 1;
    // For 125000 n is 6 and lead is 2, which gives "12", then ".5" from the next digit. Four
    // digits are a case of their own with lead 1, so 1500 becomes "1.5". lead stays below n, so
    // digits[lead] exists.
    std::string text = digits.substr(0, lead);
    // The rest is cut, not rounded: 19999 gives "1.9", and 10999 gives "1" because its next digit
    // is 0.
    if (digits[lead] != '0') text += "." + digits.substr(lead, 1);
    const char* unit = n == 4   ? "images/Recharge3/blue_qian.png"
                       : n <= 8 ? "images/Recharge3/blue_wan.png"
                                : "images/Recharge3/blue_yi.png";
    return {text, unit};
}

std::string headFrameTime(int64_t hours) {
    // Whole days are tested first; otherwise 48 hours would fall into the next line and show a
    // part of 0 hours.
    if (hours >= 24 && hours % 24 == 0) return fmt::format("头像框{}天", hours / 24);
    if (hours >= 24) return fmt::format("头像框{}天{}小时", hours / 24, hours % 24);
    return fmt::format("头像框{}小时", hours);
}

// The returned pointers own nothing: they stay valid only as long as something else, such as the
// table, holds the items. A caller that keeps one longer needs its own reference.
std::vector<runtime::ItemPrototype*> itemsOnSale(const PrototypeTable& items, bool hideRenameCard) {
    std::vector<runtime::ItemPrototype*> onSale;
    for (const auto& [id, item] : items) {
        if (!item || !item->onsale) continue;
        if (hideRenameCard && item->itemId == HallConstants::ITEM_RENAME_CARD) continue;
        onSale.push_back(item.get());
    }
    return onSale;
}

// The empty result separates "no special price now" from a price, so a caller need not treat 0 as
// a marker.
std::optional<int64_t> specialPrice(const runtime::ItemPrototype& item, int64_t now) {
    const auto* range = item.activityTimeRange.get();
    if (!range || item.activityPrice <= 0 || !range->IsValid() || !range->IsInRange(now)) return std::nullopt;
    return item.activityPrice;
}

namespace {

// Decimal digits only, as a whole number of at least 1.
std::optional<int64_t> positiveWhole(const std::string& text) {
    // Eighteen digits fit into int64_t whatever they are, so std::stoll below cannot overflow.
    // Leading zeros count towards the length but are accepted: "007" reads as 7.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int64_t n = std::stoll(text);
    // "0" and "000" pass the digit test and are stopped here.
    if (n < 1) return std::nullopt;
    return n;
}

}  // namespace

std::string presentInputError(const std::string& receiverText, const std::string& amountText, int64_t ownId,
                              int64_t held, int64_t sort) {
    std::string_view message;
    if (receiverText.empty()) {
        message = S::STRING_ID_CANNOT_NULL;
    } else if (auto id = positiveWhole(receiverText); !id) {
        message = S::STRING_USER_NOT_EXIT_INPUT_AGAIN;
    } else if (*id == ownId) {
        message = S::STRING_CANNOT_PRESENT_TO_SELF;
    }
    // A wrong amount's message replaces the receiver's.
    auto amount = positiveWhole(amountText);
    // held is tested before sort, the cap for one present. With 5 held and a cap of 3, an amount
    // of 6 reports too few items, 4 reports the cap, and 3 leaves the receiver's message, if there
    // was one, in place.
    if (!amount)
        message = S::STRING_NOTINPUT_OR_ILLEGAL;
    else if (*amount > held)
        message = S::STRING_COUNT_NOT_ENOUGH;
    else if (*amount > sort)
        message = S::STRING_PRESENT_HIGHNUM;
    return std::string(message);
}

// activityPrice is copied without its time range, so the record alone cannot tell whether that
// price applies now; specialPrice needs the prototype itself.
core::Json prototypeRecord(const runtime::ItemPrototype& item) {
    return {{"itemId", item.itemId},   {"name", item.name},           {"intro", item.intro},
            {"price", item.price},     {"imageId", item.imageId},     {"activityPrice", item.activityPrice},
            {"hotFlag", item.hotFlag}, {"newFlag", item.newFlag},     {"sort", item.sort}};
}

// Three is a minimum width: 7 gives "007.png" or "7.png", while 1234 gives "1234.png" either way.
std::string itemPicture(int64_t imageId, bool threeDigits) {
    return threeDigits ? fmt::format("items/img/{:03d}.png", imageId) : fmt::format("items/img/{}.png", imageId);
}

}  // namespace hall::purchase
