#include "engine/physics/GridContactDetector.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A pair of ids as one number that sorts as the pair does: flipping the sign
// bit puts negative ids below positive ones.
constexpr uint32_t kSignBit = 0x80000000u;
uint64_t pairKey(int lower, int higher) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(lower) ^ kSignBit) << 32) |
           (static_cast<uint32_t>(higher) ^ kSignBit);
}
int idOfKey(uint32_t half) { return static_cast<int>(half ^ kSignBit); }

}  // namespace

GridContactDetector::GridContactDetector(double cellSize, int maxCellsPerAxis)
    : _cellSize(cellSize > 0 ? cellSize : 96), _maxCells(std::max(1, maxCellsPerAxis)) {}

void GridContactDetector::place(const std::vector<ContactBody>& bodies) {
    // Sized first, so the pieces can point into the corner array as they go.
    size_t pieces = 0, corners = 0;
    for (const ContactBody& b : bodies) {
        if (!b.shapes) continue;
        for (const PhysicsShape& s : *b.shapes) {
            ++pieces;
            corners += s.points().size();
        }
    }
    if (_pieces.size() < pieces) _pieces.resize(pieces);
    if (_corners.size() < corners) _corners.resize(corners);
    _placed.resize(bodies.size());
    uint32_t used = 0;
    Vec2* next = _corners.data();
    for (size_t i = 0; i < bodies.size(); ++i) {
        Placed& p = _placed[i];
        p.firstPiece = used;
        p.pieceCount = 0;
        if (!bodies[i].shapes) continue;
        for (const PhysicsShape& s : *bodies[i].shapes) {
            if (!s.valid()) continue;
            PlacedPiece& piece = _pieces[used];
            piece.place(s, bodies[i].toWorld, next);
            next += piece.cornerCount;
            if (p.pieceCount == 0) p.bounds = piece.bounds;
            else p.bounds.expand(piece.bounds);
            ++used;
            ++p.pieceCount;
        }
    }
}

bool GridContactDetector::touch(const Placed& a, const Placed& b) const {
    for (uint32_t i = 0; i < a.pieceCount; ++i) {
        const PlacedPiece& pa = _pieces[a.firstPiece + i];
        for (uint32_t j = 0; j < b.pieceCount; ++j)
            if (pa.overlaps(_pieces[b.firstPiece + j])) return true;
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
        if (p.pieceCount == 0) continue;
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
        if (p.pieceCount == 0) continue;
        p.cx0 = cellOf(p.bounds.minX, world.minX, nx);
        p.cx1 = cellOf(p.bounds.maxX, world.minX, nx);
        p.cy0 = cellOf(p.bounds.minY, world.minY, ny);
        p.cy1 = cellOf(p.bounds.maxY, world.minY, ny);
    }
    // Counting sort of the bodies into their cells: no per-step allocation.
    const size_t cells = static_cast<size_t>(nx) * ny;
    _cellStart.assign(cells + 1, 0);
    for (const Placed& p : _placed) {
        if (p.pieceCount == 0) continue;
        for (int y = p.cy0; y <= p.cy1; ++y)
            for (int x = p.cx0; x <= p.cx1; ++x) ++_cellStart[static_cast<size_t>(y) * nx + x + 1];
    }
    for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
    _cellItems.resize(_cellStart[cells]);
    _cellFill.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (uint32_t i = 0; i < _placed.size(); ++i) {
        const Placed& p = _placed[i];
        if (p.pieceCount == 0) continue;
        for (int y = p.cy0; y <= p.cy1; ++y)
            for (int x = p.cx0; x <= p.cx1; ++x)
                _cellItems[_cellFill[static_cast<size_t>(y) * nx + x]++] = {bodies[i].masks, i};
    }
    _found.clear();
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            const size_t c = static_cast<size_t>(y) * nx + x;
            const CellEntry* first = _cellItems.data() + _cellStart[c];
            const CellEntry* last = _cellItems.data() + _cellStart[c + 1];
            for (const CellEntry* u = first; u < last; ++u) {
                const Placed& a = _placed[u->body];
                for (const CellEntry* v = u + 1; v < last; ++v) {
                    const Placed& b = _placed[v->body];
                    // The three cheap tests are taken together, without a
                    // branch each: their answers follow no pattern the
                    // processor could guess, and only about one pair in ten
                    // passes all three. A pair sharing several cells is
                    // tested only in the one holding the lower corner of
                    // the overlap of their bounds.
                    const bool lowest = (std::max(a.cx0, b.cx0) == x) & (std::max(a.cy0, b.cy0) == y);
                    if (!(ContactMasks::meet(u->masks, v->masks) & a.bounds.overlaps(b.bounds) & lowest)) continue;
                    if (!touch(a, b)) continue;
                    const int ia = bodies[u->body].id, ib = bodies[v->body].id;
                    _found.push_back(pairKey(std::min(ia, ib), std::max(ia, ib)));
                }
            }
        }
    }
    // Sorted as one number each: the pair order is the order of the keys.
    std::sort(_found.begin(), _found.end());
    out.reserve(_found.size());
    for (uint64_t k : _found) out.emplace_back(idOfKey(static_cast<uint32_t>(k >> 32)), idOfKey(static_cast<uint32_t>(k)));
}

void GridContactDetector::queryPoint(const std::vector<ContactBody>& bodies, Vec2 p, std::vector<int>& out) {
    out.clear();
    place(bodies);
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].masks.category == 0) continue;
        const Placed& b = _placed[i];
        if (b.pieceCount == 0 || !b.bounds.contains(p)) continue;
        for (uint32_t k = 0; k < b.pieceCount; ++k) {
            if (_pieces[b.firstPiece + k].contains(p)) {
                out.push_back(bodies[i].id);
                break;
            }
        }
    }
}

}  // namespace engine
