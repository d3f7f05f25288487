// The rank dialog, its tabs and panels, the own-rank row and the signature
// editor, as a player meets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../AccountWebApi.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/account/RankEditProclaimLayer.h"
#include "hall/uibehave_3/ui/account/RankListLayer.h"
#include "plugin/vexoPluginRank/LayerRanking.h"
#include "plugin/vexoPluginRank/RankKind.h"
#include "plugin/vexoPluginRank/Utility.h"

namespace {

using engine::layout::seekWidget;
using hall::test::WebApiOn;
using hall::test::dialogOf;
using hall::test::HallAppStage;
using hall::test::lastSent;
using hall::test::webAnswer;
namespace rank = hall::vexoPluginRank;

TEST(RankListLayer, TabsOfTheChannelInSortOrderTheFirstSelectedAndItsPanelShown) {
    HallAppStage s;
    std::vector<std::string> made;
    // The registry is shared beyond this dialog, so names added here stay until they are removed.
    // Each factory notes its name, which shows when a panel is really built.
    auto& panels = hall::RankListLayer::panels();
    for (const char* name : {"A", "B", "C", "Other"}) {
        std::string n(name);
        // The name is captured by value because the loop's string is gone by the time a factory
        // runs; the list is captured by reference so that the test sees what was added.
        panels.add(n, [&made, n] {
            made.push_back(n);
            return core::make<engine::Node>();
        });
    }
    auto entry = [](const char* id, int sort, core::Json channels) {
        return core::Json{{"rankId", id}, {"sortId", sort}, {"channels", channels},
                          {"itemEnableImg", std::string("on_") + id}, {"itemUnenableImg", std::string("off_") + id}};
    };
    // The entries stand out of order on purpose. "Other" has the lowest sort id, 0, and would come
    // first if its channel did not rule it out; sorting the rest by 1, 2, 3, 4 gives A, B, C,
    // Missing. A channel may be given as a plain string or as one item of an array.
    hall::theConfigMgr->getRankJson() = core::Json::array(
        {entry("C", 3, "all"), entry("Other", 0, "ElseWhere"), entry("A", 1, core::Json::array({"x", "all"})),
         entry("B", 2, "all"), entry("Missing", 4, "all")});
    auto dialog = hall::RankListLayer::create();
    s.scene()->addChild(dialog);
    std::vector<std::string> order;
    for (const auto& tab : dialog->tabs()) order.push_back(tab.rankId);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "Missing"}));
    // B is the second tab but the fourth entry of the config, so looking up images by tab index in
    // the unsorted list would give the wrong file.
    EXPECT_EQ(static_cast<engine::ui::Button*>(dialog->tabs()[1].image)->getNormalFile(), "on_B") << "its own entry's images";
    // Panels are built on selection, not up front: only the first tab's factory has run.
    EXPECT_EQ(made, std::vector<std::string>{"A"});
    EXPECT_FALSE(dialog->tabs()[0].button->isEnabled()) << "the selected tab is disabled";

    dialog->onRankListClick(0);
    EXPECT_EQ(made.size(), 1u) << "the selected tab again reloads nothing";
    dialog->onRankListClick(2);
    EXPECT_EQ(made.back(), "C");
    EXPECT_TRUE(dialog->tabs()[0].button->isEnabled());
    EXPECT_FALSE(dialog->tabs()[2].button->isEnabled());
    // Tab 3 is "Missing", for which no factory was added. The selection still moves to it, and C's
    // panel must not be left on show.
    dialog->onRankListClick(3);
    EXPECT_EQ(dialog->panelOnShow(), nullptr) << "no panel of that name: the area stays empty";
    EXPECT_EQ(dialog->selected(), 3);
    // The factories refer to this test's local list, so they may not outlive it in the shared
    // registry.
    for (const char* name : {"A", "B", "C", "Other"}) panels.remove(name);
}

