#pragma once
// The battle's settings panel: the music and effect volumes, and the ways to
// the monster book and out of the battle.
#include <functional>

#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class Slider;
}

namespace marlinor {

class SetupLayer : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/setting/layerSetting.csb";
    static constexpr const char* kBackVolumeKey = "back_volum";
    static constexpr const char* kEffectVolumeKey = "effect_volum";

    SetupLayer();

    void setBtnBookEvent(std::function<void()> hook) { _eventBook = std::move(hook); }
    void setBtnExitEvent(std::function<void()> hook) { _eventExit = std::move(hook); }
    void show() override;

    engine::ui::Slider* getBgSlider() const { return _sliderBg; }
    engine::ui::Slider* getEffectSlider() const { return _sliderEffect; }

protected:
    void initUI(const core::Args& args) override;

private:
    void onBtnBook();
    void onBtnExit();

    engine::ui::Slider* _sliderBg = nullptr;
    engine::ui::Slider* _sliderEffect = nullptr;
    std::function<void()> _eventBook;
    std::function<void()> _eventExit;
};

}  // namespace marlinor
