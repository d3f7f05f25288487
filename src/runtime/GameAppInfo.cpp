#include "runtime/GameAppInfo.h"

#include "core/Log.h"
#include "runtime/GameAppRuntime.h"

namespace runtime {

void GameAppInfo::StartAppFromScript(RoomSession* session) {
    if (!theGameAppRuntime) {
        GC_WARN("StartAppFromScript for game {} without a game runtime", gameId);
        return;
    }
    theGameAppRuntime->startAppOn(this, session);
}

}  // namespace runtime
