/*
 * Checks the limits, volumes and file choice of the game's sounds against a silent backend that
 * records what is playing and lets a test end a sound by hand. The fixture runs each of its tests
 * for two platforms, because the manager plays through a different player on each. The manager,
 * the audio engine and the stored settings are shared by the whole process, so every test sets
 * them up before loading the manager and puts them back afterwards. The last test stands outside
 * the fixture and follows the volumes through the settings store.
 */
#include "marlinor/Common/GameSoundMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/FrameInbox.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/storage/UserDefault.h"
#include "support/engine/ScratchWritable.h"

using marlinor::GameSoundMgr;
using Platform = engine::Application::Platform;

namespace {

struct GameSoundMgrTest : ::testing::TestWithParam<Platform> {
    engine::test::ScratchWritable writable;
    // Order matters: the backend, the stored volumes and the platform have to be in place before
    // load, which picks up the settings and the player. The recorded calls are cleared last, so
    // anything done during set-up does not count.
    void SetUp() override {
        engine::theAudioEngine().setBackend(backend);
        engine::SimpleAudioEngine::getInstance()->end();
        auto* store = engine::UserDefault::getInstance();
        store->deleteValueForKey("back_volum");
        store->deleteValueForKey("effect_volum");
        engine::Application::getInstance()->setTargetPlatform(GetParam());
        GameSoundMgr::load();
        backend->clearCalls();
    }
    // Sounds are stopped while the backend is still attached. The platform goes back to Linux
    // before the second load, so later tests do not run with this test's player.
    void TearDown() override {
        engine::theAudioEngine().stopAll();
        engine::theAudioEngine().setBackend(nullptr);
        engine::Application::getInstance()->setTargetPlatform(Platform::OS_LINUX);
        GameSoundMgr::load();
    }
    // The sound played out; its end is reported at the next frame.
    void finish(int id) {
        backend->finish(id);
        // Ending the sound in the backend only queues the report; the manager lowers its count
        // when the inbox delivers it.
        core::theFrameInbox().deliver();
    }
    // Shared with the audio engine, so the test can look into the same object that the engine
    // plays through.
    std::shared_ptr<engine::NullAudioBackend> backend = std::make_shared<engine::NullAudioBackend>();
};

}  // namespace

// Two catch sounds at most are heard at once; the third waits for the end of
// one of them, on either back-end.
TEST_P(GameSoundMgrTest, CatchSoundLimitIsReleasedByTheEndOfSoundReport) {
    GameSoundMgr::playCatchFishSound(60);
    GameSoundMgr::playCatchFishSound(100);
    EXPECT_EQ(GameSoundMgr::catchCount(), 2);
    ASSERT_EQ(backend->sounds().size(), 2u);
    // The sounds are ordered by id, so the first entry is the earlier of the two.
    const int first = backend->sounds().begin()->first;

    GameSoundMgr::playCatchFishSound(60);
    EXPECT_EQ(backend->sounds().size(), 2u) << "a third big catch plays nothing";

    finish(first);
    EXPECT_EQ(GameSoundMgr::catchCount(), 1);
    // The place freed by the finished sound is taken by a catch of 20, which also shows that
    // middle and big catches count toward the same limit of two.
    GameSoundMgr::playCatchFishSound(20);
    EXPECT_EQ(GameSoundMgr::catchCount(), 2);
    ASSERT_EQ(backend->sounds().size(), 2u);
    // Searching backward from position 0 is a starts-with test. Only the start of the name is
    // fixed; what follows it is left open.
    EXPECT_EQ(backend->sounds().rbegin()->second.name.rfind("sunvaleSound/catch_mid_", 0), 0u);
}

TEST_P(GameSoundMgrTest, CatchSoundFilesByMultiple) {
    // The values sit on both sides of each border: below 20 there is no sound, 20 to 59 gives the
    // middle one, and 60 and up the big one.
    const struct {
        int times;
        const char* prefix;
    } cases[] = {{19, nullptr}, {20, "sunvaleSound/catch_mid_"}, {59, "sunvaleSound/catch_mid_"},
                 {60, "sunvaleSound/catch_big_"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.times);
        // Each case needs a fresh start. Otherwise the sounds for 20 and 59 would fill both
        // places, and 60 would play nothing because of the limit rather than its multiple.
        GameSoundMgr::load();
        engine::theAudioEngine().stopAll();
        GameSoundMgr::playCatchFishSound(c.times);
        if (!c.prefix) {
            EXPECT_TRUE(backend->sounds().empty());
            continue;
        }
        ASSERT_EQ(backend->sounds().size(), 1u);
        const std::string& name = backend->sounds().begin()->second.name;
        EXPECT_EQ(name.rfind(c.prefix, 0), 0u) << name;
    }
}

