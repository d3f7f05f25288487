// The head panel and the new-user guide as the player sees them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../HallSceneStage.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prompts/GuideLayer.h"
#include "hall/uibehave_3/ui/lobby/HeadInfoLayer.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"

namespace {

using hall::GuideLayer;
using hall::HeadInfoLayer;
using hall::test::HallSceneStage;

// The table pins the steps by their borders: 0 gives the grey icon 4, 1 to 200 the green icon 1,
// 201 to 300 the yellow icon 2, and more than 300 the red icon 3. The kind of network changes only
// the wifi or mobile prefix of the picture.
TEST(HeadInfoLayer, NetworkLagIconAndColourEveryFiveSeconds) {
    struct Case {
        int64_t lag;
        bool mobile;
        std::string icon;
        engine::Color4B colour;
    };
    const Case cases[] = {
        {0, false, "images/NetworkLag/wifi_4.png", {127, 127, 127, 255}},
        {1, false, "images/NetworkLag/wifi_1.png", {87, 252, 42, 255}},
        {200, false, "images/NetworkLag/wifi_1.png", {87, 252, 42, 255}},
        {201, true, "images/NetworkLag/mobile_2.png", {255, 248, 36, 255}},
        {300, false, "images/NetworkLag/wifi_2.png", {255, 248, 36, 255}},
        {301, true, "images/NetworkLag/mobile_3.png", {251, 3, 15, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lag);
        HallSceneStage s;
        s.runtime().rt().appDelegate().setNetWorkStatus(c.mobile ? runtime::AppDelegateBase::NETWORK_MOBILE
                                                                 : runtime::AppDelegateBase::NETWORK_WIFI);
        auto panel = HeadInfoLayer::create();
        s.scene()->addChild(panel);
        EXPECT_EQ(s.text("networklag_text"), "0ms") << "polled at creation";
        s.runtime().rt().plaza().setNetworkLag(c.lag);
        // The lag is set after the first poll, so the label keeps 0ms up to the next one. The two
        // steps end 0.1 seconds before and 0.1 seconds after that poll, which pins the interval
        // from both sides.
        s.advance(HeadInfoLayer::kLagSeconds - 0.1);
        EXPECT_EQ(s.text("networklag_text"), "0ms");
        s.advance(0.2);
        EXPECT_EQ(s.text("networklag_text"), std::to_string(c.lag) + "ms");
        auto* icon = s.stage().find<engine::ui::ImageView>("wifi_img");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getRenderFile(), c.icon);
        const auto colour = s.stage().find<engine::ui::Text>("networklag_text")->getTextColor();
        EXPECT_EQ(colour.r, c.colour.r);
        EXPECT_EQ(colour.g, c.colour.g);
        EXPECT_EQ(colour.b, c.colour.b);
    }
}

TEST(HeadInfoLayer, TheWifiSwitchHidesTheIconButTheLagIsStillPolled) {
    HallSceneStage s;
    s.runtime().rt().configMgr().setSwitchOptions(hall::HallConstants::SWITCH_OPT_WIFI_HIDE);
    auto panel = HeadInfoLayer::create();
    s.scene()->addChild(panel);
    EXPECT_FALSE(s.isShown("wifi_img"));
    EXPECT_FALSE(s.isShown("networklag_text"));
    s.runtime().rt().plaza().setNetworkLag(42);
    s.advance(HeadInfoLayer::kLagSeconds + 0.1);
    // Read from the widget itself, as the label is hidden; the switch takes away the display, not
    // the poll.
    EXPECT_EQ(s.stage().find<engine::ui::Text>("networklag_text")->getString(), "42ms");
}

// Counts the nodes named head_face_clip in the whole tree, the root and hidden nodes included. The
// walk keeps its own stack of raw pointers, so the tree must not change meanwhile; a node is
// popped before its children are pushed, so each is visited once.
size_t faces(engine::Node* root) {
    size_t n = 0;
    std::vector<engine::Node*> todo{root};
    while (!todo.empty()) {
        auto* node = todo.back();
        todo.pop_back();
        if (node->getName() == "head_face_clip") ++n;
        for (const auto& c : node->getChildren()) todo.push_back(c.get());
    }
    return n;
}

// The face count is a running trace of the calls: 1 after the first updateInfo, 2 after the
// second, still 2 after the event for face 999, and 3 after the event with the player's own face
// id. The update event for the nickname adds none.
TEST(HeadInfoLayer, ANicknameChangeShowsTheFullNameAndOtherFacesAreIgnored) {
    HallSceneStage s;
    auto& me = s.runtime().rt().myself();
    me.setNickname("短名");
    auto panel = HeadInfoLayer::create();
    s.scene()->addChild(panel);
    panel->updateInfo();
    EXPECT_EQ(s.text("nickname_text"), "短名");
    EXPECT_EQ(faces(panel.get()), 1u);

    const std::string longName = "一个非常非常长的玩家名字";
    me.setNickname(longName);
    me.markUpdated({runtime::USER_FIELD_NICKNAME});
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_USER_UPDATE);
    EXPECT_EQ(s.text("nickname_text"), longName);
    // The event shows the whole name while updateInfo cuts a long one, so whichever ran last
    // decides what the player sees. A short name such as 短名 comes through whole.
    panel->updateInfo();
    EXPECT_NE(s.text("nickname_text"), longName) << "updateInfo shortens it";

    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_CUSTOM_FACE_DOWNLOADED, {core::Value(int64_t{999})});
    EXPECT_EQ(faces(panel.get()), 2u) << "another user's face is ignored";
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_CUSTOM_FACE_DOWNLOADED,
                                         {core::Value(me.GetCustomFace())});
    EXPECT_EQ(faces(panel.get()), 3u) << "each call adds a clipped face";
}

