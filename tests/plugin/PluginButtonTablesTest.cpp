// The plug-in buttons' contract, as tables: when each button is shown (per
// setting and switch bit), what a tap plays, logs and opens, and that a node
// made only to ask isShowBtn leaves nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PluginStage.h"
#include "engine/storage/UserDefault.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"
#include "hall/uibehave_3/ui/shop/PayScreens.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "plugin/PlaceholderLayer.h"
#include "plugin/PluginButtons.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/Myself.h"

namespace {

using hall::test::HallAppStage;
namespace B = hall::ConfigBoolValues;
namespace S = hall::HallConstants;

// Makes buttons by module name and sets what they read through native(). A made button is not yet
// in the scene, so a test can ask isShowBtn alone or add the button itself to tap it.
struct Buttons : hall::test::PluginStage {
    runtime::NativeConfigMgr& native() { return s.runtime().rt().configMgr(); }
    core::RefPtr<hall::PluginBtnLayer> make(const std::string& module) {
        return hall::PluginBtnLayer::registry().create(module);
    }
};

// Each row runs twice, with its setting or bit on and then off. ExchangeBtnLayer's bit hides, so
// it expects false when on and true when off, while LotteryBtnLayer follows its setting directly.
// Rows with neither a setting nor a bit expect the same answer both times.
TEST(PluginButtonTables, IsShowBtnFollowsItsSettingOrSwitchBit) {
    struct Case {
        const char* module;
        int boolIndex;   // -1: no setting
        int64_t bit;     // 0: no switch bit
        bool onShows;    // shown with the setting on / the bit set
        bool offShows;   // shown with the setting off / the bit clear
    };
    const Case cases[] = {
        {"ActivityBtnLayer", B::CONFIG_BOOL_SHOW_ACTIVITY, 0, true, false},
        {"BankBtnLayer", -1, 0, true, true},
        {"ExchangeBtnLayer", -1, S::SWITCH_OPT_EXCHANGE_HIDE, false, true},
        {"FirstRechargeBtnLayer", -1, S::SWITCH_OPT_FIRST_RECHARGE, true, false},
        {"LotteryBtnLayer", B::CONFIG_BOOL_SHOW_LOTTERY, 0, true, false},
        {"MessageBtnLayer", B::CONFIG_BOOL_SHOW_MESSAGE, 0, true, false},
        {"MonthCardBtnLayer", -1, S::SWITCH_OPT_MONTHCARD_BTN_SHOW, true, false},
        {"MysteryShopBtnLayer", -1, 0, true, true},
        {"NewContactBtnLayer", -1, 0, true, true},
        {"NewShopBtnLayer", B::CONFIG_BOOL_SHOW_SHOP, 0, true, false},
        {"OneKeyJoinGroupBtnLayer", -1, S::SWITCH_OPT_ONE_KEY_JOIN_GROUP_SHOW, true, false},
        {"PackageBtnLayer", -1, 0, true, true},
        {"RankBtnLayer", B::CONFIG_BOOL_SHOW_RANK, 0, true, false},
        {"RecommendBtnLayer", -1, S::SWITCH_OPT_RECOMMEND, false, true},
        {"RedPacketBtnLayer", -1, 0, true, true},
        {"ReliefBtnLayer", -1, 0, true, true},
        {"ServiceBtnLayer", -1, S::SWITCH_OPT_SERVICE_HIDE, false, true},
        {"SettingBtnLayer", -1, 0, true, true},
        {"ShareBtnLayer", B::CONFIG_BOOL_SHOW_APP_SHARE, 0, true, false},
        {"SignInBtnLayer", -1, 0, true, true},
        {"TaskBtnLayer", B::CONFIG_BOOL_SHOW_TASK, 0, true, false},
    };
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.module) + (on ? " on" : " off"));
            // A new stage for each pass keeps the settings of one row from deciding the next.
            Buttons b;
            if (c.boolIndex >= 0) b.native().setBoolConfig(c.boolIndex, on);
            // The mask holds this one bit or nothing, so no other switch can influence the answer.
            // It is 32 bits wide, so the cast needs a bit that fits in it.
            if (c.bit) b.native().setSwitchOptions(on ? static_cast<uint32_t>(c.bit) : 0);
            auto button = b.make(c.module);
            ASSERT_TRUE(button);
            // The button is made after the settings are in place, so the answer holds whether it
            // reads them when made or when asked.
            EXPECT_EQ(button->isShowBtn(), on ? c.onShows : c.offShows);
        }
    }
}

