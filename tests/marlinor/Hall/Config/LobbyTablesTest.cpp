// The shipped lobby tables as each channel, platform and player sees them:
// the rows the channel filters keep, and the lookups the lobby's screens ask.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "engine/platform/Application.h"
#include "engine/storage/UserDefault.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/TimeHelper.h"
#include "marlinor/Hall/Config/BagConfig.h"
#include "marlinor/Hall/Config/GameTreeConfig.h"
#include "marlinor/Hall/Config/LotteryConfig.h"
#include "marlinor/Hall/Config/MonthCardConfig.h"
#include "marlinor/Hall/Config/PopoutConfig.h"
#include "marlinor/Hall/Config/RedPkgConfig.h"
#include "marlinor/Hall/Config/ReliefConfig.h"
#include "marlinor/Hall/Config/RoomConfig.h"
#include "marlinor/Hall/Config/ShopConfig.h"
#include "marlinor/Hall/Config/SignInConfig.h"
#include "marlinor/Hall/Config/SunvaleTables.h"
#include "marlinor/Hall/Config/VipConfig.h"
#include "runtime/AristocratInfo.h"
#include "runtime/Myself.h"
#include "support/marlinor/FishStage.h"

namespace marlinor {
namespace {

using P = engine::Application::Platform;

class LobbyTables : public ::testing::Test {
protected:
    void SetUp() override {
        SunvaleTables::registerAll();
        SunvaleConfig::clearPluginTables();
    }
    // load() changes the shared channel and platform filter, so every test ends by putting it back
    // to one known setting.
    void TearDown() override { ConfigFilter::load("release", P::OS_LINUX); }
    // The table as a fresh load on that channel and platform builds it.
    core::Json load(const std::string& name, const std::string& channel = "release", P platform = P::OS_ANDROID) {
        // The filter must be set before the table is built, as the build reads it. It also stays
        // set afterwards: code that follows a load runs on that load's channel and platform.
        ConfigFilter::load(channel, platform);
        auto t = SunvaleConfig::setConfig(name);
        // ASSERT cannot be used in a function that returns a value. A missing table is therefore
        // reported here, and a null value is returned in its place.
        EXPECT_TRUE(t) << name;
        return t ? *t : core::Json();
    }
    // Sets only the level; the frozen flag keeps the default of a new record.
    void vipLevel(int64_t level) {
        auto vip = core::make<runtime::AristocratInfo>();
        vip->level = level;
        runtime::theMyself->setAristocratInfo(1, vip);
    }
    // Gives the button names in table order. With `pos` only the buttons of that group are taken,
    // without it the whole list.
    static std::vector<std::string> buttons(const core::Json& list, std::optional<int64_t> pos = std::nullopt) {
        std::vector<std::string> out;
        for (const auto& b : list)
            if (!pos || b["pos"] == *pos) out.push_back(b["btnType"].get<std::string>());
        return out;
    }

    test::FishStage stage;
};

TEST_F(LobbyTables, ChannelFiltersPerChannel) {
    // One row per channel: how many bag and exchange rows remain, what the first gold pack shows,
    // and the buttons of group 1 in order.
    struct Case {
        const char* channel;
        size_t bagRows;
        size_t exchangeRows;
        int64_t firstPackPresent;
        const char* firstPackPayName;
        std::vector<std::string> firstGroup;
    };
    // Read against "release": "appstore" loses one bag row and two buttons, "Vivo" five exchange
    // rows, "XiaoMi" the month card button. "lumbra" keeps all rows but adds a present of 5 to the
    // first pack, so 60 becomes 65 in its pay name.
    const std::vector<Case> cases = {
        {"release", 23, 13, 0, "60V币", {"BtnSetting", "BtnMsg", "BtnMonthCard", "BtnActivity"}},
        {"appstore", 22, 13, 0, "60V币", {"BtnSetting", "BtnMsg"}},
        {"Vivo", 23, 8, 0, "60V币", {"BtnSetting", "BtnMsg", "BtnMonthCard", "BtnActivity"}},
        {"lumbra", 23, 13, 5, "65V币", {"BtnSetting", "BtnMsg", "BtnMonthCard", "BtnActivity"}},
        {"XiaoMi", 23, 13, 0, "60V币", {"BtnSetting", "BtnMsg", "BtnActivity"}},
        // The bag's channel test is equality, the buttons' a search of the
        // channel inside the list: "appstore2" is in neither.
        {"appstore2", 23, 13, 0, "60V币", {"BtnSetting", "BtnMsg", "BtnMonthCard", "BtnActivity"}},
    };
    // Each load builds the table anew for the channel, so nothing filtered out for one case is
    // missing in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(load("BagConfig", c.channel)["ItemConfig"].size(), c.bagRows);
        EXPECT_EQ(load("RedPkgConfig", c.channel)["ExchangeItems"].size(), c.exchangeRows);
        core::Json shop = load("ShopConfig", c.channel);
        EXPECT_EQ(shop["GoldConfig"][0]["presentAmount"], c.firstPackPresent);
        EXPECT_EQ(shop["GoldConfig"][0]["nameInPay"], c.firstPackPayName);
        EXPECT_EQ(buttons(load("ChannelConfig", c.channel)["BtnConfig"], 1), c.firstGroup);
    }

