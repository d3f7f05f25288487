/*
 * Runs the battle screen: it builds the widgets, listens to the game client, the hall and the
 * player, and turns input into requests to the server. Messages name a chair, which is mapped to a
 * view, a seat on this screen, whose cannon, panel and card are then updated; gold and catches go
 * through the staging node. The constructor builds the tree, onEnter() binds the handlers and asks
 * for the scene message, and handleGameScene() fills the seats and enables touch. From then on
 * update() drives the firing frame by frame, until onExit() unbinds the handlers and gives up the
 * client.
 */
#include "marlinor/Game/views/GameScene.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/Log.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionTransform.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/BossWarningLayer.h"
#include "marlinor/Game/views/BroadcastMsgLayer.h"
#include "marlinor/Game/views/CatchStaging.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/Config/CannonConfig.h"
#include "marlinor/Game/views/Config/GameSceneConfig.h"
#include "marlinor/Game/views/Config/PkgConfig.h"
#include "marlinor/Game/views/CountDownPanel.h"
#include "marlinor/Game/views/FishLayer.h"
#include "marlinor/Game/views/FishPathManager.h"
#include "marlinor/Game/views/GuideLayer.h"
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"
#include "marlinor/Game/views/LayerAnger.h"
#include "marlinor/Game/views/LayerGoldDragonLottery.h"
#include "marlinor/Game/views/LayerHero.h"
#include "marlinor/Game/views/LayerHitrateDetail.h"
#include "marlinor/Game/views/LayerMonsterBook.h"
#include "marlinor/Game/views/LayerSceneLoading.h"
#include "marlinor/Game/views/NodeDropItem.h"
#include "marlinor/Game/views/NodeEffectAnger.h"
#include "marlinor/Game/views/NodeEffectBoss.h"
#include "marlinor/Game/views/NodeEffectMedium.h"
#include "marlinor/Game/views/NodeEffectSpecial.h"
#include "marlinor/Game/views/NodeFinalSkill.h"
#include "marlinor/Game/views/NodeHitrate.h"
#include "marlinor/Game/views/NodeMonster.h"
#include "marlinor/Game/views/NodeOnlineGift.h"
#include "marlinor/Game/views/NodeRoleCannon.h"
#include "marlinor/Game/views/NodeRoleCannonLevel.h"
#include "marlinor/Game/views/NodeSkillRange.h"
#include "marlinor/Game/views/NodeSpecialComing.h"
#include "marlinor/Game/views/PanelRune.h"
#include "marlinor/Game/views/PanelUserInfo.h"
#include "marlinor/Game/views/PayLayer.h"
#include "marlinor/Game/views/PkgLayer.h"
#include "marlinor/Game/views/RichEffectBig.h"
#include "marlinor/Game/views/RoomLottery/LayerLotteryRecord.h"
#include "marlinor/Game/views/RoomLottery/LayerRoomLottery.h"
#include "marlinor/Game/views/ScoreLottery/CardLotteryLayer.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryButton.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryLayer.h"
#include "marlinor/Game/views/SetupLayer.h"
#include "marlinor/Game/views/SkillRunes/CDButton.h"
#include "marlinor/Game/views/SkillRunes/RuneConfig.h"
#include "marlinor/Game/views/UseBombPanel.h"
#include "marlinor/Game/views/UserPanel.h"
#include "marlinor/Hall/BonusPool/NodeBonusPool.h"
#include "marlinor/Hall/BtnTask.h"
#include "marlinor/Hall/HallInit.h"
#include "marlinor/Hall/Vip/LayerVipUpgrade.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Game.h"
#include "runtime/GameAppInfo.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using engine::layout::LayoutLoader;
using W = GameSceneWidgets;

namespace {

constexpr const char* kBonusUnlockTip = "攻击力不小于10，才可使用命中率系统";
constexpr const char* kNotOpenTip = "尚未开放，敬请期待";
constexpr const char* kBombCastingTip = "法器正在施法中";
constexpr const char* kBulletLimitTip = "子弹数量达到上限，请稍后开火";
constexpr const char* kExitQuestion = "确认退出游戏？";
constexpr const char* kRechargeQuestion = "金蛋不足，是否充点钱继续爽？";
constexpr const char* kForceStandUpTip = "因长时间没有操作，您已离开游戏。";
constexpr const char* kRuneRefusedTip = "场景即将切换，请等一会吧";
constexpr const char* kTooManyGoldFishTip = "场上的金边怪物数量过多，一会再使用吧";
constexpr const char* kFrozenSound = "sunvaleSound/runeFrozen.mp3";
constexpr const char* kSummonSound = "sunvaleSound/runeSummon.mp3";
constexpr const char* kSummonTrail = "marlinor/game/images/cannon/BulletSpTrail.plist";
constexpr const char* kSummonAni = "marlinor/game/images/battle/roleEffect/summon.ccbi";
constexpr double kSummonTrailTime = 1, kSummonTrailLinger = 0.3;
constexpr double kSummonShowDelay = 1, kSummonFishDelay = 1.8, kSummonAniTime = 5;
constexpr size_t kFrozenFishCount = 8;
// Compared with "greater than", so five gold fish on the field still allow a summon and a sixth
// blocks it.
constexpr int kSummonGoldFishLimit = 5;
constexpr double kAfterPayDelay = 0.3;
constexpr const char* kHitrateIcon = "marlinor/game/images/sunvale/hitrate/imgIcon.png";
constexpr const char* kHitrateUnlockName = "解锁命中率";
constexpr double kAfterUnlockDelay = 0.3;
constexpr double kScoreTipSeconds = 3;
constexpr const char* kRoomLotteryStart = "marlinor/game/ui/roomLottery/aniStartRoomLottery.csb";
constexpr const char* kRoomLotteryTip = "marlinor/game/images/RoomLottery/imgLotteryTip.png";
constexpr double kRoomLotteryOpenDelay = 1;
constexpr const char* kAniEnd = "aniEnd";
constexpr const char* kYouAreHere = "marlinor/game/ui/sunvale/effect/nodeFlagYouAreHere.csb";
constexpr const char* kSceneBgPrefix = "marlinor/game/images/sunvale/bg/imgBg_";
constexpr const char* kSeatBasePrefix = "marlinor/game/images/sunvale/bottom/imgbottom_";
constexpr const char* kHeroSkillPrefix = "marlinor/game/ui/sunvale/skill/nodeHeroSkill_";
// Offsets of the own final skill: the flash lasts 0.9 s, then the hero picture starts, and the
// close-up follows 1 s later, at 1.9 s. That is just ahead of the cannon's own animation, which
// handleStartFinalSkill() starts at 2 s.
constexpr double kSkillFlashTime = 0.9, kSkillCloseupDelay = 1, kSkillCloseupTime = 0.4, kSkillCloseupScale = 1.6;
constexpr int kShopRechargePage = 2;
constexpr int64_t kMultiShotRune = 41025;
constexpr int64_t kFrozenRune = 41610, kSummonRune = 41611;
// Both ends belong to the range, so handleItemUpdate() treats 41626, 41627, 41628 and 41629 as
// bombs.
constexpr int64_t kFirstBombItem = 41626, kLastBombItem = 41629;

// Gives 0 both when there is no own player object and when the player holds no such item, so
// callers can pass the result straight to a counter.
int64_t ownItemCount(int64_t itemId) {
    const auto* item = runtime::theMyself ? runtime::theMyself->GetItemByID(itemId) : nullptr;
    return item ? item->count : 0;
}
constexpr double kMultiShotSeconds = 25;
constexpr const char* kDrawingTip = "marlinor/game/images/score_lottery/lottery_layer/drawing.png";
constexpr const char* kSpecialLeftPicture = "marlinor/game/images/boss/specialleft.png";
constexpr const char* kBossLeftPicture = "marlinor/game/images/boss/bossleft.png";
constexpr const char* kNewVersionTip = "发现新版本，请关闭应用后重新启动。点击确定后重启app。";
constexpr const char* kSwitchSound = "sunvaleSound/switch.mp3";
constexpr const char* kCountDownSound = "sunvaleSound/count_down.mp3";

// Null for an empty reference and for a node of another class. The factories used below may supply
// different classes for the same place, so callers test the result and skip the step when the cast
// fails.
template <class T>
T* as(const core::RefPtr<engine::Node>& node) {
    return dynamic_cast<T*>(node.get());
}

// Builds the layout's per-seat names: "imgStone_" and view 2 give "imgStone_2".
std::string viewName(const char* stem, int view) { return stem + std::to_string(view); }

}  // namespace

void GameScene::registerWidgets() {
    NodeRoleCannon::registerWidgets();
    CatchStaging::registerWidgets();
    LayerAnger::registerWidgets();
    GuideLayer::registerWidgets();
    NodeSkillRange::registerWidgets();
}

// One set of hooks shared by the whole process. Each is tested before use, and an empty one sends
// the caller to the field's own method instead: see fire(), getMoreBullet() and
// onEnterForeGround().
GameScene::FieldBullets& GameScene::fieldBullets() {
    static FieldBullets hooks;
    return hooks;
}

core::RefPtr<GameScene> GameScene::create() { return core::make<GameScene>(); }

// The order matters. initUI() reads the client and the own view when it builds the seats, and
// reset() calls the staging node that initUI() creates. No server handler is bound yet; that waits
// for onEnter().
GameScene::GameScene() {
    setName("GameScene");
    _client = GameCore::getInstance()->getGameClient();
    _myself = _client->GetMyself();
    _table = &_client->GetTable();
    _myViewId = _myself ? GameClient::chairToView(_myself->GetChairId()) : GameShare::INVALID_VIEW_ID;
    initUI();
    initData();
    registerEventListener();
    scheduleUpdateWithPriority(0);
    _updating = true;
    reset();
}

GameScene::~GameScene() = default;

// ---- the screen ----

engine::Node* GameScene::seek(engine::Node* parent, const std::string& name) {
    // A name the layout lacks is reported together with a factory for an empty node, and the
    // result of that report is returned. Callers in this scene use the returned node without a
    // null test.
    if (auto* found = Utility::seekChildByName(parent, name)) return found;
    return LayoutLoader::reportMissing(_rootNode.get(), name, typeid(engine::Node), false,
                                       [] { return engine::Node::create(); });
}

core::RefPtr<engine::Node> GameScene::replace(engine::Node* parent, const std::string& name, int z,
                                              const core::RefPtr<engine::Node>& widget) {
    // A missing place is reported, but the node from that report is not used. The widget was built
    // by the caller beforehand, so it goes on to the replacement either way.
    if (!Utility::seekChildByName(parent, name))
        LayoutLoader::reportMissing(_rootNode.get(), name, typeid(engine::Node), false,
                                    [] { return engine::Node::create(); });
    return Utility::replaceNodeByName(parent, name, z, [&] { return widget; });
}

