/*
 * Turns the battle's message records into JSON, recycles the memory of fish records and keeps the
 * cool-down table in first-named order. The toJson methods build on each other: a record value
 * forwards to its fish, which converts its paths in turn. FishRecordValue's own operator new and
 * delete trade blocks with a thread-local free list, and use the general allocator when the list
 * is empty or refuses a block.
 */
#include "marlinor/Game/models/GameRecords.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <new>
#include <string>
#include <utility>

namespace marlinor {

using core::Json;

Json FishPathEntry::toJson() const {
    return Json{{"pathIdx", pathIdx}, {"pathDir", pathDir}, {"offX", offX}, {"offY", offY}};
}

Json FishRecord::toJson() const {
    // Starting from an explicit array makes a fish without paths, such as a boss, give [] rather
    // than null.
    Json paths = Json::array();
    for (const auto& path : pathGroup()) paths.push_back(path.toJson());
    return Json{{"index", index},        {"fishType", fishType}, {"pathGroup", std::move(paths)},
                {"waitTime", waitTime}, {"effect", effect}};
}

Json FishRecordValue::toJson() const { return fish.toJson(); }

namespace {

// Under AddressSanitizer every block goes back to the general allocator, so
// a record read after it was freed is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFreedBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFreedBlocks = false;
#else
constexpr bool kKeepFreedBlocks = true;
#endif
#else
constexpr bool kKeepFreedBlocks = true;
#endif

// Freed fish-record blocks of this thread, up to kKept of them (a scene's
// worth and more); past that, and once the thread winds down, a block goes
// back to the general allocator.
class FreedFishBlocks {
public:
    static constexpr size_t kKept = 1024;
    ~FreedFishBlocks() {
        _closed = true;
        while (_head) ::operator delete(std::exchange(_head, _head->next));
    }
    void* take() {
        if (!_head) return nullptr;
        --_count;
        return std::exchange(_head, _head->next);
    }
    bool keep(void* block) {
        if (!kKeepFreedBlocks || _closed || _count == kKept) return false;
        // The link is written inside the freed block itself, so the list needs no memory of its
        // own; the last block kept is the first one taken.
        _head = new (block) Block{_head};
        ++_count;
        return true;
    }

private:
    struct Block {
        Block* next;
    };
    Block* _head = nullptr;
    size_t _count = 0;
    bool _closed = false;
};

thread_local FreedFishBlocks freedFishBlocks;

}  // namespace

void* FishRecordValue::operator new(size_t size) {
    if (size == sizeof(FishRecordValue))
        if (void* block = freedFishBlocks.take()) return block;
    return ::operator new(size);
}

void FishRecordValue::operator delete(void* block, size_t size) {
    // The destructor has already run by now, so a long path group has released its vector and only
    // raw memory is kept.
    if (size == sizeof(FishRecordValue) && freedFishBlocks.keep(block)) return;
    ::operator delete(block);
}

Json SeatLevels::toJson() const {
    Json list = Json::array();
    for (int16_t level : levels) list.push_back(level);
    return list;
}

void CoolDownTable::set(const Entry& entry) {
    // Setting items 5, 7 and then 5 again leaves two entries, 5 before 7, with 5 holding the later
    // times.
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.itemId == entry.itemId; });
    if (it == _entries.end()) _entries.push_back(entry);
    else *it = entry;
}

// The result points into the vector, so a later set that adds an item can leave it dangling. Ids
// are compared as 64-bit numbers, so -1 matches nothing.
const CoolDownTable::Entry* CoolDownTable::find(int64_t itemId) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.itemId == itemId; });
    return it == _entries.end() ? nullptr : &*it;
}

Json CoolDownTable::toJson() const {
    Json table = Json::object();
    for (const auto& e : _entries)
        table[std::to_string(e.itemId)] = Json{{"cdTime", e.cdTime}, {"durationTime", e.durationTime}};
    return table;
}

}  // namespace marlinor
