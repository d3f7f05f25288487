#pragma once
// A rune with a cool-down: a radial sweep (the layout's "shadow" turned into
// a progress timer) runs down to 0, then taps are enabled and the "effect"
// blinks once. Taps stay disabled from construction until the first
// cool-down has run out. With auto-use on, the rune is used each time it
// becomes ready. A tap starts the whole cool-down, plays the click sound and
// calls the tap callback.
#include <functional>
#include <optional>

#include "engine/scene/ProgressTimer.h"
#include "marlinor/Game/views/SkillRunes/BtnRuneBase.h"

namespace marlinor {

class CDButton : public BtnRuneBase {
public:
    static constexpr double kDefaultCDTime = 10;
    static constexpr double kBlinkTime = 1;
    static constexpr int kCoolDownTag = 0xCD1;

    static core::RefPtr<CDButton> create(int64_t runeId, int type = TYPE_CD);
    CDButton(int64_t runeId, int type);

    void setCDTime(double seconds) { _cdTime = seconds; }
    double getCDTime() const { return _cdTime; }
    // Starts a cool-down of remaining seconds (the whole length when not given).
    void coolDown(std::optional<double> remaining = std::nullopt);
    // The ready blink: the effect fades out over one second.
    void showBtnEffect();
    void addQuickClickCallback(std::function<void()> fn) { _onClick = std::move(fn); }
    // Switching auto-use on while ready uses the rune at once.
    void setAuto(bool on);
    bool isAuto() const { return _auto; }

    bool isTapEnabled() const { return _tapEnabled; }
    bool isCoolingDown() const;
    engine::ProgressTimer* getProgress() const { return _progress.get(); }
    double getBlinkTime() const { return _blinkTime; }

    void update(double dt) override;

protected:
    void initUI(int64_t runeId, int type) override;
    void registEvents() override;
    void onBtnQuickClick() override;
    void callQuickClick();

private:
    void onCoolDownEnd();

    bool _auto = false;
    bool _autoUsing = false;
    double _cdTime = kDefaultCDTime;
    bool _tapEnabled = false;
    double _blinkTime = 0;
    double _blinkTimeStart = 0;
    std::function<void()> _onClick;
    engine::Node* _effect = nullptr;
    core::RefPtr<engine::ProgressTimer> _progress;
};

}  // namespace marlinor
