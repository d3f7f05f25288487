// The hall scene's life and events: entering with the plaza ready or not,
// the remembered hall kind, quick starts and advert taps, update overlays,
// and the expiry of head frames and cannon skins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../HallSceneStage.h"
#include "core/Clock.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/director/Director.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prompts/DownloadProgressLayer.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/UserItem.h"

namespace {

using hall::HallScene;
using hall::theConfigMgr;
using hall::theHallDataMgr;
using hall::test::HallSceneStage;

TEST(HallSceneEvents, EnteringResetsTheRoomAndGameAndWaitsForThePlazaWhenNeeded) {
    struct Case {
        const char* name;
        bool ready;
        bool hasReconnect;
        int64_t reconnect;
        bool waiting;
    };
    // The wait shows when the plaza is not ready and no reconnect is under way. A count of -1
    // means none, and 2 means one is running and suppresses the wait. Where the runtime has no
    // such count, its 0 must not be taken for a reconnect.
    const Case cases[] = {
        {"ready", true, true, -1, false},
        {"not ready, no reconnect", false, true, -1, true},
        {"not ready, reconnecting", false, true, 2, false},
        {"not ready, runtime without reconnect count", false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HallSceneStage s;
        auto& plaza = s.runtime().rt().plazaController();
        plaza.setPlazaInitFinished(c.ready);
        plaza.setHasReconnectTimes(c.hasReconnect);
        plaza.setReconnectTimes(c.reconnect);
        // Clears what the setup sent, so the positions looked up below belong to entering the
        // hall.
        s.runtime().backend().clearRequests();
        s.showHall();
        const auto texts = s.runtime().backend().requestTexts();
        // Gives the index of the first request whose text starts with the name, or -1. Matching at
        // the start keeps "Reset" from finding "_Reset".
        auto at = [&](const std::string& name) {
            for (size_t i = 0; i < texts.size(); ++i)
                if (texts[i].rfind(name, 0) == 0) return static_cast<int>(i);
            return -1;
        };
        // This has to hold before the order is compared. With the update at 0 or later, a missing
        // Reset or _Reset gives -1 and fails its comparison, so the two checks below prove
        // presence as well as order.
        ASSERT_GE(at("updateGameData(410)"), 0);
        EXPECT_LT(at("updateGameData"), at("Reset"));
        EXPECT_LT(at("Reset"), at("_Reset"));
        EXPECT_EQ(s.runtime().waitingLayer() != nullptr, c.waiting);
    }
}

TEST(HallSceneEvents, PlazaInitFinishedHidesTheWaitAndTheEntryRecordsTheHallKindOnChange) {
    HallSceneStage s;
    s.runtime().rt().plazaController().setPlazaInitFinished(false);
    // The stored kind starts as the other hall, so that entering this one is a change and has to
    // overwrite it.
    theConfigMgr->_lastHallScene = hall::ConfigHallSceneType::GAME_BOX_HALL_SCENE;
    auto* hall = s.showHall();
    EXPECT_EQ(theConfigMgr->_lastHallScene, hall::ConfigHallSceneType::NORMAL_HALL_SCENE);
    ASSERT_NE(s.runtime().waitingLayer(), nullptr);
    // The plaza is marked ready before the event goes out, so a handler that looks at the flag
    // sees the finished state. The tick then gives the hall a frame to take the wait down.
    s.runtime().rt().plazaController().setPlazaInitFinished(true);
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_PLAZA_INIT_FINISHED);
    s.tick();
    EXPECT_EQ(s.runtime().waitingLayer(), nullptr);
    // The end of the wait must not leave a dialog on the hall either.
    EXPECT_EQ(hall->getChildByName("DialogBase"), nullptr);
}

TEST(HallSceneEvents, QuickStartByGameAndBoxFlag) {
    struct Case {
        const char* name;
        int64_t gameId;
        bool isBox;
        bool installed;
        const char* expect;
    };
    // Game 7 exists in all four cases, so the first one does nothing because of the id 0 and not
    // for want of a game. The box flag leads to the mini hall; without it, the installed flag
    // chooses between a fast start and the download dialog.
    const Case cases[] = {
        {"no game", 0, false, true, "nothing"},
        {"a box game opens the mini game-box hall", 7, true, true, "box"},
        {"an installed game fast-starts", 7, false, true, "fast"},
        {"a game to download opens the progress dialog", 7, false, false, "download"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HallSceneStage s;
        s.screen("GameBoxMiniHallLayer");
        s.addGame(s.root(), 7);
        s.runtime().rt().plazaController().getGameAppInfo(7)->installed = c.installed;
        auto* hall = s.showHall();
        s.runtime().backend().clearRequests();
        hall->onQuickStartBtnClickEvent(c.gameId, c.isBox);
        const std::string expect = c.expect;
        EXPECT_EQ(s.opened("GameBoxMiniHallLayer").size(), expect == "box" ? 1u : 0u);
        EXPECT_EQ(s.requests("FastStartGame"), expect == "fast" ? 1u : 0u);
        bool download = false;
        // The dialog is looked for by type among the scene's direct children. Each case also
        // checks the other two outcomes, so a start that does two things at once fails.
        for (const auto& child : s.scene()->getChildren())
            download |= dynamic_cast<hall::DownloadProgressLayer*>(child.get()) != nullptr;
        EXPECT_EQ(download, expect == "download");
    }
}

TEST(HallSceneEvents, AdvertTapsByGameNameAndId) {
    struct Case {
        const char* name;
        std::string advert;
        int index;
        const char* screen;
        int64_t id;  // -1: no id passed
    };
    // Index 1 stands for a carousel page and 0 for the only advert; the same advert passes its id
    // 3 with the first and nothing with the second. The last case has both a game and a name, and
    // the game must win: the shop has to stay closed.
    const Case cases[] = {
        {"a carousel NewShop advert with id 3 opens tab 3", R"({"advertName": "NewShop", "advertId": 3})", 1, "NewShopLayer", 3},
        {"the same as the only advert opens it plainly", R"({"advertName": "NewShop", "advertId": 3})", 0, "NewShopLayer", -1},
        {"a negative id passes none", R"({"advertName": "Activity", "advertId": -1})", 1, "ActivityLayer", -1},
        {"no game and no name does nothing", R"({"advertName": ""})", 1, nullptr, -1},
        {"a game advert quick-starts", R"({"gameId": 7, "isBox": 1, "advertName": "NewShop"})", 1, "GameBoxMiniHallLayer", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HallSceneStage s;
        for (const char* n : {"NewShopLayer", "ActivityLayer", "GameBoxMiniHallLayer"}) s.screen(n);
        auto* hall = s.showHall();
        // The array holds a single advert whichever index goes with it.
        hall->onAdvertClick(core::Json::array({core::Json::parse(c.advert)}), c.index);
        // The three screens are checked in each case, so opening a wrong one fails as surely as
        // not opening the right one.
        for (const char* n : {"NewShopLayer", "ActivityLayer", "GameBoxMiniHallLayer"}) {
            const auto made = s.opened(n);
            // The null test must come first, because a std::string cannot be built from a null
            // pointer.
            if (!c.screen || std::string(c.screen) != n) {
                EXPECT_TRUE(made.empty()) << n;
                continue;
            }
            ASSERT_EQ(made.size(), 1u) << n;
            // Without an id, the named screens must get no arguments at all. The mini hall is left
            // out of this check, as it is opened for a game and not by advert id.
            if (c.id < 0 && std::string(n) != "GameBoxMiniHallLayer") {
                EXPECT_TRUE(made[0].empty());
            } else if (c.id >= 0) {
                EXPECT_EQ(core::arg(made[0], 1).toInt(), c.id);
            }
        }
    }
}

TEST(HallSceneEvents, AnUpdatingGameShowsItsProgressOnItsButton) {
    HallSceneStage s;
    s.addGame(s.root(), 7);
    // With an update pending, the tap must ask for the update.
    s.runtime().rt().plazaController().getGameAppInfo(7)->hasUpdate = true;
    auto* hall = s.showHall();
    ASSERT_TRUE(s.tap("main_btn_1007"));
    EXPECT_EQ(s.requests("updateGameApp"), 1u);
    auto* btn = engine::layout::seekNodeDepthFirst(hall, "main_btn_1007");
    // The overlay is fetched once and kept, so the checks below follow one node as it is shown and
    // hidden again.
    auto* overlay = btn->getChildByName("loadingbar_bg");
    auto* info = s.runtime().rt().plazaController().getGameAppInfo(7);
    info->updateStatus = runtime::GameAppInfo::UPDATE_RUNNING;
    info->updatePercent = 40;
    // The event carries the same info object that was just changed, so 40 percent has to reach the
    // loading bar through it.
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, {core::Value(info)});
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_DOUBLE_EQ(dynamic_cast<engine::ui::LoadingBar*>(overlay->getChildByName("loadingbar"))->getPercent(), 40);
    info->updateStatus = runtime::GameAppInfo::UPDATE_DONE;
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, {core::Value(info)});
    EXPECT_FALSE(overlay->isVisible());
    // A finished update must also leave the hall's list of updating games, not just hide its
    // overlay.
    EXPECT_TRUE(hall->_updateGames.empty());
}

// The user's items with expiries around a fixed now.
struct EquipStage : HallSceneStage {
    // In seconds, like the items' expiry times; the clock takes milliseconds, hence the factor of
    // 1000 in the constructor.
    static constexpr int64_t kNow = 1'800'000'000;
    HallScene* hall = nullptr;
    // Time is fixed before the hall is shown, so the expiry checks do not depend on the real date.
    EquipStage() { core::theClock().setEpochMillis(kNow * 1000); }
    // A slot of 0 means the item is owned but not worn. Otherwise it is also put into that slot,
    // which is what the head frame cases need.
    void own(int64_t itemId, int64_t expiry, int64_t wornSlot = 0) {
        auto item = core::make<runtime::UserItem>();
        item->id = itemId;
        item->count = 1;
        item->timeExpired = expiry;
        runtime().rt().myself().setItem(item);
        if (wornSlot) runtime().rt().appDelegate().setEquipped(wornSlot, itemId);
    }
    engine::ui::ImageView* frame() { return stage().find<engine::ui::ImageView>("pictureframe"); }
    // Sends the event on which the hall checks the items. The tests set up their items first and
    // then call this.
    void profileArrives() {
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_GET_GAME_EXTEND_DATA);
    }
};

