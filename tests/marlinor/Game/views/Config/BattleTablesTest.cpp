// The shipped battle tables, read as the battle reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/physics/ContactMasks.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/scene/Node.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/Config/CannonConfig.h"
#include "marlinor/Game/views/Config/ContactMaskConfig.h"
#include "marlinor/Game/views/Config/FinalSkillConfig.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"
#include "marlinor/Game/views/Config/PkgConfig.h"

using namespace marlinor;

namespace {

// Each test reloads the tables from the shipped resources, because the tables are static and
// another test may have read them from a different folder. The root path has to be set before the
// first reload.
struct BattleTables : ::testing::Test {
    void SetUp() override {
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(GC_RES_DIR);
        CannonConfig::reload();
        CannonSkinConfig::reload();
        MonsterConfig::reload();
        BombConfig::reload();
        FinalSkillConfig::reload();
        PkgConfig::reload();
    }
    // One test overwrites a bomb's cool-down in the shared table; reading it again keeps that
    // value from reaching tests outside this fixture.
    void TearDown() override { BombConfig::reload(); }
};

}  // namespace

TEST_F(BattleTables, FindFixedLevelTakesTheHighestLevelNotAboveTheMultiple) {
    const struct {
        double multiple;
        int level;
    } cases[] = {{-5, 0}, {0, 0}, {1, 0}, {9, 0}, {10, 1}, {150, 10}, {7999, 20}, {8000, 21}, {10000, 22}, {1e9, 22}};
    // The cases sit on both sides of a step: 9 stays on level 0 and 10 reaches level 1, 7999 gives
    // 20 and 8000 gives 21. Values below the first step end at level 0, and 1e9 ends at the last
    // level, 22.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiple);
        EXPECT_EQ(CannonConfig::findFixedLevel(c.multiple), c.level);
    }
    EXPECT_EQ(CannonConfig::levelCount(), 23);
    // Level 11 starts at 200, which is why a multiple of 150 above still belongs to level 10.
    EXPECT_EQ(CannonConfig::getTimes(11), 200);
    // The 23 levels are numbered 0 to 22, so 23 is the first number past the end, and it reads as
    // 0 instead of failing.
    EXPECT_EQ(CannonConfig::getTimes(23), 0) << "no row";
}

// A level that cannot be fired is refused when the table is read: no
// battle meets a multiple of 0 (or a fraction, a text, a negative).
TEST(CannonTable, LevelsThatCannotBeFiredAreRefusedAtLoad) {
    // This test runs without the fixture, on a table written to a scratch folder, so it has to
    // restore the resource root and the cannon table by itself at the end.
    enginetest::ScratchFolder scratch;
    // Level 0 is the valid row. Levels 1 to 5 each break the rule in another way: zero, negative,
    // fraction, text and too large. Level 6 holds a number written as text, and level 7 has no
    // multiple at all.
    enginetest::ScratchFolder::put(scratch.res() + "marlinor/game/config/CannonConfig.json",
                                   R"({"levels": {"0": {"times": 1}, "1": {"times": 0}, "2": {"times": -5},
                                       "3": {"times": 1.5}, "4": {"times": "x"}, "5": {"times": 70000},
                                       "6": {"times": "60"}, "7": {}}})");
    std::vector<std::string> lines;
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { lines.push_back(line); });
    CannonConfig::reload();
    // The sink writes to a local list, so the previous one has to be back before that list goes
    // out of scope. It also limits the captured lines to this one reload.
    core::setLogSink(previous);
    // Refused rows read as 0, the same as a missing row, while the text "60" is converted and kept
    // as 60.
    const int64_t expected[] = {1, 0, 0, 0, 0, 0, 60, 0};
    for (int level = 0; level < 8; ++level) EXPECT_EQ(CannonConfig::getTimes(level), expected[level]) << level;
    // Only the five refused levels are required to leave a log line; the loop makes no demand on
    // level 7, although it also reads as 0.
    for (int level = 1; level <= 5; ++level)
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("CannonConfig: level " + std::to_string(level) + " refused") != std::string::npos;
        })) << level;
    engine::theFileUtils().setDefaultResourceRootPath(GC_RES_DIR);
    CannonConfig::reload();
}