// Times are cut to whole minutes: 3725 s is 1 h 2 min 5 s and shows 1 and 2, while 59 s shows 0
// minutes. The hour part is left out below one hour, but the minutes stay even at 0, as 7200 s
// shows. Wealth is divided by 10000 and cut, not rounded: 1234567890 gives 123456 and 9999 gives
// 0.
TEST(RankKind, TheValueLabelsOfTheThreeKinds) {
    struct Case {
        rank::RankKind kind;
        core::Json record;
        const char* text;
    } cases[] = {
        {rank::RankKind::OnlineTime, {{"OnlineDuration", 3725}}, "1小时 2分钟"},
        {rank::RankKind::OnlineTime, {{"OnlineDuration", 59}}, "0分钟"},
        {rank::RankKind::OnlineTime, {{"OnlineDuration", 7200}}, "2小时 0分钟"},
        {rank::RankKind::Wealth, {{"Wealth", 1234567890}}, "123456万"},
        {rank::RankKind::Wealth, {{"Wealth", 9999}}, "0万"},
        {rank::RankKind::WinRounds, {{"WinRoundCount", 7}}, "7局"},
    };
    for (const auto& c : cases) EXPECT_EQ(rank::valueText(c.kind, c.record), c.text) << c.record.dump();
}

// Record i has user id 900 + i and wealth 100000 * (20 - i), so wealth falls down the list and
// stays above zero for up to 20 records. Ranks run i + 1, except that the first record has rank 0
// to stand for an unranked player. The total is passed apart from the number of records.
core::Json rankingReply(int records, int total, int64_t rbStatus) {
    core::Json list = core::Json::array();
    for (int i = 0; i < records; ++i)
        list.push_back({{"UserId", 900 + i}, {"Nickname", "玩家" + std::to_string(i)}, {"FaceId", "3"},
                        {"Rank", i == 0 ? 0 : i + 1}, {"Wealth", 100000 * (20 - i)}, {"PraiseCount", 4},
                        {"OnlineDuration", 3725}});
    // The own row is not one of the records: it has its own user id, a long nickname, and the
    // status that decides which of the enter and exit buttons is shown.
    return {{"IsSuccess", true}, {"TotalCount", total}, {"Records", list},
            {"MySelf", {{"UserId", 1}, {"Nickname", "我自己的名字很长很长"}, {"Rank", 4}, {"RBStatus", rbStatus}, {"Wealth", 50000}}}};
}

struct PanelStage {
    HallAppStage s;
    WebApiOn web{s};
    // Held by the base type, so the same stage serves the wealth, victory and online-time panels.
    core::RefPtr<rank::LayerRanking> panel;
    // The caller picks the panel type. The panel must be in the scene before the answer is given,
    // because webAnswer() replies to a request that has to be there. The method returns void since
    // ASSERT_TRUE leaves it without a value.
    template <class Panel>
    void open(const char* path, const core::Json& reply) {
        panel = Panel::create();
        s.scene()->addChild(panel);
        ASSERT_TRUE(webAnswer(s, path, reply.dump()));
    }
};

TEST(LayerRanking, AnAcceptedReplyShowsTheOwnRowAndFiveRowsWithTheirRanks) {
    PanelStage t;
    t.open<rank::LayerWealthRanking>("/v2/Rank/UserWealth?uid=", rankingReply(12, 12, 1));
    const auto rows = t.panel->list()->getItems();
    // Twelve records came, but only five become rows at first; the others wait for
    // refreshRankingList().
    ASSERT_EQ(rows.size(), 5u);
    // Row 1 has 100000 * 19 = 1900000, which is 190 times 10000.
    EXPECT_EQ(seekWidget<engine::ui::Text>(rows[1], "textWealth")->getString(), "190万");
    // Rank 0 shows neither, 2 the medal of 2, 4 the number.
    EXPECT_FALSE(seekWidget<engine::Node>(rows[0], "numRanking")->isVisible());
    EXPECT_FALSE(seekWidget<engine::Node>(rows[0], "imgTopThree")->isVisible());
    EXPECT_EQ(seekWidget<engine::ui::ImageView>(rows[1], "imgTopThree")->getRenderFile(), "images/Rank3/2.png");
    EXPECT_FALSE(seekWidget<engine::Node>(rows[1], "numRanking")->isVisible());
    EXPECT_EQ(seekWidget<engine::ui::Text>(rows[3], "numRanking")->getString(), "4");
    EXPECT_FALSE(seekWidget<engine::Node>(rows[3], "imgTopThree")->isVisible());
    EXPECT_EQ((*hall::theHallDataMgr->rankActiveList)["TotalCount"], 12) << "the reply is stored";
    // The own row's 50000 goes through the same division by 10000.
    EXPECT_EQ(t.s.text("textStatus"), "5万");
    EXPECT_TRUE(t.s.isShown("listviewStatus"));
    EXPECT_FALSE(t.s.isShown("imgFailed"));
    // Two more calls bring the list from 5 rows to all 12, and not past the number of records.
    t.panel->refreshRankingList();
    t.panel->refreshRankingList();
    EXPECT_EQ(t.panel->list()->getItems().size(), 12u);
}

