#pragma once
// What actually makes sound. The players own the audio ids and their state;
// a backend only starts, changes and stops the sound it is given an id for,
// and reports the sounds that ended by themselves.
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // name is the path the caller gave; fullPath its full path on the search
    // paths ("" when no such file). False: the sound cannot be played.
    virtual bool preload(const std::string& name, const std::string& fullPath) = 0;
    virtual bool play(int id, const std::string& name, const std::string& fullPath, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void setVolume(int id, float volume) = 0;
    virtual void setLoop(int id, bool loop) = 0;
    virtual void uncache(const std::string& name) = 0;
    virtual void uncacheAll() = 0;

    // Ids whose sound ended by itself since the last call, in the order they
    // ended. May be called while the audio device reports from its own thread.
    virtual std::vector<int> takeFinished() = 0;
};

}  // namespace engine
