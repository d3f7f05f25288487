// The reminders on the buttons themselves, driven as the hall drives them:
// what a node made only to ask isShowBtn leaves behind, the mystery-shop
// count-down, the relief animation, the counts of Task and Message, the
// contact dot while the contact dialog is open, and the red-packet tap.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "PluginStage.h"
#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/ui/ImageView.h"
#include "engine/storage/UserDefault.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"
#include "plugin/PlaceholderLayer.h"
#include "plugin/PluginButtons.h"
#include "plugin/vexoPluginMysteryShop/MysteryShopBtnLayer.h"
#include "plugin/vexoPluginNewContact/NewContactBtnLayer.h"
#include "plugin/vexoPluginRedPacket/RedPacketBtnLayer.h"
#include "plugin/vexoPluginRelief/ReliefBtnLayer.h"
#include "support/runtime/ScriptedBackend.h"

namespace {

using hall::test::HallAppStage;
namespace E = hall::HallEventType;

// Puts buttons in a running scene and then acts as the hall does, sending events and server
// answers. What the player would see is read from the scene, and what was asked of the server from
// the backend's request list.
struct Buttons : hall::test::PluginStage {
    // A button of the module in the running scene.
    template <class T = hall::PluginBtnLayer>
    T* add(const char* module) {
        // The scene holds the button, so the returned pointer is good only until it is removed.
        // The tick lets it enter the scene and send its first requests. The result is null when
        // the module's class is not T.
        auto button = hall::PluginBtnLayer::registry().create(module);
        s.scene()->addChild(button);
        s.tick();
        return dynamic_cast<T*>(button.get());
    }
    void send(int event, const core::Args& values = {}) { hall::theHallEventMgr->sendUiHandler(event, values); }
    // Counts from the last clearRequests, so a test clears first and then measures only what
    // follows.
    int requestsNamed(const std::string& name) {
        int n = 0;
        for (const auto& r : s.runtime().backend().requests()) n += r.name == name;
        return n;
    }
};

// Goes through every registered module, so a new button is covered without being listed here. The
// button never enters the scene, where subscriptions, requests and timers belong.
TEST(PluginReminderViews, ANodeMadeOnlyToAskIsShowBtnLeavesNoSubscriptionRequestOrTimer) {
    Buttons b;
    for (const std::string& module : hall::PluginBtnLayer::registry().names()) {
        SCOPED_TRACE(module);
        // The list of sent requests grows over the whole loop; this index separates those of the
        // current button from earlier ones.
        const size_t sentBefore = b.s.hall().http().sent().size();
        auto button = hall::PluginBtnLayer::registry().create(module);
        ASSERT_TRUE(button);
        button->isShowBtn();
        // Handlers are kept by owner, so each event type is asked about this one node.
        for (const auto& [name, id] : E::entries()) EXPECT_FALSE(hall::theHallEventMgr->hasUiHandler(button.get(), id)) << name;
        EXPECT_TRUE(b.s.runtime().backend().requests().empty());
        const auto& sent = b.s.hall().http().sent();
        for (size_t i = sentBefore; i < sent.size(); ++i)
            EXPECT_TRUE(module == "NewContactBtnLayer" && sent[i].url.find("/user/mail") != std::string::npos)
                << sent[i].url << ": only the contact button asks for its mail when made";
        // Dropping the reference and letting two seconds pass would bring out a timer that
        // outlived its button.
        button = nullptr;
        b.s.advance(2);
        EXPECT_TRUE(b.s.runtime().backend().requests().empty()) << "no timer left running";
    }
}

TEST(PluginReminderViews, MysteryShopCountsDownAndAsksAgainWhenTheOffersExpire) {
    Buttons b;
    // Expiry times are absolute seconds, so the clock is set to a known moment and each one is
    // worked out from it.
    core::theClock().setEpochMillis(1'900'000'000'000);
    auto* shop = b.add<hall::MysteryShopBtnLayer>("MysteryShopBtnLayer");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(b.s.runtime().lastRequest(), "SendMallQueryItemList(14)");
    auto offersExpireIn = [&](int64_t seconds) {
        b.s.runtime().plazaRaises(runtime::PlazaSessionEventType::EVENT_MALL_QUERY_ITEM_LIST, 0,
                                  core::theClock().epochSeconds() + seconds, core::Json::array({{{"id", 79}}}));
        b.s.tick();
    };
    // A list without offers counts nothing down (an ended count-down would ask again).
    b.s.runtime().plazaRaises(runtime::PlazaSessionEventType::EVENT_MALL_QUERY_ITEM_LIST, 0,
                              core::theClock().epochSeconds() - 5, core::Json::array());
    b.s.runtime().backend().clearRequests();
    b.s.advance(2);
    // The list was empty and its expiry five seconds past, which looks just like a finished
    // count-down; asking again here would repeat without end.
    EXPECT_EQ(b.requestsNamed("SendMallQueryItemList"), 0);
    offersExpireIn(26 * 3600 + 5 * 60);
    // The remaining 93900 seconds are 26 hours and 5 minutes. The text drops the full day: 93900 -
    // 86400 = 7500 seconds, or 02:05:00.
    EXPECT_EQ(b.s.text("numTime"), "02:05:00");
    offersExpireIn(9);  // a second answer runs one count-down, not two
    EXPECT_EQ(b.s.text("numTime"), "00:00:09");
    b.s.runtime().backend().clearRequests();
    // Eight steps take nine seconds down to one, and the extra 0.05 keeps the eighth step from
    // falling on the very edge. Two count-downs running together would have got further.
    b.s.advance(8.05);
    EXPECT_EQ(b.s.text("numTime"), "00:00:01");
    EXPECT_EQ(b.requestsNamed("SendMallQueryItemList"), 0);
    b.s.advance(1);
    EXPECT_EQ(b.s.text("numTime"), "00:00:00");
    // Reaching zero sends exactly one new query; the next count-down starts only with its answer.
    EXPECT_EQ(b.requestsNamed("SendMallQueryItemList"), 1);
    b.s.advance(5);
    EXPECT_EQ(b.requestsNamed("SendMallQueryItemList"), 1) << "the timer stopped until the answer";
    // Gone from the scene: no timer, no handler.
    shop->removeFromParent();
    // An answer still arrives after the button has left. If the handler were still there, a
    // two-second count-down would end within the next five seconds and send a second query.
    offersExpireIn(2);
    b.s.advance(5);
    EXPECT_EQ(b.requestsNamed("SendMallQueryItemList"), 1);
}

TEST(PluginReminderViews, ReliefAnimatesWhileReliefCanBeClaimed) {
    Buttons b;
    auto* relief = b.add<hall::ReliefBtnLayer>("ReliefBtnLayer");
    ASSERT_NE(relief, nullptr);
    *hall::theHallDataMgr->reliefWealthInfo = {{"Status", 0}, {"Wealth", 2000}};
    // The event carries only a flag, so the relief data has to be stored in the data manager
    // before it is sent.
    b.send(E::EVENT_GET_GAME_RELIEF_WEALTH_INFO, {core::Value(true)});
    EXPECT_TRUE(b.s.isShown("tip_flag_1"));
    auto* ani = relief->btn()->getChildByName("btn_ani");
    ASSERT_NE(ani, nullptr);
    // The node is there whether or not relief can be claimed, so its running actions are what tell
    // that it is animating.
    EXPECT_GT(ani->getNumberOfRunningActions(), 0u);
    // A successful claim sends false.
    b.send(E::EVENT_RELIEF_SET, {core::Value(false)});
    EXPECT_FALSE(b.s.isShown("tip_flag_1"));
    // Hiding the flag is not enough; the actions must stop too, or the animation would go on after
    // the claim.
    EXPECT_EQ(ani->getNumberOfRunningActions(), 0u);
    b.send(E::EVENT_RELIEF_SET);  // no flag: nothing
    EXPECT_FALSE(b.s.isShown("tip_flag_1"));
}

TEST(PluginReminderViews, TaskAndMessageShowTheirCounts) {
    Buttons b;
    b.s.runtime().rt().configMgr().setBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE, true);
    // The count is set before the button is made, so it starts with its mark hidden.
    hall::theHallDataMgr->MailCount = 0;
    b.add("MessageBtnLayer");
    EXPECT_FALSE(b.s.isShown("tip_flag_img"));
    hall::theHallDataMgr->MailCount = 4;
    // The event has no values; the button takes the number from the data manager, which is
    // therefore changed first.
    b.send(E::EVENT_UNREAD_LETTER_COUNT);
    EXPECT_TRUE(b.s.isShown("tip_flag_img"));
    EXPECT_EQ(b.s.text("tip_num"), "4");
    // Both buttons name their nodes tip_flag_img and tip_num, and the stage looks nodes up by
    // name, so the first button has to go before the second is added.
    b.s.scene()->removeAllChildren();

