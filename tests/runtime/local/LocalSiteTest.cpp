// The local deployment's web site: every page address the client opens gets a
// real page of the shipped site, anything else the site's not-found page, and
// the red-packet payout link answers with the site's receipt.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "runtime/local/LocalSite.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalSite;

// Loads the shipped site and asks it for pages by root and path, first directly through
// LocalSite::page and then over HTTP through a running deployment. The direct tests run rows
// through page() and identify a page by its title element, since a wrong page would also be HTML.
// The HTTP test carries one account through a red-packet exchange, whose steps depend on each
// other: login, session key, items, exchange, then the payout link, with the exchange log read
// before and after it is opened.
class LocalSiteTest : public LocalFixture {};

TEST_F(LocalSiteTest, EveryPageTheClientOpensIsOneOfTheSitesOwn) {
    auto site = LocalSite::load(GC_RES_DIR "/site");
    // Each row holds a site root, a path and the title expected there. Several rows share a title,
    // so one page may be reached by more than one root or spelling, as with the doubled slash
    // before privacy.html.
    struct Case {
        const char* root;
        const char* rest;  // the path after the root, as the client writes it
        const char* title;
    };
    const Case cases[] = {
        {"site", "", "游戏中心"},  // register, QQ login and the official website
        {"site", "/Agreement/index.html", "用户协议"},
        {"site", "/Agreement//privacy.html", "隐私政策"},
        {"site", "/notice/userargeement.html", "用户协议"},
        {"site", "/notice/privacyclause.html", "隐私政策"},
        {"m", "/notice/userargeement.html", "用户协议"},
        {"m", "/notice/jh.html", "家长监护"},
        {"site", "/notice/jh.html", "家长监护"},
        {"site", "/gamerule/1001.html", "游戏帮助"},
        {"m", "/gamerule/41001.html", "捕鱼帮助"},
        {"site", "/security/index", "忘记密码"},
        {"password", "/", "忘记密码"},
        {"site", "/user/IdCardBind/mobile", "实名认证"},
        {"site", "/realname/", "实名认证"},
        {"service", "/", "在线客服"},
        {"activity", "/", "精彩活动"},
        {"site", "/register.html", "注册账号"},
        {"site", "/wx/wx_fx.html", "分享游戏"},
    };
    for (const auto& c : cases) {
        const auto page = site->page(c.root, c.rest);
        EXPECT_EQ(page.status, 200) << c.root << c.rest;
        EXPECT_EQ(page.contentType, "text/html; charset=utf-8") << c.root << c.rest;
        // The title decides which page came back; status and content type are the same for each
        // row.
        EXPECT_NE(page.body.find(std::string("<title>") + c.title + "</title>"), std::string::npos) << c.root << c.rest;
    }
    // A file that is not a page keeps its own content type instead of the HTML one.
    const auto picture = site->page("site", "/images/emblem.png");
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.contentType, "image/png");
}

TEST_F(LocalSiteTest, AnythingElseIsTheNotFoundPage) {
    auto site = LocalSite::load(GC_RES_DIR "/site");
    struct Case {
        const char* root;
        const char* rest;
    };
    // The rows cover a rule number without a page, paths with parent-directory parts, the
    // site.json file itself, a root the site doesn't have and an unknown name under a known root.
    const Case cases[] = {
        {"site", "/gamerule/9999.html"}, {"site", "/../site.json"}, {"site", "/site.json"},
        {"market", "/"},                 {"site", "/Agreement/../../x"}, {"m", "/nothing"},
    };
    for (const auto& c : cases) {
        const auto page = site->page(c.root, c.rest);
        EXPECT_EQ(page.status, 404) << c.root << c.rest;
        // The 404 still carries a readable page in its body, so a browser has something to show.
        EXPECT_NE(page.body.find("<title>页面不存在</title>"), std::string::npos) << c.root << c.rest;
    }
    // A folder with no table is an empty site, not a crash.
    auto none = LocalSite::load((dir / "nothing").string());
    // load() returns a usable object even for a missing folder, so callers can ask it for pages
    // without a separate check; its root pattern is then empty.
    EXPECT_EQ(none->page("site", "/").status, 404);
    EXPECT_EQ(none->rootPattern(), "");
}

