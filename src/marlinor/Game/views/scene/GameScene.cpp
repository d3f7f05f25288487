/*
 * Runs the battle screen: it builds the layers, wires them to one another and to the game client,
 * and closes the battle when the own player leaves. The constructor does the building in a fixed
 * order, because later steps use nodes made by earlier ones; entering the scene then binds the
 * signals, takes the table and sets the volumes. Much of the state lives in helpers: the seats
 * hold cannons and panels, the staging node holds gold on its way and the bomb wait, and a further
 * node runs the lotteries. Hooks that capture the scene carry calls between them, and the own view
 * id, read once at construction, decides which seat's changes also reach the player's own widgets.
 */
#include "marlinor/Game/views/scene/GameScene.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/effects/BossWarningLayer.h"
#include "marlinor/Game/views/effects/BroadcastMsgLayer.h"
#include "marlinor/Game/views/field/CatchStaging.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/Config/PkgConfig.h"
#include "marlinor/Game/views/hud/CountDownPanel.h"
#include "marlinor/Game/views/field/FishLayer.h"
#include "marlinor/Game/views/hud/GuideLayer.h"
#include "marlinor/Game/views/field/LayerAnger.h"
#include "marlinor/Game/views/Hero/LayerHero.h"
#include "marlinor/Game/views/Hitrate/LayerHitrateDetail.h"
#include "marlinor/Game/views/scene/LayerSceneLoading.h"
#include "marlinor/Game/views/Hitrate/NodeHitrate.h"
#include "marlinor/Game/views/OnlineGift/NodeOnlineGift.h"
#include "marlinor/Game/views/field/NodeRoleCannon.h"
#include "marlinor/Game/views/field/NodeSkillRange.h"
#include "marlinor/Game/views/SkillRunes/PanelRune.h"
#include "marlinor/Game/views/Pkg/PayLayer.h"
#include "marlinor/Game/views/Pkg/PkgLayer.h"
#include "marlinor/Game/views/effects/RichEffectBig.h"
#include "marlinor/Game/views/hud/UseBombPanel.h"
#include "marlinor/Hall/Btns/LobbyButtons.h"
#include "marlinor/Hall/HallInit.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "runtime/Game.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/GameAppInfo.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"

