#pragma once
// The fishing app's client of the form-style web API. Each request kind has an
// event id; the handler registered last for an id answers it. Handlers belong
// to an owner: a screen that takes a kind from another (a dialog over the
// button that opened it) removes only its own on close, and the earlier owner
// hears that kind again. The handler is looked up when the reply arrives, so
// one removed meanwhile hears nothing and one registered meanwhile hears it.
//
// Every value is percent-encoded exactly once, here, where the target or body
// is assembled; callers pass raw values. No request leaves over plain http to
// another machine: it carries the session key or the guest serial.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"

namespace marlinor {

class ApiEventMgr {
public:
    static constexpr int64_t APP_ID = 41601;
    static constexpr int64_t GAME_ID = 416;

    // In the order of the catalogue, from 1.
    enum EventId : int {
        EVENT_REQUEST_SIGN_IN_INFO = 1,
        EVENT_GET_SIGN_IN_REWARD,
        EVENT_REQUEST_TASK_INFO,
        EVENT_REQUEST_GAME_RELIEF_INFO,
        EVENT_REQUEST_GET_GAME_RELIEF,
        EVENT_REQUEST_RED_PKG_TASK,
        EVENT_REQUEST_CAT_LOTTERY_RESULT_LIST,
        EVENT_REQUEST_CAT_LOTTERY_DETAIL,
        EVENT_REQUEST_MONEY_BOX_WEALTH,
        EVENT_REQUEST_RED_PKG_SHOP_LIST,
        EVENT_REQUEST_RED_PKG_SHOP_ITEM_DETAIL,
        EVENT_REQUEST_RED_PKG_RECORD,
        EVENT_REQUEST_RED_PKG_EXCHANG,
        EVENT_INQUIRE_USER_INFO,
        EVENT_INQUIRE_BONUS_POOL,
        EVENT_REQUEST_REC_FRIENDS,
        EVENT_REQUEST_FRIEND_MAIL,
        EVENT_REQUEST_SMS,
        EVENT_REQUEST_BIND_MOBILE,
        EVENT_REQUEST_DIS_PKG_STEP,
        EVENT_REQUEST_MY_PRICE_LIST,
        EVENT_REQUEST_EXCHANGE_PRIZE,
        EVENT_REQUEST_EXCHANGE_RED_PKG,
        EVENT_CHANGE_ENTER_RANK_STATUS,
        EVENT_REQUEST_GET_RANK_DATA,
        EVENT_REQUEST_CAN_ADD_RECHARGE_LIMIT,
        EVENT_REQUEST_ADD_RECHARGE_LIMIT,
        EVENT_REQUEST_CERTIFICATION,
        EVENT_REQUEST_CHECK_ID_AND_CODE,
        EVENT_REQUEST_GET_SAVINGBOX_INFO,
        EVENT_REQUEST_GET_MONTHCARD_INFO,
        EVENT_REQUEST_GET_MONTHCARD_REWARD,
        EVENT_REQUEST_MONTHCARD_CHECK_MOBILE,
        EVENT_UPDATE_ACCOUNT,
    };

    // (ok, reply): the decoded reply (shared JSON) or nil.
    using Handler = std::function<void(bool ok, const core::Value& reply)>;

    // The one instance of this load, made with an empty registry on first use.
    static ApiEventMgr* getInstance();
    // Drops the instance and its registry (the package is loaded afresh);
    // replies to requests of the old load find no handler.
    static void deleteInstance();
    // The start-up step: a fresh instance of this load bound as theSunvaleApiEventMgr.
    static void bind();

    // The owner's earlier handler for the id, if any, is replaced in place.
    void registEventHandler(int eventId, const void* owner, Handler handler);
    // Removes only the owner's handler for the id.
    void removeEventHandler(int eventId, const void* owner);

    // The base address, read once when the instance is made.
    const std::string& baseUrl() const { return _base; }

