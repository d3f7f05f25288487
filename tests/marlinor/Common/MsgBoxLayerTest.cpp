/*
 * Checks the message box and its relative with a check box: which callback each button runs, when
 * a box goes away, and which texts the result codes have. Plain boxes share one count of open
 * boxes, and while it is not zero showMsgBox() returns null and the request is lost. The count
 * falls only when a box has finished hiding or has left its scene. So a test that wants another
 * box must tap, let the 0.3 second hide pass, and then ask again. The check box variant stands
 * outside this count.
 */
#include "marlinor/Common/MsgBoxLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "marlinor/Common/LayerMsgBoxWithCheckBox.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgConfig.h"
#include "marlinor/Common/NeritServiceString.h"
#include "support/marlinor/FishStage.h"

using marlinor::LayerMsgBoxWithCheckBox;
using marlinor::MsgBoxLayer;
using marlinor::test::FishStage;

namespace {

struct MsgBoxLayerTest : ::testing::Test {
    FishStage s;
    std::vector<std::string> calls;
    // Makes a callback that notes its own name. The text is copied into it, so it may be called
    // after the argument has gone.
    MsgBoxLayer::Callback note(const std::string& what) {
        return [this, what] { calls.push_back(what); };
    }
    void SetUp() override { s.scene(); }
    // The open count is shared by all tests, and one box left in it would block the first box of
    // the next test. Clearing the scene must bring it back to zero, also for boxes that were not
    // answered.
    void TearDown() override {
        s.scene()->removeAllChildren();
        EXPECT_EQ(MsgBoxLayer::openCount(), 0);
    }
};

}  // namespace

TEST_F(MsgBoxLayerTest, OneBoxAtATimeAndTheNextAfterTheHideHasFinished) {
    auto* first = MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, "first", note("yes 1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 100);
    core::WeakRef<MsgBoxLayer> firstBox(first);
    EXPECT_EQ(MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, "second"), nullptr) << "dropped, not queued";
    s.advance(0.35);
    EXPECT_EQ(s.stage().text("text_msg"), "first");

    s.tap("btn_yes");
    // The callback has run by the time the tap returns, before the hide has ended. The box still
    // counts as open then, which is why the next request is refused.
    EXPECT_EQ(calls, std::vector<std::string>{"yes 1"});
    EXPECT_EQ(MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, "during the hide"), nullptr);
    s.advance(0.35);
    EXPECT_FALSE(firstBox.lock()) << "the box removed itself";
    EXPECT_NE(MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, "third"), nullptr);
    s.advance(0.35);
    EXPECT_EQ(s.stage().text("text_msg"), "third");
}

TEST_F(MsgBoxLayerTest, ButtonsByTypeAndCallbacks) {
    // The two flags say which callbacks are passed; the others are null. The TYPE_YES row does
    // pass a no callback, and its close button still calls nothing. A null callback leaves a
    // button that only closes.
    const struct {
        const char* name;
        int type;
        const char* tapped;
        bool withYes, withNo;
        std::vector<std::string> heard;
    } cases[] = {
        {"yes calls onYes", MsgBoxLayer::TYPE_YES_AND_NO, "btn_yes", true, true, {"yes"}},
        {"no calls onNo", MsgBoxLayer::TYPE_YES_AND_NO, "btn_no", true, true, {"no"}},
        {"close calls onNo", MsgBoxLayer::TYPE_YES_AND_NO, "btn_close", true, true, {"no"}},
        {"no without onNo only closes", MsgBoxLayer::TYPE_YES_AND_NO, "btn_no", true, false, {}},
        {"close without onNo only closes", MsgBoxLayer::TYPE_YES, "btn_close", true, true, {}},
        {"yes without onYes only closes", MsgBoxLayer::TYPE_YES_ONLY, "btn_yes", false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        auto* box = MsgBoxLayer::showMsgBox(c.type, c.name, c.withYes ? note("yes") : nullptr,
                                            c.withNo ? note("no") : nullptr);
        ASSERT_NE(box, nullptr);
        s.advance(0.35);
        s.tap(c.tapped);
        s.advance(0.35);
        EXPECT_EQ(calls, c.heard);
        EXPECT_EQ(MsgBoxLayer::openCount(), 0);
    }
}

// A box whose scene goes away before its hide has finished no longer blocks
// the boxes of the next scene.
TEST_F(MsgBoxLayerTest, ASceneReplacedMidHideDoesNotBlockLaterBoxes) {
    ASSERT_NE(MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, "old scene"), nullptr);
    s.advance(0.35);
    s.tap("btn_yes");
    s.advance(0.1);
    // The tap began a hide of 0.3 seconds, and only 0.1 have passed when the scene is replaced.
    // The hide can no longer finish, so the count has to fall because the box leaves its scene.
    // The new scene takes over on the following tick.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    s.tick();
    EXPECT_EQ(MsgBoxLayer::openCount(), 0);
    EXPECT_NE(MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, "new scene"), nullptr);
}

