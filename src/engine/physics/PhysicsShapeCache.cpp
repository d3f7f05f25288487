/*
 * Reads named body outlines from JSON and makes a new body from an outline on request. Loading
 * runs from file to text to parsed document, and readBody then turns each entry of "bodies" into a
 * list of shapes. An entry is stored whole or not at all, so a stored name always has at least one
 * valid piece. Bodies get copies of the shapes, so removing an outline later leaves existing
 * bodies as they were.
 */
#include "engine/physics/PhysicsShapeCache.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Accepts exactly two finite numbers. On false, out may already have been written, so callers drop
// it.
bool readPoint(const core::Json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<double>(), j[1].get<double>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// The pieces of one body, or an empty list when any piece is bad: half an
// outline would report contacts where nothing is drawn.
std::vector<PhysicsShape> readBody(const core::Json& body) {
    std::vector<PhysicsShape> pieces;
    const core::Json& polygons = core::member(body, "polygons");
    const core::Json& circles = core::member(body, "circles");
    // The limit covers both lists together, and a list that is not an array counts as zero: two
    // polygons and one circle make 3.
    const size_t count = (polygons.is_array() ? polygons.size() : 0) + (circles.is_array() ? circles.size() : 0);
    if (count == 0 || count > PhysicsShapeCache::kMaxPiecesPerBody) return {};
    if (polygons.is_array()) {
        for (const core::Json& poly : polygons) {
            if (!poly.is_array() || poly.size() < 3 || poly.size() > PhysicsShapeCache::kMaxPointsPerPiece) return {};
            std::vector<Vec2> pts(poly.size());
            for (size_t i = 0; i < poly.size(); ++i)
                if (!readPoint(poly[i], pts[i])) return {};
            PhysicsShape s = PhysicsShape::polygon(pts);
            // Three points can pass the size test and still give no hull: (0,0), (1,1), (2,2) lie
            // on one line, which leaves two hull points and an invalid shape.
            if (!s.valid()) return {};
            pieces.push_back(std::move(s));
        }
    }
    if (circles.is_array()) {
        for (const core::Json& c : circles) {
            Vec2 centre;
            const core::Json& r = core::member(c, "radius");
            if (!readPoint(core::member(c, "center"), centre) || !r.is_number()) return {};
            PhysicsShape s = PhysicsShape::circle(r.get<double>(), centre);
            // The circle factory turns a zero or negative radius into 0, which fails here and
            // rejects the whole body.
            if (!s.valid()) return {};
            pieces.push_back(std::move(s));
        }
    }
    return pieces;
}

}  // namespace

PhysicsShapeCache* PhysicsShapeCache::getInstance() {
    static PhysicsShapeCache instance;
    return &instance;
}

bool PhysicsShapeCache::addShapesWithFile(std::string_view path) {
    const std::string file = std::string(path) + ".json";
    if (!theFileUtils().isFileExist(file)) {
        GC_WARN("physics shapes: {} not found", file);
        return false;
    }
    return addShapesWithData(theFileUtils().getStringFromFile(file), file);
}

bool PhysicsShapeCache::addShapesWithData(std::string_view json, std::string_view source) {
    // The bodies pointer is looked up in doc, so doc must outlive the loop below.
    const auto doc = core::parseJson(json);
    const core::Json* bodies = doc ? &core::member(*doc, "bodies") : nullptr;
    if (!bodies || !bodies->is_object()) {
        GC_WARN("physics shapes: {} is not a shapes file", source);
        return false;
    }
    for (const auto& [name, body] : bodies->items()) {
        std::vector<PhysicsShape> pieces = readBody(body);
        if (pieces.empty()) {
            GC_WARN("physics shapes: {} has a bad outline for \"{}\"", source, name);
            // A bad entry skips only itself: an outline stored earlier under that name stays, and
            // the call still returns true, even if every entry was bad.
            continue;
        }
        // A later load with the same name replaces the earlier outline.
        _bodies[name] = std::move(pieces);
    }
    return true;
}

bool PhysicsShapeCache::hasShapes(std::string_view name) const { return _bodies.find(name) != _bodies.end(); }

core::RefPtr<PhysicsBody> PhysicsShapeCache::createBodyWithName(std::string_view name) const {
    auto it = _bodies.find(name);
    if (it == _bodies.end()) {
        GC_WARN("physics shapes: no outline named \"{}\"", name);
        return nullptr;
    }
    auto body = PhysicsBody::create();
    for (const PhysicsShape& s : it->second) body->addShape(s);
    return body;
}

void PhysicsShapeCache::removeShapesWithName(std::string_view name) {
    auto it = _bodies.find(name);
    if (it != _bodies.end()) _bodies.erase(it);
}

void PhysicsShapeCache::removeAllShapes() { _bodies.clear(); }

}  // namespace engine
