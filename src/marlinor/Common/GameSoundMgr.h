#pragma once
// The fishing app's sound: the background track, the effects, the two volumes
// kept in the key-value store ("back_volum", "effect_volum"), and the battle's
// catch, drop-coin and bomb-waiting sounds. One state for the process.
//
// On iPhone and iPad it drives the engine's simple player, elsewhere the
// id-based player; the platform is read once, at load. The simple player's
// effects are ids of the id-based player too, so both back-ends release the
// catch-sound count on the end-of-sound report.
#include <array>
#include <deque>
#include <map>
#include <string>

#include "engine/platform/Application.h"

namespace marlinor {

class GameSoundMgr {
public:
    static constexpr int NO_ID = -1;
    static constexpr size_t DROP_COIN_LIMIT = 5;
    // Catch sounds start only while fewer than this many are in play.
    static constexpr int CATCH_SOUND_LIMIT = 2;
    static constexpr int BIG_TIMES = 60;
    static constexpr int MEDIUM_TIMES = 20;

    // (Re)loads the module: reads the platform and both stored volumes (1 for
    // a key never stored) and applies them, which writes both keys back.
    static void load();

    static void preloadEffect(const std::string& path);
    static void preloadMusic(const std::string& path);
    static void unloadAll();

    static void setBackSndVolume(double v);
    static double getBackSndVolume();
    static void setEffectVolume(double v);
    static double getEffectVolume();

    // NO_ID when effects are silent (volume 0 or below) or the sound cannot play.
    static int playEffect(const std::string& path, bool loop = false);
    static void stopEffect(int id);

    static void playBackSnd(const std::string& path);
    static void pauseBackSnd();
    static void resumeBackSnd();
    static void pauseAllEffects();
    static void resumeAllEffects();

    static void playCatchFishSound(int times);
    static void playDropCoinSnd(int seat);
    static void playWaitLaunchSnd(int seat);
    static void stopWaitLaunchSnd(int seat);

    // For the battle and tests.
    static int catchCount();
    static int backgroundId();
    static const std::deque<int>& dropCoinIds(int seat);
    static engine::Application::Platform tagetPlatform();

private:
    static bool simplePlayer();
};

}  // namespace marlinor
