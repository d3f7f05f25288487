#pragma once
// A friend of the user.
#include <cstdint>
#include <string>

#include "core/Ref.h"

namespace runtime {

class Contact : public core::Ref {
public:
    int64_t GetId() const { return id; }
    const std::string& GetNickname() const { return nickname; }
    int64_t GetFaceId() const { return faceId; }
    int64_t GetCustomFace() const { return customFace; }
    const std::string& GetSignature() const { return signature; }
    int64_t GetAristocratLevel() const { return aristocratLevel; }
    bool IsOnLine() const { return online; }
    // Epoch seconds, 0 = never.
    int64_t GetLogoutTime() const { return logoutTime; }
    int64_t GetGender() const { return gender; }

    int64_t id = 0;
    std::string nickname;
    int64_t faceId = 0, customFace = 0;
    std::string signature;
    int64_t aristocratLevel = 0;
    bool online = false;
    int64_t logoutTime = 0;
    int64_t gender = 0;
};

}  // namespace runtime