    // On "lumbra" the first four packs carry presents and the hot mark.
    core::Json lumbra = load("ShopConfig", "lumbra");
    std::vector<std::string> payNames;
    // Positions 0 to 3 are the packs with presents. Position 4, checked after the loop, is the
    // first one without the hot mark and so fixes where the set ends.
    for (int i = 0; i < 4; ++i) {
        payNames.push_back(lumbra["GoldConfig"][i]["nameInPay"]);
        EXPECT_EQ(lumbra["GoldConfig"][i]["isHot"], true);
    }
    EXPECT_EQ(payNames, (std::vector<std::string>{"65V币", "130V币", "320V币", "650V币"}));
    EXPECT_EQ(lumbra["GoldConfig"][4]["isHot"], false);
    EXPECT_EQ(load("ShopConfig", "XiaoMi")["GoldConfig"][0]["id"], 181) << "set C is chosen by no channel";
}

TEST_F(LobbyTables, ChannelSwitchesAndTheSubstringRule) {
    // The flags stand in the order of the checks in the loop; a new one has to be added at the
    // same place in both.
    struct Case {
        const char* channel;
        bool certification, updateAccount, onlineService, userMobile, chatHead, replenishments;
    };
    // The last row must equal the "XiaoMi" row in all six flags, because a list that contains
    // "XiaoMi" also contains the text "Mi".
    for (const auto& c : std::vector<Case>{{"release", true, true, true, true, true, false},
                                           {"XiaoMi", true, false, false, true, true, false},
                                           {"ALi", false, false, true, false, true, false},
                                           {"appstore", false, false, true, true, false, true},
                                           {"YingYongBao", false, false, true, true, true, true},
                                           // "Mi" is found inside "XiaoMi": listed.
                                           {"Mi", true, false, false, true, true, false}}) {
        SCOPED_TRACE(c.channel);
        core::Json t = load("ChannelConfig", c.channel);
        EXPECT_EQ(t["isShowBtnCertification"], c.certification);
        EXPECT_EQ(t["isShowBtnUpdateAccount"], c.updateAccount);
        EXPECT_EQ(t["isShowBtnOnlineService"], c.onlineService);
        EXPECT_EQ(t["isShowUserMobile"], c.userMobile);
        EXPECT_EQ(t["isShowUserChatHead"], c.chatHead);
        EXPECT_EQ(t["isShowReplenishments"], c.replenishments);
    }
    // isChannelInclude takes only the list; the channel it searches for is the one loaded here.
    // The blanks after the commas do no harm to a text search.
    ConfigFilter::load("XiaoMi", P::OS_ANDROID);
    EXPECT_TRUE(ConfigFilter::isChannelInclude("release, XiaoMi, MeiZu"));
    EXPECT_FALSE(ConfigFilter::isChannelInclude("release, MeiZu"));
}

TEST_F(LobbyTables, TheDailyButtonsOfTheNewEditionByChannelAndPlatform) {
    EXPECT_EQ(buttons(load("ChannelConfig")["DialyBtnConfig"]), std::vector<std::string>{"BtnLottery"})
        << "the sign-in buttons belong to the new edition";
    // The app name selects the new edition. It is set after the first check, and each table is
    // loaded again below, because a table already built would not change with it.
    stage.hall().runtime().rt().configMgr().setAppName("marlinor");
    struct Case {
        const char* channel;
        P platform;
        std::vector<std::string> daily;
    };
    // Channel and platform each have a say: on "release" the sign-in button shows on Android but
    // not on Windows, while "XiaoMi" loses it on Android too. "appstore" on iPhone has no daily
    // button at all.
    for (const auto& c : std::vector<Case>{{"release", P::OS_ANDROID, {"BtnSignIn", "BtnLottery"}},
                                           {"release", P::OS_WINDOWS, {"BtnLottery"}},
                                           {"XiaoMi", P::OS_ANDROID, {"BtnLottery"}},
                                           {"appstore", P::OS_IPHONE, {}}}) {
        SCOPED_TRACE(c.channel);
        core::Json t = load("ChannelConfig", c.channel, c.platform);
        EXPECT_EQ(buttons(t["DialyBtnConfig"]), c.daily);
    }
    // In the new edition "appstore" has its sign-in button in group 1 instead. This load uses the
    // default platform, Android, so the place depends on the channel and not on the iPhone.
    EXPECT_EQ(buttons(load("ChannelConfig", "appstore")["BtnConfig"], 1),
              (std::vector<std::string>{"BtnSetting", "BtnMsg", "BtnSignIn"}));
}

TEST_F(LobbyTables, PlatformAndGuestFilters) {
    // Row 1 has no condition and must survive everywhere. Row 4 both excludes and includes the
    // current channel, and exclusion has to win. Row 5 names only another channel. So neither 4
    // nor 5 appears in any case below.
    core::Json rows = core::Json::parse(R"([
        {"n":1},
        {"n":2,"excludePlatformes":{"windows":true}},
        {"n":3,"isNotVisibleForGuest":true},
        {"n":4,"excludeChannels":"release","includeChannels":"release"},
        {"n":5,"includeChannels":"XiaoMi"}])");
    struct Case {
        P platform;
        int userType;
        std::vector<int> kept;
    };
    // Each case changes one thing from the first: Windows drops row 2, a guest drops row 3.
    for (const auto& c : std::vector<Case>{{P::OS_ANDROID, runtime::UT_NORMAL, {1, 2, 3}},
                                           {P::OS_WINDOWS, runtime::UT_NORMAL, {1, 3}},
                                           {P::OS_ANDROID, runtime::UT_GUEST, {1, 2}}}) {
        ConfigFilter::load("release", c.platform);
        runtime::theMyself->SetUserType(c.userType);
        // The filter removes rows from the list it is given, so each case works on its own copy
        // and `rows` stays complete.
        core::Json list = rows;
        ConfigFilter::filterTableConfig(list);
        std::vector<int> kept;
        for (const auto& r : list) kept.push_back(r["n"].get<int>());
        EXPECT_EQ(kept, c.kept);
    }
    EXPECT_EQ(load("ReliefConfig", "release", P::OS_WINDOWS)["isShowRelief"], false);
    EXPECT_EQ(load("ReliefConfig", "release", P::OS_ANDROID)["isShowRelief"], true);
}

