#pragma once
// The room lottery the game server started for this player: a percent wheel
// for everybody and a multiplier wheel that only turns for senior VIP
// players. The server has drawn the prize already; the wheels only show it.
// The player spins (or the 30 s count-down spins by itself), then accepts,
// which tells the server the lottery may end. Each wheel carries its sector
// values (RoomLotteryConfig) as labels; once the last wheel has stopped the
// drawn prize stands under the wheels (`textPrize`). The battle scene hides the
// layer on the server's end message; the layer then removes itself.
#include <cstdint>
#include <string>
#include <vector>

#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class Widget;
}
namespace engine::layout {
class ActionTimeline;
}

namespace marlinor {

class LayerRoomLottery : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/roomLottery/layerRoomLottery.csb";
    static constexpr const char* kBackSound = "sunvaleSound/roomLotteryBg.mp3";
    static constexpr const char* kCountDownSound = "sunvaleSound/count_down.mp3";
    static constexpr const char* kTickSound = "sunvaleSound/turntable_rotation.mp3";
    static constexpr const char* kStopSound = "sunvaleSound/turntable_stop.mp3";
    static constexpr const char* kCoinSound = "sunvaleSound/Shaky_gold.mp3";
    static constexpr const char* kCoinParticle = "marlinor/game/images/particle/DropCoin.plist";
    static constexpr double kTimeLimit = 30;
    static constexpr double kVipWheelDelay = 6;    // the multiplier wheel starts after the percent wheel
    static constexpr double kAcceptDelay = 12;     // the accept button after the spin
    static constexpr double kVipAcceptDelay = 18;  // the same for a senior VIP
    static constexpr double kTurnStep = 0.7;       // each of the 3 speeding and 5 slowing steps of a spin
    static constexpr uint8_t kLockedGrey = 150;

    // (percent, multiplier x 100, senior-VIP flag), as the start message gives them.
    static core::RefPtr<LayerRoomLottery> create(int64_t percent, int64_t multiplierX100, bool isSeniorVip);

    LayerRoomLottery();

    // The base's show, then the opening: the lottery's music, the count-down
    // from 30, the multiplier wheel locked and greyed unless senior VIP.
    void show() override;

    // The spin, by the button or at the end of the count-down.
    void onBtnRotate();
    // Accepting the prize: only once the last wheel has stopped.
    void onBtnAcceptReward();

    // The angle from the wheel's zero mark to the middle of the first sector
    // holding value; a value not on the wheel counts as sector -1. The wheel
    // turns forward eight turns minus this angle, which brings that sector's
    // middle to the pointer. 0 for a wheel without sectors.
    static double sectorMiddle(const std::vector<double>& sectors, double value);
    // A sector's label ("25%", "×2.7") and the drawn prize's line
    // ("奖池 25%", "奖池 25% × 2.7").
    static std::string percentLabel(double value);
    static std::string timesLabel(double value);
    std::string prizeText() const;

    // For the battle and tests.
    int64_t getPercent() const { return _percent; }
    double getMultiplier() const { return _multiplier; }
    bool isSeniorVip() const { return _isSeniorVip; }
    bool isStarted() const { return _started; }
    bool isEnded() const { return _ended; }
    double getRemainTime() const { return _remainTime; }

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;
    void update(double dt) override;

private:
    struct Wheel {
        engine::Node* frame = nullptr;  // panelTurnTableNormal / panelTurnTableVip
        engine::Node* item = nullptr;   // the turning panelPercentItem / panelTimesItem
        engine::Node* beginAni = nullptr;
        const std::vector<double>* sectors = nullptr;
        int sectorAngle = 0;
        double lastTick = 0;
    };

    void spin(Wheel& wheel, double value, bool isLast);
    void onWheelStop(Wheel& wheel, bool isLast);
    void showCountDown(int seconds);
    static void labelSectors(Wheel& wheel, bool percent);

    int64_t _percent = 0;
    double _multiplier = 0;
    bool _isSeniorVip = false;
    bool _started = false;
    bool _ended = false;
    double _remainTime = kTimeLimit;
    int _shownSeconds = static_cast<int>(kTimeLimit);
    Wheel _percentWheel;
    Wheel _timesWheel;
    engine::Node* _numRemainTime = nullptr;
    engine::ui::Widget* _btnRotate = nullptr;
    engine::ui::Widget* _btnAcceptReward = nullptr;
    engine::Node* _nodeAddCoin = nullptr;
    engine::Node* _textPrize = nullptr;
};

}  // namespace marlinor
