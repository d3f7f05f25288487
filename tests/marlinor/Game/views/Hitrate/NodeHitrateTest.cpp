// The hit-rate picker as the player uses it: the level list, its marks and
// hint, taps on levels (within and above the room's limit), the slide, the
// weapon button. The shipped level table answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"
#include "marlinor/Game/views/Hitrate/NodeHitrate.h"
#include "runtime/MessageBoxLayer.h"
#include "support/marlinor/FishStage.h"
#include "support/runtime/RuntimeHarness.h"

using marlinor::HitrateConfig;
using marlinor::NodeHitrate;

namespace {

// Every hook appends a line to calls, so a test checks what the picker asked for by comparing
// whole vectors, order and count included. Members are destroyed in reverse order, so the picker
// goes before the vector its hooks write to and before the stage.
struct NodeHitrateTest : ::testing::Test {
    marlinor::test::FishStage s;
    std::vector<std::string> calls;
    core::RefPtr<NodeHitrate> picker;

    void SetUp() override {
        // The level table is loaded before the picker is created, and the expectations below read
        // rates from the same table.
        HitrateConfig::reload();
        NodeHitrate::Hooks hooks;
        hooks.unlock = [this](int level) { calls.push_back("unlock " + std::to_string(level)); };
        hooks.lock = [this] { calls.push_back("lock"); };
        hooks.weapon = [this] { calls.push_back("weapon"); };
        picker = NodeHitrate::create(hooks);
        picker->setPosition(682, 100);
        s.scene()->addChild(picker);
        s.tick();
    }
    void TearDown() override { s.scene()->removeAllChildren(); }