// Builds the tree in order of dependence: the layout first, then the widgets on the button panel,
// the seats, the field that takes the seats' cannons, and at last the staging node, which collects
// the seats, the field, the big effect, the bomb drawer and the count-down. Moving a step up would
// hand a later widget an empty pointer.
void GameScene::initUI() {
    auto cover = LayerSceneLoading::create();
    addChild(cover.get(), 100);
    // A plain pointer is enough because the scene holds the child. It is set to null when
    // handleGameScene() removes the cover, so later scene messages do not touch it again.
    _layerSceneLoading = cover.get();

    const auto winSize = engine::Director::getInstance()->getWinSize();
    _rootNode = LayoutLoader::createNode(kLayout);
    // The size has to be set before doLayout(), which arranges the children by it.
    _rootNode->setContentSize(winSize);
    engine::ui::Helper::doLayout(_rootNode.get());
    addChild(_rootNode.get());
    _mainPanel = seek(_rootNode.get(), "main_panel");
    // The panel spans the buttons and the field, so it must let touches through; otherwise the
    // scene's own touch listener, which aims and fires, would not get them.
    if (auto* panel = dynamic_cast<engine::ui::Widget*>(_mainPanel)) panel->setSwallowTouches(false);
    _imgBg = seek(_rootNode.get(), "imgBg");
    _imgBg->setLocalZOrder(-10);

    _bossWarningLayer = replace(_mainPanel, "boss_warning_layer", 2, BossWarningLayer::create()).get();
    _tipLayer = replace(_rootNode.get(), "tip_panel", 10, W::make<W::TipBar, W::StandInTipBar>("TipPanel", -1));

    _panelBattle = seek(_mainPanel, "panelBattle");
    _panelBattle->setLocalZOrder(1);
    _panelBtn = seek(_mainPanel, "panelBtn");
    _panelBtn->setLocalZOrder(3);
    _layerAnger = replace(_panelBtn, "layerAnger", 2, W::make<W::RageGauge, W::StandInRageGauge>("LayerAnger", -1));
    _nodeAttackSetting = replace(_panelBtn, "node_attack_setting", 2, W::makePlain("NodeRoleCannonLevel", _myViewId));

    NodeHitrate::Hooks hitrateHooks;
    // Picking a level only sends a request. The picker itself moves when EVENT_SET_BONUS comes
    // back through handleSetBonus(). Without an own cannon of at least level 1 nothing is sent and
    // the player gets a toast.
    hitrateHooks.unlock = [this](int level) {
        auto* cannon = getCannon(_myViewId);
        if (!cannon || cannon->getLevel() < 1) {
            hall::screenServices().toast(kBonusUnlockTip);
            return;
        }
        _client->sendSetBonus(static_cast<uint16_t>(level));
    };
    // The detail layer does not exist yet at this point. The hook reads the member when it is
    // tapped, by which time the lines below have set it.
    hitrateHooks.lock = [this] { _layerHitrateDetail->show(); };
    hitrateHooks.weapon = [this] { fire(); };
    _nodeHitrate = as<NodeHitrate>(replace(_panelBtn, "nodeHitrate", 3, NodeHitrate::create(hitrateHooks)));
    auto detail = LayerHitrateDetail::create();
    addChild(detail.get(), 3);
    _layerHitrateDetail = detail.get();

    _nodeOnlineGift = replace(_mainPanel, "nodeOnlineGift", 2, NodeOnlineGift::create(_client)).get();
    _nodeOnlineGift->setVisible(false);

    Utility::addClickEventForChild(_mainPanel, "btn_bag", [this] { onBtnBag(); });
    _btnTask = replace(_mainPanel, "btn_task", 2, BtnTask::create()).get();
    Utility::addClickEventForChild(_mainPanel, "btn_prop", [this] { showTip(kNotOpenTip); });
    // The final skill starts from the rage gauge and the auto-skill rule; its
    // layout button has nothing of its own to do and is hidden.
    seek(_mainPanel, "btn_final_skill")->setVisible(false);
    _btnSetup = Utility::addClickEventForChild(_mainPanel, "btn_exit", [this] { onBtnSetup(); });
    _imgRedDot = seek(_mainPanel, "imgRedDot");
    _imgRedDot->setVisible(false);
    Utility::addClickEventForChild(_mainPanel, "btn_role", [this] {
        _imgRedDot->setVisible(false);
        // The gallery is built on the first tap and kept. Until then updateUserWealth() has
        // nowhere to pass the wealth, so the current figure is copied from the own panel right
        // after it is made.
        if (!_layerCannonSkin) {
            auto gallery = LayerHero::create(_client);
            addChild(gallery.get(), 100);
            _layerCannonSkin = gallery.get();
            if (auto* panel = getUserPanel(_myViewId)) updateUserWealth(_myViewId, panel->getWealth());
        }
        _layerCannonSkin->show();
    });
    _btnRecharge = Utility::addClickEventForChild(_mainPanel, "btn_recharge", [this] { onBtnRecharge(); });
    _btnDiscountPackage =
        Utility::addClickEventForChild(_mainPanel, "btn_discount_package", [this] { onBtnDiscountPackage(); });
    for (const char* name : {"btn_bag", "btn_prop", "btn_exit", "btn_role", "btn_recharge", "btn_discount_package"})
        engine::layout::seekWidget<engine::ui::Widget>(_mainPanel, name);

    _panelRuneLeft = as<PanelRune>(replace(_panelBtn, "panelRuneLeft", 2, PanelRune::create("Left", _client)));
    _panelRuneRight = as<PanelRune>(replace(_panelBtn, "panelRuneRight", 2, PanelRune::create("Right", _client)));

    _useBombPanel =
        replace(_panelBtn, "use_bomb_panel", 2, W::make<W::BombDrawer, W::StandInBombDrawer>("UseBombPanel", -1));
    if (auto* drawer = as<W::BombDrawer>(_useBombPanel)) {
        // A tap sends a request and toggles the drawer; the bomb is staged when EVENT_USE_BOMB
        // arrives. While another launch is pending nothing is sent. Both paths return false to the
        // drawer.
        drawer->funcUseBomb = [this, drawer](int64_t bombId) {
            if (isWaitingLaunch()) {
                showTip(kBombCastingTip);
                return false;
            }
            _client->sendUseBomb(static_cast<uint32_t>(bombId));
            drawer->onBtnToggle();
            return false;
        };
    }

    initSeats();

    // The field's lock-on layer follows the seats' cannons when they are the
    // battle's own cannon class.
    FishLayer::Cannons cannons;
    // Stays true when the cast succeeds for every seat. A single seat with another cannon class
    // makes the field be created without the cannon list, since that list would hold a null entry.
    bool ownCannons = true;
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v) {
        cannons[v] = core::RefPtr<NodeRoleCannon>(dynamic_cast<NodeRoleCannon*>(_cannones[v].get()));
        ownCannons = ownCannons && cannons[v];
    }
    FishLayer::SceneHooks fieldHooks;
    fieldHooks.quakeScreen = [this](double t) {
        // The field is created before the staging node, so the hook has to allow for an early call
        // that finds none.
        if (_catchStaging) _catchStaging->quakeScreen(t);
    };
    auto field = ownCannons ? FishLayer::create(fieldHooks, cannons) : FishLayer::create(fieldHooks);
    field->setViewId(_myViewId);
    field->setGameClient(_client);
    _mainPanel->addChild(field.get(), -1);
    _fishLayer = field.get();

    _richEffectBig = replace(_panelBattle, "rich_effect_big", 2, W::makePlain("RichEffectBig", -1));
    _nodeEffectAnger = replace(_panelBattle, "rich_effect_anger", 2, W::makePlain("RichEffectAnger", -1));

    _panelCountDown = W::make<W::CountDown, W::StandInCountDown>("CountDownPanel", -1);
    _panelCountDown->setPosition(_richEffectBig->getPosition());
    _mainPanel->addChild(_panelCountDown.get(), 1);
    if (auto* countDown = as<W::CountDown>(_panelCountDown))
        countDown->setCountDownCallFunc([this] { _client->sendLaunchBomb(0); });
    initCatchStaging();

    auto* textures = engine::TextureCache::getInstance();
    textures->addImage("marlinor/game/images/game/num_drop_gold.png");
    textures->addImage("marlinor/game/images/game/num_drop_gold_o.png");
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The two frames are only looked up: an absent one leaves a line in the log and the battle
    // goes on.
    if (!frames->getSpriteFrameByName("double.png")) GC_LOG("GameScene: sprite frame double.png is absent");
    if (!frames->getSpriteFrameByName("cannon_addition_1.png"))
        GC_LOG("GameScene: sprite frame cannon_addition_1.png is absent");

    _guideLayer = W::makePlain("GuideLayer", -1);
    addChild(_guideLayer.get(), 10);
    auto broadcast = BroadcastMsgLayer::create();
    const auto anchor = seek(_rootNode.get(), "broadcast_panel")->getPosition();
    // Lowers the strip from its layout anchor: an anchor at y 675 puts it at 500, because 675 /
    // 1.35 = 500.
    broadcast->setPosition(anchor.x, anchor.y / 1.35);
    addChild(broadcast.get(), 3);
    _layerBroadcastMsg = broadcast.get();

    auto pkg = PkgLayer::create();
    addChild(pkg.get(), 101);
    _pkgLayer = pkg.get();
    // The pay layer is made for the first purchase and reused. setRecharge() runs on each
    // purchase, so the reused layer switches from the previous pack to the one just picked before
    // the payment starts. A pack without a row is logged and starts no payment.
    _pkgLayer->setButtonCallback([this](int64_t pkgId) {
        const auto* row = PkgConfig::getPkg(pkgId);
        if (!row) {
            GC_WARN("GameScene: no discount pack {}", pkgId);
            return;
        }
        if (!_layerRechargePay) {
            auto pay = PayLayer::create(*row);
            addChild(pay.get(), 110);
            _layerRechargePay = pay.get();
        }
        _layerRechargePay->setRecharge(*row);
        _layerRechargePay->startPay();
    });

    _nodeSpecialComing = replace(_rootNode.get(), "nodeSpecialComing", 3, W::makePlain("NodeSpecialComing", -1));

    _nodeSkillRange = W::make<W::SkillRange, W::StandInSkillRange>("NodeSkillRange", -1);
    // The range becomes a child of the field, so its position is in the field's coordinates.
    // handleStartFinalSkill() converts into them when it recentres the range, and
    // onEventStartFinalSkill() converts out of them before sending.
    _fishLayer->addChild(_nodeSkillRange.get(), -2);
    _fishLayer->setSkillRange(_nodeSkillRange.get());

    // Moves two widgets on wide screens. A window of 2400 by 1080 has a ratio of 2.22 and shifts
    // the drawer 30 to the right and the attack setting 20 to the left; 1920 by 1080 has 1.78 and
    // shifts nothing. The height test comes first to keep the division from a zero.
    if (winSize.height > 0 && winSize.width / winSize.height >= 2) {
        _useBombPanel->setPositionX(_useBombPanel->getPositionX() + 30);
        _nodeAttackSetting->setPositionX(_nodeAttackSetting->getPositionX() - 20);
    }

    auto dragon = LayerGoldDragonLottery::create();
    addChild(dragon.get(), 90);
    // The lottery stays hidden until an own EVENT_START_DRAGON_LOTTERY calls startLottery() on it.
    dragon->hide();
    _layerGoldDragonLottery = dragon.get();
}

// Fills the per-view arrays for views 0 to MAX_VIEW_ID inclusive, each from the layout nodes that
// carry the view's number. The rest of the scene indexes these arrays after a valid() test, so
// every entry has to be set here.
void GameScene::initSeats() {
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v) {
        _closeupPos[v] = seek(_panelBattle, viewName("closeupPos_", v));
        _stones[v] = seek(_panelBattle, viewName("imgStone_", v));
        _nodeEffectMedium[v] =
            replace(_panelBattle, viewName("rich_effect_medium_", v), 2, W::makePlain("RichEffectMedium", v));
        _nodeEffectSpecial[v] =
            replace(_panelBattle, viewName("nodeEffectSpecial_", v), 2, W::makePlain("NodeEffectSpecial", v));
        _nodeDropItem[v] = replace(_panelBattle, viewName("show_drop_item_", v), 2, W::makePlain("NodeDropItem", v));

        _userPanel[v] = replace(_panelBtn, viewName("user_panel_", v), 2,
                                W::make<W::SeatPanel, W::StandInSeatPanel>("UserPanel", v));
        // Just the own seat shows its panel. The other panels are hidden but still receive name
        // and wealth, since the seat methods treat all views alike.
        _userPanel[v]->setVisible(v == _myViewId);

        _cannones[v] = replace(_panelBattle, viewName("nodeCannon_", v), 1,
                               W::make<W::Cannon, W::StandInCannon>("NodeRoleCannon", v));

        _flagWaitingPlayer[v] = seek(_mainPanel, viewName("flag_waiting_player_", v));
        _drawingTips[v] = seek(_mainPanel, viewName("drawing_tip_", v));
        // Starts the waiting flag's animation at frame 0 and loops it; from then on the flag is
        // merely shown or hidden as players come and go.
        if (auto* timeline = Utility::seekAniByName(_mainPanel, viewName("flag_waiting_player_", v)))
            timeline->gotoFrameAndPlay(0, true);

        _reliefPanel[v] = replace(_panelBattle, viewName("relief_panel_", v), 2,
                                  W::make<W::ReliefMarker, W::StandInReliefMarker>("ReliefPanel", v == _myViewId));
        // The tap that opens the relief dialog is given to the own marker alone. A marker on
        // another seat can be shown but has no action here.
        if (v == _myViewId) {
            if (auto* marker = as<W::ReliefMarker>(_reliefPanel[v]))
                marker->addClickEventListener([] {
                    if (!runLobbyAction(kShowRelief, {int64_t{3}})) GC_LOG("GameScene: no relief-fund dialog");
                });
        }

        _panelUserInfo[v] = replace(_panelBattle, viewName("panelUserInfo_", v), 2,
                                    W::make<W::PlayerCard, W::StandInPlayerCard>("PanelUserInfo", v));
    }
}

// One staging node under the scene keeps the seats' ledger of gold on its
// way and stages every catch and win; its timers die with the battle.
void GameScene::initCatchStaging() {
    // Needs the field and the seat arrays in place, which is why initUI() calls it after them.
    auto staging = CatchStaging::create(this, _mainPanel, _fishLayer);
    addChild(staging.get(), 5);
    _catchStaging = staging.get();
    _catchStaging->setMyViewId(_myViewId);
    _catchStaging->setRichEffectBig(as<RichEffectBig>(_richEffectBig));
    _catchStaging->setBombWidgets(as<UseBombPanel>(_useBombPanel), as<CountDownPanel>(_panelCountDown));
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v) {
        CatchStaging::Seat seat;
        // Entries cast to a concrete class are null when the factory supplied another one; the
        // plain node entries, such as the cannon and the drawing tip, are filled either way.
        seat.panel = as<UserPanel>(_userPanel[v]);
        seat.cannon = _cannones[v].get();
        seat.medium = as<NodeEffectMedium>(_nodeEffectMedium[v]);
        seat.special = as<NodeEffectSpecial>(_nodeEffectSpecial[v]);
        seat.dropItem = as<NodeDropItem>(_nodeDropItem[v]);
        seat.drawingTip = _drawingTips[v];
        seat.relief = _reliefPanel[v].get();
        _catchStaging->setSeat(v, seat);
    }
    // setViewUser() and handleFire() give a seat's wealth to the staging node and not to its
    // panel. This callback is the way back: the node decides on the figure and updateUserWealth()
    // writes it to the panel, the card and the gallery.
    _catchStaging->funcUpdateUserWealth = [this](int viewId, int64_t wealth) { updateUserWealth(viewId, wealth); };
    // Reads the member at call time, because the gallery is made on the first tap of its button
    // and is null before that.
    _catchStaging->funcIsSkinLayerShown = [this] { return _layerCannonSkin && _layerCannonSkin->isVisible(); };
    // A relief marker is only worth showing when its tap can open the dialog.
    _catchStaging->funcIsReliefAvailable = [] { return lobbyActions().has(kShowRelief); };
    _catchStaging->funcSetBombLock = [this](int viewId, bool on) {
        if (!valid(viewId)) return;
        if (auto* cannon = dynamic_cast<NodeRoleCannon*>(_cannones[viewId].get())) cannon->setBombLock(on);
    };
}

void GameScene::initData() {
    // The idle time in update() is now minus this value. Left at zero, it would be the whole epoch
    // time, far above any idle limit, and the player would be stood up within the first frames.
    _lastFireTime = nowSeconds();
    _pauseFireTime = 0;
    const auto size = engine::Director::getInstance()->getWinSize();
    // Until the first touch the target is the middle of the screen, so auto-fire has a distance to
    // work with.
    _targetPos = {size.width / 2, size.height / 2};
    _sceneId = 0;
}

// Runs at construction and again on each scene message. The bomb table is rebuilt with one zero
// entry per configured bomb; setBombCount() later accepts only ids found in it, so a bomb missing
// from BombConfig is not counted.
void GameScene::reset() {
    _autoFire = _autoSkill = _lastingFire = _isWantingToAutoFire = false;
    _catchStaging->reset();
    _bombCount.clear();
    for (const auto& [id, bomb] : BombConfig::getBombs()) _bombCount[id] = 0;
}

void GameScene::registerEventListener() {
    Utility::registerKeyboardEventListener(this,
                                           [this](engine::KeyCode key, engine::Event* e) { onKeyReleased(key, e); });
    TouchHandlers touch;
    touch.onTouchBegin = [this](engine::Touch* t, engine::Event* e) { return onTouchBegin(t, e); };
    touch.onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touch.onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touch.onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    _touchListener = Utility::registerTouchEventListener(this, std::move(touch));
    // Touch stays off until handleGameScene() has filled the seats. A looker-on leaves that method
    // before the line that enables it and so cannot aim or fire.
    _touchListener->setEnabled(false);
}

// ---- lifecycle ----

