// The battle scene's input: touches that aim and hold fire, the back key,
// the scene's buttons, the per-frame fire loop with its idle rule, the shot
// itself and the question boxes.
#include <cmath>
#include <functional>

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/MsgConfig.h"
#include "marlinor/Game/views/field/CatchStaging.h"
#include "marlinor/Game/views/Config/CannonConfig.h"
#include "marlinor/Game/views/Config/GameSceneConfig.h"
#include "marlinor/Game/views/field/FishLayer.h"
#include "marlinor/Game/views/scene/GameScene.h"
#include "marlinor/Game/views/MonsterBook/LayerMonsterBook.h"
#include "marlinor/Game/views/Hitrate/NodeHitrate.h"
#include "marlinor/Game/views/field/NodeMonster.h"
#include "marlinor/Game/views/SkillRunes/PanelRune.h"
#include "marlinor/Game/views/Pkg/PkgLayer.h"
#include "marlinor/Game/views/hud/SetupLayer.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using W = GameSceneWidgets;
namespace Text = MsgConfig::Battle;

namespace {

// Passed as the page argument of the kShowShopPage lobby action.
constexpr int kShopRechargePage = 2;

// A message box sits on the running scene and may outlive the battle: its
// answer does nothing once the scene is gone.
MsgBoxLayer::Callback answer(GameScene* scene, std::function<void(GameScene&)> fn) {
    // The callback holds only a weak reference, so an open box does not keep the scene alive.
    // lock() gives a strong one for the length of the call, so the scene cannot go away while fn
    // runs.
    return [self = core::WeakRef<GameScene>(scene), fn = std::move(fn)] {
        if (auto s = self.lock()) fn(*s);
    };
}

}  // namespace

// ---- touches, keys and buttons ----

bool GameScene::onTouchBegin(engine::Touch* touch, engine::Event*) {
    const auto point = touch->getLocation();
    // A touch on the rage gauge is declined before aim or fire state changes, so pressing the
    // gauge neither turns the cannon nor starts held fire.
    if (auto* gauge = W::as<W::RageGauge>(_layerAnger); gauge && gauge->getToughRect().containsPoint(point))
        return false;
    // While a launch is pending the touch neither turns the cannon nor starts held fire, yet
    // _targetPos is still recorded below. A cannon locked on a fish keeps its own aim, but holding
    // still fires.
    if (!isWaitingLaunch()) {
        auto* cannon = getCannon(_myViewId);
        if (cannon && !cannon->isLockingFish()) cannon->setTowardsPos(point);
        _lastingFire = true;
    }
    _targetPos = point;
    return true;
}

void GameScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    _targetPos = touch->getLocation();
    auto* cannon = getCannon(_myViewId);
    if (!isWaitingLaunch() && cannon && !cannon->isLockingFish()) cannon->setTowardsPos(_targetPos);
}

void GameScene::onTouchEnded(engine::Touch*, engine::Event*) {
    _lastingFire = false;
    if (_nodeHitrate->getBeOut()) _nodeHitrate->onBtnHitrate();
    // Releasing a touch also closes the user info cards, whichever seat they belong to. The bound
    // is inclusive because MAX_VIEW_ID is itself a view id here.
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v)
        if (_seats.panelUserInfoNode(v)->isVisible())
            if (auto* card = getPanelUserInfo(v)) card->hide();
}

// A cancelled touch only stops held fire; unlike onTouchEnded it leaves the hitrate panel and the
// info cards as they are.
void GameScene::onTouchCancelled(engine::Touch*, engine::Event*) { _lastingFire = false; }

void GameScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::KEY_BACK) onBtnBack();
}

void GameScene::onBtnBack() { onBtnExit(); }

void GameScene::onBtnExit() { showExitTip(); }

void GameScene::onBtnSetup() {
    // Built on first use and reused afterwards. addChild runs while the local reference still
    // holds the layer, so the scene has taken it over before that reference ends.
    if (!_setupLayer) {
        auto layer = LayerBase::create<SetupLayer>();
        layer->setBtnBookEvent([this] { onBtnHelp(); });
        layer->setBtnExitEvent([this] { onBtnExit(); });
        addChild(layer.get(), 3);
        _setupLayer = layer.get();
    }
    _setupLayer->setPosition(0, 0);
    _setupLayer->show();
}