TEST_F(LobbyTables, VipGates) {
    core::Json gate = load("GameTreeConfig");
    // Two separate gates are tested with the same player level. An empty `game` or `limit` stands
    // for a value the caller does not have.
    struct Case {
        int64_t vip;
        std::optional<int64_t> game;
        bool tree;                     // the game-tree gate
        std::optional<int64_t> limit;  // the button limit
        bool button;
    };
    // For game 410 the tree gate holds for levels 0 and 1 and ends at 2; game 416 and no game give
    // false at level 0. The button gate wants a level above its limit: limit 0 refuses level 0 and
    // lets level 1 through, and with no limit level 2 passes.
    for (const auto& c : std::vector<Case>{{0, 410, true, 0, false},
                                           {1, 410, true, 0, true},
                                           {2, 410, false, std::nullopt, true},
                                           {0, 416, false, 1, false},
                                           {0, std::nullopt, false, 2, false}}) {
        vipLevel(c.vip);
        EXPECT_EQ(GameTreeConfig::isVaildVipLevel(gate, c.game), c.tree) << c.vip;
        EXPECT_EQ(ConfigFilter::isVaildVipLevel(c.limit), c.button) << c.vip;
    }
}

TEST_F(LobbyTables, LookupsOfTheShopRoomsCardsAndWheel) {
    core::Json shop = load("ShopConfig");
    // A pack that covers the shortfall exactly is enough: 60 still gives 181, and 61 moves on to
    // 182. A shortfall of 100000 gives 187.
    for (const auto& [shortfall, id] : std::vector<std::pair<int64_t, int64_t>>{{60, 181}, {61, 182}, {600, 184}, {100000, 187}})
        EXPECT_EQ((*ShopConfig::getFixedGoldBuyInfo(shop, shortfall))["id"], id) << shortfall;
    // Pages are numbered from 1. Both 0 and 4, one step outside on either side, give an empty
    // result instead of a neighbouring page.
    EXPECT_FALSE(ShopConfig::page(shop, 0));
    EXPECT_FALSE(ShopConfig::page(shop, 4));
    EXPECT_EQ((*ShopConfig::page(shop, 3))["nodeType"], "NodeShopItem");
    EXPECT_EQ(ShopConfig::pageItems(shop, *ShopConfig::page(shop, 2)).size(), 7u);
    // The row is taken by position, so the assertion on buyId stops the test if the table's order
    // changes, before any price or text is compared. Being a reference, it needs `shop` to stay as
    // it is.
    const core::Json& frame171 = shop["WealthConfig"][3];
    ASSERT_EQ(frame171["buyId"], 171);
    EXPECT_EQ(frame171["price"], 600);
    // The second argument is the number bought. For two frames the name carries 259200 seconds,
    // which is three days; the expected text is built with TimeHelper, so its wording is not fixed
    // here.
    EXPECT_EQ(ShopConfig::funcGetName(frame171, 2), "头像框" + TimeHelper::convertSecToDateString(259200));
    // The gold comes first and the frame second, with the number bought as the frame's amount. The
    // comparison is of whole arrays, so their order counts.
    EXPECT_EQ(ShopConfig::funcGetGoods(frame171, 2),
              core::Json::parse(R"([{"image":"marlinor/hall/images/items/41000.png","name":"金蛋","amount":1200000},
                                    {"name":"头像框","amount":2,"image":"marlinor/hall/images/items/41604.png"}])"));
    EXPECT_EQ(ShopConfig::funcGetInfo(shop["ItemConfig"][2], 5), "可在澜星副本中解锁命中率系统");

    core::Json rooms = load("RoomConfig");
    // Each bound belongs to the higher room: 9999 is still room 1, 10000 is room 2. A negative
    // wealth also lands in room 1, so the lookup has an answer below the lowest bound.
    for (const auto& [wealth, room] : std::vector<std::pair<int64_t, int64_t>>{
             {-5, 1}, {0, 1}, {9999, 1}, {10000, 2}, {199999, 2}, {200000, 3}, {9999999, 3}, {10000000, 4}})
        EXPECT_EQ(RoomConfig::findFixedRoomByWealth(rooms, wealth), room) << wealth;

    core::Json cards = load("MonthCardConfig");
    // Checked with ASSERT because the next lines dereference the result. The name must match in
    // full: the shorter "白银" at the end finds no card.
    ASSERT_TRUE(MonthCardConfig::findCardInfoByName(cards, "白银月卡"));
    EXPECT_EQ((*MonthCardConfig::findCardInfoByName(cards, "白银月卡"))["id"], 131);
    EXPECT_EQ((*MonthCardConfig::findCardInfoByName(cards, "白银月卡"))["goods"][0]["amount"], 1200000);
    EXPECT_FALSE(MonthCardConfig::findCardInfoByName(cards, "白银"));

    core::Json wheel = load("LotteryConfig");
    // The lookup gives the place on the wheel together with the row. An unknown id, 999, falls
    // back to place 1, the same thanks row that 378 names, so the wheel has somewhere to stop.
    for (const auto& [id, place, name] : std::vector<std::tuple<int64_t, int64_t, std::string>>{
             {999, 1, "谢谢参与"}, {378, 1, "谢谢参与"}, {385, 7, "白银弹头"}, {387, 10, "话费18.88"}}) {
        auto [p, row] = LotteryConfig::findRewardByLotteryItemId(wheel, id);
        EXPECT_EQ(p, place) << id;
        EXPECT_EQ((*row)["name"], name) << id;
    }
    EXPECT_EQ(wheel["WaysToGetLuckBag"][0]["url"], "rorevira://open_layer?&name=marlinor.Hall.Task.LayerQuest");

    core::Json vip = load("VipConfig");
    EXPECT_EQ(VipConfig::length(vip), 10) << "level 0 is not counted";
    // Starts at 2 because each level is compared with the one below it, and level 0 is left out.
    // The experience needed must rise at every step; the money box limit may stay equal but must
    // not fall.
    for (int64_t level = 2; level <= 10; ++level) {
        EXPECT_GT((*VipConfig::row(vip, level))["needExp"], (*VipConfig::row(vip, level - 1))["needExp"]);
        EXPECT_GE((*VipConfig::row(vip, level))["MoneyBoxLimit"], (*VipConfig::row(vip, level - 1))["MoneyBoxLimit"]);
    }
    core::Json relief = load("ReliefConfig");
    // The count goes up at levels 2 and 4 and holds between them: 3 for levels 0 and 1, 4 for 2
    // and 3, then 5, still so at level 10.
    for (const auto& [level, count] : std::vector<std::pair<int64_t, int64_t>>{{0, 3}, {1, 3}, {2, 4}, {3, 4}, {4, 5}, {10, 5}})
        EXPECT_EQ(ReliefConfig::getCount(relief, level), count) << level;
}