void GameScene::onEnter() {
    engine::Layer::onEnter();
    // Asks for the bank balance when none is known. getMoreBullet() later uses that balance to
    // decide whether to offer the bank.
    if (hall::theHallDataMgr && hall::theHallDataMgr->BankWealth <= 0 && runtime::thePlazaSession && _myself)
        runtime::thePlazaSession->SendGetUserBankWealth(_myself->GetId());
    // The handlers are bound and the players already seated are collected before SendFrameInit()
    // asks for the scene. The answer is handled by handleGameScene(), which takes the players from
    // _users, so asking first could find neither ready.
    bindSingal();
    for (int chair = 0; chair < GameShare::VIEW_PLAYER; ++chair)
        if (auto* user = _table->GetChair(static_cast<size_t>(chair)))
            _users[GameClient::chairToView(chair)] = core::RefPtr<runtime::GameUser>(user);
    _client->SendFrameInit(false);
    // Kept as the state to compare with: checkIsShowVipThawTip() needs to know whether the level
    // was frozen earlier.
    _vipInfo = Utility::getSelfVipInfo();

    auto* store = engine::UserDefault::getInstance();
    // On the first run both volumes are stored as 1 and the flag is set. Later runs skip this
    // block, so a volume the player chose, even 0, is kept.
    if (!store->getBoolForKey(kHadSetVolumeKey, false)) {
        store->setDoubleForKey(kEffectVolumeKey, 1);
        store->setDoubleForKey(kBackVolumeKey, 1);
        store->setBoolForKey(kHadSetVolumeKey, true);
    }
    GameSoundMgr::setBackSndVolume(store->getDoubleForKey(kBackVolumeKey, 1));
    GameSoundMgr::setEffectVolume(store->getDoubleForKey(kEffectVolumeKey, 1));
    if (hall::theHallDataMgr) hall::theHallDataMgr->runningScene = "gameScene";
}

void GameScene::onExit() {
    // The cache clean-up also drops the fish paths, which registered themselves for it, so the
    // next battle loads them anew.
    Utility::clearAllResourceCache();
    engine::SkeletonCache::getInstance()->clear();
    // From here on _client is null, and code that still runs has to pass its null tests.
    clearSignal();
    GameSoundMgr::pauseBackSnd();
    engine::Layer::onExit();
}

void GameScene::bindSingal() {
    using hall::HallEventType::EVENT_ITEM_UPDATE;
    // Handlers wrapped in weak() first try to lock the scene. An event that arrives after the
    // scene is gone finds an empty reference and does nothing.
    core::WeakRef<GameScene> self(this);
    auto weak = [self](auto fn) {
        return [self, fn](const core::Args& args) {
            if (auto scene = self.lock()) fn(*scene, args);
        };
    };

    using E = runtime::GameFrameEventType;
    // Gives null when the event has no arguments or holds something else; handleUserCome() and
    // handleUserLeft() both return on null.
    auto user = [](const core::Args& args) { return args.empty() ? nullptr : args[0].as<runtime::GameUser>(); };
    // A reconnect is treated like an arrival and going offline like a departure. The seat of a
    // player who loses the connection is therefore emptied and filled again when they return.
    _client->RegisterScriptHandler(E::EVENT_USER_COME,
                                   weak([user](GameScene& s, const core::Args& a) { s.handleUserCome(user(a)); }));
    _client->RegisterScriptHandler(E::EVENT_USER_RECONNECTED,
                                   weak([user](GameScene& s, const core::Args& a) { s.handleUserCome(user(a)); }));
    _client->RegisterScriptHandler(E::EVENT_USER_LEFT,
                                   weak([user](GameScene& s, const core::Args& a) { s.handleUserLeft(user(a)); }));
    _client->RegisterScriptHandler(E::EVENT_USER_OFFLINE,
                                   weak([user](GameScene& s, const core::Args& a) { s.handleUserLeft(user(a)); }));
    // The text is the third argument; a message with fewer is ignored.
    _client->RegisterScriptHandler(E::EVENT_SYS_MSG, weak([](GameScene& s, const core::Args& a) {
                                       if (a.size() >= 3) s.handleSysMsg(a[2].toText());
                                   }));

    GameEvents::addEvent(GameEvents::UpdateSelfWealth.id, this, [this](engine::Node*, engine::EventCustom* e) {
        const int64_t amount = e->getUserData().toInt();
        showTip("银行取款" + std::to_string(amount) + "金蛋");
        _catchStaging->onEventUpdateSelfWealth(amount);
    });
    GameEvents::addEvent(GameEvents::ReliefShow.id, this, [this](engine::Node*, engine::EventCustom* e) {
        const auto& data = e->getUserData().json();
        if (!data.is_object()) return;
        // An event without an integer "viewId" passes an empty optional, which leaves the choice
        // of the seat to the staging node.
        std::optional<int> view;
        if (const auto it = data.find("viewId"); it != data.end() && it->is_number_integer()) view = it->get<int>();
        _catchStaging->onEventReliefShow(view, data.value("show", false));
    });
    GameEvents::addEvent(GameEvents::CheckFinalSkillRange.id, this, [this](engine::Node*, engine::EventCustom* e) {
        const auto& data = e->getUserData().json();
        // The event is dropped unless "vec" is an object. Missing coordinates inside it read as 0.
        if (!data.is_object() || !data.contains("vec") || !data["vec"].is_object()) return;
        const auto& vec = data["vec"];
        onEventCheckFinalSkillRange({vec.value("x", 0.0), vec.value("y", 0.0)}, data.value("per", 0.0));
    });
    GameEvents::addEvent(GameEvents::StartFinalSkill.id, this,
                         [this](engine::Node*, engine::EventCustom*) { onEventStartFinalSkill(); });
    GameEvents::addEvent(GameEvents::AddGameWealth.id, this, [this](engine::Node*, engine::EventCustom* e) {
        const auto& data = e->getUserData().json();
        if (data.is_object()) _catchStaging->handleHallAddGameWealth(data.value("amount", int64_t{0}));
    });
    GameEvents::addEvent(GameEvents::SetAutoUseSkill.id, this, [this](engine::Node*, engine::EventCustom* e) {
        const auto& data = e->getUserData().json();
        _autoSkill = data.is_object() && data.value("isAutoUseSkill", false);
    });
    // Two flags are kept. _autoFire is what update() obeys and the dragon and room lotteries
    // switch it off; _isWantingToAutoFire holds the player's wish, from which those lotteries
    // restore it at their end. Setting one without the other would lose the wish or bring back an
    // old one.
    GameEvents::addEvent(GameEvents::SetAutoFire.id, this, [this](engine::Node*, engine::EventCustom* e) {
        const auto& data = e->getUserData().json();
        _autoFire = data.is_object() && data.value("isAutoFire", false);
        _isWantingToAutoFire = _autoFire;
    });
    GameEvents::addEvent(GameEvents::UpdatePkgBtn.id, this, [this](engine::Node*, engine::EventCustom* e) {
        onEventUpdatePkgBtn(e->getUserData().toBool());
    });
    GameEvents::addEvent(GameEvents::UseRuneFrozen.id, this,
                         [this](engine::Node*, engine::EventCustom*) { onEventUseRuneFrozen(); });
    GameEvents::addEvent(GameEvents::UseRuneSummon.id, this,
                         [this](engine::Node*, engine::EventCustom*) { onEventUseRuneSummon(); });

    if (runtime::theAppDelegateBase) {
        using S = runtime::AppDelegateBase::Signal;
        runtime::theAppDelegateBase->addConnection(
            S::AppWillEnterForeground, "enterForeground",
            weak([](GameScene& s, const core::Args&) { s.onEnterForeGround(); }));
        runtime::theAppDelegateBase->addConnection(
            S::AppDidEnterBackground, "enterBackground",
            weak([](GameScene& s, const core::Args&) { s.onEnterBackGround(); }));
    }

    _client->registerGameEventHandler(
        GameClient::EVENT_GAME_SCENE, [this](const core::Args& args) { handleGameScene(args); }, this);
    using core::arg;
    auto on = [this](int eventId, std::function<void(const core::Args&)> fn) {
        _client->registerGameEventHandler(eventId, std::move(fn), this);
    };
    // A missing chair reads as -1 and not as 0, because chair 0 is a real seat. The same default
    // is used for the other messages that carry a chair.
    on(GameClient::EVENT_FIRE, [this](const core::Args& a) {
        handleFire(static_cast<int>(arg(a, 0).toInt(-1)), arg(a, 1).toReal(), arg(a, 2).json(), arg(a, 3).toInt(),
                   arg(a, 4).toReal(), arg(a, 5).toInt(-1), arg(a, 6).json());
    });
    on(GameClient::EVENT_UPDATE_USER_WEALTH, [this](const core::Args& a) {
        _catchStaging->handleUpdateUserWealth(GameClient::chairToView(static_cast<int>(arg(a, 0).toInt(-1))),
                                              arg(a, 1).toInt());
    });
    // This handler and the one for EVENT_USE_BOMB pass on the chair as it comes, while the wealth
    // and launch handlers convert it to a view first. Both are plain ints, so the compiler will
    // not catch a mix-up.
    on(GameClient::EVENT_CATCH_FISH, [this](const core::Args& a) {
        _catchStaging->handleCatchFish(static_cast<int>(arg(a, 0).toInt(-1)), arg(a, 1).json(), arg(a, 2).toInt(),
                                       arg(a, 3).toBool());
    });
    on(GameClient::EVENT_USE_BOMB, [this](const core::Args& a) {
        _catchStaging->handleUseBomb(static_cast<int>(arg(a, 0).toInt(-1)), arg(a, 1).toInt(), arg(a, 2).toInt());
    });
    on(GameClient::EVENT_LAUNCH_BOMB, [this](const core::Args& a) {
        _catchStaging->handleLaunchBomb(GameClient::chairToView(static_cast<int>(arg(a, 0).toInt(-1))));
    });
    on(GameClient::EVENT_BOMB_EXPLODE, [this](const core::Args& a) {
        _catchStaging->handleBombExplode(GameClient::chairToView(static_cast<int>(arg(a, 0).toInt(-1))),
                                         arg(a, 1).toInt(), arg(a, 2).toInt(),
                                         static_cast<uint32_t>(arg(a, 3).toInt()));
    });
    // The staging node is told for any seat; the rest is for the own seat. Auto-fire pauses while
    // the lottery runs, with the player's wish left untouched in _isWantingToAutoFire, and entries
    // of the weight list that are not integers are left out.
    on(GameClient::EVENT_START_DRAGON_LOTTERY, [this](const core::Args& a) {
        const int view = GameClient::chairToView(static_cast<int>(arg(a, 0).toInt(-1)));
        const int64_t reward = arg(a, 1).toInt();
        _catchStaging->handleStartDragonLottery(view, reward);
        if (view != _myViewId) return;
        _autoFire = false;
        std::vector<int32_t> weights;
        if (const auto& list = arg(a, 2).json(); list.is_array())
            for (const auto& w : list)
                if (w.is_number_integer()) weights.push_back(w.get<int32_t>());
        if (auto* dragon = dynamic_cast<LayerGoldDragonLottery*>(_layerGoldDragonLottery))
            dragon->startLottery(reward, std::move(weights));
    });
    on(GameClient::EVENT_END_DRAGON_LOTTERY, [this](const core::Args& a) {
        const int chair = static_cast<int>(arg(a, 0).toInt(-1));
        const int view = GameClient::chairToView(chair);
        // For the own seat the layer is closed, the session's music starts again, since the
        // lottery interrupts it, and auto-fire returns to what the player had chosen. The staging
        // call after this block runs for every seat.
        if (view == _myViewId) {
            if (auto* dragon = dynamic_cast<LayerGoldDragonLottery*>(_layerGoldDragonLottery)) dragon->hide();
            GameSoundMgr::playBackSnd(backMusic());
            _autoFire = _isWantingToAutoFire;
        }
        _catchStaging->handleEndDragonLottery(view, _client->getDragonReward(chair));
    });
    auto viewOf = [](const core::Args& a) { return GameClient::chairToView(static_cast<int>(arg(a, 0).toInt(-1))); };
    on(GameClient::EVENT_START_ROOM_LOTTERY, [this, viewOf](const core::Args& a) {
        handleStartRoomLottery(viewOf(a), arg(a, 1).toInt(), arg(a, 2).toInt(), arg(a, 3).toBool());
    });
    on(GameClient::EVENT_END_ROOM_LOTTERY,
       [this, viewOf](const core::Args& a) { handleEndRoomLottery(viewOf(a), arg(a, 1).toText()); });
    on(GameClient::EVENT_UPDATE_POOL_WEALTH,
       [this](const core::Args& a) { handleUpdatePoolWealth(arg(a, 0).toText()); });
    on(GameClient::EVENT_REQUEST_RECORD_LIST,
       [this, viewOf](const core::Args& a) { handleRequestRoomLotteryResult(viewOf(a), arg(a, 1).json()); });
    on(GameClient::EVENT_INIT_SCORE_LOTTERY, [this](const core::Args& a) { handleInitScoreLottery(arg(a, 0)); });
    on(GameClient::EVENT_UPDATE_SCORE_LOTTERY_INFO, [this](const core::Args& a) {
        handleUpdateScoreLotteryInfo(arg(a, 0).toInt(), arg(a, 1).toInt(), arg(a, 2).toInt());
    });
    on(GameClient::EVENT_START_SCORE_LOTTERY, [this, viewOf](const core::Args& a) {
        handleStartScoreLottery(viewOf(a), arg(a, 1).toInt(), arg(a, 2).toInt());
    });
    on(GameClient::EVENT_UNLOCK_BONUS,
       [this, viewOf](const core::Args& a) { handleUnlockBonus(viewOf(a), static_cast<int>(arg(a, 1).toInt())); });
    auto chairOf = [](const core::Args& a) { return static_cast<int>(arg(a, 0).toInt(-1)); };
    on(GameClient::EVENT_ADD_FISH, [this](const core::Args& a) { handleAddFish(arg(a, 0).json()); });
    on(GameClient::EVENT_CHANGE_CANNON,
       [this, chairOf](const core::Args& a) { handleChangeCannon(chairOf(a), static_cast<int>(arg(a, 1).toInt())); });
    on(GameClient::EVENT_SWITCH_SCENE,
       [this](const core::Args& a) { handleSwitchScene(static_cast<int>(arg(a, 0).toInt())); });
    on(GameClient::EVENT_LOCK_FISH,
       [this, chairOf](const core::Args& a) { handleLockFish(chairOf(a), static_cast<uint32_t>(arg(a, 1).toInt())); });
    on(GameClient::EVENT_GAMESCENE_LOCK_STATUS, [this](const core::Args& a) { handleLockStatus(arg(a, 0).toBool()); });
    on(GameClient::EVENT_SET_CANNON_SKIN,
       [this, chairOf](const core::Args& a) { handleSetCannonSkin(chairOf(a), arg(a, 1).toInt()); });
    on(GameClient::EVENT_SET_DOUBLE,
       [this, chairOf](const core::Args& a) { handleSetDouble(chairOf(a), arg(a, 1).toBool()); });
    on(GameClient::EVENT_SET_BONUS, [this, chairOf](const core::Args& a) {
        handleSetBonus(GameClient::chairToView(chairOf(a)), static_cast<int>(arg(a, 1).toInt()));
    });
    on(GameClient::EVENT_START_FINAL_SKILL, [this, chairOf](const core::Args& a) {
        handleStartFinalSkill(GameClient::chairToView(chairOf(a)), static_cast<int>(arg(a, 1).toInt()),
                              static_cast<int>(arg(a, 2).toInt()));
    });
    on(GameClient::EVENT_FINAL_SKILL_CATCH_FISH, [this, chairOf](const core::Args& a) {
        handleFinalSkillCatchFish(GameClient::chairToView(chairOf(a)), arg(a, 1).json());
    });
    on(GameClient::EVENT_END_FINAL_SKILL, [this, chairOf](const core::Args& a) {
        handleEndFinalSkill(chairOf(a), arg(a, 1).toInt(), arg(a, 2).toInt(), arg(a, 3).json());
    });
    on(GameClient::EVENT_BOSS_SCENE_FINISH, [this](const core::Args&) { handleBossSceneFinish(); });
    on(GameClient::EVENT_SHOW_EXIT_GAME_TIP, [this](const core::Args&) { handleShowExitGameTip(); });
    on(GameClient::EVENT_USE_RUNE,
       [this, chairOf](const core::Args& a) { handleUseRune(chairOf(a), arg(a, 1).toInt()); });
    on(GameClient::EVENT_RUNE_INFO, [this](const core::Args& a) { handleUserRuneInfo(arg(a, 0).json()); });
    on(GameClient::EVENT_START_DOUBLE_LOTTERY, [this, chairOf](const core::Args& a) {
        handleStartDoubleLottery(chairOf(a), arg(a, 1).toBool(), arg(a, 2).toBool());
    });
    on(GameClient::EVENT_END_SCORE_LOTTERY, [this](const core::Args& a) {
        handleEndScoreLottery(GameClient::chairToView(static_cast<int>(arg(a, 0).toInt(-1))), arg(a, 1).toInt(),
                              arg(a, 2).toInt());
    });
    on(GameClient::EVENT_USE_RUNE_FROZEN, [this](const core::Args& a) {
        handleUseRuneFrozen(GameClient::chairToView(static_cast<int>(arg(a, 0).toInt(-1))), arg(a, 1).toBool(),
                            arg(a, 2).json());
    });
    on(GameClient::EVENT_USE_RUNE_SUMMON, [this](const core::Args& a) {
        handleUseRuneSummon(GameClient::chairToView(static_cast<int>(arg(a, 0).toInt(-1))), arg(a, 1).toBool(),
                            arg(a, 2).json());
    });

    using hall::HallEventType::EVENT_IAP_PLUGIN_CALL_BACK;
    using hall::HallEventType::EVENT_UPDATE_ARISTOCRAT_INFO;
    using hall::HallEventType::EVENT_USER_UPDATE;
    Utility::registerHallEvent(EVENT_UPDATE_ARISTOCRAT_INFO, this, weak([](GameScene& s, const core::Args& a) {
                                   s.handleUpdateVipInfo(core::arg(a, 0).toInt(), core::arg(a, 1).toText());
                               }));
    if (hall::theHallEventMgr) {
        hall::theHallEventMgr->registerUiHandler(
            EVENT_IAP_PLUGIN_CALL_BACK, this, weak([](GameScene& s, const core::Args& a) {
                s.handleRechargeDiscountPacket(core::arg(a, 0).toInt(-1), core::arg(a, 1).toText());
            }));
        hall::theHallEventMgr->registerUiHandler(EVENT_ITEM_UPDATE, this, weak([](GameScene& s, const core::Args& a) {
                                                     s.handleItemUpdate(core::arg(a, 0).toInt());
                                                 }));
    }
    Utility::registerHallEvent(EVENT_USER_UPDATE, this,
                               weak([](GameScene& s, const core::Args&) { s.handleHallUserUpdate(); }));
}

