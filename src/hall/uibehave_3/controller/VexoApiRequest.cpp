#include "hall/uibehave_3/controller/VexoApiRequest.h"

#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "engine/platform/Application.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/AgentManager.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/ChannelPlugins.h"
#include "runtime/GameAppInfo.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/TextCodec.h"

namespace hall {

VexoApiRequest* theVexoApiRequest = nullptr;

namespace {

namespace E = HallEventType;
using Kind = VexoApiClient::ResponseKind;

std::string& reliefSalt() {
    static std::string salt;
    return salt;
}

std::string& tokenSalt() {
    static std::string salt;
    return salt;
}

std::string encode(std::string_view text) { return GameClientLibUtil().encodeUrl(text); }

// Ids and counts as plain decimal integers; texts as they are.
std::string num(const core::Value& v) {
    if (v.isNumber()) return std::to_string(v.toInt());
    return v.toText();
}

std::string form(const ApiParams& params) {
    std::string out;
    for (const auto& p : params) {
        if (!out.empty()) out += '&';
        out += p.name;
        out += '=';
        out += encode(p.value);
    }
    return out;
}

// The session key travels under one of these names.
bool carriesSessionKey(const ApiParams& params) {
    for (const auto& p : params)
        if (p.name == "Key" || p.name == "key" || p.name == "SessionKey") return true;
    return false;
}

// ok, and a reply object whose IsSuccess is true.
bool succeeded(bool ok, const core::Value& data) {
    if (!ok) return false;
    const core::Json& j = data.json();
    const core::Json& flag = core::member(j, "IsSuccess");
    return flag.is_boolean() && flag.get<bool>();
}

bool present(const core::Value& data) {
    const core::Json& j = data.json();
    return !j.is_null() && !((j.is_object() || j.is_array()) && j.empty());
}

// A phone number as a decimal integer, where the login requests want one.
std::string telNumber(const std::string& tel) {
    if (tel.empty() || tel.size() > 18) return tel;
    for (char c : tel)
        if (c < '0' || c > '9') return tel;
    return std::to_string(std::stoll(tel));
}

JsonPtr copyOf(const core::Value& data) { return std::make_shared<core::Json>(data.json()); }

}  // namespace

VexoApiRequest::VexoApiRequest() {
    if (theConfigMgr) {
        _apiBase = theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_API_DOMAIN, true);
        _updateTemplate = theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_AUTOUPDATE_CHECK, true);
    } else {
        GC_WARN("VexoApiRequest: no configuration manager, the web API has no address");
    }
}

void VexoApiRequest::setReliefSalt(std::string salt) {
    if (!salt.empty()) core::addSecretLiteral(salt);
    reliefSalt() = std::move(salt);
}

void VexoApiRequest::setTokenSalt(std::string salt) {
    if (!salt.empty()) core::addSecretLiteral(salt);
    tokenSalt() = std::move(salt);
}

// ---- common values ----

std::string VexoApiRequest::uid() const { return std::to_string(runtime::theMyself->GetId()); }
std::string VexoApiRequest::key() const { return runtime::theMyself->GetSessionKey(); }
std::string VexoApiRequest::appId() const { return std::to_string(theConfigMgr->GetAppId()); }
std::string VexoApiRequest::gameId() const { return std::to_string(theConfigMgr->GetGameId()); }
std::string VexoApiRequest::channel() const { return theConfigMgr->appChannel(); }

std::string VexoApiRequest::spm() const {
    if (_spm) return _spm();
    return theConfigMgr->GetStrConfig(ConfigStringValues::CONFIG_STRING_SPM);
}

std::string VexoApiRequest::clientKey() const {
    return runtime::theAppDelegateBase->getDeviceId();
}

ApiParams VexoApiRequest::globalParams() const {
    return {{"AppId", appId()}, {"GameId", gameId()}, {"Uid", uid()}, {"Key", key()}, {"Channel", channel()}};
}

std::string VexoApiRequest::getGlobalParam() const { return form(globalParams()); }

std::string VexoApiRequest::getSignKey() const {
    if (reliefSalt().empty()) {
        GC_WARN("VexoApiRequest: no relief salt is configured, the relief request goes unsigned");
        return {};
    }
    return runtime::MD5String(key() + reliefSalt());
}

std::string VexoApiRequest::getToken(std::string_view userId) const {
    if (tokenSalt().empty()) {
        GC_WARN("VexoApiRequest: no token salt is configured, no substitute token");
        return {};
    }
    std::string digest = runtime::MD5String(std::string(userId) + appId() + tokenSalt());
    for (char& c : digest)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return digest;
}

int VexoApiRequest::osType() {
    using P = engine::Application::Platform;
    switch (engine::Application::getInstance()->getTargetPlatform()) {
        case P::OS_IPHONE:
        case P::OS_IPAD: return 2;
        case P::OS_ANDROID: return 3;
        case P::OS_WINDOWS: return 1;
        default: return 0;
    }
}

// ---- delivery ----

VexoApiRequest::Deliver VexoApiRequest::toEvent(int eventId) {
    return [eventId](bool ok, const core::Value& data) {
        theHallEventMgr->sendUiHandler(eventId, {core::Value(ok), data});
    };
}

VexoApiRequest::Deliver VexoApiRequest::cbOr(ReplyCallback cb, int eventId) {
    if (cb) return [cb = std::move(cb)](bool ok, const core::Value& data) { cb(ok, data); };
    return toEvent(eventId);
}

VexoApiRequest::Deliver VexoApiRequest::onlyCb(ReplyCallback cb) {
    return [cb = std::move(cb)](bool ok, const core::Value& data) {
        if (cb) cb(ok, data);
    };
}

