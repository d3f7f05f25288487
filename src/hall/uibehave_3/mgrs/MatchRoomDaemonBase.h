#pragma once
// What the shared data store needs of a match-room watcher. The watcher itself
// (its room session, sign-up and match layers) derives from this and gives the
// store a factory, so the store is built and tested without it.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Ref.h"
#include "runtime/RoomInfo.h"

namespace hall {

class MatchRoomDaemonBase : public core::Ref {
public:
    virtual int64_t roomId() const = 0;
    virtual void setMatchName(const std::string& name) = 0;
    virtual void setSort(int64_t sort) = 0;
    virtual int64_t getSort() const = 0;
    // The current connection restores an earlier sign-up, and the game is to
    // be started again once it is up.
    virtual void setReConnect(bool reconnect) = 0;
    virtual void setRestartApp(bool restart) = 0;
    virtual void connect() = 0;
    // The count-down bubble: whether its timer runs, and putting it back.
    virtual bool hasMatchTimer() const = 0;
    virtual void addMatchTimer() = 0;
};

using MatchRoomDaemonFactory = std::function<core::RefPtr<MatchRoomDaemonBase>(core::RefPtr<runtime::RoomInfo>)>;

}  // namespace hall