// A guide over pages written to the scratch folder.
struct GuideStage : HallSceneStage {
    std::vector<std::string> removed;
    GuideStage() {
        hall::setPopUpRemover([this](const std::string& name) { removed.push_back(name); });
        writeConfig("images/guide/p1.png", "png");
        writeConfig("images/guide/p2.png", "png");
        writeConfig("images/guide/btn.png", "png");
    }
    // The remover is shared state and its lambda holds a pointer to this stage, so it must be
    // taken out before the stage is gone. This destructor runs ahead of the base one, so nodes
    // torn down there no longer reach the removed list.
    ~GuideStage() { hall::setPopUpRemover({}); }
    // page1Event is pasted as raw JSON after the event key, so it can carry further fields: 3,
    // "srcPath": "TaskLayer" gives page 1 an event and a screen. An empty string leaves the key
    // out altogether. Page 3 names an image that the constructor does not write.
    core::RefPtr<GuideLayer> open(const std::string& page1Event, const std::string& buttonEntry = "") {
        std::string config = R"({"guideConfig": [
            {"page": 1, "imgPath": "images/guide/p1.png")" +
                             (page1Event.empty() ? "" : ", \"event\": " + page1Event) +
                             (buttonEntry.empty() ? "" : R"(, "btns": [)" + buttonEntry + "]") + R"(},
            {"page": 2, "imgPath": "images/guide/p2.png", "event": 2},
            {"page": 3, "imgPath": "images/guide/missing.png", "event": 1}]})";
        writeConfig("config/GuideRule.json", config);
        auto guide = GuideLayer::create();
        scene()->addChild(guide);
        return guide;
    }
};

TEST(GuideLayer, PagesWhoseImageIsMissingAreLeftOut) {
    GuideStage s;
    auto guide = s.open("1");
    EXPECT_EQ(guide->pageCount(), 2u);
    EXPECT_EQ(guide->currentPage(), 1);
    EXPECT_TRUE(guide->page(1)->isVisible());
    EXPECT_FALSE(guide->page(2)->isVisible());
}

TEST(GuideLayer, ActionsByEvent) {
    struct Case {
        const char* name;
        std::string event;
        int page;        // the current page afterwards
        bool closed;
        const char* opened;  // the screen added, if any
    };
    const Case cases[] = {
        {"0 closes", "0", 1, true, nullptr},
        {"1 turns to the next page", "1", 2, false, nullptr},
        {"\"1\" as text turns like 1", "\"1\"", 2, false, nullptr},
        {"2 on page 1 does nothing", "2", 1, false, nullptr},
        {"3 opens a registered screen and closes", "3, \"srcPath\": \"TaskLayer\"", 1, true, "TaskLayer"},
        {"3 with an unknown screen stays", "3, \"srcPath\": \"NoSuchLayer\"", 1, false, nullptr},
        {"4 runs the app URL and closes", "4, \"url\": \"rorevira://goto_room?&roomid=1\"", 1, true, nullptr},
        {"5 opens the web view and closes", "5, \"url\": \"https://example.com/\"", 1, true, "web"},
        {"any other value does nothing", "9", 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuideStage s;
        s.screen("TaskLayer");
        auto guide = s.open(c.event);
        // Cleared after the guide is open, so the one sound counted below is that of the tap.
        s.clearSounds();
        ASSERT_TRUE(s.tap("guide_page_1"));
        EXPECT_EQ(s.sounds().size(), 1u) << "every action clicks";
        EXPECT_EQ(guide->currentPage(), c.page);
        // The returned reference keeps the guide alive after it has left the scene, so its page
        // and parent can still be asked; a null parent means closed.
        EXPECT_EQ(guide->getParent() == nullptr, c.closed);
        EXPECT_EQ(s.removed, c.closed ? std::vector<std::string>{"guide"} : std::vector<std::string>{});
        if (c.opened && std::string(c.opened) == "web") {
            bool found = false;
            // The web view is looked for by type among the children of the scene, as the stage
            // registers no screen name for it.
            for (const auto& child : s.scene()->getChildren()) found |= dynamic_cast<hall::WebViewLayer*>(child.get()) != nullptr;
            EXPECT_TRUE(found);
        } else if (c.opened) {
            EXPECT_EQ(s.opened(c.opened).size(), 1u);
        }
    }
}

TEST(GuideLayer, APageWithoutEventIgnoresTapsButItsButtonsWork) {
    GuideStage s;
    auto guide = s.open("", R"({"btnPath": "images/guide/btn.png", "x": 0.5, "y": 0.2, "event": 1})");
    EXPECT_FALSE(guide->page(1)->isTouchEnabled());
    // The button is the first child of its page and is tapped by position. Its event 1 turns the
    // page although the page itself takes no touches.
    auto* btn = guide->page(1)->getChildren().front().get();
    s.stage().tap(engine::test::Stage::centreOf(*btn));
    EXPECT_EQ(guide->currentPage(), 2);
    s.pressBack();
    EXPECT_EQ(guide->getParent(), nullptr) << "the back key closes the guide";
    EXPECT_EQ(s.removed, std::vector<std::string>{"guide"});
}

}  // namespace
