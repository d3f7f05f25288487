#include "engine/webview/WebView.h"

#include <gtest/gtest.h>

#include "core/FrameInbox.h"
#include "engine/ui/Text.h"
#include "support/engine/Stage.h"
#include "support/engine/http/ScriptedHttpTransport.h"

using engine::ui::WebView;

namespace {

struct WebViewTest : ::testing::Test {
    void SetUp() override {
        core::theFrameInbox().clear();
        WebView::setAllowedHosts({"www.vexo.example", "*.pay.example"});
    }
    void TearDown() override {
        WebView::setAllowedHosts({});
        core::theFrameInbox().clear();
    }
};

TEST_F(WebViewTest, OnlyHttpsAddressesOfConfiguredHostsAreAllowed) {
    struct Case { const char* url; bool allowed; };
    const Case cases[] = {
        {"https://www.vexo.example/Agreement/index.html", true},
        {"HTTPS://WWW.VEXO.EXAMPLE:443/a?b=c", true},
        {"https://m.pay.example/order", true},
        {"https://pay.example/order", false},  // the wildcard is for sub-domains
        {"http://www.vexo.example/", false},
        {"https://www.vexo.example@evil.example/", false},
        {"https://www.vexo.example.evil.example/", false},
        {"https://evil.example/?www.vexo.example", false},
        {"javascript:alert(1)", false},
        {"", false},
        // The local site: only addresses under its base, on plain http.
        {"http://127.0.0.1:4000/site/Agreement//privacy.html?1", true},
        {"http://127.0.0.1:4000?x=1", true},
        {"http://127.0.0.1:4000", false},
        {"http://127.0.0.1:40001/site", false},
        {"http://127.0.0.1:4000@evil.example/", false},
        {"http://localhost:4000/site", false},
        {"http://127.0.0.1:4000/a b", false},
        {"http://127.0.0.1:4000/a\\b", false},
        {"https://127.0.0.1:4000/site", false},
    };
    WebView::setLocalSite("http://127.0.0.1:4000/");
    for (const auto& c : cases) EXPECT_EQ(WebView::isAllowedUrl(c.url), c.allowed) << c.url;
    WebView::setLocalSite("");
    EXPECT_FALSE(WebView::isAllowedUrl("http://127.0.0.1:4000/site"));
}

TEST_F(WebViewTest, RefusedAddressFailsAtTheNextFrame) {
    auto w = WebView::create();
    std::vector<std::string> failed;
    w->setOnDidFailLoading([&](WebView*, const std::string& url) { failed.push_back(url); });
    w->loadURL("http://plain.example/");
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(w->loadingUrl(), "");
    core::theFrameInbox().deliver();
    EXPECT_EQ(failed, std::vector<std::string>{"http://plain.example/"});
}

TEST_F(WebViewTest, HistoryFollowsFinishedPages) {
    auto w = WebView::create();
    std::vector<std::string> events;
    w->setOnShouldStartLoading([&](WebView*, const std::string& url) { events.push_back("start " + url); return true; });
    w->setOnDidFinishLoading([&](WebView*, const std::string& url) { events.push_back("finish " + url); });
    const std::string a = "https://www.vexo.example/a", b = "https://www.vexo.example/b", c = "https://m.pay.example/c";

    w->loadURL(a);
    ASSERT_TRUE(w->driveShouldStart(a));
    w->driveDidFinish(a);
    EXPECT_FALSE(w->canGoBack());
    ASSERT_TRUE(w->driveShouldStart(b));  // a link followed
    EXPECT_FALSE(w->canGoBack());  // not before that page has finished
    w->driveDidFinish(b);
    EXPECT_TRUE(w->canGoBack());
    EXPECT_FALSE(w->canGoForward());

    w->goBack();
    EXPECT_EQ(w->loadingUrl(), a);
    w->driveDidFinish(a);
    EXPECT_TRUE(w->canGoForward());
    w->driveShouldStart(c);
    w->driveDidFinish(c);  // a new page drops what lay ahead
    EXPECT_FALSE(w->canGoForward());
    EXPECT_EQ(w->currentUrl(), c);

    EXPECT_FALSE(w->driveShouldStart("https://evil.example/"));  // a link off the allowed hosts
    w->reload();
    w->stopLoading();
    EXPECT_EQ(w->calls(), (std::vector<std::string>{"load " + a, "back", "reload", "stop"}));
    EXPECT_EQ(events.front(), "start " + a);
}

TEST_F(WebViewTest, HandlerMayRefuseAPage) {
    auto w = WebView::create();
    w->setOnShouldStartLoading([](WebView*, const std::string& url) { return url.find("deny") == std::string::npos; });
    EXPECT_FALSE(w->driveShouldStart("https://www.vexo.example/deny"));
    EXPECT_TRUE(w->driveShouldStart("https://www.vexo.example/ok"));
}

TEST_F(WebViewTest, DestroyedViewGetsNoLateFailure) {
    int failed = 0;
    {
        auto w = WebView::create();
        w->setOnDidFailLoading([&](WebView*, const std::string&) { ++failed; });
        w->loadURL("http://plain.example/");
    }
    core::theFrameInbox().deliver();
    EXPECT_EQ(failed, 0);
}

// ---- pages fetched and drawn ----

struct LoadingWebView : ::testing::Test {
    static constexpr const char* kSite = "http://127.0.0.1:4000";
    engine::test::Stage stage;
    enginetest::ScriptedHttpTransport::Installed http;
    core::RefPtr<WebView> view = WebView::create();
    std::vector<std::string> events;

