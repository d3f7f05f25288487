#pragma once
// What the hall's plug-in buttons ask for their reminders and nothing else of
// the local deployment answers: whether the user has bound an invite code, the
// red-packet task list (the feature's table, the claims the user's own), and
// the count of contact mail on the micro-service.
#include <cstdint>
#include <memory>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

class LocalPluginTips {
public:
    static constexpr const char* kFeature = "pluginTips";
    // Where a bound invite code is kept in the account (the invite-code feature's data).
    static constexpr const char* kInviteFeature = "inviteCode";

    LocalPluginTips(std::shared_ptr<LocalAccounts> accounts, core::Json redPacketTasks);

    // IsSuccess true while no code is bound (a code may be bound), false once one is.
    core::Json checkInviteCode(int64_t userId) const;
    // The red-packet tasks: a list of {Id, Name, Status, Rewarded}.
    core::Json redPacketTasks(int64_t userId) const;
    // The contact mail waiting: none is ever sent on this deployment.
    static core::Json contactMail();

private:
    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _tasks;
};

}  // namespace runtime::local