TEST_F(BattleTables, EverySkinIdHasItsRows) {
    const auto& ids = CannonSkinConfig::getSkinIds();
    ASSERT_EQ(ids.size(), 36u);
    for (int64_t id : ids) {
        SCOPED_TRACE(id);
        const auto* skin = CannonSkinConfig::getSkin(id);
        // Fatal, because the lines below read through the pointer; a missing row ends the test
        // with the skin id in the trace.
        ASSERT_NE(skin, nullptr);
        EXPECT_GE(skin->IntervalTime, 0.5);
        EXPECT_LE(skin->IntervalTime, 0.9);
        ASSERT_NE(CannonSkinConfig::getSkinText(id), nullptr);
        EXPECT_FALSE(CannonSkinConfig::getSkinText(id)->SkinName.empty());
        ASSERT_NE(CannonSkinConfig::getSkinSound(id), nullptr);
        const auto* bullet = CannonSkinConfig::getSkinBullet(id);
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->fishnetRadius, 84);
        // These two skins use their own id as the bullet type, so they would fail the range of 0
        // to 17 that holds for the rest.
        if (id == 41698 || id == 41699) {
            EXPECT_EQ(bullet->bulletType, id) << "its own bullet look";
        } else {
            EXPECT_GE(bullet->bulletType, 0);
            EXPECT_LE(bullet->bulletType, 17);
        }
    }
    // An exact comparison works here because the table's 0.1 and the literal round to the same
    // double; it would fail if the field became a float.
    EXPECT_EQ(CannonSkinConfig::getSkin(41664)->SkillAniTime, 0.1);
    EXPECT_EQ(CannonSkinConfig::getSkin(41653)->MaxAnger, 170);
    EXPECT_EQ(CannonSkinConfig::getSkin(41660)->MaxAnger, 200);
    EXPECT_EQ(CannonSkinConfig::getSkin(41655)->MaxAnger, 50);
    EXPECT_EQ(CannonSkinConfig::getSkin(41651)->SkillAni, "celebrate");
    EXPECT_EQ(CannonSkinConfig::getSkinBullet(41656)->bulletRect.size, engine::Size(55, 100));
    EXPECT_EQ(CannonSkinConfig::getSkinSound(0)->skill, "sunvaleSound/qitiandasheng_skill.mp3");
    // One past the highest skin id used here: an unknown skin gives null and not a default row, so
    // callers have to check.
    EXPECT_EQ(CannonSkinConfig::getSkin(41700), nullptr);
}

TEST_F(BattleTables, MonsterRowsAndKinds) {
    const auto* first = MonsterConfig::getMonster(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "角妖");
    EXPECT_EQ(first->skeleton, "jiaoyao");
    EXPECT_EQ(first->cloudType, 0);
    ASSERT_NE(MonsterConfig::getMonster(6), nullptr);
    // Cloud type 0, as in row 1, is a real value and differs from having none. Code that tests the
    // value instead of has_value() would mix the two up.
    EXPECT_FALSE(MonsterConfig::getMonster(6)->cloudType.has_value()) << "the bat rides no cloud";
    EXPECT_EQ(MonsterConfig::getMonster(14)->times, 16);
    EXPECT_EQ(MonsterConfig::getMonster(9)->speed, 40);
    for (int type : {34, 45, 54, 87, 98, 151, 152, 153, 154, 201, 203, 204}) {
        EXPECT_NE(MonsterConfig::getMonster(type), nullptr) << type;
    }
    EXPECT_EQ(MonsterConfig::getMonster(999), nullptr);
    // The checks mark the edges: 150 is not yet special and 151 is, while 200 is a boss without
    // being special.
    EXPECT_FALSE(MonsterConfig::isSpecial(150));
    EXPECT_TRUE(MonsterConfig::isSpecial(151));
    EXPECT_FALSE(MonsterConfig::isSpecial(200));
    EXPECT_TRUE(MonsterConfig::isBoss(200));

    auto fish = engine::Node::create();
    // The rule is looked up by name and called at once with a heading of 135 and a direction of
    // -1. The direction ends up in the horizontal scale, and the heading is not used by this rule.
    MonsterConfig::rotateRule(MonsterConfig::getMonster(3)->rotateWay)(fish.get(), 135, -1);
    EXPECT_EQ(fish->getScaleX(), -1);
    EXPECT_EQ(fish->getRotation(), 0) << "the flip rule leaves the heading alone";
    // An unknown name still gives a rule that can be called. The node was left at -1 by the call
    // before, so the 1 shows that this rule really ran.
    MonsterConfig::rotateRule("no such rule")(fish.get(), 0, 1);
    EXPECT_EQ(fish->getScaleX(), 1);
}

