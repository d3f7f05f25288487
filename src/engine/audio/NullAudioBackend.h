#pragma once
// The backend of headless runs: silent, it records what was asked, keeps the
// state of each sound, and lets a test end a sound as if it had played out.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    struct Sound {
        std::string name;
        bool loop = false;
        float volume = 1;
        bool paused = false;
    };

    bool preload(const std::string& name, const std::string& fullPath) override;
    bool play(int id, const std::string& name, const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setVolume(int id, float volume) override;
    void setLoop(int id, bool loop) override;
    void uncache(const std::string& name) override;
    void uncacheAll() override;
    std::vector<int> takeFinished() override;

    // Shipped sounds need not exist, so every name plays unless the test marks
    // it missing (or asks that only files on the search paths play).
    void markMissing(const std::string& name) { _missing.insert(name); }
    void setRequireFiles(bool require) { _requireFiles = require; }

    // Ends a sound as if it had played out; the player hears of it at its next update.
    void finish(int id);

    // One line per call, e.g. "play 3 sound/click.mp3 loop=0 volume=0.9".
    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    const std::map<int, Sound>& sounds() const { return _sounds; }  // started and not ended
    const std::set<std::string>& cached() const { return _cached; }

private:
    bool playable(const std::string& name, const std::string& fullPath) const;

    std::vector<std::string> _calls;
    std::map<int, Sound> _sounds;
    std::set<std::string> _cached, _missing;
    std::vector<int> _finished;
    bool _requireFiles = false;
};

}  // namespace engine