TEST_F(MsgBoxLayerTest, TipsOpenTheirScreensByName) {
    std::vector<std::string> opened;
    // The action writes into a local list by reference, so it is removed again below, before the
    // test returns.
    marlinor::lobbyActions().add(marlinor::kShowShopPage, [&](const core::Args& a) {
        opened.push_back("shop " + a[0].toText());
        return true;
    });
    MsgBoxLayer::showVipFrozenTip();
    s.advance(0.35);
    EXPECT_EQ(s.stage().text("text_msg"), "因您长期未获得贵族点，贵族特权暂被冻结，充值任意金额后即可解冻。");
    s.tap("btn_yes");
    s.advance(0.35);
    MsgBoxLayer::showVipThawTip();  // no VIP dialog registered: the box only closes
    s.advance(0.35);
    s.tap("btn_yes");
    s.advance(0.35);
    EXPECT_EQ(opened, std::vector<std::string>{"shop 1"});
    marlinor::lobbyActions().remove(marlinor::kShowShopPage);

    int exitStatus = -1;
    // The handler catches the exit status in place of ending the test process. It refers to a
    // local as well, and is cleared at the end for the same reason.
    engine::Application::getInstance()->setExitHandler([&](int status) { exitStatus = status; });
    MsgBoxLayer::showCloseGameTip();
    s.advance(0.35);
    s.tap("btn_yes");
    // Checked straight after the tap, so the exit is asked for at once and does not wait for the
    // hide.
    EXPECT_EQ(exitStatus, 0);
    s.advance(0.35);
    engine::Application::getInstance()->setExitHandler(nullptr);
}

// A plain box is already open, yet the second one appears, and the count stays at 1 because the
// check box variant is not counted.
TEST_F(MsgBoxLayerTest, CheckBoxBoxIgnoresTheOneBoxLimit) {
    ASSERT_NE(MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, "open"), nullptr);
    std::vector<engine::ui::CheckBox::EventType> changes;
    auto* box = LayerMsgBoxWithCheckBox::showMsgBoxWithCheckBox(
        "是否花费10V币使用冰冻？", "下次不再提示",
        [&](engine::ui::CheckBox* c, engine::ui::CheckBox::EventType t) {
            EXPECT_NE(c, nullptr);
            changes.push_back(t);
        },
        note("buy"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MsgBoxLayer::openCount(), 1);
    s.advance(0.35);
    EXPECT_EQ(s.stage().text("textDescription"), "下次不再提示");
    s.tap("btn_yes");  // the message box lies above (z 100) and takes the taps until it goes
    s.advance(0.35);
    EXPECT_EQ(MsgBoxLayer::openCount(), 0);
    s.tap("checkbox");
    // Drops the earlier sounds, so the first one left belongs to the tap on btnYes: the click has
    // to come before any other sound.
    s.clearSounds();
    s.tap("btnYes");
    EXPECT_EQ(calls, std::vector<std::string>{"buy"});
    // One tap on the check box reports one change, and confirming with btnYes adds none.
    EXPECT_EQ(changes, std::vector<engine::ui::CheckBox::EventType>{engine::ui::CheckBox::EventType::SELECTED});
    ASSERT_FALSE(s.sounds().empty());
    EXPECT_EQ(s.sounds()[0], "sunvaleSound/click.mp3");
    s.advance(0.35);
    EXPECT_EQ(s.stage().find("textDescription"), nullptr) << "the box removed itself";
}

// A code without an entry gives an empty result, not an empty text, so a caller can tell that
// there is nothing to show. The purchase limit has no entry here, and its message reaches the
// player in a message box whose wording depends on the VIP level.
TEST(MsgConfig, ResultTextsAndNoTextForAMissingCode) {
    namespace S = marlinor::NeritServiceString;
    using marlinor::MsgConfig::text;
    EXPECT_EQ(text(marlinor::MsgConfig::BuyMallResultMsg(), S::MallBuyResult::MALL_BUY_ERR_GOLD_NOT_ENOUGH), "V币不足");
    EXPECT_EQ(text(marlinor::MsgConfig::BuyItemResultMsg(), S::BuyItemResult::BUY_ITEM_ERR_CANT_FIND), "物品未找到");
    EXPECT_EQ(text(marlinor::MsgConfig::PayResultMsg(), 8), "正在进行中");
    EXPECT_EQ(text(marlinor::MsgConfig::PresentResultMsg(), S::PresentItemResult::NO_RIGHT), "没有贵族权限！");
    EXPECT_FALSE(text(marlinor::MsgConfig::BuyMallResultMsg(), S::MallBuyResult::MALL_BUY_ERR_ARISTOCRAT_BUY_LIMIT));
    EXPECT_FALSE(text(marlinor::MsgConfig::PayResultMsg(), 5));
}