TEST_F(LobbyTables, SignInRewardsAndTheirImages) {
    core::Json signIn = load("SignInConfig");
    EXPECT_EQ(signIn["signInClassId"], 20190513);
    // Type 2 needs the item id to tell its rewards apart, as 2 and 41626 show. Type 3 still gets a
    // row to display, named "未知", so the caller has a name to show.
    for (const auto& [type, item, name] : std::vector<std::tuple<int64_t, int64_t, std::string>>{
             {2, 2, "大喇叭"}, {2, 41626, "开山斧"}, {3, 0, "未知"}, {0, 0, "金蛋"}})
        EXPECT_EQ(SignInConfig::findRewardConfig(signIn, type, item)["name"], name);
    const core::Json gold = SignInConfig::findRewardConfig(signIn, 0, 0);
    const std::string g = "marlinor/hall/images/signIn/gifts/";
    // The picture grows with the amount, and each bound belongs to the larger picture: 1499 shows
    // gold_1 and 1500 gold_2, 2999 still gold_2 and 3000 gold_3.
    for (const auto& [amount, image] : std::vector<std::pair<double, std::string>>{
             {1499, "gold_1.png"}, {1500, "gold_2.png"}, {2999, "gold_2.png"}, {3000, "gold_3.png"}})
        EXPECT_EQ(SignInConfig::funcGetImage(gold, amount), g + image) << amount;
    // An item reward has its own picture in place of the gold steps.
    EXPECT_EQ(SignInConfig::funcGetImage(SignInConfig::findRewardConfig(signIn, 2, 2), 1), g + "horn.png");
}

