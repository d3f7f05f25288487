// The lobby's top bar: the head panel's network meter, nickname and level
// bar, the once-only notice of an expired crossover cannon, the head
// picture's frame, and the amount displays with their units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/mgrs/HallRuntimeBridge.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Head/NodeHead.h"
#include "marlinor/Hall/Head/PanelHead.h"
#include "marlinor/Hall/NodeAmount.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/UserItem.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

namespace E = hall::HallEventType;

// Drives the head panel, the head picture and the lobby's amount display with set inputs and reads
// back what their named child nodes show. Two of the panel's inputs reach it by event or by clock:
// a profile is put into the shared hall data and then announced, while the network meter is read
// after more than a second of stage time. The panel is built at the first call that needs it, so
// state set before that call is what it starts with, and later changes must reach the living
// panel. The last two tests leave the panel aside and use a NodeHead of their own or a whole lobby
// scene.
class PanelHeadTest : public test::LobbyFixture {
protected:
    // Built on first use and then kept. The raw pointer stays good because the scene holds the
    // panel as its child after the local reference goes. The half second lets the panel settle
    // before anything is read.
    HeadInfoLayer* panel() {
        if (!_panel) {
            auto made = HeadInfoLayer::create();
            stage.scene()->addChild(made.get());
            stage.advance(0.5);
            _panel = made.get();
        }
        return _panel;
    }
    // Looks below panel(), so the first lookup of a test also creates the panel.
    engine::ui::Text* text(const char* name) { return Utility::seekChildByName<engine::ui::Text>(panel(), name); }
    engine::Node* node(const char* name) { return Utility::seekChildByName(panel(), name); }
    // Replaces the whole profile, so a field of an earlier case cannot linger, then sends the
    // event that makes listeners read it. It does not create the panel: a test must have called
    // panel(), text() or node() before.
    void profile(const core::Json& data) {
        hall::theHallDataMgr->gameData = std::make_shared<core::Json>(data);
        hall::theHallEventMgr->sendUiHandler(E::EVENT_GET_GAME_EXTEND_DATA);
    }
    HeadInfoLayer* _panel = nullptr;
};

TEST_F(PanelHeadTest, TheNetworkMeterShowsTheLagRowOfItsTableEverySecond) {
    struct Case {
        int64_t lag;
        int network;
        std::string picture;
        engine::Color4B colour;
    };
    const engine::Color4B grey{127, 127, 127, 255}, green{87, 252, 42, 255}, yellow{255, 248, 36, 255},
        red{251, 3, 15, 255};
    // The lags sit close to the row limits: 200 is still green and 250 already yellow, 300 still
    // yellow and 5000 red. Zero and negative lags share the grey row, and 20000 stays in the last
    // red one.
    const std::vector<Case> cases = {
        {-5, runtime::AppDelegateBase::NETWORK_WIFI, "wifi_4", grey},  {0, runtime::AppDelegateBase::NETWORK_WIFI, "wifi_4", grey},
        {150, runtime::AppDelegateBase::NETWORK_WIFI, "wifi_1", green}, {200, 2, "mobile_1", green},
        {250, runtime::AppDelegateBase::NETWORK_WIFI, "wifi_2", yellow}, {300, runtime::AppDelegateBase::NETWORK_WIFI, "wifi_2", yellow},
        {5000, 2, "mobile_3", red},                    {10000, runtime::AppDelegateBase::NETWORK_WIFI, "wifi_3", red},
        {20000, runtime::AppDelegateBase::NETWORK_WIFI, "wifi_3", red},
    };
    panel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lag);
        rt().rt().plaza().setNetworkLag(c.lag);
        rt().rt().appDelegate().setNetWorkStatus(c.network);
        // Just over a second, so the meter's own refresh has run; read sooner, the panel would
        // still show the previous case.
        stage.advance(1.05);
        EXPECT_EQ(Utility::seekChildByName<engine::ui::ImageView>(panel(), "imgWifi")->getRenderFile(),
                  "marlinor/hall/images/head/" + c.picture + ".png");
        // The number is shown as it came, so the first case reads "-5ms" although its picture is
        // the grey one.
        EXPECT_EQ(text("textNetworkLag")->getString(), std::to_string(c.lag) + "ms");
        EXPECT_EQ(text("textNetworkLag")->getTextColor(), c.colour);
    }
}

