#pragma once
// The root layer of the battle screen. It builds the screen from one layout
// (the fish field, the four seats' widgets and the head-up panels), binds the
// events of the game frame, the protocol client, the hall's hub and the
// fishing events, keeps the four seats filled or empty as players come and
// go, survives the app going to the background, aims and fires from touches,
// stands an idle player up, and leaves the battle when the own player is
// stood up.
//
// One class in several files, each one concern: GameScene.cpp (construction,
// lifecycle, seats and the background), GameSceneSignals.cpp (what the scene
// listens to, one table per source), GameSceneInput.cpp (touches, buttons,
// the fire loop and the question boxes), GameSceneSnapshot.cpp (the scene
// message, fish, shots, cannon levels and scene switches) and
// GameSceneHandlers.cpp (runes, skins, lock-on, the final skill, the hit rate,
// items and the hub's VIP, payment and user updates). The seats and the own
// user are BattleSeats, the lotteries BattleLotteries, the catches and wins
// CatchStaging.
//
// The seats' widgets whose own classes come later are made through
// GameSceneWidgets by class name.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameRecords.h"
#include "marlinor/Game/models/GameShare.h"
#include "marlinor/Game/views/scene/BattleLotteries.h"
#include "marlinor/Game/views/scene/BattleSeats.h"
#include "marlinor/Game/views/Config/PkgConfig.h"
#include "marlinor/Game/views/GameSceneWidgets.h"
#include "marlinor/Game/views/RoomLottery/LayerRoomLottery.h"
#include "marlinor/Game/views/ScoreLottery/CardLotteryLayer.h"

namespace runtime {
class GameUser;
}  // namespace runtime

namespace engine::ui {
class Widget;
}

namespace marlinor {

class BroadcastMsgLayer;
class LayerLotteryRecord;
class NodeBonusPool;
class ScoreLotteryButton;
class ScoreLotteryLayer;
class CatchStaging;
class FishLayer;
class GameClient;
class LayerHero;
class LayerHitrateDetail;
class LayerMonsterBook;
class LayerSceneLoading;
class NodeHitrate;
class PanelRune;
class PayLayer;
class PkgLayer;
class SetupLayer;

class GameScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/gameview_layer_mobile.csb";
    static constexpr const char* kHadSetVolumeKey = "had_setted_volum";
    static constexpr const char* kEffectVolumeKey = "effect_volum";
    static constexpr const char* kBackVolumeKey = "back_volum";
    static constexpr double kBackgroundStandUpSeconds = 30;
    static constexpr double kSecondFireDelay = 0.05;
    static constexpr int kBulletLimit = 60;
    // Lobby operations of the economy dialogs the battle opens by name.
    static constexpr const char* kShowBag = "LayerBag.show";
    static constexpr const char* kShowRelief = "LayerRelief.show";
    static constexpr const char* kShowLoginBank = "LayerLoginBank.show";

    // The widget classes of the battle that exist so far register their
    // factories (GameSceneWidgets); the loading scene calls it before the
    // battle scene is made.
    static void registerWidgets();

    // What the battle asks of the field about bullets; an unset hook asks the field itself.
    struct FieldBullets {
        std::function<bool(int viewId)> canAddBullet;
        std::function<void(double seconds)> alignBullet;
        // True while an own bullet is still flying.
        std::function<bool()> updateCheckMyBullet;
    };
    static FieldBullets& fieldBullets();

    static core::RefPtr<GameScene> create();
    GameScene();
    ~GameScene() override;

    void onEnter() override;
    void onExit() override;
    void update(double dt) override;

    // ---- seats ----
    void setViewUser(int viewId, runtime::GameUser* user);
    void clearViewUser(int viewId);
    void handleUserCome(runtime::GameUser* user);
    void handleUserLeft(runtime::GameUser* user);
    void handleSysMsg(const std::string& text);
    // The first scene message: seats placed, touch on, cover gone.
    void handleGameScene(const core::Args& args);

    // ---- background ----
    void onEnterBackGround();
    void onEnterForeGround();

