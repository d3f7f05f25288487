// The loopback web service, asked over real HTTP as the client asks it.
#include "runtime/local/LocalWebService.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

class LocalWebServiceTest : public LocalFixture {
protected:
    void SetUp() override {
        LocalFixture::SetUp();
        client = std::make_unique<Client>(dir);
        ASSERT_TRUE(client->deployment->startWebService(client->rt->configMgr()));
        http = std::make_unique<WebClient>(client->deployment->webService());
    }
    void TearDown() override {
        http.reset();
        client.reset();
        LocalFixture::TearDown();
    }
    core::Json post(const std::string& path, const std::string& body, int expectStatus = 200) {
        auto res = http->Post(path, body, "application/x-www-form-urlencoded");
        EXPECT_TRUE(res) << path;
        if (!res) return nullptr;
        EXPECT_EQ(res->status, expectStatus) << path;
        return core::Json::parse(res->body, nullptr, false);
    }
    std::unique_ptr<Client> client;
    std::unique_ptr<WebClient> http;
};

TEST_F(LocalWebServiceTest, GuestRegistrationCreatesOnceThenListsTheDevicesGuest) {
    auto first = post("/v2/User/Guest2", "ProductKey=410&ClientKey=dev-9%2Cmac-9&Spm=&AppId=1001");
    EXPECT_EQ(first["IsSuccess"], true);
    ASSERT_TRUE(first["UserId"].is_number_integer());
    EXPECT_FALSE(first.contains("UserInfos"));

    // The client comes back with the serial it logged in with (the key's first part).
    for (const char* key : {"dev-9", "dev-9%2Cmac-9"}) {
        auto again = post("/v2/User/Guest2", std::string("ProductKey=410&ClientKey=") + key + "&Spm=&AppId=1001");
        ASSERT_EQ(again["UserInfos"].size(), 1u) << key;
        EXPECT_EQ(again["UserInfos"][0]["UserId"], first["UserId"]);
        EXPECT_EQ(again["UserInfos"][0]["SerialId"], "dev-9");
        EXPECT_EQ(again["UserInfos"][0]["LoginRight"], 1);
    }
    auto empty = post("/v2/User/Guest2", "ProductKey=410&ClientKey=&AppId=1001");
    EXPECT_EQ(empty["IsSuccess"], false);
    // A body far beyond any form the client sends is refused unread.
    auto huge = http->Post("/v2/User/Guest2", "ClientKey=" + std::string(100000, 'x'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
}

TEST_F(LocalWebServiceTest, FreeWealthAnswersOnlyTheUsersCurrentSessionKey) {
    auto guest = post("/v2/User/Guest2", "ProductKey=410&ClientKey=dev-7&AppId=1001");
    const std::string uid = std::to_string(guest["UserId"].get<int64_t>());
    client->deployment->plaza().accounts().setSessionKey(guest["UserId"].get<int64_t>(), "session-1");
    auto get = [&](const std::string& path) {
        auto res = http->Get(path);
        EXPECT_TRUE(res) << path;
        return res ? core::Json::parse(res->body, nullptr, false) : core::Json();
    };
    for (const char* key : {"", "session-0"}) {
        EXPECT_EQ(post("/v2/Game/ReliefWealth", "GameId=410&Uid=" + uid + "&Key=" + key)["IsSuccess"], false) << key;
        EXPECT_EQ(post("/v2/Lottery/DrawResult", "LotteryId=1&Uid=" + uid + "&Key=" + key)["IsSuccess"], false) << key;
    }
    auto draw = post("/v2/Lottery/DrawResult", "LotteryId=1&Uid=" + uid + "&Key=session-1");
    EXPECT_EQ(draw["IsSuccess"], true);
    EXPECT_EQ(draw["Opportunities"], 2);
    auto info = get("/v2/Login/UserInfo?Uid=" + uid + "&Key=session-1&AppId=1001");
    ASSERT_TRUE(info["Lottery"].is_array());
    EXPECT_EQ(info["Lottery"][0]["Id"], 1);
    EXPECT_EQ(info["Lottery"][0]["Count"], 2);
    EXPECT_EQ(get("/v2/Lottery/DrawResults?LotteryId=1&PageSize=30&PageIndex=1&AppId=1001")["IsSuccess"], true)
        << "the winners are public";
    EXPECT_EQ(get("/v2/SavingBox/Amount?GameId=410&Uid=" + uid + "&Key=session-1")["SavingBoxAmount"], 80000);
}

// Only the client, which has the service's address with this start's secret
// from its URL table, reaches a route: a request without the secret, with
// another secret or with the secret in another place is refused first.
TEST_F(LocalWebServiceTest, ARequestWithoutThisStartsSecretReachesNoRoute) {
    const std::string base = client->deployment->webService().basePath();
    ASSERT_EQ(base.size(), 33u);
    std::string other = base;
    other[1] = other[1] == 'a' ? 'b' : 'a';
    for (const std::string& path : {std::string("/v2/Login/ArithmeticValidateCode"), other + "/v2/Login/ArithmeticValidateCode",
                                    "/v2/Login/ArithmeticValidateCode?s=" + base.substr(1), base, base + "x/v2/Login/ArithmeticValidateCode",
                                    "/x" + base + "/v2/Login/ArithmeticValidateCode"}) {
        auto res = http->bare().Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 403) << path;
        EXPECT_EQ(res->body, "") << path;
    }
    auto refused = http->bare().Post("/v2/User/Guest2", "ClientKey=intruder", "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_FALSE(client->deployment->plaza().accounts().loginGuest("intruder")) << "no account was made";
    auto served = http->Get("/v2/Login/ArithmeticValidateCode");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    // The next start has a secret of its own.
    http.reset();
    client = std::make_unique<Client>(dir);
    ASSERT_TRUE(client->deployment->startWebService(client->rt->configMgr()));
    EXPECT_NE(client->deployment->webService().basePath(), base);
}

// The client takes the port at its start and answers once its first frame is
// shown: a request sent in between waits in the port's queue and is answered
// when the service serves.
TEST_F(LocalWebServiceTest, ARequestBeforeTheServiceServesIsAnsweredOnceItDoes) {
    http.reset();
    client = std::make_unique<Client>(dir);
    ASSERT_TRUE(client->deployment->openWebService(client->rt->configMgr()));
    WebClient early(client->deployment->webService());
    std::atomic<bool> answered{false};
    int status = 0;
    std::thread asking([&] {
        auto res = early.Get("/v2/Login/ArithmeticValidateCode");
        status = res ? res->status : -1;
        answered = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(answered) << "nobody answers before the service serves";
    // Joined before any assertion: a thread left joinable would end the whole run.
    const bool served = client->deployment->serveWebService();
    asking.join();
    ASSERT_TRUE(served);
    EXPECT_EQ(status, 200);
}

// One address makes a few accounts at most in a run, however many it asks for.
TEST_F(LocalWebServiceTest, OneAddressMakesAFewAccountsAtMost) {
    int made = 0;
    for (int i = 0; i < 30; ++i)
        if (post("/v2/User/Guest2", "ClientKey=device-" + std::to_string(i))["IsSuccess"] == true) ++made;
    EXPECT_EQ(made, 20);
    auto phone = post("/v2/Login/SmsValidateCode", "Tel=13800000001&ValidateCode=246810");
    EXPECT_EQ(phone["IsSuccess"], false) << "an unknown phone would make one more";
    EXPECT_EQ(post("/v2/User/Guest2", "ClientKey=device-3")["UserInfos"].size(), 1u) << "a known guest still logs in";
}

// Connections that send nothing, or dribble, give their workers up: the
// client's own request is still answered.
TEST_F(LocalWebServiceTest, SlowConnectionsDoNotHoldTheWorkers) {
    std::vector<int> slow;
    for (int i = 0; i < 6; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(client->deployment->webService().port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        const char* partial = "GET /v2/Login/ArithmeticValidateCode HTTP/1.1\r\n";
        ASSERT_GT(::send(fd, partial, std::strlen(partial), 0), 0);
        slow.push_back(fd);
    }
    http->bare().set_read_timeout(20, 0);
    auto res = http->Get("/v2/Login/ArithmeticValidateCode");
    for (auto fd : slow) ::close(fd);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

// Connections that dribble a header line just inside each read time-out give
// their workers up at the connection's deadline: the client's own request is
// answered while they still dribble.
TEST_F(LocalWebServiceTest, DribblingConnectionsGiveTheirWorkersUpAtTheirDeadline) {
    std::atomic<bool> answered{false};
    std::atomic<bool> ranOut{false};
    std::vector<std::thread> dribblers;
    for (int i = 0; i < 4; ++i)
        dribblers.emplace_back([&] {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(static_cast<uint16_t>(client->deployment->webService().port()));
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
            const std::string line = "GET " + client->deployment->webService().basePath() +
                                     "/v2/Login/ArithmeticValidateCode HTTP/1.1\r\n";
            ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
            // A header line a second, for up to 30 s (far past any deadline).
            for (int s = 0; s < 300 && !answered; ++s) {
                if (s % 10 == 9) ::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (!answered) ranOut = true;
            ::close(fd);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the dribblers hold every worker
    http->bare().set_read_timeout(60, 0);
    auto res = http->Get("/v2/Login/ArithmeticValidateCode");
    answered = true;
    for (auto& t : dribblers) t.join();
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_FALSE(ranOut) << "answered only once the dribblers stopped";
}

TEST_F(LocalWebServiceTest, UpdateCheckSaysUpToDateAndUnservedPathsGet404) {
    auto res = http->Get("/v2/AppUpdate?version=1.0-1.0&app=x&channel=release&percentile=7");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    auto reply = core::Json::parse(res->body);
    EXPECT_EQ(reply["version"], "");
    EXPECT_TRUE(reply.contains("path"));
    for (const char* path : {"/v2/NoSuchRoute", "/"}) {
        auto missing = http->Get(path);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404) << path;
    }
}

TEST_F(LocalWebServiceTest, SmsCodeGivesATokenThatListsAndLogsInThePhonesAccount) {
    auto captcha = http->Get("/v2/Login/ArithmeticValidateCode?uid=0&key=&AppId=1001");
    ASSERT_TRUE(captcha);
    EXPECT_FALSE(core::Json::parse(captcha->body)["Base64Str"].get<std::string>().empty());

    auto wrong = post("/v2/Login/SmsValidateCode", "Uid=0&Key=&AppId=1001&ValidateCode=000000&Tel=13912345678");
    EXPECT_EQ(wrong["IsSuccess"], false);
    auto right = post("/v2/Login/SmsValidateCode", "Uid=0&Key=&AppId=1001&ValidateCode=246810&Tel=13912345678");
    ASSERT_EQ(right["IsSuccess"], true);
    ASSERT_EQ(right["UserInfos"].size(), 1u);
    const std::string token = right["Token"];
    const int64_t userId = right["UserInfos"][0]["UserId"];

    auto listed = post("/v2/Login/SmsToken", "Uid=0&Key=&AppId=1001&TokenKey=" + token + "&Tel=13912345678");
    ASSERT_EQ(listed["UserInfos"].size(), 1u);
    EXPECT_EQ(listed["UserInfos"][0]["UserId"], userId);
    EXPECT_EQ(post("/v2/Login/SmsToken", "TokenKey=" + token + "&Tel=13900000000")["IsSuccess"], false);

    // The plaza takes the same token for the phone login.
    auto& pc = client->rt->plazaController();
    pc.setLoginType(runtime::LOGIN_T_MOBILE);
    pc.setUserId(userId);
    pc.setAccessToken(token);
    pc.setLoginMobilephoneNum("13912345678");
    pc.connectPlaza();
    client->deliver();
    EXPECT_EQ(client->rt->myself().GetId(), userId);
    EXPECT_EQ(client->rt->configMgr().GetLastLoginAccount()->loginType, runtime::LOGIN_T_MOBILE);
}

// The port listens from the start; the routes are set up on the service's
// thread. Requests sent at once, from several clients together, all wait for
// them and are answered; a service stopped at once (its thread perhaps still
// setting up) ends.
TEST_F(LocalWebServiceTest, RequestsSentAtOnceAfterTheStartAreAnsweredAndAStopAtOnceEnds) {
    for (int round = 0; round < 3; ++round) {
        http.reset();
        client = std::make_unique<Client>(dir);
        ASSERT_TRUE(client->deployment->startWebService(client->rt->configMgr()));
        std::vector<std::thread> askers;
        std::atomic<int> answered{0};
        for (int i = 0; i < 4; ++i)
            askers.emplace_back([&] {
                WebClient c(client->deployment->webService());
                auto res = c.Post("/v2/Login/CheckArithmeticValidateCode", "", "application/x-www-form-urlencoded");
                if (res && res->status == 200 && core::Json::parse(res->body)["IsSuccess"] == true) ++answered;
            });
        for (auto& t : askers) t.join();
        EXPECT_EQ(answered, 4) << "round " << round;
    }
    client = std::make_unique<Client>(dir);
    ASSERT_TRUE(client->deployment->startWebService(client->rt->configMgr()));
    client.reset();
}

// The fishing lobby's answers: the four pools, each grown by the setting's
// step at every answer.
TEST_F(LocalWebServiceTest, ThePoolsGrowAtEveryAnswer) {
    core::Json settings = testSettings();
    settings["bonusPools"] = {1, 20, 300, 4000};
    settings["bonusPoolGrowth"] = 7;
    http.reset();
    client = std::make_unique<Client>(dir, settings);
    ASSERT_TRUE(client->deployment->startWebService(client->rt->configMgr()));
    http = std::make_unique<WebClient>(client->deployment->webService());
    for (int answer = 1; answer <= 2; ++answer) {
        auto res = http->Get("/v2/Lottery/FishFieldPoolInfo?Uid=1&Key=k&AppId=41601&GameId=416");
        ASSERT_TRUE(res);
        const core::Json j = core::Json::parse(res->body);
        EXPECT_EQ(j["IsSuccess"], true);
        EXPECT_EQ(j["FieldPoolWealth41001"], 1 + 7 * answer);
        EXPECT_EQ(j["FieldPoolWealth41004"], 4000 + 7 * answer);
    }
}

// Numbers from a request or a setting never wrap: an id far out of range is
// no user, and a pool at the top of the range stays there.
TEST_F(LocalWebServiceTest, OutsideNumbersAreCheckedNotWrapped) {
    core::Json settings = testSettings();
    settings["bonusPools"] = {INT64_MAX - 3, INT64_MAX, 0, 5};
    settings["bonusPoolGrowth"] = INT64_MAX;
    http.reset();
    client = std::make_unique<Client>(dir, settings);
    ASSERT_TRUE(client->deployment->startWebService(client->rt->configMgr()));
    http = std::make_unique<WebClient>(client->deployment->webService());
    for (const char* uid : {"1e300", "-1e300", "9223372036854775808", "-9223372036854775809", "nan", "1.5"}) {
        auto res = http->Get(std::string("/v2/Game/ReliefWealth?Uid=") + uid + "&Key=x");
        ASSERT_TRUE(res) << uid;
        EXPECT_EQ(core::Json::parse(res->body)["IsSuccess"], false) << uid;
    }
    for (int answer = 1; answer <= 2; ++answer) {
        auto res = http->Get("/v2/Lottery/FishFieldPoolInfo?Uid=1&Key=k&AppId=41601&GameId=416");
        ASSERT_TRUE(res);
        const core::Json j = core::Json::parse(res->body);
        EXPECT_EQ(j["FieldPoolWealth41001"], INT64_MAX);
        EXPECT_EQ(j["FieldPoolWealth41002"], INT64_MAX);
        EXPECT_EQ(j["FieldPoolWealth41003"], INT64_MAX);
    }
}

// The relief record and the claims are one store's: what a claim used is
// what the next record shows, and the record is the user's own.
TEST_F(LocalWebServiceTest, TheReliefRecordShowsWhatTheClaimsLeft) {
    ASSERT_TRUE(client->deployment->startWebService(client->rt->configMgr()));
    http = std::make_unique<WebClient>(client->deployment->webService());
    client->loginPlayer1();
    const int64_t user = client->rt->myself().GetId();
    client->deployment->plaza().accounts().setSessionKey(user, "k-1");
    ASSERT_TRUE(client->deployment->plaza().accounts().setWealth(user, 500));
    const std::string query = "AppId=1001&Uid=" + std::to_string(user) + "&Key=k-1&GameId=410";
    auto record = [&] {
        auto res = http->Get("/v2/Game/ReliefWealth?" + query);
        EXPECT_TRUE(res);
        return res ? core::Json::parse(res->body) : core::Json();
    };
    EXPECT_EQ(record()["Status"], 0);
    EXPECT_EQ(record()["CurrentCount"], 3);
    EXPECT_EQ(record()["Wealth"], 2000);
    auto claim = http->Post("/v2/Game/ReliefWealth", query, "application/x-www-form-urlencoded");
    ASSERT_TRUE(claim);
    EXPECT_EQ(core::Json::parse(claim->body)["IsSuccess"], true);
    EXPECT_EQ(record()["CurrentCount"], 2);
    EXPECT_EQ(record()["Status"], 1) << "2500 in hand now: not low";
    auto other = http->Get("/v2/Game/ReliefWealth?AppId=1001&Uid=" + std::to_string(user) + "&Key=k-0&GameId=410");
    ASSERT_TRUE(other);
    EXPECT_EQ(core::Json::parse(other->body)["IsSuccess"], false) << "another session key";
}

TEST_F(LocalWebServiceTest, OnlyTheUrlsThatNameTheMarkerPointAtTheService) {
    auto& config = client->rt->configMgr();
    config.setUrl(3, "$local$/");
    config.setUrl(1, "$local$/v2/AppUpdate?version=$appversion$");
    config.setUrl(5, "http://127.0.0.1:9/activity");
    client->deployment->webService().installUrls(config);
    const std::string base = client->deployment->webService().baseUrl();
    EXPECT_EQ(config.GetUrl(3, true), base + "/");
    EXPECT_EQ(config.GetUrl(1, true), base + "/v2/AppUpdate?version=$appversion$");
    EXPECT_EQ(config.GetUrl(5, true), "http://127.0.0.1:9/activity");
}

}  // namespace
}  // namespace localtest
