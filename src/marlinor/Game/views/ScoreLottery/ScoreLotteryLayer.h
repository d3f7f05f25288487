#pragma once
// The score lottery's level chooser: six levels with six rewards each, the
// score and fish bars, and the start. It lives with the battle scene and is
// shown again and again; its hide is immediate and keeps it on the scene.
#include <array>
#include <functional>
#include <optional>

#include "core/Value.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Game/views/ScoreLottery/RewardBall.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryConfig.h"

namespace engine::ui {
class Widget;
}

namespace marlinor {

class ScoreLotteryLayer : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/score_lottery/score_lottery_layer.csb";
    static constexpr const char* kImageFolder = "marlinor/game/images/score_lottery/lottery_layer/";
    static constexpr double kBallJumpStep = 0.06;

    // The configuration is the protocol client's score-lottery table (JSON).
    static core::RefPtr<ScoreLotteryLayer> create(const core::Value& config);
    ScoreLotteryLayer();

    void setLotteryConfig(const core::Value& config);
    const core::Value& getLotteryConfig() const { return _config; }
    // The highest level the score reaches (1 when none); 1 before the first
    // score message.
    int getCurLevel() const { return _curLevel.value_or(1); }
    bool hasCurLevel() const { return _curLevel.has_value(); }

    void setBtnFishBookEvent(std::function<void()> fn) { _fishBookEvent = std::move(fn); }
    void setBtnStartEvent(std::function<void()> fn) { _startEvent = std::move(fn); }
    void updateScoreInfo(int64_t score, int64_t fishCount, int64_t fishNeeded);

    // Without animation; the chooser stays on the scene for the next use.
    void hide() override;

    // The level on show (the current one, or one the player browses to).
    int getShownLevel() const { return _shownLevel; }
    RewardBall* getRewardBall(int position) const;

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;
    void onShowEnd() override;

private:
    void showLevel(int level);
    void onBtnStart();
    void start();

    core::Value _config;
    ScoreLotteryConfig _lottery;
    std::array<engine::ui::Widget*, ScoreLotteryConfig::kLevelCount> _levelBtns{};
    std::array<RewardBall*, ScoreLotteryConfig::kRewardCount> _rewardBalls{};
    std::function<void()> _fishBookEvent;
    std::function<void()> _startEvent;
    int64_t _score = 0;
    int64_t _fishCount = 0;
    int64_t _fishNeeded = 0;
    std::optional<int> _curLevel;
    int _shownLevel = 1;
};

}  // namespace marlinor
