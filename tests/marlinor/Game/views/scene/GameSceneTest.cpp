#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../BattleSceneFixture.h"
#include "core/Clock.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "marlinor/Game/views/effects/BroadcastMsgLayer.h"
#include "marlinor/Game/views/Config/CannonConfig.h"
#include "marlinor/Game/views/field/FishLayer.h"
#include "marlinor/Game/views/Hitrate/HitrateStore.h"
#include "marlinor/Game/views/Hero/LayerHero.h"
#include "marlinor/Game/views/scene/LayerSceneLoading.h"
#include "marlinor/Game/views/Hitrate/NodeHitrate.h"
#include "marlinor/Game/views/SkillRunes/PanelRune.h"
#include "marlinor/Game/views/Pkg/PkgLayer.h"
#include "marlinor/Game/views/hud/SetupLayer.h"
#include "marlinor/Hall/HallInit.h"
#include "marlinor/Hall/Shop/LayerShop.h"
#include "runtime/Game.h"
#include "runtime/GameAppInfo.h"
#include "runtime/GameTreeNode.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/WaitingLayer.h"
#include "support/marlinor/FishRecords.h"

using battletest::BattleScene;
using battletest::makeUser;
using marlinor::GameScene;
using W = marlinor::GameSceneWidgets;

namespace {

// Opcodes as they appear on the wire, written as plain numbers so that a changed value in the
// opcode table fails these tests.
constexpr int kFire = 2, kChangeCannon = 1, kSetBonus = 20, kQueryScene = 12;

// Moves the wall clock without running any frames, which is how time passes for a game in the
// background.
void jumpWallClock(double seconds) {
    core::theClock().setEpochMillis(core::theClock().epochMillis() + static_cast<int64_t>(seconds * 1000));
}

}  // namespace

// The strict stage fails the test for any widget the scene looks up and the
// shipped battle layout lacks.
TEST_F(BattleScene, BuildsFromTheShippedLayoutWithEveryWidgetFound) {
    EXPECT_TRUE(stage.stage().missingWidgets().empty());
    ASSERT_NE(game->getLayerSceneLoading(), nullptr);
    EXPECT_EQ(game->getLayerSceneLoading()->getLocalZOrder(), 100);
    EXPECT_FALSE(game->getTouchListener()->isEnabled()) << "input waits for the scene message";
    // All four cannons must be attached at this point, even though the other seats' panels stay
    // hidden.
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(game->getUserPanelNode(v)->isVisible(), v == 0) << "only the own seat panel is shown, view " << v;
        EXPECT_NE(game->getCannonNode(v)->getParent(), nullptr);
    }
    // The request for the scene has to be the first thing sent, as input stays off until the
    // answer arrives.
    EXPECT_EQ(server->sent().front().kind, runtime::ScriptedGameBackend::Sent::FrameInit);
    EXPECT_EQ(hall::theHallDataMgr->runningScene, std::optional<std::string>("gameScene"));

    startBattle();
    // The scene message takes the loading cover away, and the search by name makes sure it left
    // the stage as well as the getter.
    EXPECT_EQ(game->getLayerSceneLoading(), nullptr);
    EXPECT_EQ(stage.stage().find("LayerSceneLoading"), nullptr);
    EXPECT_TRUE(game->getTouchListener()->isEnabled());
    EXPECT_EQ(myPanel().shownName, "我自己");
    EXPECT_EQ(myPanel().wealth, 1000);
    EXPECT_FALSE(game->getFlagWaitingPlayer(0)->isVisible());
    EXPECT_TRUE(game->getFlagWaitingPlayer(2)->isVisible()) << "an empty seat waits for a player";
}

