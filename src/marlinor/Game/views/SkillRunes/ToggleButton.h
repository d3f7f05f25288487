#pragma once
// A rune switch: locked or not, and on or off. A tap on a locked switch
// reports STATUS_LOCK (the panel offers the unlocking pack); otherwise it
// flips the on flag and reports STATUS_ON or STATUS_Off. The tap changes
// neither the effect nor the lock: the panel decides.
//
// The auto-lock trial: a count-down of the trial's seconds left, shown in
// "textRemainTime"; when it runs out the switch locks and one lock-off goes
// to the server. At most one count-down runs, and it ends when the button
// leaves the scene.
#include <cstdint>
#include <functional>
#include <string>

#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/SkillRunes/BtnRuneBase.h"

namespace marlinor {

class ToggleButton : public BtnRuneBase {
public:
    static constexpr int STATUS_LOCK = 1;
    static constexpr int STATUS_ON = 2;
    static constexpr int STATUS_Off = 3;
    static constexpr int kEffectTurnTag = 0x7067;
    static constexpr const char* kRemainTimeKey = "ToggleButton.remainTime";

    // client: where the trial's end sends its lock-off (none: nothing is sent).
    static core::RefPtr<ToggleButton> create(int64_t runeId, int type = TYPE_TOGGLE, GameClient* client = nullptr);
    ToggleButton(int64_t runeId, int type, GameClient* client);

    void setLock(bool locked);
    bool isLock() const { return _locked; }
    void setOn(bool on);
    bool isOn() const { return _on; }
    // The effect shown and turning 360 degrees a second, or hidden and still.
    void showBtnEffect(bool on);
    void setRemainTime(double seconds);
    // The trial's time background.
    void setRemainTimeShown(bool shown);
    bool isRemainTimeShown() const;
    // "%d小时%d分": whole hours, then whole minutes of the rest.
    static std::string getAutoLockRemainTimeStr(double seconds);
    // One step of the trial count-down.
    void updateRemainTime(double elapsed);
    // Starts the trial count-down from seconds, in place of a running one.
    void startRemainTimeCountDown(double seconds);
    void stopRemainTimeCountDown();
    bool isCountingDown() const;
    double getRemainTime() const { return _remainTime; }
    void addQuickClickCallback(std::function<void(int status)> fn) { _onClick = std::move(fn); }

    void onExit() override;

protected:
    void initUI(int64_t runeId, int type) override;
    void onBtnQuickClick() override;

private:
    core::WeakRef<GameClient> _client;
    bool _locked = false;
    bool _on = false;
    double _remainTime = 0;
    int64_t _shownSeconds = -1;
    std::function<void(int)> _onClick;
    engine::Node* _effect = nullptr;
    engine::Node* _lock = nullptr;
    engine::Node* _remainTimeBg = nullptr;
    engine::Node* _textRemainTime = nullptr;
};

}  // namespace marlinor
