#pragma once
// The fishing lobby's start-up, run afresh on every entry of the lobby
// (after a login and after every game or battle): the package's search
// paths, the edition flag, the data store's defaults and a fresh set of the
// fishing app's services and tables, then a new lobby scene. What outlives
// an entry is the data store, the storage and files, and the downloadable
// configuration's tables.
//
// The hall's hand-over drops the package's cached modules, asks the plaza
// to synchronise and shows the scene this start-up makes (registered by
// HallScene::registerScreens), keeping the old scene, with a log line, when
// making it fails.
#include "core/Ref.h"
#include "engine/scene/Scene.h"

namespace marlinor {

// True exactly when the configured app name is "marlinor": the stand-alone
// lobby. Set on every entry, before any table is loaded.
inline bool IsSunvaleNewVersion = false;

class HallInit {
public:
    // Steps before the scene, then the scene: hosted unless stand-alone.
    static core::RefPtr<engine::Scene> run();
    // The package's code and resource folders, a downloaded copy first.
    static void addNeritSearchPath();
};

}  // namespace marlinor