// Undoes bindSingal(): hall handlers go by owner, the two application connections by the names
// they were added under. Those names must match the ones used there.
void GameScene::clearSignal() {
    if (hall::theHallEventMgr) hall::theHallEventMgr->removeUiHandler(this);
    if (runtime::theAppDelegateBase) {
        runtime::theAppDelegateBase->removeConnection("enterForeground");
        runtime::theAppDelegateBase->removeConnection("enterBackground");
    }
    // Cleared before the core is deleted, so the pointer does not outlast the client it came from.
    // Delayed actions and question boxes test _client and then skip their request.
    _client = nullptr;
    GameCore::deletIntance();
}

// ---- seats ----

runtime::GameUser* GameScene::getUser(int viewId) const {
    // An empty seat has no entry, so the caller gets null; a plain index lookup would add an
    // entry.
    auto it = _users.find(viewId);
    return it == _users.end() ? nullptr : it->second.get();
}
// Null for a view outside the table and for a cannon of another class, so one test by the caller
// covers both.
GameSceneWidgets::Cannon* GameScene::getCannon(int viewId) const {
    return valid(viewId) ? as<W::Cannon>(_cannones[viewId]) : nullptr;
}
GameSceneWidgets::SeatPanel* GameScene::getUserPanel(int viewId) const {
    return valid(viewId) ? as<W::SeatPanel>(_userPanel[viewId]) : nullptr;
}
GameSceneWidgets::PlayerCard* GameScene::getPanelUserInfo(int viewId) const {
    return valid(viewId) ? as<W::PlayerCard>(_panelUserInfo[viewId]) : nullptr;
}

// Dresses a seat for its player: name, card, wealth, skin, cannon and callbacks. It runs for an
// arrival and again for each taken seat in a scene message, so every step here must bear being
// repeated.
void GameScene::setViewUser(int viewId, runtime::GameUser* user) {
    if (!valid(viewId) || !user) return;
    const bool own = viewId == _myViewId;
    if (own) {
        // Sends the saved hit-rate level again after a short wait. A scene message sets the
        // cannon's level right after this method returns, and the request makes sense only with a
        // cannon above level 0, so the test has to run later. The client is tested again too, as
        // the battle may have been left in the meantime.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.3), engine::CallFunc::create([this] {
                                               auto* cannon = getCannon(_myViewId);
                                               if (!_client || !cannon || cannon->getLevel() <= 0) return;
                                               const double level =
                                                   engine::UserDefault::getInstance()->getDoubleForKey(kHitrateKey, 0);
                                               _client->sendSetBonus(static_cast<uint16_t>(level));
                                           })));
    }
    auto* panel = getUserPanel(viewId);
    auto* card = getPanelUserInfo(viewId);
    auto* cannon = getCannon(viewId);
    if (panel) panel->setName(user->GetNickName());
    if (card) card->resetWithUser(user);
    // The wealth goes to the staging node and comes back through updateUserWealth(), because gold
    // still on its way is kept there.
    _catchStaging->handleUpdateUserWealth(viewId, user->GetWealth());
    _flagWaitingPlayer[viewId]->setVisible(false);

    const int64_t skin = _client->getCurCannonSkin(user->GetChairId());
    if (cannon) cannon->setSkinId(skin);
    if (card) card->setSkinId(skin);
    // The own skin has more places to reach than another seat's: the skill range, the rage gauge,
    // the hit-rate picker, the gallery and the portrait. handleSetCannonSkin() updates the same
    // set, so a new widget that depends on the skin has to be added in both.
    if (own) {
        if (auto* range = as<W::SkillRange>(_nodeSkillRange)) range->resetWithSkinId(skin);
        if (auto* gauge = as<LayerAnger>(_layerAnger)) gauge->resetWithSkinId(skin);
        _nodeHitrate->setWeapon(skin);
        if (_layerCannonSkin) _layerCannonSkin->setCurEquipedSkin(skin);
        if (panel) panel->setUserHead(skin);
    }
    _cannones[viewId]->setVisible(true);
    if (cannon) {
        cannon->setDouble(_client->beDouble(user->GetChairId()));
        if (own)
            cannon->funcChangeCannon = [this](int level) {
                if (_client) _client->sendChangeCannon(static_cast<int16_t>(level));
            };
        // A tap on the role toggles its card. The card is looked up at tap time, and the view is
        // captured by value because the parameter is gone by then.
        cannon->eventPanelRole = [this, viewId] {
            auto* card = getPanelUserInfo(viewId);
            if (!card) return;
            if (_panelUserInfo[viewId]->isVisible())
                card->hide();
            else
                card->show();
        };
    }
}

// Empties the widgets of a seat without touching _users; handleUserLeft() erases the entry itself.
// handleGameScene() also calls it for seats that are already empty, so it must work on a seat with
// no player.
void GameScene::clearViewUser(int viewId) {
    if (!valid(viewId)) return;
    _cannones[viewId]->setVisible(false);
    _panelUserInfo[viewId]->setVisible(false);
    if (auto* cannon = getCannon(viewId)) cannon->reset();
    // The pointer is dropped together with the node, so a second call for the same seat finds
    // nothing to remove.
    if (_bombCannones[viewId]) {
        _bombCannones[viewId]->removeFromParent();
        _bombCannones[viewId] = nullptr;
    }
    GameSoundMgr::stopWaitLaunchSnd(viewId);
    _flagWaitingPlayer[viewId]->setVisible(true);
    // Index 0 takes the place of the seat's locked fish, so the lock does not stay with the empty
    // seat.
    _fishLayer->setLockFish(viewId, 0);
}

void GameScene::handleUserCome(runtime::GameUser* user) {
    if (!user) return;
    const int view = GameClient::chairToView(user->GetChairId());
    if (!valid(view)) {
        GC_WARN("GameScene: a user came to chair {}, which the table does not have", user->GetChairId());
        return;
    }
    // Stored first, so getUser() already finds the player when a later scene message dresses the
    // seats again.
    _users[view] = core::RefPtr<runtime::GameUser>(user);
    setViewUser(view, user);
}

void GameScene::handleUserLeft(runtime::GameUser* user) {
    if (!user) return;
    // The own player is recognised by id and not by chair. Leaving ends the battle for this
    // screen, and the seat widgets need no update because leaveBattle() removes them all.
    if (_myself && user->GetId() == _myself->GetId()) {
        leaveBattle();
        return;
    }
    // The last chair is preferred because the current one may already have been given up when the
    // event arrives. The current chair is used when no last one is recorded.
    int chair = user->GetLastChairId();
    if (chair == GameShare::INVALID_CHAIR_ID) chair = user->GetChairId();
    const int view = GameClient::chairToView(chair);
    if (!valid(view)) {
        GC_WARN("GameScene: a user left chair {}, which the table does not have", chair);
        return;
    }
    // The widgets go by view, while resetSeatLook() takes the chair; both name the same seat.
    clearViewUser(view);
    _client->resetSeatLook(chair);
    _users.erase(view);
    _reliefPanel[view]->setVisible(false);
    _drawingTips[view]->setVisible(false);
}

// The own player is stood up or left: back to the fishing game's room list,
// or to the hall.
void GameScene::leaveBattle() {
    // The frame update is stopped before the children are removed, because update() uses plain
    // pointers to them, such as the field. The flag also stops a call that is already on its way
    // in the same frame.
    unscheduleUpdate();
    _updating = false;
    removeAllChildren();
    auto* info =
        runtime::thePlazaController ? runtime::thePlazaController->getGameAppInfo(GameShare::GAME_ID) : nullptr;
    // The way back to the room list needs a known game entry with a room scene, the older version
    // of the game and a running runtime. If one of these is missing, the hall's custom scene is
    // cleared and the runtime is left instead.
    if (info && !info->GetRoomEntry().empty() && !IsSunvaleNewVersion && runtime::theGameAppRuntime) {
        runtime::theGameAppRuntime->_Reset();
        runtime::thePlazaController->setSelectGameId(GameShare::GAME_ID);
        auto* game = runtime::theObjectMgr ? runtime::theObjectMgr->GetGame(GameShare::GAME_ID) : nullptr;
        runtime::theGameAppRuntime->StartCustomRoomScene(info, game ? game->GetGameTreeNode() : nullptr);
        return;
    }
    if (hall::theHallDataMgr) hall::theHallDataMgr->CustomScene.reset();
    if (runtime::theGameAppRuntime) runtime::theGameAppRuntime->Exit();
}

void GameScene::handleSysMsg(const std::string& text) { _layerBroadcastMsg->addBroadcastMsg(text); }

