// The advert banner: which adverts a player sees, how the window of pages
// turns for one, two and three adverts on the manual clock, taps against
// swipes, and what a tap runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "hall/uibehave_3/mgrs/HallRuntimeBridge.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxMiniHallLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/ads/NodeAds.h"
#include "runtime/AristocratInfo.h"
#include "support/engine/ScratchWritable.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

// Every test here starts from a file on disk: banner() writes the adverts and builds the node,
// stage moves the manual clock, and ran collects the page numbers that taps open.
class NodeAdsTest : public test::LobbyFixture {
protected:
    NodeAdsTest() {
        // The folder must be a search path before a node is created, and hallAds must exist before
        // banner() writes, because std::ofstream does not create directories.
        engine::theFileUtils().addSearchPath(folder.path().string() + "/", true);
        std::filesystem::create_directories(folder.path() / "hallAds");
        // The adverts' urls name this opener as test.Advert, with a dot, while it is registered
        // with a slash. The functions hold this, so the destructor has to remove the entry. An
        // opener called without a page records 0.
        ClientLogic::modules().add("test/Advert", [this] {
            return ClientLogic::Opener([this](std::optional<int64_t> page) { ran.push_back(page.value_or(0)); });
        });
    }
    ~NodeAdsTest() override {
        ClientLogic::modules().remove("test/Advert");
        // The server time is global state. Without the reset the 1000 set by the last test would
        // outlive its fixture.
        hall::ServerTime.clear();
    }
    // Adverts A1..An, each opening the test page with its number.
    NodeAdvertis* banner(int count, const core::Json& extra = core::Json::object()) {
        core::Json ads = core::Json::array();
        for (int i = 1; i <= count; ++i) {
            core::Json row = {{"imgName", "A" + std::to_string(i) + ".png"},
                              {"channels", "all"},
                              {"urlEvent", "rorevira://open_layer?&name=test.Advert&pageid=" + std::to_string(i)}};
            // The extra keys go into the last advert alone and replace keys of the same name. With
            // count 1 that is the sole advert.
            if (i == count) row.update(extra);
            ads.push_back(row);
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before create() can read it. A second call in one test overwrites the first
        // list.
        std::ofstream(folder.path() / "hallAds" / "ads.json") << core::Json{{"ads", ads}}.dump();
        auto node = NodeAdvertis::create();
        node->setPosition(682, 384);
        stage.scene()->addChild(node.get());
        // Half a second in: each turn's slide is over when a test looks.
        stage.advance(0.5);
        // The local reference ends here and the scene keeps the node alive, so the raw pointer is
        // good until the node is removed from its parent.
        return node.get();
    }
    static std::string shown(NodeAdvertis* b) { return b->shown() ? b->shown()->imgName : ""; }
    // This must stay the position that banner() gives the node, or the taps miss it.
    void tapBanner() { stage.tap(engine::Vec2(682, 384)); }

    engine::test::ScratchWritable folder;
    std::vector<int64_t> ran;
};

TEST_F(NodeAdsTest, TheFilterKeepsTheChannelsAdvertsNotEndedAndWithinTheVipLevel) {
    // The rows are one rule apiece: channels as a text or a list, an end time as a number or a
    // text, a VIP limit, and rows that lack a key or have the wrong form.
    const core::Json file = {{"ads",
                              {{{"imgName", "all.png"}, {"channels", "all"}},
                               {{"imgName", "mine.png"}, {"channels", "release"}},
                               {{"imgName", "other.png"}, {"channels", "XiaoMi"}},
                               {{"imgName", "list.png"}, {"channels", {"XiaoMi", "release"}}},
                               {{"imgName", "listAll.png"}, {"channels", {"all"}}},
                               {{"imgName", "none.png"}},
                               {{"imgName", "ended.png"}, {"channels", "all"}, {"endTime", 1000}},
                               {{"imgName", "endedText.png"}, {"channels", "all"}, {"endTime", "1000"}},
                               {{"imgName", "running.png"}, {"channels", "all"}, {"endTime", 3000}},
                               {{"imgName", "vip3.png"}, {"channels", "all"}, {"vipLimit", 3}},
                               {{"channels", "all"}},
                               {{"imgName", "badEnd.png"}, {"channels", "all"}, {"endTime", "soon"}},
                               "not a row"}}};
    struct Case {
        std::optional<int64_t> serverTime;
        int64_t vip;
        std::vector<std::string> kept;
    };
    // At time 2000 the end times 1000 and "1000" are both over, and 3000 is not. A vipLimit of 3
    // drops the advert at level 2 and keeps it at level 3, so the limit itself is included.
    const std::vector<Case> cases = {
        {2000, 2, {"all.png", "mine.png", "list.png", "listAll.png", "running.png"}},
        {2000, 3, {"all.png", "mine.png", "list.png", "listAll.png", "running.png", "vip3.png"}},
        // With no server time yet, no end time applies.
        {std::nullopt, 2,
         {"all.png", "mine.png", "list.png", "listAll.png", "ended.png", "endedText.png", "running.png"}},
    };
    for (const auto& c : cases) {
        // A new capture per case keeps the counts apart. Three lines are expected each time, so
        // neither the server time nor the VIP level changes how many rows are reported.
        test::LogLines log;
        std::vector<std::string> kept;
        for (const auto& a : NodeAdvertis::filterAds(file, "release", c.serverTime, c.vip)) kept.push_back(a.imgName);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const std::string& l) { return l.find("does not read") != std::string::npos; }),
                  3);
    }
}

