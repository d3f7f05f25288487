// The battle scene's lotteries: the score lottery's button, chooser and card
// draw, the room lottery's opening, wheels, prize pool and records, and the
// gold-dragon wheel.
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
#include "marlinor/Game/views/CatchStaging.h"
#include "marlinor/Game/views/GameScene.h"
#include "marlinor/Game/views/LayerGoldDragonLottery.h"
#include "marlinor/Game/views/PanelRune.h"
#include "marlinor/Game/views/RoomLottery/LayerLotteryRecord.h"
#include "marlinor/Game/views/RoomLottery/LayerRoomLottery.h"
#include "marlinor/Game/views/ScoreLottery/CardLotteryLayer.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryButton.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryLayer.h"
#include "marlinor/Hall/BonusPool/NodeBonusPool.h"

namespace marlinor {

namespace {

// Passed to showTipPanel() after an info update, so the button's tip goes away by itself.
constexpr double kScoreTipSeconds = 3;
constexpr const char* kDrawingTip = "marlinor/game/images/score_lottery/lottery_layer/drawing.png";
constexpr const char* kRoomLotteryStart = "marlinor/game/ui/roomLottery/aniStartRoomLottery.csb";
constexpr const char* kRoomLotteryTip = "marlinor/game/images/RoomLottery/imgLotteryTip.png";
// Seconds between the opening's end event and the wheels, during which the opening's last picture
// stays on screen.
constexpr double kRoomLotteryOpenDelay = 1;
// The frame event that marks the opening's end. The warning in handleStartRoomLottery() spells the
// name out by itself, so a rename has to touch both.
constexpr const char* kAniEnd = "aniEnd";

}  // namespace

// ---- the gold-dragon wheel ----

void GameScene::handleStartDragonLottery(int viewId, int64_t reward, const core::Json& weights) {
    // The staging hears of every seat's wheel; what follows concerns the player's own seat.
    _catchStaging->handleStartDragonLottery(viewId, reward);
    if (viewId != _myViewId) return;
    // Stops the cannon for the length of the show. The player's wish stays in
    // _isWantingToAutoFire, from which handleEndDragonLottery() restores it.
    _autoFire = false;
    std::vector<int32_t> list;
    // Entries that are not integers are left out and the later ones move up: [5, "x", 2] becomes
    // {5, 2}. Without an array the list stays empty, and the layer counts missing weights as 0.
    if (weights.is_array())
        for (const auto& w : weights)
            if (w.is_number_integer()) list.push_back(w.get<int32_t>());
    if (auto* dragon = dynamic_cast<LayerGoldDragonLottery*>(_layerGoldDragonLottery))
        dragon->startLottery(reward, std::move(list));
}

void GameScene::handleEndDragonLottery(int chair) {
    const int view = GameClient::chairToView(chair);
    if (view == _myViewId) {
        if (auto* dragon = dynamic_cast<LayerGoldDragonLottery*>(_layerGoldDragonLottery)) dragon->hide();
        GameSoundMgr::playBackSnd(backMusic());
        _autoFire = _isWantingToAutoFire;
    }
    // The seat is named twice here: the staging works with the view, while the client keeps the
    // reward under the server's chair number.
    _catchStaging->handleEndDragonLottery(view, _client->getDragonReward(chair));
}

// ---- the score lottery ----

void GameScene::handleStartDoubleLottery(int chair, bool won, bool again) {
    const int view = GameClient::chairToView(chair);
    if (!valid(view)) return;
    // The seat's drawing tip goes up for a double in any seat; the card layer below exists for the
    // own seat alone.
    if (_seats.drawingTip(view)) _seats.drawingTip(view)->setVisible(true);
    if (view != _myViewId) return;
    // The card may be gone by now, and then the double has nothing to show on.
    if (auto card = _layerCardLottery.lock()) card->handleShowDouble(won, again);
}

void GameScene::handleInitScoreLottery(const core::Value& config) {
    // The button and the layer are built once, on the first configuration. A repeated call skips
    // this block and just hands the new configuration to the layer.
    if (!_layerScoreLottery) {
        auto button = ScoreLotteryButton::create(config);
        replace(_mainPanel, "btn_exchange_bomb", 2, button);
        _btnExchangeBomb = button.get();
        auto layer = ScoreLotteryLayer::create(config);
        addChild(layer.get(), 3);
        _layerScoreLottery = layer.get();
        layer->setBtnFishBookEvent([this] { onBtnHelp(); });
        layer->setBtnStartEvent([this] {
            // The level is kept when the button is pressed, because the card layer is built later,
            // when handleStartScoreLottery() runs, and is reset to this level.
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
    // The layer and the button are set up together, so testing the layer also covers the button
    // used below.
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
    // The same tip node serves both lotteries, so its picture is set at each start; a room lottery
    // may have left its own there.
    if (auto* tip = dynamic_cast<engine::ui::ImageView*>(_seats.drawingTip(viewId))) tip->loadTexture(kDrawingTip);
    _seats.drawingTip(viewId)->setVisible(true);
    if (viewId != _myViewId) return;
    // Goes through the rune panel rather than setting _autoFire directly, and only when auto-fire
    // is on.
    if (_autoFire) _panelRuneLeft->setAutoFire(false);
    if (!_layerScoreLottery) {
        GC_WARN("GameScene: an own score lottery without its set-up shows no cards");
        return;
    }
    // The chooser gives way to the card draw, which takes over its configuration and the level
    // kept at the press.
    _layerScoreLottery->hide();
    auto card = CardLotteryLayer::create(_layerScoreLottery->getLotteryConfig());
    addChild(card.get(), 3);
    card->reset(_lotteryLevel);
    card->setRewardInfo(item, amount);
    card->show();
    // A weak reference, so the scene does not keep the card alive. The double and the end lock it
    // first and skip a card that is already gone.
    _layerCardLottery = core::WeakRef<CardLotteryLayer>(card.get());
}

void GameScene::handleEndScoreLottery(int viewId, int64_t itemId, int64_t amount) {
    if (viewId == _myViewId)
        if (auto card = _layerCardLottery.lock()) card->hide();
    // Forgets the card even if it is still on its way out, so that a late double cannot reach it.
    if (viewId == _myViewId) _layerCardLottery = {};
    _catchStaging->handleEndScoreLottery(viewId, itemId, amount);
}

// ---- the room lottery ----

void GameScene::handleStartRoomLottery(int viewId, int64_t percent, int64_t multiplier, bool senior) {
    if (!valid(viewId)) return;
    // Another seat's lottery shows as a tip picture over that seat. The opening and the wheels are
    // for the own seat.
    if (viewId != _myViewId) {
        if (auto* tip = dynamic_cast<engine::ui::ImageView*>(_seats.drawingTip(viewId)))
            tip->loadTexture(kRoomLotteryTip);
        _seats.drawingTip(viewId)->setVisible(true);
        return;
    }
    _autoFire = false;
    const auto size = engine::Director::getInstance()->getWinSize();
    auto [ani, timeline] = Utility::createNodeAndAni(kRoomLotteryStart);
    ani->setPosition(size.width / 2, size.height / 2);
    addChild(ani.get());
    // Kept so that handleEndRoomLottery() can take the opening off the screen before the wheels
    // come.
    _roomLotteryOpening = core::WeakRef<engine::Node>(ani.get());
    // The callback below runs later; through the weak reference it does nothing once the scene is
    // gone.
    core::WeakRef<GameScene> self(this);
    engine::Node* node = ani.get();
    // Waits one second, opens the wheels and then removes the opening, in that order, so the
    // screen is not bare in between. The actions run on the opening itself, which ties the wheels
    // to its staying on screen.
    auto open = [self, node, percent, multiplier, senior] {
        node->runAction(engine::Sequence::create(engine::DelayTime::create(kRoomLotteryOpenDelay),
                                                 engine::CallFunc::create([self, percent, multiplier, senior] {
                                                     if (auto scene = self.lock())
                                                         scene->openRoomLottery(percent, multiplier, senior);
                                                 }),
                                                 engine::RemoveSelf::create()));
    };
    const auto& marks = timeline->getEventFrames();
    if (std::any_of(marks.begin(), marks.end(), [](const auto& m) { return m.event == kAniEnd; })) {
        // The hook gets the timeline's other events too, hence the test for the name and for a
        // null frame.
        timeline->setFrameEventCallFunc([open](engine::layout::EventFrame* frame) {
            if (frame && frame->getEvent() == kAniEnd) open();
        });
    } else {
        // Without its end event the opening would never give way to the wheels.
        GC_WARN("GameScene: {} has no \"aniEnd\"; the wheels follow its length", kRoomLotteryStart);
        // open() adds its own delay, so an opening of 2 seconds gives way to the wheels after 3.
        node->runAction(engine::Sequence::create(engine::DelayTime::create(timeline->getDurationInSeconds()),
                                                 engine::CallFunc::create(open)));
    }
    // Played last, once the hook is in place, so an early event is not missed.
    timeline->play("ani", false);
}

void GameScene::openRoomLottery(int64_t percent, int64_t multiplier, bool senior) {
    auto layer = LayerRoomLottery::create(percent, multiplier, senior);
    addChild(layer.get(), 3);
    layer->show();
    // While this reference is alive, handleUpdatePoolWealth() leaves the pool counter alone.
    _layerRoomLottery = core::WeakRef<LayerRoomLottery>(layer.get());
}

void GameScene::handleEndRoomLottery(int viewId, const std::string& amountText) {
    if (viewId == _myViewId) {
        // An end during the opening animation: the wheels never open.
        if (auto opening = _roomLotteryOpening.lock()) opening->removeFromParent();
        // The music goes back to the battle's only if the wheels had opened; an end during the
        // opening leaves it as it is.
        if (auto layer = _layerRoomLottery.lock()) {
            layer->hide();
            GameSoundMgr::playBackSnd(backMusic());
        }
        // Must come before the pool update below, which returns at once while this reference still
        // holds a living layer.
        _layerRoomLottery = {};
        _autoFire = _isWantingToAutoFire;
        // The end's text does double duty: it sets the pool counter here and goes to the staging
        // as the seat's result.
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
        // An empty text counts as 0. Text that does not start with a number, or a number too large
        // for the type, throws and leaves the counter unchanged.
        amount = poolText.empty() ? 0 : std::stoll(poolText);
    } catch (const std::exception&) {
        GC_WARN("GameScene: prize pool \"{}\" is not a number", poolText);
        return;
    }
    // The digit count comes from the text and not from the number, so leading zeros keep their
    // places: "001250" gives six digits and the amount 1250.
    _nodeBonusPool->initializeNode(static_cast<int>(poolText.size()));
    _nodeBonusPool->setBonusPoolsGold(amount);
}

void GameScene::handleRequestRoomLotteryResult(int viewId, const core::Json& records) {
    // The record layer exists only after initRoomLottery(), so a result without it is dropped.
    if (viewId != _myViewId || !_layerLotteryRecord) return;
    _layerLotteryRecord->showRecordList(records);
    _layerLotteryRecord->show();
}

// A room with a prize pool: its record layer and the pool counter on the
// main panel, whose tap asks the server for the winners.
void GameScene::initRoomLottery() {
    // A second call would add another record layer and look for a placeholder that is already
    // replaced.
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
            // The client is tested at the tap, not at set-up. The answer is shown by
            // handleRequestRoomLotteryResult().
            if (_client) _client->sendRequestRoomLotteryResult();
        });
}

}  // namespace marlinor
