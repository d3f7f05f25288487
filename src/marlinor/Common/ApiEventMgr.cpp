#include "marlinor/Common/ApiEventMgr.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoApiClient.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/LoginStore.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"

namespace marlinor {

ApiEventMgr* theSunvaleApiEventMgr = nullptr;

namespace {

std::unique_ptr<ApiEventMgr>& instance() {
    static std::unique_ptr<ApiEventMgr> one;
    return one;
}

std::string encode(std::string_view text) { return hall::GameClientLibUtil().encodeUrl(text); }

// Whole numbers in decimal without a fraction; texts as they are.
std::string num(const core::Value& v) {
    if (v.isNumber()) return std::to_string(v.toInt());
    return v.toText();
}
std::string num(int64_t v) { return std::to_string(v); }

std::string uid() { return std::to_string(runtime::theMyself->GetId()); }
std::string key() { return runtime::theMyself->GetSessionKey(); }
std::string appId() { return std::to_string(hall::theConfigMgr->GetAppId()); }
std::string gameId() { return std::to_string(hall::theConfigMgr->GetGameId()); }
std::string channel() { return hall::theVexoAppHelper->getAppChannel(); }
std::string spm() { return hall::theVexoAppHelper->getSpm(); }
std::string deviceId() { return runtime::theAppDelegateBase->getDeviceId(); }

const std::string kApp = std::to_string(ApiEventMgr::APP_ID);
const std::string kGame = std::to_string(ApiEventMgr::GAME_ID);

}  // namespace

ApiEventMgr* ApiEventMgr::getInstance() {
    if (!instance()) instance().reset(new ApiEventMgr());
    return instance().get();
}

void ApiEventMgr::deleteInstance() {
    if (theSunvaleApiEventMgr == instance().get()) theSunvaleApiEventMgr = nullptr;
    instance().reset();
}

void ApiEventMgr::bind() {
    deleteInstance();
    theSunvaleApiEventMgr = getInstance();
}

ApiEventMgr::ApiEventMgr() {
    if (hall::theConfigMgr)
        _base = hall::theConfigMgr->GetUrl(hall::ConfigUrlIndex::CONFIG_URL_API_DOMAIN, true);
    else
        GC_WARN("ApiEventMgr: no configuration manager, the web API has no address");
}

void ApiEventMgr::registEventHandler(int eventId, const void* owner, Handler handler) {
    auto& owners = _sigGameEvent[eventId];
    for (auto& r : owners) {
        if (r.owner == owner) {
            r.handler = std::move(handler);
            return;
        }
    }
    owners.push_back({owner, std::move(handler)});
}

void ApiEventMgr::removeEventHandler(int eventId, const void* owner) {
    auto it = _sigGameEvent.find(eventId);
    if (it == _sigGameEvent.end()) return;
    std::erase_if(it->second, [owner](const Registration& r) { return r.owner == owner; });
    if (it->second.empty()) _sigGameEvent.erase(it);
}

std::string ApiEventMgr::reliefSignKey() {
    return hall::theVexoApiRequest->getSignKey();
}

// ---- assembling and sending ----

std::string ApiEventMgr::form(const Params& params) {
    std::string out;
    for (const auto& p : params) {
        if (!out.empty()) out += '&';
        out += p.name + "=" + encode(p.value);
    }
    return out;
}

std::string ApiEventMgr::seg(const core::Value& v) { return encode(num(v)); }

// The handler is looked up when the reply comes, not when the request goes.
ApiEventMgr::Deliver ApiEventMgr::toEvent(int eventId) const {
    return [life = std::weak_ptr<int>(_life), this, eventId](bool ok, const core::Value& reply) {
        if (life.expired()) return;
        auto it = _sigGameEvent.find(eventId);
        if (it == _sigGameEvent.end() || it->second.empty() || !it->second.back().handler) return;
        Handler handler = it->second.back().handler;  // a handler may replace itself while it runs
        handler(ok, reply);
    };
}

ApiEventMgr::Deliver ApiEventMgr::toEvent(int eventId, Handler asker) const {
    Deliver event = toEvent(eventId);
    if (!asker) return event;
    return [life = std::weak_ptr<int>(_life), event = std::move(event), asker = std::move(asker)](bool ok,
                                                                                                const core::Value& reply) {
        if (life.expired()) return;
        event(ok, reply);
        asker(ok, reply);
    };
}

void ApiEventMgr::get(const std::string& path, const Params& query, Deliver deliver) {
    std::string target = _base + path;
    if (!query.empty()) target += (path.find('?') == std::string::npos ? "?" : "&") + form(query);
    send(false, std::move(target), std::nullopt, std::move(deliver));
}

void ApiEventMgr::post(const std::string& path, const Params& query, std::optional<Params> body, Deliver deliver) {
    std::string target = _base + path;
    if (!query.empty()) target += "?" + form(query);
    std::optional<std::string> text;
    if (body) text = form(*body);
    send(true, std::move(target), std::move(text), std::move(deliver));
}

void ApiEventMgr::send(bool isPost, std::string target, std::optional<std::string> body, Deliver deliver) {
    const std::string where = hall::VexoApiClient::withoutQuery(target);
    if (!hall::VexoApiClient::maySendSessionKey(target)) {
        GC_ERROR("ApiEventMgr: {} not sent, the session key goes only over https or to this machine", where);
        core::theFrameInbox().post([deliver = std::move(deliver)] { deliver(false, core::Value()); });
        return;
    }
    auto done = [deliver = std::move(deliver)](bool ok, const core::Value& data, engine::HttpRequest*) {
        deliver(ok, data);
    };
    if (isPost)
        hall::theVexoApiClient->postDataFromUrl(target, std::move(done), std::move(body));
    else
        hall::theVexoApiClient->getDataFromUrl(target, std::move(done));
}

ApiEventMgr::Params ApiEventMgr::reliefParams() const {
    return {{"AppId", appId()},           {"Uid", uid()},           {"Key", key()},
            {"Channel", channel()},       {"AristocratSchemeId", "1"}, {"SignKey", reliefSignKey()},
            {"ClientKey", deviceId()},    {"GameId", gameId()}};
}

// ---- the catalogue ----

void ApiEventMgr::requstSignInInfo(const core::Value& classId) {
    get("/v2/SignIn/ClassId/" + seg(classId) + "/UserId/" + encode(uid()), {{"SessionKey", key()}, {"AppId", kApp}},
        toEvent(EVENT_REQUEST_SIGN_IN_INFO));
}

void ApiEventMgr::requstGetSignInReward(const core::Value& classId, std::optional<std::string> mobileCode,
                                        std::optional<std::string> tel) {
    // Without a code both go empty, as the server expects.
    const bool withCode = mobileCode.has_value();
    post("/v2/SignIn/ClassId/" + seg(classId) + "/UserId/" + encode(uid()),
         {{"SessionKey", key()},
          {"AppId", kApp},
          {"Tel", withCode ? tel.value_or("") : ""},
          {"MobileCode", withCode ? *mobileCode : ""}},
         std::nullopt, toEvent(EVENT_GET_SIGN_IN_REWARD));
}

void ApiEventMgr::requstTaskInfo() {
    get("/v2/UserQuests", {{"AppId", kApp}, {"Uid", uid()}, {"Key", key()}, {"Channel", channel()}, {"QuestGameId", kGame}},
        toEvent(EVENT_REQUEST_TASK_INFO));
}

void ApiEventMgr::requstTaskInfoWithType(const core::Value& type) {
    get("/v2/UserQuests",
        {{"AppId", kApp}, {"Uid", uid()}, {"Key", key()}, {"Channel", channel()}, {"QuestGameId", kGame},
         {"Type", num(type)}},
        toEvent(EVENT_REQUEST_TASK_INFO));
}

void ApiEventMgr::requestGameReliefInfo() {
    get("/v2/Game/ReliefWealth", reliefParams(), toEvent(EVENT_REQUEST_GAME_RELIEF_INFO));
}

void ApiEventMgr::requestGetGameRelief() {
    post("/v2/Game/ReliefWealth", {}, reliefParams(), toEvent(EVENT_REQUEST_GET_GAME_RELIEF));
}

void ApiEventMgr::requestRedPkgTask() {
    get("/v2/UserTasks",
        {{"Uid", uid()}, {"Key", key()}, {"AppId", kApp}, {"GameId", kGame}, {"Type", "5"}, {"Channel", channel()},
         {"CategoryId", "11"}, {"ChainDisplayMode", "2"}},
        toEvent(EVENT_REQUEST_RED_PKG_TASK));
}

void ApiEventMgr::requestCatLotteryResultList(bool anonymous, std::optional<int64_t> pageIndex,
                                              std::optional<int64_t> pageSize, const core::Value& lotteryId) {
    Params q = {{"LotteryId", num(lotteryId)},
                {"PageSize", num(pageSize.value_or(20))},
                {"PageIndex", num(pageIndex.value_or(1))},
                {"AppId", kApp}};
    if (!anonymous) {
        q.push_back({"Uid", uid()});
        q.push_back({"Key", key()});
    }
    get("/v2/Lottery/DrawResults", q, toEvent(EVENT_REQUEST_CAT_LOTTERY_RESULT_LIST));
}

void ApiEventMgr::requestCatLotteryDetail(const core::Value& lotteryId) {
    post("/v2/Lottery/DrawResult", {},
         Params{{"Uid", uid()}, {"Key", key()}, {"LotteryId", num(lotteryId)}, {"AppId", kApp}},
         toEvent(EVENT_REQUEST_CAT_LOTTERY_DETAIL));
}

void ApiEventMgr::requstMoneyBoxWealth() {
    get("/v2/SavingBox/Amount",
        {{"AppId", kApp}, {"Uid", uid()}, {"Key", key()}, {"Channel", channel()}, {"GameId", kGame}},
        toEvent(EVENT_REQUEST_MONEY_BOX_WEALTH));
}

void ApiEventMgr::requestRedPkgShopList(int64_t pageIndex, int64_t pageSize) {
    get("/v2/Prize/PrizeTemplateList",
        {{"Uid", uid()}, {"Key", key()}, {"PageIndex", num(pageIndex)}, {"PageSize", num(pageSize)},
         {"PrizeExchangeType", "2"}, {"AppId", kApp}},
        toEvent(EVENT_REQUEST_RED_PKG_SHOP_LIST));
}

void ApiEventMgr::requstRedPkgShopItemDetail(const core::Value& templateId) {
    post("/v2/Prize/PrizeTemplateDetail", {},
         Params{{"Uid", uid()}, {"Key", key()}, {"PrizeTemplateId", num(templateId)}, {"AppId", kApp}},
         toEvent(EVENT_REQUEST_RED_PKG_SHOP_ITEM_DETAIL));
}

void ApiEventMgr::requstRedPkgRecord(int64_t pageIndex, int64_t pageSize) {
    get("/v2/Prize/PrizeExchangeLogList",
        {{"Uid", uid()}, {"Key", key()}, {"PageIndex", num(pageIndex)}, {"PageSize", num(pageSize)},
         {"PrizeExchangeType", "2"}, {"AppId", kApp}},
        toEvent(EVENT_REQUEST_RED_PKG_RECORD));
}

void ApiEventMgr::requstRedPkgExchange(const core::Value& templateId) {
    post("/v2/Prize/ItemExchangePrize", {},
         Params{{"Uid", uid()},
                {"Key", key()},
                {"PrizeTemplateId", num(templateId)},
                {"AppId", appId()},
                {"AristocratSchemeId", "1"}},
         toEvent(EVENT_REQUEST_RED_PKG_EXCHANG));
}

void ApiEventMgr::requstUserInfo() {
    get("/v2/Login/UserInfo", {{"Uid", uid()}, {"Key", key()}, {"AppId", kApp}, {"Spm", spm()}},
        toEvent(EVENT_INQUIRE_USER_INFO));
}

void ApiEventMgr::requstBonusPoolInfo() {
    get("/v2/Lottery/FishFieldPoolInfo", {{"Uid", uid()}, {"Key", key()}, {"AppId", kApp}, {"GameId", kGame}},
        toEvent(EVENT_INQUIRE_BONUS_POOL));
}

void ApiEventMgr::requestRecFriends() {
    get("/v2/friends/recommends", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
        toEvent(EVENT_REQUEST_REC_FRIENDS));
}

void ApiEventMgr::requestFriendMail(Handler asker) {
    get("/v2/mails", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}, {"MailType", "2"}},
        toEvent(EVENT_REQUEST_FRIEND_MAIL, std::move(asker)));
}