TEST_F(PanelHeadTest, TheNicknameIsShortenedAndTheLevelBarFollowsTheProfile) {
    // Set before the panel exists, so the panel picks the name up while it is built. Of the 14
    // letters 12 stay, followed by two dots.
    me().setNickname("abcdefghijklmn");
    EXPECT_EQ(text("textName")->getString(), "abcdefghijkl..");
    struct Case {
        const char* what;
        core::Json profile;
        bool shown;
        double width;
    };
    // A full bar is 167 wide, so 500 of 1000 gives 83.5. The share for 5 of 1000 is 0.835, and the
    // expected 7.835 is 7 more, an addition the half-full bar does not get. The width of a hidden
    // bar is not checked.
    const std::vector<Case> cases = {
        {"5 of 1000", {{"user_cur_level", 3}, {"user_cur_exp", 5}, {"level_up_required_exp", 1000}}, true, 7.835},
        {"500 of 1000", {{"user_cur_level", 3}, {"user_cur_exp", 500}, {"level_up_required_exp", 1000}}, true, 83.5},
        {"highest level", {{"user_cur_level", 30}, {"user_cur_exp", 9}, {"level_up_required_exp", 0}}, true, 167},
        // No need given: a full bar rather than a division by nothing.
        {"no need", {{"user_cur_level", 3}, {"user_cur_exp", 9}}, true, 167},
        {"no points", {{"user_cur_level", 3}, {"user_cur_exp", 0}, {"level_up_required_exp", 1000}}, false, 0},
        {"no level fields", core::Json::object(), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        profile(c.profile);
        EXPECT_EQ(node("imgSlider")->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_DOUBLE_EQ(node("imgSlider")->getContentSize().width, c.width);
        }
    }
    // Measured while the profile without level fields, the last case above, is still in force.
    const double base = node("listviewLevel")->getContentSize().width;
    // The same profile is sent twice on purpose: if each refresh added to the current width, the
    // list would end wider than base + 16.
    for (int i = 0; i < 2; ++i) profile({{"user_cur_level", 12}});
    EXPECT_EQ(text("numLevel")->getString(), "12");
    EXPECT_DOUBLE_EQ(node("listviewLevel")->getContentSize().width, base + 16);
}

// An expired crossover cannon that earned extra gold brings its notice once
// per player; the flag is kept and the cannon taken off when equipped.
TEST_F(PanelHeadTest, AnExpiredCrossoverCannonIsNoticedOnceWhenItEarnedSomething) {
    const int64_t now = 1767225600;
    auto* config = hall::theConfigMgr;
    struct Case {
        const char* what;
        bool held;
        bool serverTimeKnown;
        int64_t expiry;
        bool flag;
        int64_t extra;
        bool notice;
    };
    // Each of the first five rows differs from the last in one condition, so each condition alone
    // is shown to hold the notice back. The row with the notice must stay last, as it clears the
    // flag and leaves the cannon's item in place.
    const std::vector<Case> cases = {
        {"not held", false, true, now - 10, true, 3000, false},
        {"no server time", true, false, now - 10, true, 3000, false},
        {"not expired", true, true, now + 10, true, 3000, false},
        {"already noticed", true, true, now - 10, false, 3000, false},
        {"earned nothing", true, true, now - 10, true, 0, false},
        {"earned 3000", true, true, now - 10, true, 3000, true},
    };
    // The panel has to be listening before the first profile is sent.
    panel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        me().setItem(nullptr);
        auto item = core::make<runtime::UserItem>();
        // The same 41094 is the item's id, the equipped id and the ending of the profile field
        // that holds the extra gold. Any other id counts as not held.
        item->id = c.held ? 41094 : 1;
        item->timeExpired = c.expiry;
        me().setItem(item);
        hall::ServerTime = c.serverTimeKnown ? std::to_string(now) : "";
        config->_isShowMetalSlug = c.flag;
        rt().rt().appDelegate().setEquipped(hall::HallConstants::ITEM_NERIT_SLOT, 41094);
        // Throws away the requests heard so far, so the unwield request found below was caused by
        // this profile.
        heard();
        profile({{"extra_gold_amount41094", c.extra}});
        runtime::MessageBoxLayer* box = rt().topMessageBox();
        ASSERT_EQ(box != nullptr, c.notice);
        if (!c.notice) continue;
        EXPECT_EQ(box->getText(), "合金弹头已过期，在此期间该炮台共为您额外获得了3000金蛋，是否续费?");
        EXPECT_FALSE(config->_isShowMetalSlug);
        EXPECT_TRUE(has(heard(), "SendEquipSlotUnwield(41001)"));
        // The box has to be answered first; left open, it would still be the top one and fail the
        // check for a second notice.
        rt().answerMessageBox(runtime::MSGBOX_RESULT_CANCEL);
        // Item, expiry and extra gold are as before. The flag, now false, is what differs, and it
        // keeps the notice from returning.
        profile({{"extra_gold_amount41094", c.extra}});
        EXPECT_EQ(rt().topMessageBox(), nullptr) << "once";
    }
    // The server time belongs to no object of this test, so it is cleared by hand.
    hall::ServerTime.clear();
}