TEST_P(GameSoundMgrTest, SilentEffectsPlayNothingButAWaitingLoopStillStops) {
    // The loop starts while effects can still be heard; the volume drops to 0 only afterwards.
    GameSoundMgr::playWaitLaunchSnd(2);
    ASSERT_EQ(backend->sounds().size(), 1u);
    GameSoundMgr::setEffectVolume(0);
    EXPECT_EQ(GameSoundMgr::playEffect("sunvaleSound/open.mp3"), GameSoundMgr::NO_ID);
    GameSoundMgr::playCatchFishSound(100);
    GameSoundMgr::playDropCoinSnd(0);
    EXPECT_TRUE(GameSoundMgr::dropCoinIds(0).empty());
    // A silent catch must not take one of the two places: no sound is started, so no end report
    // would ever free it.
    EXPECT_EQ(GameSoundMgr::catchCount(), 0);
    // Stopping must not depend on the volume, or a loop started earlier would run on after effects
    // were turned off.
    GameSoundMgr::stopWaitLaunchSnd(2);
    EXPECT_TRUE(backend->sounds().empty());
    // The default of 1 differs from the expected 0, so a missing key cannot pass for a stored
    // volume.
    EXPECT_DOUBLE_EQ(engine::UserDefault::getInstance()->getDoubleForKey("effect_volum", 1), 0);
}

TEST_P(GameSoundMgrTest, SixthDropCoinStopsTheFirstOfItsSeatOnly) {
    // Seat 1 starts first, so its sound is the oldest of all. It has to survive, which shows that
    // the limit of five is kept for each seat separately.
    GameSoundMgr::playDropCoinSnd(1);
    for (int i = 0; i < 5; ++i) GameSoundMgr::playDropCoinSnd(0);
    // Read before the sixth sound starts, because that call removes this id from the front of the
    // list.
    const int oldest = GameSoundMgr::dropCoinIds(0).front();
    GameSoundMgr::playDropCoinSnd(0);
    EXPECT_EQ(GameSoundMgr::dropCoinIds(0).size(), 5u);
    EXPECT_EQ(backend->sounds().count(oldest), 0u) << "the oldest of seat 0 was stopped";
    EXPECT_EQ(GameSoundMgr::dropCoinIds(1).size(), 1u);
    // Five sounds of seat 0 and one of seat 1 remain.
    EXPECT_EQ(backend->sounds().size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(BothPlayers, GameSoundMgrTest, ::testing::Values(Platform::OS_ANDROID, Platform::OS_IPHONE),
                         [](const auto& info) { return info.param == Platform::OS_IPHONE ? "SimplePlayer" : "IdPlayer"; });

TEST(GameSoundMgrVolumes, StoredVolumesAreReadAtLoadAndWrittenBack) {
    engine::test::ScratchWritable writable;
    auto* store = engine::UserDefault::getInstance();
    // One key is missing and the other is set, so a single load shows both ways: the missing
    // volume becomes 1 and is written to the store, the stored 0.4 is taken as it is.
    store->deleteValueForKey("back_volum");
    store->setDoubleForKey("effect_volum", 0.4);
    GameSoundMgr::load();
    EXPECT_DOUBLE_EQ(GameSoundMgr::getBackSndVolume(), 1);
    EXPECT_DOUBLE_EQ(GameSoundMgr::getEffectVolume(), 0.4);
    EXPECT_TRUE(store->hasKey("back_volum"));

    auto backend = std::make_shared<engine::NullAudioBackend>();
    engine::theAudioEngine().setBackend(backend);
    GameSoundMgr::playBackSnd("sunvaleSound/bg1.mp3");
    const int first = GameSoundMgr::backgroundId();
    // Only one background track plays at a time, so starting the second has to stop the first and
    // replace its id.
    GameSoundMgr::playBackSnd("sunvaleSound/bg2.mp3");
    EXPECT_NE(GameSoundMgr::backgroundId(), first);
    ASSERT_EQ(backend->sounds().size(), 1u) << "the first track stopped before the second started";
    EXPECT_EQ(backend->sounds().begin()->second.name, "sunvaleSound/bg2.mp3");
    // The new volume reaches the track that is already playing, not just the next one.
    GameSoundMgr::setBackSndVolume(0.5);
    EXPECT_FLOAT_EQ(backend->sounds().begin()->second.volume, 0.5f);

    engine::theAudioEngine().stopAll();
    engine::theAudioEngine().setBackend(nullptr);
    // The 0.4 is removed before the last load, so the manager does not carry it into later tests.
    store->deleteValueForKey("effect_volum");
    GameSoundMgr::load();
}
