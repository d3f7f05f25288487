#pragma once
// The local backend's sign-in: sign-in classes by id, each a list of reward
// rows from the deployment's settings ("signIn" -> "classes" -> "<id>" ->
// "rewards"), and per user and class the record of sign-ins in the account
// file (features "signIn" -> "<id>"). Serves the info and the sign of
// "/v2/SignIn/ClassId/<id>/UserId/<user>" and its "/v2/SignInV2/" form.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct LocalBackend;

class LocalSignIn {
public:
    LocalSignIn(std::shared_ptr<LocalAccounts> accounts, core::Json settings);

    // The user's record of a class at the time now (epoch seconds).
    core::Json info(int64_t userId, const std::string& classId, int64_t now) const;
    // A sign-in at now: refused for an unknown class or a day already signed;
    // otherwise the run grows by one calendar day (or starts again after a gap),
    // the reward of the run's day is paid into the account and the reply lists
    // the reward rows of the run.
    core::Json sign(int64_t userId, const std::string& classId, int64_t now);

private:
    const core::Json* rewardsOf(const std::string& classId) const;

    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _classes;
};

void installLocalSignIn(LocalBackend& backend);

}  // namespace runtime::local
