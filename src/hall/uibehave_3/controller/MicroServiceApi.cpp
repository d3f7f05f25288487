#include "hall/uibehave_3/controller/MicroServiceApi.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "core/Random.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/Myself.h"

namespace hall {

MicroServiceApi* theMicroServiceApi = nullptr;

namespace {

std::string& defaultDomain() {
    static std::string domain;
    return domain;
}

core::Json fieldsObject(const MicroServiceApi::Fields& fields) {
    core::Json out = core::Json::object();
    for (const auto& [k, v] : fields) out[k] = v.isNil() ? core::Json() : v.json();
    return out;
}

std::string text(const core::Value& v) { return v.isNumber() ? std::to_string(v.toInt()) : v.toText(); }

}  // namespace

const std::vector<std::string>& MicroServiceApi::EventIdEnum() {
    static const std::vector<std::string> names = {"MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO",
                                                   "MS_EVENT_CARVE_UP_REQUEST_RECEIVE_REWARD"};
    return names;
}

std::map<std::string, int> MicroServiceApi::creatEnumTable(const std::vector<std::string>& names, int start) {
    std::map<std::string, int> table;
    for (size_t i = 0; i < names.size(); ++i) table[names[i]] = start + static_cast<int>(i) + 1;
    return table;
}

const std::map<std::string, int>& MicroServiceApi::EventId() {
    static const std::map<std::string, int> table = creatEnumTable(EventIdEnum(), kEventIdStart);
    return table;
}

std::string MicroServiceApi::EventIdName(int id) {
    for (const auto& [name, number] : EventId())
        if (number == id) return name;
    return {};
}

int MicroServiceApi::MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO() {
    return EventId().at("MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO");
}

int MicroServiceApi::MS_EVENT_CARVE_UP_REQUEST_RECEIVE_REWARD() {
    return EventId().at("MS_EVENT_CARVE_UP_REQUEST_RECEIVE_REWARD");
}

void MicroServiceApi::setDefaultApiDomain(std::string domain) { defaultDomain() = std::move(domain); }

MicroServiceApi::MicroServiceApi() { setApiDomain(defaultDomain()); }

// ---- the event table ----

void MicroServiceApi::registerEventHandler(int eventId, core::Ref* owner, Handler handler) {
    _eventHandler.registerEventHandler(eventId, owner, std::move(handler));
}

bool MicroServiceApi::sendEventHandler(int eventId, const core::Args& values) {
    return _eventHandler.sendEventHandler(eventId, values);
}

void MicroServiceApi::removeEventHandler(const core::Ref* owner, std::optional<int> eventId) {
    _eventHandler.removeEventHandler(owner, eventId);
}

void MicroServiceApi::removeAllEventHandlers() { _eventHandler.removeAllEventHandlers(); }

// ---- domain, stage, stamps ----

void MicroServiceApi::setApiDomain(std::string_view domain) {
    while (!domain.empty() && (domain.back() == '/' || domain.back() == '\\')) domain.remove_suffix(1);
    _apiDomain = std::string(domain);
}

void MicroServiceApi::setApiStage(std::string_view stage) {
    if (!stage.empty()) _stage = std::string(stage);
}

std::string MicroServiceApi::GetMillisecondsString() const {
    if (runtime::theConfigMgr->HasMillisecondsString())
        return runtime::theConfigMgr->GetMillisecondsString();
    return std::to_string(core::theClock().epochSeconds()) + "000";
}

std::string MicroServiceApi::RandomUUID() const {
    if (runtime::theConfigMgr->HasRandomUUID()) return runtime::theConfigMgr->RandomUUID();
    std::string digits = core::theRandom().hex(32);
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
           "-" + digits.substr(20, 12);
}

// ---- sending ----

std::string MicroServiceApi::jsonBody(const Fields& body) {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : body) {
        if (!first) out += ",\n\t";
        first = false;
        core::Json value;
        if (v.isText())
            value = v.toText();
        else if (v.isNumber())
            value = v.json();
        else
            value = "";
        out += core::dumpJson(core::Json(k)) + ":" + core::dumpJson(value);
    }
    return out + "\n}";
}

