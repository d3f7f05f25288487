/*
 * Plays a card draw as a chain of states: start, shuffle, choice, reveal, then an offer to double
 * or the finish. enterState shows a state's panel and starts its countdown if it has one; update
 * runs the countdown and calls a handler at its end. after schedules the steps in between under
 * one tag, so reset and hide can cancel them. A first draw is matched against the reward from
 * setRewardInfo, which must be set before the pick; a double draw asks the server and waits for
 * handleShowDouble. _cardsTakeTaps opens when a shuffle ends and closes with the pick.
 */
#include "marlinor/Game/views/ScoreLottery/CardLotteryLayer.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Random.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"

namespace marlinor {

using namespace engine;
using engine::layout::seekWidget;

namespace {

// Every delayed step of the draw carries this tag, so one call stops them all.
constexpr int kTimedTag = 0x5c0e;
// When this runs out the draw starts by itself.
constexpr double kStartSeconds = 10;
// No answer within this time counts as finishing.
constexpr double kDoubleOfferSeconds = 10;
// After this a random card is picked for the player.
constexpr double kChooseSeconds = 5;
constexpr double kFlipStep = 0.1;
constexpr double kShuffleAniDelay = 0.7;
// Cards can be picked 0.7 + 2 = 2.7 s after a shuffle begins.
constexpr double kShuffleTime = 2;
constexpr double kOthersRevealDelay = 1.2;
// Has to stay above kOthersRevealDelay, or the next panel comes up before the other cards turn.
constexpr double kRevealTime = 2;
constexpr double kDoubleShuffleDelay = 0.1;

// Null without a GameCore; the callers then leave the message out and go on with their own steps.
GameClient* gameClient() {
    GameCore* core = GameCore::getInstance();
    return core ? core->getGameClient() : nullptr;
}

}  // namespace

core::RefPtr<CardLotteryLayer> CardLotteryLayer::create(const core::Value& config) {
    return LayerBase::create<CardLotteryLayer>({config});
}

CardLotteryLayer::CardLotteryLayer() : LayerBase(LayerClassFields{kLayout, {0, 0, 0, 0}, false, true}) {}

void CardLotteryLayer::initData(const core::Args& args) { setLotteryConfig(core::arg(args, 0)); }

// Changes no card on screen: the new rewards show when reset, a pick or a double lays out the
// cards again.
void CardLotteryLayer::setLotteryConfig(const core::Value& config) {
    _config = config;
    _lottery = ScoreLotteryConfig::fromValue(config);
}

void CardLotteryLayer::initUI(const core::Args&) {
    Node* root = getRootNode();
    _layerAni = layout::LayoutLoader::createTimeline(kLayout);
    root->runAction(_layerAni);

    // Positions count from 1 and _cards from 0, here and in the rest of the class. initData must
    // have read the config by now, as the cards take the rewards of level 1 at once.
    for (int i = 1; i <= kCardCount; ++i) {
        auto* panel = seekWidget<ui::Widget>(root, "card_panel_" + std::to_string(i));
        panel->setTouchEnabled(true);
        panel->addClickEventListener([this, i](core::Ref*) { pickCard(i); });
        seekWidget<Node>(panel, "card");
        auto card =
            Utility::replaceNodeByName(panel, "card", 0, [] { return core::RefPtr<Node>(RewardCard::create().get()); });
        _cards[i - 1] = static_cast<RewardCard*>(card.get());
        _cards[i - 1]->reset(_lottery.reward(1, i));
    }

    Node* startPanel = seekWidget<Node>(root, "start_panel");
    Node* doublePanel = seekWidget<Node>(root, "double_panel");
    Node* finishPanel = seekWidget<Node>(root, "finish_panel");
    seekWidget<Node>(root, "choose_panel");
    for (Node* panel : {startPanel, doublePanel, finishPanel}) seekWidget<ui::Text>(panel, "count_down");
    seekWidget<ui::Text>(seekWidget<Node>(root, "choose_panel"), "count_down");
    seekWidget<ui::Widget>(startPanel, "start_btn");
    seekWidget<ui::Widget>(doublePanel, "double_btn");
    seekWidget<ui::Widget>(doublePanel, "finish_btn");
    seekWidget<ui::Widget>(finishPanel, "finish_btn");
    Utility::addClickEventForChild(startPanel, "start_btn", [this] { onStart(); });
    Utility::addClickEventForChild(doublePanel, "double_btn", [this] { onDouble(); });
    Utility::addClickEventForChild(doublePanel, "finish_btn", [this] { onFinish(); });
    Utility::addClickEventForChild(finishPanel, "finish_btn", [this] {
        panelNode("finish_panel")->setVisible(false);
        onFinish();
    });
    scheduleUpdate();
}

engine::Node* CardLotteryLayer::panelNode(const char* name) const { return seekWidget<Node>(getRootNode(), name); }

RewardCard* CardLotteryLayer::getCard(int position) const {
    if (position < 1 || position > kCardCount) return nullptr;
    return _cards[position - 1];
}

// ---- driven by the battle ----

void CardLotteryLayer::reset(int level) {
    // A level out of range is pulled to the nearest valid one, as later reward lookups use
    // _curLevel without another check.
    _curLevel = std::clamp(level, 1, ScoreLotteryConfig::kLevelCount);
    _isDoubleDraw = false;
    _cardsTakeTaps = false;
    for (int i = 1; i <= kCardCount; ++i) _cards[i - 1]->reset(_lottery.reward(_curLevel, i));
    panelNode("choose_panel")->setVisible(false);
    panelNode("double_panel")->setVisible(false);
    panelNode("finish_panel")->setVisible(false);
    stopTimedSequences();
    // A shuffle whose end was just stopped must not block the next one.
    _isShuffling = false;
}

void CardLotteryLayer::setRewardInfo(int64_t item, int64_t amount) {
    _rewardItem = item;
    _rewardAmount = amount;
}

void CardLotteryLayer::onShowEnd() { enterState(State::Start); }

void CardLotteryLayer::hide() {
    if (_state == State::Closing) return;
    stopCountdown();
    // Steps still pending would otherwise call enterState and take the layer out of Closing.
    stopTimedSequences();
    _cardsTakeTaps = false;
    _state = State::Closing;
    LayerBase::hide();
}

void CardLotteryLayer::onHideEnd() {
    if (_hideEndEvent) _hideEndEvent();
}

// ---- states and the countdown ----

void CardLotteryLayer::enterState(State state) {
    _state = state;
    panelNode("start_panel")->setVisible(state == State::Start);
    panelNode("double_panel")->setVisible(state == State::DoubleOffer);
    panelNode("choose_panel")->setVisible(state == State::Choose);
    panelNode("finish_panel")->setVisible(state == State::Finish);
    switch (state) {
        case State::Start:
            startCountdown("start_panel", kStartSeconds, [this] { onStart(); });
            break;
        case State::DoubleOffer:
            startCountdown("double_panel", kDoubleOfferSeconds, [this] { onFinish(); });
            break;
        case State::Choose:
            // The random pick goes through pickCard like a tap, so the same gate and steps hold
            // for it.
            startCountdown("choose_panel", kChooseSeconds,
                           [this] { pickCard(static_cast<int>(core::theRandom().between(1, kCardCount))); });
            break;
        default:
            break;
    }
}

void CardLotteryLayer::startCountdown(const char* panel, double seconds, std::function<void()> onExpiry) {
    _countdownText = seekWidget<ui::Text>(panelNode(panel), "count_down");
    _remaining = seconds;
    _shownSeconds = static_cast<int64_t>(std::ceil(seconds));
    _countdownText->setString(std::to_string(_shownSeconds));
    _onExpiry = std::move(onExpiry);
}

void CardLotteryLayer::stopCountdown() {
    // An empty _remaining is what makes update idle.
    _remaining.reset();
    _onExpiry = nullptr;
}

void CardLotteryLayer::update(double dt) {
    if (!_remaining) return;
    // Frame steps add up to a little above or below a whole second; a
    // remainder this small is the end, not one more frame.
    constexpr double kEpsilon = 1e-9;
    double left = *_remaining - dt;
    if (left < kEpsilon) left = 0;
    _remaining = left;
    const auto rounded = static_cast<int64_t>(std::ceil(left));
    if (rounded != _shownSeconds) {
        _shownSeconds = rounded;
        _countdownText->setString(std::to_string(rounded));
        GameSoundMgr::playEffect(kCountdownSound);
    }
    if (left > 0) return;
    // stopCountdown clears the handler, so it is moved out first. It runs last, so it may start a
    // new countdown without having it wiped.
    auto expiry = std::move(_onExpiry);
    stopCountdown();
    if (expiry) expiry();
}

// ---- the draw ----

void CardLotteryLayer::onStart() {
    stopCountdown();
    _cardsTakeTaps = false;
    panelNode("start_panel")->setVisible(false);
    shuffle();
}

void CardLotteryLayer::shuffle() {
    if (_isShuffling) return;
    for (const char* panel : {"start_panel", "double_panel", "choose_panel", "finish_panel"})
        panelNode(panel)->setVisible(false);
    _isShuffling = true;
    _state = State::Shuffling;
    for (int i = 1; i <= kCardCount; ++i) {
        core::WeakRef<RewardCard> card(_cards[i - 1]);
        // The cards turn over one after another, the first at 0.1 s, the second at 0.2 s; a card
        // gone by then is skipped.
        after(kFlipStep * i, [card] {
            if (auto c = card.lock()) c->playAni("front_to_back", false);
        });
    }
    after(kShuffleAniDelay, [this] {
        _layerAni->play("shuffleAni", false);
        GameSoundMgr::playEffect(kShuffleSound);
    });
    after(kShuffleAniDelay + kShuffleTime, [this] {
        for (RewardCard* card : _cards) card->playEffect(RewardCard::Effect::GoldenLight);
        _cardsTakeTaps = true;
        _isShuffling = false;
        enterState(State::Choose);
    });
}

void CardLotteryLayer::pickCard(int position) {
    // One pick per shuffle: a second tap finds the gate closed until the next shuffle has ended.
    if (!_cardsTakeTaps) return;
    stopCountdown();
    _cardsTakeTaps = false;
    panelNode("choose_panel")->setVisible(false);
    _pickedPos = position;
    if (_isDoubleDraw) {
        // Set before the message goes out, since handleShowDouble takes an answer only in this
        // state. No card turns until then.
        _state = State::Waiting;
        if (GameClient* client = gameClient()) client->sendStartDoubleLottery();
        return;
    }
    GameSoundMgr::playEffect(kFlopSound);
    std::vector<LotteryEntry> deck;
    for (int j = 1; j <= ScoreLotteryConfig::kRewardCount; ++j) deck.push_back(_lottery.reward(_curLevel, j));
    int drawn = 0;
    // The first reward with the same item and amount is the drawn one; entries that aren't present
    // never match.
    for (int j = 1; j <= ScoreLotteryConfig::kRewardCount && drawn == 0; ++j)
        if (deck[j - 1].present && deck[j - 1].item == _rewardItem && deck[j - 1].num == _rewardAmount) drawn = j;
    if (drawn == 0) {
        // The server's reward is none of the level's: the picked card still
        // shows what was won, the others the level's first five rewards.
        GC_WARN("score lottery: drawn reward {} x{} is not one of level {}'s", _rewardItem, _rewardAmount, _curLevel);
        drawn = ScoreLotteryConfig::kRewardCount;
        deck[drawn - 1] = LotteryEntry{true, false, "", _rewardItem, _rewardAmount};
    }
    layOutCards(deck, drawn);
    reveal();
    after(kRevealTime, [this] { enterState(State::DoubleOffer); });
}

// The picked card gets the drawn entry and the rest fill the other cards in deck order. With card
// 2 picked and entry 3 drawn, card 2 shows entry 3, card 1 entry 1, card 3 entry 2 and card 4
// entry 4. Entries left over after the last card are not shown.
void CardLotteryLayer::layOutCards(const std::vector<LotteryEntry>& deck, int picked) {
    _cards[_pickedPos - 1]->reset(deck[picked - 1]);
    int cursor = 1;
    for (int e = 1; e <= static_cast<int>(deck.size()); ++e) {
        if (e == picked) continue;
        if (cursor == _pickedPos) ++cursor;
        if (cursor > kCardCount) break;
        _cards[cursor - 1]->reset(deck[e - 1]);
        ++cursor;
    }
}

// The picked card turns at once and the others 1.2 s later. layOutCards must have run before, or
// the cards would turn up their old rewards.
void CardLotteryLayer::reveal() {
    _state = State::Revealing;
    _cards[_pickedPos - 1]->playAni("golden_to_front", false);
    for (int i = 1; i <= kCardCount; ++i) {
        if (i == _pickedPos) continue;
        core::WeakRef<RewardCard> card(_cards[i - 1]);
        after(kOthersRevealDelay, [card] {
            if (auto c = card.lock()) c->playAni("blue_to_front", false);
        });
    }
}

void CardLotteryLayer::onDouble() {
    stopCountdown();
    _cardsTakeTaps = false;
    // The first double sets the count to 0 and the next to 1. Only at 0 are the double cards laid
    // out here, and only at 0 can handleShowDouble offer another.
    _doubleCount = _doubleCount ? *_doubleCount + 1 : 0;
    _isDoubleDraw = true;
    panelNode("double_panel")->setVisible(false);
    if (*_doubleCount == 0)
        for (int i = 1; i <= kCardCount; ++i) _cards[i - 1]->reset(_lottery.doubleCard(i));
    after(kDoubleShuffleDelay, [this] { shuffle(); });
}

void CardLotteryLayer::handleShowDouble(bool won, bool again) {
    // Only the answer to a pick of this draw turns cards; a late or repeated
    // one would flip cards of a later state.
    if (_state != State::Waiting) {
        GC_WARN("score lottery: double answer outside a double draw's wait ignored");
        return;
    }
    GameSoundMgr::playEffect(kFlopSound);
    std::vector<LotteryEntry> deck;
    for (int i = 1; i <= kCardCount; ++i) deck.push_back(_lottery.doubleCard(i));
    // The picked card shows entry 2 for a win and entry 1 for a loss; the other double cards fill
    // the rest.
    layOutCards(deck, won ? 2 : 1);
    reveal();
    after(kRevealTime, [this, again] { enterState(again && _doubleCount == 0 ? State::DoubleOffer : State::Finish); });
}

void CardLotteryLayer::onFinish() {
    stopCountdown();
    // Once Closing is set, by an earlier finish or by a hide from outside, no end message goes
    // out.
    if (_state == State::Closing) return;
    if (GameClient* client = gameClient()) client->sendEndScoreLottery();
    hide();
}

// ---- timing ----

void CardLotteryLayer::after(double delay, std::function<void()> fn) {
    auto step = Sequence::create(DelayTime::create(delay), CallFunc::create(std::move(fn)));
    // Without the tag stopTimedSequences wouldn't find the step, and it would still run after a
    // reset or hide.
    step->setTag(kTimedTag);
    runAction(step);
}

void CardLotteryLayer::stopTimedSequences() { stopAllActionsByTag(kTimedTag); }

}  // namespace marlinor