TEST_F(LobbyTables, BagRowsListingStatesAndAmounts) {
    core::Json bag = load("BagConfig");
    struct Case {
        int64_t id;
        bool listedWhenHeld;
        bool listedWhenNot;
    };
    // None of these rows is listed while the player lacks the item. 41026, 41029 and 2212 stay
    // hidden even when held, so holding an item is needed but not enough.
    for (const auto& c : std::vector<Case>{{41026, false, false}, {41029, false, false}, {41631, true, false},
                                           {1818, true, false}, {2212, false, false}, {41601, true, false},
                                           {41610, true, false}, {2, true, false}, {41030, true, false}}) {
        const core::Json* row = BagConfig::findRow(bag, c.id);
        ASSERT_TRUE(row) << c.id;
        EXPECT_EQ(BagConfig::isListed(*row, true), c.listedWhenHeld) << c.id;
        EXPECT_EQ(BagConfig::isListed(*row, false), c.listedWhenNot) << c.id;
    }
    // A copy, so the amount written next does not end up in the table that the later checks read.
    core::Json redPacket = *BagConfig::findRow(bag, 41030);
    redPacket["amount"] = 25;
    // The red packet's amount is kept in tenths: 25 is shown as "2.5".
    EXPECT_EQ(BagConfig::shownAmount(redPacket), "2.5");
    EXPECT_EQ(redPacket["totalStatus"]["toUse"]["func"], core::Json::parse(R"({"action":"LayerRedPkg.show","args":[2]})"));

    // The state rule of each kind.
    struct StateCase {
        int64_t id;
        // Held as Json because an amount may come as a number or as text; the "3" below must count
        // like the number 3.
        core::Json amount;
        int64_t expiredTime;
        bool equipped;
        const char* state;
    };
    // Item 2 goes by amount: 0 asks to get it, "3" to use it. 41631 offers presenting at 5 and
    // getting at 0. For 41601 the time left decides first: 0 means renew although one is held, 60
    // means equip, or unequip when it is already on.
    for (const auto& c : std::vector<StateCase>{{2, 0, 0, false, "toGet"},        {2, "3", 0, false, "toUse"},
                                                {41610, 1, 0, false, "toUse"},    {41631, 5, 0, false, "toPresent"}, {41631, 0, 0, false, "toGet"},
                                                {41601, 1, 0, false, "toRenew"},  {41601, 1, 60, false, "toEquip"},
                                                {41601, 1, 60, true, "toUnequip"}}) {
        // funcCalcuStatus reads the player's amount, time and equipped flag from the row itself,
        // so they are written into a copy of the table's row.
        core::Json row = *BagConfig::findRow(bag, c.id);
        row["amount"] = c.amount;
        row["expiredTime"] = c.expiredTime;
        row["isEquiped"] = c.equipped;
        EXPECT_EQ(BagConfig::funcCalcuStatus(row), c.state) << c.id;
    }
    // A present item's get button takes the player into the battle; rows share nothing.
    const core::Json& axe = *BagConfig::findRow(bag, 41626);
    EXPECT_EQ(axe["totalStatus"]["toGet"]["func"]["action"], "Utility.enterNerit");
    EXPECT_EQ((*BagConfig::findRow(bag, 1818))["totalStatus"]["toRenew"]["func"]["action"], "LayerFortuneCat.show");
    EXPECT_EQ((*BagConfig::findRow(bag, 41602))["totalStatus"]["toRenew"]["func"],
              core::Json::parse(R"({"action":"LayerShop.showWithPageId","args":[2]})"));
    // The call passes neither a picture nor the 3 expected below. The picture path is made from
    // the id, so 9 gives items/9.png, and the arguments of the get button are filled in by the
    // function.
    core::Json made = BagConfig::generateNormalItem(9, "n", "i", core::Json{{"action", "X"}}, nullptr, false, nullptr);
    EXPECT_EQ(made["image"], "marlinor/hall/images/items/9.png");
    EXPECT_EQ(made["totalStatus"]["toGet"]["func"]["args"], core::Json::array({3}));
}