void ApiEventMgr::requestSMS(const std::string& tel, const core::Value& type) {
    post("/v2/Sms", {},
         Params{{"UserId", uid()}, {"SessionKey", key()}, {"Type", num(type)}, {"Tel", tel}, {"AppId", appId()}},
         toEvent(EVENT_REQUEST_SMS));
}

void ApiEventMgr::requestBindMobile(const std::string& code, const std::string& tel) {
    post("/v2/BindMobile", {},
         Params{{"UserId", uid()}, {"SessionKey", key()}, {"Code", code}, {"Tel", tel}, {"AppId", appId()}},
         toEvent(EVENT_REQUEST_BIND_MOBILE));
}

void ApiEventMgr::requestDisPkgStep(const core::Value& questId) {
    get("/v2/TaskReward/QuestChainStep", {{"QuestId", num(questId)}, {"Uid", uid()}, {"GameId", "410"}, {"Key", key()}},
        toEvent(EVENT_REQUEST_DIS_PKG_STEP));
}

void ApiEventMgr::requestMyPrizeList(int64_t pageIndex, int64_t pageSize) {
    post("/v2/Prize/MyPrizeList",
         {{"Uid", uid()}, {"Key", key()}, {"PageIndex", num(pageIndex)}, {"PageSize", num(pageSize)},
          {"PrizeExchangeType", "2"}, {"AppId", kApp}},
         std::nullopt, toEvent(EVENT_REQUEST_MY_PRICE_LIST));
}