// The server's scene message: the session's field, the room's prize pool,
// hit-rate limits and cool-downs, the seats, and (not for a looker-on) the
// battle put in play. A later one (back from the background) runs again and
// zeroes the ledger.
void GameScene::handleGameScene(const core::Args& args) {
    // The arguments are, by position: session, scene index, cannon levels by chair, cool-downs,
    // highest hit-rate level, and whether the room has a prize pool. The session comes first
    // because the textures, the hit-rate limits and the seats' looks below are chosen by it.
    _sessionId = static_cast<int>(core::arg(args, 0).toInt());
    if (auto* warning = dynamic_cast<BossWarningLayer*>(_bossWarningLayer)) warning->initWithSessionId(_sessionId);
    _fishLayer->setSessionId(_sessionId);
    if (auto* bg = dynamic_cast<engine::ui::ImageView*>(_imgBg))
        bg->loadTexture(kSceneBgPrefix + std::to_string(_sessionId) + "_0.png");
    _imgBg->setVisible(true);
    // Passing true keeps the fish on the field; a later change of scene clears them first.
    handleSwitchScene(static_cast<int>(core::arg(args, 1).toInt()), true);
    // Switches off auto-fire and lasting fire and sets the bomb counts to zero. The counts are
    // read back from the own items further down, so that step has to stay after this one.
    reset();
    if (core::arg(args, 5).toBool()) initRoomLottery();
    const int maxLevel = static_cast<int>(core::arg(args, 4).toInt());
    _nodeHitrate->setLimitLevel(HitrateConfig::getLimit(_sessionId));
    _nodeHitrate->setMaxLevel(maxLevel);
    _layerHitrateDetail->setLimitLevel(HitrateConfig::getLimit(_sessionId));
    _layerHitrateDetail->setMaxLevel(maxLevel);
    _nodeHitrate->updateCanUnlockLevel(_layerHitrateDetail->getCurStone());
    initSeatLooks();
    applyCoolDowns(core::arg(args, 3).json());
    const core::Json& levels = core::arg(args, 2).json();
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v) {
        if (auto* user = getUser(v)) {
            setViewUser(v, user);
            // The levels are listed by chair and the loop runs by view, hence the conversion. A
            // chair beyond the list, or an entry that is not an integer, leaves the cannon's level
            // as it was.
            const size_t chair = static_cast<size_t>(GameClient::viewToChair(v));
            if (levels.is_array() && chair < levels.size() && levels[chair].is_number_integer()) {
                const int level = levels[chair].get<int>();
                if (auto* cannon = getCannon(v)) cannon->setLevel(level);
                if (v == _myViewId)
                    if (auto* control = as<NodeRoleCannonLevel>(_nodeAttackSetting)) control->setLevel(level);
            }
        } else {
            clearViewUser(v);
        }
    }
    // What follows concerns a player in the game: the marker at the own cannon, the bomb counts,
    // the packs and touch. A looker-on gets none of it.
    if (_myself && _myself->InLookon()) return;
    if (auto* cannon = getCannonNode(_myViewId); cannon && cannon->getParent())
        Utility::showAni(cannon->getParent(), kYouAreHere, cannon->getPosition(), 10);
    _fishLayer->setViewId(_myViewId);
    _fishLayer->setGameClient(_client);
    // The counts come from the items the player holds now, not from what this scene last showed,
    // so a purchase made while the battle was in the background is picked up.
    for (const auto& [bombId, bomb] : BombConfig::getBombs()) setBombCount(bombId, ownItemCount(bombId));
    _pkgLayer->updatePkgState();
    _touchListener->setEnabled(true);
    // True for the first scene message only; after that the pointer is null and the cover is left
    // alone.
    if (_layerSceneLoading) {
        _layerSceneLoading->removeFromParent();
        _layerSceneLoading = nullptr;
    }
}

// The session's seat bases, the waiting flags, and each seat's boss win
// badge (made for the session; a later snapshot makes it afresh in place).
void GameScene::initSeatLooks() {
    // The own seat takes the picture ending in _1 and the others the one ending in _2: session 3
    // gives "imgbottom_3_1.png" for the own seat.
    const std::string base = kSeatBasePrefix + std::to_string(_sessionId);
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v) {
        if (auto* stone = dynamic_cast<engine::ui::ImageView*>(_stones[v]))
            stone->loadTexture(base + (v == _myViewId ? "_1.png" : "_2.png"));
        _stones[v]->setVisible(true);
        // Every flag is switched on here. handleGameScene() calls this before its loop over the
        // seats, where setViewUser() hides the flag of each taken one; in the other order the
        // flags would cover seated players.
        _flagWaitingPlayer[v]->setVisible(true);

        auto badge = NodeEffectBoss::create(_sessionId);
        // The first badge takes the layout's named place. Later ones copy position and parent from
        // the badge they replace, and so must read them before the old one is removed.
        if (engine::Node* old = _nodeEffectBoss[v]) {
            badge->setPosition(old->getPosition());
            if (auto* parent = old->getParent()) parent->addChild(badge.get(), 2);
            old->removeFromParent();
        } else {
            replace(_panelBattle, viewName("nodeEffectBoss_", v), 2, badge);
        }
        _nodeEffectBoss[v] = badge.get();
        // The seat is read, changed in one field and written back, which keeps the widgets that
        // initCatchStaging() stored in it.
        auto seat = _catchStaging->getSeat(v);
        seat.boss = badge.get();
        _catchStaging->setSeat(v, seat);
    }
}

// The room's own cool-downs and lasting times (milliseconds), kept for the
// rest of the process.
void GameScene::applyCoolDowns(const core::Json& cdTimes) {
    if (!cdTimes.is_object()) return;
    bool bombs = false, runes = false;
    for (const auto& [key, entry] : cdTimes.items()) {
        if (!entry.is_object()) continue;
        int64_t id = 0;
        try {
            // A key that is not a number, or one too large for the type, throws; the entry is then
            // logged and the loop goes on with the next.
            id = std::stoll(key);
        } catch (const std::exception&) {
            GC_WARN("GameScene: a cool-down entry \"{}\" without an item id is skipped", key);
            continue;
        }
        const int64_t cd = entry.value("cdTime", int64_t{0});
        // One list carries both kinds. An id known to BombConfig is a bomb; any other id is
        // offered to RuneConfig, whose result tells whether it took it.
        if (BombConfig::getBomb(id)) {
            BombConfig::setBombCDMillis(id, cd);
            bombs = true;
        } else if (RuneConfig::setRuneTimesMillis(id, cd, entry.value("durationTime", int64_t{0}))) {
            runes = true;
        }
    }
    // The panels are refreshed once after the whole list, and only for the kind that changed.
    if (bombs)
        if (auto* drawer = as<UseBombPanel>(_useBombPanel)) drawer->resetCDTime();
    if (runes) _panelRuneRight->resetCDTime();
}

void GameScene::updateUserWealth(int viewId, int64_t wealth) {
    if (!valid(viewId)) return;
    if (auto* panel = getUserPanel(viewId)) panel->setWealth(wealth);
    if (auto* card = dynamic_cast<PanelUserInfo*>(_panelUserInfo[viewId].get())) card->setWealth(wealth);
    // The gallery exists after its first opening; before that the own wealth is handed to it when
    // it is made.
    if (viewId == _myViewId && _layerCannonSkin) _layerCannonSkin->setWealth(wealth);
}

// ---- server messages of the battle ----

void GameScene::handleAddFish(const core::Json& record) {
    const int64_t type = record.is_object() ? record.value("fishType", int64_t{0}) : 0;
    // Types 151 to 199 are announced; 150 and 200 are not. The fish joins the waiting ones in
    // either case.
    if (type > 150 && type < 200)
        if (auto* notice = as<NodeSpecialComing>(_nodeSpecialComing)) notice->showWithType(static_cast<int>(type));
    _fishLayer->addWaitingFish(record);
}

void GameScene::handleChangeCannon(int chair, int level) {
    const int view = GameClient::chairToView(chair);
    auto* cannon = getCannon(view);
    if (!cannon) return;
    cannon->setLevel(level);
    // The other seats need just the new level on their cannon. The own one also moves the level
    // control and plays the switch sound.
    if (view != _myViewId) return;
    if (auto* control = as<NodeRoleCannonLevel>(_nodeAttackSetting)) control->setLevel(level);
    GameSoundMgr::playEffect(kSwitchSound);
    // A cannon below level 1 cannot use the hit rate, the same rule the unlock hook applies, so
    // the bonus is set back to 0 at the server.
    if (level < 1 && _client) _client->sendSetBonus(0);
}

void GameScene::handleSwitchScene(int sceneIndex, bool isFirst) {
    if (!isFirst) _fishLayer->clearLastSceneFishes();
    if (sceneIndex > 0) {
        // Seven count-down sounds are queued at seconds 1 to 7, while the field itself changes at
        // second 4, in the middle of them. An index of 0 skips the warning and changes the field
        // at once.
        for (int tick = 1; tick <= 7; ++tick)
            runAction(engine::Sequence::create(engine::DelayTime::create(tick), engine::CallFunc::create([] {
                                                   GameSoundMgr::playEffect(kCountDownSound);
                                               })));
        if (auto* warning = dynamic_cast<BossWarningLayer*>(_bossWarningLayer)) warning->switchScene();
        core::WeakRef<FishLayer> field(_fishLayer);
        runAction(engine::Sequence::create(engine::DelayTime::create(4), engine::CallFunc::create([field, sceneIndex] {
                                               if (auto f = field.lock()) f->switchScene(sceneIndex);
                                           })));
    } else {
        _fishLayer->switchScene(sceneIndex);
    }
    // Set right away although the field may follow 4 s later, so handleBossSceneFinish() chooses
    // its picture by the newest scene.
    _sceneId = sceneIndex;
}

void GameScene::handleBossSceneFinish() {
    const auto size = engine::Director::getInstance()->getWinSize();
    auto notice = engine::Sprite::create(_sceneId == 0 ? kSpecialLeftPicture : kBossLeftPicture);
    notice->setPosition(size.width / 2, size.height / 2);
    notice->setScale(0);
    addChild(notice.get(), 10);
    // The notice grows in 0.3 s, stays for 1.5 s, slides right by half a screen in 0.5 s and
    // removes itself after 2.3 s in all. The field is told 10 s after the message, through a weak
    // reference in case the battle ends first.
    notice->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.3, 1)), engine::DelayTime::create(1.5),
        engine::EaseBackIn::create(engine::MoveBy::create(0.5, {size.width / 2, 0})), engine::RemoveSelf::create()));
    core::WeakRef<FishLayer> field(_fishLayer);
    runAction(engine::Sequence::create(engine::DelayTime::create(10), engine::CallFunc::create([field] {
                                           if (auto f = field.lock()) f->specialMonsterLeft();
                                       })));
}

void GameScene::handleShowExitGameTip() {
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, kNewVersionTip, [] { engine::Director::getInstance()->end(); });
}

void GameScene::handleLockFish(int chair, uint32_t fishIndex) {
    const int view = GameClient::chairToView(chair);
    // The own seat is skipped: its messages do not overwrite the lock the player has chosen here.
    if (!valid(view) || view == _myViewId) return;
    _fishLayer->setLockFish(view, fishIndex);
}

void GameScene::handleLockStatus(bool on) { _fishLayer->setBeLockingFish(on); }

void GameScene::handleSetCannonSkin(int chair, int64_t skinId) {
    const int view = GameClient::chairToView(chair);
    if (!valid(view)) return;
    if (auto* cannon = getCannon(view)) cannon->setSkinId(skinId);
    if (auto* card = getPanelUserInfo(view)) card->setSkinId(skinId);
    if (view != _myViewId) return;
    if (_layerCannonSkin) _layerCannonSkin->setCurEquipedSkin(skinId);
    if (auto* range = as<W::SkillRange>(_nodeSkillRange)) range->resetWithSkinId(skinId);
    _nodeHitrate->setWeapon(skinId);
    if (auto* panel = getUserPanel(view)) panel->setUserHead(skinId);
    if (auto* gauge = as<LayerAnger>(_layerAnger)) gauge->resetWithSkinId(skinId);
}

void GameScene::handleSetDouble(int chair, bool on) {
    const int view = GameClient::chairToView(chair);
    if (auto* cannon = getCannon(view)) cannon->setDouble(on);
    if (view == _myViewId) _panelRuneRight->setDouble(on);
}

void GameScene::handleSetBonus(int viewId, int level) {
    if (viewId != _myViewId) return;
    _nodeHitrate->setCurLevel(level);
    // Stored so that the next setViewUser() for the own seat can ask for the same level again. It
    // is saved when the server confirms it, not when the player taps.
    engine::UserDefault::getInstance()->setDoubleForKey(kHitrateKey, level);
}

void GameScene::handleStartFinalSkill(int viewId, int x, int y) {
    if (!valid(viewId)) return;
    auto* roleCannon = dynamic_cast<NodeRoleCannon*>(_cannones[viewId].get());
    // Releases the lock that aiming put on the cannon, for whichever seat starts the skill.
    if (roleCannon) roleCannon->setBombLock(false);
    if (viewId == _myViewId) {
        // The gauge is emptied here, on the server's word. The request itself only started its
        // burning animation, so a request that is not granted does not cost the rage.
        if (auto* gauge = as<LayerAnger>(_layerAnger)) gauge->cleanAnger();
        const auto size = engine::Director::getInstance()->getWinSize();
        _nodeSkillRange->setVisible(false);
        _nodeSkillRange->setPosition(_fishLayer->convertToNodeSpace({size.width / 2, size.height / 2}));
        _catchStaging->playFlickerAni(kSkillFlashTime);
        core::WeakRef<GameScene> self(this);
        // The skin is read now and carried along, so a change of skin during the flash does not
        // change the picture.
        const int64_t ownSkin = roleCannon ? roleCannon->getSkinId() : 0;
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kSkillFlashTime), engine::CallFunc::create([self, ownSkin] {
                if (auto scene = self.lock()) scene->playHeroSkillAni(ownSkin);
            }),
            engine::DelayTime::create(kSkillCloseupDelay), engine::CallFunc::create([self] {
                auto scene = self.lock();
                if (!scene) return;
                engine::Node* anchor = scene->_closeupPos[scene->_myViewId];
                // The anchor's position belongs to its parent, and the close-up event is given a
                // point on the screen, hence the conversion.
                const auto at = anchor->getParent() ? anchor->getParent()->convertToWorldSpace(anchor->getPosition())
                                                    : anchor->getPosition();
                GameEvents::triggerEventPlayCloseupAni(at, kSkillCloseupTime, kSkillCloseupScale);
            })));
    }
    if (!roleCannon) return;
    core::WeakRef<GameScene> self(this);
    const int64_t skin = roleCannon->getSkinId();
    // Second time line, for every seat: after 2 s the cannon plays its skill animation, and when
    // that has run its length the screen shakes and the skill node enters the field. With an
    // animation of 1.5 s the node appears at 3.5 s. The scene and the cannon are looked up again
    // at each step, as the player may have left in between.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(2), engine::CallFunc::create([self, viewId, skin, x, y] {
                                     auto scene = self.lock();
                                     if (!scene) return;
                                     auto* cannon = dynamic_cast<NodeRoleCannon*>(scene->_cannones[viewId].get());
                                     if (!cannon) return;
                                     cannon->playFinalSkillAni();
                                     if (!cannon->getSkillSound().empty())
                                         GameSoundMgr::playEffect(cannon->getSkillSound());
                                     scene->runAction(engine::Sequence::create(
                                         engine::DelayTime::create(cannon->getSkillAniTime()),
                                         engine::CallFunc::create([self, viewId, skin, x, y] {
                                             auto s = self.lock();
                                             if (!s) return;
                                             s->_catchStaging->quakeScreen(3);
                                             auto skill = NodeFinalSkill::create(viewId, skin, s->_myViewId);
                                             skill->setPosition(static_cast<double>(x), static_cast<double>(y));
                                             s->_fishLayer->addChild(skill.get(), 6);
                                         })));
                                 })));
}

