#pragma once
// The records of the scene and fish messages, as the battle reads them.
//
// A scene message brings hundreds of fish at once, and the battle only ever
// reads each one's fields, so a record is a plain struct read straight from
// the bytes and handed to the handlers through the event's value handle (a
// GameRecord). Building a JSON document per fish (heap nodes, key searches,
// their destruction) was nearly all of the decode's time. Where something
// really wants JSON (a test comparing events, a log line, a handler that
// forwards the record), toJson() gives the record with the same keys, order
// and number kinds the events carried before.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"

namespace marlinor {

// A record an event value carries; read-only once raised, since every
// handler of the event (and whoever keeps the value) sees the same one.
class GameRecord : public core::Ref {
public:
    virtual core::Json toJson() const = 0;
};

// One stretch of a fish's route: a path of the path file, walked in one of
// four directions (2 and 3 mirror the path's y, so offY is already
// mirrored), placed at an offset. Plain data, like the bytes it comes from:
// FishPathEntry{} is all zero, a bare declaration is not initialised (so a
// record's unused inline entries cost nothing to make).
struct FishPathEntry {
    int32_t pathIdx;
    int pathDir;
    int offX;
    int offY;

    core::Json toJson() const;
    friend bool operator==(const FishPathEntry&, const FishPathEntry&) = default;
};

// A fish of a scene, add-fish or summon message. A boss (fishType at or
// above the boss type) has no path, no wait and effect -1.
struct FishRecord {
    uint32_t index = 0;
    int fishType = 0;
    double waitTime = 0;  // seconds
    int effect = -1;

    std::span<const FishPathEntry> pathGroup() const {
        return _pathCount <= kInlinePaths ? std::span<const FishPathEntry>(_inlinePaths.data(), _pathCount)
                                          : std::span<const FishPathEntry>(_morePaths);
    }
    // Holds n entries; the returned run is where they live, for the caller
    // to set every one of (they are not cleared first). A fish seldom has
    // more than a few paths, and those stay in the record, so a record costs
    // no allocation of its own.
    std::span<FishPathEntry> resizePathGroup(size_t n) {
        _pathCount = static_cast<uint32_t>(n);
        if (n > kInlinePaths) {
            _morePaths.resize(n);
            return _morePaths;
        }
        _morePaths.clear();
        return {_inlinePaths.data(), n};
    }

    core::Json toJson() const;

private:
    static constexpr size_t kInlinePaths = 4;
    std::array<FishPathEntry, kInlinePaths> _inlinePaths;  // the first _pathCount are set
    std::vector<FishPathEntry> _morePaths;  // all of them, past kInlinePaths
    uint32_t _pathCount = 0;
};

// The value of an add-fish or summon event.
class FishRecordValue final : public GameRecord {
public:
    FishRecord fish;
    core::Json toJson() const override;

    // True when the caller's reference is the only one and no weak handle
    // watches the record: nobody else can see it, so the game client may read
    // the next message's fish into it.
    bool onlyHeldByTheClient() const { return uniquelyHeld(); }

    // Add-fish and summon messages make and free these by the dozen (a
    // scene message's stay with the client, see handleSceneMessage), which
    // the general allocator serves from its slow path; a per-thread list of
    // freed blocks serves them instead.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);
};

// The seats' cannon levels of the scene message, by chair.
class SeatLevels final : public GameRecord {
public:
    std::array<int16_t, 4> levels{};
    core::Json toJson() const override;
};

// The room's cool-downs and lasting times of the scene message, in
// milliseconds, one entry per item in the order the message first names it
// (a later entry of the same item replaces the earlier one's times).
class CoolDownTable final : public GameRecord {
public:
    struct Entry {
        uint32_t itemId = 0;
        uint32_t cdTime = 0;
        uint32_t durationTime = 0;
    };
    void reserve(size_t n) { _entries.reserve(n); }
    void set(const Entry& entry);
    const Entry* find(int64_t itemId) const;
    const std::vector<Entry>& entries() const { return _entries; }
    // {"itemId": {cdTime, durationTime}}.
    core::Json toJson() const override;

private:
    std::vector<Entry> _entries;
};

// The record an event value carries, or null when it carries none of that kind.
template <class T>
const T* recordOf(const core::Value& value) {
    return value.as<T>();
}
inline const FishRecord* fishRecordOf(const core::Value& value) {
    const auto* record = recordOf<FishRecordValue>(value);
    return record ? &record->fish : nullptr;
}

}  // namespace marlinor
