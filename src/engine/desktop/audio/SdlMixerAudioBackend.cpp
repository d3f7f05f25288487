#include "engine/desktop/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

// SDL_mixer's functions the backend calls, bound when the first sound file is
// loaded: a run that plays nothing loads neither SDL_mixer nor its codecs (and
// probes no sound device). Each is typed by its declaration in SDL_mixer.h.
struct Mixer {
    decltype(&::Mix_Init) init;
    decltype(&::Mix_Quit) quit;
    decltype(&::Mix_OpenAudio) openAudio;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_ChannelFinished) channelFinished;
    decltype(&::Mix_LoadWAV) loadWAV;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_PlayChannel) playChannel;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_Pause) pause;
    decltype(&::Mix_Resume) resume;
    decltype(&::Mix_Playing) playing;
    decltype(&::Mix_Paused) paused;
    decltype(&::Mix_Volume) volume;
    decltype(&::Mix_GetChunk) getChunk;
};

// Null when SDL_mixer is missing (logged once): every sound then stays silent.
const Mixer* mixer() {
    static const Mixer* api = []() -> const Mixer* {
        static SharedLibrary lib(GC_MIXER_SONAME, "sound");
        static Mixer m;
        const bool bound = lib.bind(m.init, "Mix_Init") && lib.bind(m.quit, "Mix_Quit") &&
                           lib.bind(m.openAudio, "Mix_OpenAudio") && lib.bind(m.closeAudio, "Mix_CloseAudio") &&
                           lib.bind(m.allocateChannels, "Mix_AllocateChannels") &&
                           lib.bind(m.channelFinished, "Mix_ChannelFinished") && lib.bind(m.loadWAV, "Mix_LoadWAV") &&
                           lib.bind(m.freeChunk, "Mix_FreeChunk") && lib.bind(m.playChannel, "Mix_PlayChannel") &&
                           lib.bind(m.haltChannel, "Mix_HaltChannel") && lib.bind(m.pause, "Mix_Pause") &&
                           lib.bind(m.resume, "Mix_Resume") && lib.bind(m.playing, "Mix_Playing") &&
                           lib.bind(m.paused, "Mix_Paused") && lib.bind(m.volume, "Mix_Volume") &&
                           lib.bind(m.getChunk, "Mix_GetChunk");
        return bound ? &m : nullptr;
    }();
    return api;
}
// SDL_mixer's end report is a plain function; it finds the backend here.
std::atomic<SdlMixerAudioBackend*> gBackend{nullptr};
constexpr int kFirstChannels = 32;

int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// ALSA's library prints every failed probe of a missing sound card straight to
// stderr while SDL looks for a device. Its messages go to the debug log
// instead; whether a device opened is told once, below.
void quietAlsaLine(const char* file, int line, const char*, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    GC_LOGD("Audio: ALSA {}:{}: {}", file ? file : "?", line, text);
}

void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // The library SDL loads itself; not there, nothing can print.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&quietAlsaLine);
    // The handle stays open: the library must keep the handler while SDL uses it.
}
}  // namespace

// The device is opened by the first sound file, not here: the login scene
// only asks for sounds it does not ship, and probing the device (and loading
// the mixer) is a good part of a start-up.
SdlMixerAudioBackend::SdlMixerAudioBackend() = default;

bool SdlMixerAudioBackend::openDevice() {
    if (_tried) return _open;
    _tried = true;
    const Mixer* mix = mixer();
    if (!mix) return false;
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        GC_WARN("Audio: no audio subsystem: {}", SDL_GetError());
        return false;
    }
    mix->init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        GC_WARN("Audio: cannot open the audio device: {}", SDL_GetError());
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _open = true;
    _channels = mix->allocateChannels(kFirstChannels);
    gBackend = this;
    mix->channelFinished(&SdlMixerAudioBackend::onChannelFinished);
    return true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!_open) return;
    const Mixer* mix = mixer();
    mix->channelFinished(nullptr);
    gBackend = nullptr;
    mix->haltChannel(-1);
    for (auto& [name, chunk] : _chunks) mix->freeChunk(chunk);
    mix->closeAudio();
    mix->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::onChannelFinished(int channel) {
    SdlMixerAudioBackend* self = gBackend.load();
    if (!self) return;
    std::lock_guard lock(self->_mutex);
    auto it = self->_idOfChannel.find(channel);
    if (it == self->_idOfChannel.end()) return;  // stopped by us: no end report
    self->_finished.push_back(it->second);
    self->_idOfChannel.erase(it);
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& name, const std::string& fullPath) {
    auto it = _chunks.find(name);
    if (it != _chunks.end()) return it->second;
    if (fullPath.empty() || !openDevice()) {
        if (!_failed[name]) GC_LOGD("Audio: no sound file {}", name);
        _failed[name] = true;
        return nullptr;
    }
    Mix_Chunk* chunk = mixer()->loadWAV(fullPath.c_str());
    if (!chunk) {
        if (!_failed[name]) GC_WARN("Audio: cannot decode {}: {}", name, SDL_GetError());
        _failed[name] = true;
        return nullptr;
    }
    _chunks[name] = chunk;
    return chunk;
}