TEST_F(BattleScene, FirstBattleOnADeviceSetsBothVolumesToOneLaterBattlesKeepThem) {
    // The fixture has already built a battle and with it set the marker. It is taken down so that
    // the marker can be deleted and the next SetUp() is a first battle again.
    TearDown();
    auto* store = engine::UserDefault::getInstance();
    store->deleteValueForKey(GameScene::kHadSetVolumeKey);
    // A value other than 1 shows that the first battle really writes the volume.
    store->setDoubleForKey(GameScene::kBackVolumeKey, 0.5);
    SetUp();
    EXPECT_TRUE(store->getBoolForKey(GameScene::kHadSetVolumeKey));
    EXPECT_DOUBLE_EQ(store->getDoubleForKey(GameScene::kBackVolumeKey), 1);
    // The marker is set now, so this 0.3 is the player's own choice and must survive the next
    // battle and reach the sound manager.
    store->setDoubleForKey(GameScene::kBackVolumeKey, 0.3);
    game->removeFromParent();
    stage.tick();
    auto second = GameScene::create();
    stage.scene()->addChild(second.get());
    EXPECT_DOUBLE_EQ(store->getDoubleForKey(GameScene::kBackVolumeKey), 0.3);
    EXPECT_DOUBLE_EQ(marlinor::GameSoundMgr::getBackSndVolume(), 0.3);
    second->removeFromParent();
}

TEST_F(BattleScene, SeatsAreFilledAsPlayersComeAndClearedAsTheyLeave) {
    startBattle();
    auto other = makeUser(88, 2, "对面的人", 4321);
    // The arrival is queued and handled on the next tick, so the seat is checked after it.
    server->userCome(other);
    stage.tick();
    ASSERT_EQ(game->getUser(2), other.get());
    auto* card = dynamic_cast<W::StandInPlayerCard*>(game->getPanelUserInfo(2));
    EXPECT_EQ(card->nickName, "对面的人");
    EXPECT_TRUE(game->getCannonNode(2)->isVisible());
    EXPECT_FALSE(game->getFlagWaitingPlayer(2)->isVisible());
    EXPECT_FALSE(game->getUserPanelNode(2)->isVisible()) << "another seat's panel stays hidden";

    // The cannon's tap toggles the seat's card.
    auto* cannon = dynamic_cast<W::StandInCannon*>(game->getCannon(2));
    cannon->eventPanelRole();
    EXPECT_TRUE(game->getPanelUserInfoNode(2)->isVisible());
    cannon->eventPanelRole();
    EXPECT_FALSE(game->getPanelUserInfoNode(2)->isVisible());

    const int resetsBefore = cannon->resets;
    // The last chair tells the scene which seat to empty, here the one the user still sits on.
    other->lastChairId = 2;
    server->userLeft(other);
    stage.tick();
    EXPECT_EQ(game->getUser(2), nullptr);
    EXPECT_FALSE(game->getCannonNode(2)->isVisible());
    EXPECT_TRUE(game->getFlagWaitingPlayer(2)->isVisible());
    EXPECT_FALSE(game->getReliefPanelNode(2)->isVisible());
    // The cannon is reset exactly once, so the next player at this chair does not inherit its
    // state.
    EXPECT_EQ(cannon->resets, resetsBefore + 1);

    // A user with no last chair is cleared at the chair it sits on.
    auto third = makeUser(99, 3, "第三", 10);
    server->userCome(third);
    stage.tick();
    ASSERT_EQ(game->getUser(3), third.get());
    server->userOffline(third);  // the table keeps the chair number on the user
    stage.tick();
    EXPECT_EQ(game->getUser(3), nullptr);
    EXPECT_TRUE(game->getFlagWaitingPlayer(3)->isVisible());
    // Other players leaving or dropping out must not stand the own player up.
    EXPECT_FALSE(sentStandUp());
}

TEST_F(BattleScene, OwnSeatFilledSendsTheStoredHitRateAfterAThirdOfASecond) {
    // The setting is stored before the battle starts because it is read when the own seat is
    // filled.
    engine::UserDefault::getInstance()->setDoubleForKey(marlinor::HitrateStore::kLegacyKey, 2);
    startBattle();
    server->clearSent();
    // 0.25 s lies before the third of a second and 0.35 s after it, so the two advances enclose
    // the delay.
    stage.advance(0.25);
    EXPECT_TRUE(sentOpcodes().empty());
    stage.advance(0.1);
    EXPECT_EQ(sentOpcodes(), std::vector<int>{kSetBonus});
}

