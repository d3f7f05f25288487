// The lobby's settings and version dialogs: what shows by switch options,
// edition and channel, the bottom row's width, the sound switches, the help
// address, switching account, and the version dialog's states.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Setting/LayerCheckVersion.h"
#include "marlinor/Hall/Setting/LayerSetting.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

namespace C = hall::HallConstants;

// Fixture for both dialogs. A test picks a channel, sets the options and then opens a layer, since
// each layer is looked at as it stands once opened.
class LayerSettingTest : public test::LobbyFixture {
protected:
    // Eighteen characters, longer than the settings dialog shows, so the first test can check the
    // shortened form.
    LayerSettingTest() { me().setNickname("settings-player-01"); }
    // The filter is loaded through a static call and outlives the fixture. Without this the last
    // case's channel would still hold in the next test.
    ~LayerSettingTest() override { ConfigFilter::load("release", engine::Application::Platform::OS_LINUX); }
    template <class T>
    T* open() {
        // The scene keeps the layer alive once this local reference ends, so the returned pointer
        // is good only while the layer stays on the scene. Tests that look at it after it closes
        // hold their own reference.
        auto layer = T::create();
        stage.scene()->addChild(layer.get());
        layer->show();
        stage.advance(0.5);
        return layer.get();
    }
    // Gives null for a missing child, which lets a test tell an entry that was taken out from one
    // that is only hidden.
    engine::Node* child(engine::Node* layer, const char* name) { return Utility::seekOptionalChildByName(layer, name); }
    bool shown(engine::Node* layer, const char* name) {
        // A missing child counts as not shown, and so does one under a hidden parent. Where the
        // difference matters the tests ask child() for null.
        engine::Node* n = child(layer, name);
        return n && n->isVisibleInTree();
    }
    void channel(const char* name) {
        // The filter goes first, so that the module is loaded again with the new channel already
        // in force.
        ConfigFilter::load(name, engine::Application::Platform::OS_ANDROID);
        SunvaleConfig::loadModule();
    }
};

TEST_F(LayerSettingTest, WhatShowsFollowsTheSwitchOptionsTheEditionAndTheChannel) {
    // The version and replenish fields are checked as present or absent, the other flags as shown
    // or hidden. An empty appType means that no edition is set.
    struct Case {
        const char* what;
        const char* channel;
        uint32_t options;
        std::optional<int64_t> appType;
        bool pages, version, switchAccount, service, replenish;
        size_t bottomEntries;
    };
    // The bottom row holds two fixed entries plus one each for version and replenish. Plain gives
    // 2 + 1 + 0 = 3, no version button 2 + 0 + 0 = 2, appstore 2 + 1 + 1 = 4. The other flags
    // leave the count alone, as XiaoMi shows with its service button hidden and still 3 entries.
    const std::vector<Case> cases = {
        {"plain", "release", 0, std::nullopt, true, true, true, true, false, 3},
        {"channel pages hidden", "release", C::SWITCH_OPT_CHANNEL_HIDE, std::nullopt, false, true, true, true, false, 3},
        {"no version button", "release", C::SWITCH_OPT_VERSION_BTN_HIDE, std::nullopt, true, false, true, true, false, 2},
        {"no switching", "release", C::SWITCH_OPT_SWITCHACCOUNT_HIDE, std::nullopt, true, true, false, true, false, 3},
        {"Tarnel edition", "release", 0, C::APP_CLIENT_TARNEL, true, true, false, true, false, 3},
        {"XiaoMi", "XiaoMi", 0, std::nullopt, true, true, true, false, false, 3},
        {"appstore", "appstore", 0, std::nullopt, true, true, true, true, true, 4},
        {"YingYongBao", "YingYongBao", 0, std::nullopt, true, true, true, true, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Channel, options and edition are all set anew before the layer opens, so nothing carries
        // over from the case before.
        channel(c.channel);
        rt().rt().configMgr().setSwitchOptions(c.options);
        rt().rt().configMgr().setAppType(c.appType);
        auto* layer = open<LayerSetting>();
        for (const char* page : {"btnUserProtocol", "btnPrivacyPolicy", "btnGuardianship"})
            EXPECT_EQ(shown(layer, page), c.pages) << page;
        // Asks for presence, not visibility: a hidden entry would still take its place in the list
        // and spoil the count below.
        EXPECT_EQ(child(layer, "btnCheckVersion") != nullptr, c.version);
        EXPECT_EQ(shown(layer, "btnSwitchAccount"), c.switchAccount);
        EXPECT_EQ(shown(layer, "imgSwitchAccount"), c.switchAccount);
        EXPECT_EQ(shown(layer, "btnOnlineService"), c.service);
        EXPECT_EQ(child(layer, "btnReplenishments") != nullptr, c.replenish);
        // The row keeps each entry's place: the content's width less one entry and margin per missing entry.
        auto* list = Utility::seekChildByName<engine::ui::ListView>(layer, "listviewBottom");
        // Must stop the test on a mismatch, because front() below needs at least one entry.
        ASSERT_EQ(list->getItems().size(), c.bottomEntries);
        const double entry = list->getItems().front()->getContentSize().width + list->getItemsMargin();
        // With 4 entries nothing is taken off, with 3 one entry and margin, with 2 two. The
        // subtraction is unsigned, so a case may not expect more than 4.
        EXPECT_DOUBLE_EQ(list->getContentSize().width,
                         child(layer, "panelContent")->getContentSize().width - entry * double(4 - c.bottomEntries));
        // The first 12 characters stay and two dots replace the rest.
        EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(layer, "textNickName")->getString(), "settings-pla..");
        layer->removeFromParent();
    }
}