TEST(HallSceneEvents, HeadFramesByExpiry) {
    struct Case {
        const char* name;
        int64_t expiry;
        bool shown;
        size_t unwields;
    };
    // An expiry equal to now already counts as expired: the frame is hidden and taken off with one
    // request. An expiry of 0 means no end; such a frame is not shown here, but it must not be
    // taken off either.
    const Case cases[] = {
        {"worn and valid", EquipStage::kNow + 60, true, 0},
        {"worn and expired", EquipStage::kNow, false, 1},
        {"worn, never expiring", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EquipStage s;
        s.own(2206, c.expiry, hall::HallConstants::ITEM_NERIT_HEAD);
        s.showHall();
        // Requests from showing the hall are dropped, so the count of unwield requests comes from
        // the profile event alone.
        s.runtime().backend().clearRequests();
        s.profileArrives();
        EXPECT_EQ(s.frame()->isVisible(), c.shown);
        // The picture is compared just when the frame is shown; its file is named after the item
        // id, 2206.
        if (c.shown) {
            EXPECT_EQ(s.frame()->getRenderFile(), "images/UserInfo3/2206.png");
        }
        EXPECT_EQ(s.requests("SendEquipSlotUnwield"), c.unwields);
    }
}

TEST(HallSceneEvents, AnExpiredCannonSkinOffersItsRenewalOncePerUser) {
    EquipStage s;
    // Expired by one second and not worn: owning the skin is enough for the offer.
    s.own(41094, EquipStage::kNow - 1);
    // The key ends in the item id, which ties the amount to this skin. The 2500000 has to appear
    // unchanged in the question.
    theHallDataMgr->gameData = std::make_shared<core::Json>(core::Json{{"extra_gold_amount41094", 2500000}});
    s.showHall();
    s.profileArrives();
    auto* box = s.runtime().topMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "合金装备已过期，在此期间炮台共为您额外获得了2500000金蛋，是否续费?");
    // The flag is already off while the box is still open, so showing the offer clears it,
    // whatever the answer is.
    EXPECT_FALSE(theConfigMgr->_isShowMetalSlug);
    s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_CANCEL);
    // The item is still expired and the amount unchanged, so just the cleared flag can keep the
    // second box away.
    s.profileArrives();
    EXPECT_EQ(s.runtime().topMessageBox(), nullptr) << "its flag is saved off";
}

