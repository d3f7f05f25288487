// The lobby's function buttons as a player meets them: which rows the lobby
// places per channel and VIP level, what a tap opens (or logs when its dialog
// is not built yet), and the red dots and numbers of the buttons with rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Clock.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/TimeHelper.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Btns/LobbyButtons.h"
#include "marlinor/Hall/Config/ActivityConfig.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "runtime/AristocratInfo.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

namespace E = hall::HallEventType;
namespace Q = NeritServiceString::QuestCategoryDefine;

// Clock and server time stand at the same fixed instant when a test starts. Tests of rows and taps
// build the whole lobby with lobby(); tests of a dot or a number put one button on the scene with
// alone(), so that no other button answers the events they send.
class LobbyButtonsTest : public test::LobbyFixture {
protected:
    static constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00:00 UTC
    LobbyButtonsTest() {
        // The clock takes milliseconds and the plaza seconds, both for the same moment, so dates
        // and time ranges agree whichever of the two a button reads. The app name has to be set
        // before loadModule(), which loads the tables for it.
        core::theClock().setEpochMillis(kNow * 1000);
        rt().rt().plaza().setServerTime(kNow);
        me().setId(10001);
        fishingGame(root.get());
        // The stand-alone app's tables.
        rt().rt().configMgr().setAppName("marlinor");
        SunvaleConfig::loadModule();
    }
    // The clock and the channel are global and outlast the fixture, so they are put back for the
    // tests that follow.
    ~LobbyButtonsTest() override {
        core::theClock().useRealTime();
        ConfigFilter::load("release", engine::Application::Platform::OS_LINUX);
    }
    // A mall list holding one offer, renewed at `expire`.
    static std::shared_ptr<core::Json> offersExpiringAt(int64_t expire) {
        // The three braces around mallItemId make an array holding one object. The shop counts
        // down only for a list with something in items, so an empty array here would stop the
        // count-down tests from starting.
        return std::make_shared<core::Json>(core::Json{{"expireTime", expire}, {"items", {{{"mallItemId", 79}}}}});
    }
    std::vector<std::string> listNames(int list) {
        std::vector<std::string> out;
        auto* view = engine::layout::seekWidget<engine::ui::ListView>(scene->root(), "listviewBtns" + std::to_string(list));
        for (auto* item : view->getItems()) out.push_back(item->getName());
        return out;
    }
    template <class T>
    T* placed(const std::string& name) {
        for (int list = 1; list <= 5; ++list) {
            auto* view = engine::layout::seekWidget<engine::ui::ListView>(scene->root(), "listviewBtns" + std::to_string(list));
            for (auto* item : view->getItems())
                if (item->getName() == name) return dynamic_cast<T*>(item);
        }
        return nullptr;
    }
    // A button alone on the running scene.
    template <class T>
    T* alone() {
        // The local reference ends on return, but the scene holds the button as its child, so the
        // returned pointer stays good until the button is removed. Half a second has already
        // passed when a test first looks at it.
        auto button = BtnBase::create<T>();
        stage.scene()->addChild(button.get());
        stage.advance(0.5);
        return button.get();
    }
    // Quests are kept under their id: a second call with the same id gives that quest a new state,
    // as the red-packet test does with quest 6. Without a range the quest has no time limit.
    core::RefPtr<runtime::Quest> quest(int64_t id, core::Value category, int64_t status, bool rewarded,
                                       core::RefPtr<runtime::TimeRange> range = nullptr) {
        auto q = core::make<runtime::Quest>();
        q->id = id;
        q->categoryId = std::move(category);
        q->status = status;
        q->rewarded = rewarded;
        q->timeRange = range;
        me().setQuest(q);
        return q;
    }
    void vipLevel(int64_t level) {
        auto vip = core::make<runtime::AristocratInfo>();
        vip->level = level;
        me().setAristocratInfo(1, vip);
    }
    // Gives an empty text when the child is missing or is no Text, so a wrong layout fails the
    // comparison instead of crashing the test.
    static std::string label(engine::Node* node, const char* name) {
        auto* text = dynamic_cast<engine::ui::Text*>(Utility::seekChildByName(node, name));
        return text ? text->getString() : "";
    }
    static std::string tipText(BtnBase* button) { return label(button, "numTip"); }
};