namespace marlinor {

using engine::layout::LayoutLoader;
using W = GameSceneWidgets;
namespace Text = MsgConfig::Battle;

// Has to run before a GameScene is constructed, since the constructor makes its widgets by name;
// the loading scene calls it just before create.
void GameScene::registerWidgets() {
    NodeRoleCannon::registerWidgets();
    CatchStaging::registerWidgets();
    LayerAnger::registerWidgets();
    GuideLayer::registerWidgets();
    NodeSkillRange::registerWidgets();
}

// One set of hooks for the whole process, made on the first call. It is returned by reference so
// that a caller can fill it in; while alignBullet is unset, onEnterForeGround uses the fish
// layer's own method.
GameScene::FieldBullets& GameScene::fieldBullets() {
    static FieldBullets hooks;
    return hooks;
}

core::RefPtr<GameScene> GameScene::create() { return core::make<GameScene>(); }

// The seats are built from the client and the view id is read from the seats, so the three members
// must be declared in that order: C++ initialises by declaration, not by this list.
GameScene::GameScene()
    : _client(GameCore::getInstance()->getGameClient()), _seats(_client, this), _myViewId(_seats.getMyViewId()) {
    setName("GameScene");
    initUI();
    initData();
    registerEventListener();
    scheduleUpdateWithPriority(0);
    _updating = true;
    // Comes last because it calls into the staging node, which initUI creates.
    reset();
}

GameScene::~GameScene() = default;

// ---- the screen ----

void GameScene::initUI() {
    // The cover goes up first at z-order 100, over the tip bar, guide and staging that follow. The
    // pack layer at 101 and the payment chooser at 110 stand above it.
    auto cover = LayerSceneLoading::create();
    addChild(cover.get(), 100);
    _layerSceneLoading = cover.get();
    // The order from here on matters. The layout gives the panels, the seats are built on those
    // panels, the field reads the seats' cannons, and the staging takes the field, the win effects
    // and the bomb widgets.
    initLayout();
    initHitrate();
    initMainButtons();
    initRunesAndBombs();
    _seats.build(slots(), _panelBattle, _panelBtn, _mainPanel);
    initField();
    initWinEffects();
    initCatchStaging();

    auto* textures = engine::TextureCache::getInstance();
    // Loaded now, so that the first use in battle finds these digits in the cache instead of
    // reading them from disk.
    textures->addImage("marlinor/game/images/game/num_drop_gold.png");
    textures->addImage("marlinor/game/images/game/num_drop_gold_o.png");
    auto* frames = engine::SpriteFrameCache::getInstance();
    // An absent frame is only logged; the battle is still built without it.
    if (!frames->getSpriteFrameByName("double.png")) GC_LOG("GameScene: sprite frame double.png is absent");
    if (!frames->getSpriteFrameByName("cannon_addition_1.png"))
        GC_LOG("GameScene: sprite frame cannon_addition_1.png is absent");

    // Needs the earlier steps: the skill range is hung in the fish layer, and the lotteries are
    // given the seats and the staging node.
    initOverlays();
}

// The layout, its panels, the boss warning, the tip bar, the rage gauge and the level control.
void GameScene::initLayout() {
    _rootNode = LayoutLoader::createNode(kLayout);
    // The root takes the window size before doLayout, so the layout's children are placed for the
    // actual window and not for the size the file was drawn at.
    _rootNode->setContentSize(engine::Director::getInstance()->getWinSize());
    engine::ui::Helper::doLayout(_rootNode.get());
    addChild(_rootNode.get());
    _mainPanel = seek(_rootNode.get(), "main_panel");
    // Lets touches on the panel go on to listeners beneath it; swallowed here, they would not
    // reach the field.
    if (auto* panel = dynamic_cast<engine::ui::Widget*>(_mainPanel)) panel->setSwallowTouches(false);
    _imgBg = seek(_rootNode.get(), "imgBg");
    // Far below the default order of 0, so the background stays behind its siblings.
    _imgBg->setLocalZOrder(-10);

    _bossWarningLayer = replace(_mainPanel, "boss_warning_layer", 2, BossWarningLayer::create()).get();
    _tipLayer = replace(_rootNode.get(), "tip_panel", 10, W::make<W::TipBar, W::StandInTipBar>("TipPanel", -1));

    _panelBattle = seek(_mainPanel, "panelBattle");
    // In the main panel the field lies at -1, the battle panel at 1 and the button panel at 3, so
    // the buttons are drawn over the cannons and both over the fish.
    _panelBattle->setLocalZOrder(1);
    _panelBtn = seek(_mainPanel, "panelBtn");
    _panelBtn->setLocalZOrder(3);
    _layerAnger = replace(_panelBtn, "layerAnger", 2, W::make<W::RageGauge, W::StandInRageGauge>("LayerAnger", -1));
    _nodeAttackSetting = replace(_panelBtn, "node_attack_setting", 2, W::makePlain("NodeRoleCannonLevel", _myViewId));
}

void GameScene::initHitrate() {
    NodeHitrate::Hooks hitrateHooks;
    hitrateHooks.unlock = [this](int level) {
        auto* cannon = getCannon(_myViewId);
        // A bonus can be set only with an own cannon of level 1 or higher. Otherwise the player
        // sees a toast and nothing is sent.
        if (!cannon || cannon->getLevel() < 1) {
            hall::screenServices().toast(Text::BonusUnlockTip, 1);
            return;
        }
        // The level is sent as 16 bits, so it must lie between 0 and 65535 to arrive unchanged.
        _client->sendSetBonus(static_cast<uint16_t>(level));
    };
    // The pointer is read when the hook runs, not when it is made, so the detail layer can be
    // created further down.
    hitrateHooks.lock = [this] { _layerHitrateDetail->show(); };
    hitrateHooks.weapon = [this] { fire(); };
    _nodeHitrate = W::as<NodeHitrate>(replace(_panelBtn, "nodeHitrate", 3, NodeHitrate::create(hitrateHooks)));
    auto detail = LayerHitrateDetail::create();
    addChild(detail.get(), 3);
    _layerHitrateDetail = detail.get();
}

void GameScene::initMainButtons() {
    _nodeOnlineGift = replace(_mainPanel, "nodeOnlineGift", 2, NodeOnlineGift::create(_client)).get();
    // Hidden for players; a deployment may show it to testers.
    _nodeOnlineGift->setVisible(
        runtime::theConfigMgr->GetBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_ONLINE_GIFT));

