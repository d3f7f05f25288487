// The runtime's waiting indicator and message box as the player meets them:
// real nodes on the running scene, closed by taps, the back key or the clock,
// reporting their result to the caller's handler.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/director/Director.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/WaitingLayer.h"
#include "support/runtime/RuntimeHarness.h"

using runtime::MessageBoxLayer;
using runtime::WaitingLayer;

namespace {

// The harness is a member, so it is built before the constructor body asks it for the scene. Both
// counters run for a whole test and are not reset between the cases of a loop, so one leaked tap
// or key in an early case also fails the cases after it.
class RuntimeLayersTest : public ::testing::Test {
protected:
    RuntimeLayersTest() {
        // Something below the layers that would react to a touch or the back key.
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        auto touch = engine::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            return true;
        };
        // Scene-graph priority ties both listeners to the scene node itself. Nodes drawn above the
        // scene are offered an event first, so a count here means that the layer on top let the
        // event through.
        dispatcher->addEventListenerWithSceneGraphPriority(touch, h.scene());
        auto keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::KeyCode, engine::Event*) { ++keysBelow; };
        dispatcher->addEventListenerWithSceneGraphPriority(keys, h.scene());
    }

    support::RuntimeHarness h;
    int touchesBelow = 0;
    int keysBelow = 0;
};