core::RefPtr<engine::HttpRequest> MicroServiceApi::sendUrl(std::string_view method, const std::string& url,
                                                           Callback callback, const Fields& query, const Fields& body,
                                                           std::optional<std::string> action,
                                                           VexoApiClient::ResponseKind kind,
                                                           std::optional<std::string> contentType) {
    const GameClientLibUtil util;
    std::string full = url;
    if (!query.empty()) {
        std::string q;
        for (const auto& [k, v] : query) {
            if (!q.empty()) q += '&';
            q += k + "=" + util.encodeUrl(text(v));
        }
        full += (full.find('?') == std::string::npos ? "?" : "&") + q;
    }

    std::vector<std::pair<std::string, std::string>> headers;
    if (action) headers.emplace_back("action", *action);
    headers.emplace_back("x-vexo-version", "v3");
    headers.emplace_back("x-vexo-appid", std::to_string(theConfigMgr->GetAppId()));
    headers.emplace_back("x-vexo-userid", std::to_string(runtime::theMyself->GetId()));
    headers.emplace_back("x-vexo-sessionkey", runtime::theMyself->GetSessionKey());
    headers.emplace_back("x-vexo-timestamp", GetMillisecondsString());
    headers.emplace_back("x-vexo-nonce", RandomUUID());
    if (runtime::theConfigMgr->HasMicroServiceSign()) {
        core::Json signedHeaders = core::Json::object();
        for (const auto& [k, v] : headers) signedHeaders[k] = v;
        // Signed over the address without its query, the headers so far, the query and the body.
        headers.emplace_back("x-vexo-sign", runtime::theConfigMgr->GetMicroServiceSign(
                                                VexoApiClient::withoutQuery(full), core::dumpJson(signedHeaders),
                                                core::dumpJson(fieldsObject(query)), core::dumpJson(fieldsObject(body))));
    }
    headers.emplace_back("x-vexo-stage", _stage);
    headers.emplace_back("Content-Type", contentType.value_or("application/json"));

    auto request = core::make<engine::HttpRequest>();
    if (!VexoApiClient::maySendSessionKey(full)) {
        GC_ERROR("MicroServiceApi: {} not sent, the session key goes only over https or to this machine",
                 VexoApiClient::withoutQuery(full));
        core::theFrameInbox().post([callback = std::move(callback), request] {
            if (callback) callback(false, core::Value(), request.get());
        });
        return request;
    }
    request->setResponseType(kind == VexoApiClient::ResponseKind::Json ? engine::HttpRequest::ResponseType::Json
                                                                       : engine::HttpRequest::ResponseType::Text);
    if (!request->open(method, full)) GC_WARN("MicroServiceApi: cannot open {} {}", method, VexoApiClient::withoutQuery(full));
    request->setTimeout(VexoApiClient::kTimeoutSeconds);
    for (const auto& [k, v] : headers) request->setRequestHeader(k, v);
    request->registerHandler([callback = std::move(callback), kind](engine::HttpRequest& done) {
        core::RefPtr<engine::HttpRequest> keep(&done);
        auto [ok, data] = VexoApiClient::outcome(done, kind);
        if (callback) callback(ok, data, &done);
    });
    request->send(body.empty() ? std::nullopt : std::optional<std::string>(jsonBody(body)));
    return request;
}

void MicroServiceApi::toEvent(std::string_view method, const std::string& path, int eventId, const Fields& query,
                              const Fields& body, std::optional<std::string> action) {
    sendUrl(method, _apiDomain + path,
            [this, life = std::weak_ptr<int>(_life), eventId](bool ok, const core::Value& data, engine::HttpRequest*) {
                if (!life.expired()) sendEventHandler(eventId, {core::Value(ok), data});
            },
            query, body, std::move(action));
}

// ---- requests ----

void MicroServiceApi::requestCarveUpActivityInfo(const core::Value& id) {
    toEvent("get", "/activity/rewardshare/" + text(id), MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO());
}

void MicroServiceApi::requestCarveUpReceiveReward(const core::Value& id) {
    toEvent("put", "/activity/rewardshare/" + text(id), MS_EVENT_CARVE_UP_REQUEST_RECEIVE_REWARD(), {}, {}, "reward");
}

void MicroServiceApi::requestRecallUsersActivityInfo(const core::Value& id) {
    toEvent("post", "/activity/recall/" + text(id), EVENT_RECALL_USERS_ACTIVITY_INFO);
}

void MicroServiceApi::requestRecallUsersReceiveReward(const core::Value& id) {
    toEvent("put", "/activity/recall/" + text(id), EVENT_RECALL_USERS_RECEIVE_REWARD, {}, {}, "reward");
}

void MicroServiceApi::requestMailListDetail(const core::Value& mailType) {
    Fields query;
    if (!mailType.isNil()) query.emplace_back("mail_type", mailType);
    sendUrl("get", _apiDomain + "/user/mail",
            [this, life = std::weak_ptr<int>(_life), mailType](bool ok, const core::Value& data, engine::HttpRequest*) {
                if (!life.expired()) sendEventHandler(EVENT_MAIL_LIST_DETAIL, {core::Value(ok), data, mailType});
            },
            query);
}

