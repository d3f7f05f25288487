#pragma once
// The score lottery's card draw: six face-down cards of the level are
// shuffled, the player picks one and sees the reward the server drew on it
// (the others show the level's other rewards), then may stake it at most
// twice in a double-or-nothing draw, or finish. Made for one draw; it removes
// itself when its hide ends.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/Value.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Game/views/ScoreLottery/RewardCard.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryConfig.h"

namespace engine::ui {
class Text;
}

namespace marlinor {

class CardLotteryLayer : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/score_lottery/lottery_card_layer.csb";
    static constexpr const char* kCountdownSound = "sunvaleSound/draw_countdown.mp3";
    static constexpr const char* kShuffleSound = "sunvaleSound/draw_shuffle.mp3";
    static constexpr const char* kFlopSound = "sunvaleSound/draw_flop.mp3";
    static constexpr int kCardCount = 6;

    enum class State { Start, Shuffling, Choose, Waiting, Revealing, DoubleOffer, Finish, Closing };

    // The configuration is the protocol client's score-lottery table (JSON).
    static core::RefPtr<CardLotteryLayer> create(const core::Value& config);
    CardLotteryLayer();

    void reset(int level);
    void setRewardInfo(int64_t item, int64_t amount);
    void setLotteryConfig(const core::Value& config);
    // The server's answer to a double.
    void handleShowDouble(bool won, bool again);
    // Called when the hide has ended, just before the layer removes itself
    // (the battle forgets its reference here).
    void setHideEndEvent(std::function<void()> fn) { _hideEndEvent = std::move(fn); }

    // A second hide while closing changes nothing.
    void hide() override;

    // For the battle and tests.
    State getState() const { return _state; }
    int getCurLevel() const { return _curLevel; }
    RewardCard* getCard(int position) const;
    std::optional<int> getDoubleCount() const { return _doubleCount; }
    int getPickedPosition() const { return _pickedPos; }

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;
    void onShowEnd() override;
    void onHideEnd() override;
    void update(double dt) override;

private:
    void enterState(State state);
    engine::Node* panelNode(const char* name) const;
    // The countdown of the named tip panel, and what runs when it is out.
    void startCountdown(const char* panel, double seconds, std::function<void()> onExpiry);
    void stopCountdown();
    void onStart();
    void shuffle();
    void pickCard(int position);
    void onDouble();
    void onFinish();
    void reveal();
    void layOutCards(const std::vector<LotteryEntry>& deck, int picked);
    // Runs fn after delay seconds as one of the layer's timed sequences.
    void after(double delay, std::function<void()> fn);
    void stopTimedSequences();

    core::Value _config;
    ScoreLotteryConfig _lottery;
    std::array<RewardCard*, kCardCount> _cards{};
    std::function<void()> _hideEndEvent;
    core::RefPtr<engine::layout::ActionTimeline> _layerAni;

    State _state = State::Start;
    int _curLevel = 1;
    int64_t _rewardItem = 0;
    int64_t _rewardAmount = 0;
    bool _cardsTakeTaps = false;
    bool _isDoubleDraw = false;
    bool _isShuffling = false;
    int _pickedPos = 0;
    std::optional<int> _doubleCount;

    std::optional<double> _remaining;  // the countdown, while one runs
    int64_t _shownSeconds = 0;
    engine::ui::Text* _countdownText = nullptr;
    std::function<void()> _onExpiry;
};

}  // namespace marlinor
