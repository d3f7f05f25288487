// The rune panels in the battle: which switches are locked, what a tap sends
// or posts, the server's lock-on status and the trial time, paid packs,
// cool-downs restored from stored use times, and using or buying a counted rune.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuneFixture.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/LayerMsgBoxWithCheckBox.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/SkillRunes/PanelRune.h"
#include "marlinor/Game/views/SkillRunes/CDButton.h"
#include "marlinor/Game/views/SkillRunes/CDCountButton.h"
#include "marlinor/Game/views/SkillRunes/ToggleButton.h"

using marlinor::PanelRune;
using marlinor::RuneConfig;
using marlinor::ToggleButton;
namespace Mall = hall::ServiceString::MallBuyResult;

namespace {

// kAutoFire is 0 and its switch is unlocked with nothing held; the other switches depend on items
// held by the player.
constexpr int64_t kAutoFire = 0, kAutoSkill = 41622, kAutoLock = 41623, kMultiShot = 41025, kSummon = 41611,
                  kFrozen = 41610, kDouble = 41621;

struct PanelRuneTest : runes_test::RuneFixture {
    // The scene keeps the panel alive once the local reference is gone, so the returned pointer is
    // good only while the panel stays there or a test holds a reference of its own.
    PanelRune* panel(const std::string& side) {
        auto p = PanelRune::create(side, client.get());
        p->setPosition(side == "Left" ? engine::Vec2{40, 384} : engine::Vec2{1324, 384});
        s.scene()->addChild(p);
        return p.get();
    }
    size_t buysSent() { return s.hall().runtime().backend().requestsNamed("SendBuyMallItem").size(); }
    // The answer carries a result but no item, so a panel has to remember whether it is waiting
    // for a purchase of its own.
    void buyResult(int result) {
        s.hall().runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, int64_t{result});
    }
    // Null means that no question is open. Only the scene's direct children are searched, and the
    // last box found wins.
    marlinor::LayerMsgBoxWithCheckBox* box() {
        marlinor::LayerMsgBoxWithCheckBox* found = nullptr;
        for (const auto& c : s.scene()->getChildren())
            if (auto* b = dynamic_cast<marlinor::LayerMsgBoxWithCheckBox*>(c.get())) found = b;
        return found;
    }
    static std::string remainText(ToggleButton* button) {
        auto* text = dynamic_cast<engine::ui::Text*>(marlinor::Utility::seekChildByName(button, "textRemainTime"));
        return text ? text->getString() : "";
    }
    std::string lastPlazaRequest() { return s.hall().runtime().lastRequest(); }
};

}  // namespace

// Only the auto skill item is held, so that switch is open while auto lock and double stay locked.
// A panel answers null for a rune that belongs to the other side.
TEST_F(PanelRuneTest, EachSideBuildsItsRunesAndLocksTheSwitchesNotOwned) {
    held(kAutoSkill, 1);
    auto* left = panel("Left");
    auto* right = panel("Right");
    EXPECT_EQ(left->getButtons().size(), 3u);
    EXPECT_EQ(right->getButtons().size(), 4u);
    EXPECT_NE(right->getCDCountButton(kFrozen), nullptr);
    EXPECT_NE(right->getCDButton(kMultiShot), nullptr);
    EXPECT_EQ(left->getCDButton(kMultiShot), nullptr);
    EXPECT_EQ(left->getBtnRune(kDouble), nullptr);

    struct Case {
        PanelRune* panel;
        int64_t id;
        bool locked;
    };
    for (const Case& c : {Case{left, kAutoFire, false}, Case{left, kAutoSkill, false}, Case{left, kAutoLock, true},
                          Case{right, kDouble, true}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.panel->getToggleButton(c.id)->isLock(), c.locked);
    }
    // The placeholders' places (and names) are taken by the buttons.
    EXPECT_EQ(marlinor::Utility::seekOptionalChildByName(left, "btnRune_0"), left->getBtnRune(kAutoFire));
    EXPECT_EQ(left->getBtnRune(kAutoLock)->getParent()->getName(), "root");
}

