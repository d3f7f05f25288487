/*
 * Drives skeleton nodes by hand with update(dt) and checks what they play, when they report a
 * completion, what box they fill and which sheet frame they show. The data is mostly parsed from
 * inline JSON, so the expected times follow from the durations written there. Completions reach
 * the tests through the node's listener, which the Heard helper records as "animation@track". Two
 * tests go beyond a lone node: one lets the Director's ticks drive it through a scene, the other
 * builds nodes through a SkeletonCache over files on disk. Both touch process-wide objects and
 * reset them before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonCache.h"

using namespace engine;

namespace {

std::shared_ptr<const SkeletonData> fishData() {
    return std::make_shared<const SkeletonData>(SkeletonData::parse(
        R"({"bounds": [-60, -30, 120, 60], "animations": {"stand": 1.0, "injured": 0.5, "death": 0.8}})", "test"));
}

// The listener captures this object's address, so a Heard must neither move nor go away while its
// node is still being updated.
struct Heard {
    std::vector<std::string> completions;
    void attach(SkeletonNode& s) {
        s.setCompleteListener([this](const TrackEntry& e) {
            completions.push_back(e.animation + "@" + std::to_string(e.trackIndex));
        });
    }
};

}  // namespace

TEST(SkeletonNode, PlaysQueuesAndCompletesOnTheDataDurations) {
    struct Step {
        // Time added by this step, not the time since the start.
        double dt;
        std::vector<std::string> heard;  // completions so far
        const char* playing;
    };
    auto s = SkeletonNode::create(fishData());
    Heard h;
    h.attach(*s);
    s->setAnimation(0, "injured", false);
    s->addAnimation(0, "stand", true);
    // Running time is 0.49, 0.51, 1.49, 1.51 and 3.51 s. "injured" ends at 0.5 and "stand" takes
    // over the remainder, so its loops end at 1.5, 2.5 and 3.5. The last step crosses two loop
    // ends in a single update and must report both.
    const std::vector<Step> steps = {
        {0.0, {}, "injured"},
        {0.49, {}, "injured"},
        {0.02, {"injured@0"}, "stand"},          // 0.01 s into "stand"
        {0.98, {"injured@0"}, "stand"},
        {0.02, {"injured@0", "stand@0"}, "stand"},  // a looping entry completes every loop
        {2.0, {"injured@0", "stand@0", "stand@0", "stand@0"}, "stand"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        s->update(steps[i].dt);
        EXPECT_EQ(h.completions, steps[i].heard) << "step " << i;
        // Stops the test on an empty track, since the next line dereferences the entry.
        ASSERT_TRUE(s->getCurrent(0));
        EXPECT_EQ(s->getCurrent(0)->animation, steps[i].playing) << "step " << i;
    }
}

TEST(SkeletonNode, OnceWithoutQueueCompletesOnceAndHolds) {
    auto s = SkeletonNode::create(fishData());
    Heard h;
    h.attach(*s);
    s->setAnimation(0, "death", false);
    // The first update runs far past the 0.8 s; the second shows that a held entry does not report
    // again.
    s->update(5);
    s->update(5);
    EXPECT_EQ(h.completions, (std::vector<std::string>{"death@0"}));
    EXPECT_EQ(s->getCurrent(0)->animation, "death");
}

TEST(SkeletonNode, ListenerMaySwitchTheTrackFromTheCompletion) {
    // The fish's rule: "injured" completes -> back to "stand", looping.
    auto s = SkeletonNode::create(fishData());
    std::vector<std::string> heard;
    // The listener replaces the very entry that is being reported, from inside update(), so the
    // node has to cope with its track changing under it.
    s->setCompleteListener([&](const TrackEntry& e) {
        heard.push_back(e.animation);
        if (e.animation == "injured") s->setAnimation(0, "stand", true);
    });
    s->setAnimation(0, "injured", false);
    s->update(0.6);
    EXPECT_EQ(heard, (std::vector<std::string>{"injured"}));
    EXPECT_EQ(s->getCurrent(0)->animation, "stand");
    // Exactly one "stand" loop ends here whether or not the 0.1 s left over from "injured" was
    // carried on: 1.0 and 1.1 both lie below the second loop's end at 2.0.
    s->update(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"injured", "stand"}));
}

TEST(SkeletonNode, TimeScaleSlowsAndFreezes) {
    auto s = SkeletonNode::create(fishData());
    Heard h;
    h.attach(*s);
    s->setAnimation(0, "death", false);
    // A scale of 0 drops the 10 s entirely. At 0.5 the next 1.5 s count as 0.75, still short of
    // 0.8, and the last 0.1 s adds the missing 0.05.
    s->setTimeScale(0);
    s->update(10);
    EXPECT_TRUE(h.completions.empty());
    s->setTimeScale(0.5);
    s->update(1.5);
    EXPECT_TRUE(h.completions.empty());
    s->update(0.1);
    EXPECT_EQ(h.completions.size(), 1u);
}

TEST(SkeletonNode, UnknownAnimationsAndClearing) {
    auto listed = SkeletonNode::create(fishData());
    listed->setAnimation(0, "stand", true);
    // With a list of animations present, an unlisted name returns null and leaves the current
    // entry playing.
    EXPECT_EQ(listed->setAnimation(0, "combskill", false), nullptr);
    EXPECT_EQ(listed->getCurrent(0)->animation, "stand");
    listed->clearTrack(0);
    EXPECT_EQ(listed->getCurrent(0), nullptr);
    listed->update(1);  // nothing to play, nothing to report

    auto unlisted = SkeletonNode::create(nullptr);  // no data file: every name, default length
    Heard h;
    h.attach(*unlisted);
    ASSERT_TRUE(unlisted->setAnimation(0, "combskill_2", false));
    // Advancing by exactly the duration is enough to complete; the end does not have to be passed.
    unlisted->update(SkeletonData::kDefaultDuration);
    EXPECT_EQ(h.completions, (std::vector<std::string>{"combskill_2@0"}));
}

TEST(SkeletonNode, MixTimesPerPair) {
    auto s = SkeletonNode::create(fishData());
    s->setMix("stand", "injured", 0.2);
    // Neither name is in the fish's data, yet the pair is stored. A pair is ordered, so the
    // reverse of a set pair still reads 0.
    s->setMix("attack", "skill", 0.3);
    EXPECT_DOUBLE_EQ(s->getMix("stand", "injured"), 0.2);
    EXPECT_DOUBLE_EQ(s->getMix("attack", "skill"), 0.3);
    EXPECT_DOUBLE_EQ(s->getMix("injured", "stand"), 0);
}

TEST(SkeletonNode, BoundingBoxFlipTintAndOpacity) {
    auto fish = Node::create();
    auto s = SkeletonNode::create(fishData());
    fish->addChild(s);
    s->update(0);
    EXPECT_EQ(s->getBoundingBox(), Rect(-60, -30, 120, 60));
    s->setPosition(0, -25);
    // The box is given in the parent's space: the position shifts it (-30 - 25 = -55), and the
    // scale below shrinks it around the node's origin (-60 * 0.5 = -30).
    EXPECT_EQ(s->getBoundingBox(), Rect(-60, -55, 120, 60));
    s->setPosition(0, 0);
    s->setScale(0.5);
    EXPECT_EQ(s->getBoundingBox(), Rect(-30, -15, 60, 30));
    s->setScale(1);

    auto lopsided = SkeletonNode::create(std::make_shared<const SkeletonData>(
        SkeletonData::parse(R"({"bounds": [-10, 0, 100, 40]})", "test")));
    // Bounds that are off centre make the mirroring visible: x from -10 to 90 becomes -90 to 10,
    // with the width unchanged.
    lopsided->setFlippedX(true);
    EXPECT_EQ(lopsided->getBoundingBox(), Rect(-90, 0, 100, 40));

    // The child's own opacity is never set, so the 128 it displays comes down from the parent.
    fish->setCascadeOpacityEnabled(true);
    fish->setOpacity(128);
    EXPECT_EQ(s->getDisplayedOpacity(), 128);
    s->setColor({255, 50, 50});
    EXPECT_EQ(s->getDisplayedColor(), Color3B(255, 50, 50));
}

TEST(SkeletonNode, RunsWithTheFrameOnlyWhileInTheScene) {
    // The Director is shared by the whole process, so a scene or node left by another test must
    // not be ticked here.
    Director::getInstance()->reset();
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    auto s = SkeletonNode::create(fishData());
    Heard h;
    h.attach(*s);
    s->setAnimation(0, "stand", true);
    scene->addChild(s);
    // 61 ticks make about 1.017 s, just past one loop of "stand"; the extra tick keeps rounding in
    // the sum from deciding the result. The 120 ticks after the removal would add two more loops
    // if the node still ran.
    for (int i = 0; i < 61; ++i) Director::getInstance()->tick(1.0 / 60);
    EXPECT_EQ(h.completions.size(), 1u);
    s->removeFromParent();
    for (int i = 0; i < 120; ++i) Director::getInstance()->tick(1.0 / 60);
    EXPECT_EQ(h.completions.size(), 1u);
    Director::getInstance()->reset();
}

TEST(SkeletonCache, SharesDataPerKeyUntilCleared) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("skeleton-cache-" + std::to_string(::getpid()));
    fs::create_directories(root / "kun");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the cache reads it.
    auto write = [&](const char* text) { std::ofstream(root / "kun" / "kun.anim.json") << text; };
    write(R"({"animations": {"stand": 2}})");
    theFileUtils().reset();
    theFileUtils().setDefaultResourceRootPath(root.string());

    SkeletonCache cache;
    auto first = cache.createSkeleton("kun", "kun/kun.atlas", "kun/kun.json");
    // Changing the file between the two calls tells a shared copy from a second read: the second
    // skeleton must still see 2.0, and 3.0 may appear only after clear().
    write(R"({"animations": {"stand": 3}})");
    auto second = cache.createSkeleton("kun", "kun/kun.atlas", "kun/kun.json");
    EXPECT_EQ(&first->data(), &second->data());
    EXPECT_EQ(second->data().durationOf("stand"), 2.0);
    cache.clear();
    EXPECT_EQ(cache.createSkeleton("kun", "kun/kun.atlas", "kun/kun.json")->data().durationOf("stand"), 3.0);
    // No data file: the defaults.
    EXPECT_EQ(cache.createSkeleton("none", "none/none.atlas", "none/none.json")->data().durationOf("any"),
              SkeletonData::kDefaultDuration);

    theFileUtils().reset();
    fs::remove_all(root);
}

// The desktop draws a skeleton from its sheet: the frame of the row its
// animation has, at the point of the play, the last one once an unlooped play is over.
TEST(SkeletonNode, SheetFrameFollowsTheAnimationItPlays) {
    auto data = std::make_shared<const SkeletonData>(SkeletonData::parse(
        R"({"bounds": [-50, -25, 100, 50], "animations": {"stand": 1.2, "injured": 0.4, "death": 0.8},
            "sheet": {"file": "fish.png", "frame": [100, 50],
                      "rows": {"stand": {"row": 0, "frames": 6}, "death": {"row": 2, "frames": 4}}}})",
        "skeleton/fish/fish.anim.json"));
    // The sheet's file name is resolved against the folder of the data file's path, the second
    // argument of parse().
    EXPECT_EQ(data->sheet.file, "skeleton/fish/fish.png");
    struct Step {
        // Null keeps the current entry playing and only advances it.
        const char* play;
        bool loop;
        double advance;
        Rect frame;
    };
    // The column is the played share times the row's frame count, rounded down: 0.25 / 1.2 * 6 =
    // 1.25 gives column 1, x = 100. For "death" 0.5 / 0.8 * 4 = 2.5 gives column 2, x = 200, and
    // row 2 gives y = 2 * 50 = 100.
    const std::vector<Step> steps = {
        {"stand", true, 0.0, {0, 0, 100, 50}},
        {nullptr, false, 0.25, {100, 0, 100, 50}},   // 0.25 of 1.2 s: the second of six frames
        {nullptr, false, 1.0, {0, 0, 100, 50}},      // 1.25 s: the loop began again
        {"injured", false, 0.1, {100, 0, 100, 50}},  // no row of its own: the first row, a quarter in
        {"death", false, 0.5, {200, 100, 100, 50}},  // 0.5 of 0.8 s: the third of four
        {nullptr, false, 2.0, {300, 100, 100, 50}},  // over: rests on the last
    };
    auto s = SkeletonNode::create(data);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].play) s->setAnimation(0, steps[i].play, steps[i].loop);
        s->update(steps[i].advance);
        const auto frame = s->currentSheetFrame();
        ASSERT_TRUE(frame) << "step " << i;
        EXPECT_EQ(*frame, steps[i].frame) << "step " << i;
    }
}

TEST(SkeletonData, ABadSheetIsDroppedAndTheRestStands) {
    // In order: a frame without width, a path that climbs out of the folder, a row without frames,
    // and a sheet that is not an object. Each costs the sheet alone; the bounds must survive.
    const char* bad[] = {
        R"({"bounds": [0, 0, 10, 10], "sheet": {"file": "x.png", "frame": [0, 10], "rows": {}}})",
        R"({"bounds": [0, 0, 10, 10], "sheet": {"file": "../x.png", "frame": [10, 10], "rows": {}}})",
        R"({"bounds": [0, 0, 10, 10], "sheet": {"file": "x.png", "frame": [10, 10], "rows": {"stand": {"row": 0, "frames": 0}}}})",
        R"({"bounds": [0, 0, 10, 10], "sheet": "x.png"})",
    };
    for (const char* text : bad) {
        const SkeletonData d = SkeletonData::parse(text, "a/b.anim.json");
        EXPECT_TRUE(d.sheet.file.empty()) << text;
        EXPECT_FALSE(d.sheetFrame("stand", 0, 1)) << text;
        EXPECT_EQ(d.bounds, (Rect{0, 0, 10, 10})) << text;
    }
}