    // Keeps the order of getItems, so comparing the result checks the sorting as well as the
    // contents.
    std::vector<int> listed() const {
        std::vector<int> out;
        for (const auto& item : picker->getItems()) out.push_back(item.level);
        return out;
    }
    // A level that is not in the list counts as not shown. The child name must exist in the entry,
    // because the lookup result is used without a null check.
    bool shown(int level, const char* child) {
        auto* entry = picker->getItem(level);
        return entry && engine::layout::seekWidget<engine::Node>(entry, child)->isVisible();
    }
    std::vector<int> withShown(const char* child) {
        std::vector<int> out;
        for (const auto& item : picker->getItems())
            if (shown(item.level, child)) out.push_back(item.level);
        return out;
    }
    void open() {
        // onBtnHitrate toggles, so pressing it while the list is out would close it. The advance
        // then lets the slide finish, so that taps land on resting entries.
        if (!picker->getBeOut()) picker->onBtnHitrate();
        s.advance(NodeHitrate::kSlideTime);
    }
    // The player scrolls the level into the middle of the list and taps it.
    void tapLevel(int level) {
        auto* entry = picker->getItem(level);
        // A fatal assertion in a helper leaves only the helper; the calling test carries on with
        // its own checks.
        ASSERT_NE(entry, nullptr);
        auto* list = engine::layout::seekWidget<engine::ui::ScrollView>(picker.get(), "scrollView");
        const double middle = entry->getPositionY() + entry->getContentSize().height / 2;
        // The offset runs from lowest (top of the list in view) to 0 (bottom in view). With a view
        // of 300 and content of 1000, lowest is -700: an entry centred at 500 gives 150 - 500 =
        // -350, while one at 950 gives -800 and is held at -700. std::clamp needs lowest to be no
        // greater than 0, so the content must be at least as tall as the view.
        const double lowest = list->getContentSize().height - list->getInnerContainerSize().height;
        list->setInnerContainerPosition({0, std::clamp(list->getContentSize().height / 2 - middle, lowest, 0.0)});
        s.tap(engine::test::Stage::centreOf(*entry));
        s.tick();
    }
    runtime::MessageBoxLayer* box() { return support::RuntimeHarness::topMessageBox(); }
};

// One picker serves all cases, so each setMaxLevel must rebuild the list, also when it shrinks
// from 31 entries to 17.
TEST_F(NodeHitrateTest, ListsTheUnlockedLevelsAndUpToFourLockedOnesHighestFirst) {
    struct Case {
        int maxLevel, highest;
        std::vector<int> locked;
    };
    // The top entry is the highest unlocked level plus four, capped at 30: 12 gives 16, while 28
    // would give 32 and stops at 30, leaving two locked entries. At 30 nothing is locked.
    const std::vector<Case> cases = {
        {0, 4, {4, 3, 2, 1}}, {28, 30, {30, 29}}, {30, 30, {}}, {12, 16, {16, 15, 14, 13}}};
    for (const auto& c : cases) {
        picker->setMaxLevel(c.maxLevel);
        std::vector<int> expected;
        // Level 0 is part of the list, so a top level of 4 means five entries.
        for (int l = c.highest; l >= 0; --l) expected.push_back(l);
        EXPECT_EQ(listed(), expected) << "highest unlocked " << c.maxLevel;
        EXPECT_EQ(withShown("imgLock"), c.locked) << "highest unlocked " << c.maxLevel;
        EXPECT_EQ(s.stage().text("numOtherRate"), "/" + HitrateConfig::getRate(c.highest));
    }
}

TEST_F(NodeHitrateTest, CurrentLevelShowsItsRateAndOnlyItsEntryIsMarked) {
    // The picker's own rate, a digit atlas beside the button (each entry has one of the same name).
    auto* rate = dynamic_cast<engine::ui::TextAtlas*>(picker->getChildren().front()->getChildByName("numCurRate"));
    ASSERT_NE(rate, nullptr);
    picker->setMaxLevel(6);
    // No current level has been set yet, so the mark and the rate stand on level 0.
    EXPECT_EQ(withShown("panelCur"), std::vector<int>{0});
    EXPECT_EQ(rate->getString(), "/1.0");
    picker->setCurLevel(5);
    EXPECT_EQ(picker->getCurLevel(), 5);
    EXPECT_EQ(rate->getString(), "/1.5");
    EXPECT_EQ(withShown("panelCur"), std::vector<int>{5});
    picker->setMaxLevel(8);  // a rebuilt list keeps the mark
    EXPECT_EQ(withShown("panelCur"), std::vector<int>{5});
    // With 8 unlocked the list ends at 12, so level 30 has no entry. The old mark on 5 must still
    // be removed.
    picker->setCurLevel(30);
    EXPECT_TRUE(withShown("panelCur").empty()) << "a level the list does not hold marks nothing";
}

TEST_F(NodeHitrateTest, TapsOnLevelsAskTheBattleOrNameTheRoomAboveTheLimit) {
    // An empty calls vector means that no hook may fire, and an empty box text means that no
    // message box may be open.
    struct Case {
        int limit, maxLevel, tapped;
        std::vector<std::string> calls;
        std::string box;
        bool chooseEffect;  // an unlocked level plays the choice effect
    };
    // A level above the limit opens a box and fires no hook, and the box text differs between
    // limits 10 and 15. Within the limit, 7 of 10 unlocked asks for that level, while 14 with only
    // 12 unlocked reports a lock. Each tapped level is at most four above maxLevel, so it has an
    // entry to tap.
    const std::vector<Case> cases = {
        {10, 10, 11, {}, "该加成项需要在初级场及以上房间使用。", false},
        {10, 10, 7, {"unlock 7"}, "", true},
        {20, 12, 14, {"lock"}, "", false},
        {15, 15, 16, {}, "该加成项需要在中级场及以上房间使用。", false},
    };
    auto* effect = marlinor::Utility::seekAniByName(picker.get(), "nodeChooseEffect");
    ASSERT_NE(effect, nullptr);
    for (const auto& c : cases) {
        calls.clear();
        picker->setLimitLevel(c.limit);
        picker->setMaxLevel(c.maxLevel);
        open();
        tapLevel(c.tapped);
        EXPECT_EQ(calls, c.calls) << "tap on " << c.tapped;
        // The flag drops as soon as the tap is handled, before the panel has slid back.
        EXPECT_FALSE(picker->getBeOut()) << "a tap closes the list";
        // The same effect node serves all cases. The second case starts it and the third expects
        // it idle, so it must no longer be running by then.
        EXPECT_EQ(effect->isPlaying(), c.chooseEffect) << "tap on " << c.tapped;
        auto* b = box();
        EXPECT_EQ(b ? b->getText() : "", c.box) << "tap on " << c.tapped;
        if (b) {
            EXPECT_EQ(b->getType(), runtime::MSGBOX_TYPE_OK);
            // The box is dismissed here because the next case asks for the topmost box and would
            // otherwise find this one.
            b->onOk();
            s.tick();
        }
        // The closing slide gets its full time, so the next case opens the list from rest.
        s.advance(NodeHitrate::kSlideTime);
    }
}

TEST_F(NodeHitrateTest, OpeningShowsThePartOfTheListAroundTheCurrentLevel) {
    auto* list = engine::layout::seekWidget<engine::ui::ScrollView>(picker.get(), "scrollView");
    struct Case {
        int maxLevel, curLevel;
        double percent;  // of the list's scroll range, 0 at the top (the highest level)
    };
    // The share is the distance from the top entry: level 12 under a top of 24 gives 12/24 = 50,
    // and level 3 under 30 gives 27/30 = 90. Level 2 under 24 would give about 91.7 by that ratio
    // but is expected at 100, the very end of the list.
    const std::vector<Case> cases = {{20, 2, 100}, {20, 12, 50}, {20, 24, 0}, {26, 3, 90}};
    for (const auto& c : cases) {
        picker->setMaxLevel(c.maxLevel);
        picker->setCurLevel(c.curLevel);
        list->setInnerContainerPosition({0, 0});
        picker->onBtnHitrate();
        // Worked out afresh in each case, since the content height follows the number of entries.
        const double lowest = list->getContentSize().height - list->getInnerContainerSize().height;
        // 0 percent gives lowest and 100 percent gives 0; with lowest at -700, 90 percent gives
        // -70. No time passes after the press, so the list must be in place at once and not scroll
        // there.
        EXPECT_NEAR(list->getInnerContainer()->getPositionY(), lowest * (1 - c.percent / 100), 1e-6)
            << "level " << c.curLevel << " of " << c.maxLevel;
        picker->onBtnHitrate();
        s.advance(NodeHitrate::kSlideTime);
    }
}

TEST_F(NodeHitrateTest, UnlockHintStandsOnTheNextLevelOnceTheGemsPayForIt) {
    picker->setLimitLevel(10);
    picker->setMaxLevel(1);  // level 2 needs 5 gems
    // The search goes through the button first, because the list entries have an imgTip of their
    // own.
    auto* btnTip = engine::layout::seekWidget<engine::Node>(
        engine::layout::seekWidget<engine::Node>(picker.get(), "btnHitrate"), "imgTip");

    picker->updateCanUnlockLevel(4);
    // Tip level 0 stands for no hint.
    EXPECT_EQ(picker->getTipLevel(), 0);
    EXPECT_FALSE(btnTip->isVisible());

    // Exactly the price is enough. The hint goes to the level after the highest unlocked one and
    // takes the place of its lock mark.
    picker->updateCanUnlockLevel(5);
    EXPECT_EQ(picker->getTipLevel(), 2);
    EXPECT_EQ(withShown("imgTip"), std::vector<int>{2});
    EXPECT_FALSE(shown(2, "imgLock"));
    EXPECT_TRUE(btnTip->isVisible());

    picker->setMaxLevel(2);  // unlocked: the hint is gone until the gems are counted again
    EXPECT_EQ(picker->getTipLevel(), 0);
    EXPECT_TRUE(withShown("imgTip").empty());
    EXPECT_FALSE(btnTip->isVisible());

    picker->setMaxLevel(10);  // at the room's limit: no hint, whatever the gems
    picker->updateCanUnlockLevel(100000);
    EXPECT_EQ(picker->getTipLevel(), 0);
}

TEST_F(NodeHitrateTest, ButtonSlidesTheListOutAndBackWithItsSounds) {
    auto* panelMove = engine::layout::seekWidget<engine::Node>(picker.get(), "panelMove");
    const auto in = panelMove->getPosition();
    // Drops whatever was played during set-up, so the final comparison covers only the four
    // presses below.
    s.clearSounds();
    ASSERT_TRUE(s.tap("btnHitrate"));
    EXPECT_TRUE(picker->getBeOut());
    s.advance(NodeHitrate::kSlideTime + 0.05);
    // The panel rises by exactly its own height.
    EXPECT_DOUBLE_EQ(panelMove->getPositionY(), in.y + panelMove->getContentSize().height);
    EXPECT_TRUE(s.stage().isShown("numOtherRate"));

    picker->onBtnHitrate();
    s.advance(0.2);
    picker->onBtnHitrate();  // a slide under way is stopped, the list goes out again
    s.advance(NodeHitrate::kSlideTime + 0.05);
    // The end point is the same as after an undisturbed slide. A move measured from the place
    // where the panel was stopped would end too high.
    EXPECT_DOUBLE_EQ(panelMove->getPositionY(), in.y + panelMove->getContentSize().height);
    picker->onBtnHitrate();
    s.advance(NodeHitrate::kSlideTime + 0.05);
    EXPECT_DOUBLE_EQ(panelMove->getPositionY(), in.y);
    // The interrupted close still counts: each press plays its sound when it starts, not when the
    // slide ends.
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"sunvaleSound/open.mp3", "sunvaleSound/close.mp3",
                                                    "sunvaleSound/open.mp3", "sunvaleSound/close.mp3"}));
}

TEST_F(NodeHitrateTest, WeaponShowsTheHerosWeaponAndFires) {
    auto* weapon = engine::layout::seekWidget<engine::ui::ImageView>(picker.get(), "imgWeapon");
    // The image stays hidden until a weapon is set; setWeapon then picks the picture from the id
    // and shows it.
    EXPECT_FALSE(weapon->isVisible());
    picker->setWeapon(41651);
    EXPECT_TRUE(weapon->isVisible());
    EXPECT_EQ(weapon->getRenderFile(), "marlinor/game/images/sunvale/weapon/tudexingjun_0.png");
    EXPECT_EQ(picker->getWeapon(), 41651);
    ASSERT_TRUE(s.tap("btnWeapon"));
    EXPECT_EQ(calls, std::vector<std::string>{"weapon"});
}

}  // namespace
