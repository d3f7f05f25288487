/*
 * Pure calculations for the month-card dialog: they touch no widget and keep no state, so the
 * results depend only on the arguments and constants.
 */
#include "plugin/vexoPluginMonthCard/MonthCardRules.h"

#include <cmath>

#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"

namespace hall::month_card {

std::optional<std::vector<double>> cardPositions(size_t n, double w, double W) {
    if (static_cast<double>(n) * w > W) return std::nullopt;
    std::vector<double> xs;
    // Half of the space left after cards and gaps, rounded down. For n = 3, w = 300 and W = 1100
    // it is (1100 - 900 - 100) / 2 = 50, giving 50, 400 and 750. For n = 0 the list is empty,
    // which still counts as fitting.
    const double first = std::floor((W - static_cast<double>(n) * w - static_cast<double>(n ? n - 1 : 0) * kCardGap) / 2);
    for (size_t i = 0; i < n; ++i) xs.push_back(first + static_cast<double>(i) * (w + kCardGap));
    return xs;
}

std::string wealthInWan(int64_t wealth) {
    // Adding 9999 before the division rounds up: 25000 gives 3, 10000 gives 1 and 1 gives 1. Zero
    // and negative wealth give 0.
    const int64_t wan = wealth <= 0 ? 0 : (wealth + 9999) / 10000;
    return std::to_string(wan);
}

PayToast payToast(int code) {
    using namespace HallConstants;
    namespace S = ClientString;
    // Flags left out stay false. An unknown code shows the same text as kPayFail but logs no
    // event.
    switch (code) {
        case kPaySuccess: return {std::string(S::STRING_PAY_SUCCESS), false, true};
        case kPayNetworkError: return {std::string(S::STRING_PAY_NETWORK_ERROR)};
        case kPayCancel: return {std::string(S::STRING_PAY_CANCEL)};
        case kPayProductionInforIncomplete: return {std::string(S::STRING_PAY_PRODUCTION_INFOR_INCOMPLETE)};
        case kPayFail: return {std::string(S::STRING_PAY_FAIL), true};
        case kPayNowPaying: return {std::string(S::STRING_PAY_NOW_PAYING)};
        default: return {std::string(S::STRING_PAY_FAIL)};
    }
}

}  // namespace hall::month_card
