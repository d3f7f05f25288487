#pragma once
// The sound of a client with no sound device (headless runs): nothing is
// heard and nothing is kept. A sound that does not loop has ended by the
// next update, as a very short sound would; a looping one plays until it is
// stopped. A long headless run (a soak, a test of the built client) so keeps
// no record of what it played.
#include <set>

#include "engine/audio/AudioBackend.h"

namespace app {

class SilentAudioBackend : public engine::AudioBackend {
public:
    bool preload(const std::string&, const std::string&) override { return true; }
    bool play(int id, const std::string& name, const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int) override {}
    void resume(int) override {}
    void setVolume(int, float) override {}
    void setLoop(int id, bool loop) override;
    void uncache(const std::string&) override {}
    void uncacheAll() override {}
    std::vector<int> takeFinished() override;

private:
    std::set<int> _looping;
    std::vector<int> _ended;
};

}  // namespace app
