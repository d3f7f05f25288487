#pragma once
// The battle's lotteries: the score lottery's button, chooser and card draw,
// the room lottery's opening, wheels, prize pool and winners' records, and
// the gold-dragon wheel. A seat's own lottery pauses the auto-fire while it
// runs; every win pays through the catch staging.
//
// The battle scene owns one, added under itself so its timers die with the
// battle; the lotteries' layers are the scene's children. The scene forwards
// the lottery game events to it.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/GameSceneWidgets.h"

namespace marlinor {

class BattleSeats;
class CardLotteryLayer;
class CatchStaging;
class GameClient;
class LayerGoldDragonLottery;
class LayerLotteryRecord;
class LayerRoomLottery;
class NodeBonusPool;
class ScoreLotteryButton;
class ScoreLotteryLayer;

class BattleLotteries : public engine::Node {
public:
    // What the lotteries ask of the battle.
    struct Hooks {
        // The own lottery holds the auto-fire; its end gives back what the player chose.
        std::function<void()> holdAutoFire;
        std::function<void()> resumeAutoFire;
        // The own score lottery switches the auto-fire off on its panel.
        std::function<void()> switchOffAutoFire;
        // The score lottery's fish-book button.
        std::function<void()> openFishBook;
        // The battle's music, played again after an own lottery.
        std::function<std::string()> backMusic;
    };

    struct Context {
        GameClient* client = nullptr;
        engine::Node* scene = nullptr;  // where the lotteries' layers go
        engine::Node* mainPanel = nullptr;
        GameSceneWidgets::Slots slots;
        const BattleSeats* seats = nullptr;
        CatchStaging* staging = nullptr;
    };

    // Also adds the gold-dragon wheel to the scene, hidden.
    static core::RefPtr<BattleLotteries> create(const Context& context, Hooks hooks);
    BattleLotteries(const Context& context, Hooks hooks);

    // A room with a prize pool: its record layer and the pool counter, whose
    // tap asks the server for the winners.
    void initRoomLottery();

    void handleStartDragonLottery(int viewId, int64_t reward, const core::Json& weights);
    void handleEndDragonLottery(int chair);
    void handleInitScoreLottery(const core::Value& config);
    void handleUpdateScoreLotteryInfo(int64_t score, int64_t fishCount, int64_t fishNeeded);
    void handleStartScoreLottery(int viewId, int64_t item, int64_t amount);
    void handleStartDoubleLottery(int chair, bool won, bool again);
    void handleEndScoreLottery(int viewId, int64_t itemId, int64_t amount);
    void handleStartRoomLottery(int viewId, int64_t percent, int64_t multiplier, bool senior);
    void handleEndRoomLottery(int viewId, const std::string& amountText);
    void handleUpdatePoolWealth(const std::string& poolText);
    void handleRequestRoomLotteryResult(int viewId, const core::Json& records);

    ScoreLotteryButton* getScoreLotteryButton() const { return _btnExchangeBomb; }
    ScoreLotteryLayer* getScoreLotteryLayer() const { return _layerScoreLottery; }
    CardLotteryLayer* getCardLotteryLayer() const;
    LayerRoomLottery* getRoomLotteryLayer() const;
    NodeBonusPool* getNodeBonusPool() const { return _nodeBonusPool; }
    LayerLotteryRecord* getLayerLotteryRecord() const { return _layerLotteryRecord; }

private:
    int myViewId() const;
    // Another seat's lottery: its drawing tip shows the lottery's picture.
    void showDrawingTip(int viewId, const char* picture);
    void playRoomLotteryOpening(int64_t percent, int64_t multiplier, bool senior);
    void openRoomLottery(int64_t percent, int64_t multiplier, bool senior);

    Context _context;
    Hooks _hooks;
    LayerGoldDragonLottery* _layerGoldDragonLottery = nullptr;
    core::Value _scoreLotteryConfig;
    int _lotteryLevel = 1;
    ScoreLotteryButton* _btnExchangeBomb = nullptr;
    ScoreLotteryLayer* _layerScoreLottery = nullptr;
    // Both lottery layers remove themselves when hidden.
    core::WeakRef<CardLotteryLayer> _layerCardLottery;
    core::WeakRef<LayerRoomLottery> _layerRoomLottery;
    core::WeakRef<engine::Node> _roomLotteryOpening;
    NodeBonusPool* _nodeBonusPool = nullptr;
    LayerLotteryRecord* _layerLotteryRecord = nullptr;
};

}  // namespace marlinor
