#pragma once
// Angles of the battle: degrees clockwise from straight up, so that a
// direction (x, y) has the angle atan2(x, y) and the angle a has the
// direction (sin a, cos a). Cannons, bullets and the lock trail share them.
#include <cmath>

#include "engine/scene/Geometry.h"

namespace marlinor::BattleAngle {

inline constexpr double kRadiansPerDegree = 0.01745329252;
inline constexpr double kDegreesPerRadian = 57.29577951;

inline double of(const engine::Vec2& d) { return std::atan2(d.x, d.y) * kDegreesPerRadian; }

inline engine::Vec2 direction(double degrees) {
    const double r = degrees * kRadiansPerDegree;
    return {std::sin(r), std::cos(r)};
}

// The same angle in (-180, 180].
inline double normalized(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

}  // namespace marlinor::BattleAngle
