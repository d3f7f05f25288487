/*
 * Feeds small JSON files to the config getters and checks which entries come back and in what
 * order. The channel is set and the files are written before the first call, since a getter may
 * answer later calls from its cache. Cases in a table each run on a harness of their own, so a
 * result cached by one cannot answer for the next. The channel rules differ between lists: shops
 * compare whole names, while recharges, activities and the extra activity accept a listed name
 * contained in the channel text.
 */
#include "hall/uibehave_3/config/ConfigJsonGetters.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "runtime/ObjectMgr.h"
#include "support/hall/ConfigHarness.h"

namespace hall {
namespace {

using core::Json;
using test::ConfigHarness;

// The ids of a list, in order.
std::vector<int> ids(const Json& list) {
    // An entry without an id appears as -1, so it still counts in the comparison instead of
    // vanishing from it.
    std::vector<int> out;
    for (const auto& e : list) out.push_back(e.value("id", -1));
    return out;
}

// An exFile without a value means the Ex file is not written at all, which is a different case
// from one that is present but empty or unreadable.
struct ShopCase {
    const char* name;
    const char* channel;
    std::optional<std::string> exFile;
    std::vector<int> expected;
};

// The fallback depends on the Ex list before filtering: an empty list gives way to the plain file,
// but a list whose entries all fail the channel test yields an empty shop.
TEST(ConfigJsonGetters, ShopChannelChoice) {
    // Entry 2 names a single channel yet is expected under others too, which shows that the plain
    // shop file is not filtered.
    const std::string plain = R"({"golditems":[{"id":1},{"id":2,"channels":["huawei"]}]})";
    const ShopCase cases[] = {
        {"release reads only the plain file, unfiltered", "release",
         R"({"golditems":[{"id":10,"channels":"all"}]})", {1, 2}},
        {"another channel keeps its own Ex entries", "huawei",
         R"({"golditems":[{"id":10,"channels":"all"},{"id":11,"channels":"huawei"},{"id":12,"channels":["xiaomi","huawei"]},{"id":13,"channels":["xiaomi"]}]})",
         {10, 11, 12}},
        {"exact test: a longer channel is not its prefix", "huawei_cps",
         R"({"golditems":[{"id":11,"channels":"huawei"},{"id":14,"channels":["all"]}]})", {14}},
        {"no Ex entry for the channel gives nothing, not the plain file", "oppo",
         R"({"golditems":[{"id":13,"channels":["xiaomi"]},{"id":15}]})", {}},
        {"an empty Ex list falls back to the plain file", "oppo", R"({"golditems":[]})", {1, 2}},
        {"no Ex file falls back to the plain file", "oppo", std::nullopt, {1, 2}},
        {"an unreadable Ex file falls back to the plain file", "oppo", "{\"golditems\":[", {1, 2}},
    };
    for (const auto& c : cases) {
        ConfigHarness h;
        h.setAppChannel(c.channel);
        h.writeResource("shops/goldItems.json", plain);
        // The plain file is present in every case, so a result without its ids means the Ex file
        // was chosen.
        if (c.exFile) h.writeResource("shops/goldItemsEx.json", *c.exFile);
        EXPECT_EQ(ids(h.mgr().getShopGoldJson()), c.expected) << c.name;
    }
}

// Each shop has only one of its two files here. The first must fall back to its plain file, and
// the second must filter its Ex file, keeping 2 and dropping 3.
TEST(ConfigJsonGetters, WealthAndBatteryShopsUseTheirOwnFiles) {
    ConfigHarness h;
    h.setAppChannel("vivo");
    h.writeResource("shops/wealthItems.json", R"({"wealthitems":[{"id":1}]})");
    h.writeResource("shops/batteryItemsEx.json", R"({"batteryitems":[{"id":2,"channels":"vivo"},{"id":3,"channels":"oppo"}]})");
    EXPECT_EQ(ids(h.mgr().getShopWealthJson()), (std::vector<int>{1}));
    EXPECT_EQ(ids(h.mgr().getShopBatteryJson()), (std::vector<int>{2}));
}

struct ListCase {
    const char* name;
    const char* channel;
    std::vector<int> expected;
};

// Unlike the shops, the plain recharge file is filtered as well, and an entry without channels is
// kept.
TEST(ConfigJsonGetters, RechargeChannelChoice) {
    // Entry 5 has a bare name and is dropped even for a channel that contains it; the only bare
    // text accepted is "all". In entry 6 "all" sits inside a list, where it is no wildcard, so the
    // release channel does not get it.
    const char* plain = R"({"recharges":[
        {"id":1},
        {"id":2,"channels":"all"},
        {"id":3,"channels":[]},
        {"id":4,"channels":["huawei"]},
        {"id":5,"channels":"huawei"},
        {"id":6,"channels":["xiaomi","all"]}]})";
    const ListCase cases[] = {
        {"absent and all kept, empty list and bare name dropped", "release", {1, 2}},
        {"a listed name contained in the channel", "huawei_cps", {1, 2, 4}},
        {"a longer listed name does not match", "hua", {1, 2}},
    };
    for (const auto& c : cases) {
        ConfigHarness h;
        h.setAppChannel(c.channel);
        h.writeResource("recharge/recharge.json", plain);
        EXPECT_EQ(ids(h.mgr().getRechargeJson()), c.expected) << c.name;
    }
    // Outside release a non-empty Ex list is taken, then filtered the same way.
    ConfigHarness h;
    // The plain file would give 1 and 2 for this channel. Getting 7 alone shows that the Ex list
    // replaces it and is not merged with it, and that 8 was then filtered out.
    h.setAppChannel("oppo");
    h.writeResource("recharge/recharge.json", plain);
    h.writeResource("recharge/rechargeEx.json", R"({"recharges":[{"id":7},{"id":8,"channels":["vivo"]}]})");
    EXPECT_EQ(ids(h.mgr().getRechargeJson()), (std::vector<int>{7}));
}

