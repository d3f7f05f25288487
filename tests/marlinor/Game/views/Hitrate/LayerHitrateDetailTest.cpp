// The hit-rate unlock layer: which levels it lists, what the unlock button
// says or sends for each room, VIP record and gem count, and the gem
// purchase's result while the layer is open or hidden.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../BattleSceneFixture.h"
#include "core/FrameInbox.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"
#include "marlinor/Game/views/Hitrate/LayerHitrateDetail.h"
#include "runtime/AristocratInfo.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishStage.h"
#include "support/runtime/RuntimeHarness.h"

using marlinor::HitrateConfig;
using marlinor::LayerHitrateDetail;
namespace R = marlinor::NeritServiceString::MallBuyResult;

namespace {

// Joins the layer to a seated scripted server, the hall's plaza session and a recorder in place of
// the shop, so a test can follow one tap on unlock to a box, a request, a shop page or a packet.
struct LayerHitrateDetailTest : ::testing::Test {
    marlinor::test::FishStage s;
    core::RefPtr<runtime::ScriptedGameBackend> server;
    core::RefPtr<LayerHitrateDetail> layer;
    std::vector<int64_t> shopPages;

    void SetUp() override {
        HitrateConfig::reload();
        core::theFrameInbox().clear();
        server = battletest::seatedServer();
        // Records the page asked for instead of opening a shop. The handler captures this fixture
        // and the action table outlives it, so TearDown has to remove it.
        marlinor::lobbyActions().add(marlinor::kShowShopPage, [this](const core::Args& a) {
            shopPages.push_back(core::arg(a, 0).toInt());
            return true;
        });
        // Must come before create, because the layer reads the gem count when it is made.
        gems(0);
        layer = LayerHitrateDetail::create();
        s.scene()->addChild(layer);
        s.tick();
    }
    void TearDown() override {
        s.scene()->removeAllChildren();
        marlinor::lobbyActions().remove(marlinor::kShowShopPage);
        marlinor::GameCore::deletIntance();
        runtime::setCurrentRoomGameBackend(nullptr);
        core::theFrameInbox().clear();
    }

    // Changes the player's item only. A layer that already exists keeps its old count until
    // updateCurStone is called.
    void gems(int64_t count) {
        auto item = core::make<runtime::UserItem>();
        item->id = HitrateConfig::STONE_ITEM_ID;
        item->count = count;
        runtime::theMyself->setItem(item);
    }
    // Level and frozen flag are set apart, so a test can have a level that is high enough but
    // frozen.
    void vip(int64_t level, bool frozen) {
        auto info = core::make<runtime::AristocratInfo>();
        info->level = level;
        info->isFrozen = frozen;
        runtime::theMyself->setOptionalOperations(false, true, false);
        runtime::theMyself->setAristocratInfo(1, info);
    }
    // The layer as a scene message and a tap on a locked level leave it.
    void open(int limit, int maxLevel) {
        layer->setLimitLevel(limit);
        layer->setMaxLevel(maxLevel);
        // Rereads the gems, so a gems() call made just before open takes effect on the layer kept
        // from an earlier case.
        layer->updateCurStone();
        layer->show();
        s.advance(0.3);
    }
    runtime::MessageBoxLayer* box() { return support::RuntimeHarness::topMessageBox(); }
    // No box gives an empty text, which is how the case table below says that none is expected.
    std::string boxText() {
        auto* b = box();
        return b ? b->getText() : "";
    }
    void answer(bool ok) {
        // Calls the box's own handler instead of tapping its button, then ticks once so that the
        // result is settled before the next check.
        auto* b = box();
        ASSERT_NE(b, nullptr);
        ok ? b->onOk() : b->onCancel();
        s.tick();
    }
    // The levels asked to unlock, in order.
    std::vector<int> unlocksSent() const {
        std::vector<int> out;
        // The level travels as two bytes, low byte first: 2 is sent as 2, 0, and 300 would be 44,
        // 1. A packet with another body size is not counted.
        for (const auto& sent : server->sent())
            if (sent.kind == runtime::ScriptedGameBackend::Sent::GamePacket &&
                sent.opcode == marlinor::GameOpcode::SUB_C_UNLOCK_BONUS && sent.body.size() == 2)
                out.push_back(sent.body[0] | (sent.body[1] << 8));
        return out;
    }
    // A label of the listed entry at index (0: the next level; the two spacers come first).
    std::string entryText(size_t index, const char* name) {
        auto* list = engine::layout::seekWidget<engine::ui::ScrollView>(layer.get(), "scrollView");
        auto* entry = list->getChildAt(index + 2);
        auto* label =
            entry ? dynamic_cast<engine::ui::Text*>(engine::layout::seekNodeDepthFirst(entry, name)) : nullptr;
        // Also covers an index past the end of the list, where no entry is found.
        return label ? label->getString() : "(none)";
    }
    // The plaza session's last call as text, with its arguments, so one comparison checks both.
    std::string lastPlazaRequest() { return s.hall().runtime().lastRequest(); }
};

TEST_F(LayerHitrateDetailTest, ListsTheNextLevelAndUpToThreeAfterItAndHidesAtTheLast) {
    struct Case {
        int maxLevel;
        std::vector<int> levels;
        std::string needed;
    };
    // The list starts one above the highest unlocked level and stops at 30, so 28 leaves two
    // entries and 29 leaves one. The needed gems are the cost of the first entry: 3 for level 1,
    // 1500 for level 29 and 2000 for level 30.
    const std::vector<Case> cases = {{0, {1, 2, 3, 4}, "3"}, {28, {29, 30}, "1500"}, {29, {30}, "2000"}};
    for (const auto& c : cases) {
        layer->setMaxLevel(c.maxLevel);
        EXPECT_EQ(layer->getListedLevels(), c.levels) << "highest unlocked " << c.maxLevel;
        // The layer's own label (each entry has one of the same name) is the panel's direct child.
        auto* needed = layer->getPanelMain()->getChildByName("numNeedStone");
        ASSERT_NE(needed, nullptr);
        EXPECT_EQ(dynamic_cast<engine::ui::Text*>(needed)->getString(), c.needed);
    }
    // The first entry is level 11 with the factor 1 + 0.1 * 11 = 2.1. Index 3 is level 14, which
    // costs 120.
    layer->setMaxLevel(10);
    EXPECT_EQ(entryText(0, "textTip"), "花费2.1倍金蛋获得2.1倍的命中率加成");
    EXPECT_EQ(entryText(0, "numRate"), "2.1");
    EXPECT_EQ(entryText(0, "numVip"), "1");
    EXPECT_EQ(entryText(3, "numNeedStone"), "120");

    open(30, 29);
    s.clearSounds();
    // Nothing is left to unlock, so the open layer hides by itself and plays its closing sound
    // once.
    layer->setMaxLevel(30);
    s.advance(0.3);
    EXPECT_FALSE(layer->isVisible()) << "every level unlocked";
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"sunvaleSound/close.mp3"});
    s.clearSounds();
    layer->setMaxLevel(30);  // a scene message with every level unlocked, the layer already hidden
    s.advance(0.3);
    EXPECT_TRUE(s.sounds().empty());
}