bool SdlMixerAudioBackend::preload(const std::string& name, const std::string& fullPath) {
    return chunkFor(name, fullPath) != nullptr;
}

int SdlMixerAudioBackend::channelOf(int id) const {
    std::lock_guard lock(_mutex);
    for (const auto& [channel, owner] : _idOfChannel)
        if (owner == id) return channel;
    return -1;
}

int SdlMixerAudioBackend::freeChannel() {
    for (int c = 0; c < _channels; ++c)
        if (!mixer()->playing(c) && !mixer()->paused(c)) return c;
    int grown = mixer()->allocateChannels(_channels * 2);
    int first = _channels;
    _channels = grown;
    return first < grown ? first : -1;
}

bool SdlMixerAudioBackend::play(int id, const std::string& name, const std::string& fullPath, bool loop,
                                float volume) {
    Mix_Chunk* chunk = chunkFor(name, fullPath);
    if (!chunk) return false;
    int channel = freeChannel();
    if (channel < 0) return false;
    mixer()->volume(channel, mixVolume(volume));
    {
        std::lock_guard lock(_mutex);
        _idOfChannel[channel] = id;
    }
    if (mixer()->playChannel(channel, chunk, loop ? -1 : 0) < 0) {
        std::lock_guard lock(_mutex);
        _idOfChannel.erase(channel);
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::stop(int id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    {
        std::lock_guard lock(_mutex);
        _idOfChannel.erase(channel);  // before the halt, which reports an end
    }
    mixer()->haltChannel(channel);
}

void SdlMixerAudioBackend::pause(int id) {
    int channel = channelOf(id);
    if (channel >= 0) mixer()->pause(channel);
}

void SdlMixerAudioBackend::resume(int id) {
    int channel = channelOf(id);
    if (channel >= 0) mixer()->resume(channel);
}

void SdlMixerAudioBackend::setVolume(int id, float volume) {
    int channel = channelOf(id);
    if (channel >= 0) mixer()->volume(channel, mixVolume(volume));
}

void SdlMixerAudioBackend::setLoop(int, bool) {
    // SDL_mixer fixes the loop count when a channel starts; the player keeps
    // the flag, and the sound keeps the loop it started with.
}

void SdlMixerAudioBackend::uncache(const std::string& name) {
    auto it = _chunks.find(name);
    if (it == _chunks.end()) return;
    // A chunk still on a channel must not be freed under it.
    for (int c = 0; c < _channels; ++c)
        if (mixer()->getChunk(c) == it->second && (mixer()->playing(c) || mixer()->paused(c))) {
            {
                std::lock_guard lock(_mutex);
                _idOfChannel.erase(c);
            }
            mixer()->haltChannel(c);
        }
    mixer()->freeChunk(it->second);
    _chunks.erase(it);
    _failed.erase(name);
}

void SdlMixerAudioBackend::uncacheAll() {
    {
        std::lock_guard lock(_mutex);
        _idOfChannel.clear();
    }
    if (_open) mixer()->haltChannel(-1);
    for (auto& [name, chunk] : _chunks) mixer()->freeChunk(chunk);
    _chunks.clear();
    _failed.clear();
}

std::vector<int> SdlMixerAudioBackend::takeFinished() {
    std::lock_guard lock(_mutex);
    std::vector<int> out;
    out.swap(_finished);
    return out;
}

}  // namespace engine