void ApiEventMgr::requestExchangePrize(const core::Value& prizeId) {
    post("/v2/Prize/PrizeExchange", {{"Uid", uid()}, {"Key", key()}, {"PrizeId", num(prizeId)}}, std::nullopt,
         toEvent(EVENT_REQUEST_EXCHANGE_PRIZE));
}

void ApiEventMgr::requestExchangeRedPkg(const core::Value& envelopeId) {
    post("/v2/CashEnvelope/Reward", {{"Uid", uid()}, {"Key", key()}, {"CashEnvelopeId", num(envelopeId)}},
         std::nullopt, toEvent(EVENT_REQUEST_EXCHANGE_RED_PKG));
}

void ApiEventMgr::requestChangeEnterRankStatus(const core::Value& status, const core::Value& type) {
    post("/v2/Rank/EditRBStatus", {{"Uid", uid()}, {"Key", key()}, {"RBStatus", num(status)}, {"Type", num(type)}},
         std::nullopt, toEvent(EVENT_CHANGE_ENTER_RANK_STATUS));
}

void ApiEventMgr::requstGetRankData(const core::Value& rankId) {
    get("/v2/Ranking/" + seg(rankId) + "/current", {{"Uid", uid()}, {"Key", key()}},
        toEvent(EVENT_REQUEST_GET_RANK_DATA));
}

