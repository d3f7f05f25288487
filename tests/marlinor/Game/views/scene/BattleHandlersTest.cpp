// The battle scene's remaining handlers on the real widgets: the frozen and
// summon runes, the final skill's staging, the question boxes, the hub's
// user, aristocrat and payment events, the pack button, the snapshot's seat
// dressing and cool-downs, and the bullets of the top seats.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../WiredBattleFixture.h"
#include "core/Clock.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/Hero/LayerHero.h"
#include "marlinor/Game/views/effects/NodeDropItem.h"
#include "marlinor/Game/views/effects/NodeEffectAnger.h"
#include "marlinor/Game/views/effects/NodeEffectBoss.h"
#include "marlinor/Game/views/effects/NodeEffectMedium.h"
#include "marlinor/Game/views/effects/NodeEffectSpecial.h"
#include "marlinor/Game/views/field/NodeRoleCannon.h"
#include "marlinor/Game/views/effects/NodeSpecialComing.h"
#include "marlinor/Game/views/SkillRunes/PanelRune.h"
#include "marlinor/Game/views/hud/PanelUserInfo.h"
#include "marlinor/Game/views/Pkg/PayLayer.h"
#include "marlinor/Game/views/Pkg/PkgLayer.h"
#include "marlinor/Game/views/hud/ReliefPanel.h"
#include "marlinor/Game/views/effects/RichEffectBig.h"
#include "runtime/Myself.h"
#include "runtime/RecordingPlugins.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/WaitingLayer.h"
#include "support/hall/PhonePayments.h"
#include "support/hall/WebApiOn.h"

