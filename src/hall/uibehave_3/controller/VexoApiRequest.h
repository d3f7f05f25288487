#pragma once
// The hall's web-API requests: each operation builds its URL and form body
// from the common values of the moment (user id, session key, app and game
// id, channel), sends it through theVexoApiClient, keeps what the hall shares
// in theHallDataMgr, and delivers the reply as (ok, data). A request with a
// hub event raises it for every listener and then hands the reply to the
// asker's callback when one is given (bind it to the asking screen with
// askerReply), so a screen never has to tell its own answer from another's.
// The requests whose callback stands instead of their event (the rank and
// sign-in queries, cbOr) raise the event only without a callback, and a few
// answer their callback only.
//
// Every value is percent-encoded exactly once, here, where the request is
// assembled, so callers pass raw text. A request that carries the session key
// is sent only over https, or over plain http to this machine.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "hall/uibehave_3/controller/VexoApiClient.h"

namespace runtime {
class PaymentPlugin;
}  // namespace runtime

namespace hall {

// (ok, data): data is the decoded reply (shared JSON), or nil.
using ReplyCallback = std::function<void(bool ok, const core::Value& data)>;

struct ApiParam {
    std::string name;
    std::string value;  // raw; encoded when the request is assembled
};
using ApiParams = std::vector<ApiParam>;

class VexoApiRequest {
public:
    // Reads the API base address and the update-check template once.
    VexoApiRequest();

    const std::string& apiBaseUrl() const { return _apiBase; }
    const std::string& updateCheckUrl() const { return _updateTemplate; }

    // "AppId=..&GameId=..&Uid=..&Key=..&Channel=..", each value encoded.
    std::string getGlobalParam() const;
    // The substitute login token: MD5 of the channel user id, the app id and
    // the token salt, upper-case hex. Empty (logged) while no salt is set.
    std::string getToken(std::string_view userId) const;
    // The relief signature: MD5 of the session key and the relief salt,
    // lower-case hex. Empty (logged) while no salt is set.
    std::string getSignKey() const;

    // The two salts are deployment settings, never literals; both are masked
    // in every log line from the moment they are set.
    static void setReliefSalt(std::string salt);
    static void setTokenSalt(std::string salt);

    // Where the promotion source id comes from (the native app helper once it
    // exists); without one, the native CONFIG_STRING_SPM setting.
    void setSpmSource(std::function<std::string()> source) { _spm = std::move(source); }

    // ---- ranking and ranks ----
    void requestRankHistory(const core::Value& rankId, const core::Value& limit, ReplyCallback cb = {});
    void requestCheckRankReward(const core::Value& rankId, ReplyCallback cb = {});
    void requestReceiveRankReward(const core::Value& rankId, const core::Value& period, ReplyCallback cb = {});
    void requestOneRankInfo(const core::Value& rankId, const core::Value& period, ReplyCallback cb = {});
    void requireUserVipRank(ReplyCallback cb = {});
    void requireEditRBStatus(const core::Value& type, const core::Value& status, ReplyCallback cb);
    void requireGameWinRoundRank(ReplyCallback cb = {});
    void requestEditSignATure(const std::string& text, ReplyCallback cb);
    // The rank plug-in's panels: online time, won rounds of the app's game,
    // wealth, and praising a ranked user (praise type 1).
    void requestUserEnliven(ReplyCallback cb);
    void requestGameWinRound(ReplyCallback cb);
    void requestUserWealth(ReplyCallback cb);
    void requestUserPraise(int64_t clickUserId, int64_t praiseType, ReplyCallback cb);

    // ---- tasks and sign-in ----
    void requestOneTaskInfo(const core::Value& questId, ReplyCallback cb = {});
    void requestTaskInfo(ReplyCallback cb = {});
    void requestOneKeyTaskCollection(std::optional<int64_t> type = std::nullopt,
                                     std::optional<int64_t> gameId = std::nullopt, ReplyCallback cb = {});
    void requestTaskReward(const core::Value& taskId, ReplyCallback cb = {});
    void requestRedPacketTask(ReplyCallback cb = {});
    void requestSignInInfo(ReplyCallback cb = {});
    void requestSignInInfo2(ReplyCallback cb = {});
    void requestSingInDo(const core::Value& classId, ReplyCallback cb = {});
    void requestSingInDo2(const core::Value& classId, const std::string& validateCode, ReplyCallback cb = {});
    void requestTomorrowGiftInfo(const core::Value& classId, ReplyCallback cb = {});
    void requestGetTomorrowGift(const core::Value& classId, std::optional<std::string> mobileCode = std::nullopt,
                                std::optional<std::string> tel = std::nullopt, ReplyCallback cb = {});

