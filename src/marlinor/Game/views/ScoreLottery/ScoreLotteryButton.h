#pragma once
// The battle's score-lottery button: the lottery score and the fish progress,
// and a tip panel that slides out (on a tap of the button, or for a while on
// each score message) and, tapped, opens the level chooser.
#include <functional>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryConfig.h"

namespace engine::ui {
class Widget;
}

namespace marlinor {

class ScoreLotteryButton : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/score_lottery/score_lottery_btn.csb";
    static constexpr double kDefaultTipSeconds = 6;
    static constexpr double kMoveTime = 0.3;
    static constexpr double kTipOutX = 150, kTipOutY = 50;
    static constexpr double kTipInX = 150, kTipInY = 170;

    // The configuration is the protocol client's score-lottery table (JSON).
    static core::RefPtr<ScoreLotteryButton> create(const core::Value& config);

    void setPanelClickEvent(std::function<void()> fn) { _panelClickEvent = std::move(fn); }
    void updateBtnInfo(int64_t score, int64_t fishCount, int64_t fishNeeded);
    // Ignored while the tip is out (its timer is not restarted).
    void showTipPanel(double seconds = kDefaultTipSeconds);
    void hideTipPanel();

    bool isTipShown() const { return _isTipShown; }
    // Enough fish and at least level 1's threshold.
    bool canDraw() const;

private:
    void init(const core::Value& config);
    void onLotteryBtn();
    void stopTipMoves();

    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _ani;
    engine::Node* _tipPanel = nullptr;
    engine::ui::Widget* _clickPanel = nullptr;
    engine::Node* _effectNode = nullptr;
    std::function<void()> _panelClickEvent;

    core::Value _config;
    ScoreLotteryConfig _lottery;
    bool _isTipShown = false;
    bool _hasInfo = false;  // no score message yet: nothing to draw with
    int64_t _score = 0;
    int64_t _fishCount = 0;  // the shown count: at most the fish needed
    int64_t _fishNeeded = 0;
};

}  // namespace marlinor