    void SetUp() override {
        WebView::setLocalSite(kSite);
        WebView::setLoadsPages(true);
        view->setContentSize({800, 500});
        view->setOnShouldStartLoading([this](WebView*, const std::string& url) {
            events.push_back("start " + url);
            return true;
        });
        view->setOnDidFinishLoading([this](WebView*, const std::string& url) { events.push_back("finish " + url); });
        view->setOnDidFailLoading([this](WebView*, const std::string& url) { events.push_back("fail " + url); });
        stage.scene()->addChild(view);
    }
    void TearDown() override {
        WebView::setLoadsPages(false);
        WebView::setLocalSite("");
    }
    void answer(const std::string& url, int status, const std::string& body) {
        http->queueReply(url, status, body);
        ASSERT_TRUE(http->complete(url)) << url;
        stage.tick();
    }
};

TEST_F(LoadingWebView, APageIsFetchedDrawnAndItsLinksAndHistoryWork) {
    const std::string a = std::string(kSite) + "/site/Agreement/index.html", b = std::string(kSite) + "/site/Agreement/privacy.html";
    view->loadURL(a);
    answer(a, 200, "<title>用户协议</title><h1>用户协议</h1><p><a href=\"privacy.html\">隐私政策</a></p>");
    EXPECT_EQ(view->pageTitle(), "用户协议");
    EXPECT_EQ(view->pageText(), "用户协议\n隐私政策");
    EXPECT_EQ(view->currentUrl(), a);

    ASSERT_TRUE(stage.tap("link"));
    answer(b, 200, "<h1>隐私政策</h1><p>只保存在本机。</p>");
    EXPECT_EQ(view->pageText(), "隐私政策\n只保存在本机。");
    EXPECT_TRUE(view->canGoBack());

    view->goBack();
    answer(a, 200, "<h1>用户协议</h1>");
    EXPECT_EQ(view->pageText(), "用户协议");
    EXPECT_TRUE(view->canGoForward());
    EXPECT_EQ(events, (std::vector<std::string>{"start " + a, "finish " + a, "start " + b, "finish " + b, "finish " + a}));
}

TEST_F(LoadingWebView, APageThatCannotLoadSaysSoInItsPlace) {
    struct Case {
        const char* url;
        int status;  // 0: refused before any request
    };
    const Case cases[] = {
        {"http://127.0.0.1:4000/site/missing.html", 404},
        {"http://127.0.0.1:4000/site/broken.html", 500},
        {"http://elsewhere.example/site", 0},
    };
    for (const auto& c : cases) {
        events.clear();
        view->loadURL(c.url);
        if (c.status) answer(c.url, c.status, "<p>不该显示</p>");
        else core::theFrameInbox().deliver();
        EXPECT_EQ(events.back(), std::string("fail ") + c.url);
        auto* error = stage.find<engine::ui::Text>("web_error");
        ASSERT_NE(error, nullptr) << c.url;
        EXPECT_EQ(error->getString(), WebView::kLoadFailedText);
        EXPECT_TRUE(stage.isShown("web_error"));
        EXPECT_EQ(view->pageText(), WebView::kLoadFailedText);
    }
}

TEST_F(LoadingWebView, PicturesOfThePagesOwnOriginAreFetchedBeforeItShows) {
    const std::string page = std::string(kSite) + "/site/index.html";
    view->loadURL(page);
    answer(page, 200, "<p><img src=\"images/a.png\"></p><p><img src=\"https://cdn.example/b.png\"></p><p>文字</p>");
    EXPECT_TRUE(events.back() == "start " + page);  // waits for its picture
    EXPECT_EQ(http->inFlightCount("https://cdn.example/b.png"), 0u);
    answer(std::string(kSite) + "/site/images/a.png", 404, "");
    EXPECT_EQ(events.back(), "finish " + page);
    EXPECT_EQ(view->pageText(), "文字");
}

TEST_F(LoadingWebView, AnAnswerToAPageNoLongerAskedForIsDropped) {
    const std::string a = std::string(kSite) + "/site/a.html", b = std::string(kSite) + "/site/b.html";
    view->loadURL(a);
    view->loadURL(b);
    http->queueReply(a, 200, "<p>旧页面</p>");
    EXPECT_FALSE(http->complete(a));  // its request was ended when b was asked for
    answer(b, 200, "<p>新页面</p>");
    EXPECT_EQ(view->pageText(), "新页面");
    EXPECT_EQ(view->currentUrl(), b);
}

}  // namespace