namespace {

using battletest::WiredBattle;
using marlinor::GameOpcode;
using wire::Bytes;

constexpr int64_t kFrozen = 41610, kSummon = 41611;

// The toasts on the running scene, by text.
std::vector<std::string> toasts(engine::Node* scene) {
    std::vector<std::string> out;
    for (const auto& child : scene->getChildren())
        if (auto* toast = dynamic_cast<hall::ToastLayer*>(child.get())) out.push_back(toast->text());
    return out;
}

// The nodes under parent made from that layout.
std::vector<engine::Node*> fromLayout(engine::Node* parent, const std::string& layout) {
    std::vector<engine::Node*> out;
    for (const auto& child : parent->getChildren())
        if (engine::layout::LayoutLoader::sourceOf(child.get()) == layout) out.push_back(child.get());
    return out;
}

bool heard(const std::vector<std::string>& sounds, const std::string& sound) {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

// A summoned fish of type 1 on path 1.
Bytes summonAnswer(uint16_t chair, bool ok, uint32_t index) {
    Bytes b;
    b.u16(chair).b(ok).u16(1);
    b.u32(index).i16(1).u16(1).i32(1).i16(3).i16(0).i16(0).u32(0).i16(-1);
    return b;
}

// Frozen and summon answers of the server, for the own seat and another:
// the own rune count, the refusal's toast, the frozen fish and the summoned one.
TEST_F(WiredBattle, FrozenAndSummonRuneAnswers) {
    struct Case {
        const char* name;
        uint16_t chair;
        int64_t rune;
        bool ok;
        int64_t countBefore, countAfter;
        bool toast;
    };
    for (const Case& c : {Case{"own frozen", 0, kFrozen, true, 3, 2, false},
                          Case{"own frozen refused with none left", 0, kFrozen, false, 0, 1, true},
                          Case{"own frozen refused with some left", 0, kFrozen, false, 2, 2, true},
                          Case{"another seat's frozen", 2, kFrozen, true, 3, 3, false},
                          Case{"own summon", 0, kSummon, true, 2, 1, false},
                          Case{"another seat's summon", 2, kSummon, true, 2, 2, false},
                          Case{"another seat's summon refused", 2, kSummon, false, 2, 2, false}}) {
        SCOPED_TRACE(c.name);
        auto* runes = game->getPanelRuneRight();
        runes->setItemCount(c.rune, c.countBefore);
        auto* fish = fishAt(1, {500, 400});
        ASSERT_NE(fish, nullptr);
        const std::string useKey = "last_use_time_" + std::to_string(c.rune);
        engine::UserDefault::getInstance()->setIntegerForKey(useKey, 0);
        stage.clearSounds();
        const int64_t sentAt = core::theClock().epochSeconds();  // the wall clock runs on

        if (c.rune == kFrozen)
            server->pushGameMessage(
                Bytes().u16(c.chair).b(c.ok).u16(1).u32(1).packet(GameOpcode::SUB_S_SET_FREEZING_SKILL));
        else
            server->pushGameMessage(summonAnswer(c.chair, c.ok, 9).packet(GameOpcode::SUB_S_ADD_SUMMON_FISH));
        stage.tick();
        EXPECT_EQ(runes->getCount(c.rune), c.countAfter);
        EXPECT_EQ(toasts(stage.scene()),
                  c.toast ? std::vector<std::string>{"场景即将切换，请等一会吧"} : std::vector<std::string>{});
        const bool ownUse = c.ok && c.chair == 0;
        const int64_t usedAt = engine::UserDefault::getInstance()->getIntegerForKey(useKey, 0);
        if (ownUse) {
            EXPECT_GE(usedAt, sentAt);
            EXPECT_LE(usedAt, core::theClock().epochSeconds());
        } else {
            EXPECT_EQ(usedAt, 0);
        }

        stage.advance(1.6);
        auto* field = game->getFishLayer();
        if (c.rune == kFrozen) {
            EXPECT_EQ(heard(stage.sounds(), "sunvaleSound/runeFrozen.mp3"), c.ok);
            EXPECT_EQ(fish->getSlowEffects().count(c.chair), c.ok ? 1u : 0u) << "frozen by the seat that used it";
        } else {
            EXPECT_EQ(heard(stage.sounds(), "sunvaleSound/runeSummon.mp3"), c.ok);
            EXPECT_EQ(field->findRunningFish(9), nullptr) << "the fish comes 1.8 s after the answer";
            stage.advance(0.3);
            EXPECT_EQ(field->findRunningFish(9) != nullptr, c.ok);
        }
        TearDown();
        stage.advance(4);  // toasts and effects run out
        SetUp();
    }
}

TEST_F(WiredBattle, RuneRequestsPickTheirFishOrWaitForFewerGoldFish) {
    fishAt(1, {300, 300});
    fishAt(2, {700, 400}, 22);  // the gold fish nearest the centre
    fishAt(3, {2000, 400});     // off the screen
    server->clearSent();
    marlinor::GameEvents::triggerEventUseRuneFrozen();
    stage.tick();
    const auto frozen = sentBodies(GameOpcode::SUB_C_SET_FREEZING_SKILL);
    ASSERT_EQ(frozen.size(), 1u);
    // The gold fish first, then the other fish on the screen, each once.
    EXPECT_EQ(frozen[0], Bytes().u16(2).u32(2).u32(1).v());

    struct Case {
        int goldFish;
        bool sent;
    };
    for (const Case& c : {Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.goldFish);
        TearDown();
        stage.advance(4);
        SetUp();
        fishAt(1, {300, 300});
        for (int i = 0; i < c.goldFish; ++i) fishAt(static_cast<uint32_t>(10 + i), {300.0 + 80 * i, 500}, 22);
        server->clearSent();
        marlinor::GameEvents::triggerEventUseRuneSummon();
        stage.tick();
        EXPECT_EQ(sentBodies(GameOpcode::SUB_C_SET_SUMMON_SKILL).size(), c.sent ? 1u : 0u);
        EXPECT_EQ(toasts(stage.scene()), c.sent ? std::vector<std::string>{}
                                                : std::vector<std::string>{"场上的金边怪物数量过多，一会再使用吧"});
    }
}

// The own final skill: the flash, the hero across the screen at 0.9 s, the
// close-up at the own seat at 1.9 s, and at 2 s every seat's cannon plays its
// skill with its sound.
TEST_F(WiredBattle, TheFinalSkillStagesTheHeroTheCloseUpAndTheCannonsSkillSound) {
    auto other = battletest::makeUser(78, 1, "别人", 1000);
    server->userCome(other);
    stage.tick();
    std::vector<core::Json> closeups;
    auto ear = engine::Node::create();
    stage.scene()->addChild(ear.get());
    marlinor::GameEvents::addEvent(
        marlinor::GameEvents::PlayCloseupAni.id, ear.get(),
        [&](engine::Node*, engine::EventCustom* e) { closeups.push_back(e->getUserData().json()); });
    const std::string hero = "marlinor/game/ui/sunvale/skill/nodeHeroSkill_wukong.csb";
    const std::string skillSound = "sunvaleSound/qitiandasheng_skill.mp3";

    struct Case {
        const char* name;
        uint16_t chair;
        bool own;
    };
    for (const Case& c : {Case{"own seat", 0, true}, Case{"another seat", 1, false}}) {
        SCOPED_TRACE(c.name);
        closeups.clear();
        stage.clearSounds();
        server->pushGameMessage(Bytes().u16(c.chair).i32(600).i32(300).packet(GameOpcode::SUB_S_START_FINAL_SKILL));
        stage.tick();
        stage.advance(0.85);
        EXPECT_TRUE(fromLayout(game.get(), hero).empty());
        stage.advance(0.1);
        const auto heroes = fromLayout(game.get(), hero);
        ASSERT_EQ(heroes.size(), c.own ? 1u : 0u);
        if (c.own) {
            auto* director = engine::Director::getInstance();
            auto* across = marlinor::Utility::seekChildByName(heroes[0], "panel");
            ASSERT_NE(across, nullptr);
            EXPECT_DOUBLE_EQ(across->getScaleX(),
                             director->getWinSize().width / director->getDesignResolutionSize().width * 1.03);
        }
        stage.advance(0.9);
        EXPECT_TRUE(closeups.empty());
        EXPECT_FALSE(heard(stage.sounds(), skillSound));
        stage.advance(0.1);
        if (c.own) {
            ASSERT_EQ(closeups.size(), 1u);
            EXPECT_EQ(closeups[0]["targetPos"], (core::Json{{"x", 420.0}, {"y", 200.0}}));
            EXPECT_DOUBLE_EQ(closeups[0]["time"].get<double>(), 0.4);
            EXPECT_DOUBLE_EQ(closeups[0]["scale"].get<double>(), 1.6);
        } else {
            EXPECT_TRUE(closeups.empty());
        }
        stage.advance(0.1);
        EXPECT_TRUE(heard(stage.sounds(), skillSound));
        stage.advance(4);
    }
}

TEST_F(WiredBattle, QuestionBoxesShowTheirTextAndTheirYesActs) {
    std::vector<int64_t> shopPages;
    marlinor::lobbyActions().add(marlinor::kShowShopPage, [&](const core::Args& a) {
        shopPages.push_back(a.at(0).toInt());
        return true;
    });
    game->getBtnDiscountPackage()->setVisible(false);
    struct Case {
        const char* text;
        std::function<void(marlinor::GameScene&)> open;
        bool standsUp;
    };
    for (const Case& c : {Case{"确认退出游戏？", &marlinor::GameScene::showExitTip, true},
                          Case{"因长时间没有操作，您已离开游戏。", &marlinor::GameScene::showForceStandUpTip, true},
                          Case{"金蛋不足，是否充点钱继续爽？", &marlinor::GameScene::showRechargeTip, false}}) {
        SCOPED_TRACE(c.text);
        server->clearSent();
        shopPages.clear();
        c.open(*game);
        stage.advance(0.5);
        EXPECT_EQ(stage.stage().text("text_msg"), c.text);
        ASSERT_TRUE(stage.tap("btn_yes"));
        stage.advance(0.5);
        EXPECT_EQ(sentStandUp(), c.standsUp);
        EXPECT_EQ(shopPages, c.standsUp ? std::vector<int64_t>{} : std::vector<int64_t>{2});
    }
    marlinor::lobbyActions().remove(marlinor::kShowShopPage);
}

TEST_F(WiredBattle, HubUpdatesReachTheHeroGalleryTheVipThawBoxAndThePackButton) {
    auto myself = core::make<runtime::Myself>();
    auto* saved = runtime::theMyself;
    runtime::theMyself = myself.get();
    auto vip = core::make<runtime::AristocratInfo>();
    vip->isFrozen = true;
    vip->level = 3;
    myself->setAristocratInfo(1, vip);
    using hall::HallEventType::EVENT_UPDATE_ARISTOCRAT_INFO;
    using hall::HallEventType::EVENT_USER_UPDATE;
    auto* hub = hall::theHallEventMgr;

    // The VIP thaw box only when the own record goes from frozen to not, for kind 1.
    hub->sendUiHandler(EVENT_UPDATE_ARISTOCRAT_INFO, {int64_t{1}, std::string()});
    stage.advance(0.5);
    EXPECT_EQ(stage.stage().find("btn_yes"), nullptr) << "still frozen";
    EXPECT_TRUE(game->getVipInfo().isFrozen);
    vip->isFrozen = false;
    hub->sendUiHandler(EVENT_UPDATE_ARISTOCRAT_INFO, {int64_t{2}, std::string()});
    stage.advance(0.5);
    EXPECT_EQ(stage.stage().find("btn_yes"), nullptr) << "another kind of record";
    hub->sendUiHandler(EVENT_UPDATE_ARISTOCRAT_INFO, {int64_t{1}, std::string()});
    stage.advance(0.5);
    EXPECT_NE(stage.stage().text("text_msg").find("解冻"), std::string::npos);
    ASSERT_TRUE(stage.tap("btn_no"));
    stage.advance(0.5);

    // The own gold reaches the hero gallery only when the gold field changed.
    ASSERT_TRUE(stage.tap("btn_role"));
    ASSERT_NE(game->getLayerCannonSkin(), nullptr);
    myself->setGold(55);
    myself->markUpdated({runtime::USER_FIELD_GOLD});
    hub->sendUiHandler(EVENT_USER_UPDATE, {});
    EXPECT_EQ(game->getLayerCannonSkin()->gold(), 55);
    myself->setGold(99);
    myself->markUpdated({});
    hub->sendUiHandler(EVENT_USER_UPDATE, {});
    EXPECT_EQ(game->getLayerCannonSkin()->gold(), 55);

    // Without packs left the pack button goes and the online gift takes its place.
    auto* button = game->getBtnDiscountPackage();
    marlinor::GameEvents::triggerEventUpdatePkgBtn(false);
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(game->getNodeOnlineGift()->getPosition(), button->getPosition());
    marlinor::GameEvents::triggerEventUpdatePkgBtn(true);
    EXPECT_TRUE(button->isVisible());
    runtime::theMyself = saved;
}

// A paid pack pays its gold to the own seat at once, marks the hero it
// gives 0.3 s later and shows its rewards; a failed result only hides the
// waiting layer, and a result the hub tells of another payment is no pack.
TEST_F(WiredBattle, APaidDiscountPackPaysItsGoldMarksItsHeroAndShowsItsRewards) {
    constexpr const char* kApi = "https://api.vexo.local";
    hall::test::WebApiOn web(stage.hall().runtime());
    stage.hall().runtime().rt().configMgr().setAppVerified(true);
    std::vector<core::RefPtr<runtime::RecordingPaymentPlugin>> plugins;
    for (const char* name : {"Weixin", "Alipay"})
        plugins.push_back(hall::test::offerPaymentPlugin(stage.hall().runtime().rt(), name));
    auto webReply = [&](const std::string& path, const char* body) {
        engine::HttpReply r;
        r.status = 200;
        r.body = body;
        ASSERT_TRUE(stage.hall().http().completeWith(kApi + path, r)) << path;
        stage.tick();
    };
    auto answer = [&](int code) {
        hall::test::answerPayment(plugins, code);
        stage.tick();
    };
    std::vector<core::Json> recharges;
    auto ear = engine::Node::create();
    stage.scene()->addChild(ear.get());
    marlinor::GameEvents::addEvent(
        marlinor::GameEvents::RecvRecharge.id, ear.get(),
        [&](engine::Node*, engine::EventCustom* e) { recharges.push_back(e->getUserData().json()); });
    auto rewardsShown = [&] {
        for (const auto& child : stage.scene()->getChildren())
            if (dynamic_cast<marlinor::LayerShowReward*>(child.get())) return true;
        return false;
    };
    // The pack chooser's first method, its purchase check and order passed.
    auto payWithFirst = [&] {
        game->getPkgLayer()->buy(324);  // 70000 gold, five bombs 41626 and the hero 41699
        auto* pay = game->getLayerRechargePay();
        EXPECT_TRUE(pay->isVisible()) << "two methods: the chooser shows";
        pay->onPayMethod(0);
        webReply("/v2/Recharge/UserPurchaseCountCheck", R"({"IsSuccess":true})");
        EXPECT_TRUE(hall::test::makePaymentOrder(stage.hall().http()));
        stage.tick();
        return pay;
    };
    auto* pay = payWithFirst();
    ASSERT_NE(pay, nullptr);
    const int64_t before = panel(0).getWealth();

    runtime::WaitingLayer::show(true);
    answer(1);
    stage.advance(0.5);
    EXPECT_EQ(stage.hall().runtime().waitingLayer(), nullptr);
    EXPECT_TRUE(pay->isVisible());
    EXPECT_EQ(panel(0).getWealth(), before);
    EXPECT_TRUE(recharges.empty());

    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_IAP_PLUGIN_CALL_BACK, {0, std::string()});
    EXPECT_EQ(panel(0).getWealth(), before) << "another payment's success is no pack";
    answer(0);
    EXPECT_EQ(panel(0).getWealth(), before + 70000);
    answer(0);
    EXPECT_EQ(panel(0).getWealth(), before + 70000) << "a second success of one payment is no second pack";
    ASSERT_EQ(recharges.size(), 1u);
    EXPECT_EQ(recharges[0], (core::Json{{"RechargeId", 324}}));
    stage.advance(0.25);
    EXPECT_FALSE(game->getImgRedDot()->isVisible());
    EXPECT_FALSE(rewardsShown());
    stage.advance(0.1);
    EXPECT_TRUE(game->getImgRedDot()->isVisible());
    EXPECT_TRUE(rewardsShown());
    EXPECT_FALSE(pay->isVisible());

    // A payment that ends after the chooser was closed (or that a single
    // method made without it) is still the pack's.
    payWithFirst();
    pay->hide();
    answer(0);
    EXPECT_EQ(panel(0).getWealth(), before + 140000);
    EXPECT_EQ(recharges.size(), 2u);
}

// The snapshot dresses the field and every seat for its session: the
// background, the seat base, the session's boss badge (made afresh by a
// later snapshot, in the same place) and the room's bomb cool-downs.
TEST_F(WiredBattle, TheSnapshotDressesTheSeatsAndTakesTheRoomsCoolDowns) {
    const std::string badgeLayout = "marlinor/game/ui/sunvale/effect/nodeEffectBoss_1.csb";
    std::vector<engine::Vec2> places;
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        auto* badge = game->getNodeEffectBoss(v);
        ASSERT_NE(badge, nullptr);
        ASSERT_FALSE(badge->getChildren().empty());
        EXPECT_EQ(engine::layout::LayoutLoader::sourceOf(badge->getChildren().front().get()), badgeLayout);
        places.push_back(badge->getPosition());
        auto* stone = stage.stage().find<engine::ui::ImageView>("imgStone_" + std::to_string(v));
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->getRenderFile(),
                  std::string("marlinor/game/images/sunvale/bottom/imgbottom_1") + (v == 0 ? "_1.png" : "_2.png"));
    }
    EXPECT_NE(places[0], places[2]);
    auto* background = stage.stage().find<engine::ui::ImageView>("imgBg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getRenderFile(), "marlinor/game/images/sunvale/bg/imgBg_1_0.png");

    Bytes b;
    b.u32(1).i32(1).i32(0).u16(0).u16(1000).u16(10);
    for (int chair = 0; chair < 4; ++chair) b.i16(1).u32(0).b(false);
    b.u16(1).u32(41627).u32(5000).u32(0);
    server->pushSceneMessage(b.u16(0).b(false).packet(0));
    stage.tick();
    EXPECT_TRUE(stage.stage().missingWidgets().empty());
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(game->getNodeEffectBoss(v)->getPosition(), places[static_cast<size_t>(v)]);
        EXPECT_EQ(game->getNodeEffectBoss(v)->getParent(), stage.stage().find("panelBattle"));
    }
    EXPECT_DOUBLE_EQ(marlinor::BombConfig::getBomb(41627)->bombCD, 5);
    marlinor::BombConfig::reload();

    // Another seat's catch of a boss shows that seat's boss badge.
    serverCatch(2, 5, 201, 5000, 5000);
    stage.tick();
    stage.tick();
    EXPECT_TRUE(game->getNodeEffectBoss(2)->isVisible());
}

