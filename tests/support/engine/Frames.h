#pragma once
// What every harness does with the director: frames on the manual clock, the
// running scene, and the player's tap and back key.
#include "engine/scene/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine::test {

// Frames of at most 1/60 s until seconds have passed.
void advanceFrames(double seconds);
// The running scene, made empty first when there is none.
Scene* runningScene();
// A press and release of touch 0 at a point in design space.
void tapAt(const Vec2& point);
// A press and release of the device back key.
void pressBackKey();

}  // namespace engine::test