TEST_F(LocalSiteTest, TheServiceAnswersThePagesAndThePayoutReceipt) {
    // FileUtils is a process-wide singleton. Its resource root is pointed at the shipped resources
    // only while the Client is constructed and is then put back, or later tests would resolve
    // files against the wrong folder.
    auto& files = *engine::FileUtils::getInstance();
    const std::string root = files.getDefaultResourceRootPath();
    files.setDefaultResourceRootPath(GC_RES_DIR);
    core::Json settings = testSettings();
    settings["features"]["redPackets"] = core::Json::parse(
        R"({"templates": [{"PrizeTemplateId": 34, "PrizeName": "1元微信红包", "Sort": 1, "price": 10, "kind": "weixin"}]})");
    Client c(dir, settings);
    files.setDefaultResourceRootPath(root);
    auto& web = c.deployment->webService();
    ASSERT_TRUE(c.deployment->startWebService(c.rt->configMgr()));
    // The service's own path before the site's (the base may carry one).
    const std::string base = web.baseUrl().substr(std::string("http://127.0.0.1:").size() + std::to_string(web.port()).size());
    // This client knows only host and port, so each path below must begin with base. With port
    // 8080, 17 characters of scheme and host plus 4 of port are cut from baseUrl(), leaving the
    // path, which may be empty.
    httplib::Client http("127.0.0.1", web.port());

    // Neither the doubled slash nor the query string may keep the page from being found.
    auto agreement = http.Get((base + "/site/Agreement//privacy.html?1559097373").c_str());
    ASSERT_TRUE(agreement);
    EXPECT_EQ(agreement->status, 200);
    EXPECT_NE(agreement->body.find("<title>隐私政策</title>"), std::string::npos);
    auto missing = http.Get((base + "/m/gamerule/1.html").c_str());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    c.loginPlayer1();
    const int64_t user = c.rt->myself().GetId();
    ASSERT_NE(user, 0);
    // The key is set by hand so that the signed requests below can name it; Uid and Key must match
    // this account.
    c.deployment->plaza().accounts().setSessionKey(user, "k-1");
    // Ten of item 41030 is the same figure as the price of template 34 in the settings above.
    c.deployment->accounts()->update(user, [](runtime::local::LocalAccount& a) {
        a.items[41030] = 10;
        return true;
    });
    const std::string signedIn = "Uid=" + std::to_string(user) + "&Key=k-1";
    auto exchanged = http.Post((base + "/v2/Prize/ItemExchangePrize").c_str(), signedIn + "&PrizeTemplateId=34",
                               "application/x-www-form-urlencoded");
    ASSERT_TRUE(exchanged);
    const core::Json reply = core::Json::parse(exchanged->body, nullptr, false);
    const std::string link = core::jsonText(core::member(reply, "RedirectUrl"));
    // rfind with position 0 is a starts-with test. It must stop the test on failure, because the
    // substr that builds the path below relies on this prefix being there.
    ASSERT_EQ(link.rfind(web.baseUrl() + "/v2/Prize/Payout/", 0), 0u) << exchanged->body;
    // Fetches the exchange log anew on each call and reads its first record. A failed request or
    // an empty list gives -1, which can't be mistaken for the states 0 and 1.
    auto status = [&] {
        auto records = http.Get((base + "/v2/Prize/PrizeExchangeLogList?" + signedIn +
                                 "&PrizeExchangeType=2&PageIndex=1&PageSize=10").c_str());
        EXPECT_TRUE(records);
        const core::Json list = records ? core::Json::parse(records->body, nullptr, false) : core::Json();
        const core::Json& items = core::member(list, "Items");
        return items.is_array() && !items.empty() ? core::jsonInt(core::member(items[0], "PrizeStatus")) : -1;
    };
    EXPECT_EQ(status(), 0);  // under review until the link is opened

    const std::string path = link.substr(std::string("http://127.0.0.1:").size() + std::to_string(web.port()).size());
    // Opening the link is what completes the payout: the same record goes from 0 to 1.
    auto receipt = http.Get(path.c_str());
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->status, 200);
    EXPECT_NE(receipt->body.find("<title>红包已领取</title>"), std::string::npos);
    EXPECT_EQ(status(), 1);
    // The link works once; a second opening gets a 404 with its own title rather than the receipt.
    auto again = http.Get(path.c_str());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 404);
    EXPECT_NE(again->body.find("<title>红包不存在或已领取</title>"), std::string::npos);
}

}  // namespace
}  // namespace localtest
