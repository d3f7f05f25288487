// The background's markers and cross-fade, the boss warning's timing and the
// bomb-target marker, on fixture layouts.
#include "marlinor/Game/views/hud/BgLayer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "../PathFileBytes.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Game/views/effects/BossWarningLayer.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"
#include "marlinor/Game/views/field/FishLayer.h"
#include "marlinor/Game/views/field/FishPathManager.h"
#include "marlinor/Game/views/field/WaterWave.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/ui/Widget.h"
#include "support/marlinor/FishRecords.h"
#include "support/marlinor/FishStage.h"

using engine::Vec2;
using marlinor::BgLayer;
using marlinor::BossWarningLayer;
using marlinor::FishLayer;

namespace {

// Stage whose layouts and monster rows are looked up with the fixtures folder in place, and whose
// log is muted. The stage member is built before the constructor body and destroyed after the
// destructor body, so it exists throughout both.
struct Fixtures : ::testing::Test {
    Fixtures() {
        engine::FileUtils::getInstance()->addSearchPath(kFolder, true);
        // The purge and the reload come after the new search path on purpose: whatever was cached
        // before would otherwise be used instead of the fixture's data.
        engine::layout::LayoutLoader::purgeCache();
        marlinor::MonsterConfig::reload();
        // The empty sink drops log messages during the test; the sink it replaces is kept so that
        // the destructor can put it back.
        previous = core::setLogSink([](core::LogLevel, const std::string&) {});
    }
    ~Fixtures() override {
        core::setLogSink(previous);
        // The list is taken, filtered and set back as a whole. Matching on "views/fixtures"
        // instead of the full kFolder still finds the entry if its stored form differs, for
        // example by a trailing slash. Monster rows are not reloaded here, so a test that needs
        // the shipped ones calls MonsterConfig::reload() itself.
        auto paths = engine::FileUtils::getInstance()->getSearchPaths();
        std::erase_if(paths, [](const std::string& p) { return p.find("views/fixtures") != std::string::npos; });
        engine::FileUtils::getInstance()->setSearchPaths(paths);
        engine::layout::LayoutLoader::purgeCache();
    }
    static constexpr const char* kFolder = GC_SOURCE_ROOT "/tests/marlinor/Game/views/fixtures";
    marlinor::test::FishStage stage;
    core::LogSink previous;
};

// The session id is set before switchScene, since the session and the scene number together pick
// the background layout that holds the markers.
TEST_F(Fixtures, ABossOfSession2EntersFromTheStartMarkerToTheBossMarker) {
    auto field = FishLayer::create();
    stage.scene()->addChild(field);
    field->setSessionId(2);
    field->switchScene(0);
    ASSERT_NE(field->getBgLayer()->getBossPos(), nullptr);
    ASSERT_NE(field->getBgLayer()->getNodeCloud(), nullptr);
    EXPECT_DOUBLE_EQ(field->getBgLayer()->getNodeCloud()->getScaleX(), 1.03);
    field->addRunningFish(marlinor::test::fishRecord(9, 201));
    // Late enough for the boss to exist and so early in its entry that its x is still within 15 of
    // 1500. The further 3 s, 9.55 s in all, must bring it exactly to (900, 400), fully opaque.
    stage.advance(6.55);
    marlinor::NodeMonster* boss = field->findRunningFish(9);
    ASSERT_NE(boss, nullptr);
    EXPECT_NEAR(boss->getPositionX(), 1500, 15);
    stage.advance(3);
    EXPECT_EQ(boss->getPosition(), Vec2(900, 400));
    EXPECT_EQ(boss->getOpacity(), 255);
}

// The warning shows at 2 s, hides itself at its own "aniEnd" while the red
// overlay still loops, and the overlay fades out from 6.5 s to 7.5 s.
TEST_F(Fixtures, BossWarningTiming) {
    auto warning = BossWarningLayer::create();
    stage.scene()->addChild(warning);
    EXPECT_EQ(warning->getOpacity(), 0);
    // Loading the session's layout does not start the sequence. The times below count from
    // switchScene, which also makes the layer opaque at once.
    warning->initWithSessionId(1);
    ASSERT_NE(warning->getRootNode(), nullptr);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(warning->getRootNode()->getPosition(), Vec2(win.width / 2, win.height / 2 + 50));
    warning->switchScene();
    EXPECT_EQ(warning->getOpacity(), 255);
    // The advances add up to 1.95, 2.05, 2.55, 6.45 and 7.55 s, so each check falls 0.05 s before
    // or after the moment it tests. Changing one step shifts all those after it.
    stage.advance(1.95);
    EXPECT_FALSE(warning->getRootNode()->isVisible());
    stage.advance(0.1);
    EXPECT_TRUE(warning->getRootNode()->isVisible());
    // The root must be hidden by its own timeline here, while the layer's opacity stays at 255
    // until the overlay fades.
    stage.advance(0.5);
    EXPECT_FALSE(warning->getRootNode()->isVisible()) << "hidden by its aniEnd at frame 30";
    stage.advance(3.9);
    EXPECT_EQ(warning->getOpacity(), 255) << "at 6.45 s";
    stage.advance(1.1);
    EXPECT_EQ(warning->getOpacity(), 0) << "at 7.55 s";
}

TEST_F(Fixtures, TheBombTargetMarkerSendsItsFish) {
    auto fish = marlinor::NodeMonster::create(42, 16, -1, 1);
    std::vector<uint32_t> launched;
    // The callback receives the fish's index, the 42 given to create, which tells the receiver
    // which fish was picked.
    fish->setFuncLaunchBomb([&](uint32_t index) { launched.push_back(index); });
    fish->setPosition(600, 300);
    stage.scene()->addChild(fish);
    fish->setBombLock(true);
    stage.tick();
    // "panel" is the touch area inside the bomb-lock marker's layout, so the tap hits the marker
    // and not the fish's body.
    ASSERT_TRUE(stage.tap("panel"));
    EXPECT_EQ(launched, (std::vector<uint32_t>{42}));
    // Unlocking hides the marker but keeps its node, which is why getNodeBombLock() can still be
    // asked for its visibility.
    fish->setBombLock(false);
    EXPECT_FALSE(fish->getNodeBombLock()->isVisible());
}

// The layouts the battle ships carry what the field, the fish and the
// warning look up.
TEST(ShippedBattleLayouts, CarryTheirMarkersAndTimelines) {
    // A plain TEST without the Fixtures search path, so the lookups go to the real layouts. The
    // reload drops monster rows that an earlier fixture test may have left behind.
    marlinor::test::FishStage stage;
    marlinor::MonsterConfig::reload();
    for (int session = 1; session <= 4; ++session) {
        // Ten scene numbers for each of four sessions make 40 backgrounds. A new scene number
        // needs its own layout for every session and an entry in this list.
        for (int scene : {0, 1, 2, 3, 200, 201, 202, 203, 204, 205}) {
            SCOPED_TRACE(BgLayer::layoutPath(session, scene));
            // An assertion, because creating a background from a layout that does not resolve
            // would make the marker checks below meaningless.
            ASSERT_FALSE(engine::layout::LayoutLoader::resolve(BgLayer::layoutPath(session, scene)).empty());
            auto bg = BgLayer::create(session, scene);
            EXPECT_NE(bg->getBossPos(), nullptr);
            EXPECT_NE(bg->getStartPos(), nullptr);
            EXPECT_NE(bg->getNodeCloud(), nullptr);
        }
        auto warning = BossWarningLayer::create();
        warning->initWithSessionId(session);
        auto timeline = engine::layout::LayoutLoader::createTimeline(
            "marlinor/game/ui/sunvale/bg/nodeBossWarning_" + std::to_string(session) + ".csb");
        const auto& events = timeline->getEventFrames();
        // BossWarningTiming relies on this event to hide the warning. A shipped timeline without
        // it would load without complaint and leave the warning on screen.
        EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.event == "aniEnd"; }));
        for (int cloud = 0; cloud <= 2; ++cloud) {
            EXPECT_FALSE(engine::layout::LayoutLoader::resolve("marlinor/game/ui/sunvale/cloud/nodeCloud_" +
                                                              std::to_string(session) + "_" + std::to_string(cloud) +
                                                              ".csb")
                             .empty());
        }
    }
    EXPECT_TRUE(engine::layout::LayoutLoader::createTimeline(BossWarningLayer::kRedLayout)->isAnimationInfoExists("ani"));
    auto marker = engine::layout::LayoutLoader::createNode("marlinor/game/ui/sunvale/skill/nodeBombLock.csb");
    // The cast matters as much as the name: a "panel" that is not a Widget could not take the tap
    // that launches the bomb.
    EXPECT_NE(dynamic_cast<engine::ui::Widget*>(engine::layout::seekNodeDepthFirst(marker.get(), "panel")), nullptr);
    for (int type : {9, 34}) {
        // The row pointer is tested first, so a missing type fails the assertion instead of being
        // dereferenced.
        const auto* row = marlinor::MonsterConfig::getMonster(type);
        ASSERT_TRUE(row && row->cloudType);
    }
}

// The centre passed to create ends up in two places, the node's position and the vCenterPos
// uniform, while the size goes to vContentSize. The shader and the node must agree, or the wave
// would be drawn around a different point.
TEST_F(Fixtures, TheWaterWaveDrawsWithItsShaderAndUniforms) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto wave = marlinor::WaterWave::create(win, Vec2{win.width / 2, win.height / 2});
    auto* state = engine::GLProgramState::of(wave.get());
    ASSERT_NE(state, nullptr);
    EXPECT_NE(state->getGLProgram()->getVertexFile().find("WaterWave.vsh"), std::string::npos);
    // Guards the dereference in the next check, which would crash if the shader had no such
    // uniform.
    ASSERT_NE(state->getUniform("vCenterPos"), nullptr);
    EXPECT_EQ(*state->getUniform("vCenterPos")->asVec2(), Vec2(win.width / 2, win.height / 2));
    EXPECT_EQ(*state->getUniform("vContentSize")->asVec2(), Vec2(win.width, win.height));
    EXPECT_EQ(wave->getPosition(), Vec2(win.width / 2, win.height / 2));
}

}  // namespace