VexoApiRequest::Deliver VexoApiRequest::paged(int64_t page, int firstEvent, int nextEvent, ReplyCallback cb) {
    if (page == 1) return toEventAnd(firstEvent, std::move(cb));
    if (page > 1) return toEventAnd(nextEvent, std::move(cb));
    return [](bool, const core::Value&) {};
}

VexoApiRequest::Deliver VexoApiRequest::toEventAnd(int eventId, ReplyCallback cb) {
    if (!cb) return toEvent(eventId);
    return [eventId, cb = std::move(cb)](bool ok, const core::Value& data) {
        toEvent(eventId)(ok, data);
        cb(ok, data);
    };
}

void VexoApiRequest::send(std::string_view method, const std::string& path, const ApiParams& params, Where where,
                          Deliver deliver, const std::string& extra, Kind kind) {
    std::string encoded = form(params);
    if (!extra.empty()) encoded += (encoded.empty() ? "" : "&") + extra;
    std::string url = _apiBase + path;
    std::optional<std::string> body;
    if (where == Where::Query) {
        if (!encoded.empty()) url += "?" + encoded;
    } else {
        body = encoded;
    }
    if (carriesSessionKey(params) && !VexoApiClient::maySendSessionKey(url)) {
        GC_ERROR("VexoApiRequest: {} not sent, the session key goes only over https or to this machine",
                 VexoApiClient::withoutQuery(url));
        // Answered like any failed request, and not inside the call that asked.
        core::theFrameInbox().post([deliver = std::move(deliver)] { deliver(false, core::Value()); });
        return;
    }
    auto done = [deliver = std::move(deliver)](bool ok, const core::Value& data, engine::HttpRequest*) {
        deliver(ok, data);
    };
    if (method == "GET")
        theVexoApiClient->getDataFromUrl(url, std::move(done), kind);
    else if (method == "POST")
        theVexoApiClient->postDataFromUrl(url, std::move(done), std::move(body), kind);
    else
        theVexoApiClient->deleteDataFromUrl(url, std::move(done), kind);
}

void VexoApiRequest::requestPluginApi(std::string_view method, const std::string& path, const ApiParams& query,
                                      ReplyCallback cb) {
    send(method, path, query, Where::Query, onlyCb(std::move(cb)));
}

void VexoApiRequest::requestPluginForm(const std::string& path, const ApiParams& form, ReplyCallback cb) {
    send("POST", path, form, Where::Body, onlyCb(std::move(cb)));
}

// ---- ranking and ranks ----

void VexoApiRequest::requestRankHistory(const core::Value& rankId, const core::Value& limit, ReplyCallback cb) {
    get("/v2/Ranking/History", {{"RankId", num(rankId)}, {"Limit", num(limit)}, {"Uid", uid()}, {"Key", key()}},
        cbOr(std::move(cb), E::EVENT_REQUEST_RANK_HISTORY));
}

void VexoApiRequest::requestCheckRankReward(const core::Value& rankId, ReplyCallback cb) {
    get("/v2/Ranking/" + encode(num(rankId)) + "/award", {{"AppId", appId()}, {"Uid", uid()}, {"Key", key()}},
        cbOr(std::move(cb), E::EVENT_REQUEST_CHECK_RANK_REWARD));
}

void VexoApiRequest::requestReceiveRankReward(const core::Value& rankId, const core::Value& period,
                                              ReplyCallback cb) {
    // A POST whose parameters are all in the query, with no body.
    send("POST", "/v2/Ranking/" + encode(num(rankId)) + "/" + encode(num(period)) + "/award",
         {{"AppId", appId()}, {"Uid", uid()}, {"Key", key()}}, Where::Query,
         cbOr(std::move(cb), E::EVENT_REQUEST_GET_RANK_REWARD));
}

void VexoApiRequest::requestOneRankInfo(const core::Value& rankId, const core::Value& period, ReplyCallback cb) {
    get("/v2/Ranking/" + encode(num(rankId)) + "/" + encode(num(period)), {{"Uid", uid()}, {"Key", key()}},
        cbOr(std::move(cb), E::EVENT_REQUEST_ONE_RANK));
}

void VexoApiRequest::requireUserVipRank(ReplyCallback cb) {
    get("/v2/Rank/UserVipRank", {{"uid", uid()}, {"key", key()}, {"AppId", appId()}, {"Spm", spm()}},
        toEventAnd(E::EVENT_USER_VIP_RANK, std::move(cb)));
}

void VexoApiRequest::requireEditRBStatus(const core::Value& type, const core::Value& status, ReplyCallback cb) {
    post("/v2/Rank/EditRBStatus",
         {{"Uid", uid()}, {"Key", key()}, {"RBStatus", num(status)}, {"Type", num(type)}, {"AppId", appId()}},
         onlyCb(std::move(cb)));
}

void VexoApiRequest::requireGameWinRoundRank(ReplyCallback cb) {
    get("/v2/Rank/GameWinRoundRank", {{"uid", uid()}, {"key", key()}, {"AppId", appId()}},
        toEventAnd(E::EVENT_GAME_WIN_ROUND_RANK, std::move(cb)));
}

void VexoApiRequest::requestEditSignATure(const std::string& text, ReplyCallback cb) {
    post("/v2/Rank/EditSignATure", {{"Uid", uid()}, {"Key", key()}, {"SignATure", text}, {"AppId", appId()}},
         onlyCb(std::move(cb)));
}

void VexoApiRequest::requestUserEnliven(ReplyCallback cb) {
    get("/v2/Rank/UserEnliven", {{"uid", uid()}, {"key", key()}}, onlyCb(std::move(cb)));
}

void VexoApiRequest::requestGameWinRound(ReplyCallback cb) {
    get("/v2/Rank/GameWinRound", {{"uid", uid()}, {"key", key()}, {"gameid", gameId()}}, onlyCb(std::move(cb)));
}

