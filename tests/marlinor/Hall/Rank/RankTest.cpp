// The lobby's ranking rules and own row: pages, scores, online time and the
// join and leave answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/TimeHelper.h"
#include "marlinor/Hall/Rank/NodeSelfRankItem.h"
#include "marlinor/Hall/Rank/RankPanels.h"
#include "marlinor/Hall/Rank/RankRules.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "../LobbyFixture.h"
#include "support/hall/WebApiOn.h"

namespace marlinor {
namespace {

using rank::Score;

// Each unit is tried at its edges, and what does not fit is cut off, not rounded: 99999999 is 9999
// ten-thousands with the rest dropped. Hundred-millions keep up to two decimals, with '/' in place
// of the point: 123456789 gives "1/23", 150000000 loses its trailing zero to give "1/5", and
// 100000000 has no fraction at all.
TEST(RankRules, ScoresAreWrittenWithTheirUnit) {
    struct Case {
        int64_t score;
        const char* text;
        Score::Unit unit;
    } cases[] = {
        {9999, "9999", Score::Unit::None},
        {10000, "1", Score::Unit::TenThousand},
        {99999999, "9999", Score::Unit::TenThousand},
        {123456789, "1/23", Score::Unit::HundredMillion},
        {150000000, "1/5", Score::Unit::HundredMillion},
        {100000000, "1", Score::Unit::HundredMillion},
    };
    for (const auto& c : cases) {
        const Score s = rank::scoreOf(c.score);
        EXPECT_EQ(s.text, c.text) << c.score;
        EXPECT_EQ(s.unit, c.unit) << c.score;
    }
}

TEST(RankRules, OnlineTimeIsWrittenInDaysHoursMinutesAndSeconds) {
    // 3725 is 3600 + 2 * 60 + 5, and the days are left out when there are none. Zero has a text of
    // its own and is not written as 0 seconds.
    EXPECT_EQ(TimeHelper::convertSecToDateString(3725), "1小时2分钟5秒");
    EXPECT_EQ(TimeHelper::convertSecToDateString(0), "已过期");
}

class SelfRowTest : public test::LobbyFixture {
protected:
    // The row reads its data from the shared rankActiveList, so the list is filled before
    // updateInfo(). Another call overwrites the list for rows made earlier as well. The scene
    // holds the item, which keeps the returned pointer good after `item` goes.
    rank::NodeSelfRankItem* row(int kind, int64_t status) {
        *hall::theHallDataMgr->rankActiveList =
            core::Json{{"MySelf", {{"Nickname", "me"}, {"Rank", 0}, {"RBStatus", status}, {"Score", 123456789}}}};
        auto item = rank::NodeSelfRankItem::create(kind);
        stage.scene()->addChild(item.get());
        item->updateInfo();
        return item.get();
    }
    // Reads the shared list and not the row, so a test can tell the stored status from what the
    // buttons show.
    static int64_t stored() { return core::jsonInt(core::member((*hall::theHallDataMgr->rankActiveList)["MySelf"], "RBStatus")); }
    bool shown(engine::Node* n, const char* name) { return Utility::seekChildByName(n, name)->isVisible(); }
};

// Status 0 means not on the ranking, so the join button shows and the leave button does not. The
// catch-fish row has the same status and shows neither. Its score, 123456789, is written as the
// scoring rules have it.
TEST_F(SelfRowTest, TheButtonsFollowTheStatusExceptOnTheCatchFishRanking) {
    auto* out = row(rank::NodeSelfRankItem::kActivity, 0);
    EXPECT_TRUE(shown(out, "btnJoin"));
    EXPECT_FALSE(shown(out, "btnLeave"));
    EXPECT_TRUE(shown(out, "imgNotRank"));
    auto* fish = row(rank::NodeSelfRankItem::kCatchFish, 0);
    EXPECT_FALSE(shown(fish, "btnJoin"));
    EXPECT_FALSE(shown(fish, "btnLeave"));
    EXPECT_EQ(Utility::seekChildByName<engine::ui::TextAtlas>(fish, "numScore")->getString(), "1/23");
}

TEST_F(SelfRowTest, JoinThenLeaveEndsStoredAsTheLastAnswerAskedWhateverTheOrder) {
    auto* item = row(rank::NodeSelfRankItem::kVictory, 0);
    // Two requests are now under way. The buttons follow the taps at once, while the stored status
    // waits for the answers.
    item->onChangeEnterRank(true);
    item->onChangeEnterRank(false);
    EXPECT_TRUE(shown(item, "btnJoin")) << "the buttons show the last tap";
    // An answer does not say which request it belongs to, so answers are matched in the order
    // asked: the first is the join's and stores 1, the second is the leave's and stores 0.
    item->handleRequestChangeEnterRankStatus(true, {{"IsSuccess", true}, {"Message", ""}});
    EXPECT_EQ(stored(), 1);
    item->handleRequestChangeEnterRankStatus(true, {{"IsSuccess", true}, {"Message", ""}});
    EXPECT_EQ(stored(), 0) << "the leave answered second leaves the store off the ranking";
    // Both requests are settled by now. If this answer were taken for another change, the store
    // would drift from what the player asked for.
    item->handleRequestChangeEnterRankStatus(true, {{"IsSuccess", true}});
    EXPECT_EQ(stored(), 0) << "an answer to no request of the row changes nothing";
    item->onChangeEnterRank(true);
    // The first argument is still true: the call went through, and it is IsSuccess inside the
    // reply that refuses the join.
    item->handleRequestChangeEnterRankStatus(true, {{"IsSuccess", false}, {"Message", "no"}});
    EXPECT_EQ(stored(), 0) << "a refused join leaves the store";
}

class RankPanelTest : public test::LobbyFixture {
protected:
    hall::test::WebApiOn web{rt()};  // the hall's requests to the fixture's API address
    // The number of records and TotalCount are separate arguments. All records carry 3725 seconds,
    // the value whose text is known from the rules above, and MySelf is what the panel's own row
    // is built from.
    static std::string ranking(int records, int total) {
        core::Json r = core::Json::array();
        for (int i = 1; i <= records; ++i)
            r.push_back({{"UserId", 900000 + i}, {"Nickname", "p" + std::to_string(i)}, {"Rank", i}, {"OnlineDuration", 3725}});
        return core::Json{{"IsSuccess", true}, {"TotalCount", total}, {"Records", r},
                          {"MySelf", {{"Nickname", "me"}, {"Rank", 0}, {"RBStatus", 1}}}}
            .dump();
    }
    // The pointer returned is good while the scene holds the panel; after removeFromParent() it
    // must not be used.
    rank::LayerActiveRanking* panel() {
        auto p = rank::LayerActiveRanking::create();
        stage.scene()->addChild(p.get());
        stage.tick();
        return p.get();
    }
};

TEST_F(RankPanelTest, TwentyThreeRecordsShowFiveThenFiveMoreAtEachScrollToTheBottom) {
    auto* p = panel();
    answerWeb(ranking(23, 23));
    std::vector<size_t> rows{p->list()->getItemCount()};
    // One answer brings all 23 records, and the rows are then laid out from it five at a time: 5,
    // 10, 15, 20, then the last 3. The fifth call finds nothing left and adds nothing.
    for (int i = 0; i < 5; ++i) {
        p->refreshRankingList();
        rows.push_back(p->list()->getItemCount());
    }
    EXPECT_EQ(rows, (std::vector<size_t>{5, 10, 15, 20, 23, 23}));
    ASSERT_NE(p->selfItem(), nullptr);
    EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(p->list()->getItem(0), "textOnline")->getString(),
              "1小时2分钟5秒");
}

TEST_F(RankPanelTest, AMalformedRankingShowsNoRowsAndOneLogLine) {
    // The log is opened before the panel is made, so that it is listening when the reply comes in.
    test::LogLines log;
    auto* p = panel();
    // Records is an object where a list is expected. MySelf is well formed, yet the player's own
    // row is left out too: the reply is dropped as a whole.
    answerWeb(R"({"IsSuccess": true, "TotalCount": 3, "Records": {"a": 1}, "MySelf": {"Nickname": "me"}})");
    EXPECT_EQ(p->list()->getItemCount(), 0u);
    EXPECT_EQ(p->selfItem(), nullptr);
    EXPECT_TRUE(log.has("no list of records"));
}

TEST_F(RankPanelTest, AnAnswerAfterThePanelHasGoneTouchesNothing) {
    *hall::theHallDataMgr->rankActiveList = core::Json{{"kept", true}};
    auto* p = panel();
    // The panel goes with its request still unanswered. The reply given afterwards is a valid one,
    // so the marker in the shared list would be lost if anything still stored it.
    p->removeFromParent();
    stage.tick();
    answerWeb(ranking(3, 3));
    EXPECT_EQ(*hall::theHallDataMgr->rankActiveList, (core::Json{{"kept", true}}));
}

}  // namespace
}  // namespace marlinor
