/*
 * Plays the app's music and effects through one of two engine players, chosen by simplePlayer,
 * over one lazily loaded state. Entry points reach that state through loaded(), which runs load()
 * on first use, so no set-up call is needed. Both volume setters store their value at once, and
 * load() passes the stored values back through them. The catch, coin and waiting sounds all start
 * through playEffect, whose NO_ID result tells them to record nothing.
 */
#include "marlinor/Common/GameSoundMgr.h"

#include <fmt/format.h>

#include "core/Log.h"
#include "core/Random.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/storage/UserDefault.h"

namespace marlinor {

namespace {

constexpr const char* kBackVolumeKey = "back_volum";
constexpr const char* kEffectVolumeKey = "effect_volum";
constexpr const char* kDropCoin = "sunvaleSound/DropCoin.mp3";
constexpr const char* kWaitLaunch = "sunvaleSound/WaitingLaunch.mp3";

struct State {
    bool loaded = false;
    engine::Application::Platform platform = engine::Application::Platform::OS_LINUX;
    int backgroundId = GameSoundMgr::NO_ID;
    double musicVolume = 1;
    double effectVolume = 1;
    std::array<std::deque<int>, 4> dropCoin;
    int catchCount = 0;
    std::map<int, int> waiting;  // seat -> looping id
};

State& state() {
    static State s;
    return s;
}

// state() alone gives the raw state without loading, which load() itself and the end-of-sound
// callback use.
State& loaded() {
    if (!state().loaded) GameSoundMgr::load();
    return state();
}

engine::AudioEngine& audio() { return engine::theAudioEngine(); }
engine::SimpleAudioEngine& simple() { return *engine::SimpleAudioEngine::getInstance(); }
bool validSeat(int seat) { return seat >= 0 && seat < 4; }

}  // namespace

bool GameSoundMgr::simplePlayer() {
    using P = engine::Application::Platform;
    auto p = loaded().platform;
    return p == P::OS_IPHONE || p == P::OS_IPAD;
}

void GameSoundMgr::load() {
    State& s = state();
    s = State{};
    // Set before the setters below run: they call loaded(), which would otherwise enter load()
    // again without end.
    s.loaded = true;
    s.platform = engine::Application::getInstance()->getTargetPlatform();
    auto* store = engine::UserDefault::getInstance();
    // The reset has cleared backgroundId, so on the id-based player this just keeps the value for
    // the next playBackSnd.
    setBackSndVolume(store->getDoubleForKey(kBackVolumeKey, 1));
    setEffectVolume(store->getDoubleForKey(kEffectVolumeKey, 1));
}

engine::Application::Platform GameSoundMgr::tagetPlatform() { return loaded().platform; }

void GameSoundMgr::preloadEffect(const std::string& path) {
    if (simplePlayer())
        simple().preloadEffect(path);
    else
        audio().preload(path);
}

void GameSoundMgr::preloadMusic(const std::string& path) {
    if (simplePlayer())
        simple().preloadBackgroundMusic(path);
    else
        audio().preload(path);
}

void GameSoundMgr::unloadAll() {
    if (simplePlayer())
        simple().end();
    else
        audio().uncacheAll();
}

void GameSoundMgr::setBackSndVolume(double v) {
    State& s = loaded();
    s.musicVolume = v;
    engine::UserDefault::getInstance()->setDoubleForKey(kBackVolumeKey, v);
    if (simplePlayer())
        simple().setBackgroundMusicVolume(static_cast<float>(v));
    else if (s.backgroundId != NO_ID)
        audio().setVolume(s.backgroundId, static_cast<float>(v));
}

double GameSoundMgr::getBackSndVolume() { return loaded().musicVolume; }

// On the id-based player effects take the volume when they start; those
// playing keep theirs.
void GameSoundMgr::setEffectVolume(double v) {
    loaded().effectVolume = v;
    engine::UserDefault::getInstance()->setDoubleForKey(kEffectVolumeKey, v);
    if (simplePlayer()) simple().setEffectsVolume(static_cast<float>(v));
}

double GameSoundMgr::getEffectVolume() { return loaded().effectVolume; }

int GameSoundMgr::playEffect(const std::string& path, bool loop) {
    State& s = loaded();
    // A silent effect is not started at all, loops included, so raising the volume later does not
    // bring it in.
    if (s.effectVolume <= 0) return NO_ID;
    int id = simplePlayer() ? simple().playEffect(path, loop) : audio().play2d(path, loop, static_cast<float>(s.effectVolume));
    // Folds negative ids into NO_ID so that callers can test for one value.
    return id < 0 ? NO_ID : id;
}

void GameSoundMgr::stopEffect(int id) {
    if (id == NO_ID) return;
    if (simplePlayer())
        simple().stopEffect(id);
    else
        audio().stop(id);
}

void GameSoundMgr::playBackSnd(const std::string& path) {
    State& s = loaded();
    if (simplePlayer()) {
        simple().playBackgroundMusic(path, true);
        return;
    }
    // Just one id is remembered, so the old track must be stopped before its id is overwritten.
    if (s.backgroundId != NO_ID) audio().stop(s.backgroundId);
    int id = audio().play2d(path, true, static_cast<float>(s.musicVolume));
    // After a failed start, NO_ID makes pause, resume and volume changes skip the player.
    s.backgroundId = id < 0 ? NO_ID : id;
}

void GameSoundMgr::pauseBackSnd() {
    State& s = loaded();
    if (simplePlayer())
        simple().stopBackgroundMusic();
    else if (s.backgroundId != NO_ID)
        audio().pause(s.backgroundId);
}

void GameSoundMgr::resumeBackSnd() {
    State& s = loaded();
    if (simplePlayer())
        simple().resumeBackgroundMusic();
    else if (s.backgroundId != NO_ID)
        audio().resume(s.backgroundId);
}

void GameSoundMgr::pauseAllEffects() {
    if (simplePlayer())
        simple().pauseAllEffects();
    else
        audio().pauseAll();
}

void GameSoundMgr::resumeAllEffects() {
    if (simplePlayer())
        simple().resumeAllEffects();
    else
        audio().resumeAll();
}

void GameSoundMgr::playCatchFishSound(int times) {
    State& s = loaded();
    if (s.effectVolume <= 0 || s.catchCount >= CATCH_SOUND_LIMIT) return;
    std::string path;
    // 60 and up picks a big sound, 20 to 59 a medium one, and 19 or less plays nothing and leaves
    // the count alone.
    if (times >= BIG_TIMES)
        path = fmt::format("sunvaleSound/catch_big_{}.mp3", core::theRandom().between(0, 15));
    else if (times >= MEDIUM_TIMES)
        path = fmt::format("sunvaleSound/catch_mid_{}.mp3", core::theRandom().between(0, 7));
    else
        return;
    int id = playEffect(path);
    if (id == NO_ID) return;
    // Counted after the sound has started, so a failed start does not use up one of the two
    // places.
    ++s.catchCount;
    // A sound stopped before its end sends no report; the count is then held
    // until the player is torn down (unloadAll of a battle's end reloads it).
    audio().setFinishCallback(id, [](int, const std::string&) {
        // load() may reset the count to 0 while sounds are still playing; the test keeps their
        // late reports from taking it to -1.
        if (state().catchCount > 0) --state().catchCount;
    });
}

void GameSoundMgr::playDropCoinSnd(int seat) {
    if (!validSeat(seat)) return;
    State& s = loaded();
    auto& list = s.dropCoin[static_cast<size_t>(seat)];
    // The list runs from oldest to newest. With five ids held, a sixth coin stops and drops the
    // first, then adds its own, so the length stays at five; if the new one fails to start, four
    // remain.
    if (list.size() >= DROP_COIN_LIMIT) {
        stopEffect(list.front());
        list.pop_front();
    }
    int id = playEffect(kDropCoin);
    if (id != NO_ID) list.push_back(id);
}

void GameSoundMgr::playWaitLaunchSnd(int seat) {
    int id = playEffect(kWaitLaunch, true);
    if (id != NO_ID) loaded().waiting[seat] = id;
}

void GameSoundMgr::stopWaitLaunchSnd(int seat) {
    State& s = loaded();
    auto it = s.waiting.find(seat);
    if (it == s.waiting.end()) return;
    stopEffect(it->second);
    s.waiting.erase(it);
}

int GameSoundMgr::catchCount() { return loaded().catchCount; }
int GameSoundMgr::backgroundId() { return loaded().backgroundId; }
const std::deque<int>& GameSoundMgr::dropCoinIds(int seat) {
    // Static, because the returned reference must stay valid after the call for a seat outside 0
    // to 3.
    static const std::deque<int> none;
    return validSeat(seat) ? loaded().dropCoin[static_cast<size_t>(seat)] : none;
}

}  // namespace marlinor
