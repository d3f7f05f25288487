#pragma once
// The gold-dragon lottery show: the dragon flies in with eight dragon balls;
// the player picks three within ten seconds (the rest are picked at random),
// the won wealth is shown split over the three picks and the five other balls
// show what they held; then the dragon leaves and the end is sent to the
// server. The wealth is the server's; the picks only decide which ball shows
// which amount. One layer serves every lottery of a battle: created hidden,
// started by startLottery and hidden again on the server's end message.
#include <cstdint>
#include <vector>

#include "core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Layer.h"

namespace engine {
class SkeletonNode;
}

namespace marlinor {

class NodeDragonBall;

class LayerGoldDragonLottery : public engine::Layer {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/goldDragon/layerGoldDragonLottery.csb";
    static constexpr const char* kDragon = "goldDragon";
    static constexpr const char* kMusic = "sunvaleSound/sl_bgm.mp3";
    static constexpr const char* kCountDownSound = "sunvaleSound/count_down.mp3";
    static constexpr const char* kPickSound = "sunvaleSound/sL_dj.mp3";
    static constexpr int kBallCount = 8;
    static constexpr int kPicks = 3;
    static constexpr double kTotalTime = 10;
    static constexpr double kIntroTime = 5;

    static core::RefPtr<LayerGoldDragonLottery> create();
    LayerGoldDragonLottery();

    // Starts a show for the server's wealth and its eight weights (the first
    // three belong to the picks).
    void startLottery(int64_t reward, std::vector<int32_t> weights);
    // Invisible, its touches no longer swallowed; kept for the next lottery.
    void hide();
    int64_t reward() const { return _wealth; }

    // What a test reads.
    int getRemainTimes() const { return _remainTimes; }
    double getRemainTime() const { return _remainTime; }
    const std::vector<int>& getPickedPositions() const { return _selectedPos; }
    const std::vector<int>& getRandomPositions() const { return _randomPos; }
    // Ball i, 1 to 8; null when the show has none.
    NodeDragonBall* getBall(int i) const;
    bool isEndSent() const { return _endSent; }

    void update(double dt) override;

private:
    void initUI();
    void onBallTap(int i);
    void endSelect();
    void finishLottery(int picksLeft);
    // The dragon flies out and the balls go.
    void leave();
    // Whatever a show left running stops; the dragon waits above the screen.
    void stopShow();
    void removeBalls();

    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
    core::RefPtr<engine::SkeletonNode> _dragon;
    core::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    engine::Node* _imgSelectTip = nullptr;
    engine::Node* _numCountDown = nullptr;
    engine::Node* _panelRemainTimes = nullptr;
    engine::Node* _numRemainTimes = nullptr;
    std::vector<engine::Node*> _ballPos;

    int64_t _wealth = 0;
    std::vector<double> _selectAmounts, _otherAmounts;
    int _remainTimes = kPicks;
    double _remainTime = kTotalTime;
    int _shownSecond = 0;
    bool _counting = false;
    bool _endSent = false;
    std::vector<core::RefPtr<NodeDragonBall>> _balls;
    std::vector<int> _selectedPos, _randomPos;
};

}  // namespace marlinor