// The own hero's skill picture across the screen, once.
void GameScene::playHeroSkillAni(int64_t skinId) {
    // The picture's file is chosen by the skin's name, so a skin without one has no file to load
    // and is logged.
    const auto* skin = CannonSkinConfig::getSkin(skinId);
    if (!skin || skin->SkinName.empty()) {
        GC_WARN("GameScene: skin {} has no name for its skill animation", skinId);
        return;
    }
    auto node = Utility::showAni(this, kHeroSkillPrefix + skin->SkinName + ".csb", {0, 0}, 0);
    auto* director = engine::Director::getInstance();
    const auto design = director->getDesignResolutionSize();
    // Scales the panel to the window's width with 3 percent to spare, so no gap shows at the
    // edges. A window of 1600 on a design of 1280 gives 1600 / 1280 * 1.03 = 1.2875. The width
    // test keeps a zero design size out of the division.
    if (auto* panel = Utility::seekChildByName(node.get(), "panel"); panel && design.width > 0)
        panel->setScale(director->getWinSize().width / design.width * 1.03);
}

void GameScene::handleFinalSkillCatchFish(int viewId, const core::Json& fishIndexes) {
    auto* cannon = getCannon(viewId);
    if (!cannon || !fishIndexes.is_array()) return;
    for (const auto& index : fishIndexes) {
        if (!index.is_number_integer()) continue;
        // The server lists fish by index, and some may have left the field by the time the message
        // arrives; those are not found and are passed over. Types from BOSS_TYPE upward are not
        // slowed.
        auto* fish = _fishLayer->findRunningFish(static_cast<uint32_t>(index.get<int64_t>()));
        if (fish && fish->getFishType() < GameClient::BOSS_TYPE) fish->addSlowEffect(viewId, cannon->getSkinId());
    }
}

void GameScene::handleEndFinalSkill(int chair, int64_t wealth, int64_t total, const core::Json& records) {
    // The total win is shown by a callback, so the staging node chooses the moment and this scene
    // only supplies the widget.
    _catchStaging->handleEndFinalSkill(chair, wealth, total, records, [this](int64_t amount) {
        if (auto* win = as<NodeEffectAnger>(_nodeEffectAnger)) win->show(amount);
    });
}

// Only the multi-shot rune changes the cannon: three bullets a shot for the
// rune's lasting time.
void GameScene::handleUseRune(int chair, int64_t runeId) {
    const int view = GameClient::chairToView(chair);
    if (!valid(view) || runeId != kMultiShotRune) return;
    // Applies to the cannon of whichever seat used the rune. The tip and the sound after it are
    // for the own player, and are left out while a bomb waits to be launched.
    setMultiShotsFor(view, RuneConfig::getLastingTime(kMultiShotRune, kMultiShotSeconds));
    if (view != _myViewId || isWaitingLaunch()) return;
    const auto size = engine::Director::getInstance()->getWinSize();
    Utility::showAni(_mainPanel, "marlinor/game/ui/item/ani_rune_tip_" + std::to_string(runeId) + ".csb",
                     _mainPanel->convertToNodeSpace({size.width / 2, size.height / 2}));
    GameSoundMgr::playEffect("sunvaleSound/Skill" + std::to_string(runeId) + ".mp3");
}

// Restores running runes for a player who joins late or returns. The times left are in
// milliseconds: 12500 keeps the multi-shot on for 12.5 s. Seats without a status list are passed
// over.
void GameScene::handleUserRuneInfo(const core::Json& list) {
    if (!list.is_array()) return;
    for (const auto& seat : list) {
        if (!seat.is_object() || !seat.contains("runeStatus") || !seat["runeStatus"].is_array()) continue;
        const int view = GameClient::chairToView(seat.value("chairId", -1));
        for (const auto& rune : seat["runeStatus"])
            if (rune.is_object() && rune.value("runeId", int64_t{0}) == kMultiShotRune)
                setMultiShotsFor(view, static_cast<double>(rune.value("runeLastingTime", int64_t{0})) / 1000);
    }
}

// Switches the multi-shot on at once and off after the given seconds. The timer runs on the cannon
// itself and so ends with it. sendFireOnce() reads the flag to choose between one and three
// bullets.
void GameScene::setMultiShotsFor(int viewId, double seconds) {
    if (!valid(viewId)) return;
    auto* cannon = dynamic_cast<NodeRoleCannon*>(_cannones[viewId].get());
    if (!cannon) return;
    cannon->setMultiShots(true);
    core::WeakRef<NodeRoleCannon> weak(cannon);
    cannon->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([weak] {
                                                   if (auto c = weak.lock()) c->setMultiShots(false);
                                               })));
}

void GameScene::handleStartDoubleLottery(int chair, bool won, bool again) {
    const int view = GameClient::chairToView(chair);
    if (!valid(view)) return;
    if (_drawingTips[view]) _drawingTips[view]->setVisible(true);
    if (view != _myViewId) return;
    // The reference is weak because the card layer can be gone before the message comes; then the
    // other seats' view, the drawing tip, is all that is shown.
    if (auto card = _layerCardLottery.lock()) card->handleShowDouble(won, again);
}

// ---- the hit rate's unlock ----

void GameScene::handleUnlockBonus(int viewId, int level) {
    if (viewId != _myViewId) return;
    LayerShowReward::showRewards(
        std::vector<RewardEntry>{{kHitrateIcon, kHitrateUnlockName, "/" + HitrateConfig::getRate(level)}});
    // The picker and the detail layer each keep the highest level, so both have to be told. The
    // gems are read again after a short delay, since the offer for the next level depends on how
    // many are left.
    _layerHitrateDetail->setMaxLevel(level);
    _nodeHitrate->setMaxLevel(level);
    core::WeakRef<GameScene> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(kAfterUnlockDelay), engine::CallFunc::create([self] {
                                           auto scene = self.lock();
                                           if (!scene) return;
                                           scene->refreshHitrateStones();
                                       })));
}

// ---- the score lottery ----

void GameScene::handleInitScoreLottery(const core::Value& config) {
    // The button and the layer are made together on the first message. Later messages skip this
    // and only renew the settings, so the callbacks are not set twice.
    if (!_layerScoreLottery) {
        auto button = ScoreLotteryButton::create(config);
        replace(_mainPanel, "btn_exchange_bomb", 2, button);
        _btnExchangeBomb = button.get();
        auto layer = ScoreLotteryLayer::create(config);
        addChild(layer.get(), 3);
        _layerScoreLottery = layer.get();
        layer->setBtnFishBookEvent([this] { onBtnHelp(); });
        layer->setBtnStartEvent([this] {
            // The level is remembered when the player starts, because the start message brings
            // only the item and the amount. handleStartScoreLottery() uses it to set up the cards.
            _lotteryLevel = _layerScoreLottery->getCurLevel();
            if (_client) _client->sendStartScoreLottery();
        });
        button->setPanelClickEvent([this] {
            _btnExchangeBomb->hideTipPanel();
            _layerScoreLottery->show();
        });
    }
    _scoreLotteryConfig = config;
    _layerScoreLottery->setLotteryConfig(config);
}

void GameScene::handleUpdateScoreLotteryInfo(int64_t score, int64_t fishCount, int64_t fishNeeded) {
    // The test on the layer covers the button too, since both are created in the same step.
    if (!_layerScoreLottery) {
        GC_LOG("GameScene: score-lottery info before its set-up is dropped");
        return;
    }
    _btnExchangeBomb->updateBtnInfo(score, fishCount, fishNeeded);
    _btnExchangeBomb->showTipPanel(kScoreTipSeconds);
    _layerScoreLottery->updateScoreInfo(score, fishCount, fishNeeded);
}

void GameScene::handleStartScoreLottery(int viewId, int64_t item, int64_t amount) {
    if (!valid(viewId)) return;
    // The tip's picture is set each time because the room lottery shows its own picture in the
    // same node.
    if (auto* tip = dynamic_cast<engine::ui::ImageView*>(_drawingTips[viewId])) tip->loadTexture(kDrawingTip);
    _drawingTips[viewId]->setVisible(true);
    if (viewId != _myViewId) return;
    // Switched off through the panel rather than by the flag, so that the panel's button follows.
    if (_autoFire) _panelRuneLeft->setAutoFire(false);
    if (!_layerScoreLottery) {
        GC_WARN("GameScene: an own score lottery without its set-up shows no cards");
        return;
    }
    _layerScoreLottery->hide();
    // A new card layer is made for every draw, with the settings the lottery layer holds at that
    // time. It has to be reset to the chosen level before the reward is set and the cards are
    // shown.
    auto card = CardLotteryLayer::create(_layerScoreLottery->getLotteryConfig());
    addChild(card.get(), 3);
    card->reset(_lotteryLevel);
    card->setRewardInfo(item, amount);
    card->show();
    // Held weakly, so the layer may go at any time; the later messages lock the reference first
    // and skip the cards if that fails.
    _layerCardLottery = core::WeakRef<CardLotteryLayer>(card.get());
}

void GameScene::handleEndScoreLottery(int viewId, int64_t itemId, int64_t amount) {
    if (viewId == _myViewId)
        if (auto card = _layerCardLottery.lock()) card->hide();
    // Dropped so that a late double-lottery message does not reach the cards of a finished draw.
    if (viewId == _myViewId) _layerCardLottery = {};
    _catchStaging->handleEndScoreLottery(viewId, itemId, amount);
}

// ---- the room lottery ----

void GameScene::handleStartRoomLottery(int viewId, int64_t percent, int64_t multiplier, bool senior) {
    if (!valid(viewId)) return;
    // For another seat the start is no more than a picture over its cannon; the opening animation
    // and the wheels are for the own player.
    if (viewId != _myViewId) {
        if (auto* tip = dynamic_cast<engine::ui::ImageView*>(_drawingTips[viewId])) tip->loadTexture(kRoomLotteryTip);
        _drawingTips[viewId]->setVisible(true);
        return;
    }
    // The player's wish stays in _isWantingToAutoFire, from which handleEndRoomLottery() brings it
    // back.
    _autoFire = false;
    const auto size = engine::Director::getInstance()->getWinSize();
    auto [ani, timeline] = Utility::createNodeAndAni(kRoomLotteryStart);
    ani->setPosition(size.width / 2, size.height / 2);
    addChild(ani.get());
    _roomLotteryOpening = core::WeakRef<engine::Node>(ani.get());
    core::WeakRef<GameScene> self(this);
    engine::Node* node = ani.get();
    auto open = [self, node, percent, multiplier, senior] {
        // The delay runs on the animation's own node and not on the scene. When
        // handleEndRoomLottery() removes that node early, the pending opening of the wheels goes
        // with it.
        node->runAction(engine::Sequence::create(engine::DelayTime::create(kRoomLotteryOpenDelay),
                                                 engine::CallFunc::create([self, percent, multiplier, senior] {
                                                     if (auto scene = self.lock())
                                                         scene->openRoomLottery(percent, multiplier, senior);
                                                 }),
                                                 engine::RemoveSelf::create()));
    };
    const auto& marks = timeline->getEventFrames();
    // The wheels open one second after the animation's end mark. If the timeline has no such mark,
    // its length takes that role: an animation of 2 s then opens them at 3 s.
    if (std::any_of(marks.begin(), marks.end(), [](const auto& m) { return m.event == kAniEnd; })) {
        timeline->setFrameEventCallFunc([open](engine::layout::EventFrame* frame) {
            if (frame && frame->getEvent() == kAniEnd) open();
        });
    } else {
        // Without its end event the opening would never give way to the wheels.
        GC_WARN("GameScene: {} has no \"aniEnd\"; the wheels follow its length", kRoomLotteryStart);
        node->runAction(engine::Sequence::create(engine::DelayTime::create(timeline->getDurationInSeconds()),
                                                 engine::CallFunc::create(open)));
    }
    // Started last, when the callback for the end mark is already in place.
    timeline->play("ani", false);
}

void GameScene::openRoomLottery(int64_t percent, int64_t multiplier, bool senior) {
    auto layer = LayerRoomLottery::create(percent, multiplier, senior);
    addChild(layer.get(), 3);
    layer->show();
    // This reference also works as a sign: while it is alive, handleUpdatePoolWealth() leaves the
    // counter alone.
    _layerRoomLottery = core::WeakRef<LayerRoomLottery>(layer.get());
}

void GameScene::handleEndRoomLottery(int viewId, const std::string& amountText) {
    if (viewId == _myViewId) {
        // An end during the opening animation: the wheels never open.
        if (auto opening = _roomLotteryOpening.lock()) opening->removeFromParent();
        if (auto layer = _layerRoomLottery.lock()) {
            // The music is started again only if the wheels had opened.
            layer->hide();
            GameSoundMgr::playBackSnd(backMusic());
        }
        // Has to be cleared before the pool is updated below. The hidden layer may still be alive,
        // and handleUpdatePoolWealth() returns early as long as the reference holds.
        _layerRoomLottery = {};
        _autoFire = _isWantingToAutoFire;
        handleUpdatePoolWealth(amountText);
    }
    _catchStaging->handleEndRoomLottery(viewId, amountText);
}

// The pool's digits rebuilt for the text's length, then rolled to its
// amount; not while the own room lottery is open.
void GameScene::handleUpdatePoolWealth(const std::string& poolText) {
    if (!_nodeBonusPool || !_layerRoomLottery.expired()) return;
    int64_t amount = 0;
    try {
        // An empty text counts as 0. Text that is not a number, or one too large, throws and
        // leaves the counter as it was.
        amount = poolText.empty() ? 0 : std::stoll(poolText);
    } catch (const std::exception&) {
        GC_WARN("GameScene: prize pool \"{}\" is not a number", poolText);
        return;
    }
    // The number of digits comes from the text and not from the amount: "0012345" makes seven
    // places and rolls them to 12345.
    _nodeBonusPool->initializeNode(static_cast<int>(poolText.size()));
    _nodeBonusPool->setBonusPoolsGold(amount);
}

void GameScene::handleRequestRoomLotteryResult(int viewId, const core::Json& records) {
    // The record layer exists only in a room with a prize pool, so a list that arrives elsewhere
    // is ignored.
    if (viewId != _myViewId || !_layerLotteryRecord) return;
    _layerLotteryRecord->showRecordList(records);
    _layerLotteryRecord->show();
}

