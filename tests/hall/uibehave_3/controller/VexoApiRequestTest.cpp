// The hall's web-API requests as the server receives them: every request of
// the catalogue in one table (method, path, ordered parameters, query or body,
// event or callback), then the rules that cut across it: encoding once, paging,
// the data store before delivery, signatures, the update check, and the
// session key kept off plain http and out of the log.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/FrameInbox.h"
#include "core/Log.h"
#include "support/core/LogLines.h"
#include "core/Random.h"
#include "engine/platform/Application.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/boot/HallInit.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/GameAppInfo.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/RecordingPlugins.h"
#include "support/engine/http/ScriptedHttpTransport.h"
#include "support/hall/HallApiFixture.h"

namespace hall {
namespace {

namespace E = HallEventType;
using enginetest::ScriptedHttpTransport;

constexpr const char* kBase = "https://api.vexo.local";
// Also the text searched for in the log after the whole catalogue has run, so it has to be
// distinctive enough not to turn up there by chance.
constexpr const char* kSessionKey = "5e55107e5e55107e5e55107e5e55107e";

struct Listener : core::Ref {};

// The hall bound over a scripted HTTP transport, a logged-in user 10001 of app
// 7 whose own game is 410, on channel "release".
class ApiFixture : public test::HallApiFixture {
protected:
    void SetUp() override {
        auto& native = harness.runtime().rt().configMgr();
        native.setUrl(ConfigUrlIndex::CONFIG_URL_API_DOMAIN, base);
        // The marks between dollar signs are placeholders. The update check fills them in for each
        // request, and its test compares the finished address.
        native.setUrl(ConfigUrlIndex::CONFIG_URL_AUTOUPDATE_CHECK,
                      "https://update.vexo.local/check?v=$appversion$&app=$app$&c=$channel$&p=$percentile$");
        native.setAppName("Vexo游戏中心");
        // The user is logged in and the addresses are configured before HallInit::run(), so the
        // hall starts with both already there.
        logIn(kSessionKey);
        HallInit::run();
    }

    VexoApiRequest& api() { return *theVexoApiRequest; }

    // Records every send of the event as (ok, data).
    void listen(int eventId) {
        // All events go through the one listener of the fixture, so a single removeUiHandler()
        // call with it ends the listening.
        theHallEventMgr->registerUiHandler(eventId, listener.get(), [this, eventId](const core::Args& v) {
            // The first argument of an event is read as its success flag and the second as its
            // data. An event that uses its first argument for something else still lands in ok,
            // which matters for the relief-set event further down.
            heard.push_back({eventId, core::arg(v, 0).toBool(), core::arg(v, 1)});
        });
    }
    struct Heard {
        int eventId;
        bool ok;
        core::Value data;
    };