// Who meets whom under the masks the battle gives its bodies.
TEST_F(BattleTables, ContactMaskMatrix) {
    using C = ContactMaskConfig;
    const engine::ContactMasks fish{C::NORMAL_FISH_CATEGORY_MASK, C::NORMAL_FISH_CONTACT_MASK,
                                    C::NORMAL_BULLTET_COLLISION_MASK, C::FISH_GROUP_INDEX};
    // A lock adds a bit for each locking seat to the fish's category and leaves the normal one in
    // place, so unlocked bullets and nets still find the fish.
    const engine::ContactMasks lockedFish{C::NORMAL_FISH_CATEGORY_MASK | C::lockBit(0) | C::lockBit(2),
                                          C::NORMAL_FISH_CONTACT_MASK, C::NORMAL_BULLTET_COLLISION_MASK,
                                          C::FISH_GROUP_INDEX};
    const engine::ContactMasks bullet{C::NORMAL_BULLET_CATEGORY_MASK, C::NORMAL_BULLET_CONTACT_MASK,
                                      C::NORMAL_BULLTET_COLLISION_MASK, C::BULLET_GROUP_INDEX};
    // The lock bit replaces the contact mask instead of joining it. That is what lets a locked
    // bullet pass through fish its seat has not locked.
    auto lockedBullet = [&](int view) {
        engine::ContactMasks m = bullet;
        m.contactTest = C::lockBit(view);
        return m;
    };
    // The net shares the bullet's contact mask, so it looks for the same bodies, but has a
    // category, collision mask and group of its own.
    const engine::ContactMasks net{C::FISHNET_CATEGORY_MASK, C::NORMAL_BULLET_CONTACT_MASK, C::FISHNET_COLLISION_MASK,
                                   C::FISHNET_GROUP_INDEX};
    // 41 is 32 + 8 + 1: one bit for the normal fish category and one for each of the two locks.
    EXPECT_EQ(lockedFish.category, 41u);
    const struct {
        const char* what;
        engine::ContactMasks a, b;
        bool meet;
    } cases[] = {
        {"bullet-fish", bullet, fish, true},
        {"bullet-locked fish", bullet, lockedFish, true},
        {"bullet locked by 0 - fish locked by 0 and 2", lockedBullet(0), lockedFish, true},
        {"bullet locked by 2 - fish locked by 0 and 2", lockedBullet(2), lockedFish, true},
        {"bullet locked by 1 - fish locked by 0 and 2", lockedBullet(1), lockedFish, false},
        {"locked bullet - unlocked fish", lockedBullet(0), fish, false},
        {"net-fish", net, fish, true},
        {"fish-fish", fish, fish, false},
        {"bullet-bullet", bullet, bullet, false},
        {"bullet-net", bullet, net, false},
    };
    // Each pair is tried both ways round, since the answer must not depend on which body is named
    // first. For the bullet of seat 1, the fish carries the bits of seats 0 and 2 only, so the
    // masks share nothing and the two do not meet.
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ContactMasks::meet(c.a, c.b), c.meet) << c.what;
        EXPECT_EQ(engine::ContactMasks::meet(c.b, c.a), c.meet) << c.what << " (reversed)";
    }
}

TEST_F(BattleTables, ASceneCoolDownOverwritesOneBombOnly) {
    ASSERT_NE(BombConfig::getBomb(BombConfig::BombId::Copper), nullptr);
    EXPECT_EQ(BombConfig::getBomb(BombConfig::BombId::Iron)->bombValue, 8);
    // The setter takes milliseconds while the table holds seconds: 45000 is read back as 45. The
    // other two bombs checked keep 300 and 10.
    BombConfig::setBombCDMillis(BombConfig::BombId::Copper, 45000);
    EXPECT_EQ(BombConfig::getBomb(BombConfig::BombId::Copper)->bombCD, 45);
    EXPECT_EQ(BombConfig::getBomb(BombConfig::BombId::Iron)->bombCD, 300);
    EXPECT_EQ(BombConfig::getBomb(BombConfig::BombId::Gold)->bombCD, 10);
    // There is no bomb with this id; the call must not add a fifth row to the table.
    BombConfig::setBombCDMillis(1, 5000);
    EXPECT_EQ(BombConfig::getBombs().size(), 4u);
}

