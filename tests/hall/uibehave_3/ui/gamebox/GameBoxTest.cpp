// Private rooms: the keypad, the rule panels' settings and stored choices,
// the box dialog's pages, creation and joining, the per-game dialog, the box
// list's rows, the records' paging and the replays' paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "../../HallAppStage.h"
#include "core/JsonUtil.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prompts/DownloadProgressLayer.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxKeypad.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxLayer.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxListLayer.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxMiniHallLayer.h"
#include "rules/uibehave_3/GameBoxRuleLayers.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"

namespace {

using hall::test::HallAppStage;
namespace E = hall::HallEventType;

// Turns the options into a set of "key=value" texts, so the checks do not depend on their order:
// "Round=4,PayRule=0" and "PayRule=0,Round=4" give the same set.
std::set<std::string> pairsOf(const std::string& options) {
    std::set<std::string> out;
    for (const auto& [k, v] : hall::parseBoxOptions(options)) out.insert(k + "=" + std::to_string(v));
    return out;
}

// The three box games installed and current, the rule panels registered.
struct BoxStage : HallAppStage {
    // The panels are registered before a dialog opens. The two stored choices are deleted because
    // they outlive a dialog, and one left by an earlier test would replace the defaults checked
    // here.
    BoxStage() {
        hall::registerGameBoxRules();
        for (int64_t id : {296, 344, 225}) {
            auto info = core::make<runtime::GameAppInfo>();
            info->gameId = id;
            runtime::thePlazaController->setGameAppInfo(info);
        }
        engine::UserDefault::getInstance()->deleteValueForKey("opt344");
        engine::UserDefault::getInstance()->deleteValueForKey("create_box_option_296");
    }
    // The scene holds the dialog, so the raw pointer is valid until the dialog is removed from it.
    hall::GameBoxLayer* open(int page) {
        auto box = hall::GameBoxLayer::createWithData(page);
        scene()->addChild(box);
        advance(0.3);
        return box.get();
    }
    // A choice of the panel on show (hidden panels of other games have boxes of the same names).
    engine::ui::CheckBox* choice(const char* name) { return shownNamed(scene(), name); }
    // ASSERT_NE needs a function that returns void. When the box is missing it leaves this helper
    // alone, and the calling test goes on with the failure recorded.
    void tapChoice(const char* name) {
        auto* box = choice(name);
        ASSERT_NE(box, nullptr) << name;
        stage().tap(engine::test::Stage::centreOf(*box));
    }
    // Searches depth first and gives up a branch at a hidden node. A visible node with the right
    // name ends the search of its branch even if it is no check box, because the cast then gives
    // nullptr.
    static engine::ui::CheckBox* shownNamed(engine::Node* node, std::string_view name) {
        if (!node->isVisible()) return nullptr;
        if (node->getName() == name) return dynamic_cast<engine::ui::CheckBox*>(node);
        for (const auto& c : node->getChildren())
            if (auto* hit = shownNamed(c.get(), name)) return hit;
        return nullptr;
    }
};

TEST(GameBoxKeypad, SequencesOfKeysTypeClearAndJoinOnce) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        std::vector<int64_t> joined;
        size_t typedAfter;
    };
    // Keys 0 to 9 are digits, 10 clears and 11 goes back. In the last case 1, 2 and back leave 1,
    // then 9 and 8 fill the three slots and join 198. A leading zero takes up a slot too: 0, 1, 2
    // joins 12.
    const Case cases[] = {
        {"three slots filled join once and clear", {1, 2, 3}, {123}, 0},
        {"leading zeros are dropped", {0, 1, 2}, {12}, 0},
        {"a digit after a join starts a new number", {4, 5, 6, 7}, {456}, 1},
        {"back removes the last digit", {1, 2, 11}, {}, 1},
        {"clear removes every digit", {1, 2, 10}, {}, 0},
        {"back on nothing changes nothing", {11, 1, 2, 3}, {123}, 0},
        {"back then a digit completes", {1, 2, 11, 9, 8}, {198}, 0},
    };
    for (const auto& c : cases) {
        hall::GameBoxKeypad pad(3);
        std::vector<int64_t> joined;
        for (int k : c.keys)
            if (auto n = pad.press(k)) joined.push_back(*n);
        EXPECT_EQ(joined, c.joined) << c.what;
        EXPECT_EQ(pad.typed(), c.typedAfter) << c.what;
    }
}

