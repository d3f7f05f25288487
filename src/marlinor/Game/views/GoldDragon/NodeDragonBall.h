#pragma once
// One dragon ball of the gold-dragon lottery: the ball with its glow, the
// effects before, at and after a pick, and the amount it shows once the
// picking is over (in 万 from 10000 on). A tap on the ball is the pick.
#include <functional>
#include <string>

#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class ImageView;
class ListView;
}  // namespace engine::ui

namespace marlinor {

class NodeDragonBall : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/goldDragon/nodeDragonBall.csb";
    static constexpr double kCharWidth = 25;
    static constexpr double kUnitWidth = 49;
    static constexpr double kRewardHeight = 33;
    static constexpr double kWan = 10000;

    static core::RefPtr<NodeDragonBall> create(double scale);
    explicit NodeDragonBall(double scale);

    void setClickEvent(std::function<void()> fn) { _onClick = std::move(fn); }
    // Whether a tap on the ball reaches the click event.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;

    // The ball as picked (glow after the pick, the pick effect once) or not
    // (greyed, still), with its amount.
    void showPicked(double amount);
    void showNotPicked(double amount);
    bool isPicked() const { return _picked; }
    double getBallScale() const { return _scale; }
    engine::Node* getRoot() const { return _root.get(); }

    // The amount as the ball writes it: in 万 from 10000 on, at most 14
    // significant digits, no trailing zeros, cut to five characters.
    static std::string formatAmount(double amount);

private:
    void initUI();
    void showAmount(double amount);

    double _scale = 1;
    bool _picked = false;
    std::function<void()> _onClick;
    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
    engine::ui::ImageView* _imgBall = nullptr;
    engine::Node* _sprBallEffectBottom = nullptr;
    engine::Node* _sprBallEffectTop = nullptr;
    engine::Node* _panelReward = nullptr;
    engine::ui::ListView* _listviewReward = nullptr;
    engine::Node* _numReward = nullptr;
    engine::Node* _imgWan = nullptr;
    engine::Node* _nodeBallEffectBeforeClick = nullptr;
    engine::Node* _nodeBallEffectAfterClick = nullptr;
    engine::Node* _nodeBallEffectClicked = nullptr;
};

}  // namespace marlinor
