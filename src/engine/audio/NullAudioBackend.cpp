/*
 * Plays nothing and keeps books instead: each command from the player is first added to a text
 * log, then applied to a map of sounds keyed by id and a set of cached names. Pausing, resuming or
 * adjusting an id that is not in the map leaves its log line and changes nothing else. A sound
 * leaves the map through stop, which reports nothing, or through finish, which queues its id until
 * takeFinished collects it.
 */
#include "engine/audio/NullAudioBackend.h"

#include <fmt/format.h>

namespace engine {

bool NullAudioBackend::playable(const std::string& name, const std::string& fullPath) const {
    if (_missing.count(name)) return false;
    return !_requireFiles || !fullPath.empty();
}

bool NullAudioBackend::preload(const std::string& name, const std::string& fullPath) {
    // Logged before the check, so a refused request shows in calls() too.
    _calls.push_back("preload " + name);
    if (!playable(name, fullPath)) return false;
    _cached.insert(name);
    return true;
}

bool NullAudioBackend::play(int id, const std::string& name, const std::string& fullPath, bool loop, float volume) {
    _calls.push_back(fmt::format("play {} {} loop={} volume={}", id, name, loop ? 1 : 0, volume));
    if (!playable(name, fullPath)) return false;
    _cached.insert(name);
    // Replaces whatever the id held, so a reused id starts unpaused.
    _sounds[id] = Sound{name, loop, volume, false};
    return true;
}

void NullAudioBackend::stop(int id) {
    _calls.push_back(fmt::format("stop {}", id));
    _sounds.erase(id);
}

void NullAudioBackend::pause(int id) {
    _calls.push_back(fmt::format("pause {}", id));
    auto it = _sounds.find(id);
    if (it != _sounds.end()) it->second.paused = true;
}

void NullAudioBackend::resume(int id) {
    _calls.push_back(fmt::format("resume {}", id));
    auto it = _sounds.find(id);
    if (it != _sounds.end()) it->second.paused = false;
}

void NullAudioBackend::setVolume(int id, float volume) {
    _calls.push_back(fmt::format("volume {} {}", id, volume));
    auto it = _sounds.find(id);
    if (it != _sounds.end()) it->second.volume = volume;
}

void NullAudioBackend::setLoop(int id, bool loop) {
    _calls.push_back(fmt::format("loop {} {}", id, loop ? 1 : 0));
    auto it = _sounds.find(id);
    if (it != _sounds.end()) it->second.loop = loop;
}

void NullAudioBackend::uncache(const std::string& name) {
    _calls.push_back("uncache " + name);
    _cached.erase(name);
}

void NullAudioBackend::uncacheAll() {
    _calls.push_back("uncacheAll");
    _cached.clear();
}

void NullAudioBackend::finish(int id) {
    // Only an id still in the map is queued, so finishing twice, or after a stop, reports nothing
    // more.
    if (_sounds.erase(id)) _finished.push_back(id);
}

std::vector<int> NullAudioBackend::takeFinished() {
    std::vector<int> out;
    // The swap empties the queue as it hands it over, so an end is reported once.
    out.swap(_finished);
    return out;
}

}  // namespace engine
