#pragma once
// What the hall's plug-in buttons ask for their reminders and nothing else of
// the local deployment answers: the red-packet task list (the feature's table,
// the claims the user's own) and the count of contact mail on the
// micro-service. (The invite-code check is the invite-code feature's.)
#include <cstdint>
#include <memory>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

class LocalPluginTips {
public:
    static constexpr const char* kFeature = "pluginTips";

    LocalPluginTips(std::shared_ptr<LocalAccounts> accounts, core::Json redPacketTasks);

    // The red-packet tasks: a list of {Id, Name, Status, Rewarded}.
    core::Json redPacketTasks(int64_t userId) const;

private:
    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _tasks;
};

}  // namespace runtime::local
