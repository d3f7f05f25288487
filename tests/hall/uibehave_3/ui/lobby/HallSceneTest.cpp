// The hall scene as the player meets it: which games of the tree are listed
// and how, the advert carousel on the manual clock, the panel transition, the
// wealth display, and what a tap on each kind of entry does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "../HallSceneStage.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/gamebox/RoomScene.h"
#include "runtime/CategoryInfo.h"
#include "runtime/Myself.h"

namespace {

using hall::HallScene;
using hall::RoomScene;
using hall::theHallDataMgr;
using hall::test::HallSceneStage;
using runtime::GTI_CATEGORY;
using runtime::GTI_GAME;
using runtime::GTI_ROOM;
using runtime::GTI_STATION;

// isExcluded needs just a node, the app channel and a wealth, so no scene is built. The rows pin
// the bounds as inclusive: with "100~500", 99 and 501 are left out while 500 passes. An upper
// bound counts only beside a lower one, so "~500" lets 100000 through. The channel "release" is
// matched as one item of the comma-separated "huawei,release".
TEST(HallScene, ListingFilterByBlackChannelAndWealthRange) {
    struct Case {
        const char* name;
        std::string black;
        std::string range;
        int64_t wealth;
        bool excluded;
    };
    const Case cases[] = {
        {"black channel holding the app channel", "huawei,release", "", 1000, true},
        {"black channel of others", "huawei", "", 1000, false},
        {"min only, below", "", "100~", 99, true},
        {"min only, at", "", "100~", 100, false},
        {"max only never excludes", "", "~500", 100000, false},
        {"no range", "", "", 0, false},
        {"both, below", "", "100~500", 99, true},
        {"both, inside", "", "100~500", 500, false},
        {"both, above", "", "100~500", 501, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::GameTreeNode node(GTI_GAME, 1);
        node.blackChannel = c.black;
        node.validWealthRange = c.range;
        EXPECT_EQ(HallScene::isExcluded(node, "release", c.wealth), c.excluded);
    }
}

// A hall of games whose listing the tests read.
struct ListedHall : HallSceneStage {
    HallScene* hall = nullptr;
    std::vector<std::string> mainNames() {
        std::vector<std::string> out;
        for (const auto& n : theHallDataMgr->hallMainGame) out.push_back(std::to_string(n->GetId()));
        return out;
    }
};

// Wealth is sampled when the hall first builds its list, and the sample then decides the ranges.
// At 50 the game with "100~" is left out and game 8 alone is listed. Raising the wealth to 5000
// changes nothing until the store is cleaned; then both games pass and the list holds two.
TEST(HallScene, TheOriginalWealthIsTakenOnceAndTheTopLevelIsCountedOnce) {
    ListedHall s;
    s.runtime().rt().myself().setWealth(50);
    auto* rich = s.addGame(s.root(), 7);
    rich->validWealthRange = "100~";
    s.addGame(s.root(), 8);
    s.hall = s.showHall();
    ASSERT_EQ(theHallDataMgr->hallMainGame.size(), 1u);
    EXPECT_EQ(theHallDataMgr->originalWealth, 50);

    s.runtime().rt().myself().setWealth(5000);
    s.hall->initGameList();
    EXPECT_EQ(theHallDataMgr->hallMainGame.size(), 1u) << "the first listing stands until the store is cleaned";
    // Cleaning has to come before the next initGameList: it drops the sampled 50, so that 5000 is
    // measured against "100~" this time.
    theHallDataMgr->clean();
    s.hall->initGameList();
    EXPECT_EQ(theHallDataMgr->hallMainGame.size(), 2u);
}

TEST(HallScene, MainAndSubEntriesTwoSubsToAnEntry) {
    HallSceneStage s;
    s.addGame(s.root(), 7, 3);
    // The third argument sorts the entry. Game 7 gets 3, which makes it a main entry and also
    // picks the picture 3.png checked below; a value from kMainEntryDivisor upwards makes a sub
    // entry.
    for (int64_t i = 0; i < 3; ++i) s.addGame(s.root(), 20 + i, HallScene::kMainEntryDivisor + 5);
    auto* hall = s.showHall();
    EXPECT_EQ(theHallDataMgr->hallMainGame.size(), 1u);
    EXPECT_EQ(theHallDataMgr->hallSubGame.size(), 3u);
    auto* list = hall->_gameScrollView;
    ASSERT_EQ(list->getChildrenCount(), 3u) << "one main entry, then two entries of subs";
    // Three subs in pairs leave the last item half full. Its filled button goes by the node id
    // 1022, while the spare one answers to sub_btn_1 and has to be hidden, or the player would see
    // a button with no game behind it.
    auto* last = list->getChildren().back().get();
    EXPECT_TRUE(engine::layout::seekNodeDepthFirst(last, "sub_btn_1022")->isVisible());
    EXPECT_FALSE(engine::layout::seekNodeDepthFirst(last, "sub_btn_1")->isVisible()) << "only its left button";
    auto* icon = dynamic_cast<engine::ui::Button*>(engine::layout::seekNodeDepthFirst(list, "main_btn_1007"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getNormalFile(), "images/addin/gametree/uibehave/main/3.png");
    EXPECT_FALSE(list->isTouchEnabled()) << "three entries fit the width";
}

TEST(HallScene, AListWiderThanTheViewScrolls) {
    HallSceneStage s;
    for (int64_t i = 0; i < 6; ++i) s.addGame(s.root(), 30 + i);
    auto* hall = s.showHall();
    EXPECT_TRUE(hall->_gameScrollView->isTouchEnabled());
    // Each entry takes its width plus a gap of one eleventh, the last entry included: 300 + 27.27
    // = 327.27, times 6 gives about 1963.6 for the inner container. A changed entry width or gap
    // has to be changed here too.
    const double w = 300;
    EXPECT_DOUBLE_EQ(hall->_gameScrollView->getInnerContainerSize().width, (w + w / 11) * 6);
}

// Builds the text of hallAds/ads.json with n adverts numbered from 1. Advert 3 gets the image
// ad3.png, the id 3 and the name Ad3, whose screen the tests register as Ad3Layer. A negative
// count writes n as advertCount; adverts(2, 0) instead writes two adverts under a count of 0, so
// that the count and the entries disagree.
std::string adverts(int n, int count = -1) {
    std::string text = R"({"advertCount": )" + std::to_string(count < 0 ? n : count) + R"(, "pointX": 0, "advert": [)";
    for (int i = 1; i <= n; ++i)
        text += std::string(i > 1 ? "," : "") + R"({"image": "ad)" + std::to_string(i) +
                R"(.png", "gameId": 0, "advertName": "Ad)" + std::to_string(i) + R"(", "advertId": )" +
                std::to_string(i) + "}";
    return text + "]}";
}

TEST(HallScene, TheCarouselWithNoOneTwoAndManyAdverts) {
    {
        SCOPED_TRACE("none");
        HallSceneStage s;
        s.writeConfig("hallAds/ads.json", "{}");
        auto* hall = s.showHall();
        EXPECT_FALSE(hall->_advertCarousel->_pageScrollView->isVisible());
        EXPECT_FALSE(hall->_advertCarousel->_activeimg->isVisible());
    }
    {
        SCOPED_TRACE("one: no dots, no timer, its page opens it");
        HallSceneStage s;
        s.screen("Ad1Layer");
        s.writeConfig("hallAds/ads.json", adverts(1));
        auto* hall = s.showHall();
        EXPECT_EQ(hall->_advertCarousel->_pageScrollView->getItemCount(), 1u);
        EXPECT_FALSE(hall->_advertCarousel->_pointNode->isVisible());
        EXPECT_FALSE(hall->_advertCarousel->isScheduled("advert_timer"));
        s.tap("activeimg");
        ASSERT_EQ(s.opened("Ad1Layer").size(), 1u);
        EXPECT_TRUE(s.opened("Ad1Layer")[0].empty()) << "the single page opens the screen without its id";
    }
    {
        SCOPED_TRACE("two: three pages, the other advert on both sides");
        HallSceneStage s;
        s.writeConfig("hallAds/ads.json", adverts(2));
        auto* hall = s.showHall();
        // Two pages alone would leave one side of the shown page empty, so advert 1 stands on both
        // sides of advert 2. _idx is the number of the advert, 2 here, and not the page index,
        // which is 1.
        EXPECT_EQ(hall->_advertCarousel->_pageAdverts, (std::vector<int>{1, 2, 1}));
        EXPECT_EQ(hall->_advertCarousel->_idx, 2);
        for (int turn = 0; turn < 3; ++turn) {
            s.advance(HallScene::kAdvertSeconds);
            s.advance(1);
            const int shown = hall->_advertCarousel->_idx;
            const int other = shown == 1 ? 2 : 1;
            EXPECT_EQ(hall->_advertCarousel->_pageAdverts, (std::vector<int>{other, shown, other}));
            EXPECT_EQ(hall->_advertCarousel->_pageScrollView->getCurrentPageIndex(), 1);
        }
    }
    {
        SCOPED_TRACE("four: rotation, dot wrap and the tap target");
        HallSceneStage s;
        s.screen("Ad3Layer");
        s.writeConfig("hallAds/ads.json", adverts(4));
        auto* hall = s.showHall();
        auto* dots = dynamic_cast<engine::ui::ListView*>(hall->_advertCarousel->_pointNode);
        ASSERT_NE(dots, nullptr);
        EXPECT_EQ(dots->getItemCount(), 4u);
        EXPECT_EQ(hall->_advertCarousel->_pageAdverts, (std::vector<int>{1, 2, 3, 4}));
        // A disabled dot is the highlighted one. The shown page is the second, so the dot index
        // runs two behind the advert number, with wrap: _idx 3 goes with dot index 1, and _idx 1
        // goes with dot index 3 in the swipe block.
        EXPECT_FALSE(dots->getItem(0)->isEnabled()) << "the first dot is highlighted";
        s.advance(HallScene::kAdvertSeconds + 1);
        // A turn moves the front advert to the back, 1 2 3 4 becoming 2 3 4 1, so the shown advert
        // stays in second place and is now 3.
        EXPECT_EQ(hall->_advertCarousel->_pageAdverts, (std::vector<int>{2, 3, 4, 1}));
        EXPECT_EQ(hall->_advertCarousel->_idx, 3);
        EXPECT_FALSE(dots->getItem(1)->isEnabled());
        EXPECT_TRUE(dots->getItem(0)->isEnabled());
        s.tap("activeimg");
        ASSERT_EQ(s.opened("Ad3Layer").size(), 1u);
        EXPECT_EQ(core::arg(s.opened("Ad3Layer")[0], 1).toInt(), 3) << "the carousel passes the advert id";
        for (int i = 0; i < 3; ++i) s.advance(HallScene::kAdvertSeconds);
        s.advance(1);
        EXPECT_FALSE(dots->getItem(0)->isEnabled()) << "the dot wrapped round to the first";
    }
    {
        SCOPED_TRACE("four, swiped back: the last advert comes to the front");
        HallSceneStage s;
        s.writeConfig("hallAds/ads.json", adverts(4));
        auto* hall = s.showHall();
        auto* dots = dynamic_cast<engine::ui::ListView*>(hall->_advertCarousel->_pointNode);
        const auto centre = engine::test::Stage::centreOf(*hall->_advertCarousel->_activeimg);
        s.stage().drag(centre, {centre.x + 150, centre.y});
        s.advance(1);
        EXPECT_EQ(hall->_advertCarousel->_pageAdverts, (std::vector<int>{4, 1, 2, 3}));
        EXPECT_EQ(hall->_advertCarousel->_idx, 1);
        EXPECT_FALSE(dots->getItem(3)->isEnabled()) << "the dot wrapped back to the last";
        // With the second already advanced, this stops 0.05 seconds short of a full interval after
        // the drag, so the advert must still be the same. The next second passes the interval and
        // brings the turn.
        s.advance(HallScene::kAdvertSeconds - 1.05);
        EXPECT_EQ(hall->_advertCarousel->_idx, 1) << "the drag restarted the timer";
        s.advance(1);
        EXPECT_EQ(hall->_advertCarousel->_idx, 2);
    }
    {
        SCOPED_TRACE("a count of zero: hidden, and no error shown to the player");
        HallSceneStage s;
        s.writeConfig("hallAds/ads.json", adverts(2, 0));
        auto* hall = s.showHall();
        EXPECT_FALSE(hall->_advertCarousel->_pageScrollView->isVisible());
        EXPECT_FALSE(hall->_advertCarousel->isScheduled("advert_timer"));
        // The message is dereferenced only if the check fails, which is when the optional holds a
        // value.
        EXPECT_FALSE(theHallDataMgr->toastMsg.has_value()) << *theHallDataMgr->toastMsg;
    }
}

TEST(HallScene, ThePanelTransitionSlidesOutAppliesTheListsAndSlidesBack) {
    HallSceneStage s;
    auto* hall = s.showHall();
    const auto up = hall->_upperPanel->getPosition();
    bool called = false;
    // The first list names what is to appear and the second what is to vanish. Both are applied,
    // and the callback runs, between the slide out and the slide back.
    hall->runUpDownAniAndAddChild({hall->_backBtn}, {hall->_gamePanel}, nullptr, hall->_backBtn, [&] { called = true; });
    // The three steps sample the transition at 0.1, 0.21 and 0.46 seconds: on the way out, just
    // after the lists are applied, and at rest again. Slower timings in the scene would break
    // these checks, and the tests that advance 0.5 seconds after a tap rely on them too.
    s.advance(0.1);
    EXPECT_GT(hall->_upperPanel->getPositionY(), up.y);
    EXPECT_FALSE(called);
    s.advance(0.11);
    EXPECT_TRUE(called);
    EXPECT_TRUE(hall->_backBtn->isVisible());
    EXPECT_FALSE(hall->_gamePanel->isVisible());
    s.advance(0.25);
    EXPECT_DOUBLE_EQ(hall->_upperPanel->getPositionY(), up.y);
    EXPECT_EQ(hall->_backBtn->getOpacity(), 255);
}

TEST(HallScene, WealthShowsItsUnitImage) {
    HallSceneStage s;
    // 123456 is past ten thousand but short of a hundred million, so the wealth takes the 万 image
    // and not the 亿 one. 12 is below both and is shown plain.
    s.runtime().rt().myself().setWealth(123456);
    s.runtime().rt().myself().setGold(12);
    s.runtime().rt().plazaController().setPlazaInitFinished(true);
    auto* hall = s.showHall();
    EXPECT_TRUE(hall->_wealth_wanImg->isVisible());
    EXPECT_FALSE(hall->_wealth_yiImg->isVisible());
    EXPECT_FALSE(hall->_gold_wanImg->isVisible());
    EXPECT_EQ(hall->_goldAtlas->getString(), "12");
}

// A purchase changes the wealth, the V币 or both at once (the first-recharge
// pack pays both): each counter shows its own new amount at once.
TEST(HallScene, AUserUpdateRefreshesEveryCounterItNames) {
    // The expected strings tell which amount a counter holds. Wealth is counted in 万 with two
    // decimals, so 20000 reads 2.00 and 70000 reads 7.00, while small amounts like 10 and 710
    // stand as they are.
    struct Case { const char* name; std::set<int> fields; const char* wealth; const char* gold; };
    const Case cases[] = {
        {"wealth only", {runtime::USER_FIELD_WEALTH}, "7.00", "10"},
        {"V币 only", {runtime::USER_FIELD_GOLD}, "2.00", "710"},
        {"both", {runtime::USER_FIELD_WEALTH, runtime::USER_FIELD_GOLD}, "7.00", "710"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        HallSceneStage s;
        auto& me = s.runtime().rt().myself();
        me.setWealth(20000);
        me.setGold(10);
        s.runtime().rt().plazaController().setPlazaInitFinished(true);
        auto* hall = s.showHall();
        // Both amounts change in each row, and only the marked fields differ. In the first row the
        // gold counter must go on showing 10 although the value behind it is already 710.
        me.setWealth(70000);
        me.setGold(710);
        // The fields are marked before the event is sent, since they decide which counters the
        // handler refreshes.
        me.markUpdated(std::set<int>(k.fields));
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_USER_UPDATE);
        EXPECT_EQ(hall->_wealthAtlas->getString(), k.wealth);
        EXPECT_EQ(hall->_goldAtlas->getString(), k.gold);
    }
}

// One entry of each kind at the top level and below a station.
TEST(HallScene, EntryActionsByNodeType) {
    // The name does more than label a row: "match category" and "game-box category" are compared
    // below to choose the set-up, so renaming either row means changing its comparison as well.
    struct Case {
        const char* name;
        int type;
        bool topLevel;
        const char* expect;
    };
    const Case cases[] = {
        {"top-level station", GTI_STATION, true, "toast"},
        {"station below the top", GTI_STATION, false, "level"},
        {"match category", GTI_CATEGORY, true, "match"},
        {"game-box category", GTI_CATEGORY, true, "gamebox"},
        {"plain category", GTI_CATEGORY, true, "level"},
        {"room", GTI_ROOM, true, "query"},
        {"game", GTI_GAME, true, "roomlist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HallSceneStage s;
        s.screen("MatchScene");
        runtime::GameTreeNode* parent = s.root();
        if (!c.topLevel) parent = s.add(s.root(), GTI_CATEGORY, 90);
        runtime::GameTreeNode* node = nullptr;
        if (c.type == GTI_GAME) {
            node = s.addGame(parent, 7);
        } else if (c.type == GTI_ROOM) {
            s.addGame(s.root(), 7)->validWealthRange = "999999~";  // its game, not listed
            node = s.addRoom(parent, 55, 7);
        } else {
            node = s.add(parent, c.type, 60, 0, c.topLevel ? 0 : HallScene::kMainEntryDivisor);
            s.add(node, GTI_GAME, 61, 9);
        }
        if (std::string(c.name) == "match category") {
            auto info = core::make<runtime::CategoryInfo>();
            info->id = 60;
            info->type = runtime::CATEGORY_TYPE_MATCH;
            s.runtime().rt().objectMgr().addCategory(info);
        }
        if (std::string(c.name) == "game-box category") node->options = runtime::GT_NODE_OPT_SHOW_GAMEBOX;
        auto* hall = s.showHall();
        // A node below the top has no button until its parent is opened. Half a second covers the
        // whole panel transition, so the new entries can be tapped.
        if (!c.topLevel) {
            ASSERT_TRUE(s.tap("main_btn_90"));
            s.advance(0.5);
        }
        const std::string btn = (c.topLevel ? "main_btn_" : "sub_btn_") + std::to_string(node->GetId());
        // Taken after the parent level was opened, so the difference of one belongs to the tested
        // tap alone.
        const int countBefore = hall->_sceneCount;
        s.runtime().backend().clearRequests();
        ASSERT_TRUE(s.tap(btn));
        s.advance(0.5);
        const std::string expect = c.expect;
        if (expect == "toast") {
            EXPECT_EQ(theHallDataMgr->toastMsg, "敬请期待");
        } else if (expect == "level") {
            EXPECT_EQ(hall->_sceneCount, countBefore + 1);
            ASSERT_TRUE(theHallDataMgr->lastMainTreeNode || theHallDataMgr->lastSubTreeNode);
            EXPECT_TRUE(hall->_backBtn->isVisible());
        } else if (expect == "match") {
            ASSERT_EQ(s.opened("MatchScene").size(), 1u);
            EXPECT_EQ(core::arg(s.opened("MatchScene")[0], 0).as<runtime::GameTreeNode>(), node);
            EXPECT_FALSE(hall->_upperPanel->isVisible());
        } else if (expect == "gamebox") {
            EXPECT_EQ(theHallDataMgr->toastMsg, "敬请期待") << "not the script behaviour";
        } else if (expect == "query") {
            EXPECT_EQ(s.requests("queryRoomsOpened"), 1u);
        } else if (expect == "roomlist") {
            auto* list = dynamic_cast<RoomScene*>(hall->_childLayer.get());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->_gameId, 7);
            EXPECT_EQ(theHallDataMgr->lastRoom.gameId, 7);
        }
    }
}

// The outcomes exclude each other: either one request goes out and no child layer is opened, or
// the room list opens. The first row sets both the room entry and fast start and still expects the
// custom scene, which fixes the order of the checks.
TEST(HallScene, GameEntryPrefersTheCustomRoomSceneThenAFastStartRoom) {
    struct Case {
        const char* name;
        bool roomEntry;
        bool fastStart;
        bool roomFound;
        const char* request;  // "" : the room list opens
    };
    const Case cases[] = {
        {"custom room entry beats fast start", true, true, true, "StartCustomRoomScene"},
        {"fast start with a room", false, true, true, "EnterRoom"},
        {"fast start with no room opens the room list", false, true, false, ""},
        {"plain game opens the room list", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HallSceneStage s;
        auto* game = s.addGame(s.root(), 7);
        if (c.roomFound) s.addRoom(game, 71, 7);
        auto* info = s.runtime().rt().plazaController().getGameAppInfo(7);
        if (c.roomEntry) info->roomEntry = "custom";
        info->fastStartApp = c.fastStart;
        auto* hall = s.showHall();
        s.runtime().backend().clearRequests();
        ASSERT_TRUE(s.tap("main_btn_1007"));
        s.advance(0.5);
        if (std::string(c.request).empty()) {
            EXPECT_NE(dynamic_cast<RoomScene*>(hall->_childLayer.get()), nullptr);
        } else {
            EXPECT_EQ(s.requests(c.request), 1u);
            EXPECT_EQ(hall->_childLayer, nullptr);
        }
    }
}

TEST(HallScene, OneRoomsOpenedAnswerEntersOnce) {
    HallSceneStage s;
    s.runtime().rt().plaza().setServerProtoVer(runtime::PROTO_ORVALIS_VER_20);
    auto* game = s.addGame(s.root(), 7);
    s.addRoom(s.root(), 55, 7);
    s.addRoom(game, 71, 7);
    auto* hall = s.showHall();
    // A room entry of the top level asks, and so does a room of the room list.
    ASSERT_TRUE(s.tap("main_btn_55"));
    ASSERT_TRUE(s.tap("main_btn_1007"));
    s.advance(0.5);
    auto* list = dynamic_cast<RoomScene*>(hall->_childLayer.get());
    ASSERT_NE(list, nullptr);
    s.runtime().backend().clearRequests();
    // The answer is sent while both the scene and the room list are up. Only the scene has a
    // question pending, for room 55, so one request goes out; a list that reacted as well would
    // make it two.
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_QUERY_ROOMS_OPENED);
    EXPECT_EQ(s.requests("TryEnterRoom"), 1u) << "the scene's own question, answered once";
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_QUERY_ROOMS_OPENED);
    EXPECT_EQ(s.requests("TryEnterRoom"), 1u) << "nothing is remembered any more";