TEST_F(LobbyTables, PopupRows) {
    core::Json popout = load("PopoutConfig", "release");
    ASSERT_EQ(popout["PopoutLayer"].size(), 2u) << "the bag pop-up is left out on release";
    EXPECT_EQ(popout["isShowPopout"], false);
    EXPECT_EQ(popout["isShowTady"], false);
    // A full copy, so the comparison after the first setLayerShow would catch a write to any row
    // or flag and not just to one named LayerSignIn.
    const core::Json before = popout;
    PopoutConfig::setLayerShow(popout, "LayerSignIn", false);
    EXPECT_EQ(popout, before);
    PopoutConfig::setLayerShow(popout, "LayerFriend", false);
    EXPECT_EQ(popout["PopoutLayer"][1]["isShow"], false);
    EXPECT_EQ(load("PopoutConfig", "XiaoMi")["PopoutLayer"][0]["pageId"], 2);

    // With the day control on, the first build of a day is the showing one.
    auto* storage = engine::UserDefault::getInstance();
    // The day of the last showing is kept in UserDefault and not in the table, so it outlives
    // every rebuild. It is overwritten here so that a day stored earlier cannot decide the first
    // pass.
    storage->setStringForKey(PopoutConfig::kDateKey, "");
    // Made by hand with no pop-up rows, which leaves the day control as the one thing under test.
    core::Json daily = {{"PopoutLayer", core::Json::array()}, {"isShowPopout", true}, {"isDayControl", true}};
    std::vector<bool> shown;
    for (int i = 0; i < 2; ++i) {
        // build() writes its result into the table, so each pass starts from a new copy. Only the
        // stored day links the two: the first pass shows and stores today, the second finds today
        // there and gives false.
        core::Json t = daily;
        PopoutConfig::build(t);
        shown.push_back(t["isShowTady"].get<bool>());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(storage->getStringForKey(PopoutConfig::kDateKey), PopoutConfig::today());
}

}  // namespace
}  // namespace marlinor