TEST_F(NodeAdsTest, ThreeAdvertsTurnEveryFourSecondsWithTheirDot) {
    auto* b = banner(3);
    EXPECT_EQ(shown(b), "A2.png");
    EXPECT_EQ(b->dotIndex(), 0);
    // The dot runs one behind the picture: A2 has dot 0, A3 dot 1 and A1 dot 2, after which both
    // wrap round.
    const std::vector<std::pair<std::string, int>> steps = {{"A3.png", 1}, {"A1.png", 2}, {"A2.png", 0}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        stage.advance(4);
        EXPECT_EQ(shown(b), steps[i].first);
        EXPECT_EQ(b->dotIndex(), steps[i].second);
    }
    // Eight seconds are two turns, from A2 through A3 to A1, so the tap below must record page 1.
    stage.advance(8);
    ASSERT_EQ(shown(b), "A1.png");
    tapBanner();
    EXPECT_EQ(ran, std::vector<int64_t>{1});
    // A touch starts the four seconds again.
    stage.advance(3);
    EXPECT_EQ(shown(b), "A1.png");
    // Together with the three seconds before, 4.5 seconds have passed since the tap: one turn,
    // plus half a second for its slide.
    stage.advance(1.5);
    EXPECT_EQ(shown(b), "A2.png");
}

TEST_F(NodeAdsTest, TwoAdvertsAlternateAndATapOpensTheOneShown) {
    auto* b = banner(2);
    EXPECT_EQ(shown(b), "A2.png");
    EXPECT_EQ(b->centreIndex(), 1);
    stage.advance(4);
    EXPECT_EQ(shown(b), "A1.png");
    tapBanner();
    // Exactly one turn fits into 4.5 seconds. A second one would bring A1 back and the next tap
    // would record 1 again.
    stage.advance(4.5);
    EXPECT_EQ(shown(b), "A2.png");
    tapBanner();
    EXPECT_EQ(ran, (std::vector<int64_t>{1, 2}));
}

TEST_F(NodeAdsTest, ACancelledTouchRunsNoTapAndTheTurnsGoOn) {
    auto* b = banner(2);
    auto* d = engine::Director::getInstance()->getEventDispatcher();
    // Both calls use touch id 90, so the cancel belongs to this touch. It lies on the banner
    // without moving, and would count as a tap if it ended normally.
    d->touchBegan(90, engine::Vec2(682, 384));
    d->touchCancelled(90, engine::Vec2(682, 384));
    EXPECT_TRUE(ran.empty());
    stage.advance(4.5);
    EXPECT_EQ(shown(b), "A1.png") << "the auto-turn started again";
}

