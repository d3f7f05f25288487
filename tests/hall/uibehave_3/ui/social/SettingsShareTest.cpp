// The settings dialog, the share picker and the group dialog: what shows per
// switch and edition, the switches kept in storage, the help address, the
// account switch, and the share and copy buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../HallAppStage.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/login/LoginScene.h"
#include "hall/uibehave_3/ui/social/SettingLayer.h"
#include "hall/uibehave_3/ui/social/ShareLayers.h"
#include "hall/uibehave_3/ui/zeph/LoginScene.h"
#include "runtime/AgentManager.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/RecordingPlugins.h"
#include "runtime/RuntimeDefines.h"

namespace {

using hall::test::HallAppStage;
using Platform = engine::Application::Platform;
namespace H = hall::HallConstants;

// Adds the result of each comparison, true counting as 1, so sounds other than the click are left
// out.
size_t clicks(HallAppStage& s) {
    size_t n = 0;
    for (const auto& sound : s.sounds()) n += sound == hall::AudioMgr::Sound::CLICK;
    return n;
}

TEST(SettingLayer, ButtonsShowPerSwitchOptionAndEdition) {
    // notices stands for the three agreement buttons together, since one switch governs them as a
    // group.
    struct Case {
        uint32_t switches;
        int appType;
        bool notices, version, switchAccount;
    };
    // Each hide switch is tried alone and must take away its own part and nothing else. The last
    // row has no switch set: there the edition by itself removes the account switch.
    const Case cases[] = {
        {0, H::APP_CLIENT_ZEPH, true, true, true},
        {H::SWITCH_OPT_CHANNEL_HIDE, 0, false, true, true},
        {H::SWITCH_OPT_VERSION_BTN_HIDE, 0, true, false, true},
        {H::SWITCH_OPT_SWITCHACCOUNT_HIDE, 0, true, true, false},
        {0, H::APP_CLIENT_TARNEL, true, true, false},
    };
    for (const auto& c : cases) {
        HallAppStage s;
        // Switches and edition are set before the dialog is created, so that it is built with them
        // in place.
        s.runtime().rt().configMgr().setSwitchOptions(c.switches);
        s.runtime().rt().configMgr().setAppType(c.appType);
        s.scene()->addChild(hall::SettingLayer::create());
        s.advance(0.3);
        for (const char* b : {"user_agree_btn", "privacy_clause_btn", "parent_custody_btn"})
            EXPECT_EQ(s.isShown(b), c.notices) << b << " " << c.switches;
        EXPECT_TRUE(s.isShown("help_btn"));
        EXPECT_EQ(s.isShown("check_ver_btn"), c.version) << c.switches;
        EXPECT_EQ(s.isShown("switch_account_btn"), c.switchAccount) << c.switches << " " << c.appType;
        // The title is a separate widget, so it is checked on its own; hiding just the button
        // would leave a title with nothing under it.
        EXPECT_EQ(s.stage().find("switch_account_title")->isVisible(), c.switchAccount);
    }
}

TEST(SettingLayer, TheSwitchesAreKeptInStorageWithFullOrNoVolumeAndTheSoundOffTapIsSilent) {
    HallAppStage s;
    runtime::theMyself->setNickname("渔夫");
    s.scene()->addChild(hall::SettingLayer::create());
    s.advance(0.3);
    EXPECT_EQ(s.text("user_name_text"), "渔夫");
    auto* store = engine::UserDefault::getInstance();
    // Both groups contain an on_btn and an off_btn, so the search has to start from the group. The
    // button that is visible tells the current state, and tapping it changes to the other.
    auto shows = [&](const char* group) {
        auto* g = s.stage().find(group);
        return engine::layout::seekWidget<engine::Node>(g, "on_btn")->isVisible() ? "on" : "off";
    };
    EXPECT_STREQ(shows("music_img"), "on");
    s.clearSounds();
    auto* music = s.stage().find("music_img");
    s.stage().tap(engine::test::Stage::centreOf(*engine::layout::seekWidget<engine::Node>(music, "on_btn")));
    // The fallback passed to each read is a value the test would reject, here true and below it
    // -1. A key that was not written therefore fails the check and can't pass by its default.
    EXPECT_FALSE(store->getBoolForKey(hall::AudioMgr::Switch::BGM, true));
    EXPECT_EQ(store->getIntegerForKey(hall::AudioMgr::Switch::BGM_VOLUME, -1), 0);
    EXPECT_STREQ(shows("music_img"), "off");
    // The sound switch: off makes no click for that tap, on plays it.
    auto* sound = s.stage().find("sound_img");
    // Cleared again so that the click from the music tap isn't counted for the sound switch.
    s.clearSounds();
    s.stage().tap(engine::test::Stage::centreOf(*engine::layout::seekWidget<engine::Node>(sound, "on_btn")));
    // The effect setting must be off before the tap's click would play. Turning it back on works
    // the other way round: the setting comes first, and the click is heard once.
    EXPECT_EQ(clicks(s), 0u);
    EXPECT_FALSE(store->getBoolForKey(hall::AudioMgr::Switch::EFFECT, true));
    EXPECT_EQ(store->getIntegerForKey(hall::AudioMgr::Switch::EFFECT_VOLUME, -1), 0);
    s.stage().tap(engine::test::Stage::centreOf(*engine::layout::seekWidget<engine::Node>(sound, "off_btn")));
    EXPECT_EQ(clicks(s), 1u);
    EXPECT_TRUE(store->getBoolForKey(hall::AudioMgr::Switch::EFFECT, false));
    EXPECT_EQ(store->getIntegerForKey(hall::AudioMgr::Switch::EFFECT_VOLUME, -1), 100);
    // A new dialog (and a new start) shows what was stored.
    auto again = hall::SettingLayer::create();
    s.scene()->addChild(again);
    s.advance(0.3);
    // The first dialog is still in the scene with widgets of the same names, so the search starts
    // from the new one.
    EXPECT_FALSE(engine::layout::seekWidget<engine::Node>(again.get(), "music_img")
                     ->getChildByName("on_btn")
                     ->isVisible());
}

TEST(SettingLayer, TheHelpAddressEncodesTheFirstFourMainGames) {
    HallAppStage s;
    struct Case {
        std::vector<int64_t> games;
        std::string query;
    };
    // %3D is an encoded '=' and %26 an encoded '&'. The separator follows each id except the
    // fourth: 3, 8, 1, 5 end without one and the fifth game is dropped, while 7, 9 keep a trailing
    // %26. With no games only the encoded "gameid=" is left.
    const Case cases[] = {
        {{3, 8, 1, 5, 9}, "gameid%3D3%268%261%265"},
        {{7, 9}, "gameid%3D7%269%26"},
        {{}, "gameid%3D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hall::settings::helpUrl("https://m.vexo.com", 1001, c.games),
                  "https://m.vexo.com/gamerule/1001.html?" + c.query);
}

TEST(SettingLayer, SwitchingAccountClearsTheHubAndShowsTheEditionsLoginSceneInSwitchingMode) {
    // tokenCleared says whether the saved account's expiry time must be reset to 0; the other
    // fields are the conditions that decide it.
    struct Case {
        int appType;
        Platform platform;
        bool userPlugin;
        int loginType;
        bool tokenCleared;
    };
    // The first row meets all the conditions: Android, a user plugin and a third-platform login.
    // The next three each change one of them, and the saved time must then survive.
    const Case cases[] = {
        {0, Platform::OS_ANDROID, true, runtime::LOGIN_T_THIRD_PLATFORM, true},
        {0, Platform::OS_ANDROID, true, runtime::LOGIN_T_USER_NAME, false},
        {0, Platform::OS_WINDOWS, true, runtime::LOGIN_T_THIRD_PLATFORM, false},
        {0, Platform::OS_ANDROID, false, runtime::LOGIN_T_THIRD_PLATFORM, false},
        {H::APP_CLIENT_ZEPH, Platform::OS_LINUX, false, runtime::LOGIN_T_USER_NAME, false},
    };
    for (const auto& c : cases) {
        HallAppStage s(c.platform);
        s.runtime().rt().configMgr().setAppType(c.appType);
        runtime::theMyself->setId(77);
        runtime::AccountRecord saved;
        // The same id as the current user, so that the account looked up after the switch is this
        // one. The nonzero time makes a reset visible.
        saved.userId = 77;
        saved.tokenExpireTime = 12345;
        runtime::theConfigMgr->SaveAccount(saved);
        if (c.userPlugin) runtime::theAgentManager->setUserPlugin(core::make<runtime::RecordingUserPlugin>());
        runtime::thePlazaController->setLoginType(c.loginType);
        core::RefPtr<core::Ref> owner = core::make<core::Ref>();
        // The handler does nothing; it is registered only to see that the switch removes it.
        hall::theHallEventMgr->registerUiHandler(1, owner.get(), [](const core::Args&) {});
        s.scene()->addChild(hall::SettingLayer::create());
        s.advance(0.3);
        ASSERT_TRUE(s.tap("switch_account_btn"));
        // The frame lets the change of scene happen before the running scene is read.
        s.tick();
        EXPECT_FALSE(hall::theHallEventMgr->hasUiHandler(owner.get(), 1));
        EXPECT_EQ(runtime::theConfigMgr->FindAccount(77)->tokenExpireTime, c.tokenCleared ? 0 : 12345) << c.loginType;
        auto* running = engine::Director::getInstance()->getRunningScene();
        const bool zeph = dynamic_cast<hall::zeph::LoginScene*>(running) != nullptr;
        const bool normal = dynamic_cast<hall::LoginScene*>(running) != nullptr;
        // Both types are tested, so a scene that is neither login scene fails as well as the wrong
        // edition's one.
        EXPECT_EQ(zeph, c.appType == H::APP_CLIENT_ZEPH);
        EXPECT_EQ(normal, c.appType != H::APP_CLIENT_ZEPH);
        const auto sent = s.runtime().backend().requestTexts();
        // A position of 0 means that the request text starts with "logout", not merely that it
        // contains the word.
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& r) { return r.find("logout") == 0; }))
            << "the runtime logs out";
    }
}