TEST(GameBoxRules, StoredOptionsSkipBadPiecesAndUnknownKeys) {
    // "broken" has no "=", "=3" has no key and x is no number, so these three are dropped. "Other"
    // passes, since the parser does not compare keys with those of a panel. The order of the rest
    // is kept.
    const auto pairs = hall::parseBoxOptions("QiDui=1,broken,=3,SanZuiHu=x,boxRound=8,Other=2");
    const std::vector<std::pair<std::string, int64_t>> want{{"QiDui", 1}, {"boxRound", 8}, {"Other", 2}};
    EXPECT_EQ(pairs, want);
}

TEST(GameBoxRules, EachPanelGivesItsSettingsForItsChoices) {
    struct Case {
        int64_t game;
        std::vector<const char*> taps;
        int64_t rounds, base, pay;
        std::set<std::string> options;
    };
    // A second tap on the chosen round leaves it chosen, so 296 stays at 8. Game 225 repeats its
    // base score as JiShu, 5 after base_checkBox_2, and stays at one round.
    const Case cases[] = {
        {296, {}, 4, 1, 0, {"Round=4", "PayRule=0"}},
        {344, {}, 4, 1, 1, {"DianPao=0", "DiaoPaoShouSanjia=0", "QiDui=0", "SanZuiHu=0", "QiDuiJiaFan=0", "PayRule=1"}},
        {225, {}, 1, 1, 0, {"JiShu=1", "QuanGuan=100", "Cost=0", "BoxRound=1"}},
        {296, {"round_checkBox_2", "pay_checkBox_1"}, 12, 1, 1, {"Round=12", "PayRule=1"}},
        {296, {"round_checkBox_1", "round_checkBox_1"}, 8, 1, 0, {"Round=8", "PayRule=0"}},
        {344, {"opt_checkBox_dianpao", "opt_checkBox_dianpaoshousanjia", "opt_checkBox_qidui", "round_checkBox_1"}, 8, 1, 1,
         {"DianPao=1", "DiaoPaoShouSanjia=1", "QiDui=1", "SanZuiHu=0", "QiDuiJiaFan=0", "PayRule=1"}},
        // Self-drawn wins only: the shooter rule goes back to 0 whatever its box showed.
        {344, {"opt_checkBox_dianpao", "opt_checkBox_dianpaoshousanjia", "opt_checkBox_zimo"}, 4, 1, 1,
         {"DianPao=0", "DiaoPaoShouSanjia=0", "QiDui=0", "SanZuiHu=0", "QiDuiJiaFan=0", "PayRule=1"}},
        {225, {"base_checkBox_2", "spring_checkBox_2"}, 1, 5, 0, {"JiShu=5", "QuanGuan=2", "Cost=0", "BoxRound=1"}},
    };
    for (const auto& c : cases) {
        BoxStage s;
        auto* box = s.open(0);
        // The list comes before the taps, because its first game decides which panel is on show.
        box->setGameList({c.game});
        for (const char* t : c.taps) s.tapChoice(t);
        ASSERT_NE(box->shownPanel(), nullptr) << c.game;
        const auto info = box->shownPanel()->getCreateBoxInfo();
        EXPECT_EQ(info.boxRound, c.rounds) << c.game;
        EXPECT_EQ(info.baseScore, c.base) << c.game;
        EXPECT_EQ(info.payRule, c.pay) << c.game;
        EXPECT_EQ(info.duration, 0);
        EXPECT_EQ(pairsOf(info.options), c.options) << c.game << " " << info.options;
    }
}

TEST(GameBoxRules, ANewDialogStartsFromTheChoicesOfTheLastCreationOnly) {
    BoxStage s;
    {
        auto* box = s.open(0);
        box->setGameList({344});
        s.tapChoice("round_checkBox_2");
        s.tapChoice("pay_checkBox_2");
        s.tap("create_btn");
        // rfind from position 0 returns 0 just when the request starts with this text, so the
        // arguments after it are left open. The 12 is the round count of round_checkBox_2.
        ASSERT_EQ(s.runtime().lastRequest().rfind("tryCreateGameBox(344, 12, 1, ", 0), 0u) << s.runtime().lastRequest();
        box->setGameList({296});
        s.tapChoice("round_checkBox_2");  // changed, never created with
        // The panels go with the dialog, so what the next one shows must come from storage: 344
        // was stored by its creation, while the change to 296 was not.
        box->removeFromParent();
    }
    auto* box = s.open(0);
    box->setGameList({344});
    EXPECT_TRUE(s.choice("round_checkBox_2")->isSelected());
    EXPECT_TRUE(s.choice("pay_checkBox_2")->isSelected());
    box->setGameList({296});
    EXPECT_EQ(box->shownPanel()->getCreateBoxInfo().boxRound, 4) << "296 stored nothing: the default";
}

