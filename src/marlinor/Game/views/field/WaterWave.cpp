/*
 * Builds the water sprite in two stages: picture and position first, then, if the shader program
 * could be made, a program state holding the normal map and the area it covers.
 */
#include "marlinor/Game/views/field/WaterWave.h"

#include "engine/cache/TextureCache.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"

namespace marlinor {

core::RefPtr<WaterWave> WaterWave::create(const engine::Size& size, const engine::Vec2& centre) {
    auto wave = core::make<WaterWave>();
    wave->setTexture(kPicture);
    wave->setPosition(centre);
    // Without its shader files the sprite draws plainly.
    if (auto program = engine::GLProgram::createWithFilenames(kVertexShader, kFragmentShader)) {
        auto state = engine::GLProgramState::create(program.get());
        // If the normal map does not load, only its uniform stays unset; the state is still
        // applied.
        if (auto normal = engine::TextureCache::getInstance()->addImage(kNormalMap)) {
            normal->setTexParameters({engine::TextureFilter::Linear, engine::TextureFilter::Linear,
                                      engine::TextureWrap::Repeat, engine::TextureWrap::Repeat});
            state->setUniformTexture("u_normalMap", normal.get());
        }
        state->setUniformVec2("vCenterPos", centre);
        // The size goes to the shader alone, so it has no effect on the plainly drawn sprite.
        state->setUniformVec2("vContentSize", engine::Vec2{size.width, size.height});
        state->applyTo(wave.get());
    }
    return wave;
}

}  // namespace marlinor
