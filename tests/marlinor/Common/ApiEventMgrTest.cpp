// The fishing app's form-style web API as the server receives it: every
// request of the catalogue with its method, exact target and body, then the
// registry (last registration wins, looked up at reply time), the relief
// signature, encoding once, the guest serial and the recommended users.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "engine/storage/UserDefault.h"
#include "hall/boot/HallInit.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/LoginStore.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/TextCodec.h"
#include "support/hall/HallApiFixture.h"

namespace marlinor {
namespace {

using M = ApiEventMgr;

constexpr const char* kBase = "https://api.vexo.local";
constexpr const char* kKey = "5e55107e5e55107e5e55107e5e55107e";
constexpr const char* kSalt = "0123456789abcdef";

struct Listener : core::Ref {};

// User 10001 of app 7 whose own game is 410, on channel "release", device "dev-1".
class FishApiFixture : public hall::test::HallApiFixture {
protected:
    void SetUp() override {
        harness.runtime().rt().configMgr().setUrl(hall::ConfigUrlIndex::CONFIG_URL_API_DOMAIN, base);
        logIn(kKey);
        runtime::theAppDelegateBase->setDeviceId("dev-1");
        hall::HallInit::run();
        hall::VexoApiRequest::setReliefSalt(kSalt);
        theSunvaleApiEventMgr = M::getInstance();
    }
    void TearDown() override {
        M::deleteInstance();
        hall::VexoApiRequest::setReliefSalt("");
        HallApiFixture::TearDown();
    }
    M& api() { return *theSunvaleApiEventMgr; }
    // The newest request answered, and the frame that delivers the answer.
    void answerLast(const std::string& body, int status = 200) {
        answerNewest(status, body);
        core::theFrameInbox().deliver();
    }