    std::string base = kBase;
    core::RefPtr<Listener> listener = core::make<Listener>();
    // Entries stand in the order the events were sent, across all ids, so tests can check which of
    // two events came first.
    std::vector<Heard> heard;
};

// "a=1&b=2" -> {"a", "b"}
std::vector<std::string> namesOf(const std::string& form) {
    std::vector<std::string> names;
    // An empty form has no names, whatever the splitter would make of an empty text.
    if (form.empty()) return names;
    // Cuts each pair at its first equals sign and leaves the values aside. Order and repeats are
    // kept, so a value that spilled over into further parameters shows up as extra names.
    for (const auto& pair : GameClientLibUtil().StringSplit(form, "&")) names.push_back(pair.substr(0, pair.find('=')));
    return names;
}

std::string valueOf(const std::string& form, const std::string& name) {
    // The first pair with the name wins, and its value is decoded exactly once. A value that was
    // encoded twice therefore comes back still encoded and fails the comparison.
    for (const auto& pair : GameClientLibUtil().StringSplit(form, "&"))
        if (pair.substr(0, pair.find('=')) == name) return GameClientLibUtil().decodeUrl(pair.substr(pair.find('=') + 1));
    // A marker that no test expects as a value, so a missing parameter is told apart from one that
    // is present but empty.
    return "<absent>";
}

// One request of the catalogue: how to call it and what must then be seen on the wire and on the
// way back.
struct Row {
    const char* op;
    // The second argument is the test's own callback. Rows that answer through an event leave it
    // unnamed and unused; rows marked kCallback pass it on.
    std::function<void(VexoApiRequest&, ReplyCallback)> call;
    const char* method;
    const char* path;
    // Names only, compared as a whole list: a parameter that is missing, added, moved or spelled
    // differently fails the row. The tests after the catalogue look at values.
    std::vector<std::string> params;
    // Kept apart from the method because the two do not always go together:
    // requestReceiveRankReward and requestGetTomorrowGift are POST requests whose parameters
    // travel in the query.
    char where;  // 'Q' query, 'B' body
    int eventId;  // the event sent, or kCallback
};
// Marks a row that is answered through its callback. The loop checks for it before it listens, so
// it is not registered as an event id.
constexpr int kCallback = -1;

// The table is built on the first call and lives until the program ends, so handing out a
// reference is fine and the rows are not copied.
const std::vector<Row>& catalogue() {
    using R = VexoApiRequest;
    // Spelling follows the endpoint: some take Uid and Key, some uid and key, and sign-in takes
    // SessionKey. A request has several rows where an argument changes its shape or its event.
    // requestPrizeList sends EVENT_PRIZE_LIST for page 1 and the next-list event for page 3.
    // requestAwardTicket2 with an address and a name but no telephone leaves out all three, so a
    // partial addressee is not sent.
    static const std::vector<Row> rows = {
        // ranking and ranks
        {"requestRankHistory", [](R& a, ReplyCallback) { a.requestRankHistory(3, 10); }, "GET", "/v2/Ranking/History", {"RankId", "Limit", "Uid", "Key"}, 'Q', E::EVENT_REQUEST_RANK_HISTORY},
        {"requestRankHistory cb", [](R& a, ReplyCallback cb) { a.requestRankHistory(3, 10, cb); }, "GET", "/v2/Ranking/History", {"RankId", "Limit", "Uid", "Key"}, 'Q', kCallback},
        {"requestCheckRankReward", [](R& a, ReplyCallback) { a.requestCheckRankReward(3); }, "GET", "/v2/Ranking/3/award", {"AppId", "Uid", "Key"}, 'Q', E::EVENT_REQUEST_CHECK_RANK_REWARD},
        {"requestReceiveRankReward", [](R& a, ReplyCallback) { a.requestReceiveRankReward(3, 202612); }, "POST", "/v2/Ranking/3/202612/award", {"AppId", "Uid", "Key"}, 'Q', E::EVENT_REQUEST_GET_RANK_REWARD},
        {"requestOneRankInfo", [](R& a, ReplyCallback cb) { a.requestOneRankInfo(3, 1, cb); }, "GET", "/v2/Ranking/3/1", {"Uid", "Key"}, 'Q', kCallback},
        {"requireUserVipRank", [](R& a, ReplyCallback) { a.requireUserVipRank(); }, "GET", "/v2/Rank/UserVipRank", {"uid", "key", "AppId", "Spm"}, 'Q', E::EVENT_USER_VIP_RANK},
        {"requireEditRBStatus", [](R& a, ReplyCallback cb) { a.requireEditRBStatus(1, 0, cb); }, "POST", "/v2/Rank/EditRBStatus", {"Uid", "Key", "RBStatus", "Type", "AppId"}, 'B', kCallback},
        {"requireGameWinRoundRank", [](R& a, ReplyCallback) { a.requireGameWinRoundRank(); }, "GET", "/v2/Rank/GameWinRoundRank", {"uid", "key", "AppId"}, 'Q', E::EVENT_GAME_WIN_ROUND_RANK},
        {"requestEditSignATure", [](R& a, ReplyCallback cb) { a.requestEditSignATure("hi", cb); }, "POST", "/v2/Rank/EditSignATure", {"Uid", "Key", "SignATure", "AppId"}, 'B', kCallback},
        // tasks and sign-in
        {"requestOneTaskInfo", [](R& a, ReplyCallback) { a.requestOneTaskInfo(88); }, "GET", "/v2/UserQuest", {"AppId", "Uid", "Key", "QuestId"}, 'Q', E::EVENT_REQUEST_ONE_TASK},
        {"requestTaskInfo", [](R& a, ReplyCallback) { a.requestTaskInfo(); }, "GET", "/v2/UserQuests", {"AppId", "Uid", "Key", "Channel"}, 'Q', E::EVENT_TASK},
        {"requestOneKeyTaskCollection", [](R& a, ReplyCallback) { a.requestOneKeyTaskCollection(); }, "POST", "/v2/UserQuests", {"Uid", "Key", "AppId", "GameId"}, 'B', E::EVENT_TASK_ONE_KEY_COLLECTION},
        {"requestOneKeyTaskCollection typed", [](R& a, ReplyCallback) { a.requestOneKeyTaskCollection(2, 416); }, "POST", "/v2/UserQuests", {"Uid", "Key", "AppId", "GameId", "Type"}, 'B', E::EVENT_TASK_ONE_KEY_COLLECTION},
        {"requestTaskReward", [](R& a, ReplyCallback) { a.requestTaskReward(51); }, "POST", "/v2/TaskReward/51", {"AppId", "GameId", "Uid", "Key", "Channel"}, 'B', E::EVENT_TASK_REWARD},
        {"requestRedPacketTask", [](R& a, ReplyCallback) { a.requestRedPacketTask(); }, "GET", "/v2/UserQuests", {"Uid", "Key", "AppId", "GameId", "Type", "Channel", "CategoryId", "ChainDisplayMode"}, 'Q', E::EVENT_RESET_RED_PACKET_TASK},
        // No sign-in configuration is shipped to these tests: the class id segment is empty.
        {"requestSignInInfo", [](R& a, ReplyCallback) { a.requestSignInInfo(); }, "GET", "/v2/SignIn/ClassId//UserId/10001", {"SessionKey", "AppId"}, 'Q', E::EVENT_SIGNININFO},
        {"requestSignInInfo2", [](R& a, ReplyCallback cb) { a.requestSignInInfo2(cb); }, "GET", "/v2/SignInV2/ClassId//UserId/10001", {"SessionKey", "AppId"}, 'Q', kCallback},
        {"requestSingInDo", [](R& a, ReplyCallback) { a.requestSingInDo(4); }, "POST", "/v2/SignIn/ClassId/4/UserId/10001", {"SessionKey", "AppId"}, 'B', E::EVENT_SIGNIN},
        {"requestSingInDo2", [](R& a, ReplyCallback) { a.requestSingInDo2(4, "1234"); }, "POST", "/v2/SignInV2/ClassId/4/UserId/10001", {"SessionKey", "AppId", "ValidateCode"}, 'B', E::EVENT_SIGNIN},
        {"requestTomorrowGiftInfo", [](R& a, ReplyCallback) { a.requestTomorrowGiftInfo(5); }, "GET", "/v2/SignIn/ClassId/5/UserId/10001", {"SessionKey", "AppId"}, 'Q', E::EVENT_TOMORROW_GIFT_INFO},
        {"requestGetTomorrowGift", [](R& a, ReplyCallback) { a.requestGetTomorrowGift(5); }, "POST", "/v2/SignIn/ClassId/5/UserId/10001", {"SessionKey", "AppId", "Tel", "MobileCode"}, 'Q', E::EVENT_TOMORROW_GIFT_RECEIVED},
        // account, login and verification
        {"requestGuestRegister", [](R& a, ReplyCallback) { a.requestGuestRegister("device-1"); }, "POST", "/v2/User/Guest2", {"ProductKey", "ClientKey", "Spm", "AppId"}, 'B', E::EVENT_GUEST_REGISTER},
        {"requestGuestNormal", [](R& a, ReplyCallback cb) { a.requestGuestNormal("u", "p", "c", cb); }, "POST", "/v2/user/GuestNormal", {"Uid", "Key", "UserName", "Password", "VerifyCode", "AppId"}, 'B', kCallback},
        {"requestUserLoginInfo", [](R& a, ReplyCallback) { a.requestUserLoginInfo(); }, "GET", "/v2/Login/UserInfo", {"Uid", "Key", "AppId"}, 'Q', E::EVENT_USER_LOGIN_INFO},
        {"requestGetVerifyImg", [](R& a, ReplyCallback) { a.requestGetVerifyImg(); }, "GET", "/v2/Code/ValidateCode", {"uid", "key", "AppId"}, 'Q', E::EVENT_GET_VERIFY_CODE},
        {"requestValidateCode", [](R& a, ReplyCallback cb) { a.requestValidateCode("1234", "13800000000", cb); }, "POST", "/v2/Code/ValidateCode", {"Uid", "Key", "ValidateCode", "Tel", "AppId"}, 'B', kCallback},
        {"requestSMS", [](R& a, ReplyCallback cb) { a.requestSMS("13800000000", cb); }, "POST", "/v2/Sms", {"UserId", "SessionKey", "Type", "Tel", "AppId"}, 'B', kCallback},
        {"requestBindMobile", [](R& a, ReplyCallback cb) { a.requestBindMobile("9", "13800000000", cb); }, "POST", "/v2/BindMobile", {"UserId", "SessionKey", "Code", "Tel", "AppId"}, 'B', kCallback},
        {"requestGetBindMobile", [](R& a, ReplyCallback) { a.requestGetBindMobile(); }, "GET", "/v2/User/UserBindMobile", {"Uid", "Key", "AppId"}, 'Q', E::EVENT_GET_BIND_MOBILE},
        {"requestArithmeticValidateCode", [](R& a, ReplyCallback) { a.requestArithmeticValidateCode("13800000000"); }, "GET", "/v2/Login/ArithmeticValidateCode", {"Uid", "Key", "AppId", "Tel"}, 'Q', E::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE},
        {"requestCheckArithmeticValidateCode", [](R& a, ReplyCallback) { a.requestCheckArithmeticValidateCode("13800000000", "7"); }, "POST", "/v2/Login/CheckArithmeticValidateCode", {"Uid", "Key", "AppId", "ValidateCode", "Tel"}, 'B', E::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE},
        {"requestSmsValidateCode", [](R& a, ReplyCallback) { a.requestSmsValidateCode("13800000000", "7"); }, "POST", "/v2/Login/SmsValidateCode", {"Uid", "Key", "AppId", "ValidateCode", "Tel", "spm", "OsType"}, 'B', E::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE},
        {"requestGetUerIds", [](R& a, ReplyCallback) { a.requestGetUerIds("13800000000", "tk"); }, "POST", "/v2/Login/SmsToken", {"Uid", "Key", "AppId", "TokenKey", "Tel"}, 'B', E::EVENT_LOGIN_GET_USERIDS_WITH_TOKEN},
        {"requestBindInviteCode", [](R& a, ReplyCallback cb) { a.requestBindInviteCode("ABC", cb); }, "POST", "/v2/User/BindingInviteCode", {"Uid", "Key", "InviteCode", "AppId"}, 'B', kCallback},
        {"requestCheckBindInviteCode", [](R& a, ReplyCallback) { a.requestCheckBindInviteCode(); }, "POST", "/v2/User/CheckBindingInviteCode", {"Uid", "Key", "AppId"}, 'B', E::EVENT_CHECK_BIND_INVITE_CODE},
        // mail
        {"requestMailListDetail", [](R& a, ReplyCallback) { a.requestMailListDetail(); }, "GET", "/v2/mails", {"Uid", "Key", "AppId"}, 'Q', E::EVENT_MAIL_LIST_DETAIL},
        {"requestMailIdDetail", [](R& a, ReplyCallback) { a.requestMailIdDetail(12); }, "GET", "/v2/mail/12", {"Uid", "Key", "AppId"}, 'Q', E::EVENT_MAIL_ID_DETAIL},
        {"requestMailIdDetail without id", [](R& a, ReplyCallback) { a.requestMailIdDetail(); }, "GET", "/v2/mail/", {"Uid", "Key", "AppId"}, 'Q', E::EVENT_MAIL_ID_DETAIL},
        {"requestMailIdDetele", [](R& a, ReplyCallback) { a.requestMailIdDetele(12); }, "DELETE", "/v2/mail/12", {"Uid", "Key", "AppId"}, 'Q', E::EVENT_MAIL_ID_DELETE},
        {"requestMailListDetele", [](R& a, ReplyCallback) { a.requestMailListDetele(); }, "DELETE", "/v2/mails", {"Uid", "Key", "AppId"}, 'Q', E::EVENT_MAIL_LIST_DELETE},
        {"requestMailIdReceive", [](R& a, ReplyCallback) { a.requestMailIdReceive(12); }, "POST", "/v2/MailAttachment/12", {"Uid", "Key", "AppId"}, 'B', E::EVENT_MAIL_ID_RECEIVE},
        {"requestMailListReceive", [](R& a, ReplyCallback) { a.requestMailListReceive(); }, "POST", "/v2/MailAttachments", {"Uid", "Key", "AppId"}, 'B', E::EVENT_MAIL_LIST_RECEIVE},
        {"requestMailIdRead", [](R& a, ReplyCallback) { a.requestMailIdRead(12); }, "POST", "/v2/MailReaded/12", {"Uid", "Key", "AppId"}, 'B', E::EVENT_MAIL_ID_READ},
        {"requestMailListRead", [](R& a, ReplyCallback) { a.requestMailListRead(); }, "POST", "/v2/MailReadeds", {"Uid", "Key", "AppId"}, 'B', E::EVENT_MAIL_LIST_READ},
        // prizes, award tickets and red packets
        {"requestAwardTicketList", [](R& a, ReplyCallback) { a.requestAwardTicketList(1, 8); }, "GET", "/v2/Prize/PrizeTemplateList", {"Uid", "Key", "PageIndex", "PageSize", "AppId"}, 'Q', E::EVENT_AWARD_TICKET_LIST},
        {"requestAwardDetail", [](R& a, ReplyCallback) { a.requestAwardDetail(6); }, "POST", "/v2/Prize/PrizeTemplateDetail", {"Uid", "Key", "PrizeTemplateId", "AppId"}, 'B', E::EVENT_EXCHANGE_AWARD_DETAIL},
        {"requestAwardRecord", [](R& a, ReplyCallback) { a.requestAwardRecord(1, 8); }, "GET", "/v2/Prize/PrizeExchangeLogList", {"Uid", "Key", "PageIndex", "PageSize", "AppId"}, 'Q', E::EVENT_PRIZE_RECORD_LIST},
        {"requestAwardRecord next", [](R& a, ReplyCallback) { a.requestAwardRecord(2, 8); }, "GET", "/v2/Prize/PrizeExchangeLogList", {"Uid", "Key", "PageIndex", "PageSize", "AppId"}, 'Q', E::EVENT_PRIZE_RECORD_NEXT_LIST},
        {"requestAwardTicket", [](R& a, ReplyCallback cb) { a.requestAwardTicket(33, cb); }, "POST", "/v2/UserTicketReward/33", {"Uid", "Key", "Count", "AppId"}, 'B', kCallback},
        {"requestAwardTicket2", [](R& a, ReplyCallback) { a.requestAwardTicket2(6, 2, "路1号", "张三", "138"); }, "POST", "/v2/Prize/PrizeTicketExchange", {"Uid", "Key", "PrizeTemplateId", "ExchangeAmount", "ReceiverAddress", "ReceiverName", "ContactTel", "AppId"}, 'B', E::EVENT_AWARD_TICKET_EXCHANGE},
        {"requestAwardTicket2 partial addressee", [](R& a, ReplyCallback) { a.requestAwardTicket2(6, std::nullopt, "路1号", "张三"); }, "POST", "/v2/Prize/PrizeTicketExchange", {"Uid", "Key", "PrizeTemplateId", "ExchangeAmount", "AppId"}, 'B', E::EVENT_AWARD_TICKET_EXCHANGE},
        {"requestPrizeList", [](R& a, ReplyCallback) { a.requestPrizeList(1, 8, 1); }, "POST", "/v2/Prize/MyPrizeList", {"Uid", "Key", "PageIndex", "PageSize", "AppId", "PrizeExchangeType"}, 'B', E::EVENT_PRIZE_LIST},
        {"requestPrizeList next", [](R& a, ReplyCallback) { a.requestPrizeList(3, 8, 1); }, "POST", "/v2/Prize/MyPrizeList", {"Uid", "Key", "PageIndex", "PageSize", "AppId", "PrizeExchangeType"}, 'B', E::EVENT_PRIZE_LIST_NEXT_LIST},
        {"requestPrizeDetail", [](R& a, ReplyCallback) { a.requestPrizeDetail(9); }, "POST", "/v2/Prize/PrizeDetail", {"Uid", "Key", "PrizeId", "AppId"}, 'B', E::EVENT_PRIZE_DETAIL},
        {"requestPrizeExchange", [](R& a, ReplyCallback) { a.requestPrizeExchange(9, "路1号", "张三", "138"); }, "POST", "/v2/Prize/PrizeExchange", {"Uid", "Key", "PrizeId", "ReceiverAddress", "ReceiverName", "ContactTel", "AppId"}, 'B', E::EVENT_PRIZE_ECHANGE},
        {"requestRedPacketShop", [](R& a, ReplyCallback) { a.requestRedPacketShop(1, 8); }, "GET", "/v2/Prize/PrizeTemplateList", {"Uid", "Key", "PageIndex", "PageSize", "PrizeExchangeType", "AppId"}, 'Q', E::EVENT_RESET_RED_PACKET_SHOP},
        {"requestRedPacketShopDetail", [](R& a, ReplyCallback) { a.requestRedPacketShopDetail(6); }, "POST", "/v2/Prize/PrizeTemplateDetail", {"Uid", "Key", "PrizeTemplateId", "AppId"}, 'B', E::EVENT_RED_PACKET_SHOP_DETAIL},
        {"requestExchangeRedPacketItem", [](R& a, ReplyCallback) { a.requestExchangeRedPacketItem(6); }, "POST", "/v2/Prize/ItemExchangePrize", {"Uid", "Key", "PrizeTemplateId", "AppId"}, 'B', E::EVENT_EXCHANGE_RED_PACKET_ITEM},
        {"requestRedPacketRecord", [](R& a, ReplyCallback) { a.requestRedPacketRecord(2, 8); }, "GET", "/v2/Prize/PrizeExchangeLogList", {"Uid", "Key", "PageIndex", "PageSize", "PrizeExchangeType", "AppId"}, 'Q', E::EVENT_ADD_RED_PACKET_RECORD_LIST},
        {"requestRedPacketCount", [](R& a, ReplyCallback) { a.requestRedPacketCount(); }, "GET", "/v2/CashEnvelope/List", {"Uid", "Key"}, 'Q', E::EVENT_RED_PACKAGE},
        {"requestRedPacketResult", [](R& a, ReplyCallback) { a.requestRedPacketResult(77); }, "POST", "/v2/CashEnvelope/Reward?", {"Uid", "Key", "CashEnvelopeId"}, 'B', E::EVENT_RED_PACKAGE_RESULT},
        // lotteries, activities, recharge and month cards
        {"requestLottery", [](R& a, ReplyCallback) { a.requestLottery(2); }, "POST", "/v2/Lottery/DrawResult", {"Uid", "Key", "LotteryId", "AppId"}, 'B', E::EVENT_LOTTERY_BTN_CLICK},
        {"requestCatLotteryDetail", [](R& a, ReplyCallback) { a.requestCatLotteryDetail(2); }, "POST", "/v2/Lottery/DrawResult", {"Uid", "Key", "LotteryId", "AppId"}, 'B', E::EVENT_GET_CAT_LOTTERY_REWARD},
        {"requestLotteryDrawResults", [](R& a, ReplyCallback) { a.requestLotteryDrawResults(false, std::nullopt, std::nullopt, 2); }, "GET", "/v2/Lottery/DrawResults", {"LotteryId", "PageSize", "PageIndex", "AppId", "Uid", "Key"}, 'Q', E::EVENT_LOTTERY_DRAW_RESULT},
        {"requestCatLotteryResults anonymous", [](R& a, ReplyCallback) { a.requestCatLotteryResults(true, 1, 5, 2); }, "GET", "/v2/Lottery/DrawResults", {"LotteryId", "PageSize", "PageIndex", "AppId"}, 'Q', E::EVENT_GET_CAT_LOTTERY_INFO},
        {"requestActivity1", [](R& a, ReplyCallback) { a.requestActivity1(1); }, "POST", "/v2/Activity/201708", {"Uid", "Key", "Type", "AppId"}, 'B', E::EVENT_ACTIVITY_API_1},
        {"requestCheckActivity1", [](R& a, ReplyCallback) { a.requestCheckActivity1(); }, "GET", "/v2/Activity/201708/Check", {"Uid", "Key", "AppId"}, 'Q', E::EVENT_ACTIVITY_API_1_WHETHER_EXCHANGE},
        {"requestGetActivity", [](R& a, ReplyCallback) { a.requestGetActivity(301, "Day=3&Kind=a", 9110); }, "GET", "/v2/Activity/301", {"Uid", "Key", "AppId", "Day", "Kind"}, 'Q', 9110},
        {"requestPostActivity", [](R& a, ReplyCallback) { a.requestPostActivity(301, "", 2001); }, "POST", "/v2/Activity/301", {"Uid", "Key", "AppId"}, 'B', 2001},
        {"requestCreateOrder", [](R& a, ReplyCallback cb) { a.requestCreateOrder({}, 11, nullptr, cb); }, "POST", "/v2/Recharge/Order", {"Uid", "Key", "RechargeId", "AppId", "Channel", "platform", "OrderInfo"}, 'B', kCallback},
        {"requestUserPurchaseCountCheck", [](R& a, ReplyCallback) { a.requestUserPurchaseCountCheck(11); }, "POST", "/v2/Recharge/UserPurchaseCountCheck", {"Uid", "Key", "RechargeId", "AppId"}, 'B', E::EVENT_CHECK_VIRGIN_RECHARGE},
        {"requestMonthCardState", [](R& a, ReplyCallback) { a.requestMonthCardState(); }, "GET", "/v2/UserRechargeData/MonthCard", {"Uid", "Key", "AppId"}, 'Q', E::EVENT_MONTH_CARD_STATE},
        {"requestMonthCardReceive", [](R& a, ReplyCallback) { a.requestMonthCardReceive(); }, "POST", "/v2/UserRechargeData/MonthCard", {"Uid", "Key", "AppId"}, 'B', E::EVENT_MONTH_CARD_RECEIVE},
        {"requestMonthCardList", [](R& a, ReplyCallback) { a.requestMonthCardList(); }, "GET", "/v2/UserRechargeData/MonthCardList", {"Uid", "Key", "AppId"}, 'Q', E::EVENT_MONTH_CARD_RECHARGE_LIST},
        // game box, money box, relief and update check
        {"requestBoxRecordList", [](R& a, ReplyCallback) { a.requestBoxRecordList(416); }, "GET", "/v2/GameBox/RoundLogs", {"uid", "key", "gameId", "appId", "TimeStamp"}, 'Q', E::EVENT_BOX_RECORD_LIST},
        {"requestMoneyBoxWealth", [](R& a, ReplyCallback) { a.requestMoneyBoxWealth(); }, "GET", "/v2/SavingBox/Amount", {"AppId", "Uid", "Key", "Channel", "GameId"}, 'Q', E::EVENT_MONEY_BOX_INFO},
        {"requestGetGameReliefWealthInfo", [](R& a, ReplyCallback) { a.requestGetGameReliefWealthInfo(416); }, "GET", "/v2/Game/ReliefWealth", {"AppId", "Uid", "Key", "Channel", "SignKey", "ClientKey", "GameId"}, 'Q', E::EVENT_GET_GAME_RELIEF_WEALTH_INFO},
        {"requestGameReliefInfo", [](R& a, ReplyCallback) { a.requestGameReliefInfo(); }, "GET", "/v2/Game/ReliefWealth", {"AppId", "Uid", "Key", "Channel", "AristocratSchemeId", "SignKey", "ClientKey", "GameId"}, 'Q', E::EVENT_GET_GAME_RELIEF_WEALTH_INFO},
        {"requestGetGameReliefWealth", [](R& a, ReplyCallback) { a.requestGetGameReliefWealth(416); }, "POST", "/v2/Game/ReliefWealth", {"AppId", "Uid", "Key", "Channel", "SignKey", "ClientKey", "GameId"}, 'B', E::EVENT_GET_RELIEF_WEALTH},
        {"requestGetReliefWealth", [](R& a, ReplyCallback) { a.requestGetReliefWealth(); }, "POST", "/v2/Game/ReliefWealth", {"AppId", "GameId", "Uid", "Key", "Channel", "SignKey", "ClientKey"}, 'B', E::EVENT_GET_RELIEF_WEALTH},
    };
    return rows;
}

// Each row goes one full round: listen if it has an event, make the call, take the sent request
// apart, answer it, and check that the reply came back by the one way the row names.
TEST_F(ApiFixture, EveryRequestOfTheCatalogueAsTheServerSeesIt) {
    // Set up before the first request, so the check at the end covers the lines logged by the
    // whole run and not only by the last row.
    core::test::LogLines logged;
    for (const auto& row : catalogue()) {
        heard.clear();
        // Only rows with an event are listened for; a callback row is judged by its call count
        // alone.
        if (row.eventId != kCallback) listen(row.eventId);
        int calls = 0;
        bool cbOk = false;
        size_t before = http->sent().size();
        row.call(api(), [&](bool ok, const core::Value&) {
            ++calls;
            cbOk = ok;
        });
        // Exactly one request for each call. The test stops here otherwise, because last() would
        // show the request of an earlier row and the checks below would be about the wrong one.
        ASSERT_EQ(http->sent().size(), before + 1) << row.op;
        const auto& sent = last();
        EXPECT_EQ(sent.method, row.method) << row.op;
        std::string url = sent.url;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the prefix. The cut below relies on it.
        ASSERT_EQ(url.rfind(kBase, 0), 0u) << row.op << ": " << url;
        std::string rest = url.substr(std::string(kBase).size());
        // The red-packet reward path ends with its own '?'.
        size_t q = std::string(row.path).back() == '?' ? std::string(row.path).size() - 1 : rest.find('?');
        // For most rows the path ends just before the question mark. For the red-packet reward, q
        // is the index of the mark that belongs to the path, and the added 1 keeps it there, so
        // that path equals the row's text and the query after it comes out empty.
        std::string path = q == std::string::npos ? rest : rest.substr(0, q + (std::string(row.path).back() == '?'));
        std::string query = q == std::string::npos ? "" : rest.substr(q + 1);
        EXPECT_EQ(path, row.path) << row.op;
        if (row.where == 'Q') {
            EXPECT_EQ(namesOf(query), row.params) << row.op;
            // A request without a body and one with an empty body both pass.
            EXPECT_TRUE(!sent.body || sent.body->empty()) << row.op << " has a body";
        } else {
            EXPECT_EQ(query, "") << row.op;
            // Has to hold before the body is dereferenced in the next check.
            ASSERT_TRUE(sent.body.has_value()) << row.op;
            EXPECT_EQ(namesOf(*sent.body), row.params) << row.op;
        }
        // One reply serves all the rows, so this part checks that an answer is delivered and by
        // which way, not what a request makes of its content.
        answerNewest(200, R"({"IsSuccess":true,"Message":"","Items":[]})");
        if (row.eventId == kCallback) {
            EXPECT_EQ(calls, 1) << row.op;
            EXPECT_TRUE(cbOk) << row.op;
        } else {
            EXPECT_EQ(calls, 0) << row.op << " called a callback it was not given";
            // One event and no more: a reply sent twice, or not at all, stops the test before
            // heard[0] is read.
            ASSERT_EQ(heard.size(), 1u) << row.op;
            EXPECT_TRUE(heard[0].ok) << row.op;
        }
        // Several rows share an event, such as the two for requestMailIdDetail. Taking the
        // listener out leaves the hub as the row found it.
        theHallEventMgr->removeUiHandler(listener.get());
    }
    // Nearly every row carries the session key in its query or body, so a single line that logged
    // a full address or form would be caught here.
    for (const auto& line : logged.lines) EXPECT_EQ(line.find(kSessionKey), std::string::npos) << line;
}

// A request with a hub event and an asker: every listener hears the event,
// then the asker its own reply (plain, paged, and those that keep data first).
TEST_F(ApiFixture, AnAskerHearsItsReplyRightAfterTheEvent) {
    using R = VexoApiRequest;
    const struct {
        const char* op;
        std::function<void(R&, ReplyCallback)> call;
        int eventId;
    } rows[] = {
        {"requestMonthCardState", [](R& a, ReplyCallback cb) { a.requestMonthCardState(cb); }, E::EVENT_MONTH_CARD_STATE},
        {"requestAwardRecord next", [](R& a, ReplyCallback cb) { a.requestAwardRecord(2, 8, cb); }, E::EVENT_PRIZE_RECORD_NEXT_LIST},
        {"requestTaskInfo", [](R& a, ReplyCallback cb) { a.requestTaskInfo(cb); }, E::EVENT_TASK},
        {"requestGameReliefInfo", [](R& a, ReplyCallback cb) { a.requestGameReliefInfo(cb); }, E::EVENT_GET_GAME_RELIEF_WEALTH_INFO},
    };
    for (const auto& row : rows) {
        heard.clear();
        listen(row.eventId);
        // 99 is no count that could occur here, so a callback that does not run fails the check
        // below instead of passing by accident.
        size_t heardBefore = 99;
        row.call(api(), [&](bool ok, const core::Value&) {
            EXPECT_TRUE(ok) << row.op;
            // The listener adds to heard when the event goes out, so the size read at this moment
            // gives the order: 1 means the event came first, 0 would mean that the asker was
            // called ahead of it.
            heardBefore = heard.size();
        });
        answerNewest(200, R"({"IsSuccess":true,"Message":"","Items":[]})");
        // The asker's callback does not replace the event: the listeners still get it, and only
        // once.
        EXPECT_EQ(heard.size(), 1u) << row.op;
        EXPECT_EQ(heardBefore, 1u) << row.op << ": the asker hears it after the event";
        theHallEventMgr->removeUiHandler(listener.get());
    }
}

TEST_F(ApiFixture, CommonValuesAreTheUsersOfTheMoment) {
    // This request's body consists of the global parameters and nothing else, so comparing it with
    // getGlobalParam() and then reading the values out of it checks both at once.
    api().requestTaskReward(51);
    std::string body = *last().body;
    EXPECT_EQ(body, api().getGlobalParam());
    EXPECT_EQ(valueOf(body, "AppId"), "7");
    EXPECT_EQ(valueOf(body, "GameId"), "410");
    EXPECT_EQ(valueOf(body, "Uid"), "10001");
    EXPECT_EQ(valueOf(body, "Key"), kSessionKey);
    EXPECT_EQ(valueOf(body, "Channel"), "release");
    api().requestMoneyBoxWealth();
    // Only the part after the question mark is searched; with the path left on, the first
    // parameter's name would not match.
    EXPECT_EQ(valueOf(last().url.substr(last().url.find('?') + 1), "GameId"), "410");
    // The values are read anew for each request and not kept from the login: after this change the
    // next request carries 10002.
    runtime::theMyself->setId(10002);
    api().requestUserLoginInfo();
    EXPECT_EQ(valueOf(last().url.substr(last().url.find('?') + 1), "Uid"), "10002");
}

TEST_F(ApiFixture, UserTextReachesTheServerIntactAsOneValue) {
    // Each text would damage a form if it were put in raw: & and = start new parameters, % begins
    // an escape, and a plus or a space can be taken for the other. All four must come back
    // unchanged after one decoding.
    const std::string texts[] = {"a&Uid=1&b=2", "x=y", "张三 的家", "100%+plus"};
    for (const auto& t : texts) {
        api().requestEditSignATure(t, [](bool, const core::Value&) {});
        // Four names show that the text stayed one value. Put in raw, the first text would give
        // six: Uid, Key, SignATure, Uid, b and AppId.
        EXPECT_EQ(namesOf(*last().body), (std::vector<std::string>{"Uid", "Key", "SignATure", "AppId"})) << t;
        EXPECT_EQ(valueOf(*last().body, "SignATure"), t);
        EXPECT_EQ(valueOf(*last().body, "Uid"), "10001") << "no parameter is overridden by " << t;
    }
}

TEST_F(ApiFixture, PagedListsSendTheirEventByPage) {
    struct Case {
        const char* name;
        std::function<void()> call;
        int status;
        std::vector<int> events;
    };
    // The page picks the event: page 1 sends the one for a first list, page 2 the one for a
    // following list, and page 0 none even though its reply succeeds. A failed page still sends
    // its event with ok false, so a listener has to look at the flag before it uses the data.
    const Case cases[] = {
        {"page 0 delivers nothing", [this] { api().requestAwardRecord(0, 8); }, 200, {}},
        {"page 1 the first list", [this] { api().requestPrizeList(1, 8, 1); }, 200, {E::EVENT_PRIZE_LIST}},
        {"page 2 the next list", [this] { api().requestPrizeList(2, 8, 1); }, 200, {E::EVENT_PRIZE_LIST_NEXT_LIST}},
        {"red-packet shop page 2 failed: still sent", [this] { api().requestRedPacketShop(2, 8); }, 500,
         {E::EVENT_ADD_RED_PACKET_SHOP_LIST}},
        {"award page 2 the next list", [this] { api().requestAwardTicketList(2, 8); }, 200, {E::EVENT_AWARD_TICKET_NEXT_LIST}},
        {"award page 1 failed: still sent", [this] { api().requestAwardTicketList(1, 8); }, 500, {E::EVENT_AWARD_TICKET_LIST}},
        {"red-packet shop page 2", [this] { api().requestRedPacketShop(2, 8); }, 200, {E::EVENT_ADD_RED_PACKET_SHOP_LIST}},
        {"red-packet record page 2 failed: still sent", [this] { api().requestRedPacketRecord(2, 8); }, 500,
         {E::EVENT_ADD_RED_PACKET_RECORD_LIST}},
    };
    // Listens for the first and the following event of each list together, so a reply sent under
    // the wrong one, or under both, shows up in got.
    for (int id : {E::EVENT_AWARD_TICKET_LIST, E::EVENT_AWARD_TICKET_NEXT_LIST, E::EVENT_PRIZE_RECORD_LIST, E::EVENT_PRIZE_RECORD_NEXT_LIST, E::EVENT_PRIZE_LIST,
                   E::EVENT_PRIZE_LIST_NEXT_LIST, E::EVENT_RESET_RED_PACKET_SHOP, E::EVENT_ADD_RED_PACKET_SHOP_LIST,
                   E::EVENT_RESET_RED_PACKET_RECORD, E::EVENT_ADD_RED_PACKET_RECORD_LIST})
        listen(id);
    for (const auto& c : cases) {
        heard.clear();
        c.call();
        answerNewest(c.status, c.status == 200 ? R"({"IsSuccess":true})" : "");
        std::vector<int> got;
        for (const auto& h : heard) got.push_back(h.eventId);
        // Compared as a whole list, so both a missing event and an extra one fail the case.
        EXPECT_EQ(got, c.events) << c.name;
        if (c.status != 200) {
            for (const auto& h : heard) EXPECT_FALSE(h.ok) << c.name;
        }
    }
}

TEST_F(ApiFixture, TheStoreIsUpdatedBeforeTheReplyIsDelivered) {
    // Filled inside the handler, where the new value can be seen only if the store was updated
    // before delivery. Being optional, it also tells an event that did not come from one that
    // found an empty record.
    std::optional<core::Json> seen;
    theHallEventMgr->registerUiHandler(E::EVENT_SIGNININFO, listener.get(),
                                       [&](const core::Args&) { seen = *theHallDataMgr->signInInfo; });
    api().requestSignInInfo();
    answerNewest(200, R"({"IsSuccess":true,"Today":1767139200,"ContSignInTimes":3})");
    ASSERT_TRUE(seen);
    EXPECT_EQ((*seen)["ContSignInTimes"], 3);

    // A failed reply leaves the stored record as it was.
    api().requestSignInInfo();
    // The status is 200, so it is the IsSuccess field that makes this a failure. The 3 of the
    // first reply has to survive it.
    answerNewest(200, R"({"IsSuccess":false})");
    EXPECT_EQ((*theHallDataMgr->signInInfo)["ContSignInTimes"], 3);

    // Relief: only a reply with content replaces the record and is sent.
    listen(E::EVENT_GET_GAME_RELIEF_WEALTH_INFO);
    api().requestGetGameReliefWealthInfo(410);
    // An empty object is still a well-formed reply with status 200, but it has no content, so no
    // event follows.
    answerNewest(200, "{}");
    EXPECT_TRUE(heard.empty());
    api().requestGetGameReliefWealthInfo(410);
    // There is no IsSuccess field in this reply either, so for this request having content is what
    // counts, not a success flag.
    answerNewest(200, R"({"Status":1,"CurrentCount":0,"TotalCount":3,"Wealth":2000})");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ((*theHallDataMgr->reliefWealthInfo)["Wealth"], 2000);

    // Taking relief copies the three fields, marks the relief set, then reports.
    heard.clear();
    // The relief info event is still being listened for, so with these two added, the count of 2
    // below also shows that taking relief does not send that one.
    listen(E::EVENT_RELIEF_SET);
    listen(E::EVENT_GET_RELIEF_WEALTH);
    api().requestGetGameReliefWealth(410);
    // The reply has no TotalCount. Copying only Status, CurrentCount and Wealth keeps the 3 stored
    // by the query before it; replacing the whole record would lose that field.
    answerNewest(200, R"({"IsSuccess":true,"Status":2,"CurrentCount":1,"Wealth":3000})");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].eventId, E::EVENT_RELIEF_SET);
    // False although the request succeeded, so the first argument of this event is not a success
    // flag. What matters is its place: it comes before the event that reports the result.
    EXPECT_FALSE(heard[0].ok);
    EXPECT_EQ(heard[1].eventId, E::EVENT_GET_RELIEF_WEALTH);
    EXPECT_EQ((*theHallDataMgr->reliefWealthInfo)["CurrentCount"], 1);
    EXPECT_EQ((*theHallDataMgr->reliefWealthInfo)["TotalCount"], 3) << "other fields stay";