TEST(HallSceneEvents, ASkinBelowTheExtraWealthLimitOffersNothing) {
    EquipStage s;
    s.own(41095, EquipStage::kNow - 1);
    // 1999999 stays under the limit, so no box appears although the skin has expired. The flag
    // must remain on, because nothing was offered.
    theHallDataMgr->gameData = std::make_shared<core::Json>(core::Json{{"extra_gold_amount41095", 1999999}});
    s.showHall();
    s.profileArrives();
    EXPECT_EQ(s.runtime().topMessageBox(), nullptr);
    EXPECT_TRUE(theConfigMgr->_isShowStreetFighter);
}

}  // namespace

namespace {

TEST(HallSceneEvents, ShopButtonsOpenTheirTabsAndTheGameBoxButtonFollowsTheUiBehaviour) {
    {
        SCOPED_TRACE("shop buttons");
        HallSceneStage s;
        s.screen("NewShopLayer");
        // The shop buttons depend on this setting, so it is made before the hall is shown; the
        // second block leaves it out and expects a hidden button.
        s.runtime().rt().configMgr().setBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE, true);
        s.showHall();
        ASSERT_TRUE(s.tap("add_wealth_btn"));
        // The shop takes every touch while it is open.
        ASSERT_NE(s.scene()->getChildByName("NewShopLayer"), nullptr);
        s.scene()->removeChildByName("NewShopLayer");
        ASSERT_TRUE(s.tap("add_gold_btn"));
        const auto made = s.opened("NewShopLayer");
        // Both openings are still listed after the first shop was removed, in the order of the
        // taps. The second argument is the tab: 1 for wealth and 0 for gold.
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(core::arg(made[0], 1).toInt(), 1);
        EXPECT_EQ(core::arg(made[1], 1).toInt(), 0);
    }
    {
        SCOPED_TRACE("the shop buttons are hidden without recharge");
        HallSceneStage s;
        s.showHall();
        EXPECT_FALSE(s.isShown("add_wealth_btn"));
    }
    {
        SCOPED_TRACE("script behaviour: the game-box hall replaces the scene");
        HallSceneStage s;
        // Read when the game-box button is tapped or earlier, so it is set before the hall exists.
        s.runtime().rt().configMgr().setUInt32Config(hall::ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE,
                                                     hall::UIBehaveType::UI_BEHAVE_SCRIPT);
        // A plain empty scene stands in for the game-box hall, as the test needs just something to
        // switch to.
        hall::screenRegistry().add("GameBoxHallScene", [] { return core::RefPtr<engine::Node>(engine::Scene::create()); });
        auto* hall = s.showHall();
        ASSERT_TRUE(s.tap("gamebox_btn"));
        // The switch is checked after a frame has run. The hall pointer is then compared by
        // address and not used, since the hall may be gone once its scene is replaced.
        s.tick();
        EXPECT_NE(engine::Director::getInstance()->getRunningScene(), hall);
        // The registry outlives this stage, so the entry is taken out again to keep it from later
        // tests.
        hall::screenRegistry().remove("GameBoxHallScene");
    }
}

}  // namespace
