// The game-box hall: the mask holds taps back until the entry ends, the last
// hall scene is recorded, the diamonds follow only their own field, the
// go-to-hall button by the UI behaviour, and the back key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../HallAppStage.h"
#include "engine/director/Director.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxHallScene.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/Myself.h"

namespace {

using hall::test::HallAppStage;
namespace U = hall::ServiceString::UpdateDefine;

hall::GameBoxHallScene* enter(HallAppStage& s, int64_t behave = hall::UIBehaveType::UI_BEHAVE_SCRIPT,
                              bool plazaReady = true) {
    s.runtime().rt().configMgr().setUInt32Config(hall::ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE, behave);
    s.runtime().rt().plazaController().setPlazaInitFinished(plazaReady);
    auto scene = hall::GameBoxHallScene::create();
    engine::Director::getInstance()->replaceScene(scene.get());
    s.tick();
    return scene.get();
}

// Looks at the scene's direct children and does not search deeper.
bool boxDialogOpen(engine::Scene* scene) {
    for (const auto& c : scene->getChildren())
        if (dynamic_cast<hall::GameBoxLayer*>(c.get())) return true;
    return false;
}

TEST(GameBoxHallScene, TapsWaitForTheEntryWhichRecordsTheHallOnce) {
    HallAppStage s;
    // Starts from the other hall, so the value checked later must come from this scene's entry.
    hall::theConfigMgr->_lastHallScene = hall::ConfigHallSceneType::NORMAL_HALL_SCENE;
    auto* scene = enter(s);
    EXPECT_TRUE(scene->isMasked());
    s.stage().tap(engine::test::Stage::centreOf(*s.stage().find("create_game_box_btn")));
    s.tick();
    EXPECT_FALSE(boxDialogOpen(s.scene())) << "the mask takes the tap during the entry";
    s.advance(0.5);
    EXPECT_FALSE(scene->isMasked());
    EXPECT_EQ(hall::theConfigMgr->_lastHallScene, hall::ConfigHallSceneType::GAME_BOX_HALL_SCENE);
    s.tap("create_game_box_btn");
    s.tick();
    EXPECT_TRUE(boxDialogOpen(s.scene()));
}

TEST(GameBoxHallScene, BeforeThePlazaIsReadyTheWaitingLayerCoversItUntilTheInitEnds) {
    HallAppStage s;
    enter(s, hall::UIBehaveType::UI_BEHAVE_SCRIPT, false);
    s.advance(0.5);
    EXPECT_NE(s.runtime().waitingLayer(), nullptr);
    // The readiness flag is still false here; the event alone takes the waiting layer away.
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_PLAZA_INIT_FINISHED);
    s.tick();
    EXPECT_EQ(s.runtime().waitingLayer(), nullptr);
}

TEST(GameBoxHallScene, OnlyADiamondUpdateChangesTheDiamonds) {
    HallAppStage s;
    runtime::theMyself->setDiamond(7);
    enter(s);
    s.advance(0.5);
    EXPECT_EQ(s.text("diamond_atlas"), "7");
    // The value is already 9 while the update names the wealth field, so the label stays at 7
    // until an update marks the diamond field.
    runtime::theMyself->setDiamond(9);
    runtime::theMyself->markUpdated({U::USER_FIELD_WEALTH});
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_USER_UPDATE);
    EXPECT_EQ(s.text("diamond_atlas"), "7");
    runtime::theMyself->markUpdated({U::USER_FIELD_DIAMOND});
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_USER_UPDATE);
    EXPECT_EQ(s.text("diamond_atlas"), "9");
}

// Each behaviour gets a stage of its own: the game-box one hides the button, the default one
// answers with a notice, and the script one masks the scene and shows no notice.
TEST(GameBoxHallScene, TheGoToHallButtonByBehaviour) {
    {
        HallAppStage s;
        enter(s, hall::UIBehaveType::UI_BEHAVE_GAMEBOX);
        s.advance(0.5);
        EXPECT_FALSE(s.isShown("goto_hall_btn"));
    }
    {
        HallAppStage s;
        enter(s, hall::UIBehaveType::UI_BEHAVE_DEFAULT);
        s.advance(0.5);
        s.tap("goto_hall_btn");
        EXPECT_EQ(hall::theHallDataMgr->toastMsg, "敬请期待");
    }
    {
        HallAppStage s;
        auto* scene = enter(s, hall::UIBehaveType::UI_BEHAVE_SCRIPT);
        s.advance(0.5);
        s.tap("goto_hall_btn");
        EXPECT_TRUE(scene->isMasked()) << "nothing can be touched during the hand-over";
        EXPECT_FALSE(hall::theHallDataMgr->toastMsg.has_value());
    }
}

TEST(GameBoxHallScene, TheBackKeyAsksToCloseLoggingOnAndroidAndWindowsOnly) {
    using P = engine::Application::Platform;
    // The platforms differ in the logging alone; the close request is expected on all four.
    for (auto [platform, logs] : {std::pair{P::OS_ANDROID, true}, {P::OS_WINDOWS, true}, {P::OS_LINUX, false}, {P::OS_IPHONE, false}}) {
        HallAppStage s(platform);
        enter(s);
        s.advance(0.5);
        // The count is taken before the key press, so an earlier "close" event is not mistaken for
        // a new one. The size is compared before back() is called, so an empty list is not read.
        const size_t before = runtime::theAnalyticsMgr->events().size();
        s.pressBack();
        const auto& events = runtime::theAnalyticsMgr->events();
        const bool logged = events.size() > before && events.back().id == "close";
        EXPECT_EQ(logged, logs) << static_cast<int>(platform);
        EXPECT_EQ(s.runtime().lastRequest(), "tryClose()");
    }
}

}  // namespace
