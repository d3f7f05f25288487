/*
 * Holds the fish paths of a battle and hands out copies of them turned to a wanted direction. A
 * load parses the whole file into a local list first, and the shared list is filled when every
 * record was read; on failure the list stays empty. The paths allocate from a memory store owned
 * here, so the list and the store are dropped and replaced together.
 */
#include "marlinor/Game/views/FishPathManager.h"

#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Common/Utility.h"
#include "runtime/game/ByteArchive.h"

namespace marlinor {

std::unique_ptr<FishPathManager>& FishPathManager::instance() {
    static std::unique_ptr<FishPathManager> p;
    return p;
}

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
        _pathList.clear();
        _store.reset();
        GC_WARN("fish path file {}: not found, the battle has no paths", fileName);
        return false;
    }
    const auto data = files->getDataFromFile(full);
    return loadPathFromBytes(data, fileName);
}

bool FishPathManager::loadPathFromBytes(std::span<const uint8_t> bytes, std::string_view source) {
    // The paths go before the store because their nodes live in its memory.
    _pathList.clear();
    _store.reset();
    runtime::ByteArchive archive(bytes);
    archive.ReadInt32();  // header, not a field of ours
    const uint16_t count = archive.ReadUInt16();
    // The parsed form takes about twice the file (nodes hold doubles).
    auto store = std::make_unique<std::pmr::monotonic_buffer_resource>(2 * bytes.size());
    // Declared after the store, so on a failed load the half-read paths are destroyed before the
    // memory they use.
    std::vector<FishPath> paths;
    // A count that the bytes left cannot hold is refused before reserve() asks for memory.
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
    _store = std::move(store);
    _pathList = std::move(paths);
    return true;
}

void FishPathManager::setSceneSize(const engine::Size& size) {
    _sceneSize = size;
    for (auto& path : _pathList) path.recalcuPathWithSceneSize(size);
}

// Looks at the path itself and its direct children; deeper descendants are not searched.
const FishPath* FishPathManager::findTargetPath(const FishPath& path, int32_t index) {
    if (path._index == index) return &path;
    for (const auto& child : path._childPathList) {
        if (child._index == index) return &child;
    }
    return nullptr;
}

std::optional<FishPath> FishPathManager::getPathByIndexAndDir(int32_t index, int dir) const {
    for (const auto& path : _pathList) {
        if (const FishPath* found = findTargetPath(path, index)) {
            // The direction is switched on a copy, so the shared path keeps its own for the next
            // fish that asks for it.
            FishPath copy;
            copy.copy(*found);
            copy.switchPathWithDir(dir, _sceneSize);
            return copy;
        }
    }
    return std::nullopt;
}

}  // namespace marlinor
