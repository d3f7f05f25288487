// The activity centre and its pages: which entries are listed, the page cache,
// an entry the server refuses, the exchange page's buttons and replies, the mystery shop's price table,
// offers, purchase and expiry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../hall/uibehave_3/HallAppStage.h"
#include "../../hall/uibehave_3/ui/AccountWebApi.h"
#include "activities/uibehave_3/ActivityLayer.h"
#include "activities/uibehave_3/ActivityPages.h"
#include "activities/uibehave_3/BindMobileGift.h"
#include "activities/uibehave_3/TaskProgress.h"
#include "activities/uibehave_3/MysteryShop.h"
#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "support/core/LogLines.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "engine/ui/Text.h"
#include "runtime/ItemPrototype.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/UserItem.h"

namespace {

using hall::test::HallAppStage;
using hall::test::WebApiOn;
namespace E = hall::HallEventType;
using engine::layout::seekWidget;

constexpr int64_t kNow = 1'800'000'000;  // 2027-01-15, away from any window's edge

std::vector<int64_t> ids(const core::Json& list) {
    std::vector<int64_t> out;
    for (const auto& e : list) out.push_back(e["activityId"].get<int64_t>());
    return out;
}

TEST(ActivityList, ChannelAndWindowDecideWhatIsListedWithoutChangingTheList) {
    struct Case {
        const char* what;
        const char* entry;  // one entry, activityId 1
        bool listed;
    };
    const Case cases[] = {
        {"all", R"({"channels": "all"})", true},
        {"absent", R"({})", false},
        {"empty list", R"({"channels": []})", false},
        {"exact name", R"({"channels": ["huawei", "XiaoMi"]})", true},
        {"a shorter part only", R"({"channels": ["Xiao"]})", false},
        {"window holds now", R"({"channels": "all", "showTimeRange": "2027-01-01 00:00:00~2027-12-31 00:00:00"})", true},
        {"window not yet open", R"({"channels": "all", "showTimeRange": "2027-06-01 00:00:00~2027-12-31 00:00:00"})", false},
        {"unparsable window", R"({"channels": "all", "showTimeRange": "soon"})", false},
        {"empty window", R"({"channels": "all", "showTimeRange": ""})", true},
    };
    for (const auto& c : cases) {
        core::Json entry = core::Json::parse(c.entry);
        entry["activityId"] = 1;
        const core::Json list = core::Json::array({entry});
        const core::Json before = list;
        EXPECT_EQ(hall::activity::listedEntries(list, "XiaoMi", kNow).size(), c.listed ? 1u : 0u) << c.what;
        EXPECT_EQ(list, before) << c.what << ": the shared list is left as it is";
    }
    // A window that opens later lists its entry once it has opened, in the same run.
    const core::Json later = core::Json::parse(
        R"([{"activityId": 5, "channels": "all", "showTimeRange": "2027-06-01 00:00:00~2027-12-31 00:00:00"}])");
    EXPECT_TRUE(hall::activity::listedEntries(later, "XiaoMi", kNow).empty());
    EXPECT_EQ(ids(hall::activity::listedEntries(later, "XiaoMi", kNow + 200 * 86400)), std::vector<int64_t>{5});
}

TEST(ActivityList, AnEntryWithoutTypeIsShownByTheKindOfItsIdAndUnknownKindsMakeNoPage) {
    const auto listed = hall::activity::listedEntries(
        core::Json::parse(R"([{"activityId": 3, "channels": "all"}, {"activityId": 8, "activityType": 41001, "channels": "all"}])"),
        "any", kNow);
    EXPECT_EQ(listed[0]["activityType"], 3);
    EXPECT_EQ(listed[1]["activityType"], 41001);
    for (int64_t type : {0, 1, 2, 3, 5, 6, 7, 9, 41001}) EXPECT_TRUE(hall::activity::hasPage(type)) << type;
    for (int64_t type : {4, 8, 99}) {
        EXPECT_FALSE(hall::activity::hasPage(type)) << type;
        EXPECT_EQ(hall::activity::createPage(type, core::Json::object()), nullptr) << type;
    }
}

struct CentreStage {
    HallAppStage s;
    WebApiOn web{s};
    hall::ActivityLayer* centre = nullptr;
    int itemChanged = 0;
    core::RefPtr<core::Ref> listener = core::make<core::Ref>();
    CentreStage() {
        core::theClock().setEpochMillis(kNow * 1000);
        hall::theHallEventMgr->registerUiHandler(E::EVENT_ACTIVITY_ITEM_CHANGED, listener.get(),
                                                 [this](const core::Args&) { ++itemChanged; });
        auto layer = hall::ActivityLayer::create();
        centre = layer.get();
        s.scene()->addChild(layer);
        s.advance(0.5);
    }
    ~CentreStage() { hall::theHallEventMgr->removeUiHandler(listener.get()); }
    engine::ui::Button* button(const char* name) { return seekWidget<engine::ui::Button>(s.scene(), name); }
    // The web API answers the newest request.
    void reply(const char* body) {
        engine::HttpReply r;
        r.status = 200;
        r.body = body;
        ASSERT_TRUE(s.hall().http().completeNewest(r));
        s.tick();
    }
};

TEST(ActivityCentre, PagesAreMadeOnceAndShownAgainFromTheCacheAsTheSelectionMoves) {
    CentreStage c;
    EXPECT_EQ(c.centre->selectedId(), 1);
    engine::Node* first = c.centre->cachedPage(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(c.centre->currentPage(), first);
    c.s.tap("activity_item_1");  // the selected item takes no tap
    EXPECT_EQ(c.itemChanged, 0);
    ASSERT_TRUE(c.s.tap("activity_item_2"));
    EXPECT_EQ(c.itemChanged, 1);
    EXPECT_FALSE(first->isVisible());
    ASSERT_TRUE(c.s.tap("activity_item_1"));
    EXPECT_EQ(c.centre->cachedPage(1), first) << "the page made the first time";
    EXPECT_TRUE(first->isVisible());
    // An advert's id moves the selection; an id not listed changes nothing.
    c.centre->showActivityLayer(8);
    EXPECT_EQ(c.centre->selectedId(), 8);
    c.centre->showActivityLayer(12345);
    EXPECT_EQ(c.centre->selectedId(), 8);
    EXPECT_EQ(c.centre->currentPage(), c.centre->cachedPage(8));
}

TEST(ActivityCentre, AnEntryWhoseTaskListTheServerRefusesLeavesTheListAndNothingElseChanges) {
    struct Case {
        const char* what;
        int status;
        const char* reply;
        bool listed;
    };
    const Case cases[] = {
        {"a task list", 200, R"([{"TaskId": 1, "Status": 1, "Events": [{"EventCount": 10, "CurrentCount": 2}]}])", true},
        {"an empty list", 200, "[]", true},
        {"a refusal with its message", 200, R"({"IsSuccess": false, "Message": "活动已结束"})", false},
        {"a refusal without a message", 200, R"({"IsSuccess": false})", false},
        {"an object that refuses nothing", 200, R"({"Message": "?"})", true},
        {"a failed request", 500, "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CentreStage c;
        auto* list = seekWidget<engine::ui::ListView>(c.s.scene(), "activity_list");
        const size_t items = list->getItemCount();
        ASSERT_TRUE(c.s.tap("activity_item_5"));
        c.s.advance(0.1);
        const auto* sent = hall::test::lastSent(c.s, "/v2/Activity/501?");
        ASSERT_NE(sent, nullptr);
        core::test::LogLines log;
        engine::HttpReply reply;
        reply.status = k.status;
        reply.body = k.reply;
        ASSERT_TRUE(c.s.hall().http().completeWith(sent->url, reply));
        c.s.tick();
        EXPECT_EQ(c.s.isShown("activity_item_5"), k.listed);
        EXPECT_EQ(list->getItemCount(), k.listed ? items : items - 1);
        EXPECT_EQ(log.count("activity 5:"), k.listed ? 0 : 1);
        EXPECT_EQ(c.centre->currentPage(), c.centre->cachedPage(5)) << "the page shown stays";
        // Another entry is chosen as before; the refused one is no longer shown by id.
        ASSERT_TRUE(c.s.tap("activity_item_1"));
        EXPECT_EQ(c.centre->selectedId(), 1);
        c.centre->showActivityLayer(5);
        EXPECT_EQ(c.centre->currentPage(), c.centre->cachedPage(k.listed ? 5 : 1));
    }
}

TEST(ActivityRuleLayer3, TheCheckEnablesItsButtonsAndAnExchangeIsOneAtATime) {
    CentreStage c;
    ASSERT_TRUE(c.s.tap("activity_item_3"));
    c.s.advance(0.1);
    ASSERT_FALSE(c.s.hall().http().sent().empty());
    EXPECT_NE(c.s.hall().http().sent().back().url.find("/v2/Activity/201708/Check"), std::string::npos);
    for (const char* b : {"btn_1", "btn_2", "btn_3"}) EXPECT_FALSE(c.button(b)->isEnabled()) << b;
    c.reply(R"({"IsSuccess": true, "Items": [{"Type": 1, "Check": true}, {"Type": 2, "Check": false},
                                    {"Type": 3, "Check": true}, {"Type": 9, "Check": true}]})");
    EXPECT_TRUE(c.button("btn_1")->isEnabled());
    EXPECT_FALSE(c.button("btn_2")->isEnabled());
    EXPECT_TRUE(c.button("btn_3")->isEnabled());
    const size_t before = c.s.hall().http().sent().size();
    ASSERT_TRUE(c.s.tap("btn_3"));
    ASSERT_TRUE(c.s.tap("btn_1"));
    c.s.advance(0.1);
    EXPECT_EQ(c.s.hall().http().sent().size(), before + 1) << "a second exchange waits for the first's reply";
    c.reply(R"({"IsSuccess": true})");
    EXPECT_FALSE(c.button("btn_3")->isEnabled());
    EXPECT_TRUE(c.button("btn_1")->isEnabled());
    c.s.advance(0.5);
    EXPECT_EQ(c.s.text("rewards_name"), "电影票");
}

TEST(MysteryShopTable, EveryRowCreditsItsTiersBaseWithItsBonus) {
    const std::vector<std::vector<int64_t>> credits = {
        {13500, 14000, 14500, 15000},         {40500, 42000, 43500, 45000},         {75000, 78000, 81000, 84000},
        {100000, 104000, 108000, 112000},     {138000, 144000, 150000, 156000},     {207000, 216000, 225000, 234000},
        {287500, 300000, 312500, 325000},     {345000, 360000, 375000, 390000},     {440000, 460000, 480000, 500000},
        {660000, 690000, 720000, 750000},     {968000, 1012000, 1056000, 1100000},  {1344000, 1408000, 1472000, 1536000},
        {1764000, 1848000, 1932000, 2016000}, {3024000, 3168000, 3312000, 3456000},
    };
    const char* names[] = {"1万金蛋",  "3万金蛋",  "6万金蛋",  "8万金蛋",   "12万金蛋",  "18万金蛋",  "25万金蛋",
                           "30万金蛋", "40万金蛋", "60万金蛋", "88万金蛋", "128万金蛋", "168万金蛋", "288万金蛋"};
    for (int64_t id = 79; id <= 134; ++id) {
        const size_t tier = static_cast<size_t>(id - 79) / 4, k = static_cast<size_t>(id - 79) % 4;
        auto row = hall::mystery_shop::mysteryShopCfg(id);
        ASSERT_TRUE(row) << id;
        EXPECT_EQ(row->price, credits[tier][k]) << id;
        EXPECT_EQ(row->name, names[tier]) << id;
        EXPECT_EQ(row->image, "activities/uibehave_3/images/mystery_shop/wealth/" + std::to_string(tier / 2 + 1) + ".png")
            << id;
    }
    EXPECT_FALSE(hall::mystery_shop::mysteryShopCfg(78));
    EXPECT_FALSE(hall::mystery_shop::mysteryShopCfg(135));
    const auto t = hall::mystery_shop::offerTexts(*hall::mystery_shop::mysteryShopCfg(79), 10);
    EXPECT_EQ(t.count, "0.35");
    EXPECT_EQ(t.percent, "35.");
    EXPECT_EQ(hall::mystery_shop::question(10, "1万金蛋"), "是否花费10V币购买1万金蛋?");
}

struct ShopStage : CentreStage {
    static void store(const char* offers, int64_t expire) {
        auto list = std::make_shared<core::Json>(core::Json::parse(offers));
        (*list)["day"] = 0;
        (*list)["updateHour"] = 4;
        (*list)["expireTime"] = expire;
        hall::theHallDataMgr->mysteryShopItems = list;
    }
    size_t listRequests() { return s.runtime().backend().requestsNamed("SendMallQueryItemList").size(); }
};

TEST(ActivityRuleLayer41001, AnOfferShowsItsBonusAndTurnsSoldOutAfterItsLastPurchase) {
    ShopStage c;
    c.store(R"({"items": [{"mallItemId": 79, "price": 10, "userPurchasableTimes": 1},
                          {"mallItemId": 5, "price": 1, "userPurchasableTimes": 1}]})",
            kNow + 3600);
    ASSERT_TRUE(c.s.tap("activity_item_8"));
    c.s.advance(0.2);
    EXPECT_EQ(c.listRequests(), 0u) << "the store's offers are shown at once";
    EXPECT_EQ(c.s.text("numWealth"), "1万金蛋");
    EXPECT_EQ(c.s.text("numPresent"), "35.");
    EXPECT_EQ(c.s.text("numTime"), "4");
    EXPECT_TRUE(c.s.isShown("imgToday"));
    // A result that answers no purchase of this page changes nothing.
    c.s.runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, core::Value(0));
    EXPECT_FALSE(c.s.isShown("imgSellOut"));
    ASSERT_TRUE(c.s.tap("btnBuy"));
    c.s.advance(0.2);
    ASSERT_TRUE(c.s.tap("btn_ok"));
    EXPECT_EQ(c.s.runtime().lastRequest(), "SendBuyMallItem(79, 1, 0)");
    c.s.runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, core::Value(0));
    c.s.advance(0.5);
    EXPECT_TRUE(c.s.isShown("imgSellOut"));
    EXPECT_FALSE(c.button("btnBuy")->isEnabled());
    EXPECT_EQ(c.s.text("wealth_atlas"), "/13500");
}