void ApiEventMgr::requstCanAddRechargeLimit() {
    get("/v2/recharge/rechargeLimit", {{"Uid", uid()}, {"Key", key()}}, toEvent(EVENT_REQUEST_CAN_ADD_RECHARGE_LIMIT));
}

void ApiEventMgr::requstAddRechargeLimit(const core::Value& userType, const core::Value& credit,
                                         const std::string& idNum, const std::string& phoneNum) {
    post("/v2/recharge/rechargeLimit",
         {{"Uid", uid()}, {"Key", key()}, {"UserType", num(userType)}, {"Credit", num(credit)}, {"AppId", appId()},
          {"IdNum", idNum}, {"PhoneNum", phoneNum}},
         std::nullopt, toEvent(EVENT_REQUEST_ADD_RECHARGE_LIMIT));
}

void ApiEventMgr::requstCertification(const std::string& idNum, const std::string& realName) {
    post("/v2/Security/IdCard", {{"Uid", uid()}, {"Key", key()}, {"IdNum", idNum}, {"RealName", realName}},
         std::nullopt, toEvent(EVENT_REQUEST_CERTIFICATION));
}

void ApiEventMgr::requstCheckIdAndCode(const core::Value& credit, const std::string& idNum,
                                       const std::string& phoneNum, const std::string& verifyCode) {
    get("/v2/recharge/rechargeLimitVerify",
        {{"Uid", uid()}, {"Key", key()}, {"Credit", num(credit)}, {"IdNum", idNum}, {"PhoneNum", phoneNum},
         {"VerifyCode", verifyCode}},
        toEvent(EVENT_REQUEST_CHECK_ID_AND_CODE));
}