// The own player leaving takes the player to the fishing game's room list
// when the game has a room entry and the lobby is not the new edition, else
// to the hall.
TEST_F(BattleScene, OwnPlayerLeftGoesToTheRoomListOrTheHall) {
    struct Case {
        std::string roomEntry;
        bool newVersion;
        const char* expected;
    };
    for (const Case& c :
         {Case{"roomlist", false, "StartCustomRoomScene"}, Case{"roomlist", true, "Exit"}, Case{"", false, "Exit"}}) {
        SCOPED_TRACE(c.roomEntry + (c.newVersion ? " new" : " old"));
        // The room entry and the edition are set between TearDown() and SetUp(), so the battle is
        // built with the case's values.
        TearDown();
        // Requests of the fixture's earlier battle or of the previous case would otherwise satisfy
        // the search for the expected one.
        stage.hall().runtime().backend().clearRequests();
        auto info = core::make<runtime::GameAppInfo>();
        info->gameId = 416;
        info->roomEntry = c.roomEntry;
        stage.hall().runtime().rt().plazaController().setGameAppInfo(info);
        // The game is registered under the same id, 416, as its application info, so the way back
        // can find its place in the room tree.
        auto game416 = core::make<runtime::Game>();
        game416->treeNode = core::make<runtime::GameTreeNode>(1, 416);
        runtime::theObjectMgr->addGame(game416);
        marlinor::IsSunvaleNewVersion = c.newVersion;
        // Given a value here so that the way to the hall can be seen clearing it.
        hall::theHallDataMgr->CustomScene = "somewhere";
        SetUp();
        startBattle();

        server->userLeft(me);
        stage.tick();
        EXPECT_FALSE(stage.hall().runtime().backend().requestsNamed(c.expected).empty());
        EXPECT_TRUE(game->getChildren().empty()) << "the battle screen is taken down";
        if (std::string(c.expected) == "Exit") {
            EXPECT_FALSE(hall::theHallDataMgr->CustomScene.has_value());
        }
    }
    // The edition flag is global and would change where later tests end up.
    marlinor::IsSunvaleNewVersion = false;
}

// Back within 30 s the battle resumes: waiting fish are dropped, actions jump
// forward and the scene is asked again; after 30 s the player is stood up.
TEST_F(BattleScene, ReturnFromTheBackgroundAt29SecondsResumesAt30StandsUp) {
    for (double away : {29.0, 30.0}) {
        SCOPED_TRACE(away);
        startBattle();
        stage.advance(0.4);  // the own seat's hit rate has gone
        server->clearSent();
        auto mover = engine::Node::create();
        game->addChild(mover.get());
        // Moves one unit per second, so the position tells directly how many seconds the actions
        // were taken forward.
        mover->runAction(engine::MoveBy::create(100, {100, 0}));
        game->getFishLayer()->addWaitingFish(marlinor::test::fishRecord(5, 1, 100));
        ASSERT_EQ(game->getFishLayer()->waitingCount(), 1u);
        double aligned = 0;
        // Stays at 0 unless the scene asks the bullets to catch up, which it must not do when the
        // player is stood up.
        GameScene::fieldBullets().alignBullet = [&](double s) { aligned = s; };

        game->onEnterBackGround();
        jumpWallClock(away);
        game->onEnterForeGround();

        if (away < 30) {
            EXPECT_FALSE(sentStandUp());
            EXPECT_EQ(sentOpcodes(), std::vector<int>{kQueryScene});
            EXPECT_EQ(game->getFishLayer()->waitingCount(), 0u);
            // The jump gives 29 units; the tolerance leaves room for the frames around it.
            EXPECT_NEAR(mover->getPositionX(), 29, 0.5);
            EXPECT_DOUBLE_EQ(aligned, 29);
        } else {
            EXPECT_TRUE(sentStandUp());
            EXPECT_TRUE(sentOpcodes().empty());
            // The waiting fish stays because this path leaves the field alone and just asks to
            // leave.
            EXPECT_EQ(game->getFishLayer()->waitingCount(), 1u);
            EXPECT_EQ(aligned, 0);
        }
        // A fresh battle for the next round. After the last round it also gives the fixture's own
        // closing TearDown() a battle to take down.
        TearDown();
        SetUp();
    }
}

