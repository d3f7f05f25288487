/*
 * Keeps one record per sound under its id and forwards commands for known ids to the backend;
 * unknown ids are ignored or answered with a default. Playing or preloading installs the null
 * backend if none is set. A successful play also registers a poller that runs update, which
 * collects the sounds that ended and calls their callbacks. A sound's record goes when it is
 * stopped or its end is delivered.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <vector>

#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine& theAudioEngine() { return *AudioEngine::getInstance(); }

void AudioEngine::setBackend(std::shared_ptr<AudioBackend> backend) {
    // Runs while the old backend is still in place, so its sounds are stopped by the backend that
    // started them.
    if (_backend) end();
    _backend = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

AudioEngine::Sound* AudioEngine::find(int id) {
    auto it = _sounds.find(id);
    return it == _sounds.end() ? nullptr : &it->second;
}

const AudioEngine::Sound* AudioEngine::find(int id) const {
    auto it = _sounds.find(id);
    return it == _sounds.end() ? nullptr : &it->second;
}

void AudioEngine::ensurePoller() {
    auto& inbox = core::theFrameInbox();
    // Removing the earlier registration first keeps a single poller however many sounds are
    // played; 0 means none is registered.
    if (_pollerId) inbox.removePoller(_pollerId);
    _pollerId = inbox.addPoller([this] { update(); });
}

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    if (!_backend) setBackend(nullptr);
    if (path.empty()) return INVALID_AUDIO_ID;
    // Ids start at 1 and a failed play uses one up too, so a number the backend has already seen
    // is not handed out for the next sound.
    int id = ++_nextId;
    volume = clampVolume(volume);
    if (!_backend->play(id, path, theFileUtils().fullPathForFilename(path), loop, volume)) {
        GC_LOGD("AudioEngine: cannot play {}", path);
        return INVALID_AUDIO_ID;
    }
    // Recorded only once the backend has accepted the sound, so a failed play leaves nothing to
    // stop or poll for.
    _sounds[id] = Sound{path, loop, volume, false, nullptr};
    ensurePoller();
    return id;
}

void AudioEngine::setLoop(int id, bool loop) {
    if (Sound* s = find(id)) {
        s->loop = loop;
        _backend->setLoop(id, loop);
    }
}

bool AudioEngine::isLoop(int id) const {
    const Sound* s = find(id);
    return s && s->loop;
}

void AudioEngine::setVolume(int id, float volume) {
    if (Sound* s = find(id)) {
        s->volume = clampVolume(volume);
        _backend->setVolume(id, s->volume);
    }
}

float AudioEngine::getVolume(int id) const {
    const Sound* s = find(id);
    return s ? s->volume : 0.0f;
}

void AudioEngine::pause(int id) {
    Sound* s = find(id);
    // The flag keeps a repeated pause from reaching the backend; resume does the same the other
    // way round.
    if (!s || s->paused) return;
    s->paused = true;
    _backend->pause(id);
}

void AudioEngine::pauseAll() {
    for (auto& [id, s] : _sounds) pause(id);
}

void AudioEngine::resume(int id) {
    Sound* s = find(id);
    if (!s || !s->paused) return;
    s->paused = false;
    _backend->resume(id);
}

void AudioEngine::resumeAll() {
    for (auto& [id, s] : _sounds) resume(id);
}

void AudioEngine::stop(int id) {
    // erase returns 0 for an unknown id, so the backend is told to stop a sound only once. The
    // finish callback goes with the record.
    if (_sounds.erase(id)) _backend->stop(id);
}

void AudioEngine::stopAll() {
    // The ids are copied first because stop erases from _sounds, which would invalidate the
    // iterator of a loop over the map itself.
    std::vector<int> ids;
    for (const auto& [id, s] : _sounds) ids.push_back(id);
    for (int id : ids) stop(id);
}

AudioEngine::AudioState AudioEngine::getState(int id) const {
    const Sound* s = find(id);
    // Sounds that were stopped or whose end was delivered have no record left, so they give ERROR
    // just like an id that was never handed out.
    if (!s) return AudioState::ERROR;
    return s->paused ? AudioState::PAUSED : AudioState::PLAYING;
}

const std::string& AudioEngine::getPath(int id) const {
    // Static, so the returned reference outlives the call. For a known id the reference points
    // into its record and holds only until that record is erased.
    static const std::string none;
    const Sound* s = find(id);
    return s ? s->path : none;
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    if (Sound* s = find(id)) s->onFinish = std::move(callback);
}

bool AudioEngine::preload(const std::string& path) {
    if (!_backend) setBackend(nullptr);
    if (path.empty()) return false;
    return _backend->preload(path, theFileUtils().fullPathForFilename(path));
}

void AudioEngine::uncache(const std::string& path) {
    if (!_backend) return;
    std::vector<int> ids;
    for (const auto& [id, s] : _sounds)
        if (s.path == path) ids.push_back(id);
    for (int id : ids) stop(id);
    _backend->uncache(path);
}

void AudioEngine::uncacheAll() {
    if (!_backend) return;
    stopAll();
    _backend->uncacheAll();
}

// The backend stays installed, so a later play still works and registers a new poller.
void AudioEngine::end() {
    uncacheAll();
    if (_pollerId) core::theFrameInbox().removePoller(_pollerId);
    _pollerId = 0;
}

void AudioEngine::update() {
    if (!_backend) return;
    for (int id : _backend->takeFinished()) {
        auto it = _sounds.find(id);
        if (it == _sounds.end()) continue;  // stopped meanwhile
        // The record is moved out and erased before the callback runs, so the callback may start
        // or stop sounds freely and already finds this id unknown. If it stops another id from the
        // same batch, the lookup above skips that one.
        Sound s = std::move(it->second);
        _sounds.erase(it);
        if (s.onFinish) s.onFinish(id, s.path);
    }
}

}  // namespace engine