    std::string base = kBase;
};

struct FormCase {
    int eventId;
    std::function<void(M&)> call;
    const char* method;
    std::string target;  // after the base address
    std::optional<std::string> body;
};

TEST_F(FishApiFixture, EveryFormRequestOfTheCatalogue) {
    const std::string sign = runtime::MD5String(std::string(kKey) + kSalt);
    const std::string k = kKey;
    const std::string relief = "AppId=7&Uid=10001&Key=" + k + "&Channel=release&AristocratSchemeId=1&SignKey=" + sign +
                               "&ClientKey=dev-1&GameId=410";
    const std::string spm = hall::theVexoAppHelper->getSpm();
    hall::LoginStore::setGuestSerial("serial-9");
    const std::vector<FormCase> cases = {
        {1, [](M& a) { a.requstSignInInfo(20190513); }, "GET", "/v2/SignIn/ClassId/20190513/UserId/10001?SessionKey=" + k + "&AppId=41601", {}},
        {2, [](M& a) { a.requstGetSignInReward(20190513); }, "POST", "/v2/SignIn/ClassId/20190513/UserId/10001?SessionKey=" + k + "&AppId=41601&Tel=&MobileCode=", {}},
        {2, [](M& a) { a.requstGetSignInReward(20190513, "0123", "13812345678"); }, "POST", "/v2/SignIn/ClassId/20190513/UserId/10001?SessionKey=" + k + "&AppId=41601&Tel=13812345678&MobileCode=0123", {}},
        {3, [](M& a) { a.requstTaskInfo(); }, "GET", "/v2/UserQuests?AppId=41601&Uid=10001&Key=" + k + "&Channel=release&QuestGameId=416", {}},
        {3, [](M& a) { a.requstTaskInfoWithType(4); }, "GET", "/v2/UserQuests?AppId=41601&Uid=10001&Key=" + k + "&Channel=release&QuestGameId=416&Type=4", {}},
        {4, [](M& a) { a.requestGameReliefInfo(); }, "GET", "/v2/Game/ReliefWealth?" + relief, {}},
        {5, [](M& a) { a.requestGetGameRelief(); }, "POST", "/v2/Game/ReliefWealth", relief},
        {6, [](M& a) { a.requestRedPkgTask(); }, "GET", "/v2/UserTasks?Uid=10001&Key=" + k + "&AppId=41601&GameId=416&Type=5&Channel=release&CategoryId=11&ChainDisplayMode=2", {}},
        {7, [](M& a) { a.requestCatLotteryResultList(false, std::nullopt, std::nullopt, 90); }, "GET", "/v2/Lottery/DrawResults?LotteryId=90&PageSize=20&PageIndex=1&AppId=41601&Uid=10001&Key=" + k, {}},
        {7, [](M& a) { a.requestCatLotteryResultList(true, 1, 30, 90); }, "GET", "/v2/Lottery/DrawResults?LotteryId=90&PageSize=30&PageIndex=1&AppId=41601", {}},
        {8, [](M& a) { a.requestCatLotteryDetail(90); }, "POST", "/v2/Lottery/DrawResult", "Uid=10001&Key=" + k + "&LotteryId=90&AppId=41601"},
        {9, [](M& a) { a.requstMoneyBoxWealth(); }, "GET", "/v2/SavingBox/Amount?AppId=41601&Uid=10001&Key=" + k + "&Channel=release&GameId=416", {}},
        {10, [](M& a) { a.requestRedPkgShopList(2, 10); }, "GET", "/v2/Prize/PrizeTemplateList?Uid=10001&Key=" + k + "&PageIndex=2&PageSize=10&PrizeExchangeType=2&AppId=41601", {}},
        {11, [](M& a) { a.requstRedPkgShopItemDetail(34); }, "POST", "/v2/Prize/PrizeTemplateDetail", "Uid=10001&Key=" + k + "&PrizeTemplateId=34&AppId=41601"},
        {12, [](M& a) { a.requstRedPkgRecord(1, 20); }, "GET", "/v2/Prize/PrizeExchangeLogList?Uid=10001&Key=" + k + "&PageIndex=1&PageSize=20&PrizeExchangeType=2&AppId=41601", {}},
        {13, [](M& a) { a.requstRedPkgExchange(35); }, "POST", "/v2/Prize/ItemExchangePrize", "Uid=10001&Key=" + k + "&PrizeTemplateId=35&AppId=7&AristocratSchemeId=1"},
        {14, [](M& a) { a.requstUserInfo(); }, "GET", "/v2/Login/UserInfo?Uid=10001&Key=" + k + "&AppId=41601&Spm=" + spm, {}},
        {15, [](M& a) { a.requstBonusPoolInfo(); }, "GET", "/v2/Lottery/FishFieldPoolInfo?Uid=10001&Key=" + k + "&AppId=41601&GameId=416", {}},
        {16, [](M& a) { a.requestRecFriends(); }, "GET", "/v2/friends/recommends?Uid=10001&Key=" + k + "&AppId=7", {}},
        {17, [](M& a) { a.requestFriendMail(); }, "GET", "/v2/mails?Uid=10001&Key=" + k + "&AppId=7&MailType=2", {}},
        {18, [](M& a) { a.requestSMS("13812345678", 2); }, "POST", "/v2/Sms", "UserId=10001&SessionKey=" + k + "&Type=2&Tel=13812345678&AppId=7"},
        {19, [](M& a) { a.requestBindMobile("0456", "13812345678"); }, "POST", "/v2/BindMobile", "UserId=10001&SessionKey=" + k + "&Code=0456&Tel=13812345678&AppId=7"},
        {20, [](M& a) { a.requestDisPkgStep(77); }, "GET", "/v2/TaskReward/QuestChainStep?QuestId=77&Uid=10001&GameId=410&Key=" + k, {}},
        {21, [](M& a) { a.requestMyPrizeList(1, 20); }, "POST", "/v2/Prize/MyPrizeList?Uid=10001&Key=" + k + "&PageIndex=1&PageSize=20&PrizeExchangeType=2&AppId=41601", {}},
        {22, [](M& a) { a.requestExchangePrize(501); }, "POST", "/v2/Prize/PrizeExchange?Uid=10001&Key=" + k + "&PrizeId=501", {}},
        {23, [](M& a) { a.requestExchangeRedPkg(9); }, "POST", "/v2/CashEnvelope/Reward?Uid=10001&Key=" + k + "&CashEnvelopeId=9", {}},
        {24, [](M& a) { a.requestChangeEnterRankStatus(1, 3); }, "POST", "/v2/Rank/EditRBStatus?Uid=10001&Key=" + k + "&RBStatus=1&Type=3", {}},
        {25, [](M& a) { a.requstGetRankData(12); }, "GET", "/v2/Ranking/12/current?Uid=10001&Key=" + k, {}},
        {26, [](M& a) { a.requstCanAddRechargeLimit(); }, "GET", "/v2/recharge/rechargeLimit?Uid=10001&Key=" + k, {}},
        {27, [](M& a) { a.requstAddRechargeLimit(1, 500, "110101199001011234", "13812345678"); }, "POST", "/v2/recharge/rechargeLimit?Uid=10001&Key=" + k + "&UserType=1&Credit=500&AppId=7&IdNum=110101199001011234&PhoneNum=13812345678", {}},
        {28, [](M& a) { a.requstCertification("11010119900101123X", "张三"); }, "POST", "/v2/Security/IdCard?Uid=10001&Key=" + k + "&IdNum=11010119900101123X&RealName=%E5%BC%A0%E4%B8%89", {}},
        {29, [](M& a) { a.requstCheckIdAndCode(500, "110101199001011234", "13812345678", "012345"); }, "GET", "/v2/recharge/rechargeLimitVerify?Uid=10001&Key=" + k + "&Credit=500&IdNum=110101199001011234&PhoneNum=13812345678&VerifyCode=012345", {}},
        {30, [](M& a) { a.requestGetSavingBoxInfo(3); }, "GET", "/v2/SavingBox/Value?Uid=10001&Key=" + k + "&SavingBoxId=3", {}},
        {31, [](M& a) { a.requestGetMonthCardInfo(); }, "GET", "/v2/MonthCard2/List?Uid=10001&Key=" + k, {}},
        {32, [](M& a) { a.requestGetMonthCardReward(131); }, "POST", "/v2/MonthCard2/131/DailyReturn?Uid=10001&Key=" + k, {}},
        {33, [](M& a) { a.requestMonthCardCheckMobile("0789", "13812345678"); }, "POST", "/v2/MonthCard2/SmsVerify?Uid=10001&Key=" + k + "&PhoneNum=13812345678&VerifyCode=0789", {}},
        {34, [](M& a) { a.requestUpdateAccount(); }, "POST", "/v2/User/Guest/GenerateAccountAndPwd", "ProductKey=410&ClientKey=serial-9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        size_t before = http->sent().size();
        c.call(api());
        ASSERT_EQ(http->sent().size(), before + 1);
        EXPECT_EQ(last().method, c.method);
        EXPECT_EQ(last().url, base + c.target);
        EXPECT_EQ(last().body, c.body);
        EXPECT_EQ(last().header("Content-Type"), "") << "this client sets no content type";

        // The reply reaches the handler of the row's id, with the flag and the reply.
        std::optional<int> heard;
        api().registEventHandler(c.eventId, this, [&](bool ok, const core::Value& reply) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(core::member(reply.json(), "IsSuccess"), true);
            heard = c.eventId;
        });
        answerLast(R"({"IsSuccess":true})");
        EXPECT_EQ(heard, c.eventId);
        api().removeEventHandler(c.eventId, this);
    }
    EXPECT_EQ(M::EVENT_UPDATE_ACCOUNT, 34) << "34 kinds, numbered from 1";
}

TEST_F(FishApiFixture, RegistryLastOwnerAnswersAndIsReadAtReplyTime) {
    std::vector<std::string> calls;
    auto record = [&](std::string who) {
        return [&calls, who](bool ok, const core::Value&) { calls.push_back(who + (ok ? " ok" : " failed")); };
    };
    int button = 0, dialog = 0;
    // A dialog over the button takes the kind; the button hears it again once the dialog closes.
    api().registEventHandler(M::EVENT_REQUEST_GAME_RELIEF_INFO, &button, record("button"));
    api().registEventHandler(M::EVENT_REQUEST_GAME_RELIEF_INFO, &dialog, record("dialog"));
    api().requestGameReliefInfo();
    answerLast("{}");
    api().removeEventHandler(M::EVENT_REQUEST_GAME_RELIEF_INFO, &dialog);
    api().requestGameReliefInfo();
    answerLast("{}");
    EXPECT_EQ(calls, (std::vector<std::string>{"dialog ok", "button ok"}));

    // An owner registering again replaces its own handler and keeps its place;
    // removing an owner that is not the last leaves the last one answering.
    calls.clear();
    api().registEventHandler(M::EVENT_REQUEST_GAME_RELIEF_INFO, &dialog, record("dialog"));
    api().registEventHandler(M::EVENT_REQUEST_GAME_RELIEF_INFO, &dialog, record("dialog again"));
    api().removeEventHandler(M::EVENT_REQUEST_GAME_RELIEF_INFO, &button);
    api().requestGameReliefInfo();
    answerLast("{}");
    EXPECT_EQ(calls, std::vector<std::string>{"dialog again ok"});

    // Sent, then the last handler removed: the reply is dropped.
    api().requestGameReliefInfo();
    api().removeEventHandler(M::EVENT_REQUEST_GAME_RELIEF_INFO, &dialog);
    answerLast("{}");
    EXPECT_EQ(calls.size(), 1u);

    // Sent first, registered before the reply: heard. Both task kinds answer one id.
    calls.clear();
    api().requstTaskInfo();
    api().requstTaskInfoWithType(2);
    api().registEventHandler(M::EVENT_REQUEST_TASK_INFO, this, record("task"));
    answerLast("", 500);
    answerLast("[]");
    EXPECT_EQ(calls, (std::vector<std::string>{"task failed", "task ok"}));

    // An empty body completes with no reply; a transport failure calls once with false.
    calls.clear();
    api().registEventHandler(M::EVENT_REQUEST_GET_MONTHCARD_INFO, this, [&](bool ok, const core::Value& reply) {
        calls.push_back(std::string(ok ? "ok" : "failed") + (reply.isNil() ? " nil" : " reply"));
    });
    api().requestGetMonthCardInfo();
    answerLast("");
    api().requestGetMonthCardInfo();
    engine::HttpReply down;
    down.error = engine::HttpError::Network;
    for (const auto& r : http->inFlight())
        if (r->inFlight()) r->complete(down);
    core::theFrameInbox().deliver();
    EXPECT_EQ(calls, (std::vector<std::string>{"ok nil", "failed nil"}));

    // A new load starts with an empty registry; a reply to the old load is dropped.
    api().requestGetMonthCardInfo();
    M::deleteInstance();
    theSunvaleApiEventMgr = M::getInstance();
    answerLast("{}");
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(FishApiFixture, EveryValueIsEncodedOnceAndTheSessionKeyStaysOffPlainHttp) {
    api().requestBindMobile("a&b=c", "138 0000");
    EXPECT_EQ(last().body, "UserId=10001&SessionKey=" + std::string(kKey) + "&Code=a%26b%3Dc&Tel=138+0000&AppId=7");
    api().requstGetRankData(core::Value("1/../2"));
    EXPECT_EQ(last().url, base + "/v2/Ranking/1%2F..%2F2/current?Uid=10001&Key=" + kKey);
    api().requstRedPkgExchange(core::Value("7&Uid=1"));
    EXPECT_EQ(last().body, "Uid=10001&Key=" + std::string(kKey) + "&PrizeTemplateId=7%26Uid%3D1&AppId=7&AristocratSchemeId=1");

    // The same instance over a plain-http address to another machine sends nothing.
    M::deleteInstance();
    harness.runtime().rt().configMgr().setUrl(hall::ConfigUrlIndex::CONFIG_URL_API_DOMAIN, "http://api.vexo.example");
    theSunvaleApiEventMgr = M::getInstance();
    std::optional<bool> outcome;
    api().registEventHandler(M::EVENT_REQUEST_RED_PKG_TASK, this, [&](bool ok, const core::Value&) { outcome = ok; });
    size_t before = http->sent().size();
    api().requestRedPkgTask();
    EXPECT_EQ(http->sent().size(), before);
    EXPECT_FALSE(outcome.has_value()) << "not inside the call";
    core::theFrameInbox().deliver();
    EXPECT_EQ(outcome, false);
}

TEST_F(FishApiFixture, ReliefSignatureComesFromTheOneSaltSetting) {
    // Known answer: MD5 of the key followed by the salt, lower-case hex.
    EXPECT_EQ(M::reliefSignKey(), runtime::MD5String(std::string(kKey) + kSalt));
    EXPECT_EQ(M::reliefSignKey(), hall::theVexoApiRequest->getSignKey()) << "the hall's relief requests sign alike";
    EXPECT_EQ(runtime::MD5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    runtime::theMyself->setSessionKey("other");
    EXPECT_EQ(M::reliefSignKey(), runtime::MD5String(std::string("other") + kSalt)) << "computed afresh";
}

TEST_F(FishApiFixture, UpdateAccountWithoutAGuestSerialSendsNothing) {
    hall::LoginStore::setGuestSerial("");
    bool heard = false;
    api().registEventHandler(M::EVENT_UPDATE_ACCOUNT, this, [&](bool, const core::Value&) { heard = true; });
    api().requestUpdateAccount();
    core::theFrameInbox().deliver();
    EXPECT_TRUE(http->sent().empty());
    EXPECT_FALSE(heard);
}

TEST_F(FishApiFixture, RecommendedUsersAreStoredSortedByFirstLabelAndSentOnTheHub) {
    auto listener = core::make<Listener>();
    std::vector<bool> heard;
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_RECOMMEND_USERS, listener.get(),
                                             [&](const core::Args& v) { heard.push_back(core::arg(v, 0).toBool()); });
    api().requestRecommendUsers();
    EXPECT_EQ(last().url, base + "/v2/friends/recommends?Uid=10001&Key=" + kKey + "&AppId=7");
    answerLast(R"({"IsSuccess":true,"Lables":{"1":"钓鱼"},"RecommendUsers":[
        {"Id":1,"Lables":[3]},{"Id":2},{"Id":3,"Lables":[1,9]},{"Id":4,"Lables":[]}]})");
    ASSERT_TRUE(hall::theHallDataMgr->recommendUsers);
    std::vector<int> order;
    for (const auto& u : *hall::theHallDataMgr->recommendUsers) order.push_back(u["Id"].get<int>());
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1})) << "no labels sorts as 0";
    EXPECT_EQ((*hall::theHallDataMgr->recommendUsersLabel)["1"], "钓鱼");

    // An unsuccessful reply keeps the store and still reaches the hub.
    api().requestRecommendUsers();
    answerLast(R"({"IsSuccess":false,"RecommendUsers":[]})");
    EXPECT_EQ(hall::theHallDataMgr->recommendUsers->size(), 4u);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace marlinor
