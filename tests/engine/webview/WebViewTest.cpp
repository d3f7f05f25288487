#include "engine/webview/WebView.h"

#include <gtest/gtest.h>

#include "core/FrameInbox.h"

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
    };
    for (const auto& c : cases) EXPECT_EQ(WebView::isAllowedUrl(c.url), c.allowed) << c.url;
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

}  // namespace
