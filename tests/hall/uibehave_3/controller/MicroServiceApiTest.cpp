// The signed micro-service client: its event table, domain and stage, the
// headers and body of a request, the fallback stamps, and every request of the
// hall with its method, path, query, body, action and event.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "hall/boot/HallInit.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/Myself.h"
#include "support/hall/HallApiFixture.h"

namespace hall {
namespace {

using MS = MicroServiceApi;

// A bare ref-counted object to register handlers under. The table goes by event id and owner, and
// dropping the last reference is how a test lets an owner die.
struct Owner : core::Ref {};

// Handlers are kept per event id and owner, and a send answers true when at least one of them ran.
// The steps share one table, so their order matters: a's handler is taken out by hand first, then
// b is destroyed, which leaves id 1 without a live handler.
TEST(MicroServiceApi, EventTableEdgeCases) {
    MicroServiceApi api;
    auto a = core::make<Owner>();
    auto b = core::make<Owner>();
    std::vector<std::string> calls;
    api.registerEventHandler(1, a.get(), [&](const core::Args&) { calls.push_back("a first"); });
    // Same id and same owner as the registration before, so this one takes its place, while b's
    // under the same id stands beside it. The send below therefore makes two calls, not three.
    api.registerEventHandler(1, a.get(), [&](const core::Args&) { calls.push_back("a second"); });
    api.registerEventHandler(1, b.get(), [&](const core::Args& v) { calls.push_back("b " + core::arg(v, 0).toText()); });
    EXPECT_TRUE(api.sendEventHandler(1, {core::Value(7)}));
    EXPECT_EQ(calls, (std::vector<std::string>{"a second", "b 7"})) << "a later registration replaces";
    EXPECT_FALSE(api.sendEventHandler(2)) << "no handler";

    api.removeEventHandler(a.get(), 1);
    // A null owner is not a wildcard: b's handler is still heard by the next send.
    api.removeEventHandler(nullptr);  // nothing
    calls.clear();
    api.sendEventHandler(1);
    // This send carries no arguments. Reading index 0 of an empty list gives a value with empty
    // text, so only the prefix and its space are recorded.
    EXPECT_EQ(calls, std::vector<std::string>{"b "});
    // Registering does not keep an owner alive. This drops the last reference while the handler is
    // still in the table, so the send has to notice the dead owner instead of calling its handler.
    b.reset();
    EXPECT_FALSE(api.sendEventHandler(1)) << "a destroyed owner is skipped";

    // The carve-up ids have numbers of their own: a mail handler never hears them.
    EXPECT_NE(MS::MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO(), MS::EVENT_MAIL_ID_DETAIL);
    EXPECT_NE(MS::MS_EVENT_CARVE_UP_REQUEST_RECEIVE_REWARD(), MS::EVENT_MAIL_LIST_DETAIL);
    EXPECT_EQ(MS::MS_EVENT_CARVE_UP_REQUEST_RECEIVE_REWARD(), MS::MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO() + 1);
    EXPECT_EQ(MS::EventIdName(MS::MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO()), "MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO");
    // Numbering starts one past the given number: from 0, x gets 1 and y gets 2.
    EXPECT_EQ(MS::creatEnumTable({"x", "y"}, 0), (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
}

// Only one dispatch runs at a time. A send made inside a handler answers false and is not queued
// for later either, so "two" does not appear after the outer send has ended. A handler that needs
// a follow-up event cannot get it by sending directly.
TEST(MicroServiceApi, ASendInsideADispatchIsDroppedAndAThrowClearsTheFlag) {
    MicroServiceApi api;
    auto owner = core::make<Owner>();
    std::vector<std::string> calls;
    // Optional, so that a nested send that answered false can be told from a handler that did not
    // run at all: an unset optional does not equal false.
    std::optional<bool> nested;
    api.registerEventHandler(1, owner.get(), [&](const core::Args&) {
        calls.push_back("one");
        nested = api.sendEventHandler(2);
    });
    api.registerEventHandler(2, owner.get(), [&](const core::Args&) { calls.push_back("two"); });
    EXPECT_TRUE(api.sendEventHandler(1));
    EXPECT_EQ(nested, false);
    EXPECT_EQ(calls, std::vector<std::string>{"one"});

    // The exception goes through to the sender, but the dispatching flag must be cleared on the
    // way out. If it stayed set, later sends would be dropped just like the nested one above.
    api.registerEventHandler(3, owner.get(), [](const core::Args&) { throw std::runtime_error("handler failed"); });
    EXPECT_THROW(api.sendEventHandler(3), std::runtime_error);
    EXPECT_FALSE(api.isDispatching());
    EXPECT_TRUE(api.sendEventHandler(2)) << "the next send runs";
    // Id 2 was answered just before, so a false after this call shows that its handler went with
    // the rest.
    api.removeAllEventHandlers();
    EXPECT_FALSE(api.sendEventHandler(2));
}

TEST(MicroServiceApi, DomainAndStage) {
    MicroServiceApi api;
    // The literal holds a slash, a backslash and a slash after the host, and all three are
    // stripped. Request paths start with a slash of their own, so a kept one would be doubled in
    // the address.
    api.setApiDomain("https://ms.vexo.local/\\/");
    EXPECT_EQ(api.getApiDomain(), "https://ms.vexo.local");
    EXPECT_EQ(api.getApiStage(), "prod");
    api.setApiStage("test");
    // This second call must leave the stage at "test".
    api.setApiStage("");
    EXPECT_EQ(api.getApiStage(), "test");
}

TEST(MicroServiceApi, TheBodyIsAJsonObjectInItsLayout) {
    // The exact text is compared, not just the JSON value: a line break stands before the closing
    // brace, and the Chinese character stays as it is instead of becoming an escape sequence.
    EXPECT_EQ(MS::jsonBody({{"new_nickname", core::Value("鱼")}}), "{\"new_nickname\":\"鱼\"\n}");
    // Three kinds of value in one body: the text has its quote escaped, the number goes without
    // quotes, and the default Value is written as an empty text, not as null and not left out.
    // Pairs keep the order given and are parted by a comma, a line break and a tab.
    std::string body = MS::jsonBody({{"account", core::Value("a\"b")}, {"type", core::Value(2)}, {"x", core::Value()}});
    EXPECT_EQ(body, "{\"account\":\"a\\\"b\",\n\t\"type\":2,\n\t\"x\":\"\"\n}");
    EXPECT_EQ(core::Json::parse(body)["account"], "a\"b") << "a quote cannot break out of its text";
}

class MicroServiceFixture : public test::HallApiFixture {
protected:
    void SetUp() override {
        logIn("abcdefabcdefabcdefabcdefabcdef12");
        HallInit::run();
        // Comes after HallInit::run(), because api() dereferences the global client and needs it
        // to be in place.
        api().setApiDomain("https://ms.vexo.local");
    }
    MicroServiceApi& api() { return *theMicroServiceApi; }
};

TEST_F(MicroServiceFixture, HeadersInTheirOrderAndTheFallbackStamps) {
    // The clock stands 123 ms past a full second so that the fallback stamp shows its rounding.
    // Without the native routine the time is cut to whole seconds and still written in
    // milliseconds: 1767182400123 goes out as 1767182400000.
    core::theClock().setEpochMillis(1767182400123);
    // The method is given in lower case and must be sent as PUT. The query pairs end up in the
    // address, the body pairs in the JSON text, and the last argument becomes the action header.
    api().sendUrl("put", "https://ms.vexo.local/user/nickname", {}, {{"limit", core::Value(5)}},
                  {{"new_nickname", core::Value("鱼")}}, std::string("update"));
    const auto& sent = http->sent().back();
    std::vector<std::string> names;
    for (const auto& [k, v] : sent.headers) names.push_back(k);
    // The order is compared as well as the names. It matters once requests are signed, because the
    // signing routine is handed the headers up to the nonce and not the ones after it.
    EXPECT_EQ(names, (std::vector<std::string>{"action", "x-vexo-version", "x-vexo-appid", "x-vexo-userid",
                                               "x-vexo-sessionkey", "x-vexo-timestamp", "x-vexo-nonce",
                                               "x-vexo-stage", "Content-Type"}))
        << "no signature without the native routine";
    EXPECT_EQ(sent.header("action"), "update");
    EXPECT_EQ(sent.header("x-vexo-version"), "v3");
    EXPECT_EQ(sent.header("x-vexo-appid"), "7");
    EXPECT_EQ(sent.header("x-vexo-userid"), "10001");
    EXPECT_EQ(sent.header("x-vexo-timestamp"), "1767182400000");
    // The fallback nonce differs from request to request, so only its shape is checked: lower-case
    // hex digits in groups of 8, 4, 4, 4 and 12.
    EXPECT_TRUE(std::regex_match(sent.header("x-vexo-nonce"),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << sent.header("x-vexo-nonce");
    EXPECT_EQ(sent.header("x-vexo-stage"), "prod");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.url, "https://ms.vexo.local/user/nickname?limit=5");
    EXPECT_EQ(*sent.body, "{\"new_nickname\":\"鱼\"\n}");
}

TEST_F(MicroServiceFixture, TheNativeRoutinesSignAndStampWhenTheRuntimeHasThem) {
    auto& native = harness.runtime().rt().configMgr();
    std::vector<std::string> signedWith;
    // The routine receives four texts: the address, the headers as JSON, the query as JSON and the
    // body. What it returns goes into x-vexo-sign unchanged.
    native.setMicroServiceSign([&](const std::string& url, const std::string& headers, const std::string& query,
                                   const std::string& body) {
        signedWith = {url, headers, query, body};
        return std::string("SIG");
    });
    native.setMillisecondsString([] { return std::string("1767182400123"); });
    native.setRandomUUID([] { return std::string("nonce-1"); });
    api().requestGetUserLabers();
    const auto& sent = http->sent().back();
    EXPECT_EQ(sent.header("x-vexo-sign"), "SIG");
    EXPECT_EQ(sent.header("x-vexo-timestamp"), "1767182400123");
    EXPECT_EQ(sent.header("x-vexo-nonce"), "nonce-1");
    // An assertion that ends the test, since the indexes below would run past an empty vector if
    // the routine had not been called.
    ASSERT_EQ(signedWith.size(), 4u);
    EXPECT_EQ(signedWith[0], "https://ms.vexo.local/individual/user/labels") << "the address without its query";
    // The address is signed without its query, so the parameters are covered only by this separate
    // JSON text. Both must describe the same request, and the sent address below carries the same
    // type.
    EXPECT_EQ(core::Json::parse(signedWith[2]), core::Json::parse(R"({"type":"S001"})")) << "the type is signed";
    EXPECT_EQ(core::Json::parse(signedWith[1])["x-vexo-nonce"], "nonce-1");
    EXPECT_FALSE(core::Json::parse(signedWith[1]).contains("x-vexo-stage")) << "headers up to the nonce";
    EXPECT_EQ(sent.url, "https://ms.vexo.local/individual/user/labels?type=S001");
}

// Each row registers a handler, makes its request, checks what was sent, answers it and expects
// that one handler to hear true.
TEST_F(MicroServiceFixture, EveryRequestWithItsMethodPathBodyActionAndEvent) {
    struct Row {
        const char* op;
        std::function<void(MicroServiceApi&)> call;
        const char* method;
        const char* url;  // after the domain
        std::vector<std::string> bodyKeys;
        const char* action;  // "" none
        int eventId;
    };
    // Some requests differ only by their action: the two friends rows share method and address and
    // are told apart by first_recommend and recommend. An optional argument left out is handled in
    // two ways: a missing mail type drops the whole query, while a missing mail id leaves the path
    // ending in a slash.
    const Row rows[] = {
        {"requestCarveUpActivityInfo", [](MS& a) { a.requestCarveUpActivityInfo(5); }, "GET", "/activity/rewardshare/5", {}, "", MS::MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO()},
        {"requestCarveUpReceiveReward", [](MS& a) { a.requestCarveUpReceiveReward(5); }, "PUT", "/activity/rewardshare/5", {}, "reward", MS::MS_EVENT_CARVE_UP_REQUEST_RECEIVE_REWARD()},
        {"requestRecallUsersActivityInfo", [](MS& a) { a.requestRecallUsersActivityInfo(6); }, "POST", "/activity/recall/6", {}, "", MS::EVENT_RECALL_USERS_ACTIVITY_INFO},
        {"requestRecallUsersReceiveReward", [](MS& a) { a.requestRecallUsersReceiveReward(6); }, "PUT", "/activity/recall/6", {}, "reward", MS::EVENT_RECALL_USERS_RECEIVE_REWARD},
        {"requestMailListDetail", [](MS& a) { a.requestMailListDetail(2); }, "GET", "/user/mail?mail_type=2", {}, "", MS::EVENT_MAIL_LIST_DETAIL},
        {"requestMailListDetail any type", [](MS& a) { a.requestMailListDetail(); }, "GET", "/user/mail", {}, "", MS::EVENT_MAIL_LIST_DETAIL},
        {"requestMailIdDetail", [](MS& a) { a.requestMailIdDetail(9); }, "GET", "/user/mail/9", {}, "", MS::EVENT_MAIL_ID_DETAIL},
        {"requestMailIdDetail without id", [](MS& a) { a.requestMailIdDetail(); }, "GET", "/user/mail/", {}, "", MS::EVENT_MAIL_ID_DETAIL},
        {"requestMailIdRead", [](MS& a) { a.requestMailIdRead(9); }, "PUT", "/user/mail/9", {}, "readed", MS::EVENT_MAIL_ID_READ},
        {"requestMailListRead", [](MS& a) { a.requestMailListRead(); }, "PUT", "/user/mail", {}, "readed", MS::EVENT_MAIL_LIST_READ},
        {"requestMailIdDetele", [](MS& a) { a.requestMailIdDetele(9); }, "DELETE", "/user/mail/9", {}, "", MS::EVENT_MAIL_ID_DELETE},
        {"requestMailListDetele", [](MS& a) { a.requestMailListDetele(); }, "DELETE", "/user/mail", {}, "", MS::EVENT_MAIL_LIST_DELETE},
        {"requestMailIdReceive", [](MS& a) { a.requestMailIdReceive(9); }, "PUT", "/user/mail/9/attachment", {}, "", MS::EVENT_MAIL_ID_RECEIVE},
        {"requestMailListReceive", [](MS& a) { a.requestMailListReceive(); }, "PUT", "/user/mail/attachment", {}, "", MS::EVENT_MAIL_LIST_RECEIVE},
        {"requestGetFirstSysRecommendList", [](MS& a) { a.requestGetFirstSysRecommendList(10); }, "GET", "/individual/user/friends?limit=10", {}, "first_recommend", MS::EVENT_GET_FIRST_SYS_RECOMMEND_LIST},
        {"requestGetSysRecommendList", [](MS& a) { a.requestGetSysRecommendList(10); }, "GET", "/individual/user/friends?limit=10", {}, "recommend", MS::EVENT_GET_SYS_RECOMMEND_LIST},
        {"requestGuestRegister", [](MS& a) { a.requestGuestRegister("device-1"); }, "PUT", "/account/guest", {"product_key", "client_key", "spm"}, "login", MS::EVENT_GUEST_REGISTER},
        {"requestRandomNickname", [](MS& a) { a.requestRandomNickname(); }, "GET", "/user/random_nickname", {}, "", MS::EVENT_RANDOM_NICK_NAME},
        {"requestGetBindMobile", [](MS& a) { a.requestGetBindMobile(); }, "GET", "/user/sms_code", {}, "", MS::EVENT_GET_BIND_MOBILE},
        {"requestModifyNickname", [](MS& a) { a.requestModifyNickname("鱼"); }, "PUT", "/user/nickname", {"new_nickname"}, "update", MS::EVENT_MODIFY_NICK_NAME},
        {"requestUpgradeAccount", [](MS& a) { a.requestUpgradeAccount("acc", "pw", "1234"); }, "PUT", "/user/guest", {"account", "password", "sms_code"}, "upgrade", MS::EVENT_UPGRADE_ACCOUNT},
    };
    auto owner = core::make<Owner>();
    for (const auto& row : rows) {
        std::vector<bool> heard;
        api().registerEventHandler(row.eventId, owner.get(),
                                   [&](const core::Args& v) { heard.push_back(core::arg(v, 0).toBool()); });
        row.call(api());
        const auto& sent = http->sent().back();
        EXPECT_EQ(sent.method, row.method) << row.op;
        EXPECT_EQ(sent.url, std::string("https://ms.vexo.local") + row.url) << row.op;
        std::vector<std::string> keys;
        // A row without body keys accepts a request with no body as well as one with an empty
        // object. Key order counts too: product_key comes before client_key, which is not
        // alphabetical, so the parsed object has to keep the order of the text.
        if (sent.body) {
            core::Json parsed = core::Json::parse(*sent.body);
            for (const auto& [k, v] : parsed.items()) keys.push_back(k);
        }
        EXPECT_EQ(keys, row.bodyKeys) << row.op;
        EXPECT_EQ(sent.header("action"), row.action) << row.op;
        answerNewest(200, R"({"success":true})");
        EXPECT_EQ(heard, std::vector<bool>{true}) << row.op;
        // The handler holds a reference to this row's heard vector, which ends with the loop body,
        // so it must be taken out before the next row begins.
        api().removeEventHandler(owner.get());
    }
    // The SMS request answers its callback only.
    std::vector<bool> sms;
    api().requestSMS("13800000000", 1, [&](bool ok, const core::Value&) { sms.push_back(ok); });
    EXPECT_EQ(http->sent().back().url, "https://ms.vexo.local/user/sms_code");
    EXPECT_EQ(core::Json::parse(*http->sent().back().body), core::Json::parse(R"({"phone_num":"13800000000","type":1})"));
    // The reply has no success field, yet the callback gets true: for this request the status
    // alone decides.
    answerNewest(200, "{}");
    EXPECT_EQ(sms, std::vector<bool>{true});
}

TEST_F(MicroServiceFixture, UserLabelsAreKeptOnlyFromASuccessfulReply) {
    auto owner = core::make<Owner>();
    int heard = 0;
    api().registerEventHandler(MS::EVENT_USER_LABELS, owner.get(), [&](const core::Args&) {
        ++heard;
        // Checked inside the handler, because a check after the reply could not tell whether the
        // labels were stored before or after the event went out.
        EXPECT_EQ((*theHallDataMgr->myLabels)["finished"], true) << "kept before the event";
    });
    api().requestGetUserLabers();
    // The status is 200 both times, so the success field alone makes the difference. Here it is
    // false: nothing is stored and no event is sent, although the reply does carry a label.
    answerNewest(200, R"({"success":false,"data":{"data":[{"label":"vip","value":1}]}})");
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(theHallDataMgr->myLabels->empty());
    api().requestGetUserLabers();
    // The list of label and value pairs is flattened into one object. Each value keeps its type, 1
    // as a number and "yes" as a text, and finished is added beside them.
    answerNewest(200, R"({"success":true,"data":{"data":[{"label":"vip","value":1},{"label":"newbie","value":"yes"}]}})");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(*theHallDataMgr->myLabels, core::Json::parse(R"({"vip":1,"newbie":"yes","finished":true})"));
}

TEST_F(MicroServiceFixture, NoSessionKeyOverPlainHttpToAnotherMachine) {
    api().setApiDomain("http://ms.vexo.local");
    auto owner = core::make<Owner>();
    std::vector<bool> heard;
    api().registerEventHandler(MS::EVENT_MAIL_LIST_READ, owner.get(),
                               [&](const core::Args& v) { heard.push_back(core::arg(v, 0).toBool()); });
    // The refused request must not reach the transport, yet its listener still gets an answer: it
    // hears false once a tick has passed, so a waiting caller is not left hanging.
    size_t before = http->sent().size();
    api().requestMailListRead();
    EXPECT_EQ(http->sent().size(), before);
    harness.tick();
    EXPECT_EQ(heard, std::vector<bool>{false});
    // Plain http to this machine is allowed, so the same request now goes out and the count rises
    // by exactly one.
    api().setApiDomain("http://127.0.0.1:18081");
    api().requestMailListRead();
    EXPECT_EQ(http->sent().size(), before + 1);
}

}  // namespace
}  // namespace hall