    // The silent query: the global list with the signature, stored on success, no event.
    heard.clear();
    api().requestGetReliefWealthInfo();
    EXPECT_EQ(last().url.substr(0, last().url.find('?')), std::string(kBase) + "/v2/Game/ReliefWealth");
    // The first five names are those of the global parameters in their order, and the signature's
    // two follow them.
    EXPECT_EQ(namesOf(last().url.substr(last().url.find('?') + 1)),
              (std::vector<std::string>{"AppId", "GameId", "Uid", "Key", "Channel", "SignKey", "ClientKey"}));
    answerNewest(200, R"({"IsSuccess":true,"Status":0,"CurrentCount":3,"TotalCount":3,"Wealth":0})");
    // The listeners of all three relief events are still in place, so an empty list does mean that
    // none of them was sent.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ((*theHallDataMgr->reliefWealthInfo)["Status"], 0);
}

TEST_F(ApiFixture, RoundLogsAreAppendedNewestLastAndAskedFromTheLastStamp) {
    listen(E::EVENT_BOX_RECORD_LIST);
    api().requestBoxRecordList(416);
    // Nothing has been received yet, so the first request asks from 0. The TimeStamp of the reply
    // is kept and becomes the starting point of the next request, as the last check shows.
    EXPECT_EQ(valueOf(last().url.substr(last().url.find('?') + 1), "TimeStamp"), "0");
    answerNewest(200, R"({"IsSuccess":true,"TimeStamp":1767139200,"Data":["A","B","C"]})");
    // The server's entries are taken in from the end of its list, so A, B, C is stored as C, B, A
    // and the reply's first entry ends up last.
    EXPECT_EQ(*theHallDataMgr->gameBoxRecordList, core::Json::parse(R"(["C","B","A"])"));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].ok);
    api().requestBoxRecordList(416);
    EXPECT_EQ(valueOf(last().url.substr(last().url.find('?') + 1), "TimeStamp"), "1767139200");
}