// Which message goes before the shot: the hit-rate reset when the level must
// change (or the cannon has none) under a hit-rate bonus, else the way to more
// money when the wealth does not pay one shot, else the level change.
TEST_F(BattleScene, FireLoopDecisionTable) {
    struct Case {
        const char* what;
        std::optional<int64_t> newMultiple;
        int level;
        int hitrate;
        int64_t wealth;
        std::vector<int> before;
        bool askedForMoney;
    };
    // The cannon answers with a multiple, but the level message carries a level. The matching
    // level is looked up here for the check of the message body.
    const int fixedFor50 = marlinor::CannonConfig::findFixedLevel(50);
    const std::vector<Case> cases = {
        {"level kept, wealth pays", std::nullopt, 3, 0, 1000, {}, false},
        {"new level, no bonus", 50, 3, 0, 1000, {kChangeCannon}, false},
        {"new level under a bonus drops the bonus only", 50, 3, 2, 1000, {kSetBonus}, false},
        {"no level under a bonus drops the bonus", std::nullopt, 0, 1, 1000, {kSetBonus}, false},
        {"wealth short under a bonus still drops the bonus", 50, 3, 1, 5, {kSetBonus}, false},
        {"wealth short, level kept", std::nullopt, 3, 0, 5, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startBattle();
        auto& cannon = myCannon();
        cannon.autoResetAnswer = c.newMultiple;
        cannon.level = c.level;
        // One shot costs 10, so a wealth of 1000 pays and a wealth of 5 does not.
        cannon.needBullet = 10;
        myPanel().wealth = c.wealth;
        game->getNodeHitrate()->setCurLevel(c.hitrate);
        // With the relief marker already out, the way to more money is the recharge question.
        game->getReliefPanelNode(game->getMyViewId())->setVisible(true);
        server->clearSent();

        // The first fire message leaves within the call. For "new level, no bonus" the order must
        // be level change, fire, and then the second fire after the delay.
        game->fire();
        std::vector<int> expected = c.before;
        expected.push_back(kFire);
        EXPECT_EQ(sentOpcodes(), expected);
        stage.advance(0.05);
        expected.push_back(kFire);
        EXPECT_EQ(sentOpcodes(), expected) << "a second fire message 0.05 s later";
        // The two fire messages belong to one shot, so the cannon itself plays it once.
        EXPECT_EQ(cannon.shots, 1);
        EXPECT_EQ(cannon.lastAutoReset.wealth, c.wealth);
        EXPECT_EQ(cannon.lastAutoReset.minimum, 10);
        // The hit-rate bonus makes a shot dearer by a tenth per level: level 2 gives 1 + 0.1 * 2 =
        // 1.2.
        EXPECT_DOUBLE_EQ(cannon.lastAutoReset.factor, 1 + 0.1 * c.hitrate);
        EXPECT_EQ(stage.stage().find("text_msg") != nullptr, c.askedForMoney);
        if (!c.before.empty() && c.before[0] == kChangeCannon) {
            const auto& body = server->sent()[0].body;
            ASSERT_GE(body.size(), 2u);
            // The level is the first field, sixteen bits with the low byte first.
            EXPECT_EQ(body[0] | (body[1] << 8), fixedFor50);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BattleScene, AMultiShotCannonSendsTwoMessagesOfThreeBulletsEach) {
    startBattle();
    myCannon().multiShots = true;
    server->clearSent();
    game->fire();
    stage.advance(0.06);
    ASSERT_EQ(sentOpcodes(), (std::vector<int>{kFire, kFire}));
    // The first two bytes hold the bullet count, low byte first. Two messages of three make six
    // bullets for one shot.
    for (const auto& s : server->sent()) EXPECT_EQ(s.body[0] | (s.body[1] << 8), 3);
}

TEST_F(BattleScene, NothingIsFiredWhileFiringBlockedAndTheBulletLimitShowsItsTip) {
    startBattle();
    server->clearSent();
    // Three conditions block a shot by themselves: the cannon still firing, a skill waiting for
    // its launch, and a running cannon animation. Each is set alone and lifted again, so none of
    // them hides that another has no effect.
    myCannon().firing = true;
    game->fire();
    myCannon().firing = false;
    game->setWaitingLaunch(true);
    game->fire();
    game->setWaitingLaunch(false);
    myCannon().playAni = true;
    game->fire();
    myCannon().playAni = false;

    std::vector<std::string> tips;
    auto listener = marlinor::GameEvents::addEvent(
        marlinor::GameEvents::ShowTip.id, game.get(),
        [&](engine::Node*, engine::EventCustom* e) { tips.push_back(e->getUserData().json().value("msg", "")); });
    // The cannon is free now, so the bullet limit is the one thing left that can stop the shot.
    // Unlike the conditions above it tells the player, and exactly one tip is expected.
    GameScene::fieldBullets().canAddBullet = [](int) { return false; };
    game->fire();
    // Long enough for the delayed second fire message, which must not come either.
    stage.advance(0.1);
    EXPECT_TRUE(sentOpcodes().empty());
    EXPECT_EQ(tips, std::vector<std::string>{"子弹数量达到上限，请稍后开火"});
}

TEST_F(BattleScene, HoldingTheFieldAimsAndFiresATouchOnTheRageGaugeDoesNeither) {
    startBattle();
    auto* gauge = dynamic_cast<W::StandInRageGauge*>(game->getLayerAnger());
    // Covers 1200 to 1300 across and 100 to 200 up, so the first tap at (1250, 150) is inside and
    // the second at (700, 400) is outside.
    gauge->touchRect = engine::Rect(1200, 100, 100, 100);
    server->clearSent();

    stage.tap(engine::Vec2(1250, 150));
    stage.tick();
    // A touch the gauge claims must not turn the cannon, even though the field lies under it.
    EXPECT_EQ(myCannon().turns, 0);
    EXPECT_TRUE(sentOpcodes().empty());

    stage.tap(engine::Vec2(700, 400));
    EXPECT_EQ(myCannon().turns, 1);
    EXPECT_EQ(myCannon().towards, engine::Vec2(700, 400));
    EXPECT_EQ(game->getTargetPos(), engine::Vec2(700, 400));
    EXPECT_FALSE(game->isLastingFire()) << "the release ends the hold";
}

TEST_F(BattleScene, AutoFireFiresEveryFrameTheCannonAllows) {
    startBattle();
    server->clearSent();
    marlinor::GameEvents::triggerEventSetAutoFire(true);
    EXPECT_TRUE(game->isAutoFire());
    stage.tick();
    // Covers the second message of the shot, which follows after 0.05 s. Exactly two fire messages
    // mean that no further shot has started yet.
    stage.advance(0.06);
    EXPECT_EQ(sentOpcodes(), (std::vector<int>{kFire, kFire}));
}

// The idle rule stands the player up once more than 300 s went by without
// wanting to fire; at exactly 300 s nothing happens.
TEST_F(BattleScene, IdleKickAt301SecondsNotAt300) {
    constexpr int64_t kStart = 1'700'000'000'000;  // a whole second, so the idle seconds are exact
    // The battle takes its idle start from the clock, so it is built again after the clock has
    // been set.
    TearDown();
    core::theClock().setEpochMillis(kStart);
    SetUp();
    startBattle();
    server->clearSent();
    // Emptied so that a value found later must come from the idle rule.
    hall::theHallDataMgr->isKickByNerit.reset();

    core::theClock().setEpochMillis(kStart + 300'000);
    stage.advance(0.5);
    EXPECT_DOUBLE_EQ(game->getPauseFireTime(), 300);
    EXPECT_FALSE(sentStandUp());
    EXPECT_FALSE(hall::theHallDataMgr->isKickByNerit.has_value());

    // One second more makes 301, the first whole second over the limit.
    core::theClock().setEpochMillis(kStart + 301'000);
    stage.tick();
    stage.tick();
    EXPECT_TRUE(sentStandUp());
    EXPECT_EQ(hall::theHallDataMgr->isKickByNerit, std::optional<bool>(true));
    server->clearSent();
    // Well past the limit once more, so a rule that repeated itself would send a second request
    // here.
    core::theClock().setEpochMillis(kStart + 400'000);
    stage.tick();
    EXPECT_FALSE(sentStandUp()) << "the idle rule runs once; the server's answer leaves the battle";
}

TEST_F(BattleScene, HoldingFireRestartsTheIdleClock) {
    constexpr int64_t kStart = 1'700'000'000'000;
    TearDown();
    core::theClock().setEpochMillis(kStart);
    SetUp();
    startBattle();
    server->clearSent();
    core::theClock().setEpochMillis(kStart + 290'000);
    myCannon().firing = true;  // wanting to fire counts, whether or not a shot leaves
    marlinor::GameEvents::triggerEventSetAutoFire(true);
    stage.tick();
    marlinor::GameEvents::triggerEventSetAutoFire(false);
    // The clock restarted at 290 s, so this is exactly 300 s of idling and still allowed. Counted
    // from the start of the battle it would be 590 s and far too long.
    core::theClock().setEpochMillis(kStart + 590'000);
    stage.tick();
    stage.tick();
    EXPECT_FALSE(sentStandUp());
    // 591 - 290 = 301 s, which is over the limit.
    core::theClock().setEpochMillis(kStart + 591'000);
    stage.tick();
    stage.tick();
    EXPECT_TRUE(sentStandUp());
}

TEST_F(BattleScene, HitRateUnlockNeedsALeveledCannon) {
    startBattle();
    server->clearSent();
    // A cannon without a level has too little attack for the hit-rate system, so the unlock must
    // end in a tip and send nothing.
    myCannon().level = 0;
    game->getNodeHitrate()->hooks().unlock(2);
    EXPECT_TRUE(sentOpcodes().empty());
    // The tip is a child of the running scene and not of the battle, so the search goes through
    // the scene's children and compares the text.
    auto toastShown = [&] {
        for (const auto& child : stage.scene()->getChildren())
            if (auto* toast = dynamic_cast<hall::ToastLayer*>(child.get()))
                if (toast->text() == "攻击力不小于10，才可使用命中率系统") return true;
        return false;
    };
    EXPECT_TRUE(toastShown());
    stage.advance(2.3);
    EXPECT_FALSE(toastShown()) << "the tip stays one second between sliding in and out";
    myCannon().level = 4;
    game->getNodeHitrate()->hooks().unlock(2);
    EXPECT_EQ(sentOpcodes(), std::vector<int>{kSetBonus});
}

// Leaving takes three taps: btn_exit opens the settings, btnExit inside them asks, and btn_yes
// confirms. Time runs in between so that each panel is up before the next tap.
TEST_F(BattleScene, SettingsButtonOpensThePanelWhoseExitAsksToLeave) {
    startBattle();
    ASSERT_TRUE(stage.tap("btn_exit"));
    stage.advance(0.4);
    ASSERT_NE(game->getSetupLayer(), nullptr);
    EXPECT_TRUE(game->getSetupLayer()->isVisible());
    ASSERT_TRUE(stage.tap("btnExit"));
    stage.advance(0.5);
    ASSERT_TRUE(stage.tap("btn_yes"));
    stage.tick();
    EXPECT_TRUE(sentStandUp());
}

TEST_F(BattleScene, MainPanelButtonsAndTheBombDrawerHook) {
    startBattle();
    std::vector<int64_t> shopPages;
    // Stands in for the lobby's shop and notes the page it is asked for, so the test can tell when
    // the shop was opened and how often.
    marlinor::lobbyActions().add(marlinor::kShowShopPage, [&](const core::Args& a) {
        shopPages.push_back(a.at(0).toInt());
        return true;
    });
    auto* tips = dynamic_cast<W::StandInTipBar*>(game->getTipLayer());
    ASSERT_TRUE(stage.tap("btn_prop"));
    EXPECT_EQ(tips->tips, std::vector<std::string>{"尚未开放，敬请期待"});

    auto* drawer = dynamic_cast<W::StandInBombDrawer*>(game->getUseBombPanel());
    server->clearSent();
    game->setWaitingLaunch(true);
    // The hook returns false both when it refuses and when it sends the request. What differs is
    // the message on the wire, the tip and whether the drawer shuts.
    EXPECT_FALSE(drawer->funcUseBomb(41627));
    EXPECT_TRUE(sentOpcodes().empty());
    EXPECT_EQ(tips->tips.back(), "法器正在施法中");
    game->setWaitingLaunch(false);
    // The drawer is marked as open so that its closing after a used bomb can be seen.
    drawer->beOut = true;
    EXPECT_FALSE(drawer->funcUseBomb(41627)) << "the cool-down waits for the server";
    EXPECT_EQ(sentOpcodes(), std::vector<int>{5});
    EXPECT_FALSE(drawer->beOut) << "the drawer shuts";

    // An unusual amount, to prove that the skin gallery is given the wealth the seat shows at the
    // moment it opens.
    myPanel().wealth = 777;
    ASSERT_TRUE(stage.tap("btn_role"));
    ASSERT_NE(game->getLayerCannonSkin(), nullptr);
    EXPECT_EQ(game->getLayerCannonSkin()->getLocalZOrder(), 100);
    EXPECT_EQ(game->getLayerCannonSkin()->wealth(), 777);
    game->getLayerCannonSkin()->hide();  // the gallery swallows every touch while shown

    // With the discount-pack button shown (packs left), recharge offers the
    // packs first and their close goes on to the shop.
    game->getBtnDiscountPackage()->setVisible(true);
    ASSERT_TRUE(stage.tap("btn_recharge"));
    // The shop has to wait while the packs are on offer; closing them then opens page 2.
    EXPECT_TRUE(shopPages.empty());
    game->getPkgLayer()->onBtnClose();
    EXPECT_EQ(shopPages, std::vector<int64_t>{2});
    // With the button hidden there are no packs to offer, so the same tap goes straight to the
    // shop and adds a second entry.
    stage.stage().find("btn_discount_package")->setVisible(false);
    ASSERT_TRUE(stage.tap("btn_recharge"));
    EXPECT_EQ(shopPages, (std::vector<int64_t>{2, 2}));
    marlinor::lobbyActions().remove(marlinor::kShowShopPage);
}

// The recharge button reaches the lobby's own shop through the action the
// lobby registers, shown over the battle on the page the battle asks for.
TEST_F(BattleScene, TheRechargeButtonOpensTheRegisteredShop) {
    startBattle();
    // Registers the real shop under the action that the battle calls. It is removed again at the
    // end, because the registry is shared and would still open this shop in later tests.
    marlinor::LayerShop::registerActions();
    stage.stage().find("btn_discount_package")->setVisible(false);
    ASSERT_TRUE(stage.tap("btn_recharge"));
    stage.advance(0.4);
    marlinor::LayerShop* shop = nullptr;
    // The shop is shown over the battle as a child of the running scene, so it is searched for
    // there.
    for (const auto& c : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* s = dynamic_cast<marlinor::LayerShop*>(c.get())) shop = s;
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isVisible());
    EXPECT_EQ(shop->currentPage(), 2);
    marlinor::lobbyActions().remove(marlinor::kShowShopPage);
}

TEST_F(BattleScene, SystemMessagesGoToTheBroadcastBarAndTheBackKeyAsksToLeave) {
    startBattle();
    server->sysMsg(1, 2, "全服公告");
    stage.tick();
    // The message may be on show already or still wait for its turn, and either way it has arrived
    // at the bar.
    EXPECT_TRUE(game->getBroadcastMsgLayer()->isMsgShowing() || game->getBroadcastMsgLayer()->queued() == 1);

    stage.stage().pressBack();
    stage.tick();
    // The back key must do no more than open the question; the request to leave follows the
    // confirmation.
    EXPECT_FALSE(sentStandUp());
    ASSERT_TRUE(stage.tap("btn_yes"));
    stage.tick();
    EXPECT_TRUE(sentStandUp());
}

TEST_F(BattleScene, AutoSkillStartsTheFinalSkillAtTheScreenCentreWhenTheGaugeIsFull) {
    startBattle();
    auto* gauge = dynamic_cast<W::StandInRageGauge*>(game->getLayerAnger());
    marlinor::GameEvents::triggerEventSetAutoUseSkill(true);
    // The gauge is not full on the first tick, so the setting alone must not send anything. The
    // test then fills the gauge and changes nothing else.
    server->clearSent();
    stage.tick();
    EXPECT_TRUE(sentOpcodes().empty());
    gauge->full = true;
    stage.tick();
    ASSERT_EQ(sentOpcodes(), std::vector<int>{18});
    const auto& body = server->sent()[0].body;
    // Puts four bytes together, low byte first, to read the target position from the message: x at
    // offset 0 and y at offset 4.
    const auto i32 = [&](size_t at) {
        return int32_t(body[at] | body[at + 1] << 8 | body[at + 2] << 16 | body[at + 3] << 24);
    };
    EXPECT_EQ(i32(0), 682);
    EXPECT_EQ(i32(4), 384);
    // The gauge is burnt once, in step with the single message, so the skill does not start again
    // on the next frame.
    EXPECT_EQ(gauge->burns, 1);
}

// Out of money: auto-fire goes off, then the bank when only the bank holds
// money, else (the relief marker shown) the recharge question. The relief
// check of a hidden marker is tested on the real seat panel (WiredBattle).
TEST_F(BattleScene, OutOfMoneyLeadsToTheBankTheReliefOrTheRechargeQuestion) {
    struct Case {
        const char* what;
        int64_t wealth, waitGold, bank;
        bool bulletFlying, reliefShown;
        const char* expected;  // "bank", "relief", "recharge"
    };
    // The bank is offered when the wealth is 0, no bullet flies, no gold is on its way and the
    // bank holds something. The second and third rows break one condition each and end at the
    // recharge question despite 500 in the bank.
    for (const Case& c : {Case{"only the bank holds money", 0, 0, 500, false, true, "bank"},
                          Case{"a bullet still flying", 0, 0, 500, true, true, "recharge"},
                          Case{"gold still on its way", 0, 30, 500, false, true, "recharge"},
                          Case{"nothing left", 0, 0, 0, false, true, "recharge"}}) {
        SCOPED_TRACE(c.what);
        startBattle();
        int bankOpened = 0;
        // Counts the calls, so the test can tell one opening of the bank from none or several.
        marlinor::lobbyActions().add(GameScene::kShowLoginBank, [&](const core::Args&) { return ++bankOpened, true; });
        hall::theHallDataMgr->BankWealth = c.bank;
        myPanel().wealth = c.wealth;
        game->setWaitFishGold(0, c.waitGold);
        game->getReliefPanelNode(0)->setVisible(c.reliefShown);
        GameScene::fieldBullets().updateCheckMyBullet = [&] { return c.bulletFlying; };
        myCannon().firing = true;  // the loop itself does not shoot here
        // Automatic fire is switched on through the rune panel first, since the check below is
        // that running out of money switches it off.
        game->getPanelRuneLeft()->setAutoFire(true);
        stage.tick();
        ASSERT_TRUE(game->isAutoFire());

        game->getMoreBullet();
        EXPECT_FALSE(game->isAutoFire());
        EXPECT_FALSE(game->isLastingFire());
        const std::string expected = c.expected;
        EXPECT_EQ(bankOpened, expected == "bank" ? 1 : 0);
        // The waiting layer belongs to the way to the bank and must not cover the recharge
        // question.
        EXPECT_EQ(stage.hall().runtime().waitingLayer() != nullptr, expected == "bank");
        EXPECT_EQ(game->getReliefPanelNode(0)->isVisible(), c.reliefShown || expected == "relief");
        EXPECT_EQ(stage.stage().find("btn_yes") != nullptr, expected == "recharge");
        marlinor::lobbyActions().remove(GameScene::kShowLoginBank);
        runtime::WaitingLayer::show(false);
        TearDown();
        // The question lies on the scene and not in the battle, so TearDown() leaves it there. The
        // loop climbs from its button to the child of the scene and removes the whole box, or the
        // next case would find the old button.
        if (auto* box = stage.stage().find("btn_yes")) {
            while (box->getParent() && box->getParent() != stage.scene()) box = box->getParent();
            box->removeFromParent();
        }
        stage.advance(0.5);
        SetUp();
    }
}

// On a screen at least twice as wide as high the bomb drawer and the
// cannon-level control move apart.
TEST_F(BattleScene, AWideScreenMovesTheBombDrawerRightAndTheLevelControlLeft) {
    const double drawerX = game->getUseBombPanel()->getPositionX();
    const double levelX = game->getNodeAttackSetting()->getPositionX();
    TearDown();
    auto* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    // 1546 by 768 is just over twice as wide as high, so the wide arrangement applies.
    director->setFrameSize(2 * 768 + 10, 768);
    SetUp();
    // Compared with the positions of the first battle at the normal size, so the layout's own
    // figures may change without touching this test.
    EXPECT_DOUBLE_EQ(game->getUseBombPanel()->getPositionX(), drawerX + 30);
    EXPECT_DOUBLE_EQ(game->getNodeAttackSetting()->getPositionX(), levelX - 20);
    // The old screen size is put back while no battle exists. The last SetUp() then builds one at
    // that size for the fixture's closing TearDown().
    TearDown();
    director->setFrameSize(frame.width, frame.height);
    SetUp();
}