void GameScene::onBtnHelp() {
    if (!_helpLayer) {
        auto book = LayerMonsterBook::create(_sessionId);
        addChild(book.get(), 3);
        _helpLayer = book.get();
    }
    _helpLayer->show();
}

void GameScene::onBtnBag() {
    if (!runLobbyAction(kShowBag, {int64_t{1}})) GC_LOG("GameScene: no bag dialog");
}

void GameScene::onBtnRecharge() {
    if (_btnDiscountPackage && _btnDiscountPackage->isVisible()) {
        // With the discount package on offer, the package layer comes first and the shop follows
        // when it is closed. The close action has to hide the layer itself, after asking for the
        // shop page.
        _pkgLayer->setCloseAction([this] {
            runLobbyAction(kShowShopPage, {int64_t{kShopRechargePage}});
            _pkgLayer->hide();
        });
        _pkgLayer->show();
        return;
    }
    runLobbyAction(kShowShopPage, {int64_t{kShopRechargePage}});
}

void GameScene::onBtnDiscountPackage() { _pkgLayer->show(); }

void GameScene::enterTestScene() { runLobbyAction(kShowShopPage, {int64_t{1}}); }

// ---- the fire loop ----

void GameScene::update(double) {
    if (!_updating) return;
    // This tests the idle time worked out in the previous frame, before it is refreshed below.
    // Past the limit, the kick flag is set, the stand-up request goes out, and both the schedule
    // and _updating are switched off so the request is not repeated.
    if (_pauseFireTime > GameSceneConfig::ForceStandTime) {
        hall::theHallDataMgr->isKickByNerit = true;
        if (_client) _client->SendForceStandUp();
        unscheduleUpdate();
        _updating = false;
        return;
    }
    const int64_t now = nowSeconds();
    _pauseFireTime = static_cast<double>(now - _lastFireTime);
    // Idle time restarts whenever fire is held or automatic, even if fire() returns early, for
    // instance at the bullet limit. Wanting to shoot counts as activity, not only a shot that
    // left.
    if (!isWaitingLaunch() && (_autoFire || _lastingFire)) {
        fire();
        _pauseFireTime = 0;
        _lastFireTime = now;
    }
    auto* cannon = getCannon(_myViewId);
    // Follows the locked fish each frame. It runs after fire(), so a new position affects the
    // distance of the next frame's shot, not this one's.
    if (_fishLayer->isLockingFish() && cannon && cannon->getLockFish()) {
        _targetPos = worldPositionOf(*cannon->getLockFish());
    }
    if (_autoSkill) {
        if (auto* gauge = W::as<W::RageGauge>(_layerAnger); gauge && gauge->isFull() && _client) {
            // The skill is aimed at the middle of the window, with fractions cut off: a 1280 by
            // 720 window gives 640, 360.
            const auto size = engine::Director::getInstance()->getWinSize();
            _client->sendStartFinalSkill(static_cast<int32_t>(size.width / 2), static_cast<int32_t>(size.height / 2));
            gauge->playBurnAni();
        }
    }
}