TEST(ActivityRuleLayer41001, AnExpiredOfferAsksForOneNewList) {
    ShopStage c;
    c.store(R"({"items": [{"mallItemId": 79, "price": 10, "userPurchasableTimes": 1}]})", kNow - 1);
    ASSERT_TRUE(c.s.tap("activity_item_8"));
    c.s.advance(5);
    EXPECT_EQ(c.listRequests(), 1u);
}

TEST(BindMobileGift, DaysLeftInTheMonthCountToday) {
    struct Case {
        int year, month, day, left;
    };
    const Case cases[] = {{2027, 1, 31, 1}, {2027, 4, 30, 1}, {2027, 4, 1, 30}, {2024, 2, 1, 29},
                          {2023, 2, 1, 28},  {1900, 2, 1, 28}, {2000, 2, 1, 29}, {2027, 12, 15, 17}};
    for (const Case& c : cases)
        EXPECT_EQ(hall::bind_gift::getRemainDay(c.year, c.month, c.day), c.left) << c.year << "-" << c.month << "-" << c.day;
}

TEST(BindMobileGift, TheCheckDecidesThePanelsAndAnOwnedCannonShowsBeforeBinding) {
    CentreStage c;
    auto cannon = core::make<runtime::UserItem>();
    cannon->id = hall::bind_gift::kCannonItem;
    cannon->count = 1;
    runtime::theMyself->setItem(cannon);
    auto page = hall::bind_gift::createPage();
    c.s.scene()->addChild(page);
    const auto* sent = c.s.hall().http().sent().empty() ? nullptr : &c.s.hall().http().sent().back();
    ASSERT_NE(sent, nullptr);
    EXPECT_NE(sent->url.find("/v2/Activity/BindMobileAct/Check?uid="), std::string::npos) << sent->url;
    engine::HttpReply reply;
    reply.status = 200;
    reply.body = R"({"IsSuccess": true, "BindMobile": false, "Reward1Received": false, "Reward2Received": true})";
    ASSERT_TRUE(c.s.hall().http().completeWith(sent->url, reply));
    c.s.tick();
    auto* left = seekWidget<engine::Node>(page.get(), "panelLeftItem");
    auto* right = seekWidget<engine::Node>(page.get(), "panelRightItem");
    EXPECT_TRUE(seekWidget<engine::Node>(left, "btnBindMobile")->isVisible());
    EXPECT_TRUE(seekWidget<engine::Node>(right, "btnBindMobile")->isVisible());
    EXPECT_FALSE(seekWidget<engine::Node>(left, "btnReceive")->isVisible());
    EXPECT_EQ(seekWidget<engine::ui::ImageView>(left, "imgReceived")->getRenderFile(),
              "activities/uibehave_3/images/BindMobile/imgAlreadyOwned.png");
    EXPECT_FALSE(seekWidget<engine::Node>(right, "btnReceive")->isVisible());
    EXPECT_TRUE(seekWidget<engine::Node>(right, "receiveTime")->isVisible());
    EXPECT_EQ(seekWidget<engine::ui::ImageView>(right, "imgReceiveTime")->getRenderFile(),
              "activities/uibehave_3/images/BindMobile/imgReceiveNextMonth.png");
}

