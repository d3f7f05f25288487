/*
 * Connects two sliders to the sound manager and the stored settings, and two buttons to hooks set
 * from outside. A slider change is turned from percent into a 0 to 1 volume, stored and applied at
 * once, so there is no separate save step. show() goes the other way and sets the sliders from the
 * current volumes.
 */
#include "marlinor/Game/views/hud/SetupLayer.h"

#include <cmath>

#include "engine/layout/LayoutLoader.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using engine::layout::seekWidget;
using engine::ui::Slider;

SetupLayer::SetupLayer() : LayerBase(LayerClassFields{kLayout, {0, 0, 0, 0}, false}) {}

// show() uses both slider pointers unchecked, so this must have run by then.
void SetupLayer::initUI(const core::Args&) {
    engine::Node* root = getRootNode();
    _sliderBg = seekWidget<Slider>(root, "slider_bg_volum");
    _sliderEffect = seekWidget<Slider>(root, "slider_effect_volum");
    _sliderBg->addEventListener([this](core::Ref*, Slider::EventType type) {
        if (type != Slider::EventType::ON_PERCENTAGE_CHANGED) return;
        // Dividing by 100.0 keeps the fraction: 35 becomes 0.35, where an integer division would
        // give 0.
        const double volume = _sliderBg->getPercent() / 100.0;
        engine::UserDefault::getInstance()->setDoubleForKey(kBackVolumeKey, volume);
        GameSoundMgr::setBackSndVolume(volume);
    });
    _sliderEffect->addEventListener([this](core::Ref*, Slider::EventType type) {
        if (type != Slider::EventType::ON_PERCENTAGE_CHANGED) return;
        const double volume = _sliderEffect->getPercent() / 100.0;
        engine::UserDefault::getInstance()->setDoubleForKey(kEffectVolumeKey, volume);
        GameSoundMgr::setEffectVolume(volume);
    });
    seekWidget<engine::ui::Button>(root, "btnBook");
    seekWidget<engine::ui::Button>(root, "btnExit");
    seekWidget<engine::ui::Button>(root, "btnContinue");
    Utility::addClickEventForChild(root, "btnBook", [this] { onBtnBook(); });
    Utility::addClickEventForChild(root, "btnExit", [this] { onBtnExit(); });
    Utility::addClickEventForChild(root, "btnContinue", [this] { hide(); });
}

void SetupLayer::show() {
    LayerBase::show();
    // Rounds because a product can land just under the whole number: 0.29 * 100 is slightly below
    // 29 and a plain cast would show 28.
    _sliderBg->setPercent(static_cast<int>(std::lround(GameSoundMgr::getBackSndVolume() * 100)));
    _sliderEffect->setPercent(static_cast<int>(std::lround(GameSoundMgr::getEffectVolume() * 100)));
}

void SetupLayer::onBtnBook() {
    // Without a hook the button does nothing and the panel stays open.
    if (!_eventBook) return;
    _eventBook();
    hide();
}

void SetupLayer::onBtnExit() {
    if (!_eventExit) return;
    _eventExit();
    hide();
}

}  // namespace marlinor