// A room with a prize pool: its record layer and the pool counter on the
// main panel, whose tap asks the server for the winners.
void GameScene::initRoomLottery() {
    // Scene messages repeat after a return from the background; this keeps a second pool and
    // record layer from being built.
    if (_nodeBonusPool) return;
    auto record = LayerLotteryRecord::create();
    addChild(record.get(), 3);
    _layerLotteryRecord = record.get();
    auto pool = NodeBonusPool::create(0);
    replace(_mainPanel, "nodeBonusPool", 1, pool);
    _nodeBonusPool = pool.get();
    pool->setMainPanelTouched(true);
    if (auto* panel = pool->getMainPanel())
        panel->addClickEventListener([this](core::Ref*) {
            if (_client) _client->sendRequestRoomLotteryResult();
        });
}

void GameScene::setBombCount(int64_t bombId, int64_t count) {
    auto it = _bombCount.find(bombId);
    // An unknown bomb is ignored and not added, so the table keeps to the bombs that reset()
    // entered.
    if (it == _bombCount.end()) return;
    it->second = count;
    if (auto* drawer = as<UseBombPanel>(_useBombPanel)) drawer->setBombCount(bombId, count);
}

void GameScene::handleItemUpdate(int64_t itemId) {
    const int64_t count = ownItemCount(itemId);
    // Sends a changed item to the widget that counts it: bombs to the drawer, the two field runes
    // to the right panel, gems to the hit-rate picker. Other items have no counter in the battle
    // and are passed over.
    if (itemId >= kFirstBombItem && itemId <= kLastBombItem)
        setBombCount(itemId, count);
    else if (itemId == kFrozenRune || itemId == kSummonRune)
        _panelRuneRight->setItemCount(itemId, count);
    else if (itemId == HitrateConfig::STONE_ITEM_ID)
        refreshHitrateStones();
}

// The gems held decide which hit-rate level the picker offers to unlock:
// read again after an unlock and whenever the own gems change (a purchase).
void GameScene::refreshHitrateStones() {
    _layerHitrateDetail->updateCurStone();
    _nodeHitrate->updateCanUnlockLevel(_layerHitrateDetail->getCurStone());
}

int64_t GameScene::getBombCount(int64_t bombId) const {
    const auto it = _bombCount.find(bombId);
    return it == _bombCount.end() ? 0 : it->second;
}

void GameScene::onEventCheckFinalSkillRange(const engine::Vec2& vec, double per) {
    // While the player aims, the cannon is locked. The lock is released by
    // onEventStartFinalSkill() when the aim ends, and again by handleStartFinalSkill() when the
    // server starts the skill.
    if (auto* cannon = dynamic_cast<NodeRoleCannon*>(getCannonNode(_myViewId))) cannon->setBombLock(true);
    if (auto* range = as<NodeSkillRange>(_nodeSkillRange)) range->resetPos(vec, per);
    _nodeSkillRange->setVisible(true);
}

void GameScene::onEventStartFinalSkill() {
    // Released before the tests below, so the cannon does not stay locked when the gauge is not
    // full and the method returns early.
    if (auto* cannon = dynamic_cast<NodeRoleCannon*>(getCannonNode(_myViewId))) cannon->setBombLock(false);
    auto* gauge = as<W::RageGauge>(_layerAnger);
    if (!gauge || !gauge->isFull() || !_client) return;
    const auto at = _nodeSkillRange->getParent()
                        ? _nodeSkillRange->getParent()->convertToWorldSpace(_nodeSkillRange->getPosition())
                        : _nodeSkillRange->getPosition();
    // The place is sent in whole units of the screen; the cast cuts the fraction, so 640.9 becomes
    // 640.
    _client->sendStartFinalSkill(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    gauge->playBurnAni();
}

// ---- the frozen and summon runes ----

namespace {

// Anything but a list gives an empty result, and entries that are not integers are left out. The
// ids arrive as signed numbers and are narrowed to the field's 32-bit index.
std::vector<uint32_t> fishIds(const core::Json& list) {
    std::vector<uint32_t> out;
    if (list.is_array())
        for (const auto& id : list)
            if (id.is_number_integer()) out.push_back(static_cast<uint32_t>(id.get<int64_t>()));
    return out;
}

}  // namespace

// The server took the own rune: its use time is kept for the cool-downs,
// one rune less, and the button cools down.
void GameScene::spendOwnRune(int64_t runeId) {
    engine::UserDefault::getInstance()->setIntegerForKey(RuneConfig::lastUseKey(runeId), nowSeconds());
    // The count is lowered on the panel at once, without waiting for the item update, which later
    // writes the figure the player really holds.
    _panelRuneRight->setItemCount(runeId, _panelRuneRight->getCount(runeId) - 1);
    if (auto* button = _panelRuneRight->getCDButton(runeId)) button->coolDown();
}

// The server refused the own rune (a scene switch is coming): the player
// keeps at least the one they tried to use.
void GameScene::giveOwnRuneBack(int64_t runeId) {
    // A count of 0 becomes 1 and a count of 3 stays 3.
    _panelRuneRight->setItemCount(runeId, std::max<int64_t>(_panelRuneRight->getCount(runeId), 1));
    hall::screenServices().toast(kRuneRefusedTip);
}

void GameScene::handleUseRuneFrozen(int viewId, bool ok, const core::Json& fishIndexes) {
    if (!ok) {
        // A refusal concerns the player who tried; for the other seats it is ignored.
        if (viewId == _myViewId) giveOwnRuneBack(kFrozenRune);
        return;
    }
    GameSoundMgr::playEffect(kFrozenSound);
    if (viewId == _myViewId) spendOwnRune(kFrozenRune);
    // The server names the fish that freeze, which need not be all of those the player asked for.
    _fishLayer->addFrozenEffect(viewId, fishIds(fishIndexes));
}

void GameScene::handleUseRuneSummon(int viewId, bool ok, const core::Json& fishRecord) {
    if (!valid(viewId)) return;
    if (!ok) {
        if (viewId == _myViewId) giveOwnRuneBack(kSummonRune);
        return;
    }
    engine::Vec2 start;
    // The trail starts at the rune's button for the own player and at the cannon for anyone else,
    // as the others' buttons are not on this screen.
    if (viewId == _myViewId) {
        spendOwnRune(kSummonRune);
        start = runeWorldPosition(kSummonRune);
    } else {
        start = _cannones[viewId]->getParent()
                    ? _cannones[viewId]->getParent()->convertToWorldSpace(_cannones[viewId]->getPosition())
                    : _cannones[viewId]->getPosition();
    }
    // The trail ends where the fish starts: the first node of its first path.
    const core::Json* first = nullptr;
    // Only the first path of the group is used to find the starting point. A path without
    // "pathIdx" asks for index -1.
    if (fishRecord.is_object())
        if (const auto it = fishRecord.find("pathGroup"); it != fishRecord.end() && it->is_array() && !it->empty())
            first = &it->front();
    std::optional<FishPath> path;
    if (first && first->is_object())
        path = FishPathManager::getInstance()->getPathByIndexAndDir(first->value("pathIdx", int32_t{-1}),
                                                                    first->value("pathDir", 0));
    if (!path || path->_nodeList.empty()) {
        GC_WARN("GameScene: a summoned fish without a known path is dropped");
        return;
    }
    const engine::Vec2 end = path->_nodeList.front()._pos;
    // The path's node is in the field's coordinates, while the trail is a child of the scene. It
    // goes through the screen's coordinates on the way from one to the other.
    const engine::Vec2 endWorld = _fishLayer->convertToWorldSpace(end);

    const auto size = engine::Director::getInstance()->getWinSize();
    if (auto trail = engine::ParticleSystem::create(kSummonTrail)) {
        trail->setLife(0.5);
        trail->setBlendAdditive(false);
        trail->setPosition(convertToNodeSpace(start));
        // The end point comes first, then the two control points. On a screen of 1280 by 720 these
        // are (640, 240) and (640, 480), so the trail bends through the middle column whatever its
        // start and end.
        engine::BezierConfig curve{convertToNodeSpace(endWorld), convertToNodeSpace({size.width / 2, size.height / 3}),
                                   convertToNodeSpace({size.width / 2, size.height * 2 / 3})};
        trail->runAction(engine::Sequence::create(engine::BezierTo::create(kSummonTrailTime, curve),
                                                  engine::DelayTime::create(kSummonTrailLinger),
                                                  engine::RemoveSelf::create()));
        addChild(trail.get());
    }
    auto effect = Utility::getccbiNodeAndAniMgr(kSummonAni);
    if (effect.node) {
        effect.node->setPosition(end.x, end.y + 5);
        // Hidden at first: the node is added with the trail but shown 1 s later, when the trail
        // reaches it. Its removal is a separate action on the same node and counts from the same
        // moment.
        effect.node->setVisible(false);
        _fishLayer->addChild(effect.node.get());
        auto manager = effect.animationManager;
        engine::Node* node = effect.node.get();
        node->runAction(engine::Sequence::create(engine::DelayTime::create(kSummonShowDelay),
                                                 engine::CallFunc::create([node, manager] {
                                                     node->setVisible(true);
                                                     if (manager) manager->runAnimationsForSequenceIdTweenDuration(0);
                                                     GameSoundMgr::playEffect(kSummonSound);
                                                 })));
        node->runAction(
            engine::Sequence::create(engine::DelayTime::create(kSummonAniTime), engine::RemoveSelf::create()));
    }
    core::WeakRef<FishLayer> field(_fishLayer);
    // The action keeps its own copy of the record, as the message's data is gone when the fish
    // enters at 1.8 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSummonFishDelay),
                                       engine::CallFunc::create([field, fishRecord] {
                                           if (auto f = field.lock()) f->addRunningNormalFish(fishRecord);
                                       })));
}

// The field's eel list may name its gold fish twice; the rune asks for the
// gold fish and then the others.
void GameScene::onEventUseRuneFrozen() {
    std::vector<uint32_t> ids;
    // Drops repeats and keeps the order of first appearance: 7, 7, 9 becomes 7, 9. The list may
    // thus end up shorter than the eight that were asked for.
    for (uint32_t id : _fishLayer->getFishCatchedByElectricEel(kFrozenFishCount))
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    if (_client) _client->sendUseRuneFrozen(ids);
}

void GameScene::onEventUseRuneSummon() {
    if (_fishLayer->getGoldFishCount() > kSummonGoldFishLimit) {
        hall::screenServices().toast(kTooManyGoldFishTip);
        return;
    }
    if (_client) _client->sendUseRuneSummon();
}

// Where a rune of the right panel sits on the screen (the panel's place when
// it does not hold that rune).
engine::Vec2 GameScene::runeWorldPosition(int64_t runeId) const {
    // The right panel holds both field runes, so their buttons give the start of the trail.
    engine::Node* button = _panelRuneRight->getBtnRune(runeId);
    if (!button) button = _panelRuneRight;
    return button->getParent() ? button->getParent()->convertToWorldSpace(button->getPosition())
                               : button->getPosition();
}

// ---- question boxes ----

void GameScene::showRechargeTip() {
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, kRechargeQuestion, [this] { onBtnRecharge(); });
}

void GameScene::showExitTip() {
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, kExitQuestion, [this] {
        // Only a request goes out. The screen is left when the server's answer reaches
        // handleUserLeft() for the own player.
        if (_client) _client->SendForceStandUp();
    });
}

void GameScene::showForceStandUpTip() {
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES, kForceStandUpTip, [this] {
        if (_client) _client->SendForceStandUp();
    });
}

// ---- hub and fishing events ----

void GameScene::checkIsShowVipThawTip() {
    // The old state is saved before the refresh overwrites it. The tip is shown on the change from
    // frozen to not frozen, so a repeated message does not show it twice.
    const bool wasFrozen = _vipInfo.isFrozen;
    _vipInfo = Utility::getSelfVipInfo();
    if (wasFrozen && !_vipInfo.isFrozen) MsgBoxLayer::showVipThawTip();
}

void GameScene::handleUpdateVipInfo(int64_t kind, const std::string& upgradedLevels) {
    if (kind != 1) return;
    checkIsShowVipThawTip();
    if (upgradedLevels.empty()) return;
    // The text lists the levels gained. With "4,5" and a present level of 5, two were gained, and
    // the display runs from 5 - 2 + 1 = 4 to 5. The present level is right because the check above
    // has just refreshed _vipInfo.
    const auto gained = static_cast<int64_t>(Utility::splitStr(upgradedLevels, ",").size());
    auto* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    auto show = LayerVipUpgrade::create(_vipInfo.level - gained + 1, _vipInfo.level);
    // Added to the running scene and not to this one, so it lies over whatever is on the screen.
    running->addChild(show.get());
}

void GameScene::handleRechargeDiscountPacket(int64_t code, const std::string&) {
    // Taken down for any result, since a failed or cancelled payment must not leave the player
    // behind the waiting cover.
    runtime::WaitingLayer::show(false);
    // Taken once: a single payment method pays without showing the chooser,
    // and a second success during the chooser's closing is not a second pack.
    if (code != hall::HallConstants::kPaySuccess || !_layerRechargePay || !_layerRechargePay->takePaymentResult())
        return;
    _layerRechargePay->hide();
    const int64_t id = _layerRechargePay->getCurRechargeId();
    const auto* row = PkgConfig::getPkg(id);
    if (!row) {
        GC_WARN("GameScene: a paid discount pack {} without a row", id);
        return;
    }
    if (row->gold > 0) _catchStaging->handleHallAddGameWealth(row->gold);
    // A bomb among the items brings up the drawer's arrow, which points the player to what was
    // bought.
    for (const auto& [itemId, count] : row->items)
        if (count > 0 && BombConfig::getBomb(itemId))
            if (auto* drawer = as<UseBombPanel>(_useBombPanel)) drawer->showArrowTip(true);
    core::WeakRef<GameScene> self(this);
    for (const auto& [itemId, count] : row->items) {
        // Items of the pack that are skins are recognised by their id in the skin table. Each sets
        // the red dot on the role button and is unlocked in the gallery if that has been opened.
        if (count <= 0 || !CannonSkinConfig::getSkin(itemId)) continue;
        const int64_t skin = itemId;
        runAction(
            engine::Sequence::create(engine::DelayTime::create(kAfterPayDelay), engine::CallFunc::create([self, skin] {
                                         auto scene = self.lock();
                                         if (!scene) return;
                                         scene->_imgRedDot->setVisible(true);
                                         if (scene->_layerCannonSkin) scene->_layerCannonSkin->setHeroUnlock(skin);
                                     })));
    }
    GameEvents::postEvent(GameEvents::RecvRecharge.id, core::Json{{"RechargeId", id}});
    // Copied, because the row belongs to the shared pack table and the action runs later.
    auto rewards = row->rechargeSuccessMsg;
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kAfterPayDelay), engine::CallFunc::create([self, rewards] {
                                     auto scene = self.lock();
                                     if (!scene) return;
                                     std::vector<RewardEntry> list;
                                     // The two entry types order their fields differently: the
                                     // pack's begins with the amount, while the display's takes
                                     // image, name and amount.
                                     for (const auto& r : rewards) list.push_back({r.image, r.name, r.amount});
                                     LayerShowReward::showRewards(list);
                                     scene->_pkgLayer->updatePkgState();
                                 })));
}

