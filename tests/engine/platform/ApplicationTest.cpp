/*
 * Tests the Application singleton: its platform names, the check in front of the browser, and the
 * clipboard and exit handlers. The tests install their own callbacks, so they can observe what is
 * passed on without opening a browser or ending the process.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

using engine::Application;
using Platform = engine::Application::Platform;

namespace {

struct ApplicationTest : ::testing::Test {
    // The instance is shared by all these tests, so platform and handlers are put back after each
    // one; the handlers also capture locals of the test by reference.
    void TearDown() override { app.reset(); }
    Application& app = *Application::getInstance();
};

TEST_F(ApplicationTest, PlatformNames) {
    struct Case { Platform platform; const char* name; bool mobile; };
    const Case cases[] = {
        {Platform::OS_WINDOWS, "windows", false}, {Platform::OS_LINUX, "linux", false},
        {Platform::OS_MAC, "mac", false},         {Platform::OS_ANDROID, "android", true},
        {Platform::OS_IPHONE, "ios", true},       {Platform::OS_IPAD, "ios", true},
    };
    EXPECT_EQ(app.getTargetPlatform(), Platform::OS_LINUX);
    for (const auto& c : cases) {
        app.setTargetPlatform(c.platform);
        EXPECT_EQ(app.getPlatformName(), c.name);
        EXPECT_EQ(app.isMobile(), c.mobile);
    }
}

TEST_F(ApplicationTest, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> handed;
    app.setUrlOpener([&](const std::string& url) { handed.push_back(url); return true; });
    struct Case { const char* url; bool opened; };
    const Case cases[] = {
        {"https://down.example/app.apk", true}, {"HTTP://down.example/", true},
        {"file:///etc/passwd", false},          {"--help", false},
        {"https://x\n--y", false},              {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(app.openURL(c.url), c.opened) << c.url;
    EXPECT_EQ(handed, (std::vector<std::string>{"https://down.example/app.apk", "HTTP://down.example/"}));
    EXPECT_EQ(app.openedUrls().size(), std::size(cases));  // every request is recorded
    // The static opener refuses the address by itself, without relying on openURL.
    EXPECT_FALSE(Application::openWithXdgOpen("file:///etc/passwd"));
}

TEST_F(ApplicationTest, ClipboardAndExitGoThroughTheirHandlers) {
    EXPECT_TRUE(app.setClipboardText("10086"));
    EXPECT_EQ(app.getClipboardText(), "10086");
    std::string system;
    app.setClipboard([&](const std::string& t) { system = t; return !t.empty(); }, [&] { return system; });
    EXPECT_FALSE(app.setClipboardText(""));
    EXPECT_TRUE(app.setClipboardText("gh_wechat"));
    EXPECT_EQ(app.getClipboardText(), "gh_wechat");

    std::vector<int> exits;
    app.setExitHandler([&](int status) { exits.push_back(status); });
    EXPECT_FALSE(app.exitRequested());
    app.exitProcess(0);
    EXPECT_TRUE(app.exitRequested());
    EXPECT_EQ(exits, std::vector<int>{0});
}

}  // namespace