    Utility::addClickEventForChild(_mainPanel, "btn_bag", [this] { onBtnBag(); });
    _btnTask = replace(_mainPanel, "btn_task", 2, BtnTask::create()).get();
    Utility::addClickEventForChild(_mainPanel, "btn_prop", [this] { showTip(Text::NotOpenTip); });
    // The final skill starts from the rage gauge and the auto-skill rule; its
    // layout button has nothing of its own to do and is hidden.
    seek(_mainPanel, "btn_final_skill")->setVisible(false);
    _btnSetup = Utility::addClickEventForChild(_mainPanel, "btn_exit", [this] { onBtnSetup(); });
    _imgRedDot = seek(_mainPanel, "imgRedDot");
    _imgRedDot->setVisible(false);
    Utility::addClickEventForChild(_mainPanel, "btn_role", [this] {
        _imgRedDot->setVisible(false);
        // The gallery is made on the first tap and kept, so later taps only show it again.
        if (!_layerCannonSkin) {
            auto gallery = LayerHero::create(_client);
            addChild(gallery.get(), 100);
            _layerCannonSkin = gallery.get();
            // A new gallery has missed all earlier wealth changes. This must follow the assignment
            // above, because updateUserWealth passes the sum on only when the pointer is set.
            if (auto* panel = getUserPanel(_myViewId)) updateUserWealth(_myViewId, panel->getWealth());
        }
        _layerCannonSkin->show();
    });
    _btnRecharge = Utility::addClickEventForChild(_mainPanel, "btn_recharge", [this] { onBtnRecharge(); });
    _btnDiscountPackage =
        Utility::addClickEventForChild(_mainPanel, "btn_discount_package", [this] { onBtnDiscountPackage(); });
    for (const char* name : {"btn_bag", "btn_prop", "btn_exit", "btn_role", "btn_recharge", "btn_discount_package"})
        engine::layout::seekWidget<engine::ui::Widget>(_mainPanel, name);
}

void GameScene::initRunesAndBombs() {
    _panelRuneLeft = W::as<PanelRune>(replace(_panelBtn, "panelRuneLeft", 2, PanelRune::create("Left", _client)));
    _panelRuneRight = W::as<PanelRune>(replace(_panelBtn, "panelRuneRight", 2, PanelRune::create("Right", _client)));

    _useBombPanel =
        replace(_panelBtn, "use_bomb_panel", 2, W::make<W::BombDrawer, W::StandInBombDrawer>("UseBombPanel", -1));
    // Only the real drawer has a use hook. The lambda can keep the drawer as a plain pointer
    // because the drawer itself holds the lambda.
    if (auto* drawer = W::as<W::BombDrawer>(_useBombPanel)) {
        drawer->funcUseBomb = [this, drawer](int64_t bombId) {
            // One bomb at a time: while one is waiting for its launch, the request is answered
            // with a tip and not sent.
            if (isWaitingLaunch()) {
                showTip(Text::BombCastingTip);
                return false;
            }
            _client->sendUseBomb(static_cast<uint32_t>(bombId));
            drawer->onBtnToggle();
            return false;
        };
    }
}

