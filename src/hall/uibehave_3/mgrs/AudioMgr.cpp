#include "hall/uibehave_3/mgrs/AudioMgr.h"

#include <algorithm>

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/storage/UserDefault.h"

namespace hall {

AudioMgr* theAudioMgr = nullptr;

namespace {

engine::UserDefault& storage() { return *engine::UserDefault::getInstance(); }
engine::SimpleAudioEngine& player() { return *engine::SimpleAudioEngine::getInstance(); }

int clampVolume(int v) { return std::clamp(v, 0, 100); }
float engineVolume(int v) { return static_cast<float>(clampVolume(v)) / 100.0f; }

}  // namespace

void AudioMgr::init() {
    // The switches and volumes are read once; a value already in memory (set
    // before the start-up ran) stays.
    if (!_read) {
        _hasBGM = storage().getBoolForKey(Switch::BGM, true);
        _hasEffect = storage().getBoolForKey(Switch::EFFECT, true);
        _vBGM = clampVolume(static_cast<int>(storage().getIntegerForKey(Switch::BGM_VOLUME, kDefaultBGMVolume)));
        _vEffect = clampVolume(static_cast<int>(storage().getIntegerForKey(Switch::EFFECT_VOLUME, kDefaultEffectVolume)));
        _read = true;
    }
    preloadAudio();
    player().setBackgroundMusicVolume(engineVolume(_vBGM));
    player().setEffectsVolume(engineVolume(_vEffect));
}

void AudioMgr::preloadAudio() {
    player().preloadBackgroundMusic(Sound::BGM);
    for (const char* effect : {Sound::CLICK, Sound::LOTTERY, Sound::REWARDS, Sound::MONEY_SHAKY, Sound::CAT_LOTTERY_START,
                               Sound::CAT_LOTTERY_RUNING, Sound::CAT_LOTTERY_END})
        player().preloadEffect(effect);
}

void AudioMgr::playEffect(const std::string& path) {
    if (_hasEffect) player().playEffect(path, false);
}

void AudioMgr::playBGM() {
    if (_hasBGM && !player().isBackgroundMusicPlaying()) player().playBackgroundMusic(Sound::BGM, true);
    _isBGMPlayed = true;
}

void AudioMgr::stopBGM() { player().stopBackgroundMusic(); }

void AudioMgr::playMusic(const std::string& path, const core::Value& loop) {
    if (!_hasEffect) return;
    bool looped = loop.type() == core::Value::Type::Bool && loop.toBool();
    if (looped && !path.empty()) {
        _id[path] = player().playEffect(path, true);
        return;
    }
    player().playEffect(path, false);
}

void AudioMgr::stopMusic(const std::string& path) {
    if (!_hasEffect) return;
    auto it = _id.find(path);
    if (it != _id.end()) player().stopEffect(it->second);
}

void AudioMgr::setBGMSwitch(bool on) {
    storage().setBoolForKey(Switch::BGM, on);
    storage().flush();
    _hasBGM = on;
}

void AudioMgr::setEffectSwitch(bool on) {
    storage().setBoolForKey(Switch::EFFECT, on);
    storage().flush();
    _hasEffect = on;
}

bool AudioMgr::getBGMSwitch() const { return storage().getBoolForKey(Switch::BGM, true); }
bool AudioMgr::getEffectSwitch() const { return storage().getBoolForKey(Switch::EFFECT, true); }

void AudioMgr::setBGMVolume(int volume) {
    storage().setIntegerForKey(Switch::BGM_VOLUME, clampVolume(volume));
    storage().flush();
    player().setBackgroundMusicVolume(engineVolume(volume));
}

void AudioMgr::setEffectVolume(int volume) {
    storage().setIntegerForKey(Switch::EFFECT_VOLUME, clampVolume(volume));
    storage().flush();
    player().setEffectsVolume(engineVolume(volume));
}

}  // namespace hall