    // ---- account, login and verification ----
    void requestGuestRegister(const std::string& clientKey, ReplyCallback cb = {});
    // cb(reply's IsSuccess, reply's Message); both nil when there is no reply.
    using RegisterCallback = std::function<void(const core::Value& isSuccess, const core::Value& message)>;
    void requestRegisterInfo(const std::string& nickname, const std::string& password, const std::string& username,
                             const core::Value& sex, RegisterCallback cb);
    void requestGuestNormal(const std::string& userName, const std::string& password, const std::string& verifyCode,
                            ReplyCallback cb);
    void requestUserLoginInfo(ReplyCallback cb = {});
    // Delivers the reply body text (the nickname) undecoded.
    void requestRandomNickName(ReplyCallback cb = {});
    void requestGetVerifyImg(ReplyCallback cb = {});
    void requestValidateCode(const std::string& code, const std::string& tel, ReplyCallback cb);
    void requestSMS(const std::string& tel, ReplyCallback cb);
    void requestBindMobile(const std::string& code, const std::string& tel, ReplyCallback cb);
    void requestGetBindMobile(ReplyCallback cb = {});
    void requestArithmeticValidateCode(const std::string& tel, ReplyCallback cb = {});
    void requestCheckArithmeticValidateCode(const std::string& tel, const std::string& code, ReplyCallback cb = {});
    void requestSmsValidateCode(const std::string& tel, const std::string& code, ReplyCallback cb = {});
    void requestGetUerIds(const std::string& tel, const std::string& tokenKey, ReplyCallback cb = {});
    void requestBindInviteCode(const std::string& code, ReplyCallback cb);
    void requestCheckBindInviteCode(ReplyCallback cb = {});
    void requestThirdPlatformUser(ReplyCallback cb = {});

    // ---- mail ----
    void requestMailListDetail(ReplyCallback cb = {});
    void requestMailIdDetail(const core::Value& mailId = {}, ReplyCallback cb = {});
    void requestMailIdDetele(const core::Value& mailId, ReplyCallback cb = {});
    void requestMailListDetele(ReplyCallback cb = {});
    void requestMailIdReceive(const core::Value& mailId, ReplyCallback cb = {});
    void requestMailListReceive(ReplyCallback cb = {});
    void requestMailIdRead(const core::Value& mailId, ReplyCallback cb = {});
    void requestMailListRead(ReplyCallback cb = {});

    // ---- prizes, award tickets and red packets ----
    void requestAwardTicketList(int64_t page, int64_t size, ReplyCallback cb = {});
    void requestAwardDetail(const core::Value& templateId, ReplyCallback cb = {});
    void requestAwardRecord(int64_t page, int64_t size, ReplyCallback cb = {});
    void requestAwardTicket(const core::Value& ticketId, ReplyCallback cb);
    void requestAwardTicket2(const core::Value& templateId, std::optional<int64_t> amount = std::nullopt,
                             std::optional<std::string> address = std::nullopt,
                             std::optional<std::string> name = std::nullopt,
                             std::optional<std::string> tel = std::nullopt, ReplyCallback cb = {});
    void requestPrizeList(int64_t page, int64_t size, const core::Value& exchangeType, ReplyCallback cb = {});
    void requestPrizeDetail(const core::Value& prizeId, ReplyCallback cb = {});
    void requestPrizeExchange(const core::Value& prizeId, std::optional<std::string> address = std::nullopt,
                              std::optional<std::string> name = std::nullopt,
                              std::optional<std::string> tel = std::nullopt, ReplyCallback cb = {});
    void requestRedPacketShop(int64_t page, int64_t size, ReplyCallback cb = {});
    void requestRedPacketShopDetail(const core::Value& templateId, ReplyCallback cb = {});
    void requestExchangeRedPacketItem(const core::Value& templateId, ReplyCallback cb = {});
    void requestRedPacketRecord(int64_t page, int64_t size, ReplyCallback cb = {});
    void requestRedPacketCount(ReplyCallback cb = {});
    void requestRedPacketResult(const core::Value& envelopeId, ReplyCallback cb = {});

