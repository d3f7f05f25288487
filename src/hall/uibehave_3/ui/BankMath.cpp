/*
 * Divides a total between wealth and bankWealth as a slider or single steps move it, and checks
 * the fields of a password change. The bank side is worked out as the remainder, so rounding does
 * not change the total. Nothing is stored here: the caller passes the last Split to add or cut and
 * keeps the new one.
 */
#include "hall/uibehave_3/ui/BankMath.h"

#include <algorithm>
#include <cmath>

#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/ui/AccountInput.h"

namespace hall::bank {

namespace {

// The slider's share p of an amount: the quotient p / 100 first, in floating
// point, then the product rounded down.
int64_t share(int p, int64_t amount) {
    // The order shows in the result: 29 percent of 100 gives 28, because 0.29 * 100 lands just
    // below 29.
    return static_cast<int64_t>(std::floor(static_cast<double>(p) / kSliderMaxPercent * static_cast<double>(amount)));
}

Split fromPosition(int64_t total, int position) {
    const int64_t wealth = total * position / kSliderMaxPercent;
    // Keeps the requested position, since recomputing could shift it: 999 at 25 gives 249 and 750,
    // which positionOf calls 24.
    return {wealth, total - wealth, position};
}

}  // namespace

int positionOf(int64_t wealth, int64_t bankWealth) {
    // Checked first, so two empty sides give 0 rather than a division by zero.
    if (wealth <= 0) return 0;
    if (bankWealth <= 0) return kSliderMaxPercent;
    return static_cast<int>(kSliderMaxPercent * wealth / (wealth + bankWealth));
}

Split reset(int64_t wealth, int64_t bankWealth) { return {wealth, bankWealth, positionOf(wealth, bankWealth)}; }

// Above kFineTotal wealth moves in whole kBaseNum units and the odd rest stays in the bank, except
// at the maximum, which takes the exact total.
Split slide(int64_t total, int p) {
    int64_t wealth;
    if (total > kFineTotal && p < kSliderMaxPercent)
        wealth = share(p, total / kBaseNum) * kBaseNum;
    else if (p >= kSliderMaxPercent)
        wealth = total;
    else if (p <= 0)
        wealth = 0;
    else
        wealth = share(p, total);
    return {wealth, total - wealth, p};
}

Split add(const Split& now) {
    const int64_t total = now.wealth + now.bankWealth;
    // Too little is left for a full unit to move and leave a rest, so the slider jumps ten points
    // instead, 40 to 50, and from 90 takes everything.
    if (now.bankWealth <= kBaseNum) {
        if (now.position < 90) return fromPosition(total, now.position + 10);
        return {total, 0, kSliderMaxPercent};
    }
    const int64_t wealth = now.wealth + kBaseNum, bank = now.bankWealth - kBaseNum;
    return {wealth, bank, positionOf(wealth, bank)};
}

Split cut(const Split& now) {
    const int64_t total = now.wealth + now.bankWealth;
    if (now.wealth <= kBaseNum) {
        if (now.position > 10) return fromPosition(total, now.position - 10);
        return {0, total, 0};
    }
    const int64_t wealth = now.wealth - kBaseNum, bank = now.bankWealth + kBaseNum;
    return {wealth, bank, positionOf(wealth, bank)};
}

// The first failed rule decides the text, and nullopt means that none failed.
std::optional<std::string_view> passwordChangeError(const std::string& oldPwd, const std::string& newPwd,
                                                    const std::string& againPwd) {
    namespace S = ClientString;
    if (oldPwd.empty()) return S::STRING_ENTER_OLD_PWD;
    if (newPwd.empty()) return S::STRING_ENTER_NEW_PWD;
    if (againPwd.empty()) return S::STRING_ENTER_NEW_PWD_AGAIN;
    const size_t length = account::utf8Length(newPwd);
    if (length < kPwdMinLength || length > kPwdMaxLength) return S::STRING_PWD_LENGTH_RANGE;
    if (newPwd != againPwd) return S::STRING_TWO_PWD_NOT_SAME;
    if (newPwd == oldPwd) return S::STRING_NEW_OLD_PWD_MUST_NOT_SAME;
    if (!account::allowedPwdChars(newPwd)) return S::STRING_WRONG_PWD_CHAR;
    return std::nullopt;
}

}  // namespace hall::bank
