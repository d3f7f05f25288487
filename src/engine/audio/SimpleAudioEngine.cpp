/*
 * Remembers the ids of what it started and passes the real work to theAudioEngine(). Music is a
 * single id with its path, while effects are a set of ids. Effects that ended by themselves are
 * not removed at once: forgetEnded sweeps them out when an effect is played or the effects volume
 * is set, so in between the set may hold ids of ended sounds.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine instance;
    return &instance;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& path) { theAudioEngine().preload(path); }

void SimpleAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // Must come first, since it needs the old id that the lines below overwrite.
    stopBackgroundMusic();
    _musicPath = path;
    _musicId = theAudioEngine().play2d(path, loop, _musicVolume);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (_musicId != AudioEngine::INVALID_AUDIO_ID) theAudioEngine().stop(_musicId);
    _musicId = AudioEngine::INVALID_AUDIO_ID;
    // The path is kept after a stop, so a later call with releaseData can still release the file
    // of music that was stopped before.
    if (releaseData && !_musicPath.empty()) theAudioEngine().uncache(_musicPath);
}

void SimpleAudioEngine::pauseBackgroundMusic() { theAudioEngine().pause(_musicId); }
void SimpleAudioEngine::resumeBackgroundMusic() { theAudioEngine().resume(_musicId); }

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    return theAudioEngine().getState(_musicId) == AudioEngine::AudioState::PLAYING;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is kept for the next music too: 1.5 is stored as 1 and used by the next
    // playBackgroundMusic.
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    theAudioEngine().setVolume(_musicId, _musicVolume);
}

void SimpleAudioEngine::preloadEffect(const std::string& path) { theAudioEngine().preload(path); }
void SimpleAudioEngine::unloadEffect(const std::string& path) { theAudioEngine().uncache(path); }

void SimpleAudioEngine::forgetEnded() {
    // The ERROR state is taken to mean that the id is gone. Erasing yields the next iterator,
    // which keeps the walk valid.
    for (auto it = _effects.begin(); it != _effects.end();)
        it = theAudioEngine().getState(*it) == AudioEngine::AudioState::ERROR ? _effects.erase(it) : std::next(it);
}

int SimpleAudioEngine::playEffect(const std::string& path, bool loop) {
    forgetEnded();
    int id = theAudioEngine().play2d(path, loop, _effectsVolume);
    if (id != AudioEngine::INVALID_AUDIO_ID) _effects.insert(id);
    return id;
}

void SimpleAudioEngine::stopEffect(int id) {
    // Only an id held in _effects is passed on, so the music's id given here by mistake stops
    // nothing.
    if (_effects.erase(id)) theAudioEngine().stop(id);
}

void SimpleAudioEngine::pauseEffect(int id) {
    if (_effects.count(id)) theAudioEngine().pause(id);
}

void SimpleAudioEngine::resumeEffect(int id) {
    if (_effects.count(id)) theAudioEngine().resume(id);
}

void SimpleAudioEngine::pauseAllEffects() {
    for (int id : _effects) theAudioEngine().pause(id);
}

void SimpleAudioEngine::resumeAllEffects() {
    for (int id : _effects) theAudioEngine().resume(id);
}

void SimpleAudioEngine::stopAllEffects() {
    // The ids are copied and the set emptied first, so the loop does not depend on _effects while
    // the stops run.
    std::vector<int> ids(_effects.begin(), _effects.end());
    _effects.clear();
    for (int id : ids) theAudioEngine().stop(id);
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    forgetEnded();
    for (int id : _effects) theAudioEngine().setVolume(id, _effectsVolume);
}

void SimpleAudioEngine::end() {
    stopAllEffects();
    stopBackgroundMusic();
    _musicPath.clear();
    _musicVolume = 1;
    _effectsVolume = 1;
}

}  // namespace engine