TEST_F(PanelRuneTest, LockedSwitchOffersItsPackAndThePaidPackUnlocksItInTheBattle) {
    auto* left = panel("Left");
    auto* right = panel("Right");
    auto* autoSkill = left->getToggleButton(kAutoSkill);
    // A tap on a locked switch offers that rune's pack: 327 for auto skill, 325 for auto lock, 326
    // for double. Nothing goes to the server.
    tapNode(autoSkill);
    tapNode(left->getToggleButton(kAutoLock));
    tapNode(right->getToggleButton(kDouble));
    EXPECT_EQ(posted, (std::vector<std::string>{"Nerit_OpenDiscountPackage 327", "Nerit_OpenDiscountPackage 325",
                                                "Nerit_OpenDiscountPackage 326"}));
    EXPECT_TRUE(sent().empty());

    // Both panels hear the recharge, and a switch opens only for its own pack id: 327 opens auto
    // skill but leaves auto lock, on the same panel, shut.
    marlinor::GameEvents::postEvent(marlinor::GameEvents::RecvRecharge.id, core::Json{{"RechargeId", 327}});
    EXPECT_FALSE(autoSkill->isLock());
    EXPECT_TRUE(left->getToggleButton(kAutoLock)->isLock());
    EXPECT_TRUE(right->getToggleButton(kDouble)->isLock()) << "the other panel ignores the pack";
    marlinor::GameEvents::postEvent(marlinor::GameEvents::RecvRecharge.id, core::Json{{"RechargeId", 326}});
    EXPECT_FALSE(right->getToggleButton(kDouble)->isLock());

    posted.clear();
    // Once unlocked, the same tap switches instead of offering the pack. Its effect crosses to the
    // right panel's multi-shot, so both panels are needed here.
    tapNode(autoSkill);
    EXPECT_EQ(posted, std::vector<std::string>{"Nerit_SetAutoUseSkill true"});
    EXPECT_TRUE(autoSkill->isOn());
    EXPECT_TRUE(right->getCDButton(kMultiShot)->isAuto()) << "automatic skill makes multi-shot automatic";
}

TEST_F(PanelRuneTest, SwitchTapsPostOrAskTheServerWhichAnswersTheirState) {
    held(kAutoLock, 1);
    held(kDouble, 1);
    auto* left = panel("Left");
    auto* right = panel("Right");
    // Auto fire is settled in the client: the tap posts the event and lights the switch without
    // waiting for an answer.
    tapNode(left->getToggleButton(kAutoFire));
    EXPECT_EQ(posted, std::vector<std::string>{"SetAutoFire true"});
    EXPECT_TRUE(left->isAutoFire());
    EXPECT_TRUE(left->getToggleButton(kAutoFire)->isOn());
    // The setter posts the event as well as changing the switch, so its listeners also hear of a
    // stop that no tap caused.
    left->setAutoFire(false);  // the battle stops automatic fire
    EXPECT_FALSE(left->getToggleButton(kAutoFire)->isOn());
    EXPECT_EQ(posted.back(), "SetAutoFire false");

    tapNode(left->getToggleButton(kAutoLock));
    tapNode(right->getToggleButton(kDouble));
    // Message 25 asks for lock-on and message 9 for double, each with a true flag. The list is
    // compared whole, so the auto fire tap sent nothing.
    EXPECT_EQ(sent(), (decltype(sent()){{25, wire::Bytes().b(true).v()}, {9, wire::Bytes().b(true).v()}}));
    auto* doubleEffect = marlinor::Utility::seekChildByName(right->getToggleButton(kDouble), "effect");
    EXPECT_FALSE(doubleEffect->isVisible()) << "the server's answer decides";
    EXPECT_FALSE(right->isDouble());
    right->setDouble(true);
    EXPECT_TRUE(doubleEffect->isVisible());
    EXPECT_TRUE(right->isDouble());
    lockStatus(true, 0);
    EXPECT_TRUE(left->getToggleButton(kAutoLock)->isOn());
}

