#pragma once
// The fish paths of the battle, read once from the path file by the loading
// scene, scaled to the screen once, and handed out as mirrored route copies,
// one per path of a fish's route. File format: docs/fish-path.md.
//
// A file that is cut short, holds a count that cannot fit in what is left,
// or nests deeper than FishPath::kMaxDepth is refused whole with one log
// line: the manager then holds no paths and the battle shows no fish.
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Geometry.h"
#include "marlinor/Game/views/field/FishPath.h"

namespace marlinor {

class FishPathManager {
public:
    static constexpr const char* kPathFile = "sunvaleConfig/fish_path.path";

    static FishPathManager* getInstance();
    static void destroyInstance();

    // Resolves the name through the search paths and parses the whole file;
    // replaces what was held. False (no paths held) when the file is missing
    // or refused.
    bool loadPathFromFile(std::string_view fileName);
    // The same over bytes in memory; source names them in the log line.
    bool loadPathFromBytes(std::span<const uint8_t> bytes, std::string_view source);
    // Stores the size and scales every stored path in place.
    void setSceneSize(const engine::Size& size);
    const engine::Size& getSceneSize() const { return _sceneSize; }

    // A new route copy of the first path with that index (a top-level path,
    // or a direct child of one), mirrored by dir in the scene size; nothing
    // when no path has it. The stored path is never changed.
    std::optional<FishPath> getPathByIndexAndDir(int32_t index, int dir) const;
    // The lookup step for one top-level path: itself, else its first direct
    // child with that index; deeper descendants are not searched.
    static const FishPath* findTargetPath(const FishPath& path, int32_t index);

    const std::vector<FishPath>& getPathList() const { return _pathList; }

private:
    // Every list of the paths read from the file (each path's nodes, fish and
    // children: tens of thousands of small blocks) is taken from this one
    // arena by moving a pointer, and all are given back at once when the
    // paths are replaced or dropped. Declared first, so it outlives them.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> _store;
    std::vector<FishPath> _pathList;
    // Every path a lookup can return, in the order it meets them: a fish's
    // route asks for several, and this is read in a few cache lines where
    // the path records take thousands.
    struct Target {
        int32_t index;
        const FishPath* path;
    };
    std::vector<Target> _targets;
    engine::Size _sceneSize;

    static std::unique_ptr<FishPathManager>& instance();
};

}  // namespace marlinor
