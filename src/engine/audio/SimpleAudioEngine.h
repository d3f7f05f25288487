#pragma once
// The simple player: one background-music channel with its own volume, and
// effects that share one effects volume. Built on the id-based player, so
// both play through the same backend.
#include <set>
#include <string>

namespace engine {

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();

    void preloadBackgroundMusic(const std::string& path);
    // Stops the music playing before.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // An id of the id-based player, or -1 when the sound cannot play.
    int playEffect(const std::string& path, bool loop = false);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    float getEffectsVolume() const { return _effectsVolume; }
    // Applies to the effects playing now as well.
    void setEffectsVolume(float volume);

    // Destroys the player's state: music and effects stopped, volumes back to 1.
    void end();

private:
    void forgetEnded();

    int _musicId = -1;
    std::string _musicPath;
    float _musicVolume = 1;
    float _effectsVolume = 1;
    std::set<int> _effects;
};

}  // namespace engine
