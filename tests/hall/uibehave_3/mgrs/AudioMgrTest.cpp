// The hall's sound switches and volumes as the key-value storage keeps them,
// and which sounds actually start under each switch.
#include <gtest/gtest.h>

#include "../HallAppStage.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"

namespace {

using hall::AudioMgr;
using hall::theAudioMgr;
using hall::test::HallAppStage;

engine::SimpleAudioEngine& player() { return *engine::SimpleAudioEngine::getInstance(); }

TEST(AudioMgr, FirstRunHasMusicAtHalfAndEffectsAtNinetyAndPreloadsTheHallSounds) {
    HallAppStage s;
    ASSERT_NE(theAudioMgr, nullptr);
    EXPECT_TRUE(theAudioMgr->_hasBGM);
    EXPECT_TRUE(theAudioMgr->_hasEffect);
    EXPECT_EQ(theAudioMgr->_vBGM, 50);
    EXPECT_EQ(theAudioMgr->_vEffect, 90);
    EXPECT_FLOAT_EQ(player().getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(player().getEffectsVolume(), 0.9f);
    for (const char* sound : {AudioMgr::Sound::BGM, AudioMgr::Sound::CLICK, AudioMgr::Sound::CAT_LOTTERY_END})
        EXPECT_TRUE(s.audio().cached().count(sound)) << sound;
}

TEST(AudioMgr, SettersWriteTheStorageAtOnceAndTheNextStartReadsIt) {
    HallAppStage s;
    theAudioMgr->setBGMSwitch(false);
    theAudioMgr->setEffectVolume(30);
    auto* storage = engine::UserDefault::getInstance();
    EXPECT_GE(storage->flushCount(), 2) << "each setter writes the storage to disk";
    EXPECT_FALSE(storage->getBoolForKey("sound-bg-switch", true));
    EXPECT_EQ(storage->getIntegerForKey("sound-ef", 0), 30);
    EXPECT_FLOAT_EQ(player().getEffectsVolume(), 0.3f);
    // The volumes in memory are the start-up's; only the storage and the engine change.
    EXPECT_EQ(theAudioMgr->_vEffect, 90);
    EXPECT_FALSE(theAudioMgr->getBGMSwitch());
    EXPECT_TRUE(theAudioMgr->getEffectSwitch());

    // A later start reads what was stored.
    hall::AudioMgr next;
    next.init();
    EXPECT_FALSE(next._hasBGM);
    EXPECT_EQ(next._vEffect, 30);
}

TEST(AudioMgr, PlaysOnlyWhatItsSwitchesAllow) {
    HallAppStage s;
    s.clearSounds();
    theAudioMgr->playClick();
    theAudioMgr->playMusic("sound/loop.mp3", 1);  // 1 is not exactly true: once
    EXPECT_EQ(theAudioMgr->_id.count("sound/loop.mp3"), 0u);
    theAudioMgr->playMusic("sound/loop.mp3", true);
    ASSERT_EQ(theAudioMgr->_id.count("sound/loop.mp3"), 1u);
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"sound/click.mp3", "sound/loop.mp3", "sound/loop.mp3"}));
    int looped = theAudioMgr->_id["sound/loop.mp3"];
    ASSERT_TRUE(s.audio().sounds().count(looped));
    EXPECT_TRUE(s.audio().sounds().at(looped).loop);

    // Effects off while the loop plays: stopMusic does nothing, the loop goes on.
    theAudioMgr->setEffectSwitch(false);
    theAudioMgr->stopMusic("sound/loop.mp3");
    EXPECT_TRUE(s.audio().sounds().count(looped));
    s.clearSounds();
    theAudioMgr->playClick();
    EXPECT_TRUE(s.sounds().empty());
    // On again, the kept id stops it.
    theAudioMgr->setEffectSwitch(true);
    theAudioMgr->stopMusic("sound/loop.mp3");
    EXPECT_FALSE(s.audio().sounds().count(looped));
}

TEST(AudioMgr, MusicAskedForWhileOffCountsAsStartedOnceSwitchedOn) {
    HallAppStage s;
    theAudioMgr->setBGMSwitch(false);
    s.clearSounds();
    theAudioMgr->playBGM();
    EXPECT_TRUE(s.sounds().empty());
    EXPECT_FALSE(theAudioMgr->isBGMStarted());
    theAudioMgr->setBGMSwitch(true);
    EXPECT_TRUE(theAudioMgr->isBGMStarted());
    theAudioMgr->playBGM();
    theAudioMgr->playBGM();  // already playing: not started twice
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"sound/bgm.mp3"}));
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
}

}  // namespace