TEST(LayerRanking, ARefusedOrIncompleteReplyShowsItsMessageAndNothingElse) {
    // A success flag alone is not enough. The second reply has an own row but no records, the
    // third has both keys but empty, and each is treated like the plain refusal: the message is
    // shown and no row is built.
    for (const char* reply : {R"({"IsSuccess": false, "Message": "排行维护中"})",
                              R"({"IsSuccess": true, "Message": "排行维护中", "MySelf": {"UserId": 1}})",
                              R"({"IsSuccess": true, "Message": "排行维护中", "Records": [], "MySelf": {}})"}) {
        PanelStage t;
        t.open<rank::LayerWealthRanking>("/v2/Rank/UserWealth", core::Json::parse(reply));
        EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), "排行维护中") << reply;
        EXPECT_EQ(t.panel->selfItem(), nullptr);
        EXPECT_TRUE(t.panel->list()->getItems().empty());
    }
}

TEST(LayerRanking, TheOwnRowsButtonsChangeAtOnceAndGoBackWhenTheChangeIsRefused) {
    PanelStage t;
    t.open<rank::LayerVictoryRanking>("/v2/Rank/GameWinRound", rankingReply(3, 3, 1));
    // The stored status is 1, so the player is in the ranking and only the exit button is offered.
    EXPECT_TRUE(t.s.isShown("btnExitRank"));
    EXPECT_FALSE(t.s.isShown("btnEnterRank"));
    ASSERT_TRUE(t.s.tap("btnExitRank"));
    // Checked before any answer is given: the buttons change on the tap, ahead of the server.
    EXPECT_TRUE(t.s.isShown("btnEnterRank"));
    EXPECT_FALSE(t.s.isShown("btnExitRank"));
    const auto* sent = lastSent(t.s, "/v2/Rank/EditRBStatus");
    ASSERT_TRUE(sent && sent->body);
    // Leaving sends the new status, 0, not the one now stored.
    EXPECT_NE(sent->body->find("RBStatus=0&Type=4"), std::string::npos) << *sent->body;
    // An empty message falls back to the client's own text.
    ASSERT_TRUE(webAnswer(t.s, "/v2/Rank/EditRBStatus", R"({"IsSuccess": false, "Message": ""})"));
    EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), hall::ClientString::STRING_RANK_EDIT_STATUS_FAILED);
    EXPECT_TRUE(t.s.isShown("btnExitRank")) << "back to the status still stored";
    // The stored status was not touched by the early change of buttons, and that is what makes
    // going back possible.
    EXPECT_EQ((*hall::theHallDataMgr->rankActiveList)["MySelf"]["RBStatus"], 1);

    ASSERT_TRUE(t.s.tap("btnExitRank"));
    // Only now does the stored status follow, from 1 to 0, and the enter button stays.
    ASSERT_TRUE(webAnswer(t.s, "/v2/Rank/EditRBStatus", R"({"IsSuccess": true, "Message": ""})"));
    EXPECT_EQ((*hall::theHallDataMgr->rankActiveList)["MySelf"]["RBStatus"], 0);
    EXPECT_TRUE(t.s.isShown("btnEnterRank"));
}

