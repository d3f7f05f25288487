// The shipped hit-rate table holds together: every level with its factor,
// unlock costs that only grow, and rooms that agree with the grades' limits.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/storage/UserDefault.h"
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"
#include "marlinor/Game/views/Hitrate/HitrateStore.h"
#include "support/marlinor/FishStage.h"

using marlinor::HitrateConfig;

TEST(HitrateConfig, ShippedLevelsAgreeWithTheirFactorCostsAndRooms) {
    marlinor::test::FishStage s;
    HitrateConfig::reload();
    ASSERT_EQ(HitrateConfig::getLevels().size(), static_cast<size_t>(HitrateConfig::MAX_LEVEL + 1));
    const auto* zero = HitrateConfig::getLevel(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->stone, 0) << "level 0 is always unlocked";
    // The lowest grade whose limit reaches each room's levels names that room.
    const std::string rooms[] = {"新手场", "初级场", "中级场", "高级场"};
    for (int l = 0; l <= HitrateConfig::MAX_LEVEL; ++l) {
        const auto* row = HitrateConfig::getLevel(l);
        ASSERT_NE(row, nullptr) << l;
        EXPECT_EQ(row->rate, fmt::format("{:.1f}", 1 + 0.1 * l)) << l;
        if (l > 0) {
            EXPECT_GT(row->stone, HitrateConfig::getLevel(l - 1)->stone) << l;
            EXPECT_GE(row->vip, HitrateConfig::getLevel(l - 1)->vip) << l;
        }
        int64_t grade = 1;
        while (HitrateConfig::getLimit(grade) < l) ++grade;
        EXPECT_EQ(row->room, rooms[grade - 1]) << l;
    }
    EXPECT_EQ(HitrateConfig::getLimit(4), 30);
    EXPECT_EQ(HitrateConfig::getLimit(9), HitrateConfig::DEFAULT_LIMIT) << "a grade the table lacks";
    EXPECT_EQ(HitrateConfig::getRoomTip(11), "该加成项需要在初级场及以上房间使用。");
    EXPECT_EQ(HitrateConfig::getLevel(31), nullptr);
}

// The confirmed level is kept per user: two players of one device each get
// their own, and the device-wide value of earlier versions goes to the first
// player who asks, once.
TEST(HitrateStore, LevelsArePerUserAndTheOldDeviceWideValueIsTakenOnce) {
    using marlinor::HitrateStore;
    marlinor::test::FishStage s;
    auto* store = engine::UserDefault::getInstance();
    store->setDoubleForKey(HitrateStore::kLegacyKey, 4);
    EXPECT_EQ(HitrateStore::load(7), 4) << "the old value is the first asker's";
    EXPECT_EQ(HitrateStore::load(8), 0) << "and nobody else's";
    HitrateStore::save(8, 2);
    HitrateStore::save(7, 0);
    EXPECT_EQ(HitrateStore::load(7), 0);
    EXPECT_EQ(HitrateStore::load(8), 2);
    EXPECT_EQ(store->getDoubleForKey(HitrateStore::kLegacyKey, -1), -1);
}
