// The own seat's road of one shot, at the bottom and at the top of the field:
// a touch turns the own gun, the fire message carries its rotation, and the
// bullet the server's echo brings flies from the gun toward the touch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "../WiredBattleFixture.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Game/views/field/NodeRoleCannon.h"
#include "marlinor/Game/views/field/NodeRoleCannonLevel.h"

namespace {

using engine::Vec2;

// The battle on its real widgets with the own user on the chair of the parameter.
class OwnSeatAim : public battletest::WiredBattle, public ::testing::WithParamInterface<uint16_t> {
protected:
    uint16_t myChair() const override { return GetParam(); }

    marlinor::Bullet* newestBulletOf(int view) const {
        marlinor::Bullet* found = nullptr;
        for (const auto& child : game->getFishLayer()->getBullets()->getChildren())
            if (auto* b = dynamic_cast<marlinor::Bullet*>(child.get()); b && b->getViewId() == view) found = b;
        return found;
    }
};

Vec2 unit(const Vec2& v) { return v * (1 / std::hypot(v.x, v.y)); }

TEST_P(OwnSeatAim, ATouchAimsTheOwnGunAndTheEchoedBulletFliesToward) {
    const uint16_t chair = GetParam();
    const bool top = chair >= 2;
    auto* own = dynamic_cast<marlinor::NodeRoleCannon*>(game->getCannonNode(chair));
    ASSERT_NE(own, nullptr);
    const Vec2 seat = own->getParent()->convertToWorldSpace(own->getPosition());
    const struct {
        double side;  // left or right of the seat, into the field
        double gun;   // the rotation of the fire message
    } touches[] = {{-1, top ? -111.8014 : 68.1986}, {1, top ? -68.1986 : 111.8014}};  // 21.8014 off the middle
    int32_t bulletId = 100;
    for (const auto& t : touches) {
        const Vec2 touch = seat + Vec2{t.side * 120, top ? -300.0 : 300.0};
        SCOPED_TRACE(testing::Message() << "chair " << chair << " touch " << touch.x << "," << touch.y);
        server->clearSent();
        marlinor::GameEvents::triggerEventSetAutoFire(true);
        stage.tap(touch);
        stage.tick();
        marlinor::GameEvents::triggerEventSetAutoFire(false);
        const auto fires = sentBodies(marlinor::GameOpcode::SUB_C_FIRE);
        ASSERT_FALSE(fires.empty());
        ASSERT_EQ(fires[0].size(), 2u + 4u + 4u + 4u + 4u + 2u);  // one bullet, no linked fish
        float sent = 0;
        std::memcpy(&sent, fires[0].data() + 6, sizeof sent);
        EXPECT_NEAR(sent, t.gun, 1e-3);

        serverFire(chair, sent, 900, {++bulletId});
        stage.tick();
        marlinor::Bullet* b = newestBulletOf(chair);
        ASSERT_NE(b, nullptr);
        const Vec2 flies = unit(b->getSpeed());
        const Vec2 want = unit(touch - seat);
        EXPECT_NEAR(flies.x, want.x, 1e-4);
        EXPECT_NEAR(flies.y, want.y, 1e-4);
        stage.advance(3);  // every bullet off the field before the next touch
    }
}

INSTANTIATE_TEST_SUITE_P(BottomAndTopSeat, OwnSeatAim, ::testing::Values(uint16_t{0}, uint16_t{2}));

}  // namespace

namespace {

using battletest::WiredBattle;

// The own seat's multiple chooser, tapped where the player sees it in the
// battle (no other button of the seat lies over it): each tap asks the
// server for the next level.
TEST_F(WiredBattle, TheMultipleButtonsAskForTheNextLevel) {
    auto levelsSent = [&] {
        std::vector<int> levels;
        for (const auto& s : server->sent())
            if (s.kind == runtime::ScriptedGameBackend::Sent::GamePacket &&
                s.opcode == static_cast<int>(marlinor::GameOpcode::SUB_C_CHANGE_CANNON) && s.body.size() >= 2)
                levels.push_back(static_cast<int16_t>(s.body[0] | s.body[1] << 8));
        return levels;
    };
    auto* chooser = dynamic_cast<marlinor::NodeRoleCannonLevel*>(game->getNodeAttackSetting());
    ASSERT_NE(chooser, nullptr);
    for (const auto& [shown, button, asked] : {std::tuple{0, "btn_inc", 1}, std::tuple{5, "btn_dec", 4}}) {
        server->clearSent();
        chooser->setLevel(shown);
        ASSERT_TRUE(stage.tap(button));
        EXPECT_EQ(levelsSent(), std::vector<int>{asked}) << button;
    }
}

}  // namespace
