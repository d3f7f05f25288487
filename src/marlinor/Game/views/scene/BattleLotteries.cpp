/*
 * Takes the battle's lottery events and splits them by seat: the own view gets the layers, the
 * music and the auto-fire changes, while other seats get at most a drawing tip and what the catch
 * staging shows. Start handlers open a layer or its opening animation; end handlers close it and
 * pass the result to the staging for whichever seat it was. Score info before
 * handleInitScoreLottery and pool amounts before initRoomLottery are dropped. Layers kept for the
 * battle are held as plain pointers, while those that come and go per draw are weak references, so
 * an end event finds null and not a removed layer.
 */
#include "marlinor/Game/views/scene/BattleLotteries.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/scene/BattleSeats.h"
#include "marlinor/Game/views/field/CatchStaging.h"
#include "marlinor/Game/views/GoldDragon/LayerGoldDragonLottery.h"
#include "marlinor/Game/views/RoomLottery/LayerLotteryRecord.h"
#include "marlinor/Game/views/RoomLottery/LayerRoomLottery.h"
#include "marlinor/Game/views/ScoreLottery/CardLotteryLayer.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryConfig.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryButton.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryLayer.h"
#include "marlinor/Hall/BonusPool/NodeBonusPool.h"

namespace marlinor {

namespace {

constexpr double kScoreTipSeconds = 3;
constexpr const char* kDrawingTip = "marlinor/game/images/score_lottery/lottery_layer/drawing.png";
constexpr const char* kRoomLotteryStart = "marlinor/game/ui/roomLottery/aniStartRoomLottery.csb";
constexpr const char* kRoomLotteryTip = "marlinor/game/images/RoomLottery/imgLotteryTip.png";
// Seconds between the end of the opening animation and the wheels, added on both ways of detecting
// that end.
constexpr double kRoomLotteryOpenDelay = 1;
constexpr const char* kAniEnd = "aniEnd";

}  // namespace

core::RefPtr<BattleLotteries> BattleLotteries::create(const Context& context, Hooks hooks) {
    return core::make<BattleLotteries>(context, std::move(hooks));
}

// The wheel is made once and only hidden between draws, so the start and end handlers need no
// creation step. context.scene must already be set, because the wheel is added to it here, at 90
// against 3 for the lottery layers added later.
BattleLotteries::BattleLotteries(const Context& context, Hooks hooks) : _context(context), _hooks(std::move(hooks)) {
    setName("BattleLotteries");
    auto dragon = LayerGoldDragonLottery::create();
    _context.scene->addChild(dragon.get(), 90);
    dragon->hide();
    _layerGoldDragonLottery = dragon.get();
}

int BattleLotteries::myViewId() const { return _context.seats->getMyViewId(); }

// The strong reference lasts only for this call, so the result is for immediate use and must not
// be stored. It is null before the first draw and after the layer is gone.
CardLotteryLayer* BattleLotteries::getCardLotteryLayer() const { return _layerCardLottery.lock().get(); }
LayerRoomLottery* BattleLotteries::getRoomLotteryLayer() const { return _layerRoomLottery.lock().get(); }

// viewId must name a seat that has a tip; callers check the id first. The picture changes only if
// the tip is an image view, and any other node is shown as it is.
void BattleLotteries::showDrawingTip(int viewId, const char* picture) {
    if (auto* tip = dynamic_cast<engine::ui::ImageView*>(_context.seats->drawingTip(viewId))) tip->loadTexture(picture);
    _context.seats->drawingTip(viewId)->setVisible(true);
}

// ---- the gold-dragon wheel ----

void BattleLotteries::handleStartDragonLottery(int viewId, int64_t reward, const core::Json& weights) {
    // The staging hears of the start for any seat, so this stands before the own-seat check.
    _context.staging->handleStartDragonLottery(viewId, reward);
    if (viewId != myViewId()) return;
    std::vector<int32_t> list;
    if (weights.is_array())
        for (const auto& w : weights)
            if (w.is_number_integer()) list.push_back(w.get<int32_t>());
    // Non-integers are skipped while copying, so the second test compares with the raw size: nine
    // entries of which one is a string give a list of eight, yet are refused. Weights that are not
    // an array leave the list empty and are refused too.
    if (list.size() != static_cast<size_t>(LayerGoldDragonLottery::kBallCount) || list.size() != weights.size()) {
        // The wheel is built for eight balls: no show, but the end is sent at
        // once so the server still pays the award.
        GC_WARN("GameScene: a gold-dragon lottery of {} weights is not shown", weights.size());
        if (_context.client) _context.client->sendEndDragonLottery();
        return;
    }
    // Held only after the weights are accepted, so a refused draw does not stop the firing.
    // handleEndDragonLottery gives it back.
    _hooks.holdAutoFire();
    if (auto* dragon = _layerGoldDragonLottery) dragon->startLottery(reward, std::move(list));
}

// Takes a chair where the start takes a view id, so it is converted before the comparison with the
// own view.
void BattleLotteries::handleEndDragonLottery(int chair) {
    const int view = GameClient::chairToView(chair);
    if (view == myViewId()) {
        if (auto* dragon = _layerGoldDragonLottery) dragon->hide();
        GameSoundMgr::playBackSnd(_hooks.backMusic());
        _hooks.resumeAutoFire();
    }
    // The end event carries no amount; the client is asked for the reward by chair, not by view.
    _context.staging->handleEndDragonLottery(view, _context.client->getDragonReward(chair));
}

// ---- the score lottery ----

void BattleLotteries::handleStartDoubleLottery(int chair, bool won, bool again) {
    // The tip appears with whatever picture it last had. The outcome goes to the own card layer
    // only while that layer still exists, so a late event does nothing more.
    const int view = GameClient::chairToView(chair);
    if (!BattleSeats::valid(view)) return;
    if (_context.seats->drawingTip(view)) _context.seats->drawingTip(view)->setVisible(true);
    if (view != myViewId()) return;
    if (auto card = _layerCardLottery.lock()) card->handleShowDouble(won, again);
}

void BattleLotteries::handleInitScoreLottery(const core::Value& config) {
    if (!ScoreLotteryConfig::isComplete(config.json())) {
        // The chooser and the draw are built for six levels of six rewards.
        GC_WARN("GameScene: a score-lottery table that is not six levels of six rewards is refused");
        return;
    }
    // Only the first table builds the button and the chooser and wires their events. A later one
    // skips this block and just replaces the chooser's table, so nothing is added twice.
    if (!_layerScoreLottery) {
        auto button = ScoreLotteryButton::create(config);
        _context.slots.replace(_context.mainPanel, "btn_exchange_bomb", 2, button);
        _btnExchangeBomb = button.get();
        auto layer = ScoreLotteryLayer::create(config);
        _context.scene->addChild(layer.get(), 3);
        _layerScoreLottery = layer.get();
        layer->setBtnFishBookEvent([this] { _hooks.openFishBook(); });
        layer->setBtnStartEvent([this] {
            // The level is remembered at the press because the start event brings only the item
            // and the amount; handleStartScoreLottery resets the cards with it.
            _lotteryLevel = _layerScoreLottery->getCurLevel();
            if (_context.client) _context.client->sendStartScoreLottery();
        });
        button->setPanelClickEvent([this] {
            _btnExchangeBomb->hideTipPanel();
            _layerScoreLottery->show();
        });
    }
    _scoreLotteryConfig = config;
    _layerScoreLottery->setLotteryConfig(config);
}

void BattleLotteries::handleUpdateScoreLotteryInfo(int64_t score, int64_t fishCount, int64_t fishNeeded) {
    // The button and the chooser are created together, so this one test covers both pointers.
    if (!_layerScoreLottery) {
        GC_LOG("GameScene: score-lottery info before its set-up is dropped");
        return;
    }
    _btnExchangeBomb->updateBtnInfo(score, fishCount, fishNeeded);
    _btnExchangeBomb->showTipPanel(kScoreTipSeconds);
    _layerScoreLottery->updateScoreInfo(score, fishCount, fishNeeded);
}

void BattleLotteries::handleStartScoreLottery(int viewId, int64_t item, int64_t amount) {
    if (!BattleSeats::valid(viewId)) return;
    showDrawingTip(viewId, kDrawingTip);
    if (viewId != myViewId()) return;
    // Unlike the two wheels, this lottery switches the auto-fire off and does not hold it:
    // handleEndScoreLottery does not resume it. It comes before the set-up check, so it also
    // happens when no cards can be shown.
    _hooks.switchOffAutoFire();
    if (!_layerScoreLottery) {
        GC_WARN("GameScene: an own score lottery without its set-up shows no cards");
        return;
    }
    _layerScoreLottery->hide();
    // Each draw gets a new card layer, built from the table the chooser holds now, so a table
    // replaced by a later handleInitScoreLottery is the one used.
    auto card = CardLotteryLayer::create(_layerScoreLottery->getLotteryConfig());
    _context.scene->addChild(card.get(), 3);
    card->reset(_lotteryLevel);
    card->setRewardInfo(item, amount);
    card->show();
    _layerCardLottery = core::WeakRef<CardLotteryLayer>(card.get());
}

void BattleLotteries::handleEndScoreLottery(int viewId, int64_t itemId, int64_t amount) {
    if (viewId == myViewId())
        if (auto card = _layerCardLottery.lock()) card->hide();
    // Cleared at once, so that getCardLotteryLayer answers null from here on, even if the hidden
    // layer has not yet left the scene.
    if (viewId == myViewId()) _layerCardLottery = {};
    _context.staging->handleEndScoreLottery(viewId, itemId, amount);
}

// ---- the room lottery ----

void BattleLotteries::handleStartRoomLottery(int viewId, int64_t percent, int64_t multiplier, bool senior) {
    if (!BattleSeats::valid(viewId)) return;
    if (viewId != myViewId()) {
        showDrawingTip(viewId, kRoomLotteryTip);
        return;
    }
    // Paired with resumeAutoFire in handleEndRoomLottery, which runs even if the wheels never
    // opened.
    _hooks.holdAutoFire();
    playRoomLotteryOpening(percent, multiplier, senior);
}

// The opening animation; at its end event (or its length, without one) the
// wheels open a moment later.
void BattleLotteries::playRoomLotteryOpening(int64_t percent, int64_t multiplier, bool senior) {
    const auto size = engine::Director::getInstance()->getWinSize();
    auto [ani, timeline] = Utility::createNodeAndAni(kRoomLotteryStart);
    ani->setPosition(size.width / 2, size.height / 2);
    _context.scene->addChild(ani.get());
    // Kept so that an end event arriving during the animation can remove it.
    _roomLotteryOpening = core::WeakRef<engine::Node>(ani.get());
    // The animation is the scene's child, not this node's, so it may outlive this object. The
    // delayed call therefore goes through a weak reference and does nothing once the object is
    // gone.
    core::WeakRef<BattleLotteries> self(this);
    engine::Node* node = ani.get();
    auto open = [self, node, percent, multiplier, senior] {
        // The wait runs on the animation node itself, so taking that node off the scene also
        // cancels the opening. RemoveSelf comes last, since the node must live until the wheels
        // are opened.
        node->runAction(engine::Sequence::create(engine::DelayTime::create(kRoomLotteryOpenDelay),
                                                 engine::CallFunc::create([self, percent, multiplier, senior] {
                                                     if (auto lotteries = self.lock())
                                                         lotteries->openRoomLottery(percent, multiplier, senior);
                                                 }),
                                                 engine::RemoveSelf::create()));
    };
    const auto& marks = timeline->getEventFrames();
    // Just one trigger is installed, the event or the timer, so the wheels cannot be opened by
    // both. Without the event, a two-second animation opens them after 2 + 1 = 3 seconds.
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
    // Played only after the callback is set, so that the end event cannot be missed.
    timeline->play("ani", false);
}

void BattleLotteries::openRoomLottery(int64_t percent, int64_t multiplier, bool senior) {
    auto layer = LayerRoomLottery::create(percent, multiplier, senior);
    _context.scene->addChild(layer.get(), 3);
    layer->show();
    // While this reference is alive, handleUpdatePoolWealth ignores new amounts.
    _layerRoomLottery = core::WeakRef<LayerRoomLottery>(layer.get());
}

void BattleLotteries::handleEndRoomLottery(int viewId, const std::string& amountText) {
    if (viewId == myViewId()) {
        // An end during the opening animation: the wheels never open.
        if (auto opening = _roomLotteryOpening.lock()) opening->removeFromParent();
        // The music is restarted only if the wheels had opened; an end during the opening leaves
        // it alone.
        if (auto layer = _layerRoomLottery.lock()) {
            layer->hide();
            GameSoundMgr::playBackSnd(_hooks.backMusic());
        }
        // Must come before handleUpdatePoolWealth below, which returns early while this reference
        // is alive: a layer still leaving the scene would otherwise keep the amount from being
        // shown.
        _layerRoomLottery = {};
        _hooks.resumeAutoFire();
        handleUpdatePoolWealth(amountText);
    }
    _context.staging->handleEndRoomLottery(viewId, amountText);
}

// The pool's digits rebuilt for the text's length, then rolled to its
// amount; not while the own room lottery is open.
void BattleLotteries::handleUpdatePoolWealth(const std::string& poolText) {
    if (!_nodeBonusPool || !_layerRoomLottery.expired()) return;
    int64_t amount = 0;
    try {
        // Empty text counts as 0. Text with no leading number and a number too large for 64 bits
        // both throw, and the counter then keeps its old digits.
        amount = poolText.empty() ? 0 : std::stoll(poolText);
    } catch (const std::exception&) {
        GC_WARN("GameScene: prize pool \"{}\" is not a number", poolText);
        return;
    }
    // The digit count is the text's length: "12500" builds five places and then shows 12500.
    _nodeBonusPool->initializeNode(static_cast<int>(poolText.size()));
    _nodeBonusPool->setBonusPoolsGold(amount);
}

void BattleLotteries::handleRequestRoomLotteryResult(int viewId, const core::Json& records) {
    // The record layer exists only after initRoomLottery; without it, or for another seat, the
    // answer is ignored.
    if (viewId != myViewId() || !_layerLotteryRecord) return;
    _layerLotteryRecord->showRecordList(records);
    _layerLotteryRecord->show();
}

// A room with a prize pool: its record layer and the pool counter on the
// main panel, whose tap asks the server for the winners.
void BattleLotteries::initRoomLottery() {
    // A second call does nothing, so there is just one record layer and one counter.
    if (_nodeBonusPool) return;
    auto record = LayerLotteryRecord::create();
    _context.scene->addChild(record.get(), 3);
    _layerLotteryRecord = record.get();
    auto pool = NodeBonusPool::create(0);
    _context.slots.replace(_context.mainPanel, "nodeBonusPool", 1, pool);
    _nodeBonusPool = pool.get();
    pool->setMainPanelTouched(true);
    if (auto* panel = pool->getMainPanel())
        panel->addClickEventListener([this](core::Ref*) {
            // Only asks; the list opens when the answer reaches handleRequestRoomLotteryResult.
            if (_context.client) _context.client->sendRequestRoomLotteryResult();
        });
}

}  // namespace marlinor