TEST(GameBoxLayer, TheJoinPageSendsOneJoinWithoutLeadingZerosAndTheCreatePageHas296Ready) {
    BoxStage s;
    auto* box = s.open(hall::GameBoxLayer::kJoinPage);
    EXPECT_TRUE(s.isShown("join_panel"));
    EXPECT_FALSE(s.isShown("create_panel"));
    EXPECT_EQ(box->selectedGameId(), 296);
    ASSERT_NE(box->shownPanel(), nullptr);
    // The slots hold 0, 0, 1, 2, lose the 2, then take 3 and 4, so the fifth slot shows 4. The 5
    // below fills the sixth, and 001345 is sent as 1345.
    for (int k : {0, 0, 1, 2, 11, 3, 4}) s.tap("num_" + std::to_string(k) + "_btn");
    EXPECT_EQ(s.text("boxid_4_label"), "4");
    s.tap("num_5_btn");
    EXPECT_EQ(s.runtime().lastRequest(), "tryEnterGameBox(1345)");
    EXPECT_EQ(s.text("boxid_0_label"), "") << "the slots are cleared after the join";
    // The last request alone would not reveal a second join for the same number, so the joins are
    // counted.
    const auto joins = std::count_if(s.runtime().backend().requests().begin(), s.runtime().backend().requests().end(),
                                     [](const runtime::Request& r) { return r.name == "tryEnterGameBox"; });
    EXPECT_EQ(joins, 1);
}

TEST(GameBoxLayer, SwitchingGamesKeepsEachPanelAndAnOutdatedGameCreatesNothing) {
    BoxStage s;
    auto* box = s.open(0);
    box->setGameList({344, 296});
    // Kept for comparison. After 296 has been in front, 344 must come back as the same object with
    // its 8 rounds still chosen.
    hall::GameBoxRuleLayer* panel344 = box->shownPanel();
    s.tapChoice("round_checkBox_1");
    box->setGameList({296, 344});
    box->setGameList({344});
    EXPECT_EQ(box->shownPanel(), panel344) << "the panel is cached for the dialog's life";
    EXPECT_EQ(box->shownPanel()->getCreateBoxInfo().boxRound, 8);

    // Set while the panel is already on show, so the button has to look at the update state when
    // it is pressed.
    runtime::thePlazaController->getGameAppInfo(344)->hasUpdate = true;
    s.tap("create_btn");
    EXPECT_EQ(s.runtime().lastRequest(), "updateGameApp(344)") << "the update starts, no box is created";
    bool progress = false;
    for (const auto& c : box->getChildren()) progress |= dynamic_cast<hall::DownloadProgressLayer*>(c.get()) != nullptr;
    EXPECT_TRUE(progress);
}

TEST(GameBoxLayer, AGameWithoutARulePanelIsSelectedButCreatesNothing) {
    BoxStage s;
    auto* box = s.open(0);
    box->setGameList({999});
    EXPECT_EQ(box->selectedGameId(), 999);
    EXPECT_EQ(box->shownPanel(), nullptr);
    // Cleared so that the empty list below speaks for the button alone.
    s.runtime().backend().clearRequests();
    s.tap("create_btn");
    EXPECT_TRUE(s.runtime().backend().requests().empty());
}