// The bind and claim buttons of a panel share one spot: only one of them is
// ever shown, the claim button once a number is bound.
TEST(BindMobileGift, OneButtonASpotTheClaimOnlyOnceANumberIsBound) {
    struct Case {
        const char* reply;
        bool bind, claimLeft, claimRight;
    } cases[] = {
        {nullptr, true, false, false},  // no answer yet: the layout's state
        {R"({"IsSuccess": true, "BindMobile": false})", true, false, false},
        {R"({"IsSuccess": true, "BindMobile": true})", false, true, true},
        {R"({"IsSuccess": true, "BindMobile": true, "Reward1Received": true, "Reward2Received": true})", false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reply ? k.reply : "no reply");
        CentreStage c;
        auto page = hall::bind_gift::createPage();
        c.s.scene()->addChild(page);
        if (k.reply) {
            engine::HttpReply reply;
            reply.status = 200;
            reply.body = k.reply;
            ASSERT_TRUE(c.s.hall().http().completeWith(c.s.hall().http().sent().back().url, reply));
        }
        c.s.tick();
        auto* left = seekWidget<engine::Node>(page.get(), "panelLeftItem");
        auto* right = seekWidget<engine::Node>(page.get(), "panelRightItem");
        EXPECT_EQ(seekWidget<engine::Node>(left, "btnBindMobile")->isVisible(), k.bind);
        EXPECT_EQ(seekWidget<engine::Node>(right, "btnBindMobile")->isVisible(), k.bind);
        EXPECT_EQ(seekWidget<engine::Node>(left, "btnReceive")->isVisible(), k.claimLeft);
        EXPECT_EQ(seekWidget<engine::Node>(right, "btnReceive")->isVisible(), k.claimRight);
        if (!k.bind) continue;
        // Bound through the bind dialog: the claims take the bind buttons' place.
        c.s.stage().tap(engine::test::Stage::centreOf(*seekWidget<engine::Node>(left, "btnBindMobile")));
        hall::theHallEventMgr->sendUiHandler(E::EVENT_BINGD_MOBILE_SUCCESS);
        c.s.tick();
        EXPECT_FALSE(seekWidget<engine::Node>(left, "btnBindMobile")->isVisible());
        EXPECT_FALSE(seekWidget<engine::Node>(right, "btnBindMobile")->isVisible());
        EXPECT_TRUE(seekWidget<engine::Node>(left, "btnReceive")->isVisible());
        EXPECT_TRUE(seekWidget<engine::Node>(right, "btnReceive")->isVisible());
    }
}