void VexoApiRequest::requestUserWealth(ReplyCallback cb) {
    get("/v2/Rank/UserWealth", {{"uid", uid()}, {"key", key()}}, onlyCb(std::move(cb)));
}

void VexoApiRequest::requestUserPraise(int64_t clickUserId, int64_t praiseType, ReplyCallback cb) {
    post("/v2/Rank/UserPraise",
         {{"Uid", uid()},
          {"Key", key()},
          {"ClickUserId", std::to_string(clickUserId)},
          {"PraiseType", std::to_string(praiseType)},
          {"AppId", appId()}},
         onlyCb(std::move(cb)));
}

// ---- tasks and sign-in ----

void VexoApiRequest::requestOneTaskInfo(const core::Value& questId, ReplyCallback cb) {
    get("/v2/UserQuest", {{"AppId", appId()}, {"Uid", uid()}, {"Key", key()}, {"QuestId", num(questId)}},
        cbOr(std::move(cb), E::EVENT_REQUEST_ONE_TASK));
}

void VexoApiRequest::requestTaskInfo(ReplyCallback cb) {
    get("/v2/UserQuests", {{"AppId", appId()}, {"Uid", uid()}, {"Key", key()}, {"Channel", channel()}},
        [cb = std::move(cb)](bool ok, const core::Value& data) {
            toEventAnd(E::EVENT_TASK, cb)(ok, data);
            // The share task: the last quest whose action is sharing.
            const core::Json& list = data.json();
            if (!theHallDataMgr->shareTeskId.isNil() || !list.is_array()) return;
            core::Value found;
            for (const auto& quest : list) {
                const core::Json& url = core::member(quest, "DoQuestUrl");
                if (url.is_string() && url.get_ref<const std::string&>().find("rorevira://share") != std::string::npos)
                    found = core::Value(core::member(quest, "TaskId"));
            }
            if (!found.isNil()) theHallDataMgr->shareTeskId = found;
        });
}

void VexoApiRequest::requestOneKeyTaskCollection(std::optional<int64_t> type, std::optional<int64_t> game, ReplyCallback cb) {
    ApiParams params{{"Uid", uid()}, {"Key", key()}, {"AppId", appId()},
                     {"GameId", game ? std::to_string(*game) : gameId()}};
    if (type) params.push_back({"Type", std::to_string(*type)});
    post("/v2/UserQuests", params, toEventAnd(E::EVENT_TASK_ONE_KEY_COLLECTION, std::move(cb)));
}

void VexoApiRequest::requestTaskReward(const core::Value& taskId, ReplyCallback cb) {
    post("/v2/TaskReward/" + encode(num(taskId)), globalParams(), toEventAnd(E::EVENT_TASK_REWARD, std::move(cb)));
}

void VexoApiRequest::requestRedPacketTask(ReplyCallback cb) {
    get("/v2/UserQuests",
        {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}, {"GameId", gameId()}, {"Type", "5"},
         {"Channel", channel()}, {"CategoryId", "7"}, {"ChainDisplayMode", "2"}},
        toEventAnd(E::EVENT_RESET_RED_PACKET_TASK, std::move(cb)));
}

void VexoApiRequest::signInInfo(const std::string& version, ReplyCallback cb) {
    core::Value classId;
    classId = core::Value(core::member(theConfigMgr->getSignInJson(), "SignInClassId"));
    Deliver deliver = cbOr(std::move(cb), E::EVENT_SIGNININFO);
    get("/v2/" + version + "/ClassId/" + encode(num(classId)) + "/UserId/" + uid(),
        {{"SessionKey", key()}, {"AppId", appId()}}, [deliver](bool ok, const core::Value& data) {
            if (succeeded(ok, data)) theHallDataMgr->signInInfo = copyOf(data);
            deliver(ok, data);
        });
}

void VexoApiRequest::requestSignInInfo(ReplyCallback cb) { signInInfo("SignIn", std::move(cb)); }
void VexoApiRequest::requestSignInInfo2(ReplyCallback cb) { signInInfo("SignInV2", std::move(cb)); }

void VexoApiRequest::requestSingInDo(const core::Value& classId, ReplyCallback cb) {
    post("/v2/SignIn/ClassId/" + encode(num(classId)) + "/UserId/" + uid(), {{"SessionKey", key()}, {"AppId", appId()}},
         toEventAnd(E::EVENT_SIGNIN, std::move(cb)));
}

void VexoApiRequest::requestSingInDo2(const core::Value& classId, const std::string& validateCode, ReplyCallback cb) {
    post("/v2/SignInV2/ClassId/" + encode(num(classId)) + "/UserId/" + uid(),
         {{"SessionKey", key()}, {"AppId", appId()}, {"ValidateCode", validateCode}}, toEventAnd(E::EVENT_SIGNIN, std::move(cb)));
}

void VexoApiRequest::requestTomorrowGiftInfo(const core::Value& classId, ReplyCallback cb) {
    Deliver deliver = cbOr(std::move(cb), E::EVENT_TOMORROW_GIFT_INFO);
    get("/v2/SignIn/ClassId/" + encode(num(classId)) + "/UserId/" + uid(), {{"SessionKey", key()}, {"AppId", appId()}},
        [deliver](bool ok, const core::Value& data) {
            if (succeeded(ok, data)) {
                const core::Json& reply = data.json();
                const core::Json& dates = core::member(reply, "SignInDates");
                int64_t last = dates.is_array() && !dates.empty() ? core::jsonNumber(dates.back()).value_or(0) : 0;
                int64_t today = core::jsonInt(core::member(reply, "Today"));
                theHallDataMgr->tomorrowGiftInfo = copyOf(data);
                theHallDataMgr->tomorrowGiftReceived = core::Clock::localDayOf(last) == core::Clock::localDayOf(today);
            }
            deliver(ok, data);
        });
}