// The field's lock-on layer follows the seats' cannons when they are the
// battle's own cannon class.
void GameScene::initField() {
    FishLayer::Cannons cannons;
    bool ownCannons = true;
    // View ids run from 0 to MAX_VIEW_ID, both included. A single seat with a cannon of another
    // class makes ownCannons false, and the field is then created without cannons.
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v) {
        cannons[v] = core::RefPtr<NodeRoleCannon>(dynamic_cast<NodeRoleCannon*>(_seats.cannonNode(v)));
        ownCannons = ownCannons && cannons[v];
    }
    FishLayer::SceneHooks fieldHooks;
    // The staging node is made after the field, so the hook looks at the pointer on each call and
    // does nothing while it is null.
    fieldHooks.quakeScreen = [this](double t) {
        if (_catchStaging) _catchStaging->quakeScreen(t);
    };
    auto field = ownCannons ? FishLayer::create(fieldHooks, cannons) : FishLayer::create(fieldHooks);
    field->setViewId(_myViewId);
    field->setGameClient(_client);
    _mainPanel->addChild(field.get(), -1);
    _fishLayer = field.get();
}

void GameScene::initWinEffects() {
    _richEffectBig = replace(_panelBattle, "rich_effect_big", 2, W::makePlain("RichEffectBig", -1));
    _nodeEffectAnger = replace(_panelBattle, "rich_effect_anger", 2, W::makePlain("RichEffectAnger", -1));

    _panelCountDown = W::make<W::CountDown, W::StandInCountDown>("CountDownPanel", -1);
    // The countdown shares the big win effect's place, so that effect must already be in the
    // panel.
    _panelCountDown->setPosition(_richEffectBig->getPosition());
    _mainPanel->addChild(_panelCountDown.get(), 1);
    if (auto* countDown = W::as<W::CountDown>(_panelCountDown))
        countDown->setCountDownCallFunc([this] { _client->sendLaunchBomb(0); });
}

// One staging node under the scene keeps the seats' ledger of gold on its
// way and stages every catch and win; its timers die with the battle.
void GameScene::initCatchStaging() {
    // The staging is built on the main panel and the fish layer, so both must exist by now.
    auto staging = CatchStaging::create(this, _mainPanel, _fishLayer);
    addChild(staging.get(), 5);
    _catchStaging = staging.get();
    _catchStaging->setMyViewId(_myViewId);
    _catchStaging->setRichEffectBig(W::as<RichEffectBig>(_richEffectBig));
    _catchStaging->setBombWidgets(W::as<UseBombPanel>(_useBombPanel), W::as<CountDownPanel>(_panelCountDown));
    _seats.giveTo(*_catchStaging);
    // The last step of the wealth route: the staging decides on the sum to show, and this passes
    // it to the seat and the gallery.
    _catchStaging->funcUpdateUserWealth = [this](int viewId, int64_t wealth) { updateUserWealth(viewId, wealth); };
    // The gallery exists only after its first opening, so a null pointer counts as not shown.
    _catchStaging->funcIsSkinLayerShown = [this] { return _layerCannonSkin && _layerCannonSkin->isVisible(); };
    // A relief marker is only worth showing when its tap can open the dialog.
    _catchStaging->funcIsReliefAvailable = [] { return lobbyActions().has(kShowRelief); };
    _catchStaging->funcSetBombLock = [this](int viewId, bool on) {
        // Only the battle's own cannon class knows the bomb lock; a seat with another kind of
        // cannon is passed over.
        if (auto* cannon = dynamic_cast<NodeRoleCannon*>(_seats.cannonNode(viewId))) cannon->setBombLock(on);
    };

    BattleSeats::Hooks seatHooks;
    // Wealth reported by the seats does not go straight to a panel. It passes through the staging
    // node, which keeps the gold still on its way, and comes back through funcUpdateUserWealth.
    seatHooks.showWealth = [this](int viewId, int64_t wealth) {
        _catchStaging->handleUpdateUserWealth(viewId, wealth);
    };
    seatHooks.dressOwnSkin = [this](int64_t skinId) { dressOwnSkin(skinId); };
    // Clears the seat's lock on a fish, so the next player to sit there does not start with the
    // previous one's target.
    seatHooks.seatEmptied = [this](int viewId) { _fishLayer->setLockFish(viewId, 0); };
    // The hooks use the staging node without a null test, so they are installed only now that it
    // exists.
    _seats.setHooks(std::move(seatHooks));
}

