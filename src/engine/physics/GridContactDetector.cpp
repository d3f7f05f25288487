#include "engine/physics/GridContactDetector.h"

#include <algorithm>
#include <cmath>

namespace engine {

GridContactDetector::GridContactDetector(double cellSize, int maxCellsPerAxis)
    : _cellSize(cellSize > 0 ? cellSize : 96), _maxCells(std::max(1, maxCellsPerAxis)) {}

void GridContactDetector::place(const std::vector<ContactBody>& bodies) {
    _placed.resize(bodies.size());
    size_t used = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
        Placed& p = _placed[i];
        p.firstShape = used;
        p.shapeCount = 0;
        if (!bodies[i].shapes) continue;
        for (const PhysicsShape& s : *bodies[i].shapes) {
            if (!s.valid()) continue;
            if (_shapes.size() <= used) _shapes.emplace_back();
            _shapes[used].place(s, bodies[i].toWorld);
            if (p.shapeCount == 0) p.bounds = _shapes[used].bounds;
            else p.bounds.expand(_shapes[used].bounds);
            ++used;
            ++p.shapeCount;
        }
    }
}

bool GridContactDetector::touch(const Placed& a, const Placed& b) const {
    if (!a.bounds.overlaps(b.bounds)) return false;
    for (size_t i = 0; i < a.shapeCount; ++i) {
        const WorldShape& sa = _shapes[a.firstShape + i];
        for (size_t j = 0; j < b.shapeCount; ++j)
            if (sa.overlaps(_shapes[b.firstShape + j])) return true;
    }
    return false;
}

void GridContactDetector::findTouching(const std::vector<ContactBody>& bodies, std::vector<ContactPair>& out) {
    out.clear();
    place(bodies);
    // The grid covers the bounds of this step's bodies.
    bool any = false;
    PhysicsAabb world;
    for (const Placed& p : _placed) {
        if (p.shapeCount == 0) continue;
        if (!any) world = p.bounds;
        else world.expand(p.bounds);
        any = true;
    }
    if (!any) return;
    const double extent = std::max(world.maxX - world.minX, world.maxY - world.minY);
    const double cell = std::max(_cellSize, extent / _maxCells);
    const int nx = std::min(_maxCells, static_cast<int>((world.maxX - world.minX) / cell) + 1);
    const int ny = std::min(_maxCells, static_cast<int>((world.maxY - world.minY) / cell) + 1);
    auto cellOf = [&](double v, double lo, int n) {
        return std::clamp(static_cast<int>((v - lo) / cell), 0, n - 1);
    };
    for (Placed& p : _placed) {
        if (p.shapeCount == 0) continue;
        p.cx0 = cellOf(p.bounds.minX, world.minX, nx);
        p.cx1 = cellOf(p.bounds.maxX, world.minX, nx);
        p.cy0 = cellOf(p.bounds.minY, world.minY, ny);
        p.cy1 = cellOf(p.bounds.maxY, world.minY, ny);
    }
    // Counting sort of the bodies into their cells: no per-step allocation.
    const size_t cells = static_cast<size_t>(nx) * ny;
    _cellStart.assign(cells + 1, 0);
    for (const Placed& p : _placed) {
        if (p.shapeCount == 0) continue;
        for (int y = p.cy0; y <= p.cy1; ++y)
            for (int x = p.cx0; x <= p.cx1; ++x) ++_cellStart[static_cast<size_t>(y) * nx + x + 1];
    }
    for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
    _cellItems.resize(_cellStart[cells]);
    _cellFill.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (uint32_t i = 0; i < _placed.size(); ++i) {
        const Placed& p = _placed[i];
        if (p.shapeCount == 0) continue;
        for (int y = p.cy0; y <= p.cy1; ++y)
            for (int x = p.cx0; x <= p.cx1; ++x) _cellItems[_cellFill[static_cast<size_t>(y) * nx + x]++] = i;
    }
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            const size_t c = static_cast<size_t>(y) * nx + x;
            for (uint32_t u = _cellStart[c]; u < _cellStart[c + 1]; ++u) {
                const uint32_t i = _cellItems[u];
                for (uint32_t v = u + 1; v < _cellStart[c + 1]; ++v) {
                    const uint32_t j = _cellItems[v];
                    const Placed &a = _placed[i], &b = _placed[j];
                    // A pair sharing several cells is tested only in the
                    // lowest of them.
                    if (std::max(a.cx0, b.cx0) != x || std::max(a.cy0, b.cy0) != y) continue;
                    if (!ContactMasks::meet(bodies[i].masks, bodies[j].masks)) continue;
                    if (!touch(a, b)) continue;
                    out.emplace_back(std::min(bodies[i].id, bodies[j].id), std::max(bodies[i].id, bodies[j].id));
                }
            }
        }
    }
    std::sort(out.begin(), out.end());
}

void GridContactDetector::queryPoint(const std::vector<ContactBody>& bodies, Vec2 p, std::vector<int>& out) {
    out.clear();
    place(bodies);
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].masks.category == 0) continue;
        const Placed& b = _placed[i];
        if (b.shapeCount == 0 || !b.bounds.contains(p)) continue;
        for (size_t k = 0; k < b.shapeCount; ++k) {
            if (_shapes[b.firstShape + k].contains(p)) {
                out.push_back(bodies[i].id);
                break;
            }
        }
    }
}

}  // namespace engine