void VexoApiRequest::requestGetTomorrowGift(const core::Value& classId, std::optional<std::string> mobileCode,
                                            std::optional<std::string> tel, ReplyCallback cb) {
    // Without a code both the phone and the code go empty.
    bool withCode = mobileCode.has_value();
    send("POST", "/v2/SignIn/ClassId/" + encode(num(classId)) + "/UserId/" + uid(),
         {{"SessionKey", key()},
          {"AppId", appId()},
          {"Tel", withCode ? tel.value_or("") : ""},
          {"MobileCode", withCode ? *mobileCode : ""}},
         Where::Query, [cb = std::move(cb)](bool ok, const core::Value& data) {
             if (succeeded(ok, data)) theHallDataMgr->tomorrowGiftReceived = true;
             toEventAnd(E::EVENT_TOMORROW_GIFT_RECEIVED, cb)(ok, data);
         });
}

// ---- account, login and verification ----

void VexoApiRequest::requestGuestRegister(const std::string& clientKeyText, ReplyCallback cb) {
    post("/v2/User/Guest2", {{"ProductKey", gameId()}, {"ClientKey", clientKeyText}, {"Spm", spm()}, {"AppId", appId()}},
         toEventAnd(E::EVENT_GUEST_REGISTER, std::move(cb)));
}

void VexoApiRequest::requestRegisterInfo(const std::string& nickname, const std::string& password,
                                         const std::string& username, const core::Value& sex, RegisterCallback cb) {
    post("/user/Guest2Normal",
         {{"uid", uid()}, {"key", key()}, {"username", username}, {"AppId", appId()}, {"password", password},
          {"nickname", nickname}, {"sex", num(sex)}},
         [cb = std::move(cb)](bool, const core::Value& data) {
             if (!cb) return;
             const core::Json& reply = data.json();
             if (!reply.is_object()) {
                 cb(core::Value(), core::Value());
                 return;
             }
             cb(core::Value(core::member(reply, "IsSuccess")), core::Value(core::member(reply, "Message")));
         });
}

void VexoApiRequest::requestGuestNormal(const std::string& userName, const std::string& password,
                                        const std::string& verifyCode, ReplyCallback cb) {
    post("/v2/user/GuestNormal",
         {{"Uid", uid()}, {"Key", key()}, {"UserName", userName}, {"Password", password}, {"VerifyCode", verifyCode},
          {"AppId", appId()}},
         onlyCb(std::move(cb)));
}

void VexoApiRequest::requestUserLoginInfo(ReplyCallback cb) {
    get("/v2/Login/UserInfo", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}}, toEventAnd(E::EVENT_USER_LOGIN_INFO, std::move(cb)));
}

void VexoApiRequest::requestRandomNickName(ReplyCallback cb) {
    ApiParams params{{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}};
    send("GET", "/v2/User/RandomNick", params, Where::Query, toEventAnd(E::EVENT_RANDOM_NICK_NAME, std::move(cb)), {}, Kind::Text);
}

void VexoApiRequest::requestGetVerifyImg(ReplyCallback cb) {
    get("/v2/Code/ValidateCode", {{"uid", uid()}, {"key", key()}, {"AppId", appId()}},
        cbOr(std::move(cb), E::EVENT_GET_VERIFY_CODE));
}

void VexoApiRequest::requestValidateCode(const std::string& code, const std::string& tel, ReplyCallback cb) {
    post("/v2/Code/ValidateCode",
         {{"Uid", uid()}, {"Key", key()}, {"ValidateCode", code}, {"Tel", tel}, {"AppId", appId()}},
         onlyCb(std::move(cb)));
}

void VexoApiRequest::requestSMS(const std::string& tel, ReplyCallback cb) {
    post("/v2/Sms", {{"UserId", uid()}, {"SessionKey", key()}, {"Type", "1"}, {"Tel", tel}, {"AppId", appId()}},
         onlyCb(std::move(cb)));
}

void VexoApiRequest::requestBindMobile(const std::string& code, const std::string& tel, ReplyCallback cb) {
    post("/v2/BindMobile", {{"UserId", uid()}, {"SessionKey", key()}, {"Code", code}, {"Tel", tel}, {"AppId", appId()}},
         onlyCb(std::move(cb)));
}

void VexoApiRequest::requestGetBindMobile(ReplyCallback cb) {
    get("/v2/User/UserBindMobile", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
        [cb = std::move(cb)](bool ok, const core::Value& data) {
            const core::Json& number = core::member(data.json(), "MobileNum");
            if (!number.is_null()) theHallDataMgr->mobilePhone = core::Value(number).toText();
            toEventAnd(E::EVENT_GET_BIND_MOBILE, cb)(ok, data);
        });
}

void VexoApiRequest::requestArithmeticValidateCode(const std::string& tel, ReplyCallback cb) {
    get("/v2/Login/ArithmeticValidateCode", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}, {"Tel", telNumber(tel)}},
        toEventAnd(E::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, std::move(cb)));
}

void VexoApiRequest::requestCheckArithmeticValidateCode(const std::string& tel, const std::string& code, ReplyCallback cb) {
    post("/v2/Login/CheckArithmeticValidateCode",
         {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}, {"ValidateCode", code}, {"Tel", telNumber(tel)}},
         toEventAnd(E::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE, std::move(cb)));
}

void VexoApiRequest::requestSmsValidateCode(const std::string& tel, const std::string& code, ReplyCallback cb) {
    post("/v2/Login/SmsValidateCode",
         {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}, {"ValidateCode", code}, {"Tel", telNumber(tel)},
          {"spm", spm()}, {"OsType", std::to_string(osType())}},
         toEventAnd(E::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE, std::move(cb)));
}

