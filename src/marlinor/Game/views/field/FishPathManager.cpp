/*
 * Keeps the parsed fish paths for the battle and hands out a separate mirrored copy for each
 * request. Loading parses into local storage and takes it over only when the whole file is good,
 * then builds a flat lookup table of pointers into the held paths. setSceneSize has to follow each
 * load, since it scales just the paths held at that moment and gives the size that copies are
 * mirrored in.
 */
#include "marlinor/Game/views/field/FishPathManager.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Common/Utility.h"
#include "runtime/game/ByteArchive.h"

namespace marlinor {

std::unique_ptr<FishPathManager>& FishPathManager::instance() {
    static std::unique_ptr<FishPathManager> p;
    return p;
}

// Pointers from here go stale once destroyInstance has run; the next call makes an empty manager,
// which needs its paths loaded and scaled again.
FishPathManager* FishPathManager::getInstance() {
    auto& p = instance();
    if (!p) {
        p = std::make_unique<FishPathManager>();
        // The fishing resource clean-up drops the paths, so the next battle reads the file again.
        Utility::addResourceCleanup("FishPathManager", &FishPathManager::destroyInstance);
    }
    return p.get();
}

void FishPathManager::destroyInstance() { instance().reset(); }

bool FishPathManager::loadPathFromFile(std::string_view fileName) {
    auto* files = engine::FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(fileName);
    if (full.empty()) {
        // Users go before what they use: the targets point into the paths, and the paths' lists
        // give their memory back to the arena, which must still exist then.
        _targets.clear();
        _pathList.clear();
        _store.reset();
        GC_WARN("fish path file {}: not found, the battle has no paths", fileName);
        return false;
    }
    const auto data = files->getDataFromFile(full);
    return loadPathFromBytes(data, fileName);
}

bool FishPathManager::loadPathFromBytes(std::span<const uint8_t> bytes, std::string_view source) {
    _targets.clear();
    _pathList.clear();
    _store.reset();
    runtime::ByteArchive archive(bytes);
    archive.ReadInt32();  // header, not a field of ours
    const uint16_t count = archive.ReadUInt16();
    // The parsed form takes about twice the file (nodes hold doubles).
    auto store = std::make_unique<std::pmr::monotonic_buffer_resource>(2 * bytes.size());
    // Declared after the arena, so that on a refusal the half-read paths are destroyed before it.
    std::vector<FishPath> paths;
    bool ok = !archive.failed() && count <= archive.remaining() / FishPath::kMinRecordBytes;
    if (ok) {
        paths.reserve(count);
        for (uint16_t i = 0; i < count; ++i) {
            if (!paths.emplace_back(store.get()).loadFromBuffer(archive)) {
                ok = false;
                break;
            }
        }
    }
    if (!ok) {
        GC_WARN("fish path file {}: refused near byte {} of {} (cut short, a count too large or nesting deeper "
                "than {}), the battle has no paths",
                source, archive.position(), bytes.size(), FishPath::kMaxDepth);
        return false;
    }
    // Moving the unique_ptr leaves the arena at its address, so the allocators inside the paths
    // stay valid.
    _store = std::move(store);
    _pathList = std::move(paths);
    // Each top-level path, then its direct children: the order in which
    // findTargetPath is asked of them, so the first entry of an index is the
    // path that lookup meets first.
    _targets.reserve(_pathList.size());
    // Pointers are taken only now that the paths are in their final place. With path 7 holding
    // child 9, followed by a top-level path 9, the table reads 7, 9, 9 and a lookup of 9 gives the
    // child.
    for (const FishPath& path : _pathList) {
        _targets.push_back({path._index, &path});
        for (const FishPath& child : path._childPathList) _targets.push_back({child._index, &child});
    }
    return true;
}

// The scaling builds on the current node positions, so call it once per load. It changes nodes in
// place and leaves the target pointers valid.
void FishPathManager::setSceneSize(const engine::Size& size) {
    _sceneSize = size;
    for (auto& path : _pathList) path.recalcuPathWithSceneSize(size);
}

// The path itself wins over a child with the same index.
const FishPath* FishPathManager::findTargetPath(const FishPath& path, int32_t index) {
    if (path._index == index) return &path;
    for (const auto& child : path._childPathList) {
        if (child._index == index) return &child;
    }
    return nullptr;
}

// The copy is mirrored in the stored scene size, so before setSceneSize a mirrored route would be
// wrong.
std::optional<FishPath> FishPathManager::getPathByIndexAndDir(int32_t index, int dir) const {
    const auto found = std::find_if(_targets.begin(), _targets.end(), [index](const Target& t) { return t.index == index; });
    if (found == _targets.end()) return std::nullopt;
    FishPath copy;
    copy.copy(*found->path);
    copy.switchPathWithDir(dir, _sceneSize);
    return copy;
}

}  // namespace marlinor