TEST_F(PanelRuneTest, AutoLockTrialRunsFromTheTrialItemAndLocksWhenItRunsOut) {
    // The lock-on item itself is not held; a trial item that expires 7200 s from now unlocks the
    // switch and starts its count-down. After 1.1 s about 7199 s are left, which is 1 hour and 59
    // whole minutes.
    held(PanelRune::kAutoLockTrialItem, 1, runes_test::kNow + 7200);
    auto* left = panel("Left");
    auto* lockOn = left->getToggleButton(kAutoLock);
    EXPECT_FALSE(lockOn->isLock());
    EXPECT_TRUE(lockOn->isRemainTimeShown());
    EXPECT_EQ(remainText(lockOn), "2小时0分");
    EXPECT_TRUE(lockOn->isCountingDown());
    s.advance(1.1);
    EXPECT_EQ(remainText(lockOn), "1小时59分");

    lockStatus(true, 2);  // the server's own count replaces the running one
    // The new count of 2 s ends between the checks at 1.5 s and 2.1 s. If the old count still
    // ruled, the switch would stay unlocked for almost two hours.
    s.advance(1.5);
    EXPECT_FALSE(lockOn->isLock());
    s.advance(0.6);
    EXPECT_TRUE(lockOn->isLock());
    EXPECT_EQ(sent(), (decltype(sent()){{25, wire::Bytes().b(false).v()}}));
}

