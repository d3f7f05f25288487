// What a tap on a bag row's button does: equip and unequip reach the runtime
// with the row's slot, a cannon's equip passes the VIP gate first, other
// actions are lobby operations by name; a won wheel prize is shown.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Hall/Config/BagConfig.h"
#include "marlinor/Hall/Config/LotteryConfig.h"
#include "marlinor/Hall/Config/SunvaleTables.h"
#include "runtime/AristocratInfo.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "support/marlinor/FishStage.h"

namespace marlinor {
namespace {

class BagActions : public ::testing::Test {
protected:
    // The filter's channel and platform are set before the table is requested, because they decide
    // which rows it keeps. `bag` holds its own value, so row pointers from findRow stay good as
    // long as a test leaves `bag` unchanged.
    void SetUp() override {
        SunvaleTables::registerAll();
        SunvaleConfig::clearPluginTables();
        ConfigFilter::load("release", engine::Application::Platform::OS_ANDROID);
        bag = *SunvaleConfig::setConfig("BagConfig");
        rt().scene();
    }
    // The registered handlers capture the fixture, and lobbyActions() lives on after it, so a
    // handler left behind would write into a destroyed `opened`. All three names are removed,
    // whichever of them a test listened to.
    void TearDown() override {
        for (const char* name : {kShowShopPage, kShowVipLayer, "LayerTrumpetMessage.show"}) lobbyActions().remove(name);
    }
    support::RuntimeHarness& rt() { return stage.hall().runtime(); }
    // Installs a fresh record each time, so a case takes over neither level nor frozen state from
    // the one before.
    void vip(int64_t level, bool frozen = false) {
        auto info = core::make<runtime::AristocratInfo>();
        info->level = level;
        info->isFrozen = frozen;
        runtime::theMyself->setAristocratInfo(1, info);
    }
    std::vector<std::string> opened;
    // Stands in for a lobby operation and notes its call in order. The first argument is added
    // only when there is one: "LayerShop.showWithPageId 2", but plain "LayerTrumpetMessage.show".
    void listen(const char* name) {
        lobbyActions().add(name, [this, name](const core::Args& a) {
            opened.push_back(std::string(name) + (a.empty() ? "" : " " + core::arg(a, 0).toText()));
            return true;
        });
    }

    test::FishStage stage;
    core::Json bag;
};

TEST_F(BagActions, EquipUnequipAndLobbyOperations) {
    listen(kShowShopPage);
    listen("LayerTrumpetMessage.show");
    // Equipping sends the slot and the item, 41602 and 41603; unequipping sends the slot alone,
    // since that is enough to empty it. Renewing sends nothing and opens shop page 2.
    BagConfig::runAction(*BagConfig::findRow(bag, 41603), "toEquip");
    BagConfig::runAction(*BagConfig::findRow(bag, 41603), "toUnequip");
    BagConfig::runAction(*BagConfig::findRow(bag, 41603), "toRenew");
    BagConfig::runAction(*BagConfig::findRow(bag, 2), "toUse");
    BagConfig::runAction(*BagConfig::findRow(bag, 41610), "toUse");  // a skill's use does nothing
    // Five actions ran but two requests are expected, so this also proves that renewing and using
    // stay away from the runtime.
    EXPECT_EQ(rt().backend().requestTexts(),
              (std::vector<std::string>{"SendEquipSlotEquip(41602, 41603)", "SendEquipSlotUnwield(41602)"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"LayerShop.showWithPageId 2", "LayerTrumpetMessage.show"}));
}

TEST_F(BagActions, ACannonEquipPassesTheVipGate) {
    listen(kShowVipLayer);
    // Made as a plug-in table would make it: through the build step.
    core::Json table = {{"ItemConfig", core::Json::array({{{"kind", "cannon"}, {"id", 41094}, {"name", "合金弹头"},
                                                          {"info", ""}, {"vipLevel", 3}}})}};
    // The build step adds slotId, which the raw row lacks. `row` is a reference into `table`, so
    // it is taken after the build and the table must not change while it is in use.
    BagConfig::build(table);
    const core::Json& row = table["ItemConfig"][0];
    EXPECT_EQ(row["slotId"], BagConfig::kCannonSlot);

    struct Case {
        int64_t level;
        bool frozen;
        bool sent;
    };
    // The row asks for VIP level 3. Level 2 is too low, level 3 while frozen does not count, and
    // level 3 unfrozen passes, so the bound itself is enough.
    for (const auto& c : std::vector<Case>{{2, false, false}, {3, true, false}, {3, false, true}}) {
        vip(c.level, c.frozen);
        // Cleared per case, so the count below belongs to this tap alone.
        rt().backend().clearRequests();
        BagConfig::runAction(row, "toEquip");
        EXPECT_EQ(rt().backend().requestTexts().size(), c.sent ? 1u : 0u) << c.level;
        if (c.sent) continue;
        ASSERT_TRUE(rt().topMessageBox());
        EXPECT_EQ(rt().topMessageBox()->getText(), BagConfig::kVipGateText);
        // OK on the gate's box is what opens the VIP layer. The two refused cases each do this
        // once, which gives the two entries checked after the loop.
        rt().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"LayerVip.showLayer", "LayerVip.showLayer"}));
}

TEST_F(BagActions, AWonPrizeIsShownExceptTheThanksRow) {
    core::Json wheel = *SunvaleConfig::setConfig("LotteryConfig");
    // One starting count serves both checks: the thanks row must leave it unchanged, so the real
    // prize must raise it by exactly one.
    auto before = stage.scene()->getChildrenCount();
    LotteryConfig::funcEndLottery(*LotteryConfig::findRewardByLotteryItemId(wheel, 378).second);
    EXPECT_EQ(stage.scene()->getChildrenCount(), before) << "thanks for taking part shows nothing";
    LotteryConfig::funcEndLottery(*LotteryConfig::findRewardByLotteryItemId(wheel, 381).second);
    EXPECT_EQ(stage.scene()->getChildrenCount(), before + 1);
}

}  // namespace
}  // namespace marlinor
