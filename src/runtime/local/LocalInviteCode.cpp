/*
 * Tells whether a user may still bind an invite code, and binds one. Both paths look at the same
 * mark, a string "code" under the account's feature; binding sets it in the update that adds the
 * reward, so a second attempt finds it and pays nothing.
 */
#include "runtime/local/LocalInviteCode.h"

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalWebService.h"

namespace runtime::local {

namespace {

constexpr const char* kFeature = "inviteCode";
constexpr const char* kBound = "您已绑定过邀请码！";

}  // namespace

LocalInviteCode::LocalInviteCode(std::shared_ptr<LocalAccounts> accounts, core::Json settings)
    : _accounts(std::move(accounts)), _codes(core::member(settings, "codes")) {
    // Settings without a proper "codes" object leave an empty one, and bind then refuses each code
    // as unknown.
    if (!_codes.is_object()) _codes = core::Json::object();
}

core::Json LocalInviteCode::check(int64_t userId) const {
    auto account = _accounts->find(userId);
    if (!account) return LocalWebService::refused("用户不存在");
    if (core::member(core::member(account->features, kFeature), "code").is_string())
        return LocalWebService::refused(kBound);
    return {{"IsSuccess", true}, {"Message", ""}};
}

core::Json LocalInviteCode::bind(int64_t userId, const std::string& code) {
    const core::Json& entry = core::member(_codes, code);
    if (!entry.is_object()) return LocalWebService::refused("邀请码不存在，请核对后重新输入");
    // A wealth that is missing or outside 0 to 1,000,000,000 counts as 0; the code is still bound.
    const int64_t reward = core::jsonWhole(core::member(entry, "wealth"), 0, 1'000'000'000).value_or(0);
    // Stands for an update that fails for another reason than an earlier binding.
    const char* refusal = "绑定邀请码失败！";
    const bool kept = _accounts->update(userId, [&](LocalAccount& a) {
        // Tested again inside the update, because an earlier answer of check may be out of date by
        // now.
        if (core::member(core::member(a.features, kFeature), "code").is_string()) {
            refusal = kBound;
            return false;
        }
        a.features[kFeature] = {{"code", code}};
        a.wealth += reward;
        return true;
    });
    if (!kept) return LocalWebService::refused(refusal);
    GC_LOG("local plaza: user {} bound an invite code", userId);
    return {{"IsSuccess", true}, {"Message", ""}};
}

void installLocalInviteCode(LocalBackend& backend) {
    auto invite = std::make_shared<LocalInviteCode>(backend.accounts, backend.features(kFeature));
    using W = LocalWebService;
    backend.web.serve(W::Post, "/v2/User/CheckBindingInviteCode", W::SignedIn,
                      [invite](const W::Call& c) { return invite->check(c.user); });
    backend.web.serve(W::Post, "/v2/User/BindingInviteCode", W::SignedIn,
                      [invite](const W::Call& c) { return invite->bind(c.user, c.text("InviteCode")); });
}

}  // namespace runtime::local