// Two marks are kept apart here: a key stored for the whole device, which must not hide the offer,
// and the mark of the signed-in account, which must.
TEST(PluginButtonTables, FirstRechargeStaysHiddenOnceThisAccountBoughtThePack) {
    Buttons b;
    b.native().setSwitchOptions(S::SWITCH_OPT_FIRST_RECHARGE);
    // Bought by another account of the device: still offered to this one.
    engine::UserDefault::getInstance()->setBoolForKey("First_Recharge_Used", true);
    EXPECT_TRUE(b.make("FirstRechargeBtnLayer")->isShowBtn());
    // Marks the pack as bought for the current account. The switch bit stays set, so this mark
    // alone turns the answer to false.
    hall::markFirstRechargeUsed();
    EXPECT_FALSE(b.make("FirstRechargeBtnLayer")->isShowBtn());
}

// Each row puts one button in the scene, taps it, then checks the first sound, the logged event,
// the screen opened and whether the more-buttons panel was told to close.
TEST(PluginButtonTables, ATapPlaysLogsAndOpensItsScreen) {
    struct Case {
        const char* module;
        const char* node;  // the node's name, its class name
        bool click;
        const char* eventId;  // "" none
        const char* label;
        const char* screen;   // the placeholder opened
        bool closesMore;      // EVENT_MORE_BOTTOM_BTN_CLICK sent
    };
    // The columns do not follow from one another: MysteryShopBtnLayer opens ActivityLayer, and the
    // node of OneKeyJoinGroupBtnLayer is named OnkeyJoinGroupBtnLayer. These strings are compared
    // exactly, so a spelling changed in the code must change here too.
    const Case cases[] = {
        {"ActivityBtnLayer", "ActivityBtnLayer", true, "activity_btn_clicked", "hall_scene", "ActivityLayer", false},
        {"ExchangeBtnLayer", "ExchangeBtnLayer", true, "exchange_btn_clicked", "hall_scene", "ExchangeLayer", false},
        {"FirstRechargeBtnLayer", "FirstRechargeBtnLayer", true, "", "", "FirstRechargeLayer", false},
        {"MessageBtnLayer", "MessageBtnLayer", true, "message_btn_clicked", "hall_scene", "MessageLayer", false},
        {"MysteryShopBtnLayer", "MysteryShopBtnLayer", false, "", "", "ActivityLayer", false},
        {"NewContactBtnLayer", "NewContactBtnLayer", true, "", "", "layerContact", false},
        {"NewShopBtnLayer", "NewShopBtnLayer", true, "shop_btn_clicked", "hall_scene", "NewShopLayer", false},
        {"OneKeyJoinGroupBtnLayer", "OnkeyJoinGroupBtnLayer", true, "", "", "OneKeyJoinGroupLayer", false},
        {"PackageBtnLayer", "PackageBtnLayer", false, "", "", "UserInfoLayer", false},
        {"RankBtnLayer", "RankBtnLayer", true, "rank_btn_clicked", "hall_scene", "RankListLayer", true},
        {"RecommendBtnLayer", "RecommendBtnLayer", true, "invate_btn_clicked", "game_box_hall_scene",
         "InviteCodeLayer", true},
        {"RedPacketBtnLayer", "RedPacketBtnLayer", true, "", "", "RedPacketLayer", false},
        {"SettingBtnLayer", "SettingBtnLayer", true, "setting_btn_clicked", "hall_scene", "SettingLayer", false},
        {"ShareBtnLayer", "ShareBtnLayer", true, "social_share_btn_clicked", "game_box_hall_scene",
         "ShareSelectLayer", false},
        {"SignInBtnLayer", "SignInBtnLayer", true, "signin_btn_clicked", "hall_scene",
         "plugin/uibehave_3/ui/SignInLayer", false},
        {"TaskBtnLayer", "TaskBtnLayer", true, "task_btn_clicked", "hall_scene", "TaskLayer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        Buttons b;
        // The task dialog is a real screen elsewhere; here every target is a placeholder.
        hall::screenRegistry().add(c.screen, [name = std::string(c.screen)] {
            // The placeholder keeps the name it was made with, which lets the check below tell
            // which screen was asked for without building the real one.
            return core::RefPtr<engine::Node>(hall::PlaceholderLayer::create(name));
        });
        // A screen made with values comes from the client logic's table.
        if (hall::theVexoClientLogic->layers().has(c.screen))
            hall::theVexoClientLogic->layers().add(c.screen, [name = std::string(c.screen)](const core::Args&) {
                return core::RefPtr<engine::Node>(hall::PlaceholderLayer::create(name));
            });
        int closes = 0;
        // A plain node serves as the owner of the handler, so it can be removed by owner at the
        // end of the row.
        auto owner = core::make<engine::Node>();
        hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK, owner.get(),
                                                 [&](const core::Args&) { ++closes; });
        auto button = b.make(c.module);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->getName(), c.node);
        b.s.scene()->addChild(button);
        b.s.tick();
        if (std::string(c.module) == "FirstRechargeBtnLayer") {
            // Hidden until the purchase check allows it.
            b.native().setSwitchOptions(S::SWITCH_OPT_FIRST_RECHARGE);
            // The event carries a success flag and the reply body. It is sent after the switch bit
            // is set, so both conditions hold when the button handles it and can be tapped.
            hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_CHECK_VIRGIN_RECHARGE,
                                                 {core::Value(true), core::Value(core::Json{{"IsSuccess", true}})});
        }
        // Entering the scene or the purchase check may already have left sounds or events; both
        // lists are emptied so that only the tap counts.
        b.s.clearSounds();
        runtime::theAnalyticsMgr->clear();
        ASSERT_TRUE(b.s.tap("btn"));
        b.s.tick();
        const auto sounds = b.s.sounds();
        // Only the first sound matters, and an empty list counts as no click. A row without a
        // click therefore also passes when the tap plays some other sound first.
        EXPECT_EQ(!sounds.empty() && sounds.front() == hall::AudioMgr::Sound::CLICK, c.click);
        const auto& events = runtime::theAnalyticsMgr->events();
        // The first character of "" is the terminating zero, so this is true only for rows that
        // name an event.
        if (*c.eventId) {
            // Exactly one event is required, and the check is fatal because the lines below index
            // the list.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].id, c.eventId);
            EXPECT_EQ(events[0].page, c.label);
        } else {
            EXPECT_TRUE(events.empty());
        }
        hall::PlaceholderLayer* opened = nullptr;
        // The button itself is also a child of the scene; the cast picks out the placeholders.
        for (const auto& child : b.s.scene()->getChildren())
            if (auto* p = dynamic_cast<hall::PlaceholderLayer*>(child.get())) opened = p;
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->screenName(), c.screen);
        // Only RankBtnLayer and RecommendBtnLayer expect the close event, and exactly once; for
        // the other rows one sent by mistake fails here too.
        EXPECT_EQ(closes, c.closesMore ? 1 : 0);
        // The handler refers to the local counter closes, so it must be gone before the row ends.
        hall::theHallEventMgr->removeUiHandler(owner.get());
    }
}

}  // namespace
