// The fishing lobby's relief dialog: what each relief state shows, the next
// VIP level that gives more claims, the claim (asked first with frozen
// privileges) and the relief answers taken from the lobby's relief button
// while the dialog is open and given back when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/FreeWealth/LayerRelief.h"
#include "runtime/AristocratInfo.h"
#include "runtime/MessageBoxLayer.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

using engine::Node;

// Checks the relief dialog by feeding it replies, either straight into showReliefInfo or as
// answers to the web requests it sends, and reading which named nodes are visible. Each test sets
// the VIP state it needs, opens the dialog into the shared pointer, and then acts on it. That
// pointer does not own the layer, so tests that close the dialog watch it through a weak reference
// or stop using it.
class LayerReliefTest : public test::LobbyFixture {
protected:
    LayerReliefTest() {
        me().setId(10001);
        registerFreeWealthLayers();
        stage.scene();
    }
    LayerRelief* open() {
        auto* layer = static_cast<LayerRelief*>(openLobbyLayer("LayerRelief"));
        stage.tick();
        return layer;
    }
    // Looks inside the dialog member, so a test has to assign it from open() first.
    bool shown(const char* name) { return Utility::seekChildByName(dialog, name)->isVisible(); }
    LayerRelief* dialog = nullptr;
};

TEST_F(LayerReliefTest, EachReliefStateShowsItsPicturesAndButtons) {
    struct Case {
        const char* reply;
        bool tip1, tip2, back, get, shop, tips;
    };
    // Status 0 is the only state with a claim button and status 1 the only one with the tips
    // panel. Statuses 2 and 3 look alike, and a reply with no Status is shown the same way.
    const Case cases[] = {
        {R"({"IsSuccess": true, "Status": 0, "Wealth": 2000, "CurrentCount": 3})", true, false, true, true, false, false},
        {R"({"IsSuccess": true, "Status": 1, "Wealth": 2000, "CurrentCount": 2})", false, false, false, false, true, true},
        {R"({"IsSuccess": true, "Status": 2, "Wealth": 2000, "CurrentCount": 0})", false, true, true, false, true, false},
        {R"({"IsSuccess": true, "Status": 3, "Wealth": 2000, "CurrentCount": 0})", false, true, true, false, true, false},
        {R"({"IsSuccess": true, "Wealth": 2000})", false, true, true, false, true, false},
    };
    dialog = open();
    // One dialog goes through every state in turn, so each call must also hide what the previous
    // state left visible.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        dialog->showReliefInfo(*core::parseJson(c.reply));
        EXPECT_EQ(shown("imgChineseTip1"), c.tip1);
        EXPECT_EQ(shown("imgChineseTip2"), c.tip2);
        EXPECT_EQ(shown("imgBack"), c.back);
        EXPECT_EQ(shown("btnGet"), c.get);
        EXPECT_EQ(shown("btnShop"), c.shop);
        EXPECT_EQ(shown("panelChineseTips"), c.tips);
    }
}

TEST_F(LayerReliefTest, TheTipsNameTheNextLevelWithMoreClaimsUnlessNoneOrFrozen) {
    auto table = SunvaleConfig::getInstance()->ReliefConfig();
    // The search skips levels that bring no extra claims: from 0 it goes to 2, not 1, and from 2
    // to 4. At 4 nothing better is left, and with frozen privileges there is no next level at all.
    EXPECT_EQ(LayerRelief::nextVipLevel(*table, 0, false), std::optional<int64_t>(2));
    EXPECT_EQ(LayerRelief::nextVipLevel(*table, 2, false), std::optional<int64_t>(4));
    EXPECT_EQ(LayerRelief::nextVipLevel(*table, 4, false), std::nullopt);
    EXPECT_EQ(LayerRelief::nextVipLevel(*table, 0, true), std::nullopt);

    vip(0, false);
    dialog = open();
    // Status 1 is used because it is the state that shows the tips panel.
    dialog->showReliefInfo(*core::parseJson(R"({"Status": 1, "Wealth": 2000, "CurrentCount": 2})"));
    Node* tip3 = Utility::seekChildByName(dialog, "imgChineseTip3");
    Node* tip5 = Utility::seekChildByName(dialog, "imgChineseTip5");
    EXPECT_TRUE(tip5->isVisible());
    EXPECT_EQ(stage.stage().text("numLevel"), "2");
    // The height is taken while tip 5 is still visible. At level 5 there is no next level to name,
    // so tip 5 disappears and tip 3 moves down 15 to close up the layout.
    const double y = tip3->getPositionY();
    vip(5, false);
    dialog->showReliefInfo(*core::parseJson(R"({"Status": 1, "Wealth": 2000, "CurrentCount": 2})"));
    EXPECT_FALSE(tip5->isVisible());
    EXPECT_DOUBLE_EQ(tip3->getPositionY(), y - 15);
}