void GameScene::handleHallUserUpdate() {
    // The hall sends this event for changes of other fields as well; without a change of gold
    // there is nothing to pass on.
    if (!runtime::theMyself || !runtime::theMyself->IsFieldUpdate(runtime::USER_FIELD_GOLD)) return;
    if (_layerCannonSkin) _layerCannonSkin->setGold(runtime::theMyself->GetGold());
}

// Without the pack button the online gift takes its place.
void GameScene::onEventUpdatePkgBtn(bool visible) {
    if (!_btnDiscountPackage) return;
    _btnDiscountPackage->setVisible(visible);
    // The gift is moved but not shown here; its visibility is decided elsewhere.
    if (!visible) _nodeOnlineGift->setPosition(_btnDiscountPackage->getPosition());
}

// These four forward to the staging node, which owns the pending launch and the gold on its way.
// The scene keeps no copy that could differ.
void GameScene::setWaitingLaunch(bool on) { _catchStaging->setWaitingLaunch(on); }
bool GameScene::isWaitingLaunch() const { return _catchStaging->isWaitingLaunch(); }
int64_t GameScene::getWaitFishGold(int viewId) const { return _catchStaging->getWaitFishGold(viewId); }
void GameScene::setWaitFishGold(int viewId, int64_t gold) { _catchStaging->setWaitFishGold(viewId, gold); }

// Runs for every seat, the own one included. The wealth is taken from the server first, then the
// bullets are put on the field under the ids the server gave them.
void GameScene::handleFire(int chair, double angle, const core::Json& bulletIds, int64_t wealth, double distance,
                           int64_t lockFishIndex, const core::Json& extra) {
    const int view = GameClient::chairToView(chair);
    if (!valid(view)) return;
    _catchStaging->handleUpdateUserWealth(view, wealth);
    const auto ids = [](const core::Json& list) {
        std::vector<uint32_t> out;
        if (list.is_array())
            for (const auto& id : list)
                if (id.is_number_integer()) out.push_back(static_cast<uint32_t>(id.get<int64_t>()));
        return out;
    };
    const auto bullets = ids(bulletIds), linked = ids(extra);
    auto* cannon = getCannon(view);
    auto* roleCannon = dynamic_cast<NodeRoleCannon*>(_cannones[view].get());
    // The own cannon is left out because fire() has already turned and fired it at the tap; doing
    // it again would play the shot twice. For another seat the angle is applied unless its cannon
    // follows a locked fish.
    if (view != _myViewId && cannon) {
        if (!cannon->isLockingFish() && roleCannon) roleCannon->setGunRotation(angle);
        cannon->fire();
    }
    _fishLayer->addBullet(bullets, view, roleCannon, distance, lockFishIndex, linked);
    // Rage grows with the bullets the server confirmed: a shot of three adds 3, and an empty list
    // adds nothing.
    if (view == _myViewId)
        if (auto* gauge = dynamic_cast<LayerAnger*>(_layerAnger.get()))
            gauge->addAnger(static_cast<int>(bullets.size()));
}

// ---- background ----

void GameScene::onEnterBackGround() { _enterBackTime = nowSeconds(); }

void GameScene::onEnterForeGround() {
    // Set only if the battle went to the background before; a return without that has nothing to
    // catch up on.
    if (_enterBackTime) {
        const int64_t elapsed = nowSeconds() - *_enterBackTime;
        if (elapsed >= kBackgroundStandUpSeconds) {
            if (_client) _client->SendForceStandUp();
        } else {
            // Catches up on a short absence. Waiting fish are dropped, running actions and bullets
            // are moved ahead by the seconds missed, and the server is asked for the scene, which
            // runs handleGameScene() again. After 30 s away, for instance, a fish is moved 30 s
            // further along its path in one step.
            _fishLayer->clearWaitingFishes();
            engine::Director::getInstance()->getActionManager()->update(static_cast<double>(elapsed));
            if (auto& align = fieldBullets().alignBullet)
                align(static_cast<double>(elapsed));
            else
                _fishLayer->alignBullet(static_cast<double>(elapsed));
            if (_client) _client->sendQuerySceneInfo();
        }
        _enterBackTime.reset();
    }
    // The legacy sound engine is dropped on the way back, except on iPhone and
    // iPad, where it is the battle's own music and effects player: ending it
    // there would silence the battle after every return.
    using P = engine::Application::Platform;
    const auto platform = GameSoundMgr::tagetPlatform();
    if (platform != P::OS_IPHONE && platform != P::OS_IPAD) engine::SimpleAudioEngine::getInstance()->end();
}

// ---- input ----

bool GameScene::onTouchBegin(engine::Touch* touch, engine::Event*) {
    const auto point = touch->getLocation();
    // A touch on the gauge is turned down, so no move or end follows from it and the cannon keeps
    // its aim.
    if (auto* gauge = as<W::RageGauge>(_layerAnger); gauge && gauge->getToughRect().containsPoint(point)) return false;
    // While a bomb waits for its launch, a touch still sets the target but neither turns the
    // cannon nor starts lasting fire.
    if (!isWaitingLaunch()) {
        auto* cannon = getCannon(_myViewId);
        if (cannon && !cannon->isLockingFish()) cannon->setTowardsPos(point);
        _lastingFire = true;
    }
    _targetPos = point;
    return true;
}

void GameScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // The target is stored even when the cannon is locked on a fish; update() then replaces it
    // with the fish's place.
    _targetPos = touch->getLocation();
    auto* cannon = getCannon(_myViewId);
    if (!isWaitingLaunch() && cannon && !cannon->isLockingFish()) cannon->setTowardsPos(_targetPos);
}

void GameScene::onTouchEnded(engine::Touch*, engine::Event*) {
    _lastingFire = false;
    // The picker is closed by the same call its button makes, so it is tested for being open
    // first; without the test the end of any touch would open it.
    if (_nodeHitrate->getBeOut()) _nodeHitrate->onBtnHitrate();
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v)
        if (_panelUserInfo[v]->isVisible())
            if (auto* card = getPanelUserInfo(v)) card->hide();
}

void GameScene::onTouchCancelled(engine::Touch*, engine::Event*) { _lastingFire = false; }

void GameScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::KEY_BACK) onBtnBack();
}

void GameScene::onBtnBack() { onBtnExit(); }

// Shared by the back key and the exit entry of the settings; both ask before leaving.
void GameScene::onBtnExit() { showExitTip(); }

void GameScene::onBtnSetup() {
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
        // The book is made for the session known at the first opening and is reused after that,
        // from the settings as well as from the score lottery.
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
    // While the pack button is on the screen, the recharge button offers the packs first. Closing
    // them leads on to the shop's recharge page, so the player still gets where they meant to go.
    if (_btnDiscountPackage && _btnDiscountPackage->isVisible()) {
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

void GameScene::showTip(const std::string& text) {
    if (auto* tip = as<W::TipBar>(_tipLayer)) tip->showTip(text);
}

// Session 2 plays "back_2.mp3". The lotteries call this at their end to bring the session's music
// back.
std::string GameScene::backMusic() const { return "sunvaleSound/back_" + std::to_string(_sessionId) + ".mp3"; }

int64_t GameScene::nowSeconds() const { return core::theClock().epochSeconds(); }

// ---- the fire loop ----

void GameScene::update(double) {
    if (!_updating) return;
    // Tests the idle time worked out in the frame before. When it passes the limit, the player is
    // stood up once: the update is stopped so the request is not sent again in the next frame.
    if (_pauseFireTime > GameSceneConfig::ForceStandTime) {
        if (hall::theHallDataMgr) hall::theHallDataMgr->isKickByNerit = true;
        if (_client) _client->SendForceStandUp();
        unscheduleUpdate();
        _updating = false;
        return;
    }
    const int64_t now = nowSeconds();
    _pauseFireTime = static_cast<double>(now - _lastFireTime);
    // Called in every frame while firing is wanted; fire() itself limits the rate. The idle time
    // starts over with the attempt, even when fire() turns it down.
    if (!isWaitingLaunch() && (_autoFire || _lastingFire)) {
        fire();
        _pauseFireTime = 0;
        _lastFireTime = now;
    }
    auto* cannon = getCannon(_myViewId);
    // Follows the locked fish, so that the distance sent with the next shot fits where the fish is
    // now and not where the player last touched.
    if (_fishLayer->isLockingFish() && cannon && cannon->getLockFish()) {
        engine::Node* fish = cannon->getLockFish();
        _targetPos =
            fish->getParent() ? fish->getParent()->convertToWorldSpace(fish->getPosition()) : fish->getPosition();
    }
    if (_autoSkill) {
        if (auto* gauge = as<W::RageGauge>(_layerAnger); gauge && gauge->isFull() && _client) {
            const auto size = engine::Director::getInstance()->getWinSize();
            // The automatic skill is aimed at the middle of the screen, (640, 360) on one of 1280
            // by 720, as the player has not picked a place.
            _client->sendStartFinalSkill(static_cast<int32_t>(size.width / 2), static_cast<int32_t>(size.height / 2));
            gauge->playBurnAni();
        }
    }
}

// One shot of the own cannon: tests, a check of level and wealth, the requests and the local
// animation. The bullets appear on the field when the server's answer reaches handleFire().
void GameScene::fire() {
    if (!valid(_myViewId) || !_client) return;
    auto* cannon = getCannon(_myViewId);
    if (!cannon || cannon->isFiring() || isWaitingLaunch()) return;
    auto& canAdd = fieldBullets().canAddBullet;
    // The limit on bullets is tested before the cannon's running animation, so the player gets the
    // tip even while it plays.
    if (!(canAdd ? canAdd(_myViewId) : _fishLayer->canAddBullet())) {
        GameEvents::triggerEventShowTipEvent(kBulletLimitTip);
        return;
    }
    if (cannon->getIsPlayAni()) return;

    const int64_t minimum = _client->getMinCannonTimes();
    auto* panel = getUserPanel(_myViewId);
    const int64_t wealth = panel ? panel->getWealth() : 0;
    // Each hit-rate level adds a tenth to the price of a shot: level 3 gives a factor of 1.3.
    const double factor = 1 + 0.1 * _nodeHitrate->getCurLevel();
    const auto multiple = cannon->autoResetLevel(wealth, minimum, factor);
    // Weighs the wealth against the price. If the cannon had to change, or is below level 1, while
    // a hit rate is in use, the hit rate is given up first. Without a change and with too little
    // wealth the player is offered more. If only the cannon changed, its new multiple is turned
    // into a level and sent.
    if ((multiple || cannon->getLevel() < 1) && factor > 1)
        _client->sendSetBonus(0);
    else if (!multiple && wealth < cannon->getNeedBullet())
        getMoreBullet();
    else if (multiple)
        _client->sendChangeCannon(static_cast<int16_t>(CannonConfig::findFixedLevel(static_cast<double>(*multiple))));

    const auto from = cannon->getFirePosition();
    // The straight distance from the muzzle to the target: 300 across and 400 up give 500.
    const double distance = std::hypot(_targetPos.x - from.x, _targetPos.y - from.y);
    sendFireOnce(distance);
    core::WeakRef<GameScene> self(this);
    // Every shot sends two requests, the second after a short delay and with the same distance.
    // The weak reference covers a battle that ends in between.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSecondFireDelay),
                                       engine::CallFunc::create([self, distance] {
                                           if (auto scene = self.lock()) scene->sendFireOnce(distance);
                                       })));
    cannon->fire();
}

void GameScene::sendFireOnce(double distance) {
    // The cannon is looked up again for the second request, and its rotation and multi-shot state
    // are read at sending. A turn made during the delay therefore changes the second shot's angle.
    auto* cannon = getCannon(_myViewId);
    if (!_client || !cannon) return;
    _client->sendFire(cannon->isMultiShots() ? 3 : 1, static_cast<float>(cannon->getGunRotation()),
                      static_cast<float>(distance), -1, {});
}

void GameScene::getMoreBullet() {
    // Both sources of firing are stopped first, otherwise update() would call fire() again in the
    // next frame and open the dialogs once more.
    if (_autoFire) _panelRuneLeft->setAutoFire(false);
    _lastingFire = false;
    auto& flying = fieldBullets().updateCheckMyBullet;
    // The hook and the field's method answer in opposite senses, so only the latter is negated.
    const bool bulletFlying = flying ? flying() : !_fishLayer->updateCheckMyBullet();
    auto* panel = getUserPanel(_myViewId);
    // Gold still on its way counts as the player's own: with 0 on the panel and 500 on the way the
    // bank is not offered yet.
    const int64_t own = (panel ? panel->getWealth() : 0) + getWaitFishGold(_myViewId);
    const int64_t bank = hall::theHallDataMgr ? hall::theHallDataMgr->BankWealth : 0;
    // The bank comes first, but only for a player with nothing left, nothing in flight and money
    // in the bank.
    if (!bulletFlying && own == 0 && bank > 0) {
        runtime::WaitingLayer::show(true);
        if (!runLobbyAction(kShowLoginBank, {core::Value(core::RefPtr<core::Ref>(_tipLayer.get()))}))
            GC_LOG("GameScene: no bank login dialog");
        return;
    }
    // With the relief marker hidden, the staging node is asked to check for relief and the method
    // ends there. Once the marker is on the screen, the next empty shot goes on to the recharge
    // question.
    if (_reliefPanel[_myViewId] && !_reliefPanel[_myViewId]->isVisible()) {
        // The relief check shows the marker only to a broke player.
        _catchStaging->onEventReliefShow(std::nullopt, true);
        return;
    }
    showRechargeTip();
}

}  // namespace marlinor
