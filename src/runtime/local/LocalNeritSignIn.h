#pragma once
// The local deployment's 28-day sign-in (the Nerit plug-in's class 20180720):
// one sign-in a day, the day's reward from the feature's table of 28 rows,
// for users with a bound mobile number only (the server's check, whatever the
// client checked). What a user signed is kept in the account file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

class LocalNeritSignIn {
public:
    static constexpr int64_t kClassId = 20180720;
    static constexpr const char* kFeature = "neritSignIn";

    // rewards: the deployment's day rows ({Param, Gifts: [{Count, ItemId}]}), in day order.
    LocalNeritSignIn(std::shared_ptr<LocalAccounts> accounts, core::Json rewards);

    // The record: SignInDates, Today, Rewards with Gived. now: epoch seconds.
    core::Json info(int64_t userId, int64_t now) const;
    // Today's sign-in and its reward.
    core::Json sign(int64_t userId, int64_t now);

private:
    std::vector<int64_t> datesOf(const LocalAccount& a) const;
    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _rewards;
};

}  // namespace runtime::local