// ---- share picker and group dialog ----

TEST(ShareSelectLayer, AButtonWithoutInfoDoesNothingAndEachTapSharesAgain) {
    HallAppStage s(Platform::OS_ANDROID);
    auto plugin = core::make<runtime::RecordingSharePlugin>();
    runtime::theAgentManager->setSharePlugin(plugin);
    auto picker = hall::ShareSelectLayer::create();
    std::vector<int> results;
    // Only the moments button gets its info here; the friend button is left without, which the
    // first tap relies on.
    picker->setWCMomentsShareInfo(core::Json{{"text", "来玩"}, {"platform", "2"}}, [&](int code) { results.push_back(code); });
    s.scene()->addChild(picker);
    s.advance(0.3);
    ASSERT_TRUE(s.tap("wechat_btn"));
    EXPECT_TRUE(plugin->shared.empty()) << "no WeChat-friend info was set";
    ASSERT_TRUE(s.tap("wechat_moments_btn"));
    // The plugin records the share and reports back only when told to. The code given here has to
    // reach the callback unchanged, and the picker must then take a second tap.
    plugin->answer(0);
    s.tick();
    ASSERT_TRUE(s.tap("wechat_moments_btn"));
    plugin->answer(2);
    s.tick();
    // Both shares come from the moments button. The results 0 and 2 show that the callback is kept
    // after its first use and runs once per answer.
    ASSERT_EQ(plugin->shared.size(), 2u);
    EXPECT_EQ(plugin->shared[0].at("platform"), "2");
    EXPECT_EQ(results, (std::vector<int>{0, 2}));
    EXPECT_TRUE(s.isShown("bg_img")) << "the picker stays open";
}

