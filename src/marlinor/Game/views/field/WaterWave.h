#pragma once
// The water surface of session 2: a sprite drawn with the water-wave shader,
// its normal map repeating on both axes.
#include "core/Ref.h"
#include "engine/scene/Sprite.h"

namespace marlinor {

class WaterWave : public engine::Sprite {
public:
    static constexpr const char* kPicture = "marlinor/game/images/shader/T_WaterWave_P.png";
    static constexpr const char* kNormalMap = "marlinor/game/images/shader/T_WaterWave_N.jpg";
    static constexpr const char* kVertexShader = "marlinor/game/images/shader/WaterWave.vsh";
    static constexpr const char* kFragmentShader = "marlinor/game/images/shader/WaterWave.fsh";

    static core::RefPtr<WaterWave> create(const engine::Size& size, const engine::Vec2& centre);
};

}  // namespace marlinor