TEST_F(ApiFixture, TheLastShareTaskOfTheListWins) {
    api().requestTaskInfo();
    // Tasks 1 and 3 both have a share address and task 2 has none. Task 1 is found first and then
    // replaced by task 3, so the kept id is 3. The reply is a bare list, without an object or
    // success field around it.
    answerNewest(200, R"([{"TaskId":1,"DoQuestUrl":"rorevira://share?platform=1"},{"TaskId":2,"DoQuestUrl":""},
                    {"TaskId":3,"DoQuestUrl":"rorevira://share?platform=2"}])");
    EXPECT_EQ(theHallDataMgr->shareTeskId.toInt(), 3);
}

TEST_F(ApiFixture, TomorrowsGiftIsReceivedWhenTheLastSignInIsToday) {
    struct Case {
        const char* name;
        const char* reply;
        bool received;
    };
    // 2026-12-31 12:00 and the day before, local time.
    std::tm noon{};
    // The fields count from their own starting points: years from 1900, so 126 is 2026, and months
    // from 0, so 11 is December.
    noon.tm_year = 126;
    noon.tm_mon = 11;
    noon.tm_mday = 31;
    noon.tm_hour = 12;
    // A negative value leaves it to mktime to find out whether summer time applies; a fixed answer
    // could move the noon by an hour in some zones.
    noon.tm_isdst = -1;
    // mktime reads the fields as local time, so the cases do not depend on the machine's time
    // zone. Noon leaves room on both sides: 3600 seconds earlier is 11:00 on the same day, 86400
    // seconds earlier is noon on the day before.
    int64_t today = std::mktime(&noon);
    // Yesterday comes first and this morning last, so the case passes only if the last entry of
    // the list is the one compared with Today.
    std::string same = "{\"IsSuccess\":true,\"Today\":" + std::to_string(today) + ",\"SignInDates\":[" +
                       std::to_string(today - 86400) + "," + std::to_string(today - 3600) + "]}";
    std::string before = "{\"IsSuccess\":true,\"Today\":" + std::to_string(today) + ",\"SignInDates\":[" +
                         std::to_string(today - 86400) + "]}";
    std::string none = "{\"IsSuccess\":true,\"Today\":" + std::to_string(today) + ",\"SignInDates\":[]}";
    // The table points into the three strings above, which must stay alive and unchanged while the
    // loop runs.
    const Case cases[] = {{"signed in this morning", same.c_str(), true},
                          {"last signed in yesterday", before.c_str(), false},
                          {"never signed in", none.c_str(), false}};
    for (const auto& c : cases) {
        api().requestTomorrowGiftInfo(5);
        answerNewest(200, c.reply);
        // The expected values go from true to false, so the flag has to be written on each reply.
        // Setting it only when a gift was received would leave the second case true.
        EXPECT_EQ(theHallDataMgr->tomorrowGiftReceived, c.received) << c.name;
    }
    // The telephone and the code are optional. When given, they travel in the query although this
    // is a POST request.
    api().requestGetTomorrowGift(5, std::string("246810"), std::string("13800000000"));
    std::string query = last().url.substr(last().url.find('?') + 1);
    EXPECT_EQ(valueOf(query, "Tel"), "13800000000");
    EXPECT_EQ(valueOf(query, "MobileCode"), "246810");
    answerNewest(200, R"({"IsSuccess":true})");
    // The last case left the flag at false, so the true can only come from this successful reply.
    EXPECT_EQ(theHallDataMgr->tomorrowGiftReceived, true);
}