TEST(LayerRanking, EachSuccessfulPraiseRaisesTheRowsCountAndTheOnlinePanelHidesTheStrip) {
    PanelStage t;
    t.open<rank::LayerActiveRanking>("/v2/Rank/UserEnliven", rankingReply(3, 3, 0));
    // The wealth panel shows this strip after the same kind of reply; this panel hides it. Status
    // 0 also brings up the enter button instead of exit.
    EXPECT_FALSE(t.s.isShown("listviewStatus"));
    EXPECT_TRUE(t.s.isShown("btnEnterRank"));
    // Row 1 belongs to user 901 and starts with 4 praises.
    auto* row = t.panel->list()->getItems()[1];
    EXPECT_EQ(seekWidget<engine::ui::Text>(row, "textOnlineTime")->getString(), "1小时 2分钟");
    // The replies are success, refusal, success, so the count goes 4, 5, 5, 6. The toast checked
    // at the end comes from the middle reply, and the success after it leaves it in place.
    for (const char* reply : {R"({"IsSuccess": true})", R"({"IsSuccess": false, "Message": "今日已点赞"})",
                              R"({"IsSuccess": true})"}) {
        // Called directly with the index, the user id and the row itself, since the row's label is
        // what a success has to change. Each call is answered before the next one is made.
        t.panel->onBtnPraise(1, 901, row);
        const auto* sent = lastSent(t.s, "/v2/Rank/UserPraise");
        ASSERT_TRUE(sent && sent->body);
        EXPECT_NE(sent->body->find("ClickUserId=901&PraiseType=1"), std::string::npos);
        ASSERT_TRUE(webAnswer(t.s, "/v2/Rank/UserPraise", reply));
    }
    EXPECT_EQ(seekWidget<engine::ui::Text>(row, "numPraise")->getString(), "6");
    EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), "今日已点赞");
}

TEST(RankEditProclaimLayer, AnyReplyClosesItAndASuccessKeepsTheSignature) {
    struct Case {
        const char* typed;
        const char* reply;
        std::string_view toast;
        bool kept;
    } cases[] = {
        {"a&Uid=2", R"({"IsSuccess": true})", hall::ClientString::STRING_RANK_PROCLAIM_EDIT_SUCCESS, true},
        {"", R"({"IsSuccess": false, "Message": "含有敏感词"})", "含有敏感词", false},
        {"x", R"({"IsSuccess": false})", hall::ClientString::STRING_RANK_PROCLAIM_EDIT_FAILED, false},
    };
    for (const auto& c : cases) {
        HallAppStage s;
        WebApiOn web(s);
        *hall::theHallDataMgr->rankActiveList = {{"MySelf", {{"UserId", 1}}}};
        auto editor = hall::RankEditProclaimLayer::create();
        s.scene()->addChild(editor);
        s.advance(0.3);
        // The limit is on the typed text, before escaping makes it longer.
        EXPECT_EQ(editor->editBox()->getMaxLength(), 20);
        editor->editBox()->setText(c.typed);
        ASSERT_TRUE(s.tap("ok_btn"));
        const auto* sent = lastSent(s, "/v2/Rank/EditSignATure");
        ASSERT_TRUE(sent && sent->body) << "an empty text is sent too";
        // As with an invite code, & and = are escaped so that the signature cannot add a field of
        // its own. For the empty row the text searched for is just "SignATure=", which shows that
        // the key is still sent.
        EXPECT_NE(sent->body->find(std::string("SignATure=") + (std::string(c.typed) == "a&Uid=2" ? "a%26Uid%3D2" : c.typed)),
                  std::string::npos)
            << *sent->body;
        ASSERT_TRUE(webAnswer(s, "/v2/Rank/EditSignATure", c.reply));
        // The editor gets half a second to close. A refusal closes it as well, unlike the
        // invite-code dialog, which stays open for another try.
        s.advance(0.5);
        EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), c.toast);
        EXPECT_EQ(dialogOf<hall::RankEditProclaimLayer>(s.scene()), nullptr) << c.reply;
        // The own row starts with nothing but a user id, so the mere presence of the key tells
        // whether the signature was stored.
        EXPECT_EQ((*hall::theHallDataMgr->rankActiveList)["MySelf"].contains("SignATure"), c.kept);
    }
}

}  // namespace
