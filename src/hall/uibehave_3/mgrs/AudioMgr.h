#pragma once
// The hall's sounds: the music and effects switches and volumes kept in the
// key-value storage, the hall's sounds preloaded, the background music and
// the effects played through the engine's simple player, and looped effects
// stopped again by their path. Every hall screen plays its click through it.
#include <map>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace hall {

class AudioMgr {
public:
    // Key-value storage keys, with their first-run values.
    struct Switch {
        static constexpr std::string_view BGM = "sound-bg-switch";        // true
        static constexpr std::string_view BGM_VOLUME = "sound-bg";        // 50
        static constexpr std::string_view EFFECT = "sound-ef-switch";     // true
        static constexpr std::string_view EFFECT_VOLUME = "sound-ef";     // 90
    };
    struct Sound {
        static constexpr const char* BGM = "sound/bgm.mp3";
        static constexpr const char* CLICK = "sound/click.mp3";
        static constexpr const char* LOTTERY = "sound/lottery.mp3";
        static constexpr const char* REWARDS = "sound/rewards.mp3";
        static constexpr const char* MONEY_SHAKY = "sound/Shaky_gold.mp3";
        static constexpr const char* CAT_LOTTERY_START = "sound/catLotteryStart.mp3";
        static constexpr const char* CAT_LOTTERY_RUNING = "sound/catLotteryRuning.mp3";
        static constexpr const char* CAT_LOTTERY_END = "sound/catLotteryEnd.mp3";
    };
    static constexpr int kDefaultBGMVolume = 50;
    static constexpr int kDefaultEffectVolume = 90;

    // Reads the switches and volumes not yet in memory, preloads the sounds and
    // sets the engine's volumes (value / 100). Called once by the start-up.
    void init();
    void preloadAudio();

    // Once, when effects are on.
    void playEffect(const std::string& path);
    void playClick() { playEffect(Sound::CLICK); }

    // Music on and none playing: the background music, looped. Either way the
    // music counts as asked for from now on.
    void playBGM();
    void stopBGM();

    // Effects on: looped when loop is exactly true (its id kept under the path),
    // else once. A number or a text as loop plays once.
    void playMusic(const std::string& path, const core::Value& loop);
    // Effects on: stops the looped effect kept under the path.
    void stopMusic(const std::string& path);

    // Stored and written to disk at once; no sound starts or stops.
    void setBGMSwitch(bool on);
    void setEffectSwitch(bool on);
    // From the storage (default true).
    bool getBGMSwitch() const;
    bool getEffectSwitch() const;
    // 0..100: stored, written to disk, and the engine's volume set to value / 100.
    void setBGMVolume(int volume);
    void setEffectVolume(int volume);

    // Music on and asked for at least once.
    bool isBGMStarted() const { return _hasBGM && _isBGMPlayed; }

    bool _hasBGM = true;
    bool _hasEffect = true;
    int _vBGM = kDefaultBGMVolume;
    int _vEffect = kDefaultEffectVolume;
    bool _isBGMPlayed = false;
    std::map<std::string, int> _id;

private:
    bool _read = false;
};

// Bound by the hall start-up for the life of the process.
extern AudioMgr* theAudioMgr;

}  // namespace hall
