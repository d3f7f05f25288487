#pragma once
// One reward of the score-lottery chooser: its picture and its amount, with a
// jump animation.
#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryConfig.h"

namespace engine::ui {
class ImageView;
class Text;
}  // namespace engine::ui

namespace marlinor {

class RewardBall : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/score_lottery/lottery_ball.csb";
    static constexpr const char* kImageFolder = "marlinor/game/images/score_lottery/lottery_layer/";

    static core::RefPtr<RewardBall> create();

    // An absent reward leaves the ball empty (no picture, no amount).
    void reset(const LotteryEntry& reward);
    void playJumpAni();

private:
    void init();

    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _ani;
    engine::ui::ImageView* _itemPic = nullptr;
    engine::ui::Text* _itemNum = nullptr;
};

}  // namespace marlinor