// The echo of a top seat's shot into the field (gun rotations from 0, right,
// through -90, straight down, to -180, left), seated or not, leaves its bullet flying.
TEST_F(WiredBattle, AFireEchoOfATopSeatKeepsItsBulletFlying) {
    auto seated = battletest::makeUser(79, 3, "对面", 1000);
    server->userCome(seated);
    stage.tick();
    int32_t id = 40;
    for (uint16_t chair : {uint16_t{2}, uint16_t{3}}) {
        for (float angle : {-180.0f, -135.0f, -90.0f}) {
            SCOPED_TRACE(testing::Message() << "chair " << chair << " angle " << angle);
            serverFire(chair, angle, 900, {++id});
            stage.tick();
            stage.advance(0.2);
            EXPECT_EQ(bulletsOf(chair), 1u);
            stage.advance(3);
            ASSERT_EQ(bulletsOf(chair), 0u);
        }
    }
}

// Messages the battle hears and lets pass: what the seats show stays as it was.
TEST_F(WiredBattle, MessagesThatChangeNothing) {
    auto other = battletest::makeUser(78, 1, "别人", 1000);
    server->userCome(other);
    stage.tick();
    struct Look {
        int64_t skin;
        bool multiShot;
        int64_t wealth;
        bool operator==(const Look&) const = default;
    };
    auto look = [&] {
        std::vector<Look> seats;
        for (int v = 0; v < 4; ++v) {
            auto* cannon = dynamic_cast<marlinor::NodeRoleCannon*>(game->getCannonNode(v));
            seats.push_back({cannon->getSkinId(), cannon->isMultiShots(), panel(v).getWealth()});
        }
        return seats;
    };
    Bytes otherRune;
    otherRune.u16(1).u16(1).u16(1).i32(41610).i32(20000);
    struct Case {
        const char* name;
        Bytes message;
        uint16_t opcode;
    };
    for (const Case& c :
         {Case{"bomb score", Bytes().i32(500), GameOpcode::SUB_S_UPDATE_BOMB_SCORE},
          Case{"bomb exchange", Bytes().u16(0).u32(1).u32(2), GameOpcode::SUB_S_EXCHANGE_BOMB},
          Case{"rune info of another rune", otherRune, GameOpcode::SUB_S_USER_RUNE_INFO},
          Case{"cannon skin of chair 4", Bytes().u16(4).u32(41651), GameOpcode::SUB_S_SET_CANNON_SKIN}}) {
        SCOPED_TRACE(c.name);
        const auto before = look();
        server->pushGameMessage(c.message.packet(c.opcode));
        stage.tick();
        EXPECT_EQ(look(), before);
    }
}