TEST_F(ApiFixture, ActivityExtrasAreAppendedOnlyWhenGiven) {
    api().requestGetActivity(301, "", 2001);
    // The address ends right after AppId, with no separator left over when there are no extras.
    EXPECT_TRUE(last().url.ends_with("AppId=7")) << last().url;
    // The extras are handed over as a ready-made piece of a form and joined on with one separator,
    // at the end of the query for the GET request and at the end of the body for the POST request.
    api().requestPostActivity(301, "Day=3", 2001);
    EXPECT_TRUE(last().body->ends_with("AppId=7&Day=3")) << *last().body;
}

TEST_F(ApiFixture, RequestsWithoutTheirIdSendNothing) {
    size_t before = http->sent().size();
    // The lottery id is passed as absent here, and the request after it takes its id from the data
    // store, where none has been set yet. Both give up before anything reaches the transport.
    api().requestLotteryDrawResults(false, 1, 20, {});
    api().requestLotteryFeeType();
    EXPECT_EQ(http->sent().size(), before);
    // The store is read at the moment of the call, so setting the id is enough to make the same
    // request go out.
    theHallDataMgr->collectionLotteryId = 12;
    api().requestLotteryFeeType();
    // LotteryId is the only parameter. The session key is not among them, which is why the
    // plain-http test at the end can send this request to any host.
    EXPECT_EQ(last().url, std::string(kBase) + "/v2/Activity/CurrentFeeValue?LotteryId=12");
}

