/*
 * Answers a signed-in user's red-packet task list by copying the configured tasks and marking
 * those whose Id stands in that account's claimed list.
 */
#include "runtime/local/LocalPluginTips.h"

#include "core/JsonUtil.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

// A setting that is not an array becomes an empty list, so the loop over the tasks needs no check.
LocalPluginTips::LocalPluginTips(std::shared_ptr<LocalAccounts> accounts, core::Json redPacketTasks)
    : _accounts(std::move(accounts)), _tasks(redPacketTasks.is_array() ? std::move(redPacketTasks) : core::Json::array()) {}

core::Json LocalPluginTips::redPacketTasks(int64_t userId) const {
    auto a = _accounts->find(userId);
    if (!a) return LocalWebService::refused("用户不存在");
    const core::Json& claimed = core::member(core::member(a->features, kFeature), "claimedTasks");
    core::Json list = core::Json::array();
    for (const auto& task : _tasks) {
        // A copy, so that one user's Rewarded mark stays out of the shared _tasks: with
        // claimedTasks [2], task 2 gets true and task 1 false.
        core::Json t = task;
        bool rewarded = false;
        if (claimed.is_array())
            for (const auto& id : claimed) rewarded = rewarded || id == core::member(task, "Id");
        t["Rewarded"] = rewarded;
        list.push_back(std::move(t));
    }
    return list;
}

void installLocalPluginTips(LocalBackend& backend) {
    auto tips = std::make_shared<LocalPluginTips>(backend.accounts,
                                                  core::member(backend.features(LocalPluginTips::kFeature), "redPacketTasks"));
    using W = LocalWebService;
    // The handler's own shared pointer keeps tips alive after this function returns.
    backend.web.serve(W::Get, "/v2/UserTasks", W::SignedIn, [tips](const W::Call& c) { return tips->redPacketTasks(c.user); });
}

}  // namespace runtime::local
