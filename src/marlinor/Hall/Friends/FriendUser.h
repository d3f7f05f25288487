#pragma once
// One user as the friend screens see it, read from any of the shapes a user
// arrives in: the runtime's own record of the player or a contact object, a
// micro-service record of a recommended user (it has `face_id`), or a plaza
// record of a search answer, an application or a board message's sender.
#include <cstdint>
#include <string>

#include "core/Value.h"

namespace marlinor::friends {

struct FriendUser {
    int64_t id = 0;
    std::string nickname;
    int64_t faceId = 0;
    int64_t customFace = 0;
    std::string motto;  // as given; "hello world" means none
    int64_t aristocratLevel = 0;
    bool isObject = false;  // the runtime's record of the player or a contact

    static FriendUser from(const core::Value& user);
    // The motto as the card shows it and as a request from the card carries:
    // the default motto in place of "hello world".
    std::string shownMotto() const;
    bool isSelf() const;
    bool isFriend() const;
};

}  // namespace marlinor::friends
