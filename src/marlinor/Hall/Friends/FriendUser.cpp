/*
 * Turns the different shapes of a user into one plain FriendUser, so the screens need not know
 * where a user came from. from() tries the runtime objects first and then tells the two JSON
 * shapes apart by the presence of face_id. The fields are copied once, whereas isSelf and isFriend
 * ask the runtime's player record at each call.
 */
#include "marlinor/Hall/Friends/FriendUser.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "marlinor/Hall/Friends/FriendModels.h"
#include "runtime/Contact.h"
#include "runtime/Myself.h"

namespace marlinor::friends {

namespace {

const core::Json& firstOf(const core::Json& r, std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
        const core::Json& v = core::member(r, k);
        if (!core::isAbsent(v)) return v;
    }
    return core::member(r, "");
}
// firstOf returns a reference that may point into the record, so passing a temporary is ruled out
// at compile time; it would dangle.
const core::Json& firstOf(const core::Json&& r, std::initializer_list<const char*> keys) = delete;

// The player's record and a contact answer the same getters.
template <class T>
FriendUser fromObject(const T& o, int64_t aristocratLevel) {
    // The noble level is a parameter because the player's record and a contact give it in
    // different ways.
    FriendUser u;
    u.isObject = true;
    u.id = o.GetId();
    u.nickname = o.GetNickname();
    u.faceId = o.GetFaceId();
    u.customFace = o.GetCustomFace();
    u.motto = o.GetSignature();
    u.aristocratLevel = aristocratLevel;
    return u;
}

}  // namespace

FriendUser FriendUser::from(const core::Value& user) {
    if (auto* me = user.as<runtime::Myself>()) {
        auto* info = me->GetAristocratInfoById(1);
        // A player without this noble record gets level 0.
        return fromObject(*me, info ? info->level : 0);
    }
    if (auto* c = user.as<runtime::Contact>()) return fromObject(*c, c->GetAristocratLevel());
    FriendUser u;
    const core::Json& r = user.json();
    // Anything but a JSON object yields the default user, with id 0 and empty texts.
    if (!r.is_object()) return u;
    if (r.contains("face_id")) {
        u.id = core::jsonInt(core::member(r, "user_id"));
        u.nickname = core::jsonText(core::member(r, "nick_name"));
        u.faceId = core::jsonInt(core::member(r, "face_id"));
        u.customFace = core::jsonInt(core::member(r, "custom_face_id"));
        u.motto = core::jsonText(core::member(r, "signature"));
        // The level counts only while the aristocrat field is truthy; otherwise it stays 0, even
        // if the record carries a level.
        if (core::jsonTruthy(core::member(r, "aristocrat")))
            u.aristocratLevel = core::jsonInt(core::member(r, "user_aristocrat_level"));
        return u;
    }
    // The first key that is present wins, so userId goes before senderId.
    u.id = core::jsonInt(firstOf(r, {"userId", "senderId"}));
    u.nickname = core::jsonText(core::member(r, "name"));
    u.faceId = core::jsonInt(core::member(r, "faceId"));
    u.customFace = core::jsonInt(core::member(r, "customFaceId"));
    u.motto = core::jsonText(firstOf(r, {"Signature", "signature", "verifyText"}));
    u.aristocratLevel = core::jsonInt(core::member(r, "aristocratLevel"));
    return u;
}

std::string FriendUser::shownMotto() const {
    // An empty motto gets the default text too, unlike in rowMotto, which replaces only the "hello
    // world" signature.
    if (motto == kNoMotto || motto.empty()) return std::string(hall::ClientString::STRING_CONTACT_DEFAULT_MOTTO);
    return motto;
}

bool FriendUser::isSelf() const { return id == runtime::theMyself->GetId(); }

bool FriendUser::isFriend() const { return runtime::theMyself->GetContacts().count(id) != 0; }

}  // namespace marlinor::friends
