/*
 * Finds which bodies touch, and which lie under a point, by placing their pieces in the world and
 * testing bounds before exact shapes. Both queries start with place(), which fills _placed in step
 * with the given bodies and reuses the turned corners kept from earlier calls while a body only
 * moves. findTouching() then sorts the bodies into a uniform grid and tests pairs that share a
 * cell, while queryPoint() walks the bodies in order. World corners of moved polygons are written
 * late, by writeCorners(), when a test needs them. The arrays are members reused from call to
 * call, so calls on one detector must not overlap.
 */
#include "engine/physics/GridContactDetector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A pair of ids as one number that sorts as the pair does: flipping the sign
// bit puts negative ids below positive ones.
constexpr uint32_t kSignBit = 0x80000000u;
// For the pair (-1, 2) the halves become 0x7FFFFFFF and 0x80000002, so -1 sorts below 2 even
// though the key is unsigned.
uint64_t pairKey(int lower, int higher) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(lower) ^ kSignBit) << 32) |
           (static_cast<uint32_t>(higher) ^ kSignBit);
}
int idOfKey(uint32_t half) { return static_cast<int>(half ^ kSignBit); }

}  // namespace

// A cell size that isn't positive becomes 96, and at least one cell per axis is kept, since
// findTouching() divides by both.
GridContactDetector::GridContactDetector(double cellSize, int maxCellsPerAxis)
    : _cellSize(cellSize > 0 ? cellSize : 96), _maxCells(std::max(1, maxCellsPerAxis)) {}

void GridContactDetector::place(const std::vector<ContactBody>& bodies) {
    // Sized first, so the pieces can point into the corner array as they go;
    // a body whose kept entry still fits it gives its counts without its
    // pieces being read.
    _turned.resize(bodies.size());
    size_t pieces = 0, corners = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const ContactBody& b = bodies[i];
        if (!b.shapes) continue;
        const Turned& kept = _turned[i];
        // The match is by id, vector address and length, so it relies on the shapes in that vector
        // staying unchanged while they are kept.
        if (kept.id == b.id && kept.shapes == b.shapes && kept.shapeCount == b.shapes->size()) {
            pieces += kept.pieceCount;
            corners += kept.cornerCount;
            continue;
        }
        for (const PhysicsShape& s : *b.shapes) {
            if (!s.valid()) continue;
            ++pieces;
            corners += s.points().size();
        }
    }
    // Growing keeps what the kept entries point at.
    if (_pieces.size() < pieces) {
        _pieces.resize(pieces);
        _turnedPieces.resize(pieces);
        _moves.resize(pieces);
        _unplaced.resize(pieces);
    }
    if (_corners.size() < corners) {
        _corners.resize(corners);
        _turnedCorners.resize(corners);
    }
    _placed.resize(bodies.size());
    // Running offsets into the piece and corner arrays. They must advance by the same counts as
    // the sizing pass above, or a body would write past its share.
    uint32_t used = 0, corner = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
        Placed& p = _placed[i];
        p.firstPiece = used;
        p.pieceCount = 0;
        const ContactBody& body = bodies[i];
        Turned& kept = _turned[i];
        if (!body.shapes) {
            kept = Turned();
            continue;
        }
        const AffineTransform& t = body.toWorld;
        // Compared as bits, so 0.0 and -0.0 count as different and a NaN equals itself.
        const uint64_t turn[4] = {std::bit_cast<uint64_t>(t.a), std::bit_cast<uint64_t>(t.b),
                                  std::bit_cast<uint64_t>(t.c), std::bit_cast<uint64_t>(t.d)};
        // The offsets are part of the test: when an earlier body gains a piece, everything after
        // it shifts, and the turned data kept at the old offsets may already be overwritten.
        if (kept.id != body.id || kept.shapes != body.shapes || kept.shapeCount != body.shapes->size() ||
            kept.firstPiece != used || kept.firstCorner != corner || !std::equal(turn, turn + 4, kept.turn)) {
            std::copy(turn, turn + 4, kept.turn);
            this->turn(kept, body, used, corner);
        }
        // Adding the move to the least and greatest turned corner gives the
        // least and greatest placed one, bit for bit, when all are numbers:
        // a rounded sum never changes the order of what it adds to. Circles
        // are placed as PlacedPiece::place places them, from the kept centre.
        if (!(kept.finite && std::isfinite(t.tx) && std::isfinite(t.ty))) {
            // The slow path places each piece in full and writes its corners at once, so none is
            // left for writeCorners().
            for (const PhysicsShape& s : *body.shapes) {
                if (!s.valid()) continue;
                PlacedPiece& piece = _pieces[used];
                piece.place(s, t, _corners.data() + corner);
                _unplaced[used] = 0;
                corner += piece.cornerCount;
                if (p.pieceCount == 0) p.bounds = piece.bounds;
                else p.bounds.expand(piece.bounds);
                ++used;
                ++p.pieceCount;
            }
            continue;
        }
        // A negative determinant mirrors the shape, which reverses the winding of its corners.
        const bool clockwise = affineDeterminant(t) < 0;
        for (uint32_t k = 0; k < kept.pieceCount; ++k, ++used) {
            const TurnedPiece& from = _turnedPieces[used];
            PlacedPiece& piece = _pieces[used];
            if (from.circle) {
                piece.kind = PhysicsShape::Kind::Circle;
                piece.center = {from.centre.x + t.tx, from.centre.y + t.ty};
                piece.radius = from.radius;
                piece.corners = nullptr;
                piece.cornerCount = 0;
                piece.bounds = {piece.center.x - piece.radius, piece.center.y - piece.radius,
                                piece.center.x + piece.radius, piece.center.y + piece.radius};
                _unplaced[used] = 0;
            } else {
                const PhysicsAabb& b = from.bounds;
                piece.kind = PhysicsShape::Kind::Polygon;
                piece.corners = _corners.data() + corner;
                piece.cornerCount = from.cornerCount;
                piece.clockwise = clockwise;
                piece.bounds = {b.minX + t.tx, b.minY + t.ty, b.maxX + t.tx, b.maxY + t.ty};
                // The corners stay unwritten for now: the move is kept beside the piece and the
                // flag marks them as owed. Bounds are already exact, so a piece that nothing comes
                // near never pays for its corners.
                _moves[used] = {t.tx, t.ty};
                _unplaced[used] = 1;
                corner += from.cornerCount;
            }
            if (k == 0) p.bounds = piece.bounds;
            else p.bounds.expand(piece.bounds);
        }
        p.pieceCount = kept.pieceCount;
    }
}

