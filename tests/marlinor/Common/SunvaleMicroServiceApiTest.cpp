// The fishing app's micro-service requests on the hall's one client: every
// request with its method, path, query, body and action header, the fishing
// numbering kept apart from the hall's, delivery rules and the user labels.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/FrameInbox.h"
#include "hall/boot/HallInit.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/SunvaleMicroServiceApi.h"
#include "runtime/Myself.h"
#include "support/hall/HallApiFixture.h"

namespace marlinor {
namespace {

using S = SunvaleMicroServiceApi;

constexpr const char* kEndpoint = "https://ms.sunvale.local";

struct Screen : core::Ref {};

class FishMicroFixture : public hall::test::HallApiFixture {
protected:
    void SetUp() override {
        logIn("abcdefabcdefabcdefabcdefabcdef12");
        hall::HallInit::run();
        hall::theMicroServiceApi->setApiDomain("https://hall.vexo.local");
        hall::theMicroServiceApi->setApiStage("test");
        S::setEndpoint(std::string(kEndpoint) + "//");
        api = std::make_unique<S>(*hall::theMicroServiceApi);
    }
    void TearDown() override {
        api.reset();
        S::setEndpoint("");
        HallApiFixture::TearDown();
    }
    // The newest request answered, and the frame that delivers the answer.
    void answerLast(const std::string& body, int status = 200) {
        answerNewest(status, body);
        core::theFrameInbox().deliver();
    }