TEST_F(LayerHitrateDetailTest, UnlockButtonChecksRoomVipAndGemsBeforeItAsks) {
    struct Case {
        const char* what;
        int limit, maxLevel;
        int64_t vipLevel;
        bool frozen;
        int64_t gems;
        std::string box;           // "" when no box shows
        std::vector<int> unlocks;  // sent at once
    };
    // The next level is maxLevel + 1 and the checks run in the order room, VIP, gems. Level 11 is
    // over the room's limit of 10; level 26 fails on VIP 3 and on a frozen VIP 4 with different
    // texts; level 2 needs no VIP, so being frozen does not matter there. It costs 5 gems, so with
    // 3 held the box offers the missing 2 for 2 V coins.
    const std::vector<Case> cases = {
        {"level 11 needs a junior room", 10, 10, 5, false, 1000, "该加成项需要在初级场及以上房间使用。", {}},
        {"VIP 3 for level 26", 30, 25, 3, false, 1000, "您的贵族等级不足，是否升级贵族？", {}},
        {"VIP 4 frozen for level 26",
         30,
         25,
         4,
         true,
         1000,
         "因您长期未获得贵族点，贵族特权暂被冻结，充值任意金额后即可解冻。",
         {}},
        {"frozen, level without VIP", 10, 1, 0, true, 5, "", {2}},
        {"gems enough", 10, 1, 0, false, 5, "", {2}},
        {"gems short",
         10,
         1,
         0,
         false,
         3,
         "解锁1.2倍命中率加成,共需宝石 X5 ,是否消耗 2 V币补足缺少的宝石？点击确定自动购买宝石并解锁成功。",
         {}},
    };
    for (const auto& c : cases) {
        // The cases share one layer and one server, so packets sent by the case before must be
        // forgotten first.
        server->clearSent();
        vip(c.vipLevel, c.frozen);
        gems(c.gems);
        open(c.limit, c.maxLevel);
        ASSERT_TRUE(s.tap("btnUnlock")) << c.what;
        EXPECT_EQ(boxText(), c.box) << c.what;
        EXPECT_EQ(unlocksSent(), c.unlocks) << c.what;
        // Cancelled so that the next case starts without a box, which would otherwise be taken for
        // its own.
        if (box()) answer(false);
    }
}