TEST_F(ApiFixture, ThePhoneIsANumberInTheLoginRequests) {
    // The login request turns the phone into a number, so the leading zero is lost on the way. The
    // next request passes the text through and keeps it.
    api().requestArithmeticValidateCode("013800000000");
    EXPECT_EQ(valueOf(last().url.substr(last().url.find('?') + 1), "Tel"), "13800000000");
    api().requestValidateCode("1", "013800000000", [](bool, const core::Value&) {});
    EXPECT_EQ(valueOf(*last().body, "Tel"), "013800000000") << "as given elsewhere";
}

TEST_F(ApiFixture, RandomNicknameIsTheRawText) {
    listen(E::EVENT_RANDOM_NICK_NAME);
    api().requestRandomNickName();
    // This reply is plain text and would fail if it were parsed as JSON, so the request has to ask
    // for the raw body.
    answerNewest(200, "快乐的鱼");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].data.toText(), "快乐的鱼");
}

TEST_F(ApiFixture, RegisterInfoGivesTheReplysSuccessAndMessage) {
    // Kept as Values and not as a bool and a text, because an absent value must stay different
    // from a false or empty one.
    std::vector<std::pair<core::Value, core::Value>> got;
    auto cb = [&](const core::Value& s, const core::Value& m) { got.emplace_back(s, m); };
    api().requestRegisterInfo("鱼", "pw", "user1", 1, cb);
    EXPECT_TRUE(last().url.ends_with("/user/Guest2Normal"));
    // The callback receives the reply's own two fields, so a refusal arrives together with the
    // message that explains it.
    answerNewest(200, R"({"IsSuccess":false,"Message":"用户名已存在"})");
    api().requestRegisterInfo("鱼", "pw", "user1", 1, cb);
    // A status of 500 has no fields to pass on. Callers must check for nil if they want to tell a
    // lost reply from a refusal.
    answerNewest(500, "");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].first.toBool());
    EXPECT_EQ(got[0].second.toText(), "用户名已存在");
    EXPECT_TRUE(got[1].first.isNil() && got[1].second.isNil()) << "no reply: absent values";
}

