#pragma once
// Sound on the desktop through SDL_mixer. Every sound, music included, is a
// decoded chunk on a mixer channel of its own, so each id keeps its own
// volume, loop, pause and stop. A file that will not load is logged once and
// stays silent.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // The audio device opens with the first sound file loaded; when it
    // cannot, everything stays silent.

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

private:
    bool openDevice();  // on the first call only
    static void onChannelFinished(int channel);
    Mix_Chunk* chunkFor(const std::string& name, const std::string& fullPath);
    int channelOf(int id) const;
    int freeChannel();

    bool _tried = false;
    bool _open = false;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<std::string, bool> _failed;  // names already logged as unplayable
    // Guarded: the mixer reports ends from its own thread.
    mutable std::mutex _mutex;
    std::map<int, int> _idOfChannel;
    std::vector<int> _finished;
    int _channels = 0;
};

}  // namespace engine
