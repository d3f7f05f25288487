/*
 * Runs the broadcast bar on a stage and checks when each message appears, how long it stays and
 * what text it shows. Messages are queued through addBroadcastMsg and shown one at a time as the
 * stage's frames pass, so each test adds messages, moves time on and then looks at the "Context"
 * node or at isMsgShowing. The times are worked out from the bar's height and its speed of 50
 * points a second, with small margins on either side.
 */
#include "marlinor/Game/views/effects/BroadcastMsgLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "support/marlinor/FishStage.h"

using marlinor::BroadcastMsgLayer;

namespace {

struct BroadcastTest : ::testing::Test {
    marlinor::test::FishStage stage;
    core::RefPtr<BroadcastMsgLayer> bar = BroadcastMsgLayer::create();
    void SetUp() override { stage.scene()->addChild(bar.get()); }
    engine::Node* context() { return engine::layout::seekNodeDepthFirst(bar->getContainer(), "Context"); }
    // The text of each message shown, sampled every frame for the given time.
    std::vector<std::string> shownOver(double seconds) {
        // Samples with the same text as the one before are merged, so two equal messages in a row
        // would count as one. Frames in which the node is missing or is no RichText are skipped.
        std::vector<std::string> shown;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            stage.tick();
            auto* rich = dynamic_cast<engine::ui::RichText*>(context());
            if (!rich) continue;
            const std::string text = rich->getVisibleText();
            if (shown.empty() || shown.back() != text) shown.push_back(text);
        }
        return shown;
    }
};

}  // namespace

TEST_F(BroadcastTest, MessagesAddedTogetherAreShownOneAfterAnotherInOrder) {
    bar->addBroadcastMsg("一");
    bar->addBroadcastMsg("二");
    bar->addBroadcastMsg("三");
    // Three short messages need about 1.4 s each, 0.4 to roll in and 1 to stay, so 12 s also
    // leaves time for the bar to fall idle.
    const auto shown = shownOver(12);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0].find("一"), std::string::npos);
    EXPECT_NE(shown[1].find("二"), std::string::npos);
    EXPECT_NE(shown[2].find("三"), std::string::npos);
    EXPECT_FALSE(bar->isMsgShowing());
}

// A message that fits rolls in (half the bar's height at 50 points a second)
// and stays a second; a long one then scrolls left until its end shows.
TEST_F(BroadcastTest, AShortMessageStaysASecondALongOneScrollsToItsEndFirst) {
    bar->addBroadcastMsg("short");
    stage.tick();
    ASSERT_TRUE(bar->isMsgShowing());
    const double rollIn = 20.0 / 50;  // MsgLayer is 40 high
    // Looks 0.05 s before the expected end at 1.4 s and then 0.05 s after it.
    stage.advance(rollIn + 1 - 0.05);
    EXPECT_TRUE(bar->isMsgShowing());
    stage.advance(0.1);
    EXPECT_FALSE(bar->isMsgShowing());

    bar->addBroadcastMsg(std::string(200, 'W'));
    stage.tick();
    ASSERT_NE(context(), nullptr);
    // 640 is the visible width; only the part of the text beyond it has to scroll.
    const double overflow = context()->getContentSize().width - 640;
    ASSERT_GT(overflow, 0);
    // An overflow of 1000 would take 0.4 + 1 + 20 = 21.4 s. Stopping 0.02 s early leaves about one
    // point to scroll, which the tolerance of 2 below allows for.
    stage.advance(rollIn + 1 + overflow / 50 - 0.02);
    EXPECT_TRUE(bar->isMsgShowing());
    EXPECT_NEAR(context()->getPositionX(), -overflow, 2);
    // The end of a long message stays for a second too before the bar is free.
    stage.advance(1.05);
    EXPECT_FALSE(bar->isMsgShowing());
}

TEST_F(BroadcastTest, MarkupInAMessageIsShownAsText) {
    // Were the message parsed as markup, the img tag would vanish from the visible text instead of
    // being found there.
    bar->addBroadcastMsg("<img src='x.png'/>看<font color='#FF0000'>红</font>");
    stage.tick();
    auto* rich = dynamic_cast<engine::ui::RichText*>(context());
    ASSERT_NE(rich, nullptr);
    EXPECT_NE(rich->getVisibleText().find("<img src='x.png'/>"), std::string::npos);
}
