/*
 * Tests three small displays: a player's info card, the tip bar and the relief marker. Each is
 * created, put on a stage and then driven by direct calls, game events or taps, with its state
 * read back after time has been advanced. The relief marker also depends on the web API, so its
 * test answers the request by hand through the stage's transport and checks that an answer to
 * someone else's query has no effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"
#include "engine/ui/ImageView.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/hud/PanelUserInfo.h"
#include "marlinor/Game/views/hud/ReliefPanel.h"
#include "marlinor/Game/views/hud/TipPanel.h"
#include "runtime/Myself.h"
#include "runtime/game/GameUser.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "support/hall/WebApiOn.h"
#include "support/marlinor/FishStage.h"

namespace marlinor::test {
namespace {

TEST(PanelUserInfo, StartsShutOpensAndATapShutsIt) {
    FishStage stage;
    auto card = PanelUserInfo::create(1);
    stage.scene()->addChild(card);
    EXPECT_FALSE(card->isVisible());
    auto user = core::make<runtime::GameUser>();
    user->nickName = "a very long nickname";
    user->wealth = 123456789;
    // Filling in the user and the skin does not open the card; that takes show().
    card->resetWithUser(user.get());
    EXPECT_EQ(stage.stage().text("textName"), "a very long nickname");
    EXPECT_EQ(stage.stage().text("numWealth"), "123456789");
    // Taking the first configured skin avoids tying the test to one id, but it needs at least one
    // skin in the config.
    const int64_t skin = CannonSkinConfig::getSkinIds().front();
    card->setSkinId(skin);
    EXPECT_EQ(stage.stage().text("textHero"), CannonSkinConfig::getSkinText(skin)->SkinName);

    card->show();
    // Long enough for the fade to end at kShownOpacity, the card's own upper limit. Closing takes
    // the same time, and the card turns invisible once it is done.
    stage.advance(0.35);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->getOpacity(), PanelUserInfo::kShownOpacity);
    ASSERT_TRUE(stage.tap("panel"));
    stage.advance(0.35);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(stage.sounds(), (std::vector<std::string>{PanelUserInfo::kOpenSound, PanelUserInfo::kCloseSound}));
}

TEST(TipPanel, ALongTipWidensTheBarAndAShortOneKeepsTheWidth) {
    FishStage stage;
    auto tip = TipPanel::create();
    stage.scene()->addChild(tip);
    auto* bg = stage.stage().find("bg");
    ASSERT_NE(bg, nullptr);
    const double start = bg->getContentSize().width;
    // Sent as an event, which proves that the panel listens for tips once it is in the scene; the
    // second tip uses the direct call.
    GameEvents::triggerEventShowTipEvent(std::string(60, 'x'));
    EXPECT_EQ(stage.stage().text("tex_tip"), std::string(60, 'x'));
    const double wide = bg->getContentSize().width;
    EXPECT_GT(wide, start);
    tip->showTip("ok");
    // The bar does not shrink back for a short text: it stays at the widened size, not at the
    // starting one.
    EXPECT_DOUBLE_EQ(bg->getContentSize().width, wide);
    // After 0.25 s the bar is fully shown, and by 1.55 s it has faded out again by itself.
    stage.advance(0.25);
    EXPECT_EQ(bg->getOpacity(), 255);
    stage.advance(1.3);
    EXPECT_EQ(bg->getOpacity(), 0);
}

TEST(ReliefPanel, TheOwnMarkerShowsOnlyFromAnOpenClaimInTheAnswer) {
    struct Case {
        const char* answer;
        bool shown;
        const char* picture;
    };
    // Status 0 and 2 show the marker, each with its own picture. Status 3 and an answer without a
    // status keep it hidden, so a missing field must not be read as 0.
    for (const Case& c : {Case{R"({"Status":0})", true, "marlinor/game/images/relief/relief_0.png"},
                          Case{R"({"Status":2})", true, "marlinor/game/images/relief/relief_2.png"},
                          Case{R"({"Status":3})", false, nullptr}, Case{"{}", false, nullptr}}) {
        SCOPED_TRACE(c.answer);
        // A new stage for each case, so neither a request nor a marker carries over from the one
        // before.
        FishStage stage;
        runtime::theMyself->setSessionKey("5e55107e5e55107e5e55107e5e55107e");
        hall::test::WebApiOn web(stage.hall());
        auto marker = ReliefPanel::create(true);
        stage.scene()->addChild(marker);
        marker->show();
        EXPECT_FALSE(marker->isVisible());
        // This result has the Status 0 that would show the marker if it came from its own request.
        // Reacting to it would open the marker on a query made elsewhere.
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_GET_GAME_RELIEF_WEALTH_INFO,
                                             {core::Value(true), core::Value(core::Json{{"Status", 0}})});
        EXPECT_FALSE(marker->isVisible()) << "another screen's relief query";
        const auto& sent = stage.hall().http().sent();
        // Must hold before back() is used, which is undefined on an empty list.
        ASSERT_FALSE(sent.empty());
        EXPECT_NE(sent.back().url.find("/v2/Game/ReliefWealth"), std::string::npos);
        EXPECT_NE(sent.back().url.find("GameId=410"), std::string::npos);
        // Copied, because sent refers to the transport's own list, which is about to be worked on.
        // The part from '?' on is cut off below, as the reply is matched by the address without
        // its query.
        const std::string url = sent.back().url;
        engine::HttpReply reply;
        reply.status = 200;
        reply.body = c.answer;
        stage.hall().http().completeWith(url.substr(0, url.find('?')), reply);
        stage.tick();
        EXPECT_EQ(marker->isVisible(), c.shown);
        if (c.picture) {
            auto* text = stage.stage().find<engine::ui::ImageView>("relief_text");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->getRenderFile(), c.picture);
        }
    }
}

// Created with false, the marker has no claim panel and shows at once, without asking the server:
// the list of sent requests stays empty.
TEST(ReliefPanel, AnotherSeatsMarkerIsOnlyTheBrokeTip) {
    FishStage stage;
    auto marker = ReliefPanel::create(false);
    stage.scene()->addChild(marker);
    EXPECT_EQ(Utility::seekOptionalChildByName(marker.get(), "relief_panel"), nullptr);
    marker->show();
    EXPECT_TRUE(marker->isVisible());
    EXPECT_TRUE(stage.hall().http().sent().empty());
}

}  // namespace
}  // namespace marlinor::test
