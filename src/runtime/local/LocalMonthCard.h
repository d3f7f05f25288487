#pragma once
// The local deployment's month cards: the cards for sale (the feature's
// table), a card held once its recharge is paid through the mall, and the
// daily amount collected by hand, once a day, for the card's days.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

class LocalMonthCard {
public:
    static constexpr const char* kFeature = "monthCard";

    // cards: {RechargeId, Name, Price, Wealth, DailyReturnWealth, Days, Listed (default true:
    // in the card list)}.
    LocalMonthCard(std::shared_ptr<LocalAccounts> accounts, core::Json cards);

    core::Json list() const;
    // The card held (a card whose recharge was paid since the last look starts now), Days and HasReceived.
    core::Json state(int64_t userId, const std::string& today);
    // Today's amount into the hand.
    core::Json receive(int64_t userId, const std::string& today);

private:
    const core::Json* cardOf(int64_t rechargeId) const;
    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _cards;
};

}  // namespace runtime::local