TEST_F(LayerReliefTest, AClaimWithFrozenPrivilegesAsksFirstAndASuccessCreditsAndCloses) {
    vip(3, true);
    dialog = open();
    // Answers the query the dialog sent on opening, which puts it into the claimable state.
    answerWeb(R"({"IsSuccess": true, "Status": 0, "Wealth": 2000, "CurrentCount": 3})");
    // Later checks compare with this count, so earlier requests to the same address cannot disturb
    // them.
    const size_t before = webRequests("/v2/Game/ReliefWealth");
    dialog->onBtnGet();
    rt().answerMessageBox(runtime::MSGBOX_RESULT_CANCEL);
    EXPECT_EQ(webRequests("/v2/Game/ReliefWealth"), before) << "Cancel sends nothing";
    // A cancelled claim must leave the dialog usable, so the same button asks again and OK then
    // sends exactly one request.
    dialog->onBtnGet();
    rt().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    EXPECT_EQ(webRequests("/v2/Game/ReliefWealth"), before + 1);

    // The callbacks below write into these vectors by reference, which is why the listener is
    // taken off the scene before the test ends.
    std::vector<int64_t> added, statuses;
    core::RefPtr<Node> listener = core::make<Node>();
    stage.scene()->addChild(listener.get());
    // The two events carry different payloads: the wealth event an object with an amount, the
    // status event a bare integer.
    GameEvents::addEvent(GameEvents::AddGameWealth.id, listener.get(),
                         [&](Node*, engine::EventCustom* e) { added.push_back(core::jsonInt(e->getUserData().json()["amount"])); });
    GameEvents::addEvent(GameEvents::UpdateReliefStatus.id, listener.get(),
                         [&](Node*, engine::EventCustom* e) { statuses.push_back(e->getUserData().toInt()); });
    answerWeb(R"({"IsSuccess": true, "Message": "领取成功", "Status": 1, "Wealth": 2000})");
    // Wealth 2000 from the reply is credited once, and its Status 1 is passed on once for others
    // to follow.
    EXPECT_EQ(added, std::vector<int64_t>{2000});
    EXPECT_EQ(statuses, std::vector<int64_t>{1});
    // Taken while the layer still exists; once time moves on, the raw pointer may no longer be
    // used.
    core::WeakRef<LayerRelief> alive(dialog);
    stage.advance(0.5);
    EXPECT_FALSE(alive.lock()) << "closed after the claim";
    listener->removeFromParent();
}

TEST_F(LayerReliefTest, TheDialogTakesTheReliefStateFromTheButtonAndGivesItBack) {
    std::vector<std::string> heardBy;
    int button = 0;
    // The address of the local serves only as the handler's key, its value is never read, and
    // removal needs the same address.
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_GAME_RELIEF_INFO, &button,
                                              [&](bool, const core::Value&) { heardBy.push_back("button"); });
    dialog = open();
    answerWeb(R"({"IsSuccess": true, "Status": 0, "Wealth": 2000, "CurrentCount": 3})");
    // The button registered first, yet the open dialog receives the answer alone.
    EXPECT_TRUE(heardBy.empty());
    EXPECT_TRUE(shown("btnGet"));
    dialog->hide();
    // Closing takes stage time, so the clock moves before the next request; only then must the
    // answer reach the button again.
    stage.advance(0.5);
    theSunvaleApiEventMgr->requestGameReliefInfo();
    answerWeb(R"({"IsSuccess": true, "Status": 2})");
    EXPECT_EQ(heardBy, std::vector<std::string>{"button"});
    // The handler refers to a local vector, so it must be gone from the shared manager before the
    // test returns.
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_GAME_RELIEF_INFO, &button);
}

TEST_F(LayerReliefTest, TheCatAndBoxLinksOpenTheirDialogAndCloseTheRelief) {
    record("LayerFortuneCat");
    dialog = open();
    stage.tap("btnArea1");
    // The reference is built from the raw pointer after the tap, which relies on the dialog living
    // on until the clock is advanced.
    core::WeakRef<LayerRelief> alive(dialog);
    stage.advance(0.5);
    EXPECT_NE(opened["LayerFortuneCat"], nullptr);
    EXPECT_FALSE(alive.lock());
}

}  // namespace
}  // namespace marlinor
