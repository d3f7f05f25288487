#pragma once
// The local deployment's 28-day sign-in calendars: the Nerit plug-in's class
// 20180720 (feature "neritSignIn") and the fishing lobby's class 20190513
// (its rows in the feature "lobby"). One sign-in a day, the day's reward from
// the class's table of day rows, for users with a bound mobile number only
// (the server's check, whatever the client checked). A row with
// `RequireVerifyMobile` is paid only with the bound number and the SMS code.
// What a user signed is kept in the account file, under the class's feature.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct LocalBackend;

class LocalNeritSignIn {
public:
    static constexpr int64_t kClassId = 20180720;
    static constexpr const char* kFeature = "neritSignIn";

    // Where a class keeps its dates in the account: features.<feature>.<datesKey>.
    struct Calendar {
        int64_t classId = kClassId;
        std::string feature = kFeature;
        std::string datesKey = "dates";
        core::Json rewards;   // the day rows in day order: {Param, Gifts: [{Type?, ItemId, Count}], RequireVerifyMobile?}
        std::string smsCode;  // what the re-check of a row that asks for it accepts
    };

    explicit LocalNeritSignIn(std::shared_ptr<LocalAccounts> accounts, Calendar calendar);
    LocalNeritSignIn(std::shared_ptr<LocalAccounts> accounts, core::Json rewards)
        : LocalNeritSignIn(std::move(accounts), Calendar{kClassId, kFeature, "dates", std::move(rewards), ""}) {}

    // The record: SignInDates, Today, Rewards with Gived. now: epoch seconds.
    core::Json info(int64_t userId, int64_t now) const;
    // Today's sign-in and its reward; tel and code answer a row's re-check.
    core::Json sign(int64_t userId, int64_t now, const std::string& tel = "", const std::string& code = "");

    // The GET and POST routes of the calendar's class.
    static void serve(LocalBackend& backend, std::shared_ptr<LocalNeritSignIn> calendar);
    int64_t classId() const { return _calendar.classId; }

private:
    std::vector<int64_t> datesOf(const LocalAccount& a) const;
    std::shared_ptr<LocalAccounts> _accounts;
    Calendar _calendar;
};

}  // namespace runtime::local