    ASSERT_TRUE(s.tap("room_btn_71"));
    // Emptying the record makes the request read below by index the new one, for room 71, and not
    // the earlier one for room 55.
    s.runtime().backend().clearRequests();
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_QUERY_ROOMS_OPENED);
    ASSERT_EQ(s.requests("TryEnterRoom"), 1u) << "the list's question, answered once";
    EXPECT_EQ(s.runtime().backend().requestsNamed("TryEnterRoom")[0].args.at(0).toInt(), 71);
}

TEST(HallScene, TheBackKeyClosesTheAppOnlyWithoutAnOpenList) {
    HallSceneStage s;
    s.addGame(s.root(), 7);
    s.showHall();
    ASSERT_TRUE(s.tap("main_btn_1007"));
    s.advance(0.5);
    s.runtime().backend().clearRequests();
    s.pressBack();
    s.advance(0.5);
    EXPECT_EQ(s.requests("tryClose"), 0u) << "the room list takes the key";
    // Leaving the list has to clear the remembered game; otherwise the hall would reopen this list
    // the next time it is entered, as the following test shows.
    EXPECT_EQ(theHallDataMgr->lastRoom.gameId, std::nullopt);
    s.pressBack();
    EXPECT_EQ(s.requests("tryClose"), 1u);
}

