/*
 * Sends the fishing lobby's web requests through the hall's micro-service client and passes the
 * replies on as events. Most requests go through toEvent, which joins domain and path and posts
 * the reply under an event id to the registered handlers. The mail list adds a value to its event,
 * the SMS request answers through a callback, and the labels are stored in the hall's data before
 * their event. The hall's client must exist before bind, and setEndpoint should come before it
 * too, since bind applies the endpoint.
 */
#include "marlinor/Common/SunvaleMicroServiceApi.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"

namespace marlinor {

SunvaleMicroServiceApi* theSunvaleMicroServiceApi = nullptr;

namespace {

// Held outside the instance, so it can be set before bind and is still there when a new instance
// is made.
std::string& endpoint() {
    static std::string value;
    return value;
}

// A path segment: a number in decimal, a text as is, nothing as ""; encoded once.
std::string seg(const core::Value& v) {
    std::string raw = v.isNumber() ? std::to_string(v.toInt()) : v.toText();
    return hall::GameClientLibUtil().encodeUrl(raw);
}

// Follows the same number and text rule as seg but leaves out the URL encoding, as the result goes
// into a field map and not into the path: the number 20 becomes "20".
core::Value asText(const core::Value& v) { return v.isNumber() ? core::Value(std::to_string(v.toInt())) : core::Value(v.toText()); }

}  // namespace

// Changes nothing on a client already bound; the value takes effect at the next apply, which bind
// brings about.
void SunvaleMicroServiceApi::setEndpoint(std::string value) { endpoint() = std::move(value); }

namespace {
std::unique_ptr<SunvaleMicroServiceApi>& bound() {
    static std::unique_ptr<SunvaleMicroServiceApi> one;
    return one;
}
}  // namespace

// The registry outlives the package's reloads, as the hall's client does; a
// reload applies the endpoint and stage again.
void SunvaleMicroServiceApi::bind() {
    // The wrapper is reused only while it refers to the very client the hall has now, compared by
    // address. Keeping the object keeps its registered handlers; if the hall has replaced its
    // client, a new wrapper with an empty registry of its own is made below.
    if (bound() && hall::theMicroServiceApi && &bound()->base() == hall::theMicroServiceApi) {
        bound()->apply();
        theSunvaleMicroServiceApi = bound().get();
        return;
    }
    // Done before the null test, so that without a hall client the global ends up null and not
    // pointing at a wrapper whose client is gone.
    unbind();
    if (!hall::theMicroServiceApi) {
        GC_ERROR("SunvaleMicroServiceApi: the hall's micro-service client is not bound");
        return;
    }
    bound() = std::make_unique<SunvaleMicroServiceApi>(*hall::theMicroServiceApi);
    theSunvaleMicroServiceApi = bound().get();
}

void SunvaleMicroServiceApi::unbind() {
    // The comparison must come before the reset, while the address is still that of a live object.
    // A global bound to some other object is left alone.
    if (theSunvaleMicroServiceApi == bound().get()) theSunvaleMicroServiceApi = nullptr;
    bound().reset();
}

// The reference is not owned: the hall's client must outlive this object. Applying here is why
// bind does not call apply for a new wrapper.
SunvaleMicroServiceApi::SunvaleMicroServiceApi(hall::MicroServiceApi& base) : _base(base) { apply(); }

void SunvaleMicroServiceApi::apply() {
    if (!endpoint().empty())
        _base.setApiDomain(endpoint());
    else
        GC_WARN("SunvaleMicroServiceApi: no fishing endpoint is configured, the client keeps {}", _base.getApiDomain());
    // The stage is set whether or not an endpoint is configured. Both settings land on the hall's
    // own client object, so its other users see them as well.
    _base.setApiStage(kStage);
}

// ---- the registry ----

void SunvaleMicroServiceApi::registerEventHandler(int eventId, core::Ref* registrar, Handler handler) {
    _eventHandler.registerEventHandler(eventId, registrar, std::move(handler));
}

void SunvaleMicroServiceApi::removeEventHandler(const core::Ref* registrar, std::optional<int> eventId) {
    _eventHandler.removeEventHandler(registrar, eventId);
}

bool SunvaleMicroServiceApi::sendEventHandler(int eventId, const core::Args& values) {
    return _eventHandler.sendEventHandler(eventId, values);
}

// ---- requests ----

void SunvaleMicroServiceApi::toEvent(const char* method, const std::string& path, int eventId, const Fields& query,
                                     const Fields& body, std::optional<std::string> action) {
    // The domain is read at each call, so a request made after a new apply goes to the new
    // address.
    _base.sendUrl(method, _base.getApiDomain() + path,
                  [this, life = std::weak_ptr<int>(_life), eventId](bool ok, const core::Value& data,
                                                                    engine::HttpRequest*) {
                      // The reply can arrive after unbind has destroyed this object, so the weak
                      // token is tested before this is touched. Failed requests are posted too,
                      // with false as the first value, so handlers must look at it before they use
                      // data.
                      if (!life.expired()) sendEventHandler(eventId, {core::Value(ok), data});
                  },
                  query, body, std::move(action));
}

void SunvaleMicroServiceApi::requestCarveUpActivityInfo(const core::Value& activityId) {
    toEvent("get", "/activity/rewardshare/" + seg(activityId), MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO);
}

// Uses the same address as the info request; the method and the action "reward" tell them apart.
// For id 7 both paths are "/activity/rewardshare/7".
void SunvaleMicroServiceApi::requestCarveUpReceiveReward(const core::Value& activityId) {
    toEvent("put", "/activity/rewardshare/" + seg(activityId), MS_EVENT_CARVE_UP_REQUEST_RECEIVE_REWARD, {}, {},
            "reward");
}

void SunvaleMicroServiceApi::requestRecallUsersActivityInfo(const core::Value& activityId) {
    toEvent("post", "/activity/recall/" + seg(activityId), EVENT_RECALL_USERS_ACTIVITY_INFO);
}

void SunvaleMicroServiceApi::requestRecallUsersReceiveReward(const core::Value& activityId) {
    toEvent("put", "/activity/recall/" + seg(activityId), EVENT_RECALL_USERS_RECEIVE_REWARD, {}, {}, "reward");
}

void SunvaleMicroServiceApi::requestMailListDetail(const core::Value& mailType) {
    Fields query;
    // Without a type the field is left out altogether instead of being sent as an empty text.
    if (!mailType.isNil()) query.emplace_back("mail_type", asText(mailType));
    // Does not use toEvent because the event carries a third value, the type that was asked for,
    // so a handler can tell the replies for different types apart. It is passed on unconverted,
    // nil included.
    _base.sendUrl("get", _base.getApiDomain() + "/user/mail",
                  [this, life = std::weak_ptr<int>(_life), mailType](bool ok, const core::Value& data,
                                                                     engine::HttpRequest*) {
                      if (!life.expired()) sendEventHandler(EVENT_MAIL_LIST_DETAIL, {core::Value(ok), data, mailType});
                  },
                  query);
}

void SunvaleMicroServiceApi::requestMailIdRead(const core::Value& mailId) {
    toEvent("put", "/user/mail/" + seg(mailId), EVENT_MAIL_ID_READ, {}, {}, "readed");
}

void SunvaleMicroServiceApi::requestMailIdDetele(const core::Value& mailId) {
    toEvent("delete", "/user/mail/" + seg(mailId), EVENT_MAIL_ID_DELETE);
}

// Shares its address with requestGetSysRecommendList; the action and the event id are what
// separate the two.
void SunvaleMicroServiceApi::requestGetFirstSysRecommendList(const core::Value& limit) {
    toEvent("get", "/individual/user/friends", EVENT_GET_FIRST_SYS_RECOMMEND_LIST, {{"limit", asText(limit)}}, {},
            "first_recommend");
}

void SunvaleMicroServiceApi::requestGetSysRecommendList(const core::Value& limit) {
    toEvent("get", "/individual/user/friends", EVENT_GET_SYS_RECOMMEND_LIST, {{"limit", asText(limit)}}, {},
            "recommend");
}

// Needs the hall's configuration manager and app helper to be bound already, as both are
// dereferenced here.
void SunvaleMicroServiceApi::requestGuestRegister(const std::string& clientKey) {
    core::Value gameId = core::Value(hall::theConfigMgr->GetGameId());
    core::Value spm = core::Value(hall::theVexoAppHelper->getSpm());
    toEvent("put", "/account/guest", EVENT_GUEST_REGISTER, {},
            {{"product_key", gameId}, {"client_key", core::Value(clientKey)}, {"spm", spm}}, "login");
}

void SunvaleMicroServiceApi::requestMailIdDetail(const core::Value& mailId) {
    toEvent("get", "/user/mail/" + seg(mailId), EVENT_MAIL_ID_DETAIL);
}

void SunvaleMicroServiceApi::requestMailListDetele() { toEvent("delete", "/user/mail", EVENT_MAIL_LIST_DELETE); }

// For mail 9 the path is "/user/mail/9/attachment"; the request for the whole list leaves the id
// out.
void SunvaleMicroServiceApi::requestMailIdReceive(const core::Value& mailId) {
    toEvent("put", "/user/mail/" + seg(mailId) + "/attachment", EVENT_MAIL_ID_RECEIVE);
}

void SunvaleMicroServiceApi::requestMailListReceive() {
    toEvent("put", "/user/mail/attachment", EVENT_MAIL_LIST_RECEIVE);
}

void SunvaleMicroServiceApi::requestMailListRead() {
    toEvent("put", "/user/mail/", EVENT_MAIL_LIST_READ, {}, {}, "readed");
}

void SunvaleMicroServiceApi::requestRandomNickname() {
    toEvent("get", "/user/random_nickname", EVENT_RANDOM_NICK_NAME);
}

void SunvaleMicroServiceApi::requestSMS(const std::string& phoneNum, const core::Value& type,
                                        std::function<void(bool, const core::Value&)> callback) {
    // The reply goes to this caller alone and no event is posted. The lambda does not hold this,
    // so it needs no life token and the callback still runs after unbind; whatever the callback
    // captures must last that long.
    _base.sendUrl("post", _base.getApiDomain() + "/user/sms_code",
                  [callback = std::move(callback)](bool ok, const core::Value& data, engine::HttpRequest*) {
                      if (callback) callback(ok, data);
                  },
                  {}, {{"phone_num", core::Value(phoneNum)}, {"type", type}});
}

// The same address as requestSMS, read with "get" where that one uses "post".
void SunvaleMicroServiceApi::requestGetBindMobile() { toEvent("get", "/user/sms_code", EVENT_GET_BIND_MOBILE); }

void SunvaleMicroServiceApi::requestModifyNickname(const std::string& newNickname) {
    toEvent("put", "/user/nickname", EVENT_MODIFY_NICK_NAME, {}, {{"new_nickname", core::Value(newNickname)}},
            "update");
}

void SunvaleMicroServiceApi::requestUpgradeAccount(const std::string& account, const std::string& password,
                                                   const std::string& smsCode) {
    // All three values travel in the body; the braces before them are the empty query.
    toEvent("put", "/user/guest", EVENT_UPGRADE_ACCOUNT, {},
            {{"account", core::Value(account)}, {"password", core::Value(password)}, {"sms_code", core::Value(smsCode)}},
            "upgrade");
}

void SunvaleMicroServiceApi::requestGetUserLabers() {
    // The type goes in the query map (the same address on the wire), so that
    // the signature covers it.
    _base.sendUrl(
        "get", _base.getApiDomain() + "/individual/user/labels",
        [this, life = std::weak_ptr<int>(_life)](bool ok, const core::Value& data, engine::HttpRequest*) {
            if (life.expired()) return;
            const core::Json& reply = data.json();
            const core::Json& success = core::member(reply, "success");
            // Unlike toEvent, a failed or refused reply ends here without an event, so a handler
            // waiting for EVENT_USER_LABELS hears nothing. A "success" that is not a boolean
            // counts as a failure.
            if (!ok || !success.is_boolean() || !success.get<bool>()) return;
            // A reference to the hall's own pointer, so an object made here is stored there at
            // once. An existing object is filled in place: labels from earlier replies stay unless
            // this one names them again.
            auto& store = hall::theHallDataMgr->myLabels;
            if (!store) store = std::make_shared<core::Json>(core::Json::object());
            if (!store->is_object()) *store = core::Json::object();
            // The list sits two levels down, under "data" inside "data". If it is not an array no
            // label is stored, yet "finished" is still set.
            const core::Json& entries = core::member(core::member(reply, "data"), "data");
            if (entries.is_array())
                for (const auto& e : entries) {
                    // Entries whose label is not a text are skipped, and a repeated label keeps
                    // its last value. One entry with label "a" and value 1 turns an empty store
                    // into {"a": 1, "finished": true}.
                    const core::Json& label = core::member(e, "label");
                    if (label.is_string()) (*store)[label.get<std::string>()] = core::member(e, "value");
                }
            (*store)["finished"] = true;
            // Posted last, so that handlers find the labels and the "finished" mark already in the
            // store.
            sendEventHandler(EVENT_USER_LABELS, {core::Value(ok), data});
        },
        {{"type", core::Value("S001")}}, {}, "get");
}

}  // namespace marlinor