    // ---- lotteries, activities, recharge and month cards ----
    void requestLottery(const core::Value& lotteryId, ReplyCallback cb = {});
    void requestCatLotteryDetail(const core::Value& lotteryId, ReplyCallback cb = {});
    void requestLotteryDrawResults(bool anonymous, std::optional<int64_t> page, std::optional<int64_t> size,
                                   const core::Value& lotteryId, ReplyCallback cb = {});
    void requestCatLotteryResults(bool anonymous, std::optional<int64_t> page, std::optional<int64_t> size,
                                  const core::Value& lotteryId, ReplyCallback cb = {});
    void requestLotteryFeeType(ReplyCallback cb = {});
    void requestActivity1(const core::Value& type, ReplyCallback cb = {});
    void requestCheckActivity1(ReplyCallback cb = {});
    // extra: a ready parameter text (pairs joined by '&', already encoded by
    // the caller), appended after '&' only when not empty.
    void requestGetActivity(const core::Value& activityId, const std::string& extra, int eventId, ReplyCallback cb = {});
    void requestPostActivity(const core::Value& activityId, const std::string& extra, int eventId, ReplyCallback cb = {});
    void requestCreateOrder(const core::Value& reserved, const core::Value& rechargeId,
                            const runtime::PaymentPlugin* payPlugin, ReplyCallback cb);
    void requestUserPurchaseCountCheck(const core::Value& rechargeId, ReplyCallback cb = {});
    void requestMonthCardState(ReplyCallback cb = {});
    void requestMonthCardReceive(ReplyCallback cb = {});
    void requestMonthCardList(ReplyCallback cb = {});

    // ---- game box, money box, relief and update check ----
    void requestBoxRecordList(const core::Value& gameId, ReplyCallback cb = {});
    void requestMoneyBoxWealth(ReplyCallback cb = {});
    void requestGetGameReliefWealthInfo(const core::Value& gameId, ReplyCallback cb = {});
    void requestGameReliefInfo(ReplyCallback cb = {});
    void requestGetGameReliefWealth(const core::Value& gameId, ReplyCallback cb = {});
    void requestGetReliefWealthInfo();
    void requestGetReliefWealth(ReplyCallback cb = {});
    // A request whose path and values a plug-in gives itself (its own
    // reminder or sign-in requests): every value in the query, encoded and
    // guarded as the builder's own; the reply goes to cb only.
    void requestPluginApi(std::string_view method, const std::string& path, const ApiParams& query, ReplyCallback cb);
    // A plug-in's POST whose fields go in the form body, in order (the query stays empty).
    void requestPluginForm(const std::string& path, const ApiParams& form, ReplyCallback cb);
    // The common values of the moment, for such requests.
    std::string uid() const;
    std::string key() const;
    std::string appId() const;
    std::string gameId() const;
    std::string channel() const;

    void requestCheckAppUpdate(ReplyCallback cb = {});
    // The update-check address with its placeholders filled; a fresh
    // percentile from 1 to 100 on every call.
    std::string buildUpdateCheckUrl() const;

    // The OsType value of this platform: 2 iOS, 3 Android, 1 Windows, 0 others.
    static int osType();

private:
    enum class Where { Query, Body };
    using Deliver = std::function<void(bool ok, const core::Value& data)>;

    std::string spm() const;
    std::string clientKey() const;
    ApiParams globalParams() const;

    // The reply to the callback when given, else to the event.
    static Deliver cbOr(ReplyCallback cb, int eventId);
    static Deliver toEvent(int eventId);
    // Requests whose only outlet is the caller's callback.
    static Deliver onlyCb(ReplyCallback cb);
    // The event for every listener, then the asker's callback when given.
    static Deliver toEventAnd(int eventId, ReplyCallback cb);
    // Page 1 the first event, a later page the next event (then the asker's
    // callback), below 1 nothing.
    static Deliver paged(int64_t page, int firstEvent, int nextEvent, ReplyCallback cb = {});

    void send(std::string_view method, const std::string& path, const ApiParams& params, Where where,
              Deliver deliver, const std::string& extra = {},
              VexoApiClient::ResponseKind kind = VexoApiClient::ResponseKind::Json);
    void get(const std::string& path, const ApiParams& params, Deliver deliver) {
        send("GET", path, params, Where::Query, std::move(deliver));
    }
    void post(const std::string& path, const ApiParams& params, Deliver deliver) {
        send("POST", path, params, Where::Body, std::move(deliver));
    }
    void del(const std::string& path, const ApiParams& params, Deliver deliver) {
        send("DELETE", path, params, Where::Query, std::move(deliver));
    }

    void requestDrawResults(bool anonymous, std::optional<int64_t> page, std::optional<int64_t> size,
                            const core::Value& lotteryId, int eventId, ReplyCallback cb = {});
    void signInInfo(const std::string& version, ReplyCallback cb);

    std::string _apiBase;
    std::string _updateTemplate;
    std::function<std::string()> _spm;
};

// Bound by the hall start-up for the life of the process.
extern VexoApiRequest* theVexoApiRequest;

}  // namespace hall
