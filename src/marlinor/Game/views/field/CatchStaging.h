#pragma once
// The battle's staging of catches and wins: the per-seat ledger of gold still
// on its way, the pop-up numbers, the coins and items that fly to the cannon,
// the win effect picked by the fish's multiple, the shake, the white flash and
// the blasts; and the wins of bombs, lotteries and the final skill that pay
// through the same ledger.
//
// The shown-wealth rule: when the server states a seat's wealth W, the seat
// shows W minus the seat's _waitFishGold. A catch raises _waitFishGold by its
// whole total at once; each paid part lowers it by the same amount the seat
// panel gains when its coins land, so once everything has landed the shown
// wealth equals the server's.
//
// The battle scene owns one, added under itself so every timer dies with the
// battle, gives it the main panel, the field and each seat's widgets, and
// forwards the game events to its handlers.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/models/GameShare.h"

namespace marlinor {

class CountDownPanel;
class FishLayer;
class NodeDropItem;
class NodeEffectBoss;
class NodeEffectMedium;
class NodeEffectSpecial;
class NodeMonster;
class RichEffectBig;
class UseBombPanel;
class UserPanel;

class CatchStaging : public engine::Node {
public:
    static constexpr int kBombFish = 151, kDieOnlyFish = 152, kHitOnlyFish = 153, kElectricFish = 154;
    static constexpr double kSpecialPayDelay = 4;
    static constexpr double kBombBlastDelay = 1.5, kBombRelatedDelay = 2.5;
    static constexpr double kElectricFlashDelay = 1, kElectricSlowDelay = 0.5, kElectricCoinDelay = 3;
    static constexpr double kPopGrow = 0.2, kPopStill = 0.5;
    static constexpr double kItemShowGap = 0.5;
    static constexpr double kBombExplodePayDelay = 1.4, kLaunchClearDelay = 0.5;
    static constexpr const char* kOwnDigits = "marlinor/game/images/game/num_drop_gold.png";
    static constexpr const char* kOtherDigits = "marlinor/game/images/game/num_drop_gold_o.png";
    static constexpr const char* kDoubleFrame = "double.png";
    static constexpr const char* kAdditionFrame = "cannon_addition_1.png";
    static constexpr const char* kBombBlast = "marlinor/game/ui/bomb/01baozha_0.csb";
    static constexpr const char* kBombBlastSound = "sunvaleSound/FinalExplode.mp3";
    static constexpr const char* kGoldExplosion = "marlinor/game/images/particle/GoldExplosion.plist";
    static constexpr const char* kExplosion = "marlinor/game/images/particle/Explosion.plist";
    static constexpr const char* kDragonTip = "marlinor/game/images/GoldDragon/imgLotteryTip.png";
    static constexpr const char* kDragonPicture = "pangufu";
    static constexpr int64_t kGoldItem = 41000;

    // A seat's widgets; any may be missing (an empty seat, a stand-in).
    struct Seat {
        UserPanel* panel = nullptr;
        engine::Node* cannon = nullptr;
        NodeEffectMedium* medium = nullptr;
        NodeEffectSpecial* special = nullptr;
        NodeEffectBoss* boss = nullptr;
        NodeDropItem* dropItem = nullptr;
        engine::Node* drawingTip = nullptr;
        // The seat's relief marker (a node that is a GameSceneWidgets::ReliefMarker).
        engine::Node* relief = nullptr;
    };

    // scene: what shakes and holds the flash and blasts; mainPanel: where the
    // numbers, coins and items fly.
    static core::RefPtr<CatchStaging> create(engine::Node* scene, engine::Node* mainPanel, FishLayer* field);
    // The battle scene's widgets of catches and wins, by the class names the
    // scene asks for: "UserPanel", "UseBombPanel", "CountDownPanel",
    // "RichEffectBig", "RichEffectMedium", "NodeEffectSpecial", "NodeDropItem",
    // "PanelUserInfo", "TipPanel", "RichEffectAnger", "NodeSpecialComing", "ReliefPanel".
    static void registerWidgets();
    CatchStaging(engine::Node* scene, engine::Node* mainPanel, FishLayer* field);

    void setMyViewId(int viewId) { _myViewId = viewId; }
    int getMyViewId() const { return _myViewId; }
    void setSeat(int viewId, const Seat& seat);
    const Seat& getSeat(int viewId) const;
    void setRichEffectBig(RichEffectBig* effect) { _richEffectBig = effect; }
    void setBombWidgets(UseBombPanel* drawer, CountDownPanel* countDown);
    // The scene's updateUserWealth (seat panel, player card, skin layer); unset: the seat panel only.
    std::function<void(int viewId, int64_t wealth)> funcUpdateUserWealth;
    // True while the cannon-skin layer is shown (no shake then).
    std::function<bool()> funcIsSkinLayerShown;
    // True when the relief dialog can be opened (unset: it can).
    std::function<bool()> funcIsReliefAvailable;
    // A seat's cannon bomb lock on or off (the cannon's setBombLock).
    std::function<void(int viewId, bool on)> funcSetBombLock;