TEST_F(NodeAdsTest, OneAdvertNeverTurnsAndASwipeOnItIsATap) {
    auto* b = banner(1);
    // Nine seconds would hold two turns if there were anything to turn to.
    stage.advance(9);
    EXPECT_EQ(shown(b), "A1.png");
    // The finger moves 122 to the left, further than the 82 that turns a banner of three, and
    // still runs the advert's command.
    stage.stage().drag(engine::Vec2(682, 384), engine::Vec2(560, 384));
    EXPECT_EQ(ran, std::vector<int64_t>{1});
}

TEST_F(NodeAdsTest, ASwipeTurnsAndASmallMoveIsATap) {
    auto* b = banner(3);
    // Moving 82 to the left goes forward from A2 to A3, and 78 to the right below goes back to A2.
    // The half second after each lets the slide finish.
    stage.stage().drag(engine::Vec2(682, 384), engine::Vec2(600, 384));
    stage.advance(0.5);
    EXPECT_EQ(shown(b), "A3.png");
    stage.stage().drag(engine::Vec2(682, 384), engine::Vec2(760, 384));
    stage.advance(0.5);
    EXPECT_EQ(shown(b), "A2.png");
    stage.stage().drag(engine::Vec2(682, 384), engine::Vec2(690, 384));
    // A move of 8 is a tap on A2. The list holds just that 2, which also shows that the two swipes
    // ran nothing.
    EXPECT_EQ(ran, std::vector<int64_t>{2});
    // A touch outside the frame is not taken and stops nothing.
    stage.tap(engine::Vec2(100, 100));
    stage.advance(4.5);
    EXPECT_EQ(shown(b), "A3.png");
}

TEST_F(NodeAdsTest, AnAdvertNotStartedSaysComingSoonAndAGameBoxAdvertOpensItsDialog) {
    // The clock stands at 1000 and the advert starts at 2000, so the tap gives the toast instead
    // of the command.
    hall::ServerTime = "1000";
    auto* b = banner(1, {{"startTime", 2000}});
    tapBanner();
    EXPECT_TRUE(ran.empty());
    std::vector<std::string> toasts;
    for (const auto& child : stage.scene()->getChildren())
        if (auto* toast = dynamic_cast<hall::ToastLayer*>(child.get())) toasts.push_back(toast->text());
    EXPECT_EQ(toasts, std::vector<std::string>{NodeAdvertis::kComingSoon});
    // The next banner goes to the same place, so the old one has to leave first. b is not used
    // after this.
    b->removeFromParent();
    banner(1, {{"gameId", 416}, {"isBox", true}});
    tapBanner();
    EXPECT_TRUE(ran.empty());
    bool boxShown = false;
    for (const auto& child : stage.scene()->getChildren())
        boxShown = boxShown || dynamic_cast<hall::GameBoxMiniHallLayer*>(child.get()) != nullptr;
    EXPECT_TRUE(boxShown) << "the game's game-box dialog";
    // The loop runs over a copy that holds references, because removeFromParent() changes the
    // scene's own child list while it is being walked. The dialog has to go so that it does not
    // lie over the next tap.
    for (const auto& child : std::vector<core::RefPtr<engine::Node>>(stage.scene()->getChildren()))
        if (dynamic_cast<hall::GameBoxMiniHallLayer*>(child.get())) child->removeFromParent();
    // The same gameId without isBox runs the command, so the flag decides and not the game.
    banner(1, {{"gameId", 416}});
    tapBanner();
    EXPECT_EQ(ran, std::vector<int64_t>{1}) << "no game box: the command";
}

}  // namespace
}  // namespace marlinor