TEST(OneKeyJoinGroupLayer, CopyShowsTheNumberAndOnlyOkOpensWechat) {
    for (int answer : {runtime::MSGBOX_RESULT_OK, runtime::MSGBOX_RESULT_CANCEL}) {
        HallAppStage s(Platform::OS_IPHONE);
        // Set before the dialog is created, and expected both on the clipboard and inside the
        // message box text.
        hall::theConfigMgr->_wechatPublicNum = "vexo_fish";
        s.scene()->addChild(hall::OneKeyJoinGroupLayer::create());
        s.advance(0.3);
        // Calls made while the dialog opened are dropped, so an openWechat found below comes from
        // what follows.
        s.bridge().clearCalls();
        ASSERT_TRUE(s.tap("btn_copy"));
        // The number is copied by the tap itself, before the message box is answered, so
        // cancelling still leaves it on the clipboard.
        EXPECT_EQ(runtime::theAppDelegateBase->clipboard(), "vexo_fish");
        ASSERT_NE(s.runtime().topMessageBox(), nullptr);
        EXPECT_NE(s.runtime().topMessageBox()->getText().find("vexo_fish"), std::string::npos);
        s.runtime().answerMessageBox(answer);
        const auto methods = s.bridge().methods();
        const bool opened = std::find(methods.begin(), methods.end(), "openWechat") != methods.end();
        EXPECT_EQ(opened, answer == runtime::MSGBOX_RESULT_OK);
        EXPECT_TRUE(s.isShown("onkey_join_group_bg")) << "the dialog stays open";
    }
}

}  // namespace