    b.add("TaskBtnLayer");
    // A quest is finished when CurrentCount reaches EventCount, here 2 of 2, and Rewarded tells
    // whether its reward was taken. The answer below holds three finished quests, one of them
    // rewarded, so the button shows 2.
    auto quest = [](bool rewarded) {
        return core::Json{{"Events", {{{"EventCount", 2}, {"CurrentCount", 2}}}}, {"Rewarded", rewarded}};
    };
    ASSERT_TRUE(b.s.hall().http().completeWith(
        "https://api.vexo.local/v2/UserQuests",
        Buttons::ok(core::Json::array({quest(false), quest(false), quest(true)}).dump())));
    b.s.tick();
    EXPECT_EQ(b.s.text("tip_num"), "2");
    // The task dialog collects one and tells the button.
    hall::theHallDataMgr->questRewardCount = 1;
    b.send(E::EVENT_QUERY_QUEST_REWARD_COUNT);
    EXPECT_EQ(b.s.text("tip_num"), "1");
    hall::theHallDataMgr->questRewardCount = 0;
    b.send(E::EVENT_QUERY_QUEST_REWARD_COUNT);
    // At zero the whole mark goes, and no "0" is left standing.
    EXPECT_FALSE(b.s.isShown("tip_flag_img"));
}

