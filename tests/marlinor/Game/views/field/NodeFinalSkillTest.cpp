/*
 * Checks the final skill on the battle field, the marker used to aim it and the registration of
 * battle widgets. A skill of the own seat makes five collision boxes, one after each fifth of its
 * duration; a box gathers the fish it touches, sends them in one catch message and gives up its
 * body. Another seat's skill shows its effect and sends nothing. The fixture loads the skill table
 * before a skill is created and takes sent messages apart, so that tests can compare fish indexes.
 * The tests on looks build skills and read their node trees.
 */
#include "marlinor/Game/views/field/NodeFinalSkill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../BattleField.h"
#include "engine/director/Director.h"
#include "engine/scene/ImageSizes.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Game/views/Config/FinalSkillConfig.h"
#include "marlinor/Game/views/hud/GuideLayer.h"
#include "marlinor/Game/views/field/LayerAnger.h"
#include "marlinor/Game/views/field/NodeFinalSkillNet.h"
#include "marlinor/Game/views/field/NodeSkillRange.h"

using engine::Vec2;
using marlinor::FinalSkillConfig;
using marlinor::GameOpcode;
using marlinor::NodeFinalSkill;
using marlinor::NodeFinalSkillNet;
using marlinor::NodeSkillRange;
using marlinor::test::u16At;
using marlinor::test::u32At;