void GameScene::fire() {
    if (!valid(_myViewId) || !_client) return;
    auto* cannon = getCannon(_myViewId);
    if (!cannon || cannon->isFiring() || isWaitingLaunch()) return;
    auto& canAdd = fieldBullets().canAddBullet;
    // A canAddBullet hook, when set, replaces the fish layer's own check; the two are not
    // combined.
    if (!(canAdd ? canAdd(_myViewId) : _fishLayer->canAddBullet())) {
        GameEvents::triggerEventShowTipEvent(Text::BulletLimitTip);
        return;
    }
    if (cannon->getIsPlayAni()) return;

    const int64_t minimum = _client->getMinCannonTimes();
    auto* panel = getUserPanel(_myViewId);
    const int64_t wealth = panel ? panel->getWealth() : 0;
    // Each hitrate level adds a tenth: level 0 gives exactly 1, level 3 gives 1.3.
    const double factor = 1 + 0.1 * _nodeHitrate->getCurLevel();
    const auto multiple = cannon->autoResetLevel(wealth, minimum, factor);
    // An active bonus is given up before the cannon is changed. At level 3, a returned multiple
    // sends only sendSetBonus(0); at level 0 the factor is 1, so the same multiple goes out as
    // sendChangeCannon.
    if ((multiple || cannon->getLevel() < 1) && factor > 1)
        _client->sendSetBonus(0);
    else if (!multiple && wealth < cannon->getNeedBullet())
        getMoreBullet();
    else if (multiple)
        _client->sendChangeCannon(static_cast<int16_t>(CannonConfig::findFixedLevel(static_cast<double>(*multiple))));

    const auto from = cannon->getFirePosition();
    // Straight-line distance from muzzle to target: from (100, 50) to (400, 450) it is 500.
    const double distance = std::hypot(_targetPos.x - from.x, _targetPos.y - from.y);
    sendFireOnce(distance);
    // One fire() sends two shots. The second reuses this distance but reads the gun rotation and
    // shot count when it goes out, and sendFireOnce checks _client again because clearSignal may
    // have cleared it during the delay.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSecondFireDelay),
                                       engine::CallFunc::create([this, distance] { sendFireOnce(distance); })));
    cannon->fire();
}

void GameScene::sendFireOnce(double distance) {
    auto* cannon = getCannon(_myViewId);
    if (!_client || !cannon) return;
    _client->sendFire(cannon->isMultiShots() ? 3 : 1, static_cast<float>(cannon->getGunRotation()),
                      static_cast<float>(distance), -1, {});
}

void GameScene::getMoreBullet() {
    // Both sources of fire are stopped, automatic and held, so the loop does not come straight
    // back here. Auto fire is turned off through the rune panel, not by writing _autoFire.
    if (_autoFire) _panelRuneLeft->setAutoFire(false);
    _lastingFire = false;
    auto& flying = fieldBullets().updateCheckMyBullet;
    // The hook and the fish layer answer in opposite senses, so only the fish layer's result is
    // negated.
    const bool bulletFlying = flying ? flying() : !_fishLayer->updateCheckMyBullet();
    auto* panel = getUserPanel(_myViewId);
    const int64_t own = (panel ? panel->getWealth() : 0) + getWaitFishGold(_myViewId);
    const int64_t bank = hall::theHallDataMgr->BankWealth;
    // The bank is offered only when nothing more can come in: no bullets in flight, no wealth and
    // no gold still waiting from caught fish. With 0 wealth but 200 waiting, own is 200 and the
    // relief check is tried instead.
    if (!bulletFlying && own == 0 && bank > 0) {
        runtime::WaitingLayer::show(true);
        if (!runLobbyAction(kShowLoginBank, {core::Value(core::RefPtr<core::Ref>(_tipLayer.get()))}))
            GC_LOG("GameScene: no bank login dialog");
        return;
    }
    if (auto* relief = _seats.reliefPanelNode(_myViewId); relief && !relief->isVisible()) {
        // The relief check shows the marker only to a broke player.
        _catchStaging->onEventReliefShow(std::nullopt, true);
        return;
    }
    showRechargeTip();
}

// ---- question boxes ----

void GameScene::showRechargeTip() {
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, Text::RechargeQuestion,
                            answer(this, [](GameScene& s) { s.onBtnRecharge(); }));
}

void GameScene::showExitTip() {
    // The box can stay open across clearSignal, which sets _client to null, so the answer tests it
    // again.
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, Text::ExitQuestion, answer(this, [](GameScene& s) {
                                if (s._client) s._client->SendForceStandUp();
                            }));
}

// Sends the same stand-up request as showExitTip, but the box has only a yes button, so the player
// cannot decline.
void GameScene::showForceStandUpTip() {
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES, Text::ForceStandUpTip, answer(this, [](GameScene& s) {
                                if (s._client) s._client->SendForceStandUp();
                            }));
}

}  // namespace marlinor