TEST_F(BattleTables, FinalSkillRows) {
    const auto* base = FinalSkillConfig::getSkill(0);
    const auto* three = FinalSkillConfig::getSkill(41699);
    ASSERT_TRUE(base && three);
    EXPECT_EQ(three->skillName, base->skillName);
    EXPECT_EQ(base->skillNum, 2);
    // Both rows carry the same skill name and differ in their number, 2 against 3, so the name
    // alone does not tell them apart.
    EXPECT_EQ(three->skillNum, 3);
    // Each pair names a skin and the one whose skill it repeats. The rows are stored separately,
    // so a change to one has to be made in the other as well; name, size and position are
    // compared.
    const struct {
        int64_t copy, of;
    } repeats[] = {{41688, 41671}, {41689, 41667}, {41690, 41653}, {41691, 41672}, {41692, 41669},
                   {41693, 41670}, {41694, 41668}, {41695, 41651}, {41696, 41660}, {41697, 41655}};
    for (const auto& r : repeats) {
        SCOPED_TRACE(r.copy);
        const auto* a = FinalSkillConfig::getSkill(r.copy);
        const auto* b = FinalSkillConfig::getSkill(r.of);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->skillName, b->skillName);
        EXPECT_EQ(a->rect.size, b->rect.size);
        EXPECT_EQ(a->pos, b->pos);
    }
    // Besides skin ids, the table holds a row for 154, which is also a type in the monster table.
    // Its negative scale mirrors the skill horizontally.
    const auto* eel = FinalSkillConfig::getSkill(154);
    ASSERT_NE(eel, nullptr);
    EXPECT_EQ(eel->scaleX, -0.7);
    EXPECT_TRUE(eel->flipLimit);
    EXPECT_FALSE(base->flipLimit);
    EXPECT_EQ(FinalSkillConfig::getSkill(41652)->rect.size, engine::Size(1600, 300));

    const auto* frozen = FinalSkillConfig::getEffect(CannonSkinConfig::SkinSkillId::Frozen);
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->effectType, "frozen");
    // A speed of 0 is a real setting here and must not be taken for a missing value.
    EXPECT_EQ(frozen->speed, 0);
    EXPECT_EQ(frozen->time, 10);
    EXPECT_EQ(FinalSkillConfig::getEffect(154)->speed, 0.8);
    // An id without an effect gives null, so callers have to check before they read the speed or
    // the time.
    EXPECT_EQ(FinalSkillConfig::getEffect(41611), nullptr);
}

TEST_F(BattleTables, DiscountPacks) {
    EXPECT_EQ(PkgConfig::getQuestId(), 653);
    EXPECT_EQ(PkgConfig::getPkgIDs(), (std::vector<int64_t>{324, 325, 326, 327, 328}));
    const auto* first = PkgConfig::getPkg(324);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->price, 6);
    EXPECT_EQ(first->gold, 70000);
    std::vector<std::string> shown;
    // The names are gathered in table order and compared as one list, so a swapped pair fails just
    // as a missing entry does.
    for (const auto& e : first->rechargeSuccessMsg) shown.push_back(e.name);
    EXPECT_EQ(shown, (std::vector<std::string>{"金蛋", "开山斧", "齐天大圣"})) << "gold, then bomb, then hero";
    // Entry 1 is the bomb in the order checked above; if that order changes, this index has to
    // follow.
    EXPECT_EQ(first->rechargeSuccessMsg[1].image, "marlinor/hall/images/items/41626.png");
    // The hero packs give the skin item that the skin rows name.
    EXPECT_EQ(first->items.at(CannonSkinConfig::getSkin(41699)->SkinId), 1);
    // The item id comes from the skin table instead of being typed here. If the two tables drift
    // apart, at() throws and the test fails.
    EXPECT_EQ(PkgConfig::getPkg(328)->items.at(CannonSkinConfig::getSkin(41698)->SkinId), 1);
    EXPECT_EQ(PkgConfig::getPkg(326)->items.at(CannonSkinConfig::SkinSkillId::DoubleCannon), 1);
    EXPECT_EQ(PkgConfig::getPkg(327)->items.at(BombConfig::BombId::Copper), 4);
    // The numbers directly before and after the five packs, 324 to 328, must give null.
    EXPECT_EQ(PkgConfig::getPkg(323), nullptr);
    EXPECT_EQ(PkgConfig::getPkg(329), nullptr);
}
