/*
 * Runs the loading scene over atlas files written to a scratch folder and follows it until the
 * battle scene replaces it. The fixture sets up the scripted server and the log capture,
 * writeAtlases() supplies pictures with their frame lists, and enter() puts the scene on the
 * stage, where it starts requesting textures. The tests then advance frames and compare the
 * counts, the bar, the log lines and the running scene. The files must be in place before enter(),
 * because the number of requests is fixed there.
 */
#include "marlinor/Game/views/scene/FishLoadingScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../../models/WireBytes.h"
#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/cache/Animation.h"
#include "engine/cache/AnimationCache.h"
#include "engine/cache/Texture2D.h"
#include "engine/cache/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/image/Image.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/GLProgramCache.h"
#include "engine/ui/LoadingBar.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/scene/GameScene.h"
#include "marlinor/Game/views/field/NodeRoleCannon.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishStage.h"

using marlinor::FishLoadingScene;

namespace {

// The 21 atlases the scene asks for. The tests pick entries by position (0, 3, 7 and 20), so
// changing the order changes which atlas is missing or broken.
const std::vector<std::string> kAtlases = {
    "marlinor/game/images/battle/fight_bg/fight_bg.png",     "marlinor/game/images/sunvale/bullet.png",
    "animation/plist_csi/receive_rewards_ani_2.png",        "marlinor/game/images/fish/marlinor.png",
    "marlinor/game/images/fishnet/fishnet_0.png",           "marlinor/game/images/fishnet/fishnet_1.png",
    "marlinor/game/images/fishnet/fishnet_2.png",           "marlinor/game/images/fishnet/fishnet_3.png",
    "marlinor/game/images/cannon/cannon.png",               "marlinor/game/images/cannon/timeliness_cannon.png",
    "marlinor/game/images/cannon/vip_cannon.png",           "marlinor/game/images/game/coin.png",
    "marlinor/game/images/drop_item/dropItem.png",          "marlinor/game/images/use_bomb_layer/use_bomb_layer.png",
    "marlinor/game/images/NewCannon/cannon_skill_effect.png", "marlinor/game/images/game/game.png",
    "marlinor/game/images/NewBomb/NewBomb.png",             "marlinor/game/images/NewBombEffect/chuanci/chuanci.png",
    "marlinor/game/images/NewBombEffect/d4/d4.png",         "marlinor/game/images/NewBombEffect/xishou/xishou.png",
    "marlinor/game/images/NewBombEffect/yan5/yan5.png",
};

// A real encoded picture of the given size, so the texture cache decodes it as it would a shipped
// one.
std::string png(int w, int h) {
    const auto bytes = engine::Image::create(w, h)->encodePNG();
    return std::string(bytes.begin(), bytes.end());
}

// For the single name "a.png" the result is {"frames": {"a.png": {"rect": [0, 0, 2, 2]}}}, and for
// no names {"frames": {}}, which is still valid JSON. The 2 by 2 rectangle fits the 4 by 4
// pictures of writeAtlases().
std::string plistWith(const std::vector<std::string>& frames) {
    std::string out = R"({"frames": {)";
    for (size_t i = 0; i < frames.size(); ++i)
        out += (i ? "," : "") + ("\"" + frames[i] + "\": {\"rect\": [0, 0, 2, 2]}");
    return out + "}}";
}

// Numbers are padded to two digits: ("coin", 5) gives coin_05.png and ("coin", 11) gives
// coin_11.png.
std::string frameName(const char* prefix, int i) {
    return std::string(prefix) + (i < 10 ? "_0" : "_") + std::to_string(i) + ".png";
}

// A loading scene on the fishing stage with atlas files in a scratch folder
// searched after the shipped resources, a scripted game server for the
// battle scene it ends in, and the log lines it wrote.
class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::theFrameInbox().clear();
        marlinor::GameClient::setAppVersionSource([] { return std::string("300"); });
        server = core::make<runtime::ScriptedGameBackend>();
        auto me = core::make<runtime::GameUser>();
        me->id = 7;
        me->chairId = 1;
        server->setMyself(me);
        runtime::setCurrentRoomGameBackend(server);
        // The paths are searched in the order they were added, so a shipped file wins over a
        // scratch file of the same name.
        engine::theFileUtils().addSearchPath(scratch.res());
        // The sink keeps a pointer to this fixture, so the previous one is stored for TearDown()
        // to put back.
        previousSink = core::setLogSink([this](core::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        core::setLogSink(previousSink);
        marlinor::GameSceneWidgets::factories().clear();
        // Outstanding loads are dropped before the scenes and the game core go, so that no
        // completion reaches an object that has been taken down.
        engine::TextureCache::getInstance()->unbindAllImageAsync();
        if (auto* running = engine::Director::getInstance()->getRunningScene()) running->removeAllChildren();
        marlinor::GameCore::deletIntance();
        runtime::setCurrentRoomGameBackend(nullptr);
        marlinor::GameClient::setAppVersionSource(nullptr);
        core::theFrameInbox().clear();
    }
    // The atlases except those listed, with the two animations' frames in the
    // coin atlas (btn_effect_05 left out).
    void writeAtlases(const std::set<size_t>& missing = {}) {
        // A listed index gets neither picture nor frame list, so that atlas is absent altogether.
        for (size_t i = 0; i < kAtlases.size(); ++i) {
            if (missing.count(i)) continue;
            enginetest::ScratchFolder::put(scratch.res() + kAtlases[i], png(4, 4));
            std::vector<std::string> frames;
            if (kAtlases[i].find("game/coin.png") != std::string::npos) {
                for (int f = 1; f <= 11; ++f) frames.push_back(frameName("coin", f));
                // Frame 5 is skipped, which leaves 11 of 12 button frames and makes the scene
                // report the gap in its log.
                for (int f = 1; f <= 12; ++f)
                    if (f != 5) frames.push_back(frameName("btn_effect", f));
            }
            std::string plist = kAtlases[i];
            // The last four characters are exchanged, so coin.png is described by coin.plist.json
            // next to it.
            plist.replace(plist.rfind(".png"), 4, ".plist.json");
            enginetest::ScratchFolder::put(scratch.res() + plist, plistWith(frames));
        }
    }
    // The returned reference keeps the loading scene alive for its counters after it has left the
    // stage or the battle has taken over.
    core::RefPtr<FishLoadingScene> enter() {
        auto scene = FishLoadingScene::create();
        stage.scene()->addChild(scene.get());
        return scene;
    }
    size_t linesWith(const std::string& text) const {
        size_t n = 0;
        // The comparison adds 1 for a line holding the text, so a line counts once however often
        // the text occurs in it.
        for (const auto& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // The battle is recognised by the name of the running scene, and having no running scene
    // counts as not started.
    static bool battleRuns() { return running() && running()->getName() == FishLoadingScene::kBattleSceneName; }

    enginetest::ScratchFolder scratch;
    marlinor::test::FishStage stage;
    core::RefPtr<runtime::ScriptedGameBackend> server;
    core::LogSink previousSink;
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(LoadingTest, AllAtlasesRaiseTheBarIn21StepsAndTheBattleStartsATenthOfASecondAfterTheLast) {
    writeAtlases();
    // These two pictures are not among the 21 atlases. They are present as soon as the scene is
    // entered and show the two pixel formats side by side: RGB565 for the background, RGBA8888 for
    // the message box.
    enginetest::ScratchFolder::put(scratch.res() + "marlinor/game/images/sceneback/sceneback0.png", png(8, 8));
    enginetest::ScratchFolder::put(scratch.res() + "marlinor/game/images/Common/msgbox/ok.png", png(8, 8));
    auto loading = enter();
    EXPECT_EQ(loading->requestedCount(), 21);
    EXPECT_EQ(loading->loadedCount(), 0);
    auto* textures = engine::TextureCache::getInstance();
    ASSERT_NE(textures->getTextureForKey("marlinor/game/images/sceneback/sceneback0.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("marlinor/game/images/sceneback/sceneback0.png")->getPixelFormat(),
              engine::PixelFormat::RGB565);
    EXPECT_EQ(textures->getTextureForKey("marlinor/game/images/Common/msgbox/ok.png")->getPixelFormat(),
              engine::PixelFormat::RGBA8888);

    std::vector<double> bar;
    // The limit of 30 frames ends the loop if a completion never comes. The bar is noted just on
    // frames where the count rose, so 21 entries mean that no two atlases finished in the same
    // frame.
    for (int frame = 0; frame < 30 && loading->loadedCount() < 21; ++frame) {
        const int before = loading->loadedCount();
        stage.tick();
        if (loading->loadedCount() != before) bar.push_back(loading->getSlider()->getPercent());
    }
    ASSERT_EQ(bar.size(), 21u);
    // The first step is 100 / 21, about 4.76, and the last is exactly 100.
    for (size_t i = 0; i < bar.size(); ++i) EXPECT_NEAR(bar[i], 100.0 * double(i + 1) / 21, 1e-9);
    EXPECT_EQ(linesWith("is not exsit"), 0u);

    // The two advances stand on either side of the tenth of a second: 0.08 s is too early and 0.13
    // s is past it.
    stage.advance(0.08);
    EXPECT_FALSE(battleRuns());
    stage.advance(0.05);
    ASSERT_TRUE(battleRuns());
    auto* physics = dynamic_cast<engine::PhysicsScene*>(running());
    ASSERT_NE(physics, nullptr);
    // The battle runs inside a physics scene, where gravity would pull its bodies down the screen.
    EXPECT_EQ(physics->getPhysicsWorld()->getGravity(), engine::Vec2(0, 0));
    auto* battle = dynamic_cast<marlinor::GameScene*>(physics->getChildByName("GameScene"));
    ASSERT_NE(battle, nullptr);
    EXPECT_NE(dynamic_cast<marlinor::NodeRoleCannon*>(battle->getCannonNode(0)), nullptr)
        << "the battle's own widget classes take their places";
    EXPECT_TRUE(stage.stage().missingWidgets().empty());
    // The default format must be RGBA8888 once loading is over, or textures made later would take
    // on the background's reduced format.
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), engine::PixelFormat::RGBA8888);
    EXPECT_NE(engine::GLProgramCache::getInstance()->getGLProgram("shadow"), nullptr);

    auto* coin = engine::AnimationCache::getInstance()->getAnimation("coin_roll");
    auto* effect = engine::AnimationCache::getInstance()->getAnimation("btn_effect");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(coin->getFrames().size(), 11u);
    EXPECT_DOUBLE_EQ(coin->getDelayPerUnit(), 0.05);
    EXPECT_EQ(coin->getLoops(), 5u);
    EXPECT_EQ(effect->getFrames().size(), 11u) << "the missing frame shortens the animation";
    EXPECT_EQ(linesWith("btn_effect_05.png is nil"), 1u);
}

// Missing atlases are not waited for; with none at all the battle starts at
// once; an atlas whose picture does not load counts as done.
TEST_F(LoadingTest, MissingOrBrokenAtlasesNeverStopTheLoading) {
    struct Case {
        const char* what;
        std::set<size_t> missing;
        bool broken;
        int requested;
    };
    // Holds every index, for the case in which no atlas is written.
    std::set<size_t> all;
    for (size_t i = 0; i < kAtlases.size(); ++i) all.insert(i);
    for (const Case& c : {Case{"three missing", {0, 7, 20}, false, 18}, Case{"all missing", all, false, 0},
                          Case{"one broken picture", {}, true, 21}}) {
        SCOPED_TRACE(c.what);
        // The fixture is taken down and set up again for each case, and the scratch folders are
        // removed in between so that no atlas of the previous case is found.
        TearDown();
        lines.clear();
        std::filesystem::remove_all(scratch.res() + "marlinor");
        std::filesystem::remove_all(scratch.res() + "animation");
        SetUp();
        // An atlas the shipped resources hold (stand-in art) is found there, before the scratch folder.
        std::set<size_t> missing;
        int shipped = 0;
        // The folders have just been removed, so a file found here is a shipped one. If one of the
        // three missing atlases is shipped, 18 + 1 = 19 are requested and two lines are logged.
        for (size_t i : c.missing) {
            if (engine::theFileUtils().isFileExist(kAtlases[i])) ++shipped;
            else missing.insert(i);
        }
        writeAtlases(c.missing);
        // Written after writeAtlases() so that it replaces the good picture at index 3. The file
        // exists, so all 21 are requested, and the failure shows up later as one more log line.
        if (c.broken) enginetest::ScratchFolder::put(scratch.res() + kAtlases[3], "not a picture");

        auto loading = enter();
        EXPECT_EQ(loading->requestedCount(), c.requested + shipped);
        EXPECT_EQ(linesWith(" is not exsit"), missing.size());
        // Half a second is enough for the 21 loads and the short wait before the battle.
        stage.advance(0.5);
        EXPECT_EQ(linesWith("is not exsit"), missing.size() + (c.broken ? 1 : 0));
        // The bar has to be full even when nothing was requested and there is no step to raise it.
        EXPECT_DOUBLE_EQ(loading->getSlider()->getPercent(), 100);
        EXPECT_TRUE(battleRuns());
    }
}

// Completions that never come (a lost decode) end at the watchdog, with the
// atlases that did arrive.
TEST_F(LoadingTest, TheWatchdogEndsALoadingWhoseCompletionsStopped) {
    writeAtlases();
    auto loading = enter();
    // One atlas completes per frame, so two ticks give a count of 2.
    stage.tick();
    stage.tick();
    ASSERT_EQ(loading->loadedCount(), 2);
    // Drops the 19 completions still to come, and from here the count cannot rise.
    engine::TextureCache::getInstance()->unbindAllImageAsync();
    // A second short of the limit nothing may happen. The next advance goes a tenth of a second
    // past it.
    stage.advance(FishLoadingScene::kWatchdogTime - 1);
    EXPECT_FALSE(battleRuns());
    stage.advance(1.1);
    EXPECT_TRUE(battleRuns());
    // The line names how many atlases arrived, and finding it once shows that the watchdog ran a
    // single time.
    EXPECT_EQ(linesWith("2 of 21 atlases"), 1u);
}

// A loading scene that has been left must not start a battle afterwards, neither through a late
// completion nor through its watchdog.
TEST_F(LoadingTest, LeavingBeforeTheEndCancelsTheLoadsAndMakesNoBattle) {
    writeAtlases();
    auto loading = enter();
    stage.tick();
    loading->removeFromParent();
    EXPECT_EQ(engine::TextureCache::getInstance()->pendingAsyncCount(), 0u);
    // Longer than the watchdog time, so a timer still running after the removal would be noticed.
    stage.advance(FishLoadingScene::kWatchdogTime + 1);
    EXPECT_FALSE(battleRuns());
    // The client has not started its initialisation, which belongs to the battle scene.
    EXPECT_EQ(marlinor::GameCore::getInstance()->getGameClient()->initFinished(), false);
}
