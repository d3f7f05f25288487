/*
 * Turns the horizontal place of a touch into a value and reports it. A press sends
 * ON_SLIDEBALL_DOWN before slideTo sets the value, moves call slideTo again, and lifting sends
 * ON_SLIDEBALL_UP. The touch handlers hold a reference to the slider because a listener may
 * release it during an event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

core::RefPtr<Slider> Slider::create() { return core::make<Slider>(); }

Slider::Slider() { setTouchEnabled(true); }

void Slider::setPercent(int percent) { _percent = std::clamp(percent, 0, _maxPercent); }

void Slider::setMaxPercent(int max) {
    _maxPercent = std::max(1, max);
    setPercent(_percent);
}

void Slider::notify(EventType type) {
    if (_callback) {
        auto cb = _callback;
        cb(this, type);
    }
}

void Slider::slideTo(const Vec2& worldPoint) {
    double w = getContentSize().width;
    if (w <= 0) return;
    double x = convertToNodeSpace(worldPoint).x;
    // Rounds to the nearest step and pins touches beyond the ends. With a width of 200 and a
    // maximum of 5, x 130 gives 3.25 and so 3, while x 260 gives 5.
    int p = static_cast<int>(std::lround(std::clamp(x / w, 0.0, 1.0) * _maxPercent));
    if (p == _percent) return;
    _percent = p;
    notify(EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    core::RefPtr<Slider> self(this);
    if (!Widget::onTouchBegan(touch, event)) return false;
    notify(EventType::ON_SLIDEBALL_DOWN);
    slideTo(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    core::RefPtr<Slider> self(this);
    Widget::onTouchMoved(touch, event);
    slideTo(touch->getLocation());
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    core::RefPtr<Slider> self(this);
    Widget::onTouchEnded(touch, event);
    notify(EventType::ON_SLIDEBALL_UP);
}

void Slider::copySpecialProperties(const Widget& from) {
    const auto& s = static_cast<const Slider&>(from);
    _percent = s._percent; _maxPercent = s._maxPercent; _callback = s._callback;
    _bar = s._bar; _progress = s._progress; _ball = s._ball;
}

}  // namespace engine::ui
