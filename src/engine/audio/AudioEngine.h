#pragma once
// The id-based audio player: every sound started gets an integer id that is
// then looped, given its own volume, paused, resumed or stopped by that id,
// and reports its natural end through a callback on the main thread. A sound
// that cannot be played (a missing file) gives no id and makes no noise.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    enum class AudioState { ERROR = -1, PLAYING = 1, PAUSED = 2 };
    using FinishCallback = std::function<void(int id, const std::string& path)>;

    static AudioEngine* getInstance();

    // The null backend until the desktop installs a real one.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *_backend; }

    // Volumes are clamped to 0..1 (above 1 plays at full volume).
    int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    void setLoop(int id, bool loop);
    bool isLoop(int id) const;
    void setVolume(int id, float volume);
    float getVolume(int id) const;  // 0 for an unknown id
    void pause(int id);
    void pauseAll();
    void resume(int id);
    void resumeAll();
    void stop(int id);  // no finish callback
    void stopAll();
    AudioState getState(int id) const;
    const std::string& getPath(int id) const;  // "" for an unknown id
    // Replaces the callback of a sound still playing; nothing for an unknown id.
    void setFinishCallback(int id, FinishCallback callback);

    bool preload(const std::string& path);
    void uncache(const std::string& path);  // stops the sounds of that file first
    void uncacheAll();
    // Tears the player down: everything stopped and uncached.
    void end();

    // Delivers the ends the backend reported; the frame inbox calls it.
    void update();
    size_t playingCount() const { return _sounds.size(); }

private:
    struct Sound {
        std::string path;
        bool loop = false;
        float volume = 1;
        bool paused = false;
        FinishCallback onFinish;
    };
    Sound* find(int id);
    const Sound* find(int id) const;
    void ensurePoller();

    std::shared_ptr<AudioBackend> _backend;
    std::map<int, Sound> _sounds;
    int _nextId = 0;
    int _pollerId = 0;
};

AudioEngine& theAudioEngine();

}  // namespace engine