TEST_F(LayerHitrateDetailTest, VipBoxesLeadToTheVCoinShop) {
    vip(3, false);
    open(30, 25);
    s.tap("btnUnlock");
    // Cancelling opens no shop and leaves the button working: the next tap brings the box up
    // again.
    answer(false);
    EXPECT_TRUE(shopPages.empty());
    s.tap("btnUnlock");
    answer(true);
    EXPECT_EQ(shopPages, std::vector<int64_t>{1});
}

TEST_F(LayerHitrateDetailTest, MissingGemsAreBoughtForVCoinsOrTheShopIsOffered) {
    gems(3);
    // Exactly the price of the two missing gems (5 needed, 3 held), so this also checks the edge
    // where the coins just suffice.
    runtime::theMyself->setGold(2);
    open(10, 1);
    s.tap("btnUnlock");
    answer(true);
    // The second argument is the number of missing gems, not the full cost of the level.
    EXPECT_EQ(lastPlazaRequest(), "SendBuyMallItem(161, 2, 0)");
    EXPECT_EQ(box(), nullptr);

    // One coin short. Accepting the first box now leads to a second one that offers the shop.
    runtime::theMyself->setGold(1);
    s.tap("btnUnlock");
    answer(true);
    EXPECT_EQ(boxText(), "V币不足，是否前往购买？");
    answer(true);
    EXPECT_EQ(shopPages, std::vector<int64_t>{1});
    // Asking for the purchase unlocks nothing by itself; the packet waits for the purchase's
    // result, and none arrived here.
    EXPECT_TRUE(unlocksSent().empty());
}

// The layer takes one result for each gem purchase it made itself, and only
// while it is open: other screens' purchases in the battle unlock nothing.
TEST_F(LayerHitrateDetailTest, GemPurchaseResultUnlocksOnlyWhileTheLayerIsOpen) {
    gems(3);
    runtime::theMyself->setGold(10);
    open(10, 1);
    // One whole purchase as the player makes it: tap unlock, accept the box, and the request goes
    // to the plaza. The test then decides which result comes back, and when.
    auto buy = [&] {
        s.tap("btnUnlock");
        answer(true);
        ASSERT_EQ(lastPlazaRequest(), "SendBuyMallItem(161, 2, 0)");
    };
    s.hall().runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, int64_t{R::MALL_BUY_ERR_SUCCESS});
    EXPECT_TRUE(unlocksSent().empty()) << "no purchase of its own: another screen's result";
    buy();
    s.hall().runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, int64_t{R::MALL_BUY_ERR_FAILURE});
    EXPECT_TRUE(unlocksSent().empty()) << "a failed purchase unlocks nothing";
    if (box()) answer(false);  // the failure's message, if it is a box
    // The failure before it has used up the one result this purchase was waiting for, so a success
    // that follows belongs to somebody else.
    s.hall().runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, int64_t{R::MALL_BUY_ERR_SUCCESS});
    EXPECT_TRUE(unlocksSent().empty()) << "its purchase had its answer";
    buy();
    s.hall().runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, int64_t{R::MALL_BUY_ERR_SUCCESS});
    // Now a success meets a purchase still waiting, and the unlock for level 2 goes out without
    // another tap.
    EXPECT_EQ(unlocksSent(), std::vector<int>{2});
    s.hall().runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, int64_t{R::MALL_BUY_ERR_SUCCESS});
    EXPECT_EQ(unlocksSent(), std::vector<int>{2}) << "one result for one purchase";

    buy();
    // The purchase is still open when the layer hides, so its result arrives with nobody looking
    // at the layer.
    layer->hide();
    s.advance(0.3);
    // Clears the unlock sent earlier in this test, so an empty list means that nothing was sent
    // from here on.
    server->clearSent();
    s.hall().runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, int64_t{R::MALL_BUY_ERR_SUCCESS});
    EXPECT_TRUE(unlocksSent().empty()) << "a result for another screen";

    layer->removeFromParent();  // off the scene: its handler is gone
    // Made visible again, so that being hidden cannot be what holds the layer back.
    layer->setVisible(true);
    s.hall().runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, int64_t{R::MALL_BUY_ERR_SUCCESS});
    EXPECT_TRUE(unlocksSent().empty());
}

TEST_F(LayerHitrateDetailTest, GemsHeldAreReadOnCreationAndWhenAsked) {
    layer->removeFromParent();
    gems(42);
    // A new layer, made after the gems changed, replaces the one SetUp created with 0 gems.
    layer = LayerHitrateDetail::create();
    s.scene()->addChild(layer);
    EXPECT_EQ(layer->getCurStone(), 42);
    gems(50);
    // The layer works on its own copy: the player holds 50 by now, but 42 stays until
    // updateCurStone rereads it and rewrites the label.
    EXPECT_EQ(layer->getCurStone(), 42);
    layer->updateCurStone();
    EXPECT_EQ(layer->getCurStone(), 50);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(layer->getPanelMain()->getChildByName("numStone"))->getString(), "50");
}

}  // namespace
