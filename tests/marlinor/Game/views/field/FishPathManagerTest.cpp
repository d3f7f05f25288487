/*
 * Checks how fish paths are read from bytes, stored, scaled to a screen, looked up and copied out.
 * A test builds FishPath records, turns them into file bytes with pathFileBytes, has the manager
 * parse them, then compares the stored list or a route copy with what went in. The manager is a
 * singleton, so the fixture drops it around each test; otherwise paths would leak from one test
 * into the next. The fixture also takes over the log sink, which lets tests count the lines a
 * refused file produces. Positions stay in file units until setSceneSize is called.
 */
#include "marlinor/Game/views/field/FishPathManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../PathFileBytes.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"

using marlinor::FishPath;
using marlinor::FishPathManager;
using marlinor::test::makePath;
using marlinor::test::pathFileBytes;

namespace {

const engine::Size kScreen{1364, 768};

struct FishPathManagerTest : ::testing::Test {
    void SetUp() override {
        FishPathManager::destroyInstance();
        // The sink captures this, so TearDown has to put the previous one back before the fixture
        // dies, or a later log line would write into a destroyed vector.
        previous = core::setLogSink([this](core::LogLevel, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        core::setLogSink(previous);
        FishPathManager::destroyInstance();
    }
    FishPathManager* load(const std::vector<FishPath>& paths) {
        auto* m = FishPathManager::getInstance();
        bytes = pathFileBytes(paths);
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and this helper
        // has to return the manager.
        EXPECT_TRUE(m->loadPathFromBytes(bytes, "test"));
        return m;
    }
    // Keeps the bytes of the latest load() past the call; the next load() replaces them.
    std::vector<uint8_t> bytes;
    std::vector<std::string> logs;
    core::LogSink previous;
};

// Nested records with every field survive the trip through the file.
TEST_F(FishPathManagerTest, ReadsNestedRecordsWithEveryField) {
    // Built from the inside out, since makePath takes finished children. The inner braces are a
    // node's x, y and speed.
    FishPath grandchild = makePath(30, {{5, 6, 7}});
    FishPath child = makePath(20, {{1, 2, 3}, {4, 5, 6}}, {grandchild});
    FishPath top = makePath(10, {{100, 200, 80}, {300, 400, 90}}, {child});
    top._name = "巡山";
    top._nodeList[0]._times = {1, 2, 3};
    top._length = 12.5f;
    top._supportFishes = {1, 2, 154};
    top._type = 7;
    // A second top-level record behind the nested one shows that the reader leaves the children at
    // the right byte; a slip there would show as a refused file or a wrong list size.
    auto* m = load({top, makePath(11, {{0, 0, 1}})});

    ASSERT_EQ(m->getPathList().size(), 2u);
    const FishPath& p = m->getPathList()[0];
    EXPECT_EQ(p._index, 10);
    EXPECT_EQ(p._name, "巡山");
    EXPECT_EQ(p._nodeList[0]._times, (marlinor::PathTimes{1, 2, 3}));
    EXPECT_EQ(p._nodeList[1]._pos, engine::Vec2(300, 400));
    EXPECT_EQ(p._nodeList[1]._speed, 90);
    EXPECT_EQ(p._length, 12.5f);
    EXPECT_EQ(std::vector<int32_t>(p._supportFishes.begin(), p._supportFishes.end()), (std::vector<int32_t>{1, 2, 154}));
    EXPECT_EQ(p._type, 7);
    ASSERT_EQ(p._childPathList.size(), 1u);
    ASSERT_EQ(p._childPathList[0]._childPathList.size(), 1u);
    EXPECT_EQ(p._childPathList[0]._childPathList[0]._index, 30);
}

// Short time lists live in the node and longer ones on the heap; either kind
// survives the file, a copy of the stored path and a move of the path list,
// and a node that had a long list can hold a short one again.
TEST_F(FishPathManagerTest, NodeTimesOfEveryLengthSurviveTheFileAndCopies) {
    // Lengths 0, 1, 3, 4 and 40. List i goes into node i, which is why the path below has five
    // nodes.
    const std::vector<std::vector<int32_t>> lists = {{}, {7}, {1, 2, 3}, {1, 2, 3, 4}, std::vector<int32_t>(40, -9)};
    FishPath path = makePath(1, {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}});
    for (size_t i = 0; i < lists.size(); ++i) {
        // resize gives back the range to write to, so the values are copied in right after it.
        auto to = path._nodeList[i]._times.resize(lists[i].size());
        std::copy(lists[i].begin(), lists[i].end(), to.begin());
    }
    auto* m = load({path});
    // A copy first, then a move of the whole vector. The stored list is compared again beside the
    // moved one, to show that neither step disturbed it.
    std::vector<FishPath> copied = m->getPathList();
    const std::vector<FishPath> moved = std::move(copied);
    for (size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(i);
        for (const FishPath* p : {&m->getPathList()[0], &moved[0]}) {
            const auto& times = p->_nodeList[i]._times;
            EXPECT_EQ(std::vector<int32_t>(times.begin(), times.end()), lists[i]);
        }
    }
    // Node 4 held forty values, so assigning two replaces a long list with a short one.
    marlinor::PathTimes reused = moved[0]._nodeList[4]._times;
    reused = marlinor::PathTimes{5, 6};
    EXPECT_EQ(reused, (marlinor::PathTimes{5, 6}));
}

// The stored paths share storage the manager gives back when it reads
// another file or is dropped; copies of them, route copies included, own
// their own and outlive both.
TEST_F(FishPathManagerTest, CopiesOutliveTheStoredPaths) {
    FishPath top = makePath(1, {{10, 20, 80}, {30, 40, 90}}, {makePath(2, {{50, 60, 70}})});
    top._supportFishes = {4, 5};
    auto* m = load({top});
    const std::vector<FishPath> copied = m->getPathList();
    // Index 2 is the child, so this copies a nested record before its source goes away.
    std::optional<FishPath> route = m->getPathByIndexAndDir(2, 3);
    // This load replaces the stored paths and the next line drops the manager, so m must not be
    // used below; only the copies are read.
    ASSERT_TRUE(m->loadPathFromBytes(pathFileBytes({makePath(9, {{0, 0, 1}})}), "other"));
    FishPathManager::destroyInstance();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0]._nodeList[1]._pos, engine::Vec2(30, 40));
    EXPECT_EQ(std::vector<int32_t>(copied[0]._supportFishes.begin(), copied[0]._supportFishes.end()),
              (std::vector<int32_t>{4, 5}));
    ASSERT_EQ(copied[0]._childPathList.size(), 1u);
    EXPECT_EQ(copied[0]._childPathList[0]._nodeList[0]._speed, 70);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->_nodeList[0]._speed, 70);
}