    // ---- the catalogue ----
    void requstSignInInfo(const core::Value& classId);
    void requstGetSignInReward(const core::Value& classId, std::optional<std::string> mobileCode = std::nullopt,
                               std::optional<std::string> tel = std::nullopt);
    void requstTaskInfo();
    void requstTaskInfoWithType(const core::Value& type);
    void requestGameReliefInfo();
    void requestGetGameRelief();
    void requestRedPkgTask();
    void requestCatLotteryResultList(bool anonymous, std::optional<int64_t> pageIndex,
                                     std::optional<int64_t> pageSize, const core::Value& lotteryId);
    void requestCatLotteryDetail(const core::Value& lotteryId);
    void requstMoneyBoxWealth();
    void requestRedPkgShopList(int64_t pageIndex, int64_t pageSize);
    void requstRedPkgShopItemDetail(const core::Value& templateId);
    void requstRedPkgRecord(int64_t pageIndex, int64_t pageSize);
    void requstRedPkgExchange(const core::Value& templateId);
    void requstUserInfo();
    void requstBonusPoolInfo();
    void requestRecFriends();
    // asker, when given, hears this request's own reply after the event's handler.
    void requestFriendMail(Handler asker = {});
    void requestSMS(const std::string& tel, const core::Value& type);
    void requestBindMobile(const std::string& code, const std::string& tel);
    void requestDisPkgStep(const core::Value& questId);
    void requestMyPrizeList(int64_t pageIndex, int64_t pageSize);
    void requestExchangePrize(const core::Value& prizeId);
    void requestExchangeRedPkg(const core::Value& envelopeId);
    void requestChangeEnterRankStatus(const core::Value& status, const core::Value& type);
    void requstGetRankData(const core::Value& rankId);
    void requstCanAddRechargeLimit();
    // Phone numbers and codes are texts: an 11-digit number does not fit a
    // 32-bit integer and a code may begin with 0. Digits go as written.
    void requstAddRechargeLimit(const core::Value& userType, const core::Value& credit, const std::string& idNum,
                                const std::string& phoneNum);
    void requstCertification(const std::string& idNum, const std::string& realName);
    void requstCheckIdAndCode(const core::Value& credit, const std::string& idNum, const std::string& phoneNum,
                              const std::string& verifyCode);
    // Answers on the hall's hub (EVENT_RECOMMEND_USERS), not in this registry.
    void requestRecommendUsers();
    void requestGetSavingBoxInfo(const core::Value& savingBoxId);
    void requestGetMonthCardInfo();
    void requestGetMonthCardReward(const core::Value& cardId);
    void requestMonthCardCheckMobile(const std::string& code, const std::string& phone);
    // Nothing is sent, and no handler hears anything, without a stored guest
    // serial (kept by the hall with the login secrets, under "GuestSerial").
    void requestUpdateAccount();

    // The relief signature: lower-case MD5 of the session key and the one
    // relief salt setting that the hall's relief requests use.
    static std::string reliefSignKey();

private:
    struct Param {
        std::string name;
        std::string value;  // raw; encoded when placed
    };
    using Params = std::vector<Param>;
    using Deliver = std::function<void(bool ok, const core::Value& reply)>;

    ApiEventMgr();

    static std::string form(const Params& params);
    static std::string seg(const core::Value& v);
    Deliver toEvent(int eventId) const;
    // The event's handler, then the asker's own answer.
    Deliver toEvent(int eventId, Handler asker) const;
    void get(const std::string& path, const Params& query, Deliver deliver);
    // query goes on the target, body (when given) is the form body.
    void post(const std::string& path, const Params& query, std::optional<Params> body, Deliver deliver);
    void send(bool isPost, std::string target, std::optional<std::string> body, Deliver deliver);
    Params reliefParams() const;

    std::string _base;
    struct Registration {
        const void* owner;
        Handler handler;
    };
    // Per id, the owners in the order they registered; the last one answers.
    std::map<int, std::vector<Registration>> _sigGameEvent;
    // Replies that arrive after this load's instance is gone are dropped.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

// The instance of the current load (bound by the start-ups).
extern ApiEventMgr* theSunvaleApiEventMgr;

}  // namespace marlinor