    std::unique_ptr<S> api;
};

struct MsCase {
    int eventId;  // 0: answered through the callback
    std::function<void(S&)> call;
    const char* method;
    std::string path;  // after the endpoint, with the query
    std::optional<core::Json> body;
    std::string action;  // "" when none
};

TEST_F(FishMicroFixture, EveryRequestWithMethodPathQueryBodyAndAction) {
    EXPECT_EQ(hall::theMicroServiceApi->getApiDomain(), kEndpoint) << "the shared client points at the fishing endpoint";
    EXPECT_EQ(hall::theMicroServiceApi->getApiStage(), "prod");
    const std::string spm = hall::theVexoAppHelper->getSpm();
    std::vector<MsCase> cases = {
        {1, [](S& a) { a.requestCarveUpActivityInfo(12); }, "GET", "/activity/rewardshare/12", {}, ""},
        {2, [](S& a) { a.requestCarveUpReceiveReward(12); }, "PUT", "/activity/rewardshare/12", {}, "reward"},
        {3, [](S& a) { a.requestRecallUsersActivityInfo(13); }, "POST", "/activity/recall/13", {}, ""},
        {4, [](S& a) { a.requestRecallUsersReceiveReward(13); }, "PUT", "/activity/recall/13", {}, "reward"},
        {5, [](S& a) { a.requestMailListDetail(3); }, "GET", "/user/mail?mail_type=3", {}, ""},
        {5, [](S& a) { a.requestMailListDetail(); }, "GET", "/user/mail", {}, ""},
        {6, [](S& a) { a.requestMailIdRead(core::Value("m1")); }, "PUT", "/user/mail/m1", {}, "readed"},
        {6, [](S& a) { a.requestMailIdRead(); }, "PUT", "/user/mail/", {}, "readed"},
        {7, [](S& a) { a.requestMailIdDetele(core::Value("m1")); }, "DELETE", "/user/mail/m1", {}, ""},
        {8, [](S& a) { a.requestGetFirstSysRecommendList(10); }, "GET", "/individual/user/friends?limit=10", {}, "first_recommend"},
        {9, [](S& a) { a.requestGetSysRecommendList(20); }, "GET", "/individual/user/friends?limit=20", {}, "recommend"},
        {10, [](S& a) { a.requestGuestRegister("dev-1"); }, "PUT", "/account/guest", core::Json{{"product_key", 410}, {"client_key", "dev-1"}, {"spm", spm}}, "login"},
        {11, [](S& a) { a.requestMailIdDetail(core::Value("m2")); }, "GET", "/user/mail/m2", {}, ""},
        {12, [](S& a) { a.requestMailListDetele(); }, "DELETE", "/user/mail", {}, ""},
        {13, [](S& a) { a.requestMailIdReceive(core::Value("m3")); }, "PUT", "/user/mail/m3/attachment", {}, ""},
        {14, [](S& a) { a.requestMailListReceive(); }, "PUT", "/user/mail/attachment", {}, ""},
        {15, [](S& a) { a.requestMailListRead(); }, "PUT", "/user/mail/", {}, "readed"},
        {16, [](S& a) { a.requestRandomNickname(); }, "GET", "/user/random_nickname", {}, ""},
        {0, [](S& a) { a.requestSMS("13812345678", 1, [](bool, const core::Value&) {}); }, "POST", "/user/sms_code", core::Json{{"phone_num", "13812345678"}, {"type", 1}}, ""},
        {17, [](S& a) { a.requestGetBindMobile(); }, "GET", "/user/sms_code", {}, ""},
        {18, [](S& a) { a.requestModifyNickname("鱼王"); }, "PUT", "/user/nickname", core::Json{{"new_nickname", "鱼王"}}, "update"},
        {19, [](S& a) { a.requestUpgradeAccount("acc", "pw", "0123"); }, "PUT", "/user/guest", core::Json{{"account", "acc"}, {"password", "pw"}, {"sms_code", "0123"}}, "upgrade"},
        {20, [](S& a) { a.requestGetUserLabers(); }, "GET", "/individual/user/labels?type=S001", {}, "get"},
    };
    auto screen = core::make<Screen>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        size_t before = http->sent().size();
        c.call(*api);
        ASSERT_EQ(http->sent().size(), before + 1);
        EXPECT_EQ(last().method, c.method);
        EXPECT_EQ(last().url, kEndpoint + c.path);
        if (c.body)
            EXPECT_EQ(core::Json::parse(last().body.value_or("null")), *c.body);
        else
            EXPECT_EQ(last().body, std::nullopt);
        EXPECT_EQ(last().header("action"), c.action);
        EXPECT_EQ(last().header("x-vexo-stage"), "prod");
        EXPECT_EQ(last().header("x-vexo-userid"), "10001");
        if (!c.eventId) continue;
        std::optional<int> heard;
        api->registerEventHandler(c.eventId, screen.get(), [&](const core::Args& v) {
            EXPECT_TRUE(core::arg(v, 0).toBool());
            heard = c.eventId;
        });
        answerLast(R"({"success":true,"data":{"data":[]}})");
        EXPECT_EQ(heard, c.eventId);
        api->removeEventHandler(screen.get(), c.eventId);
    }
}

TEST_F(FishMicroFixture, FishingIdsLiveApartFromTheHallsOwn) {
    auto hallScreen = core::make<Screen>();
    auto fishScreen = core::make<Screen>();
    std::vector<std::string> heard;
    hall::theMicroServiceApi->registerEventHandler(hall::MicroServiceApi::EVENT_MAIL_ID_READ, hallScreen.get(),
                                                   [&](const core::Args&) { heard.push_back("hall read"); });
    // The fishing id 7 is its mail delete; the hall's 7 is its mail read.
    api->registerEventHandler(S::EVENT_MAIL_ID_DELETE, fishScreen.get(),
                              [&](const core::Args&) { heard.push_back("fish delete"); });
    api->registerEventHandler(S::EVENT_MAIL_ID_READ, fishScreen.get(),
                              [&](const core::Args&) { heard.push_back("fish read"); });
    hall::theMicroServiceApi->requestMailIdRead(core::Value("m1"));
    answerLast("{}");
    api->requestMailIdRead(core::Value("m1"));
    answerLast("{}");
    EXPECT_EQ(heard, (std::vector<std::string>{"hall read", "fish read"}));
    EXPECT_EQ(static_cast<int>(S::EVENT_USER_LABELS), 20);

    // The bound extension keeps its handlers across reloads of the package
    // and applies its endpoint and stage again.
    S::bind();
    theSunvaleMicroServiceApi->registerEventHandler(S::EVENT_MAIL_ID_READ, fishScreen.get(),
                                                    [&](const core::Args&) { heard.push_back("kept"); });
    hall::theMicroServiceApi->setApiStage("test");
    S::bind();
    EXPECT_EQ(hall::theMicroServiceApi->getApiStage(), "prod");
    EXPECT_TRUE(theSunvaleMicroServiceApi->sendEventHandler(S::EVENT_MAIL_ID_READ));
    EXPECT_EQ(heard.back(), "kept");
    S::unbind();
    EXPECT_EQ(theSunvaleMicroServiceApi, nullptr);
}

TEST_F(FishMicroFixture, DeliveryRules) {
    auto a = core::make<Screen>();
    auto b = core::make<Screen>();
    std::vector<std::string> calls;
    std::optional<bool> nested;
    // Two registrars on id 9 both hear one reply; a repeat by one registrar replaces.
    api->registerEventHandler(9, a.get(), [&](const core::Args&) { calls.push_back("a old"); });
    api->registerEventHandler(9, a.get(), [&](const core::Args&) { calls.push_back("a"); });
    api->registerEventHandler(9, b.get(), [&](const core::Args&) { calls.push_back("b"); });
    api->requestGetSysRecommendList(5);
    answerLast("{}");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    // During delivery of 5 an event raised directly is dropped; the mail type rides along.
    calls.clear();
    api->registerEventHandler(5, a.get(), [&](const core::Args& v) {
        calls.push_back("mail type " + core::arg(v, 2).toText());
        nested = api->sendEventHandler(9);
    });
    api->requestMailListDetail(3);
    answerLast(R"({"success":true,"total_count":0,"data":[]})");
    EXPECT_EQ(calls, std::vector<std::string>{"mail type 3"});
    EXPECT_EQ(nested, false);

    // A failed request is delivered with false and no reply.
    calls.clear();
    api->registerEventHandler(16, a.get(), [&](const core::Args& v) {
        calls.push_back(std::string(core::arg(v, 0).toBool() ? "ok" : "failed") + (core::arg(v, 1).isNil() ? " nil" : ""));
    });
    api->requestRandomNickname();
    answerLast("", 502);
    EXPECT_EQ(calls, std::vector<std::string>{"failed nil"});

    // Removal by registrar alone drops all of its handlers; none given does nothing.
    api->removeEventHandler(nullptr);
    api->removeEventHandler(a.get());
    EXPECT_TRUE(api->sendEventHandler(9)) << "b is still registered";
    b.reset();
    EXPECT_FALSE(api->sendEventHandler(9)) << "a destroyed registrar is skipped";
}

TEST_F(FishMicroFixture, UserLabelsAreStoredAndOnlyASuccessIsDelivered) {
    auto screen = core::make<Screen>();
    int delivered = 0;
    api->registerEventHandler(S::EVENT_USER_LABELS, screen.get(), [&](const core::Args&) { ++delivered; });
    hall::theHallDataMgr->myLabels.reset();
    api->requestGetUserLabers();
    answerLast(R"({"success":false})");
    api->requestGetUserLabers();
    answerLast("", 500);
    EXPECT_EQ(delivered, 0);
    EXPECT_FALSE(hall::theHallDataMgr->myLabels);

    api->requestGetUserLabers();
    answerLast(R"({"success":true,"data":{"data":[{"label":"L1","value":3},{"label":"L2","value":"x"},{"value":1}]}})");
    EXPECT_EQ(delivered, 1);
    ASSERT_TRUE(hall::theHallDataMgr->myLabels);
    EXPECT_EQ(*hall::theHallDataMgr->myLabels, (core::Json{{"L1", 3}, {"L2", "x"}, {"finished", true}}));
}

TEST_F(FishMicroFixture, PathSegmentsAreEncodedOnce) {
    api->requestMailIdDetail(core::Value("a/../b?c"));
    EXPECT_EQ(last().url, std::string(kEndpoint) + "/user/mail/a%2F..%2Fb%3Fc");
    api->requestCarveUpActivityInfo(core::Value("1 2"));
    EXPECT_EQ(last().url, std::string(kEndpoint) + "/activity/rewardshare/1+2");
}

}  // namespace
}  // namespace marlinor