void VexoApiRequest::requestGetUerIds(const std::string& tel, const std::string& tokenKey, ReplyCallback cb) {
    post("/v2/Login/SmsToken",
         {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}, {"TokenKey", tokenKey}, {"Tel", telNumber(tel)}},
         toEventAnd(E::EVENT_LOGIN_GET_USERIDS_WITH_TOKEN, std::move(cb)));
}

void VexoApiRequest::requestBindInviteCode(const std::string& code, ReplyCallback cb) {
    post("/v2/User/BindingInviteCode", {{"Uid", uid()}, {"Key", key()}, {"InviteCode", code}, {"AppId", appId()}},
         onlyCb(std::move(cb)));
}

void VexoApiRequest::requestCheckBindInviteCode(ReplyCallback cb) {
    post("/v2/User/CheckBindingInviteCode", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
         toEventAnd(E::EVENT_CHECK_BIND_INVITE_CODE, std::move(cb)));
}

void VexoApiRequest::requestThirdPlatformUser(ReplyCallback cb) {
    if (engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS) return;
    runtime::UserPlugin* user = runtime::theAgentManager->getUserPlugin();
    if (!user) return;
    std::string token = user->getAccessToken();
    if (token.empty()) token = getToken(user->getUserID());
    get("/v2/" + encode(channel()) + "/" + encode(user->getPluginName()) + "/OAuth2LoginState",
        {{"AppId", appId()}, {"Token", token}, {"ChannelUid", user->getUserID()}, {"platform", user->getPlatform()},
         {"Spm", spm()}},
        toEventAnd(E::EVENT_USER_VIP_RANK, std::move(cb)));
}

// ---- mail ----

void VexoApiRequest::requestMailListDetail(ReplyCallback cb) {
    get("/v2/mails", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}}, toEventAnd(E::EVENT_MAIL_LIST_DETAIL, std::move(cb)));
}

void VexoApiRequest::requestMailIdDetail(const core::Value& mailId, ReplyCallback cb) {
    get("/v2/mail/" + encode(num(mailId)), {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
        toEventAnd(E::EVENT_MAIL_ID_DETAIL, std::move(cb)));
}

void VexoApiRequest::requestMailIdDetele(const core::Value& mailId, ReplyCallback cb) {
    del("/v2/mail/" + encode(num(mailId)), {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
        toEventAnd(E::EVENT_MAIL_ID_DELETE, std::move(cb)));
}

void VexoApiRequest::requestMailListDetele(ReplyCallback cb) {
    del("/v2/mails", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}}, toEventAnd(E::EVENT_MAIL_LIST_DELETE, std::move(cb)));
}

void VexoApiRequest::requestMailIdReceive(const core::Value& mailId, ReplyCallback cb) {
    post("/v2/MailAttachment/" + encode(num(mailId)), {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
         toEventAnd(E::EVENT_MAIL_ID_RECEIVE, std::move(cb)));
}

void VexoApiRequest::requestMailListReceive(ReplyCallback cb) {
    post("/v2/MailAttachments", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
         toEventAnd(E::EVENT_MAIL_LIST_RECEIVE, std::move(cb)));
}

void VexoApiRequest::requestMailIdRead(const core::Value& mailId, ReplyCallback cb) {
    post("/v2/MailReaded/" + encode(num(mailId)), {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
         toEventAnd(E::EVENT_MAIL_ID_READ, std::move(cb)));
}

void VexoApiRequest::requestMailListRead(ReplyCallback cb) {
    post("/v2/MailReadeds", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}}, toEventAnd(E::EVENT_MAIL_LIST_READ, std::move(cb)));
}

// ---- prizes, award tickets and red packets ----

void VexoApiRequest::requestAwardTicketList(int64_t page, int64_t size, ReplyCallback cb) {
    Deliver deliver = paged(page, E::EVENT_AWARD_TICKET_LIST, E::EVENT_AWARD_TICKET_NEXT_LIST, std::move(cb));
    get("/v2/Prize/PrizeTemplateList",
        {{"Uid", uid()}, {"Key", key()}, {"PageIndex", std::to_string(page)}, {"PageSize", std::to_string(size)},
         {"AppId", appId()}},
        [deliver](bool ok, const core::Value& data) {
            if (succeeded(ok, data)) {
                const core::Json& items = core::member(data.json(), "Items");
                theHallDataMgr->awards = std::make_shared<core::Json>(items.is_array() ? items : core::Json::array());
            }
            deliver(ok, data);
        });
}

void VexoApiRequest::requestAwardDetail(const core::Value& templateId, ReplyCallback cb) {
    post("/v2/Prize/PrizeTemplateDetail",
         {{"Uid", uid()}, {"Key", key()}, {"PrizeTemplateId", num(templateId)}, {"AppId", appId()}},
         toEventAnd(E::EVENT_EXCHANGE_AWARD_DETAIL, std::move(cb)));
}

void VexoApiRequest::requestAwardRecord(int64_t page, int64_t size, ReplyCallback cb) {
    get("/v2/Prize/PrizeExchangeLogList",
        {{"Uid", uid()}, {"Key", key()}, {"PageIndex", std::to_string(page)}, {"PageSize", std::to_string(size)},
         {"AppId", appId()}},
        paged(page, E::EVENT_PRIZE_RECORD_LIST, E::EVENT_PRIZE_RECORD_NEXT_LIST, std::move(cb)));
}

void VexoApiRequest::requestAwardTicket(const core::Value& ticketId, ReplyCallback cb) {
    post("/v2/UserTicketReward/" + encode(num(ticketId)), {{"Uid", uid()}, {"Key", key()}, {"Count", "1"}, {"AppId", appId()}},
         onlyCb(std::move(cb)));
}

