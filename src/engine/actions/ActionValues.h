#pragma once
// What each simple action gives its node at a progress t in [0, 1]. The
// actions' own update() and the compact per-frame step of a running chain
// (ActionChain) both compute through these, so the two give the same bits.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/Geometry.h"

namespace engine::action_values {

// A relative move adds on top of whatever else moved the node since the last
// step (another move, a drag), so moves combine: the start follows those
// moves, and the result is the new previous position.
inline const Vec2& followed(const Vec2& position, Vec2& start, const Vec2& previous) {
    start += position - previous;
    return start;
}

inline Vec2 movedBy(const Vec2& position, Vec2& start, const Vec2& previous, const Vec2& delta, double t) {
    return followed(position, start, previous) + delta * (t == 1 ? 1 : t);
}

inline Vec2 movedTo(const Vec2& start, const Vec2& delta, const Vec2& end, double t) {
    return t == 1 ? end : start + delta * t;
}

inline double turnedBy(double start, double angle, double t) { return start + angle * (t == 1 ? 1 : t); }

inline double scaledTo(double start, double end, double t) { return t == 1 ? end : start + (end - start) * t; }

// std::lround (halves away from zero) without the library call every fade
// makes each frame: the cast truncates, and what it cuts off is exact. The
// carry is added, not branched on: which way a value rounds is as good as
// random from frame to frame.
inline long roundHalfAway(double v) {
    if (!(std::fabs(v) < 1e15)) return std::lround(v);
    const long whole = static_cast<long>(v);
    const double rest = v - static_cast<double>(whole);
    return whole + static_cast<long>(rest >= 0.5) - static_cast<long>(rest <= -0.5);
}

// A colour or opacity channel: rounded in between, exact at the end.
inline uint8_t channel(uint8_t from, uint8_t to, double t) {
    if (t == 1) return to;
    const double v = from + (static_cast<double>(to) - from) * t;
    return static_cast<uint8_t>(std::clamp(roundHalfAway(v), 0L, 255L));
}

}  // namespace engine::action_values