TEST(GameBoxMiniHallLayer, TheCreateButtonOpensThatGameOnlyAndClosesItself) {
    BoxStage s;
    s.scene()->addChild(hall::GameBoxMiniHallLayer::createWithData(344));
    s.advance(0.3);
    s.tap("create_game_box_btn");
    s.advance(0.4);
    hall::GameBoxLayer* box = nullptr;
    bool mini = false;
    // The wait before this covers both the closing of the small dialog and the opening of the
    // large one, so one pass can look for both.
    for (const auto& c : s.scene()->getChildren()) {
        if (auto* b = dynamic_cast<hall::GameBoxLayer*>(c.get())) box = b;
        if (dynamic_cast<hall::GameBoxMiniHallLayer*>(c.get())) mini = true;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(mini);
    EXPECT_EQ(box->selectedGameId(), 344);
    // One row, although three games are installed: the dialog was opened for 344 alone.
    EXPECT_EQ(s.stage().find<engine::ui::ListView>("game_list")->getItems().size(), 1u);
}

TEST(GameBoxReplay, APathFromTheWebStaysUnderTheReplayFolder) {
    struct Case {
        nlohmann::ordered_json game, save;
        bool accepted;
    };
    // The game must be a whole JSON number and the save a JSON string, so "296", 296.5 and the
    // save 12 are refused. So are names with a slash and an empty name. The 65 letters fail by
    // their length, since "a" is itself accepted.
    const Case cases[] = {
        {296, "20261231_0001-a", true}, {296, "../../etc/passwd", false}, {296, "a/b", false},
        {296, "", false},              {296, std::string(65, 'a'), false}, {"296", "ok", false},
        {296.5, "ok", false},          {296, 12, false},
    };
    for (const auto& c : cases) {
        auto path = hall::game_box::replayPath("/data/w", c.game, c.save);
        EXPECT_EQ(path.has_value(), c.accepted) << c.save.dump();
        if (path) {
            // get<std::string>() throws on a number, so it is called just for accepted saves,
            // which are strings.
            EXPECT_EQ(*path, "/data/w/GameReplay/296/" + c.save.get<std::string>() + ".ygs");
        }
    }
}

TEST(GameBoxReplay, ADownloadMatchesByWholeFileName) {
    EXPECT_TRUE(hall::game_box::isReplayOf("/w/GameReplay/296/12.ygs", 296, "12"));
    // "12" begins "123" and "296" begins "2960", so a comparison by prefix would wrongly match
    // this path and the next.
    EXPECT_FALSE(hall::game_box::isReplayOf("/w/GameReplay/296/123.ygs", 296, "12"));
    EXPECT_FALSE(hall::game_box::isReplayOf("/w/GameReplay/2960/12.ygs", 296, "12"));
    EXPECT_FALSE(hall::game_box::isReplayOf("", 296, "12"));
}

// Gives the box to the player before the list hears of it, and returns it so that a test can
// change it and report it again.
core::RefPtr<runtime::GameBoxInfo> addBox(int64_t code, int64_t users = 1) {
    auto box = core::make<runtime::GameBoxInfo>();
    box->boxCode = code;
    box->gameId = 296;
    box->userCount = users;
    runtime::theMyself->setGameBox(box);
    return box;
}

std::vector<std::string> rowTexts(HallAppStage& s, const char* field) {
    std::vector<std::string> out;
    for (auto* row : s.stage().find<engine::ui::ListView>("created_box_list")->getItems())
        out.push_back(engine::layout::seekWidget<engine::ui::Text>(row, field)->getString());
    return out;
}

TEST(GameBoxListLayer, BoxRowsFollowTheUpdates) {
    BoxStage s;
    addBox(111);
    addBox(222);
    auto list = hall::GameBoxListLayer::createWithData(0);
    s.scene()->addChild(list);
    s.advance(0.3);
    EXPECT_EQ(s.text("created_count_text"), "2");
    EXPECT_EQ(s.runtime().backend().requests().back().name, "SendUpdateBoxList");

    // A box not listed yet goes to the top and the rows are numbered anew, while 111 and 222 keep
    // their order.
    auto box = addBox(333, 2);
    list->onUpdateGameBoxInfo(box.get(), true);
    EXPECT_EQ(rowTexts(s, "box_id_text"), (std::vector<std::string>{"333", "111", "222"}));
    EXPECT_EQ(rowTexts(s, "num_text"), (std::vector<std::string>{"1.", "2.", "3."}));
    EXPECT_EQ(s.text("created_count_text"), "3");

    // A listed box reported again with true changes its row in place, so there are still three
    // rows.
    box->userCount = 3;
    box->updateMask = {1};
    list->onUpdateGameBoxInfo(box.get(), true);
    EXPECT_EQ(rowTexts(s, "state_text_wait")[0], "等待中(3人)");
    EXPECT_EQ(rowTexts(s, "box_id_text").size(), 3u);

    // The player still holds box 111; the false flag is what removes its row.
    auto* first = runtime::theMyself->FindGameBoxInfo(111);
    list->onUpdateGameBoxInfo(first, false);
    EXPECT_EQ(rowTexts(s, "box_id_text"), (std::vector<std::string>{"333", "222"}));
    EXPECT_EQ(rowTexts(s, "num_text"), (std::vector<std::string>{"1.", "2."}));
    EXPECT_EQ(s.text("created_count_text"), "2");
    EXPECT_FALSE(s.isShown("tip_img"));
}

TEST(GameBoxListLayer, TwelveRecordsShowFiveThenTenThenTwelveNewestFirst) {
    BoxStage s;
    auto& store = *hall::theHallDataMgr->gameBoxRecordList;
    // The begin time rises with the number, so record 12 is both the newest and the last stored.
    for (int i = 1; i <= 12; ++i) store.push_back({{"BoxCode", i}, {"GameId", 296}, {"BeginTime", 1767225600 + i}, {"Players", nlohmann::ordered_json::array()}});
    hall::theHallDataMgr->lastRoundLog = core::Value(int64_t{99});
    auto list = hall::GameBoxListLayer::createWithData(hall::GameBoxListLayer::kRecordPage);
    s.scene()->addChild(list);
    s.advance(0.3);
    auto* overview = s.stage().find<engine::ui::ListView>("record_overview_list");
    auto firstCode = [&] {
        return engine::layout::seekWidget<engine::ui::Text>(overview->getItems().front(), "boxid_text")->getString();
    };
    EXPECT_EQ(overview->getItems().size(), 5u);
    EXPECT_NE(firstCode().find("12"), std::string::npos) << "the last stored record first";
    // Reaching the bottom adds up to five rows: 5, 10, then 12 instead of 15. The last call finds
    // nothing more to add.
    for (size_t want : {10u, 12u, 12u}) {
        list->onOverviewBottom();
        EXPECT_EQ(overview->getItems().size(), want);
    }
    // The same stamp keeps the rows; only a new one rebuilds.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_BOX_RECORD_LIST, {core::Value(true)});
    EXPECT_EQ(overview->getItems().size(), 12u);
    // With the new stamp the rows are built again. Starting over at the first page would leave 5
    // of them.
    hall::theHallDataMgr->lastRoundLog = core::Value(int64_t{100});
    hall::theHallEventMgr->sendUiHandler(E::EVENT_BOX_RECORD_LIST, {core::Value(true)});
    EXPECT_EQ(overview->getItems().size(), 12u) << "rebuilt at the size the dialog had reached";
}

TEST(GameBoxListLayer, TheRecordsQueryNamesTheAppsGameThenTheKnownBoxGamesEncodedOnce) {
    BoxStage s;
    hall::test::WebApiOn web(s);
    s.runtime().rt().configMgr().setGameId(410);
    // These two become games of the runtime, while 296 has just the app info from BoxStage, which
    // does not bring it into the query.
    for (int64_t id : {344, 225}) {
        auto game = core::make<runtime::Game>();
        game->id = id;
        s.runtime().rt().objectMgr().addGame(game);
    }
    s.scene()->addChild(hall::GameBoxListLayer::createWithData(hall::GameBoxListLayer::kRecordPage));
    s.advance(0.5);
    ASSERT_EQ(s.hall().http().sent().size(), 1u);
    const std::string& url = s.hall().http().sent()[0].url;
    EXPECT_NE(url.find("/v2/GameBox/RoundLogs?"), std::string::npos);
    // The ids are joined with "&", which becomes %26; encoding twice would give %2526. The plain
    // "&" at the end starts the next parameter.
    EXPECT_NE(url.find("gameId=410%26344%26225&"), std::string::npos) << url << ": 296 is not in the game tree";
}

TEST(GameBoxListLayer, AShareLinksTheAppsGameAndTheBoxNumber) {
    BoxStage s;
    s.runtime().rt().configMgr().setUrl(hall::ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE, "https://m.vexo.example");
    s.runtime().rt().configMgr().setGameId(410);
    s.runtime().rt().configMgr().setAppId(1001);
    // The box belongs to 296, yet the link names 410, the app's own game, and carries the box
    // number as boxid. The settle content "8局" is placed in the text.
    runtime::GameBoxInfo box;
    box.boxCode = 654321;
    box.gameId = 296;
    box.settleContent = "8局";
    const auto info = hall::game_box::shareInfo(box, "跑得快");
    EXPECT_EQ(info.at("title"), "Vexo<跑得快> 包厢号：【654321】<点击加入>");
    EXPECT_EQ(info.at("text"), "Hi，我在玩跑得快, 开了一个8局场包厢，快来一起玩吧！");
    EXPECT_EQ(info.at("url"), "https://m.vexo.example/wx/wx_fx.html?gameid=410&appid=1001&boxid=654321&command=entergamebox");
}

}  // namespace