TEST_F(LayerSettingTest, TheSwitchesFollowTheVolumesAndSetThem) {
    // The two volumes differ, one off and one on, so a switch that followed the wrong volume would
    // be noticed.
    GameSoundMgr::setBackSndVolume(0);
    GameSoundMgr::setEffectVolume(60);
    auto* layer = open<LayerSetting>();
    // Both rows have children named btnOn and btnOff, so each search starts from its own row and
    // the taps below go by position instead of by name.
    auto* music = child(layer, "imgMusic");
    EXPECT_TRUE(shown(music, "btnOff"));
    EXPECT_FALSE(shown(music, "btnOn"));
    EXPECT_TRUE(shown(child(layer, "imgSound"), "btnOn"));
    stage.tap(engine::test::Stage::centreOf(*child(music, "btnOff")));
    // Switching on sets the full 100, whatever the volume was before.
    EXPECT_EQ(GameSoundMgr::getBackSndVolume(), 100);
    EXPECT_TRUE(shown(music, "btnOn"));
    EXPECT_TRUE(shown(music, "imgOff"));
    EXPECT_FALSE(shown(music, "imgOn"));
    stage.tap(engine::test::Stage::centreOf(*child(music, "btnOn")));
    EXPECT_EQ(GameSoundMgr::getBackSndVolume(), 0);
    EXPECT_TRUE(has(analytics(), "music_btn_clicked/setting_layer"));
}

