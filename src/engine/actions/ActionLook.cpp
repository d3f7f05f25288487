#include "engine/actions/ActionLook.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// std::lround (halves away from zero) without the library call every fade
// makes each frame: the cast truncates, and what it cuts off is exact.
long roundHalfAway(double v) {
    if (!(std::fabs(v) < 1e15)) return std::lround(v);
    const long whole = static_cast<long>(v);
    const double rest = v - static_cast<double>(whole);
    if (rest >= 0.5) return whole + 1;
    if (rest <= -0.5) return whole - 1;
    return whole;
}

uint8_t channel(uint8_t from, uint8_t to, double t) {
    if (t == 1) return to;
    double v = from + (static_cast<double>(to) - from) * t;
    return static_cast<uint8_t>(std::clamp(roundHalfAway(v), 0L, 255L));
}
uint8_t shifted(uint8_t from, int by) { return static_cast<uint8_t>(std::clamp(from + by, 0, 255)); }
}  // namespace

core::RefPtr<FadeTo> FadeTo::create(double duration, uint8_t opacity) { return core::make<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(double t) {
    if (_target) _target->setOpacity(channel(_start, _end, t));
}

core::RefPtr<TintTo> TintTo::create(double duration, uint8_t r, uint8_t g, uint8_t b) {
    return core::make<TintTo>(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(double t) {
    if (!_target) return;
    _target->setColor({channel(_start.r, _end.r, t), channel(_start.g, _end.g, t), channel(_start.b, _end.b, t)});
}

core::RefPtr<TintBy> TintBy::create(double duration, int dr, int dg, int db) {
    return core::make<TintBy>(duration, dr, dg, db);
}

void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    _end = {shifted(_start.r, _dr), shifted(_start.g, _dg), shifted(_start.b, _db)};
}

}  // namespace engine