TEST(HallScene, EnteringWithALastRoomReopensItsList) {
    HallSceneStage s;
    auto* game = s.addGame(s.root(), 7);
    // The last room is set before showHall, because the hall looks at it on entering. The list
    // must then stand there without a tap, and the game panel must be hidden.
    theHallDataMgr->lastRoom.gameId = 7;
    theHallDataMgr->lastRoom.gameTree = game;
    auto* hall = s.showHall();
    auto* list = dynamic_cast<RoomScene*>(hall->_childLayer.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->_gameId, 7);
    EXPECT_FALSE(hall->_gamePanel->isVisible());
    EXPECT_EQ(hall->_stepClose, 2);
}

}  // namespace

namespace hall {
namespace {

// The button lies free of the plug-in bars beside it, whose lists would take its touches.
TEST(HallScene, TheQuickStartButtonStartsTheConfiguredGameAtOnceAndAfterAReturn) {
    test::HallSceneStage s;
    s.writeConfig("hallAds/quickStart.json", R"({"mainGameId": 7, "isBox": false})");
    runtime::GameTreeNode* game = s.addGame(s.root(), 7);
    s.addRoom(game, 71, 7);
    auto* hall = s.showHall();
    s.runtime().backend().clearRequests();
    ASSERT_TRUE(s.tap("game_start"));
    EXPECT_EQ(s.requests("FastStartGame"), 1u);
    // Coming back must leave the button usable: a state kept from the first start would swallow
    // the second tap. The record is cleared again, so the expected count is one and not two.
    hall->backToMainScene();
    s.advance(1);
    s.runtime().backend().clearRequests();
    ASSERT_TRUE(s.tap("game_start"));
    EXPECT_EQ(s.requests("FastStartGame"), 1u);
}

}  // namespace
}  // namespace hall
