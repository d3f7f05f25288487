#pragma once
// The launch countdown of the own bomb: whole seconds ticking down with a
// sound each second; when the time runs out it calls its hook once and stops.
#include <functional>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/GameSceneWidgets.h"

namespace marlinor {

class CountDownPanel : public engine::Node, public GameSceneWidgets::CountDown {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/bomb/countDown.csb";
    static constexpr const char* kTickSound = "sunvaleSound/count_down.mp3";
    static constexpr double kDefaultTime = 10;
    enum State { START = 0, PAUSE = 1, STOP = 2 };

    static core::RefPtr<CountDownPanel> create();
    CountDownPanel();

    void start(double seconds = kDefaultTime);
    void stop();
    void pause() { _state = PAUSE; }
    void resume() { _state = START; }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void showAndStart(double seconds = kDefaultTime);
    void hideAndStop();
    void setCountDownCallFunc(std::function<void()> hook) override { _countDownCallFunc = std::move(hook); }

    void update(double dt) override;
    State getState() const { return _state; }
    double getCurTime() const { return _curTime; }

private:
    void updateUITime();

    State _state = START;
    double _curTime = 0;
    std::function<void()> _countDownCallFunc;
    core::RefPtr<engine::Node> _root;
    engine::Node* _time = nullptr;
};

}  // namespace marlinor
