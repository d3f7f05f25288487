#pragma once
// Named body outlines loaded from a shapes file (format: docs/physics-shapes.md).
// A body made by name gets its own copy of the pieces; the masks are the
// caller's to set. The cache is emptied between battles.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

class PhysicsShapeCache {
public:
    static PhysicsShapeCache* getInstance();

    // Reads `path` + ".json" through the search paths (the code keeps the
    // shapes file's own name). A missing or malformed file, or a bad entry,
    // is logged in one line and skipped. Returns whether the file was read.
    bool addShapesWithFile(std::string_view path);
    // The same from text; `source` names it in log lines.
    bool addShapesWithData(std::string_view json, std::string_view source);

    bool hasShapes(std::string_view name) const;
    // A new body with the named outline, or null (and a log line) when unknown.
    core::RefPtr<PhysicsBody> createBodyWithName(std::string_view name) const;
    void removeShapesWithName(std::string_view name);
    void removeAllShapes();

    // Bounds on what one file may ask for.
    static constexpr size_t kMaxPiecesPerBody = 64;
    static constexpr size_t kMaxPointsPerPiece = 64;

private:
    std::map<std::string, std::vector<PhysicsShape>, std::less<>> _bodies;
};

}  // namespace engine