void ApiEventMgr::requestRecommendUsers() {
    get("/v2/friends/recommends", {{"Uid", uid()}, {"Key", key()}, {"AppId", appId()}},
        [](bool ok, const core::Value& reply) {
            const core::Json& j = reply.json();
            const core::Json& flag = core::member(j, "IsSuccess");
            if (ok && j.is_object() && !j.empty() && flag.is_boolean() && flag.get<bool>()) {
                hall::theHallDataMgr->recommendUsersLabel = std::make_shared<core::Json>(core::member(j, "Lables"));
                auto users = std::make_shared<core::Json>(core::member(j, "RecommendUsers"));
                if (users->is_array()) {
                    auto firstLabel = [](const core::Json& user) {
                        const core::Json& labels = core::member(user, "Lables");
                        return labels.is_array() && !labels.empty() ? core::jsonReal(labels.front()) : 0.0;
                    };
                    std::stable_sort(users->begin(), users->end(), [&](const core::Json& a, const core::Json& b) {
                        return firstLabel(a) < firstLabel(b);
                    });
                }
                hall::theHallDataMgr->recommendUsers = users;
            }
            hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_RECOMMEND_USERS, {core::Value(ok), reply});
        });
}

void ApiEventMgr::requestGetSavingBoxInfo(const core::Value& savingBoxId) {
    get("/v2/SavingBox/Value", {{"Uid", uid()}, {"Key", key()}, {"SavingBoxId", num(savingBoxId)}},
        toEvent(EVENT_REQUEST_GET_SAVINGBOX_INFO));
}

void ApiEventMgr::requestGetMonthCardInfo() {
    get("/v2/MonthCard2/List", {{"Uid", uid()}, {"Key", key()}}, toEvent(EVENT_REQUEST_GET_MONTHCARD_INFO));
}

void ApiEventMgr::requestGetMonthCardReward(const core::Value& cardId) {
    post("/v2/MonthCard2/" + seg(cardId) + "/DailyReturn", {{"Uid", uid()}, {"Key", key()}}, std::nullopt,
         toEvent(EVENT_REQUEST_GET_MONTHCARD_REWARD));
}

void ApiEventMgr::requestMonthCardCheckMobile(const std::string& code, const std::string& phone) {
    post("/v2/MonthCard2/SmsVerify", {{"Uid", uid()}, {"Key", key()}, {"PhoneNum", phone}, {"VerifyCode", code}},
         std::nullopt, toEvent(EVENT_REQUEST_MONTHCARD_CHECK_MOBILE));
}

void ApiEventMgr::requestUpdateAccount() {
    // The serial logs a player in by itself: the hall keeps it in the credential store.
    std::string serial = hall::LoginStore::guestSerial();
    if (serial.empty()) {
        GC_LOG("ApiEventMgr: no guest serial is stored, no account is asked for");
        return;
    }
    // In the body, not the address: addresses end up in logs.
    post("/v2/User/Guest/GenerateAccountAndPwd", {}, Params{{"ProductKey", gameId()}, {"ClientKey", serial}},
         toEvent(EVENT_UPDATE_ACCOUNT));
}

}  // namespace marlinor