// The guide, the broadcast bar, the discount packs, the special-fish notice, the skill range, the
// wide-screen spacing and the lotteries.
void GameScene::initOverlays() {
    _guideLayer = W::makePlain("GuideLayer", -1);
    addChild(_guideLayer.get(), 10);
    auto broadcast = BroadcastMsgLayer::create();
    // The bar takes its place from the layout's broadcast_panel but sits lower: an anchor height
    // of 675 gives 500.
    const auto anchor = seek(_rootNode.get(), "broadcast_panel")->getPosition();
    broadcast->setPosition(anchor.x, anchor.y / 1.35);
    addChild(broadcast.get(), 3);
    _layerBroadcastMsg = broadcast.get();
    initPacks();

    _nodeSpecialComing = replace(_rootNode.get(), "nodeSpecialComing", 3, W::makePlain("NodeSpecialComing", -1));

    _nodeSkillRange = W::make<W::SkillRange, W::StandInSkillRange>("NodeSkillRange", -1);
    // The range is drawn inside the fish layer, at -2, so it moves with the field and lies under
    // what is added there at higher orders.
    _fishLayer->addChild(_nodeSkillRange.get(), -2);
    _fishLayer->setSkillRange(_nodeSkillRange.get());

    const auto winSize = engine::Director::getInstance()->getWinSize();
    // Spreads the controls on windows at least twice as wide as high: 2400 by 1080 is about 2.22
    // and shifts them, 1920 by 1080 is about 1.78 and does not. The height test avoids a division
    // by zero.
    if (winSize.height > 0 && winSize.width / winSize.height >= 2) {
        _useBombPanel->setPositionX(_useBombPanel->getPositionX() + 30);
        _nodeAttackSetting->setPositionX(_nodeAttackSetting->getPositionX() - 20);
    }

    initLotteries();
}

void GameScene::initLotteries() {
    BattleLotteries::Hooks hooks;
    // A lottery pauses only _autoFire. The player's own choice stays in _isWantingToAutoFire, from
    // which the next hook restores it.
    hooks.holdAutoFire = [this] { _autoFire = false; };
    hooks.resumeAutoFire = [this] { _autoFire = _isWantingToAutoFire; };
    hooks.switchOffAutoFire = [this] {
        // Switching off goes through the left rune panel instead of clearing the flag here, and
        // only when auto-fire is running.
        if (_autoFire) _panelRuneLeft->setAutoFire(false);
    };
    hooks.openFishBook = [this] { onBtnHelp(); };
    hooks.backMusic = [this] { return backMusic(); };
    _lotteries =
        BattleLotteries::create({_client, this, _mainPanel, slots(), &_seats, _catchStaging}, std::move(hooks));
    addChild(_lotteries.get());
}

// The discount-pack layer; its buy hook opens the payment chooser for the pack.
void GameScene::initPacks() {
    auto pkg = PkgLayer::create();
    addChild(pkg.get(), 101);
    _pkgLayer = pkg.get();
    _pkgLayer->setButtonCallback([this](int64_t pkgId) {
        const auto* row = PkgConfig::getPkg(pkgId);
        // An id without a configuration row opens nothing and leaves a warning in the log.
        if (!row) {
            GC_WARN("GameScene: no discount pack {}", pkgId);
            return;
        }
        // The chooser is created for the first pack bought and then reused.
        if (!_layerRechargePay) {
            auto pay = PayLayer::create(*row);
            addChild(pay.get(), 110);
            _layerRechargePay = pay.get();
            // The chooser is this scene's child: its results come while the scene stands.
            _layerRechargePay->setOnPaid([this](int code, int64_t id) { onPackPaid(code, id); });
        }
        // Runs on every purchase: a reused chooser was created with an earlier pack's row and must
        // be given the current one before startPay.
        _layerRechargePay->setRecharge(*row);
        _layerRechargePay->startPay();
    });
}

void GameScene::initData() {
    _lastFireTime = nowSeconds();
    _pauseFireTime = 0;
    const auto size = engine::Director::getInstance()->getWinSize();
    // Until the player aims, the target is the middle of the window, such as 640, 360 for 1280 by
    // 720.
    _targetPos = {size.width / 2, size.height / 2};
    _sceneId = 0;
}

