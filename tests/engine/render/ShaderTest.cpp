/*
 * Checks how shader programs are built from a pair of files or source texts, how the shared cache
 * keeps them by name, and how uniform values reach nodes through a state object. Each test makes a
 * ScratchFolder first, because its constructor points the shared file utilities at the folder
 * where the shader and texture files are then written, and relative names resolve there. Two
 * states can refer to one program while each holds its own values.
 */
#include <gtest/gtest.h>

#include "../cache/CacheFiles.h"
#include "engine/cache/TextureCache.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/scene/Node.h"

using namespace engine;
using enginetest::ScratchFolder;

TEST(GLProgram, MadeFromBothShaderFilesOrNotAtAll) {
    ScratchFolder dir;
    ScratchFolder::put(dir.res() + "shader/WaterWave.vsh", "attribute vec4 a_position; void main() {}");
    ScratchFolder::put(dir.res() + "shader/WaterWave.fsh", "uniform sampler2D u_normalMap; void main() {}");
    // This file exists but has no source in it, so the refusal below is a different case from the
    // missing file; both must give no program.
    ScratchFolder::put(dir.res() + "shader/empty.fsh", "");

    auto wave = GLProgram::createWithFilenames("shader/WaterWave.vsh", "shader/WaterWave.fsh");
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->getFragmentSource(), "uniform sampler2D u_normalMap; void main() {}");
    EXPECT_EQ(wave->getVertexFile(), "shader/WaterWave.vsh");
    EXPECT_FALSE(GLProgram::createWithFilenames("shader/WaterWave.vsh", "shader/missing.fsh"));
    EXPECT_FALSE(GLProgram::createWithFilenames("shader/WaterWave.vsh", "shader/empty.fsh"));
    EXPECT_FALSE(GLProgram::createWithByteArrays("void main() {}", ""));

    GLProgramCache* cache = GLProgramCache::getInstance();
    cache->addGLProgram(wave, "shadow");
    cache->addGLProgram(nullptr, "shadow");
    EXPECT_EQ(cache->getGLProgram("shadow"), wave.get()) << "a failed program does not replace a good one";
    GLProgramCache::destroyInstance();
    EXPECT_EQ(cache->getGLProgram("shadow"), nullptr);
}

TEST(GLProgramState, EachSpriteKeepsItsOwnUniforms) {
    ScratchFolder dir;
    ScratchFolder::put(dir.res() + "T_WaterWave_N.jpg", enginetest::jpegBytes(256, 256));
    auto program = GLProgram::createWithByteArrays("void main() {}", "void main() {}");
    auto normalMap = TextureCache::getInstance()->addImage("T_WaterWave_N.jpg");
    ASSERT_TRUE(normalMap);

    auto waveA = Node::create(), waveB = Node::create(), plain = Node::create();
    auto stateA = GLProgramState::create(program.get());
    stateA->setUniformTexture("u_normalMap", normalMap.get());
    stateA->setUniformVec2("vCenterPos", {682, 384});
    stateA->setUniformVec2("vContentSize", {1364, 768});
    stateA->applyTo(waveA.get());
    auto stateB = GLProgramState::create(program.get());
    stateB->setUniformVec2("vCenterPos", {10, 20});
    stateB->applyTo(waveB.get());

    GLProgramState* a = GLProgramState::of(waveA.get());
    ASSERT_EQ(a, stateA.get());
    EXPECT_EQ(a->getGLProgram(), program.get());
    EXPECT_EQ(*a->getUniform("vCenterPos")->asVec2(), Vec2(682, 384));
    EXPECT_EQ(*GLProgramState::of(waveB.get())->getUniform("vCenterPos")->asVec2(), Vec2(10, 20));
    // Both states use the same program, yet the texture set on the first must not show up in the
    // second, where the name was never set.
    EXPECT_EQ(GLProgramState::of(waveB.get())->getUniform("u_normalMap"), nullptr);
    EXPECT_EQ(GLProgramState::of(plain.get()), nullptr) << "a node without a state draws the default way";
    EXPECT_EQ(a->getUniform("vCenterPos")->asTexture(), nullptr) << "a value is read only as its own kind";

    // The sampler keeps its texture through the cache purge of a battle's end.
    TextureCache::getInstance()->removeAllTextures();
    // With the cache emptied and the test's own reference dropped, the uniform's reference has to
    // keep the texture alive for the reads that follow.
    normalMap.reset();
    ASSERT_TRUE(a->getUniform("u_normalMap")->asTexture());
    EXPECT_EQ(a->getUniform("u_normalMap")->asTexture()->getPixelsWide(), 256);
    // A null texture removes the entry, so the lookup itself gives null and not a uniform holding
    // nothing.
    a->setUniformTexture("u_normalMap", nullptr);
    EXPECT_EQ(a->getUniform("u_normalMap"), nullptr);

    EXPECT_EQ(GLProgramState::create(nullptr), nullptr);
}