TEST_F(ApiFixture, SignaturesAreMd5HexWithTheirSaltsAndEmptyWithout) {
    // Accepts exactly 32 hex digits in a single letter case. The sign key is checked in lower case
    // and the token in upper case, so the two cannot be swapped unnoticed unless they hold digits
    // only.
    auto isHex = [](const std::string& s, bool upper) {
        if (s.size() != 32) return false;
        for (char c : s)
            if (!((c >= '0' && c <= '9') || (upper ? (c >= 'A' && c <= 'F') : (c >= 'a' && c <= 'f')))) return false;
        return true;
    };
    EXPECT_EQ(api().getSignKey(), "") << "no salt configured";
    EXPECT_EQ(api().getToken("u-1"), "");
    // The salts are set on the class and not on the api object, so they would outlive this test.
    // The last lines put them back.
    VexoApiRequest::setReliefSalt("0123456789abcdef");
    VexoApiRequest::setTokenSalt("ABCDEFGHIJ0123456789");
    std::string sign = api().getSignKey();
    std::string token = api().getToken("u-1");
    EXPECT_TRUE(isHex(sign, false)) << sign;
    EXPECT_TRUE(isHex(token, true)) << token;
    // Another user id gives another token, which shows that the id goes into the hash along with
    // the salt.
    EXPECT_NE(api().getToken("u-2"), token);

    std::vector<std::string> logged;
    // The call returns the sink it replaces. The new one holds a reference to the local vector, so
    // the old one is put back right after the single log call, before an assertion can leave the
    // test early.
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& l) { logged.push_back(l); });
    // Both salts are written out on purpose: once they are set, the log has to mask them wherever
    // they appear in a line.
    GC_LOG("salts {} {}", "0123456789abcdef", "ABCDEFGHIJ0123456789");
    core::setLogSink(previous);
    // The line must still come out. Masking hides the salts and does not swallow the message, and
    // logged[0] is read next.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].find("0123456789abcdef"), std::string::npos) << logged[0];
    EXPECT_EQ(logged[0].find("ABCDEFGHIJ0123456789"), std::string::npos) << logged[0];

    api().requestGetReliefWealth();
    // The request carries the same key that getSignKey() gave before, so the signature repeats
    // while the salt and the user stay the same.
    EXPECT_EQ(valueOf(*last().body, "SignKey"), sign);
    VexoApiRequest::setReliefSalt("");
    VexoApiRequest::setTokenSalt("");
}

