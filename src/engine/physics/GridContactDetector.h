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
    // A body's polygon pieces turned (scaled, rotated, mirrored) but not
    // moved, kept from step to step: fish and bullets only move, so while a
    // body's turn and pieces stay the same, a step adds the move to the kept
    // bounds and writes a piece's world corners only once a pair test needs
    // them. Entry i is the body at place i of the last step; its corners and
    // bounds sit at the places its pieces had then.
    struct Turned {
        int id = 0;
        const std::vector<PhysicsShape>* shapes = nullptr;
        size_t shapeCount = 0;
        uint64_t turn[4] = {};  // the bits of a, b, c and d
        uint32_t firstPiece = 0, firstCorner = 0;
        uint32_t pieceCount = 0, cornerCount = 0;
        bool finite = false;  // every turned corner is a number: the move's sum keeps its bounds
    };
    // A kept piece: a polygon's turned bounds, or a circle's turned centre and placed radius.
    struct TurnedPiece {
        PhysicsAabb bounds;
        Vec2 centre;
        double radius = 0;
        bool circle = false;
        uint32_t cornerCount = 0;
    };
    void place(const std::vector<ContactBody>& bodies);
    // Turns the polygon pieces of a body whose kept entry does not fit it.
    void turn(Turned& kept, const ContactBody& body, uint32_t firstPiece, uint32_t firstCorner);
    // Writes the world corners of piece k if they are not yet.
    void corners(uint32_t k) {
        if (_unplaced[k]) writeCorners(k);
    }
    void writeCorners(uint32_t k);
    // Whether a piece of a overlaps a piece of b (their bounds overlap).
    bool touch(const Placed& a, const Placed& b);

    double _cellSize;
    int _maxCells;
    // Storage kept between steps so a steady frame allocates nothing: every
    // piece of a step in one array, their corners in another.
    std::vector<PlacedPiece> _pieces;
    std::vector<Vec2> _corners;
    std::vector<Placed> _placed;
    std::vector<Turned> _turned;
    std::vector<Vec2> _turnedCorners;       // beside _corners, place for place
    std::vector<TurnedPiece> _turnedPieces;  // beside _pieces
    std::vector<Vec2> _moves;                // each piece's move this step
    std::vector<uint8_t> _unplaced;          // 1: world corners not yet written this step
    std::vector<uint32_t> _cellStart;
    std::vector<CellEntry> _cellItems;
    std::vector<uint32_t> _cellFill;
    std::vector<uint64_t> _found;
};

}  // namespace engine