// An entry without channels is hidden here, the reverse of the recharge rule.
TEST(ConfigJsonGetters, ActivitiesSortedThenFilteredByChannel) {
    // By sortId the order is 5, 2, 3, 4, 1. The filter then removes entries without reordering the
    // rest, so the longer channel gets 3 before 1.
    const char* file = R"({"activities":[
        {"id":1,"sortId":5,"channels":"all"},
        {"id":2,"sortId":1},
        {"id":3,"sortId":2,"channels":["huawei"]},
        {"id":4,"sortId":3,"channels":[]},
        {"id":5,"sortId":0,"channels":["all"]}]})";
    const ListCase cases[] = {
        // Inside a list "all" is only a name that the channel text may contain.
        {"no channels means shown nowhere", "release", {1}},
        {"containment", "huawei_cps", {3, 1}},
        {"a channel holding the text all", "smallgame", {5, 1}},
    };
    for (const auto& c : cases) {
        ConfigHarness h;
        h.setAppChannel(c.channel);
        h.writeResource("activities/uibehave_3/activities.json", file);
        EXPECT_EQ(ids(h.mgr().getActivityJson()), c.expected) << c.name;
    }
}

// The channel text is searched for each entry's name in file order, and "all" fits any channel. An
// entry chosen without a url gives an empty object, the same answer as no match.
TEST(ConfigJsonGetters, ExtraActivityChoice) {
    struct Case {
        const char* name;
        const char* channel;
        const char* file;
        Json expected;
    };
    // In the first case both the second and the third entry fit, so the file order decides.
    const Case cases[] = {
        {"first match wins", "huawei_cps",
         R"({"extraActivity":[{"channel":"xiaomi","imgPath":"a.png","url":"https://a"},{"channel":"huawei","imgPath":"b.png","url":"https://b"},{"channel":"all","imgPath":"c.png","url":"https://c"}]})",
         Json{{"channel", "huawei"}, {"imgPath", "b.png"}, {"url", "https://b"}}},
        {"all matches any channel", "release",
         R"({"extraActivity":[{"channel":"xiaomi","imgPath":"a.png","url":"u"},{"channel":"all","imgPath":"c.png","url":"u2"}]})",
         Json{{"channel", "all"}, {"imgPath", "c.png"}, {"url", "u2"}}},
        {"chosen entry without url", "release", R"({"extraActivity":[{"channel":"all","imgPath":"c.png"}]})",
         Json::object()},
        {"no match", "release", R"({"extraActivity":[{"channel":"xiaomi","imgPath":"a.png","url":"u"}]})",
         Json::object()},
        {"no file", "release", nullptr, Json::object()},
    };
    for (const auto& c : cases) {
        ConfigHarness h;
        h.setAppChannel(c.channel);
        // A null text leaves the file out, which must read the same as a file without a match.
        if (c.file) h.writeResource("images/addin/hall/extra_activity/extra_activity.json", c.file);
        EXPECT_EQ(h.mgr().getExtraActivityJson(), c.expected) << c.name;
    }
}