void VexoApiRequest::requestAwardTicket2(const core::Value& templateId, std::optional<int64_t> amount,
                                         std::optional<std::string> address, std::optional<std::string> name,
                                         std::optional<std::string> tel, ReplyCallback cb) {
    ApiParams params{{"Uid", uid()},
                     {"Key", key()},
                     {"PrizeTemplateId", num(templateId)},
                     {"ExchangeAmount", std::to_string(amount.value_or(1))}};
    // The addressee goes whole or not at all.
    if (address && name && tel) {
        params.push_back({"ReceiverAddress", *address});
        params.push_back({"ReceiverName", *name});
        params.push_back({"ContactTel", *tel});
    }
    params.push_back({"AppId", appId()});
    post("/v2/Prize/PrizeTicketExchange", params, toEventAnd(E::EVENT_AWARD_TICKET_EXCHANGE, std::move(cb)));
}

void VexoApiRequest::requestPrizeList(int64_t page, int64_t size, const core::Value& exchangeType, ReplyCallback cb) {
    post("/v2/Prize/MyPrizeList",
         {{"Uid", uid()}, {"Key", key()}, {"PageIndex", std::to_string(page)}, {"PageSize", std::to_string(size)},
          {"AppId", appId()}, {"PrizeExchangeType", num(exchangeType)}},
         paged(page, E::EVENT_PRIZE_LIST, E::EVENT_PRIZE_LIST_NEXT_LIST, std::move(cb)));
}

void VexoApiRequest::requestPrizeDetail(const core::Value& prizeId, ReplyCallback cb) {
    post("/v2/Prize/PrizeDetail", {{"Uid", uid()}, {"Key", key()}, {"PrizeId", num(prizeId)}, {"AppId", appId()}},
         toEventAnd(E::EVENT_PRIZE_DETAIL, std::move(cb)));
}

void VexoApiRequest::requestPrizeExchange(const core::Value& prizeId, std::optional<std::string> address,
                                          std::optional<std::string> name, std::optional<std::string> tel, ReplyCallback cb) {
    ApiParams params{{"Uid", uid()}, {"Key", key()}, {"PrizeId", num(prizeId)}};
    if (address && name && tel) {
        params.push_back({"ReceiverAddress", *address});
        params.push_back({"ReceiverName", *name});
        params.push_back({"ContactTel", *tel});
    }
    params.push_back({"AppId", appId()});
    post("/v2/Prize/PrizeExchange", params, toEventAnd(E::EVENT_PRIZE_ECHANGE, std::move(cb)));
}

void VexoApiRequest::requestRedPacketShop(int64_t page, int64_t size, ReplyCallback cb) {
    // A failed page is delivered too: the shop ends its wait and may ask again.
    get("/v2/Prize/PrizeTemplateList",
        {{"Uid", uid()}, {"Key", key()}, {"PageIndex", std::to_string(page)}, {"PageSize", std::to_string(size)},
         {"PrizeExchangeType", "2"}, {"AppId", appId()}},
        paged(page, E::EVENT_RESET_RED_PACKET_SHOP, E::EVENT_ADD_RED_PACKET_SHOP_LIST, std::move(cb)));
}

void VexoApiRequest::requestRedPacketShopDetail(const core::Value& templateId, ReplyCallback cb) {
    post("/v2/Prize/PrizeTemplateDetail",
         {{"Uid", uid()}, {"Key", key()}, {"PrizeTemplateId", num(templateId)}, {"AppId", appId()}},
         toEventAnd(E::EVENT_RED_PACKET_SHOP_DETAIL, std::move(cb)));
}

void VexoApiRequest::requestExchangeRedPacketItem(const core::Value& templateId, ReplyCallback cb) {
    post("/v2/Prize/ItemExchangePrize",
         {{"Uid", uid()}, {"Key", key()}, {"PrizeTemplateId", num(templateId)}, {"AppId", appId()}},
         toEventAnd(E::EVENT_EXCHANGE_RED_PACKET_ITEM, std::move(cb)));
}

void VexoApiRequest::requestRedPacketRecord(int64_t page, int64_t size, ReplyCallback cb) {
    get("/v2/Prize/PrizeExchangeLogList",
        {{"Uid", uid()}, {"Key", key()}, {"PageIndex", std::to_string(page)}, {"PageSize", std::to_string(size)},
         {"PrizeExchangeType", "2"}, {"AppId", appId()}},
        paged(page, E::EVENT_RESET_RED_PACKET_RECORD, E::EVENT_ADD_RED_PACKET_RECORD_LIST, std::move(cb)));
}

void VexoApiRequest::requestRedPacketCount(ReplyCallback cb) {
    get("/v2/CashEnvelope/List", {{"Uid", uid()}, {"Key", key()}}, toEventAnd(E::EVENT_RED_PACKAGE, std::move(cb)));
}

void VexoApiRequest::requestRedPacketResult(const core::Value& envelopeId, ReplyCallback cb) {
    // The server's path ends with the question mark.
    post("/v2/CashEnvelope/Reward?", {{"Uid", uid()}, {"Key", key()}, {"CashEnvelopeId", num(envelopeId)}},
         toEventAnd(E::EVENT_RED_PACKAGE_RESULT, std::move(cb)));
}

// ---- lotteries, activities, recharge and month cards ----

void VexoApiRequest::requestLottery(const core::Value& lotteryId, ReplyCallback cb) {
    post("/v2/Lottery/DrawResult", {{"Uid", uid()}, {"Key", key()}, {"LotteryId", num(lotteryId)}, {"AppId", appId()}},
         toEventAnd(E::EVENT_LOTTERY_BTN_CLICK, std::move(cb)));
}

