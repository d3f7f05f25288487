#pragma once
// Our contact detector: a uniform grid over the bounds of the bodies of one
// step as the broad phase, then the mask rule, then separating-axis tests
// between the pieces of each candidate pair.
#include <cstdint>
#include <vector>

#include "engine/physics/ContactDetector.h"

namespace engine {

class GridContactDetector : public ContactDetector {
public:
    // A body wider than a cell lands in several; the grid never grows beyond
    // maxCellsPerAxis a side, widening the cells instead.
    explicit GridContactDetector(double cellSize = 64, int maxCellsPerAxis = 64);

    void findTouching(const std::vector<ContactBody>& bodies, std::vector<ContactPair>& out) override;
    void queryPoint(const std::vector<ContactBody>& bodies, Vec2 p, std::vector<int>& out) override;

private:
    struct Placed {
        uint32_t firstPiece = 0, pieceCount = 0;
        PhysicsAabb bounds;
        int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // covered cells, inclusive
    };
    // What the pair loop reads of each body first, copied into the cells so
    // that a cell's candidates and their masks are read in one run.
    struct CellEntry {
        ContactMasks masks;
        uint32_t body = 0;
    };
    void place(const std::vector<ContactBody>& bodies);
    // Whether a piece of a overlaps a piece of b (their bounds overlap).
    bool touch(const Placed& a, const Placed& b) const;

    double _cellSize;
    int _maxCells;
    // Storage kept between steps so a steady frame allocates nothing: every
    // piece of a step in one array, their corners in another.
    std::vector<PlacedPiece> _pieces;
    std::vector<Vec2> _corners;
    std::vector<Placed> _placed;
    std::vector<uint32_t> _cellStart;
    std::vector<CellEntry> _cellItems;
    std::vector<uint32_t> _cellFill;
    std::vector<uint64_t> _found;
};

}  // namespace engine
