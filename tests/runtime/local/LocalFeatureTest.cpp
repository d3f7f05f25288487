// What a feature of the local backend builds on: its own requests and routes,
// and per-user data kept atomically in the account file.
#include <httplib.h>

#include "runtime/Runtime.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalAccount;
using runtime::local::LocalAccounts;
using W = runtime::local::LocalWebService;

class LocalFeatureTest : public LocalFixture {};

TEST_F(LocalFeatureTest, AnUpdateIsKeptWholeOrNotAtAll) {
    const std::string file = runtime::local::LocalDeployment::accountFile(dir.string());
    int64_t user = 0;
    {
        // The account starts with 100 wealth, 5 gold and one of item 7. The update below leaves
        // 100 - 40 = 60 wealth and 1 + 2 = 3 of the item.
        LocalAccounts accounts(file, {100, 5, 0, 0, {{7, 1}}, ""});
        user = accounts.registerGuest("serial-1").created->userId;
        EXPECT_TRUE(accounts.update(user, [](LocalAccount& a) {
            a.wealth -= 40;
            a.items[7] += 2;
            a.features["mail"] = {{"read", {1, 2}}};
            return true;
        }));
        // The whole text is compared, so a refused change may not leave a trace anywhere in the
        // file, not just in the balance.
        const std::string before = fileText();
        // A refusal, a balance or count below 0, and a changed id all leave the account as it was.
        struct Case {
            const char* what;
            // Works on the account it is given and answers whether to keep the result. Even after
            // true, the store still checks the result.
            std::function<bool(LocalAccount&)> change;
        } cases[] = {
            {"refused", [](LocalAccount& a) { a.wealth = 1; return false; }},
            {"wealth below 0", [](LocalAccount& a) { a.features["x"] = 1; a.wealth -= 61; return true; }},
            {"item below 0", [](LocalAccount& a) { a.items[7] -= 4; return true; }},
            {"other user", [](LocalAccount& a) { ++a.userId; return true; }},
            {"features not an object", [](LocalAccount& a) { a.features = 3; return true; }},
        };
        // The rows run one after another on one account, so each needs the one before to have left
        // 60 wealth and three of item 7: 60 - 61 and 3 - 4 both give -1. The wealth row also sets
        // a feature, which must be dropped together with the balance.
        for (const auto& c : cases) {
            EXPECT_FALSE(accounts.update(user, c.change)) << c.what;
            EXPECT_EQ(accounts.find(user)->wealth, 60) << c.what;
            EXPECT_EQ(fileText(), before) << c.what;
        }
        EXPECT_FALSE(accounts.update(user + 100, [](LocalAccount&) { return true; })) << "no such user";
    }
    LocalAccounts reread(file, {});
    const auto a = reread.find(user);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->wealth, 60);
    EXPECT_EQ(a->items.at(7), 3);
    EXPECT_EQ(a->features["mail"]["read"], core::Json::array({1, 2}));
}

TEST_F(LocalFeatureTest, ASignedInRouteAnswersOnlyTheCurrentSessionKeyAndPassesItsCaptures) {
    Client c(dir);
    auto& web = c.deployment->webService();
    // The bracketed part of the pattern reaches the handler as captures.at(0), and the user comes
    // from the session that was checked.
    web.serve(W::Post, R"(/v2/Thing/(\d+))", W::SignedIn, [](const W::Call& call) {
        return core::Json{{"IsSuccess", true}, {"User", call.user}, {"Id", call.captures.at(0)},
                          {"Name", call.text("Name")}};
    });
    ASSERT_TRUE(c.deployment->startWebService(c.rt->configMgr()));
    c.loginPlayer1();
    const int64_t user = c.rt->myself().GetId();
    ASSERT_NE(user, 0);
    // Set after the login, so that the key known to the test is the account's current one.
    c.deployment->plaza().accounts().setSessionKey(user, "k-1");
    WebClient http(web);
    auto ask = [&](const std::string& key) {
        // The body is form encoded: %E9%B1%BC is the three UTF-8 bytes of the one character
        // expected back in Name.
        auto res = http.Post("/v2/Thing/42", "Uid=" + std::to_string(user) + "&Key=" + key + "&Name=%E9%B1%BC",
                             "application/x-www-form-urlencoded");
        EXPECT_TRUE(res);
        // A failed request has no body to read, and parsing without exceptions turns a malformed
        // one into a failed check, not a throw.
        return res ? core::Json::parse(res->body, nullptr, false) : core::Json();
    };
    EXPECT_EQ(ask("k-0")["IsSuccess"], false);
    const auto ok = ask("k-1");
    EXPECT_EQ(ok["User"], user);
    // Captures are text, so this is "42" and not the number.
    EXPECT_EQ(ok["Id"], "42");
    EXPECT_EQ(ok["Name"], "鱼");
}

TEST_F(LocalFeatureTest, AServedRequestIsAnsweredAtTheNextFrameNotInsideTheRequest) {
    Client c(dir);
    std::vector<int64_t> heard;
    c.deployment->plaza().serve("SendMallQueryItemList",
                                [&](runtime::Runtime&, const runtime::Request& r) { heard.push_back(r.args.at(0).toInt()); });
    // The call returns with the request merely queued. The handler runs when frames are delivered,
    // so a caller never gets its answer in the middle of its own call.
    c.rt->plaza().SendMallQueryItemList(14);
    EXPECT_TRUE(heard.empty());
    c.deliverAll();
    EXPECT_EQ(heard, std::vector<int64_t>{14});
}

}  // namespace
}  // namespace localtest