TEST(PluginReminderViews, AFriendRequestLeavesTheDotAloneWhileTheContactDialogIsOpen) {
    Buttons b;
    // Stores today's day of the month, by the server's clock, as the last visit. Otherwise the
    // first look of the day could light the dot and blur what the events do.
    engine::UserDefault::getInstance()->setIntegerForKey("loginTime", hall::NewContactBtnLayer::serverDayOfMonth());
    auto* contact = b.add<hall::NewContactBtnLayer>("NewContactBtnLayer");
    ASSERT_NE(contact, nullptr);
    EXPECT_FALSE(contact->tipFlag()->isVisible()) << "tapped today, nothing waiting";
    // A child of the scene that happens to have the tag 1 is not the contact dialog.
    auto stranger = core::make<engine::Node>();
    // The tag alone must not count as an open dialog: with this node in the scene, a friend
    // request still lights the dot.
    stranger->setTag(hall::NewContactBtnLayer::kContactTag);
    b.s.scene()->addChild(stranger);
    b.send(E::EVENT_CONTACT_USER_VERIFY);
    EXPECT_TRUE(contact->tipFlag()->isVisible());
    ASSERT_TRUE(b.s.tap("btn"));
    b.s.tick();
    EXPECT_FALSE(contact->tipFlag()->isVisible()) << "a tap hides the dot";
    EXPECT_TRUE(hall::NewContactBtnLayer::isContactOpen());
    // Both events would normally bring up the dot, so each is sent while the dialog is open.
    b.send(E::EVENT_CONTACT_USER_VERIFY);
    b.send(E::EVENT_UNREAD_LETTER_COUNT);
    EXPECT_FALSE(contact->tipFlag()->isVisible()) << "the contact dialog is open";
    b.s.pressBack();
    b.s.advance(0.5);  // the dialog's pop-out
    EXPECT_FALSE(hall::NewContactBtnLayer::isContactOpen());
    b.send(E::EVENT_CONTACT_USER_VERIFY);
    // The same event works again once the dialog has closed, so the hold lasts only as long as the
    // dialog is open.
    EXPECT_TRUE(contact->tipFlag()->isVisible());
}

TEST(PluginReminderViews, ARedPacketTapStoresTheTaskCountSoTheSameTasksShowNoNewMark) {
    Buttons b;
    // The mark depends on comparing the open tasks with this stored number: three open against two
    // stored means something new.
    hall::theConfigMgr->_redPacketTaskCount = 2;
    auto* red = b.add<hall::RedPacketBtnLayer>("RedPacketBtnLayer");
    ASSERT_NE(red, nullptr);
    // A task in this state, with its reward not yet taken, counts as open; three of them make the
    // count of 3 used below.
    const auto open = core::Json{{"Status", 1}, {"Rewarded", false}};
    const std::string threeOpen = core::Json::array({open, open, open}).dump();
    ASSERT_TRUE(b.s.hall().http().completeWith("https://api.vexo.local/v2/UserTasks", Buttons::ok(threeOpen)));
    b.s.tick();
    auto* tip = dynamic_cast<engine::ui::ImageView*>(red->tipFlag());
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    // The button can show more than one kind of mark, so the picture is checked as well as its
    // visibility.
    EXPECT_EQ(tip->getRenderFile(), hall::RedPacketBtnLayer::kNewTaskTip);
    ASSERT_TRUE(b.s.tap("btn"));
    b.s.tick();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(hall::theConfigMgr->_redPacketTaskCount, 3);
    // The same three tasks are handed straight to the button's own handler, with no second
    // request. Now 3 is compared with the stored 3, so the mark stays hidden.
    red->onTaskTip(true, core::Json::array({open, open, open}));
    EXPECT_FALSE(tip->isVisible()) << "three tasks, three stored";
}

}  // namespace