    // ---- the ledger ----
    void reset();
    int64_t getWaitFishGold(int viewId) const;
    // Puts a seat's pending gold as given (a test's starting point).
    void setWaitFishGold(int viewId, int64_t gold);
    void handleUpdateUserWealth(int viewId, int64_t wealth);
    void updateUserWealth(int viewId, int64_t wealth);
    // Shown wealth = what the seat panel holds now (after a paid part landed).
    void refreshShownWealth(int viewId);

    // ---- catches ----
    void handleCatchFish(int chair, const core::Json& records, int64_t total, bool isDouble);
    void catchBombFish(int viewId, const core::Json& record);
    void catchEletricalFish(int viewId, const core::Json& record);
    void catchNormalFish(int viewId, const core::Json& record, bool isDouble);
    void catchUnexistFish(int viewId, const core::Json& record);
    void showCatchFishRichEffect(int viewId, const core::Json& records, int64_t total);

    // ---- what flies and flashes ----
    void addPopNum(int viewId, int64_t value, NodeMonster* fish, bool isDouble, std::function<void()> onArrive = {});
    void addPopEffect(int viewId, NodeMonster* fish);
    // from and to in world space; the default landing pays value to the seat.
    void addCoinGroup(int viewId, int64_t coinCount, int64_t value, const engine::Vec2& from, const engine::Vec2& to,
                      std::function<void()> onArrive = {});
    void addDropItems(int viewId, const std::map<int64_t, int64_t>& items, const engine::Vec2& from,
                      const engine::Vec2& to);
    void quakeScreen(double t);
    void playFlickerAni(double t);
    void addGoldExplosionEffect(const engine::Vec2& pos);
    void showBombExplodeEffect(const engine::Vec2& pos);

    // ---- bombs ----
    void handleUseBomb(int chair, int64_t bombId, int64_t value);
    void handleLaunchBomb(int viewId) { onExitWaitingLaunch(viewId); }
    void onEnterWaitingLaunch(int viewId);
    void onExitWaitingLaunch(int viewId);
    void handleBombExplode(int viewId, int64_t score, int64_t bombId, uint32_t fishIndex);
    bool isWaitingLaunch() const { return _waitingLaunch; }
    void setWaitingLaunch(bool on) { _waitingLaunch = on; }
    bool isLaunching() const { return _launching; }
    void setLaunching(bool on) { _launching = on; }

    // ---- lotteries and other wins ----
    void handleStartDragonLottery(int viewId, int64_t reward);
    // clientReward: the client's dragon reward of the seat (none when it has none).
    void handleEndDragonLottery(int viewId, std::optional<int64_t> clientReward);
    void handleEndRoomLottery(int viewId, const std::string& amountText);
    void handleEndScoreLottery(int viewId, int64_t itemId, int64_t amount);
    void handleHallAddGameWealth(int64_t amount);
    void onEventUpdateSelfWealth(int64_t amount);
    // The wealth side of the final skill's end: the staging of its records and the win.
    void handleEndFinalSkill(int chair, int64_t wealth, int64_t total, const core::Json& records,
                             std::function<void(int64_t amount)> showAngerWin = {});

    // The relief marker of a seat (the own one when no view is given): shown
    // for a seat that is broke (the own seat: nothing flying, nothing pending,
    // an empty bank) and not already showing it; hidden when show is false.
    void onEventReliefShow(std::optional<int> viewId, bool show);

    // Pays a part of a seat's pending gold: the ledger down, the panel up (with
    // its floating number unless quietly), the shown wealth refreshed.
    void payWaitGold(int viewId, int64_t amount, bool floatNumber = true);

private:
    static bool valid(int viewId) { return viewId >= 0 && viewId < GameShare::VIEW_PLAYER; }
    engine::Vec2 cannonWorldPos(int viewId) const;
    engine::Vec2 fishWorldPos(NodeMonster* fish) const;
    NodeMonster* findFish(const core::Json& record) const;
    void after(double seconds, std::function<void()> fn);
    void hideSeatWins(int viewId, bool medium);
    void shakeStep(int steps);

    engine::Node* _scene;
    engine::Node* _mainPanel;
    FishLayer* _field;
    int _myViewId = 0;
    std::array<Seat, GameShare::VIEW_PLAYER> _seats{};
    std::array<int64_t, GameShare::VIEW_PLAYER> _waitFishGold{};
    // Each seat's dragon reward as its lottery's start put it on the ledger.
    std::array<int64_t, GameShare::VIEW_PLAYER> _dragonReward{};
    RichEffectBig* _richEffectBig = nullptr;
    UseBombPanel* _useBombPanel = nullptr;
    CountDownPanel* _countDown = nullptr;
    core::RefPtr<engine::Node> _layerFlicker;
    bool _waitingLaunch = false, _launching = false;
};

}  // namespace marlinor