void VexoApiRequest::requestCatLotteryDetail(const core::Value& lotteryId, ReplyCallback cb) {
    post("/v2/Lottery/DrawResult", {{"Uid", uid()}, {"Key", key()}, {"LotteryId", num(lotteryId)}, {"AppId", appId()}},
         toEventAnd(E::EVENT_GET_CAT_LOTTERY_REWARD, std::move(cb)));
}

void VexoApiRequest::requestDrawResults(bool anonymous, std::optional<int64_t> page, std::optional<int64_t> size,
                                        const core::Value& lotteryId, int eventId, ReplyCallback cb) {
    if (lotteryId.isNil()) return;
    ApiParams params{{"LotteryId", num(lotteryId)},
                     {"PageSize", std::to_string(size.value_or(20))},
                     {"PageIndex", std::to_string(page.value_or(1))},
                     {"AppId", appId()}};
    if (!anonymous) {
        params.push_back({"Uid", uid()});
        params.push_back({"Key", key()});
    }
    get("/v2/Lottery/DrawResults", params, toEventAnd(eventId, std::move(cb)));
}

void VexoApiRequest::requestLotteryDrawResults(bool anonymous, std::optional<int64_t> page,
                                               std::optional<int64_t> size, const core::Value& lotteryId, ReplyCallback cb) {
    requestDrawResults(anonymous, page, size, lotteryId, E::EVENT_LOTTERY_DRAW_RESULT, std::move(cb));
}

void VexoApiRequest::requestCatLotteryResults(bool anonymous, std::optional<int64_t> page,
                                              std::optional<int64_t> size, const core::Value& lotteryId, ReplyCallback cb) {
    requestDrawResults(anonymous, page, size, lotteryId, E::EVENT_GET_CAT_LOTTERY_INFO, std::move(cb));
}

void VexoApiRequest::requestLotteryFeeType(ReplyCallback cb) {
    if (theHallDataMgr->collectionLotteryId.isNil()) return;
    get("/v2/Activity/CurrentFeeValue", {{"LotteryId", num(theHallDataMgr->collectionLotteryId)}},
        toEventAnd(E::EVENT_LOTTERY_FEE_TYPE, std::move(cb)));
}

void VexoApiRequest::requestActivity1(const core::Value& type, ReplyCallback cb) {
    post("/v2/Activity/201708", {{"Uid", uid()}, {"Key", key()}, {"Type", num(type)}, {"AppId", appId()}},
         toEventAnd(E::EVENT_ACTIVITY_API_1, std::move(cb)));
}

void VexoApiRequest::requestCheckActivity1(ReplyCallback cb) {
    get("/v2/Activity/201708/Check", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
        toEventAnd(E::EVENT_ACTIVITY_API_1_WHETHER_EXCHANGE, std::move(cb)));
}

