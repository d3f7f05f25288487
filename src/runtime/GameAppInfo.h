#pragma once
// The state of one game package: installed, updating, how it starts.
#include <cstdint>
#include <string>

#include "core/Ref.h"
#include "core/Value.h"

namespace runtime {

class RoomSession;

class GameAppInfo : public core::Ref {
public:
    enum UpdateStatus : int { UPDATE_NONE = 0, UPDATE_RUNNING = 1, UPDATE_FAILED = 2, UPDATE_DONE = 3 };

    int64_t GetGameId() const { return gameId; }
    const std::string& GetAppName() const { return appName; }
    const std::string& GetAppVersion() const { return appVersion; }
    int GetUpdateStatus() const { return updateStatus; }
    int64_t GetUpdatePercent() const { return updatePercent; }
    bool IsAppUpdateChecked() const { return updateChecked; }
    bool IsBuiltIn() const { return builtIn; }
    bool IsInstalled() const { return installed; }
    bool HasUpdate() const { return hasUpdate; }
    // "" when the game has no custom room entry (or no replay player).
    const std::string& GetRoomEntry() const { return roomEntry; }
    const std::string& GetReplayEntry() const { return replayEntry; }
    bool IsFastStartApp() const { return fastStartApp; }
    bool IsDirectStartApp() const { return directStartApp; }
    // Starts this game app on a room session (through the bound game runtime).
    void StartAppFromScript(RoomSession* session);

    int64_t gameId = 0;
    std::string appName;
    std::string appVersion;
    int updateStatus = UPDATE_NONE;
    int64_t updatePercent = 0;
    bool updateChecked = true;
    bool builtIn = false;
    bool installed = true;
    bool hasUpdate = false;
    std::string roomEntry;
    std::string replayEntry;
    bool fastStartApp = false;
    bool directStartApp = false;
};

}  // namespace runtime