// The server's status is combined with what the player owns. An owned rune needs no time, a trial
// needs seconds left, and with neither the switch locks even when the status says on.
TEST_F(PanelRuneTest, LockStatusFromTheServerSetsLockOnStateTimeAndCountDown) {
    struct Case {
        const char* what;
        bool owned;
        int trialBefore;  // seconds of a running trial count-down, 0 none
        bool on;
        int seconds;
        bool locked, isOn, timeShown, counting;
        double remain;
    };
    const std::vector<Case> cases = {
        {"owned, on without time", true, 0, true, 0, false, true, false, false, 0},
        {"trial on: one count-down, from the new time", false, 100, true, 50, false, true, true, true, 50},
        {"trial off: time stays, count-down stops", false, 100, false, 50, false, false, true, false, 100},
        {"no trial left and not owned", false, 0, true, 0, true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player's items outlive a round, so the ownership given in the first row must be
        // cleared before the next panel is built.
        runtime::theMyself->removeItem(kAutoLock);
        if (c.owned) held(kAutoLock, 1);
        auto* left = panel("Left");
        auto* lockOn = left->getToggleButton(kAutoLock);
        if (c.trialBefore) {
            lockOn->setLock(false);
            lockOn->setRemainTimeShown(true);
            lockOn->startRemainTimeCountDown(c.trialBefore);
        }
        lockStatus(c.on, c.seconds);
        EXPECT_EQ(lockOn->isLock(), c.locked);
        EXPECT_EQ(lockOn->isOn(), c.isOn);
        EXPECT_EQ(lockOn->isRemainTimeShown(), c.timeShown);
        EXPECT_EQ(lockOn->isCountingDown(), c.counting);
        // The value matters only for a row that expects a running count-down. It can be compared
        // exactly because no time passes after the status arrives.
        if (c.counting) {
            EXPECT_DOUBLE_EQ(lockOn->getRemainTime(), c.remain);
        }
        // The panel keeps the status as the server sent it, even in the last row, where the switch
        // itself is locked and off.
        EXPECT_TRUE(left->autoLockOn() == c.on && left->autoLockSeconds() == c.seconds);
        // Takes the panel out so that panels of earlier rows do not pile up in the scene and react
        // to later statuses.
        left->removeFromParent();
    }
}

TEST_F(PanelRuneTest, CoolDownsRestoreFromStoredUseTimesAtBuildAndOnReset) {
    // Uses must be stored before the panel is built, because building it reads them. Frozen cools
    // for 15 s, so 5 s after its use 10 s are left, while summon is past its cool-down and starts
    // ready.
    usedSecondsAgo(kFrozen, 5);   // left the battle 5 s after using frozen
    usedSecondsAgo(kSummon, 40);  // longer ago than its cool-down
    auto* right = panel("Right");
    auto* frozen = right->getCDCountButton(kFrozen);
    EXPECT_NEAR(frozen->getProgress()->getPercentage(), 100.0 * 10 / 15, 0.01) << "about two thirds";
    EXPECT_FALSE(frozen->isTapEnabled());
    EXPECT_TRUE(right->getCDCountButton(kSummon)->isTapEnabled());
    EXPECT_TRUE(right->getCDButton(kMultiShot)->isTapEnabled());
    s.advance(0.5);
    EXPECT_TRUE(marlinor::Utility::seekChildByName(right->getCDButton(kMultiShot), "effect")->isVisible())
        << "a ready rune blinks once";

    // The scene message's cool-down list, then the battle asks for a reset.
    RuneConfig::setRuneTimesMillis(kFrozen, 30000, 10000);
    // Times go in as milliseconds and are read back in seconds, 60000 as 60. The buttons show them
    // after the reset below, so the reset has to come last.
    RuneConfig::setRuneTimesMillis(kMultiShot, 60000, 20000);
    // Puts the clock at the moment from which the stored uses were counted, so frozen was used
    // exactly 5 s ago and 25 s of its new 30 are left.
    core::theClock().setEpochMillis(runes_test::kNow * 1000);
    right->resetCDTime();
    EXPECT_DOUBLE_EQ(frozen->getCDTime(), 30);
    EXPECT_NEAR(frozen->getProgress()->getPercentage(), 100.0 * 25 / 30, 0.01);
    EXPECT_DOUBLE_EQ(right->getCDButton(kMultiShot)->getCDTime(), 60);
    EXPECT_TRUE(right->getCDButton(kMultiShot)->isTapEnabled()) << "multi-shot has no stored use";
    EXPECT_EQ(right->cdResets(), 1);
}

TEST_F(PanelRuneTest, MultiShotTapSendsTheUseAndTheBattleReachesTheCountedRunes) {
    held(kSummon, 3);
    auto* right = panel("Right");
    // Multi-shot has no count to check, so the tap sends message 6 with the rune's id and the
    // cool-down begins without waiting for an answer.
    tapNode(right->getCDButton(kMultiShot));
    EXPECT_EQ(sent(), (decltype(sent()){{6, wire::Bytes().u32(kMultiShot).v()}}));
    EXPECT_FALSE(right->getCDButton(kMultiShot)->isTapEnabled());

    EXPECT_EQ(right->getItemCount(kSummon), 3);
    right->setItemCount(kSummon, 1);
    EXPECT_EQ(right->getCDCountButton(kSummon)->getCount(), 1);
    // An empty result tells a rune without a counted button on this panel from a counted rune that
    // stands at 0.
    EXPECT_EQ(right->getItemCount(kAutoFire), std::nullopt);
    const engine::Vec2 world = right->getCDCountButton(kSummon)->convertToWorldSpace({0, 0});
    EXPECT_DOUBLE_EQ(world.x, 1324 - 120);
}

TEST_F(PanelRuneTest, CountedRuneIsUsedWhenHeldElseBoughtAfterAskingUnlessToldNotTo) {
    // The choice not to be asked again is stored for one player and one rune, so the player's id
    // is fixed here for the key read below.
    runtime::theMyself->setId(88);
    held(kFrozen, 1);
    auto* right = panel("Right");
    auto* frozen = right->getCDCountButton(kFrozen);
    tapNode(frozen);
    EXPECT_EQ(posted, std::vector<std::string>{"UseRuneFrozen"});
    EXPECT_EQ(box(), nullptr);

    // None left: the question, whose box's tick is stored whatever the answer.
    right->setItemCount(kFrozen, 0);
    posted.clear();
    tapNode(frozen);
    ASSERT_NE(box(), nullptr);
    s.advance(0.4);
    EXPECT_EQ(s.stage().text("textMsg"), "是否花费5V币使用冰冻？");
    EXPECT_EQ(s.stage().text("textDescription"), "下次不再提示");
    ASSERT_TRUE(s.tap("checkbox"));
    ASSERT_TRUE(s.tap("btnNo"));
    s.advance(0.4);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(RuneConfig::notTipKey(88, kFrozen)));
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(buysSent(), 0u) << "declined: nothing bought, nothing to answer";
    buyResult(Mall::MALL_BUY_ERR_SUCCESS);  // the battle shop's purchase meanwhile
    EXPECT_EQ(frozen->getCount(), 0) << "not taken for the declined rune";

    const std::string before = lastPlazaRequest();
    tapNode(frozen);
    EXPECT_EQ(box(), nullptr) << "not asked again";
    EXPECT_EQ(lastPlazaRequest(), "SendBuyMallItem(184, 1, 0)");
    EXPECT_NE(before, lastPlazaRequest());

    // The rune stays at 0 after the failure, so the next tap sends a new purchase and not a use.
    buyResult(Mall::MALL_BUY_ERR_FAILURE);
    EXPECT_EQ(frozen->getCount(), 0) << "a failed purchase changes nothing";
    tapNode(frozen);
    buyResult(Mall::MALL_BUY_ERR_SUCCESS);
    EXPECT_EQ(frozen->getCount(), 1);
    // The use follows the answer after a short delay: nothing is posted at 0.25 s, and the event
    // is there by 0.35 s.
    s.advance(0.25);
    EXPECT_TRUE(posted.empty());
    s.advance(0.1);
    EXPECT_EQ(posted, std::vector<std::string>{"UseRuneFrozen"}) << "a bought rune is used at once";
    buyResult(Mall::MALL_BUY_ERR_SUCCESS);  // another screen's purchase
    s.advance(0.4);
    EXPECT_EQ(frozen->getCount(), 1) << "not taken for a rune";
    EXPECT_EQ(posted.size(), 1u);

    right->setItemCount(kFrozen, 0);
    const size_t buys = buysSent();
    tapNode(frozen);
    ASSERT_EQ(buysSent(), buys + 1);
    // Removal drops the scene's reference. Without this one the panel and its buttons could be
    // destroyed before the count of frozen is read below.
    core::RefPtr<PanelRune> keep(right);
    right->removeFromParent();
    buyResult(Mall::MALL_BUY_ERR_SUCCESS);  // a panel that left hears nothing
    EXPECT_EQ(frozen->getCount(), 0);
}

TEST_F(PanelRuneTest, SummonAsksWithItsOwnPriceAndYesBuysIt) {
    auto* right = panel("Right");
    panel("Left");  // the other side's panel hears the same answers
    buyResult(Mall::MALL_BUY_ERR_SUCCESS);  // nothing bought: ignored
    EXPECT_EQ(right->getCDCountButton(kSummon)->getCount(), 0);

    // With none held, the tap asks first. Summon has a price of 2 and is bought as 185, where
    // frozen costs 5 and is bought as 184.
    tapNode(right->getCDCountButton(kSummon));
    s.advance(0.4);
    EXPECT_EQ(s.stage().text("textMsg"), "是否花费2V币使用召唤？");
    ASSERT_TRUE(s.tap("btnYes"));
    EXPECT_EQ(lastPlazaRequest(), "SendBuyMallItem(185, 1, 0)");
    buyResult(Mall::MALL_BUY_ERR_SUCCESS);
    s.advance(0.35);
    EXPECT_EQ(posted, std::vector<std::string>{"UseRuneSummon"}) << "used once: the other side bought nothing";
}
