// Sharing through the channel SDK's share plug-in: the default information,
// the picture turned into its full path, the callback handed to the plug-in,
// and nothing at all on Windows or without a plug-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../HallAppStage.h"
#include "engine/platform/FileUtils.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/core/AppShare.h"
#include "runtime/RecordingPlugins.h"

namespace {

using hall::AppShare;
using hall::test::HallAppStage;
using Platform = HallAppStage::Platform;

TEST(AppShare, NothingGivenSharesTheDefaultTitleHomePageAndAppIcon) {
    HallAppStage s(Platform::OS_ANDROID);
    // The one address configured here is expected in all five address fields below.
    s.runtime().rt().configMgr().setUrl(hall::ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE, "https://www.vexo.local");
    auto plugin = core::make<runtime::RecordingSharePlugin>();
    s.runtime().rt().agentManager().setSharePlugin(plugin);
    EXPECT_TRUE(AppShare::hasAppShare());
    AppShare::share();
    ASSERT_EQ(plugin->shared.size(), 1u);
    const auto& info = plugin->shared[0];
    for (const char* key : {"title", "description", "text", "content"}) EXPECT_EQ(info.at(key), "Vexo游戏中心") << key;
    for (const char* key : {"titleUrl", "imageUrl", "site", "siteUrl", "url"}) EXPECT_EQ(info.at(key), "https://www.vexo.local") << key;
    // Just the tail is compared, since the directory in front of it depends on where the test
    // runs.
    EXPECT_NE(info.at("imagePath").find("images/addin/game/logo/icon.png"), std::string::npos);
    EXPECT_FALSE(plugin->callback) << "no callback given, none set";
}

TEST(AppShare, AGivenPictureGoesByItsFullPathAndTheResultReachesTheCallback) {
    HallAppStage s(Platform::OS_IPHONE);
    // The picture has to be a real file below the resource root, so that its relative name can be
    // turned into a full path.
    std::filesystem::create_directories(s.writable() / "res/share");
    std::ofstream(s.writable() / "res/share/share_img.png") << "png";
    engine::theFileUtils().setDefaultResourceRootPath((s.writable() / "res").string());
    auto plugin = core::make<runtime::RecordingSharePlugin>();
    s.runtime().rt().agentManager().setSharePlugin(plugin);
    std::vector<int> results;
    AppShare::share(runtime::StrStrMap{{"title", "t"}, {"imagePath", "share/share_img.png"}},
                    [&](int code, const std::string&) { results.push_back(code); });
    ASSERT_EQ(plugin->shared.size(), 1u);
    EXPECT_EQ(plugin->shared[0].at("imagePath"), (s.writable() / "res/share/share_img.png").string());
    // A given map replaces the defaults and is not filled up from them: two entries go in and two
    // come out, with imagePath alone rewritten.
    EXPECT_EQ(plugin->shared[0].size(), 2u) << "the given texts are handed over unchanged";
    plugin->answer(AppShare::kShareCancel);
    // The result is looked for after a tick, as in the other share tests.
    s.tick();
    EXPECT_EQ(results, (std::vector<int>{AppShare::kShareCancel}));
}

TEST(AppShare, WindowsOrNoPluginDoesNothingAndNeverCallsBack) {
    {
        // In a block of its own, so that this stage is gone before the Android one is set up.
        HallAppStage s(Platform::OS_WINDOWS);
        auto plugin = core::make<runtime::RecordingSharePlugin>();
        s.runtime().rt().agentManager().setSharePlugin(plugin);
        EXPECT_FALSE(AppShare::hasAppShare());
        // Any call of this callback fails the test, so a result made up for Windows, such as an
        // error code, would show.
        AppShare::share(std::nullopt, [](int, const std::string&) { ADD_FAILURE() << "called back"; });
        EXPECT_TRUE(plugin->shared.empty());
        EXPECT_FALSE(plugin->callback);
    }
    HallAppStage s(Platform::OS_ANDROID);
    // Sharing works on Android in the first test, so here the answer is false for want of a
    // plug-in alone.
    EXPECT_FALSE(AppShare::hasAppShare());
    AppShare::share();  // no plug-in: nothing, and no crash
}

}  // namespace