TEST_F(RuntimeLayersTest, WaitingLayerReportsHowItClosed) {
    struct Case {
        const char* name;
        bool cancelable;
        // In seconds. Zero sets no limit: the cases with 0 are still shown after 4.9 seconds and
        // close by other means or not at all.
        double timeout;
        int expected;  // 0: still shown
    };
    const Case cases[] = {
        {"hidden by show(false)", false, 0, runtime::WAITINGLAYER_RESULT_OK},
        {"time-out passes", false, 5, runtime::WAITINGLAYER_RESULT_TIMEOUT},
        {"back key on a cancelable one", true, 0, runtime::WAITINGLAYER_RESULT_CANCEL},
        {"back key on a plain one", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> results;
        // The handler gets the layer and asks it for the result, so the result has to be set
        // before the handler is called. It captures a vector local to this pass, so no indicator
        // may outlive the pass with its handler armed.
        WaitingLayer::show(true, c.cancelable, c.timeout, [&](WaitingLayer* layer) { results.push_back(layer->getResult()); });
        ASSERT_NE(h.waitingLayer(), nullptr);
        EXPECT_EQ(h.waitingLayer()->getParent(), h.scene());

        // Just short of the 5 second limit; the 0.2 added below brings the clock to 5.1 and over
        // it.
        h.advance(4.9);
        EXPECT_NE(h.waitingLayer(), nullptr) << "nothing closes it early";
        // The order of these tests picks the way to close. The first and last cases are both not
        // cancelable and without a time-out, so only the expected result tells the explicit hide
        // from the back key that must be ignored.
        if (c.timeout > 0) h.advance(0.2);
        else if (c.cancelable) h.pressBack();
        else if (c.expected == runtime::WAITINGLAYER_RESULT_OK) WaitingLayer::show(false);
        else h.pressBack();

        if (c.expected == 0) {
            EXPECT_TRUE(results.empty());
            EXPECT_NE(h.waitingLayer(), nullptr);
            // The plain indicator ignored the back key, so it is hidden by hand. That hide reports
            // OK, as in the first case, and the report is dropped because it is not what this case
            // checks.
            WaitingLayer::show(false);
            results.clear();
        } else {
            EXPECT_EQ(results, std::vector<int>{c.expected});
            EXPECT_EQ(h.waitingLayer(), nullptr);
        }
        EXPECT_EQ(keysBelow, 0) << "the back key stops at the indicator";
        // Closed once: a later hide or frame reports nothing more.
        WaitingLayer::show(false);
        // Longer than the 5 second time-out, so a timer left running after the close would fire
        // here and add a second result.
        h.advance(6);
        EXPECT_LE(results.size(), 1u);
    }
}

TEST_F(RuntimeLayersTest, WaitingLayerTakesTouchesAndANewShowReplacesTheOld) {
    int calls = 0;
    WaitingLayer::show(true, true, 0, [&](WaitingLayer*) { ++calls; });
    // Held, so the new indicator cannot take the old one's freed address.
    core::RefPtr<WaitingLayer> first(h.waitingLayer());
    // The indicator lies over the scene, so a tap aimed at the scene has to end there. It neither
    // reaches the listener below nor closes the indicator, even though this one is cancelable.
    h.tap(h.scene());
    EXPECT_EQ(touchesBelow, 0);

    WaitingLayer::show(true);
    ASSERT_NE(h.waitingLayer(), nullptr);
    EXPECT_NE(h.waitingLayer(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    // Counts the scene's children directly, because the harness getter hands back a single
    // indicator and would not reveal an old one left beside the new one.
    size_t indicators = 0;
    for (const auto& child : h.scene()->getChildren()) indicators += dynamic_cast<WaitingLayer*>(child.get()) != nullptr;
    EXPECT_EQ(indicators, 1u);
    EXPECT_EQ(calls, 0) << "the replaced indicator's handler is not called";

    WaitingLayer::show(false);
    // With the indicator hidden the same tap gets through. The count of exactly 1 also shows that
    // the earlier tap was swallowed and not merely held back.
    h.tap(h.scene());
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(RuntimeLayersTest, CreatedWaitingNodeIsTheCallersToPlace) {
    auto node = WaitingLayer::create();
    EXPECT_EQ(node->getParent(), nullptr);
    // A node from create() does not become the shared indicator, so the getter finds none and
    // show(false) has nothing to hide.
    EXPECT_EQ(h.waitingLayer(), nullptr);
    h.scene()->addChild(node, 10);
    WaitingLayer::show(false);  // hides only the shared one
    EXPECT_EQ(node->getParent(), h.scene());
    node->removeFromParent();
    // Leaving the parent without a time-out, hide or back key gives CLOSE. The local pointer keeps
    // the node alive so that its result can still be read after removal.
    EXPECT_EQ(node->getResult(), runtime::WAITINGLAYER_RESULT_CLOSE);
}

TEST_F(RuntimeLayersTest, AWaitingLayerWhoseSceneIsLeftClosesWithoutCallingBack) {
    int calls = 0;
    WaitingLayer::show(true, true, 3, [&](WaitingLayer*) { ++calls; });
    // Holds the layer past the scene change; otherwise it could be freed with the old scene before
    // its result is read.
    core::RefPtr<WaitingLayer> layer(h.waitingLayer());
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    EXPECT_EQ(h.waitingLayer(), nullptr);
    EXPECT_EQ(layer->getResult(), runtime::WAITINGLAYER_RESULT_CLOSE);
    WaitingLayer::show(false);
    // Runs past the 3 second time-out, so a timer that outlived the scene would show up as a call.
    h.advance(4);
    EXPECT_EQ(calls, 0);
}

TEST_F(RuntimeLayersTest, MessageBoxButtonsAndBackKeyGiveTheResult) {
    struct Case {
        const char* name;
        int type;
        const char* press;  // a button name, or "back"
        int expected;
    };
    // The back key gives CANCEL even on the one-button box, which has no cancel button to press.
    const Case cases[] = {
        {"one button, OK", runtime::MSGBOX_TYPE_OK, "btn_ok", runtime::MSGBOX_RESULT_OK},
        {"two buttons, OK", runtime::MSGBOX_TYPE_OK_CANCEL, "btn_ok", runtime::MSGBOX_RESULT_OK},
        {"two buttons, cancel", runtime::MSGBOX_TYPE_OK_CANCEL, "btn_cancel", runtime::MSGBOX_RESULT_CANCEL},
        {"back key", runtime::MSGBOX_TYPE_OK_CANCEL, "back", runtime::MSGBOX_RESULT_CANCEL},
        {"back key on one button", runtime::MSGBOX_TYPE_OK, "back", runtime::MSGBOX_RESULT_CANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> results;
        // The returned pointer is kept because the result is read from the box again after it has
        // closed and left the harness's list.
        auto box = MessageBoxLayer::show("确定要退出吗？", c.type, [&](MessageBoxLayer* b) { results.push_back(b->getResult()); });
        ASSERT_EQ(h.topMessageBox(), box.get());
        auto* panel = box->getChildByName("panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getChildByName("btn_cancel") != nullptr, c.type == runtime::MSGBOX_TYPE_OK_CANCEL);

        h.tap(panel->getChildByName("text"));  // not a button: nothing closes, nothing below reacts
        EXPECT_TRUE(results.empty());
        // The conversion to std::string makes this compare the text; == on two char pointers would
        // compare addresses.
        if (std::string(c.press) == "back") h.pressBack();
        else h.tap(panel->getChildByName(c.press));

        EXPECT_EQ(results, std::vector<int>{c.expected});
        EXPECT_EQ(box->getResult(), c.expected);
        EXPECT_TRUE(h.messageBoxes().empty());
        EXPECT_EQ(touchesBelow, 0);
        EXPECT_EQ(keysBelow, 0);
    }
}

TEST_F(RuntimeLayersTest, MessageBoxesStackAndAShowWithoutHandlerJustCloses) {
    // Shown with defaults only: the box still has an OK button, and with no handler its result can
    // be read only from the box itself.
    auto lower = MessageBoxLayer::show("第一条");
    int upperResult = 0;
    auto upper = MessageBoxLayer::show("第二条", runtime::MSGBOX_TYPE_OK_CANCEL,
                                       [&](MessageBoxLayer* b) { upperResult = b->getResult(); });
    ASSERT_EQ(h.messageBoxes().size(), 2u);
    EXPECT_EQ(h.topMessageBox()->getText(), "第二条");

    // If the key went on to the lower box, that would close too and the list would be empty
    // instead of holding one.
    h.pressBack();  // only the top box hears it
    EXPECT_EQ(upperResult, runtime::MSGBOX_RESULT_CANCEL);
    ASSERT_EQ(h.messageBoxes().size(), 1u);
    h.tap(lower->getChildByName("panel")->getChildByName("btn_ok"));
    EXPECT_TRUE(h.messageBoxes().empty());
    EXPECT_EQ(lower->getResult(), runtime::MSGBOX_RESULT_OK);
}

TEST_F(RuntimeLayersTest, ABoxHandlerMayShowTheNextBox) {
    // The second box is shown from inside the first one's handler, while the first is being
    // answered. Closing the first must not take the new one with it, so exactly one box, the
    // second, has to remain.
    MessageBoxLayer::show("一", runtime::MSGBOX_TYPE_OK,
                          [](MessageBoxLayer*) { MessageBoxLayer::show("二", runtime::MSGBOX_TYPE_OK); });
    h.answerMessageBox(runtime::MSGBOX_RESULT_OK);
    ASSERT_EQ(h.messageBoxes().size(), 1u);
    EXPECT_EQ(h.topMessageBox()->getText(), "二");
}

}  // namespace
