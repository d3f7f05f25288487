/*
 * Tests contact detection from the bottom up: which masks may meet, how shapes become placed
 * outlines, when two outlines overlap, which pairs the grid detector reports and which of them are
 * new. Hand-made tables cover the cases that can be worked out on paper. For the rest, slow and
 * simple reference versions, projection on every edge normal and a test of every pair, are
 * compared with the real code on random input. The generators have fixed seeds, so a failing case
 * comes back on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/ContactMasks.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/GridContactDetector.h"
#include "engine/physics/PhysicsShape.h"

using namespace engine;

namespace {

// The battle's masks: fish category 1 plus one lock bit 2^(3+view) per seat
// that locks it, contact-test 6, group -1; bullets category 2, test 1 or
// their seat's lock bit, group -2; nets category 4, test copied from the
// bullet, group -3.
struct Role {
    std::string name;
    ContactMasks masks;
};

// The arguments are category bits, contact-test bits, a third mask and the group. Test 6 covers
// category 2 and category 4, that is bullets and nets. Lock bits are added to the category, so a
// locked fish still answers to plain bullets.
ContactMasks fish(uint32_t lockBits) { return {1u | lockBits, 6, 1, -1}; }
ContactMasks bullet(uint32_t test, uint32_t category = 2) { return {category, test, 1, -2}; }
ContactMasks net(uint32_t test) { return {4, test, 0, -3}; }

// Places a shape from scratch. The reference results use it so that they don't depend on anything
// a detector keeps.
WorldShape placed(const PhysicsShape& s, const AffineTransform& t) {
    WorldShape w;
    w.place(s, t);
    return w;
}

// An arrow pointing right: its tip at (60, 0), its tail at x = 0.
PhysicsShape arrow() { return PhysicsShape::polygon({{0, -10}, {60, 0}, {0, 10}}); }

}  // namespace

TEST(ContactMasks, BattleRolesMeetAsTheTablesIntend) {
    // Each side's test bits must cover a category bit of the other. An unlocked fish tests for 2,
    // but a bullet with test 8 finds no 8 in the fish's category 1, so they don't meet. With lock
    // bits 8 and 32 the category is 41, and bullets testing 1, 8 or 32 all meet it. Category 0
    // meets nothing.
    const std::vector<Role> roles = {
        {"bullet", bullet(1)},
        {"bullet locked by view 0", bullet(8)},
        {"bullet locked by view 2", bullet(32)},
        {"bullet of type 41053", bullet(1, 0)},
        {"net", net(1)},
        {"net of a bullet locked by view 0", net(8)},
        {"fish", fish(0)},
        {"fish locked by views 0 and 2", fish(8 | 32)},
        {"fish locked by view 1", fish(16)},
        {"fish of a finished scene", {0, 6, 1, -1}},
    };
    // 1 where the row and the column report a contact (the matrix is symmetric).
    const std::vector<std::string> expected = {
        "0000001110",
        "0000000100",
        "0000000100",
        "0000000000",
        "0000001110",
        "0000000100",
        "1000100000",
        "1110110000",
        "1000100000",
        "0000000000",
    };
    // Runs over both orders of each pair and over each role against itself, so a rule that looked
    // at one side alone would fail.
    for (size_t i = 0; i < roles.size(); ++i)
        for (size_t j = 0; j < roles.size(); ++j)
            EXPECT_EQ(ContactMasks::meet(roles[i].masks, roles[j].masks), expected[i][j] == '1')
                << roles[i].name << " against " << roles[j].name;
}

TEST(ContactMasks, SameNegativeGroupNeverMeetsWhateverTheMasks) {
    // The masks agree everywhere, which leaves the group as the deciding value: the same negative
    // group refuses, different groups and a shared positive group go by the masks.
    const ContactMasks a{7, 7, 7, -4}, b{7, 7, 7, -4}, c{7, 7, 7, 4};
    EXPECT_FALSE(ContactMasks::meet(a, b));
    EXPECT_TRUE(ContactMasks::meet(a, c));
    EXPECT_TRUE(ContactMasks::meet(c, c));
}

TEST(PhysicsShape, PolygonBecomesItsConvexHull) {
    // The point (5, 2) lies inside the square formed by the other four and disappears from the
    // hull. Below, three points on one line span no area and a circle of radius 0 has none, so
    // both are invalid.
    const PhysicsShape concave = PhysicsShape::polygon({{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}});
    EXPECT_EQ(concave.points().size(), 4u);
    EXPECT_FALSE(PhysicsShape::polygon({{0, 0}, {1, 1}, {2, 2}}).valid());
    EXPECT_FALSE(PhysicsShape::circle(0).valid());
}

TEST(WorldShape, OverlapFollowsTheDrawnShape) {
    struct Case {
        const char* what;
        PhysicsShape a;
        AffineTransform ta;
        PhysicsShape b;
        AffineTransform tb;
        bool overlap;
    };
    const double quarter = 3.14159265358979 / 2;
    // A box 10 wide at x = 62 starts at 57, so the tip at 60 reaches it; at half scale the tip
    // ends at 30. The two turned boxes are 31.1 apart along their diagonal but only 20 thick in
    // that direction. A circle of radius 5 at (14, 14) is 5.66 from the corner (10, 10) and
    // misses; at (13, 13) the distance is 4.24 and it hits.
    const std::vector<Case> cases = {
        {"tip reaches a box on the right", arrow(), {}, PhysicsShape::box(10, 10), placementTransform(62, 0, 0, 1, 1), true},
        {"mirrored arrow points away from it", arrow(), placementTransform(0, 0, 0, -1, 1), PhysicsShape::box(10, 10),
         placementTransform(62, 0, 0, 1, 1), false},
        {"mirrored arrow reaches a box on the left", arrow(), placementTransform(0, 0, 0, -1, 1),
         PhysicsShape::box(10, 10), placementTransform(-62, 0, 0, 1, 1), true},
        {"arrow turned a quarter points up", arrow(), placementTransform(0, 0, quarter, 1, 1),
         PhysicsShape::box(10, 10), placementTransform(0, 62, 0, 1, 1), true},
        {"turned arrow misses the box on the right", arrow(), placementTransform(0, 0, quarter, 1, 1),
         PhysicsShape::box(10, 10), placementTransform(62, 0, 0, 1, 1), false},
        {"upside-down arrow (y scale -1) keeps its tip", arrow(), placementTransform(0, 0, 0, 1, -1),
         PhysicsShape::box(10, 10), placementTransform(62, 0, 0, 1, 1), true},
        {"scaled half, tip falls short", arrow(), placementTransform(0, 0, 0, 0.5, 0.5), PhysicsShape::box(10, 10),
         placementTransform(62, 0, 0, 1, 1), false},
        {"boxes whose bounds overlap but sides do not", PhysicsShape::box(20, 20), placementTransform(0, 0, quarter / 2, 1, 1),
         PhysicsShape::box(20, 20), placementTransform(22, 22, quarter / 2, 1, 1), false},
        {"circle off a box corner", PhysicsShape::box(20, 20), {}, PhysicsShape::circle(5), placementTransform(14, 14, 0, 1, 1),
         false},
        {"circle on a box corner", PhysicsShape::box(20, 20), {}, PhysicsShape::circle(5), placementTransform(13, 13, 0, 1, 1),
         true},
        {"circle grows with its node's scale", PhysicsShape::circle(5), placementTransform(0, 0, 0, 2, 2),
         PhysicsShape::circle(5), placementTransform(14, 0, 0, 1, 1), true},
        {"circles apart", PhysicsShape::circle(5), {}, PhysicsShape::circle(5), placementTransform(11, 0, 0, 1, 1), false},
        {"edges touching count", PhysicsShape::box(10, 10), {}, PhysicsShape::box(10, 10), placementTransform(10, 0, 0, 1, 1),
         true},
    };
    for (const Case& c : cases) {
        const WorldShape a = placed(c.a, c.ta), b = placed(c.b, c.tb);
        EXPECT_EQ(a.overlaps(b), c.overlap) << c.what;
        // The answer must not depend on which shape asks.
        EXPECT_EQ(b.overlaps(a), c.overlap) << c.what << " (swapped)";
    }
}

// Polygons are tested only against the outward side of each edge; this
// checks that against projecting both pieces on both sides of every edge
// normal, over pieces turned, mirrored on either axis and squashed flat.
TEST(WorldShape, PolygonOverlapAgreesWithProjectingBothWays) {
    // Two convex outlines are apart exactly when their projections on some edge normal don't
    // overlap. The normals are left unscaled, since both ranges on an axis stretch alike. An edge
    // of zero length gives a zero axis, where both ranges are 0 and nothing is separated.
    auto separatedOnSomeAxis = [](const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
        for (const auto* poly : {&a, &b}) {
            for (size_t i = 0; i < poly->size(); ++i) {
                // The modulo closes the outline by joining the last point to the first.
                const Vec2 e = (*poly)[(i + 1) % poly->size()] - (*poly)[i];
                const Vec2 axis{-e.y, e.x};
                double loA = 1e300, hiA = -1e300, loB = 1e300, hiB = -1e300;
                for (const Vec2& p : a) loA = std::min(loA, vecDot(p, axis)), hiA = std::max(hiA, vecDot(p, axis));
                for (const Vec2& p : b) loB = std::min(loB, vecDot(p, axis)), hiB = std::max(hiB, vecDot(p, axis));
                // The strict comparison lets outlines that merely touch count as overlapping, in
                // line with the table test.
                if (hiA < loB || hiB < loA) return true;
            }
        }
        return false;
    };
    const std::vector<PhysicsShape> shapes = {arrow(), PhysicsShape::box(30, 12),
                                              PhysicsShape::polygon({{-60, -20}, {40, -25}, {55, 0}, {40, 25}, {-60, 20}})};
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> pos(-70, 70), angle(0, 6.3), scale(0.3, 1.5), unit(0, 1);
    auto placement = [&] {
        const double sx = unit(rng) < 0.5 ? -scale(rng) : scale(rng);
        // About one piece in ten gets a y scale of 0 and collapses to a line; the others are
        // mirrored half the time. Mirroring reverses the order of the points, which matters to a
        // test that relies on the outward side of an edge.
        const double sy = unit(rng) < 0.1 ? 0 : unit(rng) < 0.5 ? -scale(rng) : scale(rng);
        return placementTransform(pos(rng), pos(rng), angle(rng), sx, sy);
    };
    int hits = 0, misses = 0;
    for (int i = 0; i < 3000; ++i) {
        // The two indices run through all nine combinations of the three shapes every nine rounds.
        const WorldShape a = placed(shapes[i % 3], placement()), b = placed(shapes[(i / 3) % 3], placement());
        const bool expected = !separatedOnSomeAxis(a.points, b.points);
        ASSERT_EQ(a.overlaps(b), expected) << "case " << i;
        (expected ? hits : misses)++;
    }
    // Guards the random input itself: if nearly all pieces overlapped, or nearly none, agreement
    // would prove little.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 100);
}

TEST(WorldShape, ContainsPointAfterMirroring) {
    const WorldShape right = placed(arrow(), {});
    const WorldShape left = placed(arrow(), placementTransform(100, 0, 0, -1, 1));
    EXPECT_TRUE(right.contains({50, 0}));
    // At x = 50 the arrow is only about 1.7 high on either side of the axis, so a point 5 up is
    // outside although it lies within the bounding box.
    EXPECT_FALSE(right.contains({50, 5}));
    EXPECT_TRUE(left.contains({50, 0}));
    // Mirrored and moved by 100, the arrow covers x from 40 to 100 with its tip at 40. A point at
    // 150 would be inside only if the mirroring were ignored.
    EXPECT_FALSE(left.contains({150, 0}));
    // A point exactly on the rim belongs to the circle.
    EXPECT_TRUE(placed(PhysicsShape::circle(84), placementTransform(0, 0, 0, 1, 1)).contains({0, 84}));
}

namespace {

// Every pair of bodies whose placed pieces overlap and whose masks meet, one pair at a time.
std::vector<ContactPair> everyPairTest(const std::vector<ContactBody>& bodies) {
    std::vector<ContactPair> out;
    for (size_t i = 0; i < bodies.size(); ++i) {
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            if (!ContactMasks::meet(bodies[i].masks, bodies[j].masks)) continue;
            bool hit = false;
            // A body may have several pieces; one overlapping pair of pieces is enough.
            for (const auto& a : *bodies[i].shapes)
                for (const auto& b : *bodies[j].shapes)
                    hit = hit || placed(a, bodies[i].toWorld).overlaps(placed(b, bodies[j].toWorld));
            // The smaller id goes first, whatever the order of the bodies, so a pair has a single
            // spelling.
            if (hit) out.emplace_back(std::min(bodies[i].id, bodies[j].id), std::max(bodies[i].id, bodies[j].id));
        }
    }
    // The results are compared as whole lists, so the detector has to deliver its pairs in this
    // same sorted order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// The grid must find exactly what testing every pair finds, whatever the
// sizes: bodies spanning many cells, bodies far outside the rest, masks that
// rule pairs out.
TEST(GridContactDetector, FindsWhatEveryPairTestFinds) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-200, 1600), angle(0, 6.3), unit(0, 1);
    // Filled completely before the bodies are made. Bodies point into this vector, and adding to
    // it later could move its elements and leave the pointers dangling.
    std::vector<std::vector<PhysicsShape>> shapes;
    std::vector<ContactBody> bodies;
    for (int i = 0; i < 300; ++i) {
        std::vector<PhysicsShape> s;
        const double r = unit(rng);
        if (r < 0.1) s.push_back(PhysicsShape::box(400, 30));
        else if (r < 0.4) s.push_back(PhysicsShape::circle(10 + 40 * unit(rng)));
        else {
            s.push_back(arrow());
            // Off centre on purpose, so the second piece depends on the body's turn and mirroring
            // and not just on its position.
            s.push_back(PhysicsShape::box(30, 20, {-20, 0}));
        }
        shapes.push_back(std::move(s));
    }
    for (int i = 0; i < 300; ++i) {
        const double sx = unit(rng) < 0.5 ? -1 : 1;
        // Bullets with test 1 meet all the fish here, while nets with test 8 meet just those that
        // carry the lock bit. Many overlapping pairs are therefore ruled out by masks alone.
        const ContactMasks m = i % 3 == 0 ? bullet(1) : i % 3 == 1 ? fish(i % 2 ? 8 : 0) : net(8);
        // Ids differ from the list positions, so a detector that mixed up the two would be
        // noticed.
        bodies.push_back({i * 2 + 5, &shapes[i], placementTransform(pos(rng), pos(rng) / 2, angle(rng), sx, 1), m});
    }
    bodies.push_back({1, &shapes[0], placementTransform(1e5, 1e5, 0, 1, 1), fish(0)});  // far away

    const std::vector<ContactPair> brute = everyPairTest(bodies);
    // Without any contacts the comparison below would pass for a detector that finds nothing.
    ASSERT_FALSE(brute.empty());

    GridContactDetector grid(64, 32);
    std::vector<ContactPair> found;
    grid.findTouching(bodies, found);
    EXPECT_EQ(found, brute);
    // The output vector still holds the previous result and the grid its previous contents;
    // neither may leak into the second answer.
    grid.findTouching(bodies, found);  // storage reused from the last step
    EXPECT_EQ(found, brute);
}

// The detector keeps each body's turned outline between steps; whatever
// changes between them (a move, a turn, a mirror, a body gone or come, a
// body given another piece list, bodies in another order), each step finds
// what placing every body afresh finds, and so does a point query.
TEST(GridContactDetector, KeptOutlinesFollowEveryChangeBetweenSteps) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> pos(0, 800), step(-30, 30), angle(0, 6.3), unit(0, 1);
    std::vector<std::vector<PhysicsShape>> shapes(4);
    // List 3 below starts with the same two pieces and adds a third, so a mover switched from this
    // list to that one gets more pieces while the first ones stay alike.
    shapes[0] = {arrow(), PhysicsShape::box(30, 20, {-20, 0})};
    shapes[1] = {PhysicsShape::box(20, 40)};
    shapes[2] = {PhysicsShape::circle(15), PhysicsShape::box(40, 10)};
    shapes[3] = {arrow(), PhysicsShape::box(30, 20, {-20, 0}), PhysicsShape::polygon({{0, 0}, {20, 30}, {-20, 30}})};
    // The state that lives across frames. The body list is built anew from it each time, so a body
    // is recognised again by its id alone and not by its address or place in the list.
    struct Mover {
        int id;
        size_t shape;
        double x, y, turn, sx;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 120; ++i)
        movers.push_back({i + 1, static_cast<size_t>(i % 3), pos(rng), pos(rng), angle(rng), i % 4 ? 1.0 : -1.0});
    GridContactDetector grid(64, 32);
    std::vector<ContactPair> found;
    std::vector<int> under;
    // New bodies take ids from 1000 up, clear of the starting ids 1 to 120, so none is confused
    // with a body that was removed.
    int next = 1000;
    for (int frame = 0; frame < 12; ++frame) {
        std::vector<ContactBody> bodies;
        for (const Mover& m : movers) {
            const ContactMasks masks = m.id % 2 ? fish(0) : bullet(1);
            bodies.push_back({m.id, &shapes[m.shape], placementTransform(m.x, m.y, m.turn, m.sx, 1), masks});
        }
        grid.findTouching(bodies, found);
        ASSERT_EQ(found, everyPairTest(bodies)) << "frame " << frame;
        // Asks at the origin of a different mover each frame, where hits are likely.
        const Vec2 p{movers[frame].x, movers[frame].y};
        grid.queryPoint(bodies, p, under);
        std::vector<int> expected;
        // Ids are collected in the order of the body list, and the query is expected to answer in
        // that order too.
        for (const ContactBody& b : bodies) {
            bool in = false;
            for (const auto& s : *b.shapes) in = in || placed(s, b.toWorld).contains(p);
            if (in) expected.push_back(b.id);
        }
        EXPECT_EQ(under, expected) << "frame " << frame;
        // From here on the movers are altered for the next frame, after this frame's answers have
        // been checked.
        for (Mover& m : movers) {
            m.x += step(rng);
            m.y += step(rng);
        }
        // Six movers get a new angle while most of the others merely shift, so outlines that can
        // be kept stand beside ones that must be turned again.
        for (int k = 0; k < 6; ++k) movers[(frame * 7 + k) % movers.size()].turn = angle(rng);
        movers[(frame * 5) % movers.size()].sx = -movers[(frame * 5) % movers.size()].sx;
        movers[(frame * 11) % movers.size()].shape = 3;
        // Frames 1, 4, 7 and 10 remove a mover and frames 2, 5, 8 and 11 insert one, which moves
        // the later ones to other positions in the list. The reversal after frame 6 changes nearly
        // all positions at once.
        if (frame % 3 == 1) movers.erase(movers.begin() + frame);
        if (frame % 3 == 2) movers.insert(movers.begin() + frame, {next++, 3, pos(rng), pos(rng), 0, 1});
        if (frame == 6) std::reverse(movers.begin(), movers.end());
    }
}

TEST(GridContactDetector, PointQuerySkipsCategoryZero) {
    const std::vector<PhysicsShape> box{PhysicsShape::box(100, 100)};
    const std::vector<ContactBody> bodies = {
        {1, &box, {}, fish(0)},
        {2, &box, placementTransform(30, 0, 0, 1, 1), {0, 6, 1, -1}},
        {3, &box, placementTransform(40, 0, 0, -1, 1), fish(16)},
        {4, &box, placementTransform(500, 0, 0, 1, 1), fish(0)},
    };
    GridContactDetector grid;
    std::vector<int> ids;
    // The boxes reach 50 to either side. The point at x = 20 lies in the first three, and the
    // fourth starts at 450. Body 2 contains it as well but has category 0, so it is left out.
    grid.queryPoint(bodies, {20, 0}, ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 3}));
}

TEST(ContactPairs, BeginOncePerTouchUntilTheySeparate) {
    ContactPairs pairs;
    using P = std::vector<ContactPair>;
    struct Step { P touching; P began; };
    // A pair is reported in the step where it appears and stays silent while it lasts. The pair 1
    // and 2 is missing from one step and counts as new when it returns. An empty step ends all
    // contacts, so 1 and 3 begin again after it.
    const std::vector<Step> steps = {
        {{{1, 2}}, {{1, 2}}},
        {{{1, 2}, {1, 3}}, {{1, 3}}},
        {{{1, 2}, {1, 3}}, {}},
        {{{1, 3}}, {}},
        {{{1, 2}, {1, 3}}, {{1, 2}}},
        {{}, {}},
        {{{1, 3}}, {{1, 3}}},
    };
    // One object carries its memory through the whole table, so the order of the steps matters.
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(pairs.update(steps[i].touching), steps[i].began) << "step " << i;
    // The pair 1 and 3 is still touching at this point. Forgetting body 3 drops it, so the same
    // contact is reported as new without a step apart.
    pairs.forget(3);
    EXPECT_EQ(pairs.update({{1, 3}}), (P{{1, 3}}));
}