// The list text is encoded whole with its "=", so the page gets no plain
// key and value; the address is built as the page expects it.
TEST_F(LayerSettingTest, TheHelpAddressCarriesTheMainGamesButTheFishingGame) {
    auto games = [](std::vector<int64_t> ids) {
        hall::TreeNodeList out;
        for (int64_t id : ids) {
            auto node = core::make<runtime::GameTreeNode>(runtime::GTI_GAME, id);
            // The id goes in twice, as the node's own id and as its data.
            node->data = id;
            out.push_back(node);
        }
        return out;
    };
    struct Case {
        std::vector<int64_t> ids;
        const char* list;
    };
    // The first 416 is left out and the next three ids are joined, so 500 falls away. A list that
    // ends before three keeps its last separator, and a second 416 counts like any other game.
    const std::vector<Case> cases = {{{410, 416, 200, 300, 500}, "410&200&300"},
                                     {{410, 200}, "410&200&"},
                                     {{}, ""},
                                     {{416, 200, 300, 416}, "200&300&416"}};
    for (const auto& c : cases) EXPECT_EQ(LayerSetting::mainGameList(games(c.ids)), c.list);
    rt().rt().configMgr().setUrl(hall::ConfigUrlIndex::CONFIG_URL_MOBILE_WEBSITE, "https://m.vexo.local");
    hall::theHallDataMgr->hallMainGame = games({410, 416, 200, 300, 500});
    // The text "gameid=410&200&300" has its "=" turned into %3D and each "&" into %26. With no
    // games the part up to %3D remains.
    EXPECT_EQ(LayerSetting::helpAddress(), "https://m.vexo.local/gamerule/41001.html?gameid%3D410%26200%26300");
    hall::theHallDataMgr->hallMainGame.clear();
    EXPECT_EQ(LayerSetting::helpAddress(), "https://m.vexo.local/gamerule/41001.html?gameid%3D");
}

TEST_F(LayerSettingTest, SwitchingAccountLogsOutAndGoesBackToTheLoginScene) {
    auto* layer = open<LayerSetting>();
    // Switching takes the layer off the scene, so this reference keeps it alive for the
    // getParent() check.
    core::RefPtr<engine::Node> keep(layer);
    heard();
    stage.tap("btnSwitchAccount");
    EXPECT_TRUE(has(heard(), "logout()"));
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_TRUE(has(analytics(), "switch_account_btn_clicked/setting_layer"));
}

TEST_F(LayerSettingTest, TheVersionDialogChecksOnceAndKeepsAnOfferForTheRun) {
    namespace E = hall::HallEventType;
    // A kept offer is shared data and would open the first dialog with its update button already
    // showing.
    hall::theHallDataMgr->updateJson = nullptr;
    auto* first = open<LayerCheckVersion>();
    core::RefPtr<engine::Node> keep(first);
    EXPECT_FALSE(shown(first, "textVersionTip"));
    EXPECT_FALSE(shown(first, "btnUpdate"));
    EXPECT_TRUE(Utility::seekChildByName<engine::ui::Widget>(first, "btnCheckVersion")->isEnabled());
    // No newer version: nothing kept, no second check from this dialog.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_CHECK_UPDATE, {true, core::Json{{"version", ""}, {"path", ""}}});
    EXPECT_TRUE(shown(first, "textVersionTip"));
    // The button stays visible but disabled here, whereas a kept offer hides it altogether, as the
    // last check shows.
    EXPECT_FALSE(Utility::seekChildByName<engine::ui::Widget>(first, "btnCheckVersion")->isEnabled());
    EXPECT_EQ(hall::theHallDataMgr->updateJson, nullptr);
    // An offer is kept and shown at once by a dialog opened again.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_CHECK_UPDATE, {true, core::Json{{"version", "3.4.0"}, {"path", "https://d.x/a"}}});
    // The answer comes through the hub and not from a tap, so the dialog takes it although its
    // check button is disabled.
    EXPECT_TRUE(shown(first, "btnUpdate"));
    ASSERT_NE(hall::theHallDataMgr->updateJson, nullptr);
    stage.tap("btnSure");
    stage.advance(0.5);
    EXPECT_EQ(first->getParent(), nullptr);
    // No event is sent to this second dialog, so what it shows can only come from the kept
    // updateJson.
    auto* again = open<LayerCheckVersion>();
    EXPECT_TRUE(shown(again, "btnUpdate"));
    EXPECT_FALSE(shown(again, "btnCheckVersion"));
}

}  // namespace
}  // namespace marlinor