void MicroServiceApi::requestMailIdDetail(const core::Value& mailId) {
    toEvent("get", "/user/mail/" + text(mailId), EVENT_MAIL_ID_DETAIL);
}

void MicroServiceApi::requestMailIdRead(const core::Value& mailId) {
    toEvent("put", "/user/mail/" + text(mailId), EVENT_MAIL_ID_READ, {}, {}, "readed");
}

void MicroServiceApi::requestMailListRead() { toEvent("put", "/user/mail", EVENT_MAIL_LIST_READ, {}, {}, "readed"); }

void MicroServiceApi::requestMailIdDetele(const core::Value& mailId) {
    toEvent("delete", "/user/mail/" + text(mailId), EVENT_MAIL_ID_DELETE);
}

void MicroServiceApi::requestMailListDetele() { toEvent("delete", "/user/mail", EVENT_MAIL_LIST_DELETE); }

void MicroServiceApi::requestMailIdReceive(const core::Value& mailId) {
    toEvent("put", "/user/mail/" + text(mailId) + "/attachment", EVENT_MAIL_ID_RECEIVE);
}

void MicroServiceApi::requestMailListReceive() { toEvent("put", "/user/mail/attachment", EVENT_MAIL_LIST_RECEIVE); }

void MicroServiceApi::requestGetFirstSysRecommendList(const core::Value& limit) {
    toEvent("get", "/individual/user/friends", EVENT_GET_FIRST_SYS_RECOMMEND_LIST, {{"limit", limit}}, {},
            "first_recommend");
}

void MicroServiceApi::requestGetSysRecommendList(const core::Value& limit) {
    toEvent("get", "/individual/user/friends", EVENT_GET_SYS_RECOMMEND_LIST, {{"limit", limit}}, {}, "recommend");
}

void MicroServiceApi::requestGuestRegister(const std::string& clientKey) {
    core::Value gameId = core::Value(theConfigMgr->GetGameId());
    // The promotion source id as the native app helper knows it.
    core::Value spm = core::Value(theVexoAppHelper->getSpm());
    toEvent("put", "/account/guest", EVENT_GUEST_REGISTER, {},
            {{"product_key", gameId}, {"client_key", core::Value(clientKey)}, {"spm", spm}}, "login");
}

void MicroServiceApi::requestRandomNickname() { toEvent("get", "/user/random_nickname", EVENT_RANDOM_NICK_NAME); }

void MicroServiceApi::requestSMS(const std::string& phone, const core::Value& type,
                                 std::function<void(bool, const core::Value&)> cb) {
    sendUrl("post", _apiDomain + "/user/sms_code",
            [cb = std::move(cb)](bool ok, const core::Value& data, engine::HttpRequest*) {
                if (cb) cb(ok, data);
            },
            {}, {{"phone_num", core::Value(phone)}, {"type", type}});
}

void MicroServiceApi::requestGetBindMobile() { toEvent("get", "/user/sms_code", EVENT_GET_BIND_MOBILE); }

void MicroServiceApi::requestModifyNickname(const std::string& name) {
    toEvent("put", "/user/nickname", EVENT_MODIFY_NICK_NAME, {}, {{"new_nickname", core::Value(name)}}, "update");
}

void MicroServiceApi::requestUpgradeAccount(const std::string& account, const std::string& password,
                                            const std::string& smsCode) {
    toEvent("put", "/user/guest", EVENT_UPGRADE_ACCOUNT, {},
            {{"account", core::Value(account)}, {"password", core::Value(password)}, {"sms_code", core::Value(smsCode)}},
            "upgrade");
}

void MicroServiceApi::requestGetUserLabers() {
    // The type goes in the query map, so that the signature covers it.
    sendUrl("get", _apiDomain + "/individual/user/labels",
            [this, life = std::weak_ptr<int>(_life)](bool ok, const core::Value& data, engine::HttpRequest*) {
                if (life.expired()) return;
                const core::Json& reply = data.json();
                const core::Json& success = core::member(reply, "success");
                if (!ok || !success.is_boolean() || !success.get<bool>()) return;
                if (!theHallDataMgr->myLabels)
                    theHallDataMgr->myLabels = std::make_shared<core::Json>(core::Json::object());
                core::Json& labels = *theHallDataMgr->myLabels;
                const core::Json& entries = core::member(core::member(reply, "data"), "data");
                if (entries.is_array())
                    for (const auto& e : entries) {
                        const core::Json& label = core::member(e, "label");
                        if (label.is_string()) labels[label.get<std::string>()] = core::member(e, "value");
                    }
                labels["finished"] = true;
                sendEventHandler(EVENT_USER_LABELS, {core::Value(ok), data});
            },
            {{"type", core::Value("S001")}}, {}, "get");
}

}  // namespace hall