// A milestone's rewards by kind: wealth with its amount, an item by its shipped
// picture and name, any other kind (a ticket too) by the default picture and
// the row's own name; its claim sends every field in the form body, and the
// claim reply's pop-up pictures the tickets it gives.
TEST(TaskProgress, RewardRowsFollowTheirKindAndAClaimSendsAForm) {
    CentreStage c;
    auto proto = core::make<runtime::ItemPrototype>();
    proto->itemId = 1;
    proto->name = "喇叭";
    runtime::theObjectMgr->addItemPrototype(proto);
    auto page = hall::task_progress::createPage(core::Json::parse(R"({"activityId": 9, "urlId": 37, "gameId": 410})"));
    c.s.scene()->addChild(page);
    const auto* list = c.s.hall().http().sent().empty() ? nullptr : &c.s.hall().http().sent().back();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->url.find("/v2/Activity/37?"), std::string::npos) << list->url;
    engine::HttpReply reply;
    reply.status = 200;
    reply.body = R"([{"TaskId": 5, "Status": 2, "Rewarded": false, "Events": [{"EventCount": 10, "CurrentCount": 10}],
        "Package": {"Name": "礼包", "PackageItem": [{"PackageType": 0, "Param1": 500, "Name": "金蛋"},
        {"PackageType": 2, "Param1": 1, "Name": "道具"}, {"PackageType": 4, "Param1": 3, "Name": "三张奖券"}]}}])";
    ASSERT_TRUE(c.s.hall().http().completeWith(list->url, reply));
    c.s.tick();
    auto* rewards = seekWidget<engine::ui::ListView>(page.get(), "reward_list");
    ASSERT_EQ(rewards->getItemCount(), 3u);
    const std::pair<const char*, const char*> shown[] = {
        {"images/Task3/wealth.png", "500金蛋"}, {"items/img/001.png", "喇叭"}, {"images/Package3/default.png", "三张奖券"}};
    for (int i = 0; i < 3; ++i) {
        auto* row = rewards->getItem(i);
        EXPECT_EQ(seekWidget<engine::ui::ImageView>(row, "reward_item_img")->getRenderFile(), shown[i].first) << i;
        EXPECT_EQ(seekWidget<engine::ui::Text>(row, "reward_text")->getString(), shown[i].second) << i;
        // Its picture stays inside its row, where the list does not clip it.
        const engine::Rect picture = seekWidget<engine::Node>(row, "reward_item_img")->getBoundingBox();
        EXPECT_GE(picture.getMinX(), 0) << i;
        EXPECT_GE(picture.getMinY(), 0) << i;
        EXPECT_LE(picture.getMaxY(), row->getContentSize().height) << i;
    }
    c.s.hall().http().sent();
    ASSERT_TRUE(c.s.tap("get_reward_btn"));
    const auto& claim = c.s.hall().http().sent().back();
    EXPECT_EQ(claim.method, "POST");
    EXPECT_EQ(claim.url.find('?'), std::string::npos) << claim.url;
    ASSERT_TRUE(claim.body.has_value());
    for (const char* field : {"Uid=", "&Key=", "&AppId=", "&GameId=410", "&Type=6", "&QuestId=5"})
        EXPECT_NE(claim.body->find(field), std::string::npos) << field << " in " << *claim.body;

    // The claim reply's pop-up: there a ticket has its own picture and name.
    reply.body = R"({"IsSuccess": true, "Items": [{"ItemType": 4, "ItemId": 0, "ItemCount": 3, "ItemName": "奖券"},
        {"ItemType": 2, "ItemId": 1, "ItemCount": 1, "ItemName": "道具"},
        {"ItemType": 7, "ItemId": 0, "ItemCount": 2, "ItemName": "话费"}]})";
    ASSERT_TRUE(c.s.hall().http().completeWith(claim.url, reply));
    c.s.tick();
    const hall::ReceiveRewardsLayer* popUp = nullptr;
    for (const auto& child : c.s.scene()->getChildren())
        if (auto* layer = dynamic_cast<hall::ReceiveRewardsLayer*>(child.get())) popUp = layer;
    ASSERT_NE(popUp, nullptr);
    const std::pair<const char*, const char*> got[] = {
        {"images/Misc3/ticket_img.png", "奖券"}, {"items/img/001.png", "喇叭"}, {"images/Package3/default.png", "话费"}};
    ASSERT_EQ(popUp->entries().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(popUp->entries()[i].img, got[i].first) << i;
        EXPECT_EQ(popUp->entries()[i].name, got[i].second) << i;
    }
}

TEST(TaskProgress, EachMilestoneFillsItsShareOfTheBar) {
    struct Case {
        std::vector<int64_t> goals;
        int64_t progress;
        double percent;
    };
    const Case cases[] = {
        {{10, 30, 60}, 0, 0},   {{10, 30, 60}, 20, 50},  {{10, 30, 60}, 30, 200.0 / 3}, {{10, 30, 60}, 60, 100},
        {{10, 30, 60}, 70, 100}, {{10, 30, 60}, 5, 50.0 / 3}, {{10, 10, 60}, 5, 50.0 / 3},
        {{10, 10, 60}, 10, 200.0 / 3}, {{}, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(hall::task_progress::barPercent(c.goals, c.progress), c.percent, 1e-9) << c.progress << " of " << c.goals.size();
}

}  // namespace
