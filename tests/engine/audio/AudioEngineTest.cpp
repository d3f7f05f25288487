/*
 * Plays sounds on the shared audio engine and its simple music-and-effects front, then compares
 * what they report with the sound table of a null backend. The id from play2d ties the two sides
 * together, since the backend's table is keyed by it. A sound's natural end is raised with the
 * backend's finish and reaches its callback when the frame inbox delivers, so tests of endings
 * need both calls in that order.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/FrameInbox.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"

using engine::AudioEngine;
using engine::NullAudioBackend;
using engine::SimpleAudioEngine;
using State = engine::AudioEngine::AudioState;

namespace {

// googletest builds a new fixture for each test, so each starts with its own backend while the
// engine itself carries over. The test keeps a share in the backend so it can read the sound table
// directly.
struct AudioTest : ::testing::Test {
    void SetUp() override { engine::theAudioEngine().setBackend(backend); }
    void TearDown() override {
        // Ends the sounds while the backend is still installed; swapping the two calls would leave
        // the engine to end them without it.
        SimpleAudioEngine::getInstance()->end();
        engine::theAudioEngine().setBackend(nullptr);
    }
    AudioEngine& audio = engine::theAudioEngine();
    std::shared_ptr<NullAudioBackend> backend = std::make_shared<NullAudioBackend>();
};

TEST_F(AudioTest, EachIdIsControlledOnItsOwn) {
    int a = audio.play2d("sunvaleSound/WaitingLaunch.mp3", true, 0.5f);
    int b = audio.play2d("sunvaleSound/DropCoin.mp3", false, 7.0f);  // above 1: full volume
    ASSERT_NE(a, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(a, b);
    EXPECT_TRUE(audio.isLoop(a));
    EXPECT_FLOAT_EQ(audio.getVolume(b), 1.0f);
    audio.setVolume(a, 0.25f);
    audio.pause(a);
    EXPECT_EQ(audio.getState(a), State::PAUSED);
    EXPECT_EQ(audio.getState(b), State::PLAYING);
    // The backend's own record must follow too: a changed volume or pause has to reach the output,
    // not just the engine's bookkeeping.
    EXPECT_FLOAT_EQ(backend->sounds().at(a).volume, 0.25f);
    EXPECT_TRUE(backend->sounds().at(a).paused);
    audio.resume(a);
    audio.stop(b);
    audio.stop(b);  // stopping an ended sound has no effect
    // ERROR is also the answer for an id whose sound is gone, so it serves here as the sign of an
    // ended sound.
    EXPECT_EQ(audio.getState(b), State::ERROR);
    EXPECT_EQ(backend->sounds().count(b), 0u);
    EXPECT_EQ(audio.getState(a), State::PLAYING);
}

TEST_F(AudioTest, PauseAndResumeAllTouchEverySound) {
    int a = audio.play2d("a.mp3"), b = audio.play2d("b.mp3", true);
    // Pausing b first makes pauseAll meet a sound that is already paused. resumeAll then wakes b
    // as well, so a pause made singly is not remembered apart.
    audio.pause(b);
    audio.pauseAll();
    EXPECT_EQ(audio.getState(a), State::PAUSED);
    audio.resumeAll();
    EXPECT_EQ(audio.getState(a), State::PLAYING);
    EXPECT_EQ(audio.getState(b), State::PLAYING);
    audio.stopAll();
    EXPECT_EQ(audio.playingCount(), 0u);
    EXPECT_TRUE(backend->sounds().empty());
}

TEST_F(AudioTest, FinishCallbackRunsOnceOnTheFrameAfterTheSoundEnds) {
    std::vector<int> ended;
    int a = audio.play2d("sunvaleSound/catch_big_3.mp3");
    int b = audio.play2d("sunvaleSound/catch_mid_1.mp3");
    audio.setFinishCallback(a, [&](int id, const std::string& path) {
        ended.push_back(id);
        EXPECT_EQ(path, "sunvaleSound/catch_big_3.mp3");
    });
    audio.setFinishCallback(b, [&](int id, const std::string&) { ended.push_back(id); });
    backend->finish(a);
    EXPECT_TRUE(ended.empty());  // the report waits for the main thread's frame
    core::theFrameInbox().deliver();
    // A second delivery with nothing new must not repeat the report, so the list still holds a
    // alone.
    core::theFrameInbox().deliver();
    EXPECT_EQ(ended, std::vector<int>{a});
    EXPECT_EQ(audio.getState(a), State::ERROR);
    audio.stop(b);  // a stopped sound reports no end
    backend->finish(b);
    core::theFrameInbox().deliver();
    EXPECT_EQ(ended, std::vector<int>{a});
}

TEST_F(AudioTest, MissingSoundsAreSilentAndGiveNoId) {
    backend->markMissing("sound/none.mp3");
    EXPECT_EQ(audio.play2d("sound/none.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(audio.play2d(""), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(audio.preload("sound/none.mp3"));
    EXPECT_EQ(audio.playingCount(), 0u);
    // Calls with the invalid id must simply return; the test passes here by getting through them.
    audio.stop(AudioEngine::INVALID_AUDIO_ID);
    audio.setVolume(AudioEngine::INVALID_AUDIO_ID, 1);
    // From here a name is refused when no file backs it, even one never marked missing.
    backend->setRequireFiles(true);  // nothing on the search paths
    EXPECT_EQ(audio.play2d("sound/click.mp3"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioTest, UncacheStopsTheSoundsOfThatFile) {
    ASSERT_TRUE(audio.preload("a.mp3"));
    int a = audio.play2d("a.mp3", true), b = audio.play2d("b.mp3", true);
    audio.uncache("a.mp3");
    EXPECT_EQ(audio.getState(a), State::ERROR);
    EXPECT_EQ(audio.getState(b), State::PLAYING);
    EXPECT_EQ(backend->cached().count("a.mp3"), 0u);
    // Ending the engine stops b, which uncache had spared, and empties the backend's cache.
    audio.end();
    EXPECT_EQ(audio.getState(b), State::ERROR);
    EXPECT_TRUE(backend->cached().empty());
}

TEST_F(AudioTest, SimplePlayerKeepsOneMusicAndAnEffectsVolume) {
    auto* simple = SimpleAudioEngine::getInstance();
    simple->setBackgroundMusicVolume(0.5f);
    simple->setEffectsVolume(0.9f);
    simple->playBackgroundMusic("sound/bgm.mp3", true);
    EXPECT_TRUE(simple->isBackgroundMusicPlaying());
    simple->playBackgroundMusic("sunvaleSound/fishBgm.mp3", true);  // the first stops
    // One entry left proves the first music was removed rather than paused, and makes reading
    // begin() valid below. The volume of 0.5, set before any music played, carries over to the
    // second track.
    ASSERT_EQ(backend->sounds().size(), 1u);
    EXPECT_EQ(backend->sounds().begin()->second.name, "sunvaleSound/fishBgm.mp3");
    EXPECT_FLOAT_EQ(backend->sounds().begin()->second.volume, 0.5f);

    int e = simple->playEffect("sound/click.mp3", true);
    EXPECT_FLOAT_EQ(audio.getVolume(e), 0.9f);
    simple->setEffectsVolume(0.2f);  // effects playing follow the shared volume
    EXPECT_FLOAT_EQ(audio.getVolume(e), 0.2f);
    simple->pauseBackgroundMusic();
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
    simple->resumeBackgroundMusic();
    EXPECT_TRUE(simple->isBackgroundMusicPlaying());
    simple->stopAllEffects();
    EXPECT_EQ(audio.getState(e), State::ERROR);
    simple->stopBackgroundMusic();
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, MusicThatPlayedOutIsNoLongerPlaying) {
    auto* simple = SimpleAudioEngine::getInstance();
    simple->playBackgroundMusic("sound/bgm.mp3", false);
    // The music is the one sound on this new backend, so the first key in the table is its id.
    backend->finish(backend->sounds().begin()->first);
    core::theFrameInbox().deliver();
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
}

}  // namespace