// A broke seat's relief marker shows only when the relief dialog can open.
TEST_F(WiredBattle, ReliefMarkersWaitForTheReliefDialog) {
    serverWealth(2, 0);
    stage.tick();
    for (bool available : {false, true}) {
        SCOPED_TRACE(available);
        if (available)
            marlinor::lobbyActions().add(marlinor::GameScene::kShowRelief, [](const core::Args&) { return true; });
        game->getReliefPanelNode(2)->setVisible(false);
        marlinor::GameEvents::triggerEventReliefShow(2, true);
        EXPECT_EQ(game->getReliefPanelNode(2)->isVisible(), available);
    }
    marlinor::lobbyActions().remove(marlinor::GameScene::kShowRelief);
}

// Out of money with the relief marker hidden: the relief check, which asks
// whether relief can be claimed only for a broke player, and no recharge
// question.
TEST_F(WiredBattle, OutOfMoneyWithTheReliefMarkerHiddenRunsTheReliefCheck) {
    hall::test::WebApiOn web(stage.hall());
    marlinor::lobbyActions().add(marlinor::GameScene::kShowRelief, [](const core::Args&) { return true; });
    hall::theHallDataMgr->BankWealth = 0;
    auto reliefAsks = [&] {
        size_t n = 0;
        for (const auto& request : stage.hall().http().sent())
            if (request.url.find("/v2/Game/ReliefWealth") != std::string::npos) ++n;
        return n;
    };
    for (int64_t wealth : {int64_t{5}, int64_t{0}}) {
        SCOPED_TRACE(wealth);
        serverWealth(0, static_cast<uint32_t>(wealth));
        stage.tick();
        game->getReliefPanelNode(0)->setVisible(false);
        const size_t before = reliefAsks();
        game->getMoreBullet();
        EXPECT_EQ(reliefAsks() - before, wealth == 0 ? 1u : 0u);
        EXPECT_EQ(stage.stage().find("text_msg"), nullptr);
    }
    marlinor::lobbyActions().remove(marlinor::GameScene::kShowRelief);
}

// The win effects, drops, relief markers and player cards wait hidden until
// something shows them; the layout's places for them must not show them first.
TEST_F(WiredBattle, EffectsMarkersAndCardsStartHidden) {
    std::vector<std::string> shown;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        const bool waits =
            dynamic_cast<marlinor::RichEffectBig*>(node) || dynamic_cast<marlinor::NodeEffectMedium*>(node) ||
            dynamic_cast<marlinor::NodeEffectSpecial*>(node) || dynamic_cast<marlinor::NodeEffectAnger*>(node) ||
            dynamic_cast<marlinor::NodeDropItem*>(node) || dynamic_cast<marlinor::NodeSpecialComing*>(node) ||
            dynamic_cast<marlinor::ReliefPanel*>(node) || dynamic_cast<marlinor::PanelUserInfo*>(node);
        if (waits && node->isVisible()) shown.push_back(node->getName() + " " + typeid(*node).name());
        for (const auto& child : node->getChildren()) walk(child.get());
    };
    walk(stage.scene());
    EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
}

}  // namespace
