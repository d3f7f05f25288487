// The rune table as shipped, the scene message's overrides, and what is
// left of a cool-down after the battle is left and entered again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuneFixture.h"
#include "marlinor/Game/views/SkillRunes/RuneConfig.h"

using marlinor::RuneConfig;

namespace {

// The base fixture reloads the table before and after each test, so an override made in one of
// these tests does not reach the next.
struct RuneConfigTest : runes_test::RuneFixture {};

}  // namespace

TEST_F(RuneConfigTest, ShippedRowsAndSides) {
    struct Row {
        int64_t id;
        const char* type;
        double cd, lasting;
        int64_t pack, pkgId, price;
        const char* name;
    };
    const std::vector<Row> rows = {
        {0, "Toggle", 45, 25, 0, 0, 0, ""},           {41622, "Toggle", 45, 25, 327, 0, 0, ""},
        {41623, "Toggle", 45, 25, 325, 0, 0, ""},     {41025, "CD", 45, 25, 0, 0, 0, ""},
        {41611, "CDCount", 15, 0, 0, 185, 2, "召唤"}, {41610, "CDCount", 15, 10, 0, 184, 5, "冰冻"},
        {41621, "Toggle", 45, 25, 326, 0, 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const RuneConfig::Rune* rune = RuneConfig::getRune(r.id);
        ASSERT_NE(rune, nullptr);
        EXPECT_EQ(rune->runeType, r.type);
        EXPECT_DOUBLE_EQ(rune->cdTime, r.cd);
        EXPECT_DOUBLE_EQ(rune->lastingTime, r.lasting);
        EXPECT_EQ(rune->DiscountPackageId, r.pack);
        EXPECT_EQ(rune->pkgId, r.pkgId);
        EXPECT_EQ(rune->price, r.price);
        EXPECT_EQ(rune->chineseName, r.name);
    }
    // The loop above would not notice an extra row in the table; comparing the sizes does.
    EXPECT_EQ(RuneConfig::getRunes().size(), rows.size());
    // Lists the ids of a side in its own iteration order. It also checks that each entry is the
    // very row getRune returns, so a change made to a row shows through both ways of reaching it.
    auto ids = [](const RuneConfig::Side& side) {
        std::vector<int64_t> out;
        for (const auto& [id, rune] : side) {
            EXPECT_EQ(rune, RuneConfig::getRune(id)) << "a side holds the table's own rows";
            out.push_back(id);
        }
        return out;
    };
    // The comparison depends on order: a side iterates by ascending id, although the rows above
    // are listed differently.
    EXPECT_EQ(ids(RuneConfig::Left()), (std::vector<int64_t>{0, 41622, 41623}));
    EXPECT_EQ(ids(RuneConfig::Right()), (std::vector<int64_t>{41025, 41610, 41611, 41621}));
    EXPECT_TRUE(RuneConfig::getSide("Middle").empty());
}

TEST_F(RuneConfigTest, SceneMessageOverridesLastUntilReload) {
    // The message carries milliseconds and the table holds seconds: 30000 becomes 30 and 12500
    // becomes 12.5.
    EXPECT_TRUE(RuneConfig::setRuneTimesMillis(41025, 30000, 12500));
    EXPECT_DOUBLE_EQ(RuneConfig::getRune(41025)->cdTime, 30);
    // The second argument is a fallback for ids without a row. Rune 41025 has one, so 12.5 wins
    // over 25; 41626 below has none and gets the 25 back.
    EXPECT_DOUBLE_EQ(RuneConfig::getLastingTime(41025, 25), 12.5);
    EXPECT_DOUBLE_EQ(RuneConfig::Right().at(41025)->lastingTime, 12.5) << "the sides see the change";
    EXPECT_FALSE(RuneConfig::setRuneTimesMillis(41626, 1000, 1000)) << "a bomb id is no rune";
    EXPECT_DOUBLE_EQ(RuneConfig::getLastingTime(41626, 25), 25);

    RuneConfig::reload();
    EXPECT_DOUBLE_EQ(RuneConfig::getRune(41025)->cdTime, 45);
    EXPECT_DOUBLE_EQ(RuneConfig::getLastingTime(41025), 25);
}

TEST_F(RuneConfigTest, CoolDownLeftFromTheStoredLastUse) {
    struct Case {
        const char* what;
        std::optional<int64_t> usedAgo;
        double left;
    };
    // Rune 41610 cools down for 15 s. A use 5 s ago leaves 10, and one 20 s ago leaves 0 rather
    // than -5. A use stored 100 s ahead of the clock is held to the full 15, not 115.
    for (const Case& c :
         {Case{"never used", std::nullopt, 0}, Case{"used 5 s ago", 5, 10},
          Case{"used longer ago than the cool-down", 20, 0}, Case{"stored use ahead of the clock", -100, 15}}) {
        SCOPED_TRACE(c.what);
        // The stored use lives in UserDefault, outside the rune table, so reloading the table is
        // no substitute for deleting the key; a value left there would spoil the "never used"
        // case.
        engine::UserDefault::getInstance()->deleteValueForKey(RuneConfig::lastUseKey(41610));
        if (c.usedAgo) usedSecondsAgo(41610, *c.usedAgo);
        EXPECT_DOUBLE_EQ(RuneConfig::remainingCoolDown(41610), c.left);
    }
    EXPECT_EQ(RuneConfig::lastUseKey(41610), "last_use_time_41610");
    EXPECT_EQ(RuneConfig::notTipKey(88, 41610), "notTip88BuyRune41610");
}
