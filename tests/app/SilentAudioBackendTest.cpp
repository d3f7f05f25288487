// The silence of a headless client: however many short sounds a long run
// plays, the player keeps only the looping ones.
#include <gtest/gtest.h>

#include <memory>

#include "app/SilentAudioBackend.h"
#include "engine/audio/AudioEngine.h"

namespace {

TEST(SilentAudioBackend, ShortSoundsEndAtTheNextUpdateAndLoopsPlayUntilStopped) {
    auto* audio = engine::AudioEngine::getInstance();
    audio->setBackend(std::make_shared<app::SilentAudioBackend>());
    int finished = 0;
    for (int i = 0; i < 1000; ++i) {
        const int id = audio->play2d("sunvaleSound/fire_1.mp3");
        ASSERT_NE(id, engine::AudioEngine::INVALID_AUDIO_ID);
        audio->setFinishCallback(id, [&finished](int, const std::string&) { ++finished; });
    }
    const int music = audio->play2d("sunvaleSound/back_1.mp3", true);
    const int madeLooping = audio->play2d("sunvaleSound/wave.mp3");
    audio->setLoop(madeLooping, true);
    audio->update();
    EXPECT_EQ(finished, 1000);
    EXPECT_EQ(audio->playingCount(), 2u);
    EXPECT_EQ(audio->getState(music), engine::AudioEngine::AudioState::PLAYING);

    audio->setLoop(music, false);  // the loop's last round
    audio->stop(madeLooping);
    audio->update();
    EXPECT_EQ(audio->playingCount(), 0u);
    audio->setBackend(nullptr);
}

}  // namespace