namespace {

// Skins of the shipped final-skill table.
constexpr int64_t kSkinOneCopy = 41660;       // pojinzhidao: 1 copy at (0, 0), 2.5 s, 400 x 400
constexpr int64_t kSkinTwoCopies = 41651;     // xuanyinshierjian: 2 copies, pos (0, 300)
constexpr int64_t kSkinThreeCopies = 41654;   // qingguangleidian: 3 copies, pos (0, 0)
constexpr int64_t kSkinNotMirrored = 41657;   // xiangyaoqumo: flipLimit
constexpr int64_t kSkinThreeExtras = 41661;   // tiantingshenglongba: 3 copies, each with an extra effect

struct NodeFinalSkillTest : marlinor::test::BattleField {
    NodeFinalSkillTest() {
        FinalSkillConfig::reload();
        marlinor::GameCore::getInstance();  // the own seat is view 0
    }
    // The own skill at the aim point on the field.
    NodeFinalSkill* ownSkill(int64_t skin, Vec2 at) {
        // The local reference ends with this function and the field's child list keeps the skill
        // alive, so the returned pointer is good only while the skill stays on the field.
        auto skill = NodeFinalSkill::create(0, skin);
        skill->setPosition(at);
        field->addChild(skill.get(), 6);
        return skill.get();
    }
    static std::vector<NodeFinalSkillNet*> boxes(const NodeFinalSkill& skill) {
        std::vector<NodeFinalSkillNet*> found;
        // Boxes are direct children of the skill beside its effect nodes, so their type has to
        // pick them out.
        for (const auto& child : skill.getChildren())
            if (auto* b = dynamic_cast<NodeFinalSkillNet*>(child.get())) found.push_back(b);
        return found;
    }
    // The fish indexes of one catch message (UInt16 count, then per fish its
    // UInt32 index and UInt16 count of related fish with their UInt32 indexes).
    static std::vector<uint32_t> fishOf(const std::vector<uint8_t>& body) {
        std::vector<uint32_t> fishes;
        // Starts behind the two count bytes. An entry takes 6 bytes plus 4 for each related fish,
        // so two fish without related ones end at 2 + 6 + 6 = 14.
        size_t at = 2;
        for (uint16_t i = 0; i < u16At(body, 0); ++i) {
            fishes.push_back(u32At(body, at));
            at += 6 + 4 * static_cast<size_t>(u16At(body, at + 4));
        }
        // Ending exactly at the body's size shows that the entries were walked correctly and no
        // byte is left over.
        EXPECT_EQ(at, body.size());
        return fishes;
    }
    std::vector<std::vector<uint8_t>> catches() const { return sent(GameOpcode::SUB_C_FINAL_SKILL_CATCH_FISH); }
};

TEST_F(NodeFinalSkillTest, FiveBoxesAFifthOfTheDurationApartAndNoSixth) {
    // A weak reference, so that the test itself does not keep the skill alive and can see it go at
    // the end.
    core::WeakRef<NodeFinalSkill> skill(ownSkill(kSkinOneCopy, {682, 384}));
    std::vector<double> madeAt;
    double t = 0;
    int seen = 0;
    const double step = 1.0 / 60;
    // The duration of 2.5 s and the 4 s after it make 6.5 s, so up to 6.0 s the skill must still
    // be there.
    while (t < 6.0) {
        stage.tick(step);
        t += step;
        auto s = skill.lock();
        ASSERT_TRUE(s) << "the skill lives its duration and 4 s";
        // Notes one time for each frame in which the count rose; two boxes made in the same frame
        // would leave fewer than five times.
        if (s->getCount() > seen) {
            seen = s->getCount();
            madeAt.push_back(t);
        }
    }
    ASSERT_EQ(madeAt.size(), 5u);
    // 2.5 s / 5 puts the boxes at 0.5, 1.0, 1.5, 2.0 and 2.5 s. Two frames of slack allow for time
    // moving in whole frames.
    EXPECT_NEAR(madeAt[0], 0.5, 2 * step);
    for (size_t i = 1; i < madeAt.size(); ++i) EXPECT_NEAR(madeAt[i] - madeAt[i - 1], 0.5, 2 * step) << i;
    // Every box reports once, with no fish when it touched none.
    ASSERT_EQ(catches().size(), 5u);
    // Two zero bytes are a fish count of 0 with no entries behind it.
    for (const auto& body : catches()) EXPECT_EQ(body, (std::vector<uint8_t>{0, 0}));
    stage.advance(0.6);
    EXPECT_FALSE(skill.lock()) << "gone after 6.5 s";
    EXPECT_EQ(catches().size(), 5u);
}

TEST_F(NodeFinalSkillTest, FishOfOneStepGoInOneMessageAndABoxReportsOnce) {
    // Fish 7 stands on the skill's own point and fish 8 is (78, 36) away from it. Fish 9 is 518 to
    // the right, more than the whole width of the box.
    fishAt(7, {682, 384});
    fishAt(8, {760, 420});
    fishAt(9, {1200, 700});  // outside the 400 x 400 box
    NodeFinalSkill* skill = ownSkill(kSkinOneCopy, {682, 384});
    while (skill->getCount() == 0) stage.tick();
    // Leaves a few frames for the contacts to be gathered and sent, well before the second box is
    // due.
    stage.advance(0.05);
    ASSERT_EQ(catches().size(), 1u);
    EXPECT_EQ(fishOf(catches()[0]), (std::vector<uint32_t>{7, 8}));
    EXPECT_EQ(boxes(*skill).front()->getPhysicsBody(), nullptr) << "the body goes with the message";

    // A fish swimming into the first box later adds nothing to it.
    fishAt(10, {682, 384});
    // 0.05 + 0.4 s is still short of the 0.5 s between boxes, so a second message could come only
    // from the first box.
    stage.advance(0.4);
    EXPECT_EQ(catches().size(), 1u);
    EXPECT_EQ(skill->getCount(), 1);
}

TEST_F(NodeFinalSkillTest, AnotherSeatsSkillOnlyShows) {
    fishAt(7, {682, 384});
    auto skill = NodeFinalSkill::create(1, kSkinOneCopy);
    skill->setPosition(682, 384);
    field->addChild(skill.get(), 6);
    // 3 s is past the whole 2.5 s duration, in which an own skill makes five boxes.
    stage.advance(3);
    EXPECT_EQ(skill->getCount(), 0);
    EXPECT_TRUE(catches().empty());
}

TEST_F(NodeFinalSkillTest, CopiesOffsetsAndMirroringFollowTheRow) {
    // The copies are positions inside the skill. With the row's position (0, 300), two copies
    // stand 30 to the right and 120 above and below it: (30, 420) and (30, 180).
    const struct {
        int view;
        int64_t skin;
        std::vector<Vec2> copies;
        double scaleX;
    } cases[] = {
        {0, kSkinOneCopy, {{0, 0}}, 1},
        {1, kSkinTwoCopies, {{30, 420}, {30, 180}}, 1},
        {0, kSkinThreeCopies, {{0, 120}, {120, 0}, {0, -120}}, 1},
        {2, kSkinOneCopy, {{0, 0}}, -1},
        {3, kSkinTwoCopies, {{30, 420}, {30, 180}}, -1},
        {2, kSkinNotMirrored, {{0, 50}}, 1},
    };
    for (const auto& c : cases) {
        auto skill = NodeFinalSkill::create(c.view, c.skin, -1);
        ASSERT_EQ(skill->getCopies().size(), c.copies.size()) << c.skin;
        for (size_t i = 0; i < c.copies.size(); ++i) EXPECT_EQ(skill->getCopies()[i]->getPosition(), c.copies[i]) << c.skin;
        // Views 2 and 3 mirror the skill node as a whole, so the copies inside keep the positions
        // they have for views 0 and 1. The row with flipLimit stays at 1.
        EXPECT_EQ(skill->getScaleX(), c.scaleX) << "view " << c.view << " skin " << c.skin;
        ASSERT_NE(skill->getLastEffect().animationManager, nullptr);
        EXPECT_TRUE(skill->getLastEffect().animationManager->isRunning()) << "sequence 0 started";
    }
}

TEST_F(NodeFinalSkillTest, ThreeCopiesOfASkillWithAnExtraEffectAddThreeExtras) {
    auto skill = NodeFinalSkill::create(0, kSkinThreeExtras, -1);
    EXPECT_EQ(skill->getCopies().size(), 3u);
    // The three copies and the three extras are all direct children of the skill, 3 + 3 = 6.
    EXPECT_EQ(skill->getChildrenCount(), 6u);
    int extras = 0;
    for (const auto& child : skill->getChildren())
        if (child->getName() == "tiantingshenglongba_extra") {
            ++extras;
            // The extras are not spread out like the copies: all three share one place and one
            // scale.
            EXPECT_EQ(child->getPosition(), Vec2(-250, 150));
            EXPECT_EQ(child->getScaleX(), 0.5);
        }
    EXPECT_EQ(extras, 3);
}

TEST_F(NodeFinalSkillTest, HeroesOwnTouchesReachTheirEffectFilesChildren) {
    // Follows a path of child numbers counted from 1, so {2, 1} is the first child of the second
    // child. A null is carried through the loop to the check behind it.
    auto child = [](engine::Node* n, std::vector<size_t> path) {
        for (size_t p : path) n = n ? n->getChildAt(p - 1) : nullptr;
        EXPECT_NE(n, nullptr);
        return n;
    };
    auto nvwang = NodeFinalSkill::create(0, 41653, -1);
    engine::Node* copy = nvwang->getCopies().front();
    EXPECT_FALSE(child(copy, {2, 1})->isVisible());
    EXPECT_TRUE(child(copy, {2, 2})->isVisible());
    EXPECT_FALSE(child(copy, {2, 31})->isVisible());

    auto guanmen = NodeFinalSkill::create(0, 41659, -1);
    EXPECT_EQ(child(guanmen->getCopies().front(), {47})->getScaleX(), 20);

    auto huitian = NodeFinalSkill::create(0, 41666, -1);
    ASSERT_EQ(huitian->getChildrenCount(), 2u);
    EXPECT_EQ(huitian->getCopies().front()->getScaleX(), 0.7);
    // The two effects divide the children at {1, 1}: this one hides child 4, while the second
    // shows it and hides 1 to 3.
    EXPECT_FALSE(child(huitian->getCopies().front(), {1, 1, 4})->isVisible());
    engine::Node* second = huitian->getChildAt(1);
    EXPECT_EQ(second->getPosition(), Vec2(0, 450));
    EXPECT_EQ(second->getScaleX(), 1.5);
    for (size_t i : {1, 2, 3}) EXPECT_FALSE(child(second, {1, 1, i})->isVisible()) << i;
    EXPECT_TRUE(child(second, {1, 1, 4})->isVisible());
    EXPECT_FALSE(child(second, {1, 1, 4, 1})->isVisible());

    // jianyu shows only from 0.5 s to 4 s.
    auto jianyu = NodeFinalSkill::create(0, 41664, -1);
    // Placed on the field so that advancing the stage reaches it. 0.55 s is just past the start at
    // 0.5 s, and 0.55 + 3.5 = 4.05 s just past the end at 4 s.
    field->addChild(jianyu.get(), 6);
    EXPECT_FALSE(jianyu->isVisible());
    stage.advance(0.55);
    EXPECT_TRUE(jianyu->isVisible());
    stage.advance(3.5);
    EXPECT_FALSE(jianyu->isVisible());
}

TEST_F(NodeFinalSkillTest, TheBattleMakesTheRegisteredWidgets) {
    using W = marlinor::GameSceneWidgets;
    NodeSkillRange::registerWidgets();
    marlinor::LayerAnger::registerWidgets();
    marlinor::GuideLayer::registerWidgets();
    EXPECT_NE(dynamic_cast<NodeSkillRange*>(W::make<W::SkillRange, W::StandInSkillRange>("NodeSkillRange", -1).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<marlinor::LayerAnger*>(W::make<W::RageGauge, W::StandInRageGauge>("LayerAnger", -1).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<marlinor::GuideLayer*>(W::makePlain("GuideLayer", -1).get()), nullptr);
    // Other tests of the battle see the stand-ins again.
    for (const char* name : {"NodeSkillRange", "LayerAnger", "GuideLayer"}) W::factories().remove(name);
}

// ---- the aiming marker ----

TEST_F(NodeFinalSkillTest, RangeTypesLimitWhereTheMarkerGoes) {
    const auto screen = engine::Director::getInstance()->getWinSize();
    const Vec2 centre{screen.width / 2, screen.height / 2};
    // A unit vector, so the 0.5 handed to resetPos alone sets how far the marker goes.
    const Vec2 vec{0.6, 0.8};
    const struct {
        int64_t skin;
        int type;
        // The marker moves by vec times 0.5 times half the box, on the axes its type allows: type
        // 1 by (60, 80), type 2 by (0, 60), type 3 by (30, 0), and type 4 not at all.
        Vec2 expected;  // from the centre, per 0.5 of the 400 x 400 / 1600 x 300 / 200 x 800 / 800 x 800 box
    } cases[] = {
        {kSkinOneCopy, 1, {0.6 * 0.5 * 200, 0.8 * 0.5 * 200}},
        {41652, 2, {0, 0.8 * 0.5 * 150}},
        {41653, 3, {0.6 * 0.5 * 100, 0}},
        {41659, 4, {0, 0}},
    };
    // The pictures' own sizes: the marker's box is its picture's.
    engine::ImageSizes::setLookup([](const std::string& path) -> std::optional<engine::Size> {
        // The offsets depend on the picture's size, so the lookup has to be in place before a
        // marker is given its skin.
        const std::string prefix = NodeSkillRange::kImagePrefix;
        if (path == prefix + "1.png") return engine::Size{400, 400};
        if (path == prefix + "2.png") return engine::Size{1600, 300};
        if (path == prefix + "3.png") return engine::Size{200, 800};
        if (path == prefix + "4.png") return engine::Size{800, 800};
        return std::nullopt;
    });
    for (const auto& c : cases) {
        auto marker = NodeSkillRange::create();
        EXPECT_FALSE(marker->isVisible()) << "hidden until aimed";
        marker->resetWithSkinId(c.skin);
        EXPECT_EQ(marker->getRangeType(), c.type);
        EXPECT_EQ(marker->getImgRange()->getRenderFile(),
                  "marlinor/game/images/sunvale/scene/imgSkillRange_" + std::to_string(c.type) + ".png");
        marker->resetPos(vec, 0.5);
        EXPECT_NEAR(marker->getPositionX(), centre.x + c.expected.x, 1e-9) << "type " << c.type;
        EXPECT_NEAR(marker->getPositionY(), centre.y + c.expected.y, 1e-9) << "type " << c.type;
    }
    // The lookup is shared state, so it is cleared again for the tests that come after.
    engine::ImageSizes::setLookup({});
}

}  // namespace
