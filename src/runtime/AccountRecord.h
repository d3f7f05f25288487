#pragma once
// A saved account, with the field names the screens read and write.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Json.h"

namespace runtime {

struct AccountRecord {
    int64_t userId = 0;
    std::string userName;
    std::string userPasswd;  // the MD5 text of the password
    int64_t faceId = 0;
    int64_t customFaceId = 0;
    int loginType = 0;
    std::string accessToken;
    int64_t tokenExpireTime = 0;  // native time
    int64_t thirdPlatformId = 0;
    std::string bankPasswd;

    core::Json toJson() const;
    // Nothing when the value is not an account record.
    static std::optional<AccountRecord> fromJson(const core::Json& j);
};

}  // namespace runtime