// The search takes the top-level paths in file order, tries the path itself, then its direct
// children, and stops at the first match. Index 2 occurs at x 2 under path 1 and at x 20 on the
// top level; x 2 is met first.
TEST_F(FishPathManagerTest, LookupFindsTopLevelPathsAndDirectChildrenFirstMetFirst) {
    auto* m = load({
        makePath(1, {{0, 0, 1}}, {makePath(2, {{2, 0, 1}}, {makePath(3, {{3, 0, 1}})}), makePath(4, {{4, 0, 1}})}),
        makePath(2, {{20, 0, 1}}),
        makePath(5, {{5, 0, 1}}, {makePath(5, {{50, 0, 1}})}),
        makePath(4, {{40, 0, 1}}),
    });
    m->setSceneSize(kScreen);
    const struct {
        int32_t index;
        bool found;
        double designX;  // the first node's x in the file, telling which record was met
    } cases[] = {
        {1, true, 0},  {2, true, 2},  // a child of an earlier top-level path beats a later top-level one
        {3, false, 0},                // a grandchild is not searched
        {4, true, 4},  {5, true, 5},  // a top-level path before its own child
        {99, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto copy = m->getPathByIndexAndDir(c.index, 3);
        ASSERT_EQ(copy.has_value(), c.found);
        // An index that is not found gives an empty optional, which must not be dereferenced.
        if (!c.found) continue;
        EXPECT_EQ(copy->_index, c.index);
        // The file's x is stretched from the design width to the screen's: with 1272 and 1364, x 2
        // becomes about 2.14.
        EXPECT_DOUBLE_EQ(copy->_nodeList[0]._pos.x, c.designX * kScreen.width / FishPath::kDesignWidth);
        EXPECT_TRUE(copy->_childPathList.empty()) << "a route copy carries no children";
    }
}

// File positions lie in a 1272 by 665 area with y growing downwards. x is multiplied by 1364 /
// 1272; y is multiplied by 768 / 665 and then taken from 768. So (636, 133) becomes (682, 768 -
// 153.6), which is (682, 614.4).
TEST_F(FishPathManagerTest, ScalingFlipsTheFilesDownwardY) {
    auto* m = load({makePath(1, {{0, 0, 80}, {1272, 665, 90}, {636, 133, 100}}, {makePath(2, {{1272, 0, 5}})})});
    m->setSceneSize(kScreen);
    const auto& nodes = m->getPathList()[0]._nodeList;
    EXPECT_EQ(nodes[0]._pos, engine::Vec2(0, 768));
    EXPECT_EQ(nodes[1]._pos, engine::Vec2(1364, 0));
    EXPECT_DOUBLE_EQ(nodes[2]._pos.x, 682);
    EXPECT_DOUBLE_EQ(nodes[2]._pos.y, 768 - 133 * 768.0 / 665);
    EXPECT_EQ(nodes[1]._speed, 90) << "speeds are never scaled";
    // Children are scaled along with their parent: the file's top right corner (1272, 0) lands on
    // (1364, 768).
    EXPECT_EQ(m->getPathList()[0]._childPathList[0]._nodeList[0]._pos, engine::Vec2(1364, 768));
}

TEST_F(FishPathManagerTest, MirroringByDirection) {
    auto* m = load({makePath(1, {{318, 133, 80}})});  // screen (341, 614.4) once scaled
    m->setSceneSize(kScreen);
    const struct {
        // 3 leaves the route as stored, 2 mirrors x, 0 mirrors y and 1 mirrors both. Mirroring
        // turns x 341 into 1023 and y 614.4 into 153.6.
        int dir;
        engine::Vec2 pos;
    } cases[] = {{0, {341, 768 - 614.4}}, {1, {1364 - 341, 768 - 614.4}}, {2, {1364 - 341, 614.4}}, {3, {341, 614.4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        auto copy = m->getPathByIndexAndDir(1, c.dir);
        ASSERT_TRUE(copy);
        EXPECT_NEAR(copy->_nodeList[0]._pos.x, c.pos.x, 1e-9);
        EXPECT_NEAR(copy->_nodeList[0]._pos.y, c.pos.y, 1e-9);
        EXPECT_EQ(copy->_nodeList[0]._speed, 80);
        EXPECT_TRUE(copy->_nodeList[0]._times.empty());
    }
    EXPECT_NEAR(m->getPathList()[0]._nodeList[0]._pos.x, 341, 1e-9) << "the stored path is never mirrored";
}

// Every cut of a good file, counts that cannot fit and nesting past the bound
// are refused whole with one log line; nothing is read outside the bytes.
TEST_F(FishPathManagerTest, MalformedFilesAreRefusedWhole) {
    auto* m = FishPathManager::getInstance();
    const auto good = pathFileBytes({makePath(1, {{0, 0, 1}, {5, 5, 1}}, {makePath(2, {{1, 1, 1}})}),
                                     makePath(3, {{0, 0, 1}})});
    ASSERT_TRUE(m->loadPathFromBytes(good, "good"));
    // Runs from an empty file to one byte short of the whole. The logs are cleared for each cut,
    // so the count of one below is per load.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
        logs.clear();
        EXPECT_FALSE(m->loadPathFromBytes(part, "cut"));
        // A refused load does not keep the old paths; the good file loaded above gives the first
        // cut something to clear.
        EXPECT_TRUE(m->getPathList().empty());
        EXPECT_EQ(logs.size(), 1u);
    }

    auto hugeNodes = pathFileBytes({makePath(1, {{0, 0, 1}})});
    // The count is four bytes, lowest first, from offset 18. Setting the byte at 21 turns 1 into
    // 0xFF000001 nodes, far more than the remaining bytes can hold.
    hugeNodes[6 + 4 + 2 + 6 + 3] = 0xFF;  // after header, count, index, name "path_1": the node count's top byte
    EXPECT_FALSE(m->loadPathFromBytes(hugeNodes, "huge"));

    auto hugeTop = pathFileBytes({});
    hugeTop[4] = hugeTop[5] = 0xFF;  // 65535 paths in 6 bytes
    EXPECT_FALSE(m->loadPathFromBytes(hugeTop, "huge"));

    // Wraps a record depth times, which gives depth + 1 records with index 0 outermost: nest(2) is
    // 0 holding 1 holding 2.
    auto nest = [](int depth) {
        FishPath p = makePath(depth, {{0, 0, 1}});
        for (int d = depth - 1; d >= 0; --d) p = makePath(d, {{0, 0, 1}}, {p});
        return pathFileBytes({p});
    };
    EXPECT_TRUE(m->loadPathFromBytes(nest(FishPath::kMaxDepth), "deep")) << "children down to the bound";
    logs.clear();
    EXPECT_FALSE(m->loadPathFromBytes(nest(FishPath::kMaxDepth + 1), "deeper"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("fish path file deeper"), std::string::npos) << logs[0];
    // Index 0 is the outermost record of both nested files, so a leftover from either would be
    // found here.
    EXPECT_FALSE(m->getPathByIndexAndDir(0, 3)) << "no paths after a refused file";
}

// A load from bytes comes first so that there are paths to lose; the failed read has to clear
// them.
TEST_F(FishPathManagerTest, AMissingFileLeavesNoPaths) {
    auto* files = engine::FileUtils::getInstance();
    // FileUtils is a shared instance, so its root is saved here and put back at the end for the
    // tests that follow.
    const std::string root = files->getDefaultResourceRootPath();
    files->setDefaultResourceRootPath(GC_SOURCE_ROOT "/tests");
    auto* m = load({makePath(1, {{0, 0, 1}})});
    EXPECT_FALSE(m->loadPathFromFile(FishPathManager::kPathFile));
    EXPECT_TRUE(m->getPathList().empty());
    EXPECT_EQ(logs.size(), 1u);
    files->setDefaultResourceRootPath(root);
}

// The shipped file parses, and every path is one a fish can swim.
TEST_F(FishPathManagerTest, TheShippedFileLoads) {
    auto* files = engine::FileUtils::getInstance();
    const std::string root = files->getDefaultResourceRootPath();
    files->setDefaultResourceRootPath(GC_RES_DIR);
    auto* m = FishPathManager::getInstance();
    ASSERT_TRUE(m->loadPathFromFile(FishPathManager::kPathFile));
    m->setSceneSize(kScreen);
    EXPECT_GE(m->getPathList().size(), 100u);
    for (const auto& p : m->getPathList()) {
        EXPECT_GE(p._nodeList.size(), 2u) << p._index;
        auto copy = m->getPathByIndexAndDir(p._index, 3);
        ASSERT_TRUE(copy);
        for (const auto& node : copy->_nodeList) EXPECT_GT(node._speed, 0) << p._index;
    }
    // A single line logged anywhere from the load to the last lookup would fail this.
    EXPECT_TRUE(logs.empty());
    files->setDefaultResourceRootPath(root);
}

}  // namespace