// Applies only the rotating and scaling part of the transform and stores the result at the given
// offsets. The caller has already saved the four matrix values in kept.turn; this fills in the
// rest of the entry.
void GridContactDetector::turn(Turned& kept, const ContactBody& body, uint32_t firstPiece, uint32_t firstCorner) {
    kept.id = body.id;
    kept.shapes = body.shapes;
    kept.shapeCount = body.shapes->size();
    kept.firstPiece = firstPiece;
    kept.firstCorner = firstCorner;
    kept.finite = true;
    // The same lanes and the same order of operations as PlacedPiece::place
    // before its move is added.
    using Lanes = double __attribute__((vector_size(2 * sizeof(double))));
    const AffineTransform& t = body.toWorld;
    const Lanes fromX{t.a, t.b}, fromY{t.c, t.d};
    uint32_t piece = firstPiece, corner = firstCorner;
    for (const PhysicsShape& s : *body.shapes) {
        if (!s.valid()) continue;
        TurnedPiece& one = _turnedPieces[piece++];
        one.circle = s.kind() == PhysicsShape::Kind::Circle;
        one.cornerCount = static_cast<uint32_t>(s.points().size());
        if (one.circle) {
            // AffineTransform::apply without its move.
            one.centre = {t.a * s.center().x + t.c * s.center().y, t.b * s.center().x + t.d * s.center().y};
            one.radius = s.radius() * affineLengthScale(t);
            continue;
        }
        // Starting from the opposite extremes lets the first corner replace both.
        Lanes lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
        Lanes hi{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
        for (const Vec2& local : s.points()) {
            const Lanes p = fromX * local.x + fromY * local.y;
            _turnedCorners[corner++] = {p[0], p[1]};
            // Compares and selects x and y separately in one step. A NaN fails the comparison and
            // leaves the bounds as they were, so the bounds can't reveal it and the corners are
            // checked one by one below.
            lo = p < lo ? p : lo;
            hi = hi < p ? p : hi;
        }
        one.bounds = {lo[0], lo[1], hi[0], hi[1]};
    }
    for (uint32_t c = firstCorner; c < corner; ++c)
        if (!std::isfinite(_turnedCorners[c].x) || !std::isfinite(_turnedCorners[c].y)) kept.finite = false;
    kept.pieceCount = piece - firstPiece;
    kept.cornerCount = corner - firstCorner;
}

void GridContactDetector::writeCorners(uint32_t k) {
    _unplaced[k] = 0;
    const PlacedPiece& piece = _pieces[k];
    // Turned and placed corners share one layout, so the piece's offset in _corners also finds its
    // source in _turnedCorners.
    const size_t first = static_cast<size_t>(piece.corners - _corners.data());
    const Vec2* from = _turnedCorners.data() + first;
    Vec2* out = _corners.data() + first;
    const Vec2 move = _moves[k];
    for (uint32_t i = 0; i < piece.cornerCount; ++i) out[i] = {from[i].x + move.x, from[i].y + move.y};
}

// Bounds are compared first, so corners are written only for pieces that come close. The first
// overlapping pair of pieces settles it for the two bodies.
bool GridContactDetector::touch(const Placed& a, const Placed& b) {
    for (uint32_t i = 0; i < a.pieceCount; ++i) {
        const uint32_t ka = a.firstPiece + i;
        for (uint32_t j = 0; j < b.pieceCount; ++j) {
            const uint32_t kb = b.firstPiece + j;
            if (!_pieces[ka].bounds.overlaps(_pieces[kb].bounds)) continue;
            corners(ka);
            corners(kb);
            if (_pieces[ka].overlaps(_pieces[kb])) return true;
        }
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
    // Cells grow when the world is too wide for the limit. With _cellSize 96, _maxCells 64 and an
    // extent of 9600, a cell is 150 wide.
    const double cell = std::max(_cellSize, extent / _maxCells);
    const int nx = std::min(_maxCells, static_cast<int>((world.maxX - world.minX) / cell) + 1);
    const int ny = std::min(_maxCells, static_cast<int>((world.maxY - world.minY) / cell) + 1);
    auto cellOf = [&](double v, double lo, int n) {
        // The far edge needs the clamp: in a world 9600 wide with 64 cells of 150, v = 9600 gives
        // 64, one past the last cell.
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
    // Counts go one slot up so that the running sum turns them into starts: cells holding 2, 0 and
    // 1 entries give 0, 2, 0, 1 and then 0, 2, 2, 3. The last value is the total.
    _cellStart.assign(cells + 1, 0);
    for (const Placed& p : _placed) {
        if (p.pieceCount == 0) continue;
        for (int y = p.cy0; y <= p.cy1; ++y)
            for (int x = p.cx0; x <= p.cx1; ++x) ++_cellStart[static_cast<size_t>(y) * nx + x + 1];
    }
    for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
    _cellItems.resize(_cellStart[cells]);
    // A second copy serves as the write positions, because filling advances them and the pair loop
    // still needs the starts.
    _cellFill.assign(_cellStart.begin(), _cellStart.end() - 1);
    // A body is entered in each cell its bounds cover. Its masks are copied into the entry, so the
    // pair loop can test them without going back to bodies.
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
                // Starting after u takes each pair of a cell once and never a body with itself.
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
    // The cast to 32 bits keeps the low half, the higher id.
    for (uint64_t k : _found) out.emplace_back(idOfKey(static_cast<uint32_t>(k >> 32)), idOfKey(static_cast<uint32_t>(k)));
}

// Builds no grid: one point against each body's bounds is a single pass, and it keeps the results
// in body order.
void GridContactDetector::queryPoint(const std::vector<ContactBody>& bodies, Vec2 p, std::vector<int>& out) {
    out.clear();
    place(bodies);
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].masks.category == 0) continue;
        const Placed& b = _placed[i];
        if (b.pieceCount == 0 || !b.bounds.contains(p)) continue;
        for (uint32_t k = 0; k < b.pieceCount; ++k) {
            // The corners must be written before contains() reads them, since place() may have
            // left them owed.
            corners(b.firstPiece + k);
            if (_pieces[b.firstPiece + k].contains(p)) {
                out.push_back(bodies[i].id);
                // One piece under the point is enough, and stopping here lists a body only once.
                break;
            }
        }
    }
}

}  // namespace engine
