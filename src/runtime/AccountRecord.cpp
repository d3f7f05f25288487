#include "runtime/AccountRecord.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"

namespace runtime {

core::Json AccountRecord::toJson() const {
    return core::Json{{"userId", userId},           {"userName", userName},
                      {"userPasswd", userPasswd},   {"faceId", faceId},
                      {"customFaceId", customFaceId}, {"loginType", loginType},
                      {"accessToken", accessToken}, {"tokenExpireTime", tokenExpireTime},
                      {"thirdPlatformId", thirdPlatformId}, {"bankPasswd", bankPasswd}};
}

std::optional<AccountRecord> AccountRecord::fromJson(const core::Json& j) {
    if (!j.is_object() || !core::jsonNumber(core::member(j, "userId"))) return std::nullopt;
    AccountRecord a;
    a.userId = core::jsonInt(j["userId"]);
    a.userName = core::jsonText(core::member(j, "userName"));
    a.userPasswd = core::jsonText(core::member(j, "userPasswd"));
    a.faceId = core::jsonInt(core::member(j, "faceId"));
    a.customFaceId = core::jsonInt(core::member(j, "customFaceId"));
    a.loginType = static_cast<int>(core::jsonInt(core::member(j, "loginType")));
    a.accessToken = core::jsonText(core::member(j, "accessToken"));
    a.tokenExpireTime = core::jsonInt(core::member(j, "tokenExpireTime"));
    a.thirdPlatformId = core::jsonInt(core::member(j, "thirdPlatformId"));
    a.bankPasswd = core::jsonText(core::member(j, "bankPasswd"));
    return a;
}

}  // namespace runtime