void VexoApiRequest::requestGetActivity(const core::Value& activityId, const std::string& extra, int eventId, ReplyCallback cb) {
    send("GET", "/v2/Activity/" + encode(num(activityId)), {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
         Where::Query, toEventAnd(eventId, std::move(cb)), extra);
}

void VexoApiRequest::requestPostActivity(const core::Value& activityId, const std::string& extra, int eventId, ReplyCallback cb) {
    send("POST", "/v2/Activity/" + encode(num(activityId)), {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
         Where::Body, toEventAnd(eventId, std::move(cb)), extra);
}

void VexoApiRequest::requestCreateOrder(const core::Value& reserved, const core::Value& rechargeId,
                                        const runtime::PaymentPlugin* payPlugin, ReplyCallback cb) {
    (void)reserved;  // the payment flow passes nothing here
    std::string name, platform;
    core::Json orderInfo = core::Json::object();
    if (payPlugin) {
        name = payPlugin->getPluginName();
        platform = payPlugin->getPlatform();
        for (const auto& [k, v] : payPlugin->getOrderInfo()) orderInfo[k] = v;
    }
    post("/v2/Recharge/Order",
         {{"Uid", uid()}, {"Key", key()}, {"RechargeId", num(rechargeId)}, {"AppId", appId()}, {"Channel", name},
          {"platform", platform}, {"OrderInfo", core::dumpJson(orderInfo)}},
         onlyCb(std::move(cb)));
}

void VexoApiRequest::requestUserPurchaseCountCheck(const core::Value& rechargeId, ReplyCallback cb) {
    post("/v2/Recharge/UserPurchaseCountCheck",
         {{"Uid", uid()}, {"Key", key()}, {"RechargeId", num(rechargeId)}, {"AppId", appId()}},
         cbOr(std::move(cb), E::EVENT_CHECK_VIRGIN_RECHARGE));
}

void VexoApiRequest::requestMonthCardState(ReplyCallback cb) {
    get("/v2/UserRechargeData/MonthCard", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
        toEventAnd(E::EVENT_MONTH_CARD_STATE, std::move(cb)));
}

void VexoApiRequest::requestMonthCardReceive(ReplyCallback cb) {
    post("/v2/UserRechargeData/MonthCard", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
         toEventAnd(E::EVENT_MONTH_CARD_RECEIVE, std::move(cb)));
}

void VexoApiRequest::requestMonthCardList(ReplyCallback cb) {
    get("/v2/UserRechargeData/MonthCardList", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
        toEventAnd(E::EVENT_MONTH_CARD_RECHARGE_LIST, std::move(cb)));
}

// ---- game box, money box, relief and update check ----

void VexoApiRequest::requestBoxRecordList(const core::Value& boxGameId, ReplyCallback cb) {
    std::string since = "0";
    if (!theHallDataMgr->lastRoundLog.isNil()) since = num(theHallDataMgr->lastRoundLog);
    get("/v2/GameBox/RoundLogs",
        {{"uid", uid()}, {"key", key()}, {"gameId", num(boxGameId)}, {"appId", appId()}, {"TimeStamp", since}},
        [cb = std::move(cb)](bool ok, const core::Value& data) {
            if (succeeded(ok, data)) {
                const core::Json& reply = data.json();
                const core::Json& stamp = core::member(reply, "TimeStamp");
                if (!stamp.is_null()) theHallDataMgr->lastRoundLog = core::Value(stamp);
                const core::Json& rows = core::member(reply, "Data");
                // The newest rows come first in the stored list's tail order.
                if (rows.is_array())
                    for (auto it = rows.rbegin(); it != rows.rend(); ++it) theHallDataMgr->gameBoxRecordList->push_back(*it);
            }
            theHallEventMgr->sendUiHandler(E::EVENT_BOX_RECORD_LIST, {core::Value(ok)});
            if (cb) cb(ok, data);
        });
}

void VexoApiRequest::requestMoneyBoxWealth(ReplyCallback cb) {
    get("/v2/SavingBox/Amount",
        {{"AppId", appId()}, {"Uid", uid()}, {"Key", key()}, {"Channel", channel()}, {"GameId", "410"}},
        toEventAnd(E::EVENT_MONEY_BOX_INFO, std::move(cb)));
}

namespace {
// Only a reply with content replaces the relief record.
std::function<void(bool, const core::Value&)> keepReliefInfo(int eventId, ReplyCallback cb) {
    return [eventId, cb = std::move(cb)](bool ok, const core::Value& data) {
        if (!present(data)) return;
        theHallDataMgr->reliefWealthInfo = copyOf(data);
        theHallEventMgr->sendUiHandler(eventId, {core::Value(ok), data});
        if (cb) cb(ok, data);
    };
}
}  // namespace

void VexoApiRequest::requestGetGameReliefWealthInfo(const core::Value& reliefGameId, ReplyCallback cb) {
    get("/v2/Game/ReliefWealth",
        {{"AppId", appId()}, {"Uid", uid()}, {"Key", key()}, {"Channel", channel()}, {"SignKey", getSignKey()},
         {"ClientKey", clientKey()}, {"GameId", num(reliefGameId)}},
        keepReliefInfo(E::EVENT_GET_GAME_RELIEF_WEALTH_INFO, std::move(cb)));
}

void VexoApiRequest::requestGameReliefInfo(ReplyCallback cb) {
    get("/v2/Game/ReliefWealth",
        {{"AppId", appId()}, {"Uid", uid()}, {"Key", key()}, {"Channel", channel()}, {"AristocratSchemeId", "1"},
         {"SignKey", getSignKey()}, {"ClientKey", clientKey()}, {"GameId", gameId()}},
        keepReliefInfo(E::EVENT_GET_GAME_RELIEF_WEALTH_INFO, std::move(cb)));
}

void VexoApiRequest::requestGetGameReliefWealth(const core::Value& reliefGameId, ReplyCallback cb) {
    post("/v2/Game/ReliefWealth",
         {{"AppId", appId()}, {"Uid", uid()}, {"Key", key()}, {"Channel", channel()}, {"SignKey", getSignKey()},
          {"ClientKey", clientKey()}, {"GameId", num(reliefGameId)}},
         [cb = std::move(cb)](bool ok, const core::Value& data) {
             if (present(data) && succeeded(ok, data)) {
                 const core::Json& reply = data.json();
                 core::Json& stored = *theHallDataMgr->reliefWealthInfo;
                 for (const char* field : {"CurrentCount", "Wealth", "Status"}) stored[field] = core::member(reply, field);
                 theHallEventMgr->sendUiHandler(E::EVENT_RELIEF_SET, {core::Value(false)});
             }
             toEventAnd(E::EVENT_GET_RELIEF_WEALTH, cb)(ok, data);
         });
}

void VexoApiRequest::requestGetReliefWealthInfo() {
    ApiParams params = globalParams();
    params.push_back({"SignKey", getSignKey()});
    params.push_back({"ClientKey", clientKey()});
    get("/v2/Game/ReliefWealth", params, [](bool ok, const core::Value& data) {
        if (present(data) && succeeded(ok, data)) theHallDataMgr->reliefWealthInfo = copyOf(data);
    });
}

void VexoApiRequest::requestGetReliefWealth(ReplyCallback cb) {
    ApiParams params = globalParams();
    params.push_back({"SignKey", getSignKey()});
    params.push_back({"ClientKey", clientKey()});
    post("/v2/Game/ReliefWealth", params, [cb = std::move(cb)](bool ok, const core::Value& data) {
        if (present(data) && succeeded(ok, data)) theHallDataMgr->reliefWealthInfo = copyOf(data);
        toEventAnd(E::EVENT_GET_RELIEF_WEALTH, cb)(ok, data);
    });
}

std::string VexoApiRequest::buildUpdateCheckUrl() const {
    std::string url = _updateTemplate;
    std::string appVersion = runtime::theAppDelegateBase->getVersion();
    std::string hallVersion;
    if (const runtime::GameAppInfo* info = runtime::thePlazaController->getPlazaAppInfo())
        hallVersion = info->GetAppVersion();
    url = core::replaceAll(std::move(url), "$appversion$", encode(appVersion + "-" + hallVersion));
    url = core::replaceAll(std::move(url), "$app$", encode(theConfigMgr->GetAppName()));
    url = core::replaceAll(std::move(url), "$channel$", encode(channel()));
    url = core::replaceAll(std::move(url), "$percentile$", std::to_string(core::theRandom().between(1, 100)));
    return url;
}

void VexoApiRequest::requestCheckAppUpdate(ReplyCallback cb) {
    Deliver deliver = toEventAnd(E::EVENT_CHECK_UPDATE, std::move(cb));
    theVexoApiClient->getDataFromUrl(buildUpdateCheckUrl(), [deliver](bool ok, const core::Value& data,
                                                                      engine::HttpRequest*) { deliver(ok, data); });
}

}  // namespace hall