// Missing sort keys go last, equal keys keep their file order, and a number written as text sorts
// by its value.
TEST(ConfigJsonGetters, SortedListsAscendWithMissingKeysLast) {
    ConfigHarness h;
    // The top positions are 3, 1, none, "2" and 1 for ids 1 to 5. That sorts to 2, 5, 4, 1, 3: the
    // tie between 2 and 5 keeps the file order, and 3 has no position.
    h.writeResource("plugin/pluginlist.json", R"({
        "top":[{"id":1,"pluginName":"Rank","pluginPositionId":3},{"id":2,"pluginName":"Mail","pluginPositionId":1},
               {"id":3,"pluginName":"Odd"},{"id":4,"pluginName":"Shop","pluginPositionId":"2"},
               {"id":5,"pluginName":"Bank","pluginPositionId":1}],
        "bottom":[{"id":6,"pluginName":"Task","pluginPositionId":2},{"id":7,"pluginName":"Friend","pluginPositionId":1}],
        "bottom_right":[{"id":8,"pluginPositionId":1}]})");
    h.writeResource("config/popup.json", R"({"popups":[{"id":1,"sortId":2},{"id":2,"sortId":1}]})");
    h.writeResource("shops/shoplist.json", R"({"newshop":[{"id":1,"sortId":9},{"id":2,"sortId":-1}]})");
    h.writeResource("lottery/approach.json", R"({"approaches":[{"id":1,"sortId":1},{"id":2,"sortId":0}]})");

    EXPECT_EQ(ids(h.mgr().getTopBtnsJson()), (std::vector<int>{2, 5, 4, 1, 3}));
    EXPECT_EQ(ids(h.mgr().getBottomBtnsJson()), (std::vector<int>{7, 6}));
    // The file has no list for the middle buttons, which reads as an empty list and leaves the
    // other lists intact.
    EXPECT_EQ(ids(h.mgr().getBottomBtnsMiddleJson()), std::vector<int>{});
    EXPECT_EQ(ids(h.mgr().getBottomBtnsRightJson()), (std::vector<int>{8}));
    EXPECT_EQ(ids(h.mgr().getPopupJson()), (std::vector<int>{2, 1}));
    EXPECT_EQ(ids(h.mgr().getShopListJson()), (std::vector<int>{2, 1}));
    EXPECT_EQ(ids(h.mgr().getApproachJson()), (std::vector<int>{2, 1}));

    // The names follow the sorted lists, top before bottom. Entry 8 has no pluginName and adds
    // nothing, not even an empty text.
    EXPECT_EQ(h.mgr().getAllBtnNameJson(), (Json{"Mail", "Bank", "Shop", "Rank", "Odd", "Friend", "Task"}));
    EXPECT_TRUE(h.mgr().isPluginBtnDeploy("Friend"));
    // The name must match in case as well.
    EXPECT_FALSE(h.mgr().isPluginBtnDeploy("friend"));
    EXPECT_FALSE(h.mgr().isPluginBtnDeploy(""));
}

// The getter hands out a reference to its cached list, so a caller that edits it changes what
// later callers see.
TEST(ConfigJsonGetters, ReturnedObjectIsTheSharedCache) {
    ConfigHarness h;
    h.writeResource("activities/uibehave_3/activities.json",
                    R"({"activities":[{"id":1,"sortId":1,"channels":"all"},{"id":2,"sortId":2,"channels":"all"}]})");
    Json& first = h.mgr().getActivityJson();
    first.erase(first.begin());
    // The new file is empty, so still reading entry 2 afterwards proves that the getter did not go
    // back to the disk.
    h.writeResource("activities/uibehave_3/activities.json", R"({"activities":[]})");
    EXPECT_EQ(&h.mgr().getActivityJson(), &first);
    EXPECT_EQ(ids(h.mgr().getActivityJson()), (std::vector<int>{2}));
}

// The comparison also checks the type, since an empty array and an empty object are not equal.
// Callers can therefore iterate or look up keys without testing for null.
TEST(ConfigJsonGetters, MissingFilesGiveEmptyListsAndObjects) {
    ConfigHarness h;
    // Here the file exists and the key is right, but its value is an object; the getter must still
    // answer with an array.
    h.writeResource("prize/prizes.json", R"({"prizes":{"not":"a list"}})");
    EXPECT_EQ(h.mgr().getAwardJson(), Json::array());
    EXPECT_EQ(h.mgr().getPrizeJson(), Json::array());
    EXPECT_EQ(h.mgr().getGeographyJson(), Json::array());
    EXPECT_EQ(h.mgr().getTopBtnsJson(), Json::array());
    EXPECT_EQ(h.mgr().getLotteryJson(), Json::object());
    EXPECT_EQ(h.mgr().getSignInJson(), Json::object());
    EXPECT_EQ(h.mgr().getShopGoldJson(), Json::array());
    EXPECT_EQ(h.mgr().getRechargeJson(), Json::array());
    EXPECT_EQ(h.mgr().getAllBtnNameJson(), Json::array());
}