TEST_F(PanelHeadTest, TheHeadFrameIsTheEquippedOneAnd1818WinsOverThePlainFrames) {
    auto& app = rt().rt().appDelegate();
    // Equipped before the head is created, so this frame comes from the stored equipment and not
    // from an event.
    app.setEquipped(NodeHead::kFrameSlot, 41603);
    auto head = NodeHead::create();
    stage.scene()->addChild(head.get());
    stage.tick();
    EXPECT_EQ(head->headFrame(), 41603);
    app.setEquipped(NodeHead::kFrameSlot, 1818);
    // Called by the test itself to make the head read the stored equipment again after the change.
    head->updateHeadFrameSlotInfo();
    EXPECT_EQ(head->headFrame(), 1818);
    // The stored equipment was last set to 1818, so 41605 can come from nowhere but the event's
    // own data.
    GameEvents::postEvent(GameEvents::SlotEquipmentChange.id, core::Json{{"slotId", 41602}, {"equipmentId", 41605}});
    EXPECT_EQ(head->headFrame(), 41605);
    // An event for the frame slot without an equipmentId means the frame was taken off, and the
    // head falls back to 41601.
    GameEvents::postEvent(GameEvents::SlotEquipmentChange.id, core::Json{{"slotId", 41602}});
    EXPECT_EQ(head->headFrame(), 41601);
    // Carries a valid frame id for a different slot. The head stands at 41601 by now, so a wrongly
    // accepted event would show as 41605.
    GameEvents::postEvent(GameEvents::SlotEquipmentChange.id, core::Json{{"slotId", 41001}, {"equipmentId", 41605}});
    EXPECT_EQ(head->headFrame(), 41601) << "another slot";
}

TEST_F(PanelHeadTest, AmountsAreShortenedWithTheirUnitPicture) {
    lobby();
    struct Case {
        int64_t amount;
        const char* shown;
        bool wan, yi;
    };
    // Wan is ten thousand and yi a hundred million. Decimals are cut, not rounded: 123456 is
    // 12.3456 wan and shows 12.34, while 1234.5 wan shows 1234 with none. Exactly one yi is still
    // written as 10000 wan, and 250000000 shows 2.5 yi.
    const std::vector<Case> cases = {
        {9999, "9999", false, false},    {10000, "1", true, false},       {20000, "2", true, false},
        {123456, "12.34", true, false},  {12345000, "1234", true, false}, {100000000, "10000", true, false},
        {250000000, "2.5", false, true},
    };
    // The number and both unit pictures are sought below this node, so the checks read the wealth
    // display's own parts.
    auto* bg = Utility::seekChildByName(scene->root(), "wealth_bg_img");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        scene->wealthAmount()->setAmount(c.amount);
        EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(bg, "numAmount")->getString(), c.shown);
        EXPECT_EQ(Utility::seekChildByName(bg, "imgWan")->isVisible(), c.wan);
        EXPECT_EQ(Utility::seekChildByName(bg, "imgYi")->isVisible(), c.yi);
    }
}

}  // namespace
}  // namespace marlinor