    // ---- input ----
    bool onTouchBegin(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onBtnBack();
    void onBtnExit();
    void onBtnSetup();
    void onBtnHelp();
    void onBtnBag();
    void onBtnRecharge();
    void onBtnDiscountPackage();
    void enterTestScene();

    // ---- the shot ----
    void fire();
    void getMoreBullet();
    // Sets the seat panel's, the player card's and (own seat) the skin layer's wealth as given.
    void updateUserWealth(int viewId, int64_t wealth);
    // A seat's fire as the server echoes it: the shown wealth, the other
    // seat's gun and fire, the bullets, and the own rage gauge.
    void handleFire(int chair, double angle, const core::Json& bulletIds, int64_t wealth, double distance,
                    int64_t lockFishIndex, const core::Json& extra);

    // ---- server messages of the battle ----
    void handleAddFish(const FishRecord& record);
    void handleChangeCannon(int chair, int level);
    void handleSwitchScene(int sceneIndex, bool isFirst = false);
    void handleBossSceneFinish();
    // A newer package is out: one yes box, and yes ends the app.
    void handleShowExitGameTip();
    void handleLockFish(int chair, uint32_t fishIndex);
    void handleLockStatus(bool on);
    void handleSetCannonSkin(int chair, int64_t skinId);
    void handleSetDouble(int chair, bool on);
    void handleSetBonus(int viewId, int level);
    void handleStartFinalSkill(int viewId, int x, int y);
    void handleFinalSkillCatchFish(int viewId, const core::Json& fishIndexes);
    void handleEndFinalSkill(int chair, int64_t wealth, int64_t total, const core::Json& records);
    void handleUseRune(int chair, int64_t runeId);
    void handleUserRuneInfo(const core::Json& list);
    void handleUnlockBonus(int viewId, int level);
    void setBombCount(int64_t bombId, int64_t count);
    // The own item count changed: bombs to the drawer, the frozen and summon runes to the right rune panel.
    void handleItemUpdate(int64_t itemId);
    int64_t getBombCount(int64_t bombId) const;
    void onEventCheckFinalSkillRange(const engine::Vec2& vec, double per);
    void onEventStartFinalSkill();

    // ---- the frozen and summon runes ----
    void handleUseRuneFrozen(int viewId, bool ok, const core::Json& fishIndexes);
    // Once per summoned fish: a trail from the rune (own seat) or the seat's
    // cannon to the fish's path start, then the fish joins the field.
    void handleUseRuneSummon(int viewId, bool ok, const FishRecord& fishRecord);
    void onEventUseRuneFrozen();
    void onEventUseRuneSummon();

    // ---- question boxes ----
    void showRechargeTip();
    void showExitTip();
    void showForceStandUpTip();

    // ---- hub and fishing events ----
    // The hub's aristocrat update of kind 1: the thaw box, and the level-up show
    // for the levels gained (upgradedLevels: comma-separated, empty for none).
    void handleUpdateVipInfo(int64_t kind, const std::string& upgradedLevels);
    void checkIsShowVipThawTip();
    // The hub's payment result, whoever paid: the wait ends.
    void handleRechargeDiscountPacket(int64_t code, const std::string& message);
    // A payment the pack chooser started has a result (id: the pack it was for).
    void onPackPaid(int code, int64_t id);
    void handleHallUserUpdate();
    void onEventUpdatePkgBtn(bool visible);

    // ---- what the scene holds (handlers and tests) ----
    int getMyViewId() const { return _myViewId; }
    GameClient* getClient() const { return _client; }
    const BattleSeats& getSeats() const { return _seats; }
    runtime::GameUser* getUser(int viewId) const { return _seats.getUser(viewId); }
    GameSceneWidgets::Cannon* getCannon(int viewId) const { return _seats.getCannon(viewId); }
    GameSceneWidgets::SeatPanel* getUserPanel(int viewId) const { return _seats.getUserPanel(viewId); }
    GameSceneWidgets::PlayerCard* getPanelUserInfo(int viewId) const { return _seats.getPanelUserInfo(viewId); }
    engine::Node* getCannonNode(int viewId) const { return _seats.cannonNode(viewId); }
    engine::Node* getUserPanelNode(int viewId) const { return _seats.userPanelNode(viewId); }
    engine::Node* getPanelUserInfoNode(int viewId) const { return _seats.panelUserInfoNode(viewId); }
    engine::Node* getReliefPanelNode(int viewId) const { return _seats.reliefPanelNode(viewId); }
    engine::Node* getFlagWaitingPlayer(int viewId) const { return _seats.flagWaitingPlayer(viewId); }
    engine::Node* getDrawingTip(int viewId) const { return _seats.drawingTip(viewId); }
    FishLayer* getFishLayer() const { return _fishLayer; }
    LayerSceneLoading* getLayerSceneLoading() const { return _layerSceneLoading; }
    BroadcastMsgLayer* getBroadcastMsgLayer() const { return _layerBroadcastMsg; }
    SetupLayer* getSetupLayer() const { return _setupLayer; }
    NodeHitrate* getNodeHitrate() const { return _nodeHitrate; }
    PanelRune* getPanelRuneLeft() const { return _panelRuneLeft; }
    PanelRune* getPanelRuneRight() const { return _panelRuneRight; }
    PkgLayer* getPkgLayer() const { return _pkgLayer; }
    LayerHero* getLayerCannonSkin() const { return _layerCannonSkin; }
    engine::Node* getUseBombPanel() const { return _useBombPanel.get(); }
    engine::Node* getNodeAttackSetting() const { return _nodeAttackSetting.get(); }
    engine::Node* getLayerAnger() const { return _layerAnger.get(); }
    engine::Node* getTipLayer() const { return _tipLayer.get(); }
    engine::Node* getNodeOnlineGift() const { return _nodeOnlineGift; }
    engine::ui::Widget* getBtnDiscountPackage() const { return _btnDiscountPackage; }
    engine::Node* getImgRedDot() const { return _imgRedDot; }
    PayLayer* getLayerRechargePay() const { return _layerRechargePay; }
    BattleLotteries* getLotteries() const { return _lotteries.get(); }
    ScoreLotteryButton* getScoreLotteryButton() const { return _lotteries->getScoreLotteryButton(); }
    ScoreLotteryLayer* getScoreLotteryLayer() const { return _lotteries->getScoreLotteryLayer(); }
    CardLotteryLayer* getCardLotteryLayer() const { return _lotteries->getCardLotteryLayer(); }
    LayerRoomLottery* getRoomLotteryLayer() const { return _lotteries->getRoomLotteryLayer(); }
    NodeBonusPool* getNodeBonusPool() const { return _lotteries->getNodeBonusPool(); }
    LayerLotteryRecord* getLayerLotteryRecord() const { return _lotteries->getLayerLotteryRecord(); }
    engine::Node* getNodeEffectBoss(int viewId) const { return _seats.nodeEffectBoss(viewId); }
    const Utility::VipInfo& getVipInfo() const { return _vipInfo; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener.get(); }
    const engine::Vec2& getTargetPos() const { return _targetPos; }
    bool isLastingFire() const { return _lastingFire; }
    bool isAutoFire() const { return _autoFire; }
    // The ledger and the bomb launch wait are the catch staging's.
    CatchStaging* getCatchStaging() const { return _catchStaging; }
    void setWaitingLaunch(bool on);
    bool isWaitingLaunch() const;
    int64_t getWaitFishGold(int viewId) const;
    void setWaitFishGold(int viewId, int64_t gold);
    double getPauseFireTime() const { return _pauseFireTime; }

private:
    static bool valid(int viewId) { return BattleSeats::valid(viewId); }

    // The screen, in the order it is built.
    void initUI();
    void initLayout();
    void initHitrate();
    void initMainButtons();
    void initRunesAndBombs();
    void initField();
    void initWinEffects();
    void initCatchStaging();
    void initOverlays();
    void initPacks();
    void initLotteries();
    void initData();
    void registerEventListener();
    void reset();

    // What the scene listens to, one source at a time (GameSceneSignals.cpp).
    void bindSingal();
    void bindFrameSignals();
    void bindFishingEvents();
    void bindAppSignals();
    void bindGameEvents();
    void bindHallEvents();
    void clearSignal();
    // The fishing events' records, read.
    void onEventUpdateSelfWealth(int64_t amount);
    void onEventReliefShow(const core::Json& data);
    void onEventCheckFinalSkillRange(const core::Json& data);
    void handleHallAddGameWealth(const core::Json& data);
    void onEventSetAutoFire(bool on);

    void leaveBattle();
    // The own seat's skin on the own head-up widgets.
    void dressOwnSkin(int64_t skinId);
    void refreshHitrateStones();
    void payOutPack(int64_t id, const PkgConfig::Pkg& row);
    // The scene message's steps (GameSceneSnapshot.cpp).
    void dressSession(int sessionId);
    void applyHitrateLimits(int maxLevel);
    void applyCoolDowns(const CoolDownTable* cdTimes);
    void placeSeats(const SeatLevels* levels);
    void putInPlay();
    void setMultiShotsFor(int viewId, double seconds);
    GameSceneWidgets::Slots slots() const { return {}; }
    engine::Node* seek(engine::Node* parent, const std::string& name) const { return Utility::seekChildByName(parent, name); }
    core::RefPtr<engine::Node> replace(engine::Node* parent, const std::string& name, int z,
                                       const core::RefPtr<engine::Node>& widget) const {
        return slots().replace(parent, name, z, widget);
    }
    void showTip(const std::string& text);
    // The whole numbers of a JSON list (bullet and fish ids); anything else is skipped.
    static std::vector<uint32_t> idsOf(const core::Json& list);
    static int64_t ownItemCount(int64_t itemId);
    int64_t nowSeconds() const;
    std::string backMusic() const;
    void sendFireOnce(double distance);
    void showOwnFinalSkill(int64_t ownSkin);
    void playFinalSkillSoon(int viewId, int64_t skin, int x, int y);
    void landFinalSkill(int viewId, int64_t skin, int x, int y);
    void playHeroSkillAni(int64_t skinId);
    void spendOwnRune(int64_t runeId);
    void giveOwnRuneBack(int64_t runeId);
    engine::Vec2 runeWorldPosition(int64_t runeId) const;
    static std::optional<engine::Vec2> summonedFishStart(const FishRecord& fishRecord);
    void playSummonTrail(const engine::Vec2& start, const engine::Vec2& endWorld);
    void playSummonEffect(const engine::Vec2& end);
    // A node's place on the screen (its own place when it has no parent).
    static engine::Vec2 worldPositionOf(const engine::Node& node);

    GameClient* _client = nullptr;
    // The hall's events end on exit before the client goes, not after.
    hall::HubHandlers _hallHandlers{this};
    BattleSeats _seats;
    const int _myViewId;

    LayerSceneLoading* _layerSceneLoading = nullptr;
    core::RefPtr<engine::Node> _rootNode;
    engine::Node* _mainPanel = nullptr;
    engine::Node* _imgBg = nullptr;
    engine::Node* _bossWarningLayer = nullptr;
    core::RefPtr<engine::Node> _tipLayer;
    engine::Node* _panelBattle = nullptr;
    engine::Node* _panelBtn = nullptr;
    core::RefPtr<engine::Node> _layerAnger, _nodeAttackSetting;
    NodeHitrate* _nodeHitrate = nullptr;
    LayerHitrateDetail* _layerHitrateDetail = nullptr;
    engine::Node* _nodeOnlineGift = nullptr;
    engine::Node* _btnTask = nullptr;
    engine::ui::Widget* _btnSetup = nullptr;
    engine::ui::Widget* _btnRecharge = nullptr;
    engine::ui::Widget* _btnDiscountPackage = nullptr;
    engine::Node* _imgRedDot = nullptr;
    PanelRune* _panelRuneLeft = nullptr;
    PanelRune* _panelRuneRight = nullptr;
    core::RefPtr<engine::Node> _useBombPanel;
    FishLayer* _fishLayer = nullptr;
    core::RefPtr<engine::Node> _richEffectBig, _nodeEffectAnger, _panelCountDown, _guideLayer, _nodeSpecialComing,
        _nodeSkillRange;
    BroadcastMsgLayer* _layerBroadcastMsg = nullptr;
    PkgLayer* _pkgLayer = nullptr;
    LayerHero* _layerCannonSkin = nullptr;
    SetupLayer* _setupLayer = nullptr;
    LayerMonsterBook* _helpLayer = nullptr;
    PayLayer* _layerRechargePay = nullptr;
    // Held as well as a child, so a handler after the battle was left finds it.
    core::RefPtr<BattleLotteries> _lotteries;

    core::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;

    // initData
    int64_t _lastFireTime = 0;
    double _pauseFireTime = 0;
    engine::Vec2 _targetPos;
    int _sceneId = 0;
    // reset
    bool _autoFire = false, _autoSkill = false, _lastingFire = false, _isWantingToAutoFire = false;
    CatchStaging* _catchStaging = nullptr;
    std::map<int64_t, int64_t> _bombCount;

    int _sessionId = 0;
    Utility::VipInfo _vipInfo;
    std::optional<int64_t> _enterBackTime;
    bool _updating = false;
};

}  // namespace marlinor
