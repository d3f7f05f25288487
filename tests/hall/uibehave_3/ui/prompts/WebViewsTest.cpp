// The in-app browser and the framed pop-up web view: the button bar follows
// the page's loading state, sharing uses a copy of the shipped share
// information, the pop-up takes its size from the page address, and only
// allowed https pages ever load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../HallAppStage.h"
#include "engine/ui/Button.h"
#include "engine/webview/WebView.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/prompts/WebLayer2.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"
#include "runtime/RecordingPlugins.h"

namespace {

using hall::test::HallAppStage;
using Platform = HallAppStage::Platform;

// Pages may come from the maker's hosts only, for the length of a test.
struct AllowedHosts {
    std::vector<std::string> before = engine::ui::WebView::getAllowedHosts();
    AllowedHosts() { engine::ui::WebView::setAllowedHosts({"*.vexo.local"}); }
    ~AllowedHosts() { engine::ui::WebView::setAllowedHosts(before); }
};

struct Browser {
    AllowedHosts hosts;
    HallAppStage s{Platform::OS_ANDROID};
    core::RefPtr<hall::WebViewLayer> layer = hall::WebViewLayer::create();
    Browser() { s.scene()->addChild(layer); }
    engine::ui::WebView& view() { return *layer->webView(); }
    engine::ui::Button* button(std::string_view name) { return s.stage().find<engine::ui::Button>(name); }
    std::string bar() {
        std::string out;
        for (const char* b : {"goback_btn", "goforward_btn", "reload_btn", "stop_btn", "share_btn"}) {
            auto* w = button(b);
            out += std::string(b) + (s.isShown(b) ? (w->isEnabled() ? "+" : "-") : "_") + " ";
        }
        return out;
    }
};

TEST(WebViewLayer, TheButtonBarFollowsTheLoadingState) {
    Browser b;
    EXPECT_EQ(b.bar(), "goback_btn- goforward_btn- reload_btn+ stop_btn_ share_btn_ ");
    b.layer->loadURL("https://m.vexo.local/notice", "公告", "text");
    EXPECT_EQ(b.view().calls(), (std::vector<std::string>{"load https://m.vexo.local/notice"}));
    EXPECT_TRUE(b.view().driveShouldStart("https://m.vexo.local/notice"));
    EXPECT_EQ(b.bar(), "goback_btn- goforward_btn- reload_btn_ stop_btn+ share_btn_ ");
    b.view().driveDidFinish("https://m.vexo.local/notice");
    EXPECT_EQ(b.bar(), "goback_btn- goforward_btn- reload_btn+ stop_btn_ share_btn_ ");
    // A link followed: back once that page has finished.
    ASSERT_TRUE(b.view().driveShouldStart("https://m.vexo.local/notice/2"));
    b.view().driveDidFinish("https://m.vexo.local/notice/2");
    EXPECT_EQ(b.bar(), "goback_btn+ goforward_btn- reload_btn+ stop_btn_ share_btn_ ");
    ASSERT_TRUE(b.s.tap("goback_btn"));
    EXPECT_EQ(b.view().calls().back(), "back");
}

TEST(WebViewLayer, AnAddressOffTheAllowedHostsNeverLoadsAndItsFailureEndsTheLoadingState) {
    Browser b;
    EXPECT_FALSE(b.view().driveShouldStart("http://m.vexo.local/plain"));
    EXPECT_FALSE(b.view().driveShouldStart("https://evil.example.com/phish"));
    b.layer->loadURL("https://evil.example.com/phish");
    b.s.tick();
    EXPECT_EQ(b.bar(), "goback_btn- goforward_btn- reload_btn+ stop_btn_ share_btn_ ");
    EXPECT_EQ(b.view().currentUrl(), "");
}

TEST(WebViewLayer, SharingSendsACopyOfTheShareInformationForThePage) {
    Browser b;
    auto plugin = core::make<runtime::RecordingSharePlugin>();
    b.s.runtime().rt().agentManager().setSharePlugin(plugin);
    core::Json& cached = hall::theConfigMgr->getShareInfo();
    cached = nlohmann::ordered_json{{"title", "Vexo"}, {"text", "来玩"}, {"titleUrl", "https://www.vexo.local"},
                                    {"site", "Vexo"}, {"url", "https://www.vexo.local"}};
    const core::Json shipped = cached;
    b.layer->loadURL("https://m.vexo.local/act", std::nullopt, "活动页");
    b.layer->onShareBtnClick();
    ASSERT_EQ(plugin->shared.size(), 1u);
    EXPECT_EQ(plugin->shared[0], (runtime::StrStrMap{{"title", "Vexo"}, {"text", "活动页"}, {"url", "https://m.vexo.local/act"}}));
    EXPECT_EQ(cached, shipped) << "the cached information is not changed";
    for (auto [code, toast] : {std::pair{0, "分享成功!"}, std::pair{1, "分享失败！"}, std::pair{2, "分享取消！"}, std::pair{3, "分享失败！"}}) {
        hall::theHallDataMgr->toastMsg.reset();
        plugin->answer(code);
        b.s.tick();
        EXPECT_EQ(hall::theHallDataMgr->toastMsg, toast);
    }
}

TEST(WebViewLayer, CloseStopsLoadingAndOnlyAQueuedBrowserTellsTheQueue) {
    std::vector<std::string> removed;
    hall::setPopUpRemover([&](const std::string& name) { removed.push_back(name); });
    {
        Browser b;
        b.layer->loadURL("https://m.vexo.local/agreement");
        b.s.clearSounds();
        ASSERT_TRUE(b.s.tap("close_btn"));
        EXPECT_EQ(b.view().calls().back(), "stop");
        EXPECT_EQ(b.layer->getParent(), nullptr);
        EXPECT_EQ(b.s.sounds(), (std::vector<std::string>{"sound/click.mp3"}));
        EXPECT_TRUE(removed.empty()) << "a browser the queue did not open leaves the queue alone";
    }
    {
        Browser b;
        // Set again: the start-up gave the hub's queue as the remover.
        hall::setPopUpRemover([&](const std::string& name) { removed.push_back(name); });
        b.layer->setPopUpName("activity");
        b.s.pressBack();
        EXPECT_EQ(b.layer->getParent(), nullptr);
        EXPECT_EQ(removed, (std::vector<std::string>{"activity"}));
    }
    hall::setPopUpRemover({});
}

// ---- the framed pop-up ----

TEST(WebLayer2, TakesItsSizeFromThePageAddressOnly) {
    struct Case {
        const char* name;
        std::string url;
        double width, height;
        engine::Size frame;
    };
    // The frame of web_ui is 1000 x 640 around a page area of 960 x 580.
    const Case cases[] = {
        {"cx and cy when no size is given", "https://m.vexo.local/p?a=1&cx=600&cy=400", 0, 0, {640, 460}},
        {"a given size beats cx and cy", "https://m.vexo.local/p?cy=300&cx=500", 700, 350, {740, 410}},
        {"no cx and cy: the layout's size whatever is given", "https://m.vexo.local/p?a=1", 800, 500, {1000, 640}},
        {"the page area's own size: nothing laid out", "https://m.vexo.local/p?cx=960&cy=580", 0, 0, {1000, 640}},
        {"reaching the window both ways: unchanged", "https://m.vexo.local/p?cx=2000&cy=2000", 0, 0, {1000, 640}},
        {"capped at the window one way", "https://m.vexo.local/p?cx=2000&cy=300", 0, 0, {1364, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AllowedHosts hosts;
        HallAppStage s(Platform::OS_ANDROID);
        auto layer = hall::WebLayer2::show(c.url, c.width, c.height, "notice");
        EXPECT_EQ(layer->getName(), "notice");
        EXPECT_EQ(layer->getParent(), s.scene());
        EXPECT_EQ(layer->getLocalZOrder(), 1000);
        EXPECT_DOUBLE_EQ(layer->frame()->getContentSize().width, c.frame.width);
        EXPECT_DOUBLE_EQ(layer->frame()->getContentSize().height, c.frame.height);
    }
}

TEST(WebLayer2, WaitsBehindTheIndicatorUntilThePageEndsAndOnTheDesktopShowsOnlyTheFrame) {
    {
        AllowedHosts hosts;
        HallAppStage s(Platform::OS_IPHONE);
        auto layer = hall::WebLayer2::show("https://m.vexo.local/p", 0, 0, "p");
        ASSERT_NE(layer->webView(), nullptr);
        EXPECT_FALSE(layer->webView()->isVisible());
        ASSERT_NE(layer->waiting(), nullptr);
        EXPECT_EQ(layer->waiting()->getLocalZOrder(), 10);
        const engine::Vec2 corner = layer->waiting()->getParent()->convertToWorldSpace(layer->waiting()->getPosition());
        EXPECT_NEAR(corner.x, 0, 1e-6);
        EXPECT_NEAR(corner.y, 0, 1e-6);
        layer->webView()->driveShouldStart("https://m.vexo.local/p");
        layer->webView()->driveDidFail("https://m.vexo.local/p");
        EXPECT_EQ(layer->waiting(), nullptr);
        EXPECT_TRUE(layer->webView()->isVisible());
        ASSERT_TRUE(s.tap("close_btn"));
        EXPECT_EQ(layer->getParent(), nullptr);
    }
    {
        HallAppStage s(Platform::OS_WINDOWS);
        auto layer = hall::WebLayer2::show("https://m.vexo.local/p", 0, 0, "p");
        EXPECT_EQ(layer->webView(), nullptr);
        EXPECT_NE(layer->waiting(), nullptr);
    }
}

}  // namespace
