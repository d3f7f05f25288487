/*
 * Checks how the lottery table sent by the server becomes six levels of rewards and a double deck,
 * and how amounts are written. Levels, rewards and deck cards are numbered from 1, while the
 * arrays here start at 0.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScoreLotteryFixture.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryConfig.h"

using marlinor::ScoreLotteryConfig;
using scorelottery::amountOf;
using scorelottery::configBody;
using scorelottery::kItems;
using scorelottery::kThresholds;

// The boundary belongs to the plain form: 10000 stays whole and 10001 becomes 1.0001. Up to four
// decimals are kept and trailing zeros dropped, so 15000 reads 1.5.
TEST(ScoreLotteryAmountText, WholeAmountsUpTo10000AndTenThousandsAbove) {
    const struct {
        int64_t amount;
        const char* text;
    } cases[] = {
        {0, "x0"},         {500, "x500"},   {10000, "x10000"},      {10001, "x1.0001万"},
        {15000, "x1.5万"}, {20000, "x2万"}, {123456, "x12.3456万"}, {2147483647, "x214748.3647万"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScoreLotteryConfig::amountText(c.amount), c.text) << c.amount;
}

struct ScoreLotteryConfigTest : scorelottery::ScoreLotteryTest {};

TEST_F(ScoreLotteryConfigTest, ReadsTheClientsTableIntoSixLevelsAndTheDoubleDeck) {
    const auto lottery = ScoreLotteryConfig::fromValue(config);
    const char* names[] = {"普通", "青铜", "白银", "黄金", "白金", "钻石"};
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(lottery.level(level).needScore, kThresholds[level - 1]);
        EXPECT_EQ(lottery.level(level).name, names[level - 1]);
        for (int j = 1; j <= 6; ++j) {
            const auto& reward = lottery.reward(level, j);
            EXPECT_TRUE(reward.present);
            EXPECT_FALSE(reward.isDouble);
            EXPECT_EQ(reward.item, kItems[j - 1]);
            EXPECT_EQ(reward.num, amountOf(level, j));
        }
        // Card 1 of the deck loses, card 2 wins, alternating.
        EXPECT_TRUE(lottery.doubleCard(level).isDouble);
        EXPECT_EQ(lottery.doubleCard(level).backPic, level % 2 == 0 ? "double_win" : "double_fail");
    }
}

TEST_F(ScoreLotteryConfigTest, LevelsAndRewardsNotSentAreUnreachableAndAbsent) {
    // Sends four levels of three rewards each, so reward 4 of level 4 and everything of level 5
    // are missing.
    const auto lottery = ScoreLotteryConfig::fromValue(decodeConfig(configBody(4, 3)));
    EXPECT_EQ(lottery.level(4).needScore, kThresholds[3]);
    EXPECT_TRUE(lottery.reward(4, 3).present);
    EXPECT_FALSE(lottery.reward(4, 4).present);
    // Thresholds travel as 32-bit numbers, so one above INT32_MAX cannot be mistaken for a level
    // that was sent.
    EXPECT_GT(lottery.level(5).needScore, int64_t{INT32_MAX});
    EXPECT_FALSE(lottery.reward(5, 1).present);
    // The message carries no names, so a level has its name even when it was not sent.
    EXPECT_EQ(lottery.level(6).name, "钻石");
    EXPECT_FALSE(lottery.doubleCard(5).present);

    // A table of the wrong shape gives the empty configuration, no crash.
    const auto broken =
        ScoreLotteryConfig::fromJson(core::Json::parse(R"([{"needScore": "x"}, 7, {"entries": [1, {}]}])"));
    EXPECT_GT(broken.level(1).needScore, int64_t{INT32_MAX});
    EXPECT_FALSE(broken.reward(3, 1).present);
}