TEST_F(ApiFixture, TheUpdateCheckDrawsAFreshPercentileEachTime) {
    // The version in the address is made of two parts joined by a hyphen: the app's own 1.2.0 and
    // the 3.4 of the hall's app info set below give 1.2.0-3.4.
    runtime::theAppDelegateBase->setVersion("1.2.0");
    auto hall = core::make<runtime::GameAppInfo>();
    hall->appVersion = "3.4";
    runtime::thePlazaController->setPlazaAppInfo(hall);
    // A fixed seed makes the thirty draws the same on every run, so the count of different values
    // below cannot fail by chance.
    core::theRandom().seed(99);
    std::set<std::string> percentiles;
    for (int i = 0; i < 30; ++i) {
        std::string url = api().buildUpdateCheckUrl();
        ASSERT_EQ(url.rfind("https://update.vexo.local/check?v=1.2.0-3.4&app=", 0), 0u) << url;
        EXPECT_NE(url.find("&c=release&p="), std::string::npos) << url;
        // The percentile is the last parameter of the template, so everything after its name and
        // equals sign is the number; 3 is the length of the text skipped.
        std::string p = url.substr(url.find("&p=") + 3);
        int n = std::stoi(p);
        // Both ends are allowed: the draw runs from 1 to 100, not from 0 to 99.
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 100);
        percentiles.insert(p);
    }
    // A percentile drawn once and kept would leave a single entry in the set.
    EXPECT_GT(percentiles.size(), 5u) << "drawn anew on each check";
    listen(E::EVENT_CHECK_UPDATE);
    api().requestCheckAppUpdate();
    EXPECT_EQ(last().url.rfind("https://update.vexo.local/check?", 0), 0u);
    // The reply has no IsSuccess field, yet the event is sent, so an update answer needs only the
    // good status.
    answerNewest(200, R"({"version":"1.3.0","path":"https://dl.vexo.local/app.apk"})");
    ASSERT_EQ(heard.size(), 1u);
}

TEST_F(ApiFixture, TheOutsidePlatformLoginStateUsesThePluginsTokenOrTheSubstitute) {
    auto* app = engine::Application::getInstance();
    // Application is shared by the whole process. The platform found here is put back at the end
    // so that later tests do not run under the one set below.
    auto platformBefore = app->getTargetPlatform();
    size_t before = http->sent().size();
    api().requestThirdPlatformUser();
    EXPECT_EQ(http->sent().size(), before) << "no user plug-in: nothing";

    auto plugin = core::make<runtime::RecordingUserPlugin>();
    plugin->name = "Weixin";
    // The space in this id and the ampersand in the token below would break the query if they were
    // not encoded, so the checks on their decoded values also cover the encoding.
    plugin->userId = "wx-user 1";
    plugin->platform = "android";
    plugin->accessToken = "tok&en";
    harness.runtime().rt().agentManager().setUserPlugin(plugin);
    // The plug-in is in place by now, so the platform is the only thing left that can hold the
    // request back.
    app->setTargetPlatform(engine::Application::Platform::OS_WINDOWS);
    api().requestThirdPlatformUser();
    EXPECT_EQ(http->sent().size(), before) << "never on Windows";

    app->setTargetPlatform(engine::Application::Platform::OS_ANDROID);
    api().requestThirdPlatformUser();
    ASSERT_EQ(http->sent().size(), before + 1);
    std::string url = last().url;
    // Two parts of the path are variable: the channel, here release, and the name the plug-in
    // gives for itself.
    EXPECT_EQ(url.substr(0, url.find('?')), std::string(kBase) + "/v2/release/Weixin/OAuth2LoginState");
    std::string query = url.substr(url.find('?') + 1);
    EXPECT_EQ(namesOf(query), (std::vector<std::string>{"AppId", "Token", "ChannelUid", "platform", "Spm"}));
    EXPECT_EQ(valueOf(query, "Token"), "tok&en");
    EXPECT_EQ(valueOf(query, "ChannelUid"), "wx-user 1");

    // Without an access token: the substitute token of the plug-in's user id.
    plugin->accessToken = "";
    // The substitute token is a salted hash, so a salt is set before the request that needs one.
    VexoApiRequest::setTokenSalt("ABCDEFGHIJ0123456789");
    api().requestThirdPlatformUser();
    // The substitute is built from the user id as the plug-in gives it, space included, and not
    // from its encoded form.
    EXPECT_EQ(valueOf(last().url.substr(last().url.find('?') + 1), "Token"), api().getToken("wx-user 1"));
    VexoApiRequest::setTokenSalt("");
    app->setTargetPlatform(platformBefore);
}

TEST(VexoApiRequestPlainHttp, TheSessionKeyGoesOverPlainHttpOnlyToThisMachine) {
    struct Case {
        const char* base;
        bool sent;
    };
    // An address in a private network is still another machine and is refused over plain http just
    // like a public name. The port plays no part, and https is accepted for the remote host.
    const Case cases[] = {
        {"http://api.vexo.local", false},
        {"http://10.0.0.8:8080", false},
        {"http://127.0.0.1:18080", true},
        {"http://localhost:18080", true},
        {"https://api.vexo.local", true},
    };
    for (const auto& c : cases) {
        // Each case needs a harness of its own, because the domain is configured before
        // HallInit::run() and differs from case to case.
        test::HallHarness harness(false);
        ScriptedHttpTransport* http = &harness.http();
        harness.runtime().rt().configMgr().setUrl(ConfigUrlIndex::CONFIG_URL_API_DOMAIN, c.base);
        runtime::theMyself->setSessionKey(kSessionKey);
        HallInit::run();
        auto owner = core::make<Listener>();
        std::vector<bool> heard;
        theHallEventMgr->registerUiHandler(E::EVENT_MAIL_LIST_DETAIL, owner.get(),
                                           [&](const core::Args& v) { heard.push_back(core::arg(v, 0).toBool()); });
        theVexoApiRequest->requestMailListDetail();
        EXPECT_EQ(http->sent().size(), c.sent ? 1u : 0u) << c.base;
        if (!c.sent) {
            EXPECT_TRUE(heard.empty()) << "answered at the next frame, not inside the call";
            // The refused request is answered by the next tick. Answering inside the call could
            // reach a caller that is not ready for it.
            harness.tick();
            EXPECT_EQ(heard, std::vector<bool>{false}) << c.base;
        }
        // A request without the session key goes anywhere.
        theHallDataMgr->collectionLotteryId = 3;
        // Counted afresh, because the mail request before it may or may not have been sent,
        // depending on the case.
        size_t before = http->sent().size();
        theVexoApiRequest->requestLotteryFeeType();
        EXPECT_EQ(http->sent().size(), before + 1) << c.base;
        // Takes the hall down while the harness it was started over is still there, since that
        // ends with the loop body, and leaves the next case free to run HallInit again.
        HallInit::teardown();
    }
}

}  // namespace
}  // namespace hall