// The getter's answer is the same empty list for all three shapes, so only the log tells a wrong
// file from an empty one.
TEST(ConfigJsonGetters, AWrongShapedListFileIsNamedInTheLogAndReadAsEmpty) {
    struct Case { const char* text; const char* logged; };
    const Case cases[] = {
        {R"([{"pluginPositionId": 1}])", "plugin/pluginlist.json: not an object of lists, top read as empty"},
        {R"("top")", "plugin/pluginlist.json: not an object of lists"},
        {R"({"top": {"pluginPositionId": 1}})", "plugin/pluginlist.json: top is not a list"},
    };
    for (const auto& c : cases) {
        ConfigHarness h;
        h.writeResource("plugin/pluginlist.json", c.text);
        std::string log;
        // The sink writes into a local string, so the previous one has to be back in place before
        // that string goes out of scope.
        auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { log += line + "\n"; });
        EXPECT_EQ(h.mgr().getTopBtnsJson(), Json::array()) << c.text;
        core::setLogSink(previous);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

// Supplies the game list that the share text looks names up in. The global points into the
// fixture, so it is cleared before the fixture is destroyed.
class ShareInfo : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::theObjectMgr = &objects;
    }
    void TearDown() override { runtime::theObjectMgr = nullptr; }
    void addGame(int64_t id, const char* name) {
        auto g = core::make<runtime::Game>();
        g->id = id;
        g->name = name;
        objects.addGame(g);
    }
    runtime::ObjectMgr objects;
};

// The name comes from the app's game id looked up in the game list. With id 0 or an id not in the
// list, the client name takes its place, and both placeholders in the text are replaced.
TEST_F(ShareInfo, GameNameFilledOnceAtTheFirstCall) {
    struct Case {
        const char* name;
        int64_t gameId;
        std::string expected;
    };
    addGame(410, "捕鱼达人");
    const std::string client(ClientString::STRING_CLIENT_NAME);
    const Case cases[] = {
        {"the app's game", 410, "来玩捕鱼达人，捕鱼达人等你！"},
        {"no own game", 0, "来玩" + client + "，" + client + "等你！"},
        {"a game the plaza does not list", 416, "来玩" + client + "，" + client + "等你！"},
    };
    for (const auto& c : cases) {
        ConfigHarness h;
        h.native().gameId = c.gameId;
        h.restart();
        h.writeResource("config/ShareInfo.json", R"({"title":"t","text":"来玩$GameName$，$GameName$等你！"})");
        EXPECT_EQ(h.mgr().getShareInfo()["text"], c.expected) << c.name;
        // The id now differs from the one used above. For game 410 a second lookup would give the
        // client name, so an unchanged text shows the filled one was kept.
        h.native().gameId = 0;
        EXPECT_EQ(h.mgr().getShareInfo()["text"], c.expected) << c.name << " (cached)";
    }
}

// A relative path is resolved to a full one, and an empty path is replaced by the logo icon.
TEST_F(ShareInfo, ImagePathBecomesAFullPath) {
    ConfigHarness h;
    h.writeResource("share/share_img.png", "png");
    // The icon exists in this half too, so the result shows that a configured image wins over it.
    h.writeResource("images/addin/game/logo/icon.png", "png");
    h.writeResource("config/ShareInfo.json", R"({"imagePath":"share/share_img.png","text":""})");
    const Json& info = h.mgr().getShareInfo();
    EXPECT_TRUE(info["imagePath"].get<std::string>().ends_with("/res/share/share_img.png"));
    EXPECT_EQ(info["text"], "");

    // A new harness is needed because the first one has already cached its share info.
    ConfigHarness other;
    other.writeResource("images/addin/game/logo/icon.png", "png");
    other.writeResource("config/ShareInfo.json", R"({"imagePath":""})");
    EXPECT_TRUE(other.mgr().getShareInfo()["imagePath"].get<std::string>().ends_with("/res/images/addin/game/logo/icon.png"));
}

}  // namespace
}  // namespace hall