// Puts the firing flags, the staging and the bomb counts back to their starting state. It needs
// the staging node, so it cannot run before initUI.
void GameScene::reset() {
    _autoFire = _autoSkill = _lastingFire = _isWantingToAutoFire = false;
    _catchStaging->reset();
    _bombCount.clear();
    // Every configured bomb gets an entry of 0, so a bomb the player does not own is still present
    // in the map.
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
    // The listener is registered but switched off, so touches do nothing in the battle until it is
    // enabled.
    _touchListener->setEnabled(false);
}

// ---- lifecycle ----

void GameScene::onEnter() {
    engine::Layer::onEnter();
    auto* myself = _seats.getMyself();
    // The bank sum is asked for only when none is known, meaning zero or less, and only when the
    // own player is there to give an id.
    if (hall::theHallDataMgr->BankWealth <= 0 && myself)
        runtime::thePlazaSession->SendGetUserBankWealth(myself->GetId());
    // Signals are bound before the table is taken and the frame init is sent, so what these set
    // off finds its handlers in place.
    bindSingal();
    _seats.takeTable(_client->GetTable());
    _client->SendFrameInit(false);
    _vipInfo = Utility::getSelfVipInfo();

    auto* store = engine::UserDefault::getInstance();
    // Full volume is written once, on the first battle. The stored flag keeps later battles from
    // overwriting the player's setting, even one of 0.
    if (!store->getBoolForKey(kHadSetVolumeKey, false)) {
        store->setDoubleForKey(kEffectVolumeKey, 1);
        store->setDoubleForKey(kBackVolumeKey, 1);
        store->setBoolForKey(kHadSetVolumeKey, true);
    }
    GameSoundMgr::setBackSndVolume(store->getDoubleForKey(kBackVolumeKey, 1));
    GameSoundMgr::setEffectVolume(store->getDoubleForKey(kEffectVolumeKey, 1));
    hall::theHallDataMgr->runningScene = "gameScene";
}

void GameScene::onExit() {
    Utility::clearAllResourceCache();
    engine::SkeletonCache::getInstance()->clear();
    // The counterpart of the binding in onEnter: a scene that has left the stage no longer answers
    // signals, and entering again binds them anew.
    clearSignal();
    GameSoundMgr::pauseBackSnd();
    engine::Layer::onExit();
}

// ---- seats ----

void GameScene::setViewUser(int viewId, runtime::GameUser* user) { _seats.setViewUser(viewId, user); }
void GameScene::clearViewUser(int viewId) { _seats.clearViewUser(viewId); }
void GameScene::handleUserCome(runtime::GameUser* user) { _seats.handleUserCome(user); }

// When someone else goes, just that seat is cleared; when the own player goes, the whole battle
// closes. A null user is ignored.
void GameScene::handleUserLeft(runtime::GameUser* user) {
    if (!user) return;
    if (_seats.isMyself(*user))
        leaveBattle();
    else
        _seats.handleUserLeft(*user);
}

// The own player is stood up or left: back to the fishing game's room list,
// or to the hall.
void GameScene::leaveBattle() {
    // Updates stop before the children are removed, so no frame update runs on a scene that has
    // been emptied.
    unscheduleUpdate();
    _updating = false;
    removeAllChildren();
    // Hall events still reach the scene until it goes; the layers made on demand have gone already.
    _layerCannonSkin = nullptr;
    _helpLayer = nullptr;
    auto* info =
        runtime::thePlazaController->getGameAppInfo(GameShare::GAME_ID);
    // The room list needs the game's info, a room entry that is not empty and IsSunvaleNewVersion
    // unset. If one of these fails, the way out is the hall.
    if (info && !info->GetRoomEntry().empty() && !IsSunvaleNewVersion) {
        runtime::theGameAppRuntime->_Reset();
        runtime::thePlazaController->setSelectGameId(GameShare::GAME_ID);
        auto* game = runtime::theObjectMgr->GetGame(GameShare::GAME_ID);
        // The game object may be missing; the room scene is then started with a null tree node.
        runtime::theGameAppRuntime->StartCustomRoomScene(info, game ? game->GetGameTreeNode() : nullptr);
        return;
    }
    hall::theHallDataMgr->CustomScene.reset();
    runtime::theGameAppRuntime->Exit();
}

