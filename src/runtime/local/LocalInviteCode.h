#pragma once
// The local backend's invite codes: the codes of the deployment's settings
// ("inviteCode" -> "codes", each with the wealth both sides get) and, per user,
// the code bound in the account file (features "inviteCode"). Serves
// "/v2/User/CheckBindingInviteCode" (may the user still bind one) and
// "/v2/User/BindingInviteCode" (binds it once and pays its reward).
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct LocalBackend;

class LocalInviteCode {
public:
    LocalInviteCode(std::shared_ptr<LocalAccounts> accounts, core::Json settings);
    core::Json check(int64_t userId) const;
    core::Json bind(int64_t userId, const std::string& code);

private:
    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _codes;
};

void installLocalInviteCode(LocalBackend& backend);

}  // namespace runtime::local