TEST_F(LobbyButtonsTest, TheRowsPlacedFollowTheChannelAndTheVipLevel) {
    struct Case {
        const char* channel;
        int64_t vip;
        std::vector<std::string> list1, list2, list4;
    };
    // Read against release at VIP 0: VIP 1 adds BtnFriend; appstore loses the month card,
    // activity, VIP, lottery, red packet and relief buttons; XiaoMi loses just the month card;
    // Vivo and ALi lose the red packets. List 3 holds the shop in all the cases and is therefore
    // checked without a column of its own.
    const std::vector<Case> cases = {
        {"release", 0, {"BtnSetting", "BtnMsg", "BtnMonthCard", "BtnActivity", "BtnSignIn"}, {"BtnBag", "BtnTask", "BtnVip", "BtnLottery"},
         {"BtnRedPkg", "BtnBank", "BtnRelief"}},
        {"release", 1, {"BtnSetting", "BtnMsg", "BtnMonthCard", "BtnActivity", "BtnSignIn"}, {"BtnBag", "BtnTask", "BtnVip", "BtnLottery"},
         {"BtnRedPkg", "BtnBank", "BtnFriend", "BtnRelief"}},
        {"appstore", 1, {"BtnSetting", "BtnMsg", "BtnSignIn"}, {"BtnBag", "BtnTask"}, {"BtnBank", "BtnFriend"}},
        // "appstore, XiaoMi" holds the name after its space.
        {"XiaoMi", 0, {"BtnSetting", "BtnMsg", "BtnActivity", "BtnSignIn"}, {"BtnBag", "BtnTask", "BtnVip", "BtnLottery"},
         {"BtnRedPkg", "BtnBank", "BtnRelief"}},
        {"Vivo", 0, {"BtnSetting", "BtnMsg", "BtnMonthCard", "BtnActivity", "BtnSignIn"}, {"BtnBag", "BtnTask", "BtnVip", "BtnLottery"},
         {"BtnBank", "BtnRelief"}},
        {"ALi", 0, {"BtnSetting", "BtnMsg", "BtnMonthCard", "BtnActivity", "BtnSignIn"}, {"BtnBag", "BtnTask", "BtnVip", "BtnLottery"},
         {"BtnBank", "BtnRelief"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " VIP " + std::to_string(c.vip));
        // Channel, tables and VIP level all have to be in place before lobby() builds the rows.
        // The tables are loaded again because the ones from the constructor were read under
        // another channel.
        ConfigFilter::load(c.channel, engine::Application::Platform::OS_ANDROID);
        SunvaleConfig::loadModule();
        vipLevel(c.vip);
        lobby();
        EXPECT_EQ(listNames(1), c.list1);
        EXPECT_EQ(listNames(2), c.list2);
        EXPECT_EQ(listNames(3), std::vector<std::string>{"BtnShop"});
        EXPECT_EQ(listNames(4), c.list4);
    }
    // List 1 fills from the right, turned round, and turns its buttons back upright.
    auto* first = engine::layout::seekWidget<engine::ui::ListView>(scene->root(), "listviewBtns1");
    // The list is turned by 180 degrees, so each of its buttons has to carry another 180 to stand
    // upright; the two add up to a full 360.
    EXPECT_EQ(first->getRotation(), 180);
    for (auto* item : first->getItems()) EXPECT_EQ(item->getRotation() + first->getRotation(), 360);
}

// With every row full (VIP 1 shows the friends button too) the buttons stand
// side by side inside the window: none covers another, and each red dot stays
// on its own button, inside the list that clips it.
TEST_F(LobbyButtonsTest, EveryRowHoldsItsButtonsSideBySideWithTheirDotsInside) {
    vipLevel(1);
    lobby();
    stage.advance(0.5);
    struct Box {
        std::string name;
        double x0, y0, x1, y1;
    };
    // Two opposite corners are taken to world space and then sorted, because list 1 is turned by
    // 180 degrees and its own (0, 0) lands at the upper right. This gives the true box for turns
    // by multiples of 90 degrees, but not for slanted ones.
    auto worldBox = [](engine::Node* node) {
        const auto size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({size.width, size.height});
        return Box{node->getName(), std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    auto inside = [](const Box& in, const Box& out) {
        // Half a unit of play, so that rounding in the world transforms does not count as sticking
        // out.
        constexpr double kSlack = 0.5;
        return in.x0 >= out.x0 - kSlack && in.y0 >= out.y0 - kSlack && in.x1 <= out.x1 + kSlack && in.y1 <= out.y1 + kSlack;
    };
    std::vector<Box> buttons;
    for (int list = 1; list <= 4; ++list) {
        auto* view = engine::layout::seekWidget<engine::ui::ListView>(scene->root(), "listviewBtns" + std::to_string(list));
        const Box area = worldBox(view);
        for (auto* item : view->getItems()) {
            SCOPED_TRACE(item->getName());
            // Measured on the btn child, not on the list item around it. The box then gets the
            // item's name, since the child's name is the same for all the buttons and would say
            // nothing in a failure message.
            Box box = worldBox(Utility::seekChildByName(item, "btn"));
            box.name = item->getName();
            EXPECT_TRUE(inside(box, area)) << "list " << list;
            EXPECT_TRUE(inside(box, Box{"window", 0, 0, 1364, 768}));
            if (auto* dot = engine::layout::seekOptionalWidget<engine::Node>(item, "imgRedDot")) {
                EXPECT_TRUE(inside(worldBox(dot), box));
            }
            buttons.push_back(box);
        }
    }
    // Keeps the pair check below from passing on a nearly empty lobby. The release rows at VIP 1
    // hold 5 + 4 + 1 + 4 = 14 buttons.
    ASSERT_GE(buttons.size(), 12u);
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const Box &a = buttons[i], &b = buttons[j];
            // Two boxes overlap only if they do so on both axes. The comparisons are strict, so
            // neighbours may touch: a button ending at x = 100 and one starting at 100 do not
            // cover each other.
            EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << a.name << " covers " << b.name;
        }
}

// Each tap opens its dialog with the values the button gives it; a dialog
// nobody has registered is logged as not built yet and nothing opens.
TEST_F(LobbyButtonsTest, ATapOpensItsDialogByClassNameOrLogsThatItIsNotBuiltYet) {
    // Both lines are needed for buttons in the table: BtnTask opens its dialog only when a common
    // quest exists, and BtnFriend is placed only from VIP 1 on.
    quest(1, int64_t{Q::QUEST_CATEGORY_COMMON}, runtime::QUEST_STATUS_ACCEPT, false);
    vipLevel(1);
    lobby();
    struct Case {
        const char* button;
        const char* dialog;
        core::Args shownWith;
        bool built = false;  // registered by the lobby: no "not built yet"
    };
    const std::vector<Case> cases = {
        {"BtnBag", "LayerBag", {int64_t{1}}},        {"BtnMsg", "LayerMail", {}},
        {"BtnMonthCard", "LayerMonthCard", {}},      {"BtnActivity", "LayerActivity", {}},
        {"BtnSignIn", "LayerSignIn", {}},            {"BtnTask", "LayerQuest", {}},
        {"BtnRedPkg", "LayerRedPkg", {int64_t{2}}},  {"BtnRelief", "LayerRelief", {}},
        {"BtnFriend", "LayerFriend", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Tapped first without a recorder, to see what the lobby itself has: either a dialog
        // appears and is taken away again, or the log names it as missing. The friends' dialog is
        // known to be registered and skips this part.
        if (!c.built) {
            test::LogLines log;
            ASSERT_TRUE(stage.tap(c.button));
            // The built ones open themselves (and go again); the others say so.
            if (auto* built = stage.scene()->getChildByName(c.dialog))
                built->removeFromParent();
            else
                EXPECT_TRUE(log.has(std::string(c.dialog) + " not built yet"));
        }
        // From here the recorder answers to the dialog's name, so the second tap shows which
        // values the button passes on, whether or not a real dialog exists.
        record(c.dialog);
        ASSERT_TRUE(stage.tap(c.button));
        ASSERT_TRUE(opened.count(c.dialog));
        EXPECT_TRUE(opened[c.dialog]->shown);
        EXPECT_EQ(opened[c.dialog]->shownWith, c.shownWith);
        EXPECT_EQ(opened[c.dialog]->getParent(), stage.scene());
        closeOpened();
    }
    // The bank's login shows itself behind the waiting layer.
    record("LayerLoginBank");
    // Unlike the dialogs above, the login is added hidden, with the waiting layer up in its place.
    // That layer is taken down before the shop and VIP are tapped.
    ASSERT_TRUE(stage.tap("BtnBank"));
    EXPECT_FALSE(opened["LayerLoginBank"]->shown);
    EXPECT_NE(rt().waitingLayer(), nullptr);
    runtime::WaitingLayer::show(false);
    // Shop and VIP are named operations.
    test::LogLines log;
    stage.tap("BtnShop");
    stage.tap("BtnVip");
    EXPECT_TRUE(log.has("LayerShop.showWithPageId not built yet"));
    EXPECT_TRUE(log.has("LayerVip.showLayer not built yet"));
}

TEST_F(LobbyButtonsTest, QuestCountsKeepTheCategoryInItsTimeAndCountWhatWaitsForItsReward) {
    const int64_t done = runtime::QUEST_STATUS_ACCEPT + 1;
    auto past = core::make<runtime::TimeRange>(kNow - 100, kNow - 10);
    auto open = core::make<runtime::TimeRange>(kNow - 100, kNow + 100);
    // Of these seven, 1, 2 and 7 count: common, finished, unrewarded and in their time, giving 3.
    // Quest 3 has its reward and 5 is only accepted, so they are kept but not counted. Quest 4 is
    // dropped as its time is over, and 6 belongs to another category, which leaves five kept.
    quest(1, int64_t{Q::QUEST_CATEGORY_COMMON}, done, false);
    quest(2, core::Value("0"), done, false, open);              // the category as a text
    quest(3, int64_t{Q::QUEST_CATEGORY_COMMON}, done, true);   // rewarded
    quest(4, int64_t{Q::QUEST_CATEGORY_COMMON}, done, false, past);
    quest(5, int64_t{Q::QUEST_CATEGORY_COMMON}, runtime::QUEST_STATUS_ACCEPT, false);
    quest(6, int64_t{Q::QUEST_CATEGORY_RED}, runtime::QUEST_STATUS_ACCEPT, false);
    quest(7, core::Value("red"), done, false);                  // no number: category 0
    auto* task = alone<BtnTask>();
    EXPECT_EQ(tipText(task), "3");
    EXPECT_TRUE(task->isTipVisible());
    EXPECT_EQ(task->keptQuests().size(), 5u);
    auto* redPkg = alone<BtnRedPkg>();
    EXPECT_FALSE(redPkg->isTipVisible());

    // The red packets' centre opens on its task page once a red-packet quest waits.
    record("LayerRedPkg");
    stage.tap("BtnRedPkg");
    // Page 2 while quest 6 is merely accepted; once it is finished and waits for its reward, the
    // same tap passes 1.
    EXPECT_EQ(opened["LayerRedPkg"]->shownWith, core::Args{int64_t{2}});
    closeOpened();
    quest(6, int64_t{Q::QUEST_CATEGORY_RED}, done, false);
    // The event carries no quest. It makes the button count again from the user's quests, so quest
    // 6 has to be changed before it is sent.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_QUEST_UPDATE_PROGRESS);
    EXPECT_EQ(tipText(redPkg), "1");
    stage.tap("BtnRedPkg");
    EXPECT_EQ(opened["LayerRedPkg"]->shownWith, core::Args{int64_t{1}});
}

TEST_F(LobbyButtonsTest, TheTaskButtonOpensOnlyWithACommonQuestAndInABattleForItsGame) {
    record("LayerQuest");
    auto* task = alone<BtnTask>();
    stage.tap("BtnTask");
    EXPECT_FALSE(opened.count("LayerQuest")) << "no common quest: the tap only recounts";
    // The new quest is added without an event, so the button still works from its old, empty
    // count. The next tap finds that count empty and only refreshes it; the tap after that opens
    // the dialog.
    quest(1, int64_t{Q::QUEST_CATEGORY_COMMON}, runtime::QUEST_STATUS_ACCEPT, false);
    stage.tap("BtnTask");
    EXPECT_FALSE(opened.count("LayerQuest")) << "the tap before counted it";
    EXPECT_EQ(task->keptQuests().size(), 1u);
    stage.tap("BtnTask");
    ASSERT_TRUE(opened.count("LayerQuest"));
    EXPECT_TRUE(opened["LayerQuest"]->created.empty());
    closeOpened();
    // In the lobby the dialog is created without arguments; in a battle it gets the id of the
    // running game, so both scene and game id are set before the tap.
    hall::theHallDataMgr->runningScene = "gameScene";
    rt().rt().configMgr().setGameId(416);
    stage.tap("BtnTask");
    ASSERT_TRUE(opened.count("LayerQuest"));
    EXPECT_EQ(opened["LayerQuest"]->created, core::Args{int64_t{416}});
}

TEST_F(LobbyButtonsTest, TheFriendsDotByDateRequestsMailAndNeverWhileTheFriendsAreOpen) {
    auto& storage = *engine::UserDefault::getInstance();
    // The stored date's last two digits are the day of the month. On the 1st, the third case
    // therefore stores 1, which must not pass for today.
    const int64_t today = TimeHelper::localDate(kNow);
    struct Case {
        const char* what;
        int64_t stored;
        bool requests;
        bool dot;
    };
    // A stored day of the month alone (the same day of another month) is not today.
    const std::vector<Case> cases = {{"stored today", today, false, false},
                                     {"never tapped", 0, false, true},
                                     {"same day of the month only", today % 100, false, true},
                                     {"today, a pending request", today, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Date and pending requests are set before the button is created, because the dot is
        // checked straight afterwards with no event sent. The last case shows that a pending
        // request wins over having tapped today.
        storage.setIntegerForKey(BtnFriend::dateKey(), c.stored);
        hall::theHallDataMgr->verifyContacts =
            c.requests ? std::make_shared<core::Json>(core::Json::array({1})) : nullptr;
        auto* friends = alone<BtnFriend>();
        EXPECT_EQ(friends->isTipVisible(), c.dot);
        friends->removeFromParent();
    }
    hall::theHallDataMgr->verifyContacts = nullptr;
    storage.setIntegerForKey(BtnFriend::dateKey(), today);
    auto* friends = alone<BtnFriend>();
    ASSERT_FALSE(friends->isTipVisible());
    // With today stored and no contacts pending, the event alone has to turn the dot on.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_CONTACT_USER_VERIFY);
    EXPECT_TRUE(friends->isTipVisible());

    // The tap stores today, hides the dot and opens the friends (tag 1); a
    // request meanwhile leaves the dot off; the layer's callback shows it.
    record("LayerFriend");
    stage.tap("BtnFriend");
    EXPECT_FALSE(friends->isTipVisible());
    EXPECT_EQ(storage.getIntegerForKey(BtnFriend::dateKey()), today);
    ASSERT_TRUE(opened.count("LayerFriend"));
    EXPECT_EQ(stage.scene()->getChildByTag(BtnFriend::kLayerTag), opened["LayerFriend"]);
    // Both events would light or refresh the dot if the friends were closed; the first one did so
    // a moment ago. While the layer is open they must leave it off.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_CONTACT_USER_VERIFY);
    hall::theHallEventMgr->sendUiHandler(E::EVENT_UNREAD_LETTER_COUNT);
    EXPECT_FALSE(friends->isTipVisible());
    // The button hands the layer a callback as its first creation argument. Calling it shows the
    // dot even though the layer is still on the scene, so this path is not held back as the events
    // are.
    auto* callback = core::arg(opened["LayerFriend"]->created, 0).as<LobbyCallback>();
    ASSERT_NE(callback, nullptr);
    (*callback)();
    EXPECT_TRUE(friends->isTipVisible());
}

// The activity dot is decided once every activity with a request has
// answered, by the answers' summed counts; a day without a tap shows it first.
TEST_F(LobbyButtonsTest, TheActivityDotWaitsForEveryAnswerAndSumsTheirCounts) {
    // Activities 11 and 12 have a request and 13 has none, so two answers complete the set and 13
    // is not waited for.
    theSunvaleConfig->set("ActiveConfig", std::make_shared<core::Json>(core::Json{
                                              {"activityApi", {{"11", {{"request", "rewardshare"}}}, {"12", {{"request", "recall"}}}}}}));
    // The config is a single shared instance, deleted here so that the next use builds it from the
    // tables just set. Today's date as the last click keeps the dot of an untapped day out of the
    // way.
    ActivityConfig::deleteInstance();
    hall::theConfigMgr->getActivityJson() =
        core::Json::array({{{"activityId", 11}}, {{"activityId", 12}}, {{"activityId", 13}}});
    hall::theConfigMgr->_lastActiveClickDate = core::theClock().localDateX();
    auto* activity = alone<BtnActivity>();
    ActivityConfig* config = ActivityConfig::getInstance();
    EXPECT_FALSE(activity->isTipVisible()) << "tapped today";
    // The last argument is the count that is summed: 2 + 0 lights the dot when the second answer
    // arrives. The next two answers form a new set whose sum is 0, so nothing is carried over from
    // the first.
    config->answer(11, 1, 2);
    EXPECT_FALSE(activity->isTipVisible()) << "one answer of two";
    config->answer(12, 0, 0);
    EXPECT_TRUE(activity->isTipVisible()) << "both in: 2 things wait";
    config->answer(11, 0, 0);
    config->answer(12, 0, 0);
    EXPECT_FALSE(activity->isTipVisible()) << "the next complete set decides anew";
    activity->removeFromParent();
    // Deleted again so that no answers remain. With an empty activity list there is nothing to
    // wait for, and the empty click date alone decides the dot.
    ActivityConfig::deleteInstance();
    hall::theConfigMgr->_lastActiveClickDate = "";
    hall::theConfigMgr->getActivityJson() = core::Json::array();
    EXPECT_TRUE(alone<BtnActivity>()->isTipVisible()) << "not tapped today, nothing asked";
}

TEST_F(LobbyButtonsTest, TheMailDotShowsTheUnreadCount) {
    hall::theHallDataMgr->MailCount = 3;
    auto* mail = alone<BtnMsg>();
    EXPECT_TRUE(mail->isTipVisible());
    EXPECT_EQ(tipText(mail), "3");
    // The event brings no number; the button reads MailCount, which must therefore change before
    // the event is sent.
    hall::theHallDataMgr->MailCount = 0;
    hall::theHallEventMgr->sendUiHandler(E::EVENT_UNREAD_LETTER_COUNT);
    EXPECT_FALSE(mail->isTipVisible());
}

// The count-down shows hours, minutes and seconds of what is left (not the
// days); once the time is up it asks for a new list, then waits longer and
// longer between requests instead of asking every second.
TEST_F(LobbyButtonsTest, TheMysteryShopCountsDownAndBacksOffWhenTheTimeIsUp) {
    // The first value is 25 hours, one minute and one second; the whole day falls away and leaves
    // 01:01:01. A time already past is held at zero instead of counting below it.
    EXPECT_EQ(BtnMysteryShop::timeLeftText(86400 + 3600 + 60 + 1), "01:01:01");
    EXPECT_EQ(BtnMysteryShop::timeLeftText(-5), "00:00:00");
    auto* shop = alone<BtnMysteryShop>();
    EXPECT_TRUE(has(heard(), "SendMallQueryItemList(1)"));
    hall::theHallDataMgr->mysteryShopItems = offersExpiringAt(kNow + 3);
    hall::theHallEventMgr->sendUiHandler(E::EVENT_MALL_QUERY_ITEM_LIST);
    EXPECT_EQ(label(shop, "numTime"), "00:00:03");
    // Slightly more than a second, so that the one-second step has surely run.
    stage.advance(1.01);
    EXPECT_EQ(label(shop, "numTime"), "00:00:02");
    // Called only to empty the record, so that requests sent before the loop are not counted in
    // it.
    heard();
    std::vector<int> askedAt;
    for (int second = 1; second <= 40; ++second) {
        stage.advance(1);
        for (const auto& r : heard())
            if (r == "SendMallQueryItemList(1)") askedAt.push_back(second);
    }
    // Two seconds are left when the loop starts, so the first request falls in second 2. The waits
    // after it are 5, 10 and 20 seconds, doubling each time; the next would come after 40, beyond
    // the loop.
    EXPECT_EQ(askedAt, (std::vector<int>{2, 7, 17, 37}));
    // A list with a later renewal starts the count again.
    hall::theHallDataMgr->mysteryShopItems = offersExpiringAt(core::theClock().epochSeconds() + 90061);
    hall::theHallEventMgr->sendUiHandler(E::EVENT_MALL_QUERY_ITEM_LIST);
    EXPECT_EQ(label(shop, "numTime"), "01:01:01");
}

// A list that holds no offers (whatever its renewal time) shows no count and,
// its renewal being past, does not start asking every second either.
TEST_F(LobbyButtonsTest, TheMysteryShopCountsNothingDownAfterAListWithoutOffers) {
    // The first list is past its renewal, the second has a future renewal but no items, and the
    // third is an array without either field, so reading expireTime must not be taken for granted.
    const std::vector<std::pair<const char*, core::Json>> lists = {
        {"empty items", {{"expireTime", kNow - 5}, {"items", core::Json::array()}}},
        {"no items", {{"expireTime", kNow + 60}}},
        {"bare empty list", core::Json::array()},
    };
    for (const auto& [what, list] : lists) {
        SCOPED_TRACE(what);
        auto* shop = alone<BtnMysteryShop>();
        const std::string before = label(shop, "numTime");
        heard();
        hall::theHallDataMgr->mysteryShopItems = std::make_shared<core::Json>(list);
        hall::theHallEventMgr->sendUiHandler(E::EVENT_MALL_QUERY_ITEM_LIST);
        // Three seconds leave room for several one-second steps: a running count would have
        // changed the label, and an expired one would have asked for a new list.
        stage.advance(3.01);
        EXPECT_EQ(label(shop, "numTime"), before);
        EXPECT_FALSE(has(heard(), "SendMallQueryItemList(1)"));
        // Offers arriving later start it.
        hall::theHallDataMgr->mysteryShopItems = offersExpiringAt(core::theClock().epochSeconds() + 61);
        hall::theHallEventMgr->sendUiHandler(E::EVENT_MALL_QUERY_ITEM_LIST);
        EXPECT_EQ(label(shop, "numTime"), "00:01:01");
        // Removed so that this shop, which is now counting, neither answers the next case's event
        // nor sends requests into its record.
        shop->removeFromParent();
    }
}

TEST_F(LobbyButtonsTest, ReliefMovesWhileAClaimWaitsAndLotteryShowsItsDraws) {
    auto* relief = alone<BtnRelief>();
    (void)relief;
    GameEvents::postEvent(GameEvents::UpdateReliefStatus.id, int64_t{0});
    // Searched in the whole scene, which is why the lottery button is added only after this part.
    // Status 0 sets the animation going and status 1 stops it.
    auto* ani = Utility::seekAniByName(stage.scene(), "aniBtn");
    ASSERT_NE(ani, nullptr);
    EXPECT_TRUE(ani->isPlaying());
    GameEvents::postEvent(GameEvents::UpdateReliefStatus.id, int64_t{1});
    EXPECT_FALSE(ani->isPlaying());

    auto* lottery = alone<BtnLottery>();
    // The label takes the count of the entry with Id 47, which is 2: not the first entry's 9 and
    // not the sum of 11. A later tip event with a count of 0 hides it again.
    hall::theHallEventMgr->sendUiHandler(
        E::EVENT_USER_LOGIN_INFO, {true, core::Json{{"Lottery", {{{"Id", 3}, {"Count", 9}}, {{"Id", 47}, {"Count", 2}}}}}});
    EXPECT_EQ(tipText(lottery), "2");
    EXPECT_TRUE(lottery->isTipVisible());
    GameEvents::postEvent(GameEvents::ShowLotteryTip.id, core::Json{{"tipCount", 0}});
    EXPECT_FALSE(lottery->isTipVisible());
}

}  // namespace
}  // namespace marlinor
