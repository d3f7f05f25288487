/*
 * Checks how game events travel from a post to their listeners, and how the wrappers around the
 * hall's event hub behave. Listeners are bound to a node and are called during the post itself, as
 * long as that node is in the running scene supplied by the harness. What they receive goes into a
 * list in call order, which the tests compare with the expected order. The last test uses the hall
 * hub instead, where handlers belong to a numeric id and an owner object rather than to a node.
 */
#include "marlinor/Common/GameEvents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/Log.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/Utility.h"
#include "support/hall/HallHarness.h"

using marlinor::GameEvents;
using marlinor::Utility;

namespace {

struct GameEventsTest : ::testing::Test {
    hall::test::HallHarness hall;
    std::vector<std::string> heard;

    // The handler copies the name to note and ignores the event's payload. It also keeps a pointer
    // to the fixture, which has to outlive the node's registration.
    void listen(engine::Node* node, const std::string& name, const std::string& who) {
        GameEvents::addEvent(name, node, [this, who](engine::Node*, engine::EventCustom*) { heard.push_back(who); });
    }
};

}  // namespace

TEST_F(GameEventsTest, AListenerHearsOnlyWhileItsNodeIsInTheRunningScene) {
    auto node = engine::Node::create();
    listen(node.get(), "UpdatePkgBtn", "node");
    GameEvents::triggerEventUpdatePkgBtn(true);
    EXPECT_TRUE(heard.empty()) << "not yet in the scene";

    // The listener was registered before this step and is not registered again: joining the scene
    // is enough to make it hear. The post made earlier is not delivered late.
    hall.scene()->addChild(node);
    GameEvents::triggerEventUpdatePkgBtn(true);
    EXPECT_EQ(heard, std::vector<std::string>{"node"});

    // The local pointer still holds the node, so the silence that follows comes from leaving the
    // scene and not from the node being destroyed.
    node->removeFromParent();
    GameEvents::triggerEventUpdatePkgBtn(false);
    EXPECT_EQ(heard, std::vector<std::string>{"node"});
    // Posting an event without listeners is allowed and does nothing.
    GameEvents::postEvent("NobodyListens", 1);
}

TEST_F(GameEventsTest, SharedRecordsChangeUnderAKeptReferenceAndNewOnesDoNot) {
    auto node = engine::Node::create();
    hall.scene()->addChild(node);
    // Holding the shared pointers keeps the records beyond their posts, so they can be compared by
    // identity as well as by content.
    std::vector<std::shared_ptr<const core::Json>> kept;
    for (const char* name : {"AddGameWealth", "SunVale_SetDoubleSkill"})
        GameEvents::addEvent(name, node.get(), [&](engine::Node*, engine::EventCustom* e) {
            kept.push_back(e->getUserData().sharedJson());
        });
    // The four posts fill the list in turn: wealth at 0 and 2, double skill at 1 and 3.
    GameEvents::triggerEventAddGameWealth(100);
    GameEvents::triggerEventSetDoubleSkill(true);
    GameEvents::triggerEventAddGameWealth(250);
    GameEvents::triggerEventSetDoubleSkill(false);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0], kept[2]);
    // A listener that needs the amount after its call has to copy the number: both wealth posts
    // use one record, so the kept 100 has become 250. Each double skill post makes a new record,
    // and the first still says true after false was posted.
    EXPECT_EQ((*kept[0])["amount"], 250) << "the first post's record shows the second post's value";
    EXPECT_NE(kept[1], kept[3]);
    EXPECT_EQ((*kept[1])["isDouble"], true);
}

// The battle's wealth tip listens to one event and posts another from inside
// the first post: the second is served before the first post returns.
TEST_F(GameEventsTest, AListenerMayPostAgainBeforeThePostReturns) {
    auto node = engine::Node::create();
    hall.scene()->addChild(node);
    // The wealth event carries a plain number, while the tip event carries a record with a "msg"
    // field. The closing note is added after the inner post, so "tip" standing between the two
    // wealth notes shows that the nested post ran to its end first.
    GameEvents::addEvent(GameEvents::UpdateSelfWealth.id, node.get(), [this](engine::Node*, engine::EventCustom* e) {
        heard.push_back("wealth " + std::to_string(e->getUserData().toInt()));
        GameEvents::triggerEventShowTipEvent("tip");
        heard.push_back("wealth done");
    });
    GameEvents::addEvent(GameEvents::ShowTip.id, node.get(), [this](engine::Node*, engine::EventCustom* e) {
        heard.push_back((*e->getUserData().sharedJson())["msg"].get<std::string>());
    });
    GameEvents::triggerEventUpdateSelfWealth(70);
    EXPECT_EQ(heard, (std::vector<std::string>{"wealth 70", "tip", "wealth done"}));
}

TEST_F(GameEventsTest, HallHubWrappersRefuseAnAbsentIdAndKeepTheFirstRegistration) {
    struct Owner : core::Ref {};
    auto owner = core::make<Owner>();
    std::vector<std::string> lines;
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { lines.push_back(line); });
    Utility::registerHallEvent(std::nullopt, owner.get(), [&](const core::Args&) { heard.push_back("nil"); });
    Utility::triggerHallEvent(std::nullopt);
    core::setLogSink(previous);
    // Each refused call writes one log entry, with the message and the call trace together in a
    // single string.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("register eventId is nil\ncall trace:"), std::string::npos);
    EXPECT_NE(lines[1].find("send eventId is nil\ncall trace:"), std::string::npos);
    // The trace names the calls it went through.
    EXPECT_NE(lines[0].find("marlinor::Utility::registerHallEvent("), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("marlinor::Utility::triggerHallEvent("), std::string::npos) << lines[1];

    Utility::registerHallEvent(501, owner.get(), [&](const core::Args& a) { heard.push_back("first " + a[0].toText()); });
    // Same id and same owner as the line above: the second handler is dropped, not added and not
    // swapped in. The trigger then yields "first x" alone, which also shows that the handler with
    // the absent id was not stored.
    Utility::registerHallEvent(501, owner.get(), [&](const core::Args&) { heard.push_back("second"); });
    Utility::triggerHallEvent(501, {"x"});
    EXPECT_EQ(heard, std::vector<std::string>{"first x"});
    // The hub outlives this test, and the stored handler refers to the fixture's list, so it has
    // to be taken out here.
    hall::theHallEventMgr->removeUiHandler(owner.get());
}