void GameScene::handleSysMsg(const std::string& text) { _layerBroadcastMsg->addBroadcastMsg(text); }

// Sets the sum on the seat and, for the own seat, on the gallery if it has been made. A view id
// out of range is dropped first.
void GameScene::updateUserWealth(int viewId, int64_t wealth) {
    if (!valid(viewId)) return;
    _seats.setWealth(viewId, wealth);
    if (viewId == _myViewId && _layerCannonSkin) _layerCannonSkin->setWealth(wealth);
}

void GameScene::dressOwnSkin(int64_t skinId) {
    if (auto* range = W::as<W::SkillRange>(_nodeSkillRange)) range->resetWithSkinId(skinId);
    if (auto* gauge = W::as<LayerAnger>(_layerAnger)) gauge->resetWithSkinId(skinId);
    _nodeHitrate->setWeapon(skinId);
    if (_layerCannonSkin) _layerCannonSkin->setCurEquipedSkin(skinId);
    if (auto* panel = getUserPanel(_myViewId)) panel->setUserHead(skinId);
}

// The launch wait and the gold on its way are kept in the staging node alone; these four methods
// pass through to it, so there is no second copy to keep in step.
void GameScene::setWaitingLaunch(bool on) { _catchStaging->setWaitingLaunch(on); }
bool GameScene::isWaitingLaunch() const { return _catchStaging->isWaitingLaunch(); }
int64_t GameScene::getWaitFishGold(int viewId) const { return _catchStaging->getWaitFishGold(viewId); }
void GameScene::setWaitFishGold(int viewId, int64_t gold) { _catchStaging->setWaitFishGold(viewId, gold); }

// ---- background ----

void GameScene::onEnterBackGround() { _enterBackTime = nowSeconds(); }

void GameScene::onEnterForeGround() {
    // Without a recorded time there is nothing to catch up on, as when the call comes with no move
    // to the background before it.
    if (_enterBackTime) {
        const int64_t elapsed = nowSeconds() - *_enterBackTime;
        // After a long absence the player is stood up instead of caught up. The limit itself
        // counts as long, since the test includes equality.
        if (elapsed >= kBackgroundStandUpSeconds) {
            if (_client) _client->SendForceStandUp();
        } else {
            _fishLayer->clearWaitingFishes();
            // Replays the missed time in one step: after 8 seconds away, running actions advance
            // by 8.0 and the bullets are then aligned by the same amount, which keeps the two
            // together.
            engine::Director::getInstance()->getActionManager()->update(static_cast<double>(elapsed));
            if (auto& align = fieldBullets().alignBullet)
                align(static_cast<double>(elapsed));
            else
                _fishLayer->alignBullet(static_cast<double>(elapsed));
            // The catch-up is only local, so the scene's state is asked for again afterwards.
            if (_client) _client->sendQuerySceneInfo();
        }
        // Cleared so that a second return without a new departure does not advance the field
        // twice.
        _enterBackTime.reset();
    }
    // The legacy sound engine is dropped on the way back, except on iPhone and
    // iPad, where it is the battle's own music and effects player: ending it
    // there would silence the battle after every return.
    using P = engine::Application::Platform;
    const auto platform = GameSoundMgr::tagetPlatform();
    if (platform != P::OS_IPHONE && platform != P::OS_IPAD) engine::SimpleAudioEngine::getInstance()->end();
}

void GameScene::showTip(const std::string& text) {
    if (auto* tip = W::as<W::TipBar>(_tipLayer)) tip->showTip(text);
}

// The session id picks the track: 2 gives "sunvaleSound/back_2.mp3". The loading scene preloads
// back_1 to back_4.
std::string GameScene::backMusic() const { return "sunvaleSound/back_" + std::to_string(_sessionId) + ".mp3"; }

// Whole seconds, so an absence shorter than one second can count as 0.
int64_t GameScene::nowSeconds() const { return core::theClock().epochSeconds(); }

}  // namespace marlinor
