#include "engine/desktop/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "core/Log.h"

namespace engine {

namespace {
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

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        GC_WARN("Audio: no audio subsystem: {}", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        GC_WARN("Audio: cannot open the audio device: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _open = true;
    _channels = Mix_AllocateChannels(kFirstChannels);
    gBackend = this;
    Mix_ChannelFinished(&SdlMixerAudioBackend::onChannelFinished);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!_open) return;
    Mix_ChannelFinished(nullptr);
    gBackend = nullptr;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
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
    if (!_open || fullPath.empty()) {
        if (!_failed[name]) GC_LOGD("Audio: no sound file {}", name);
        _failed[name] = true;
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        if (!_failed[name]) GC_WARN("Audio: cannot decode {}: {}", name, Mix_GetError());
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
        if (!Mix_Playing(c) && !Mix_Paused(c)) return c;
    int grown = Mix_AllocateChannels(_channels * 2);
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
    Mix_Volume(channel, mixVolume(volume));
    {
        std::lock_guard lock(_mutex);
        _idOfChannel[channel] = id;
    }
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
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
    Mix_HaltChannel(channel);
}

void SdlMixerAudioBackend::pause(int id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudioBackend::resume(int id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void SdlMixerAudioBackend::setVolume(int id, float volume) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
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
        if (Mix_GetChunk(c) == it->second && (Mix_Playing(c) || Mix_Paused(c))) {
            {
                std::lock_guard lock(_mutex);
                _idOfChannel.erase(c);
            }
            Mix_HaltChannel(c);
        }
    Mix_FreeChunk(it->second);
    _chunks.erase(it);
    _failed.erase(name);
}

void SdlMixerAudioBackend::uncacheAll() {
    {
        std::lock_guard lock(_mutex);
        _idOfChannel.clear();
    }
    if (_open) Mix_HaltChannel(-1);
    for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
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
