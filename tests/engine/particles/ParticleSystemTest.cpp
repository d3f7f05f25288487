/*
 * Exercises particle effects on a running scene: settings read from files, the life cycle of
 * emission and removal, cloning, use inside layouts, and the motion of single particles. Each test
 * gets small settings files in a scratch folder and a freshly reset Director. Time moves through
 * the fixture's run, in ticks of 0.1 s, and reaches a system only while it hangs in the scene. An
 * effect stops emitting first and is finished once its particles have died, so the tests check
 * these two moments separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/ScratchFolder.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include <nlohmann/json.hpp>

#include "engine/layout/LayoutLoader.h"
#include "engine/particles/ParticleLayoutKind.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

using namespace engine;
using enginetest::ScratchFolder;

namespace {

// A running scene on the real director, stepped in tenths of a second.
class ParticleSystemTest : public ::testing::Test {
protected:
    // The Director is one shared object, so it is reset before the test as well as after it. The
    // settings files are written last, before a test body creates any system.
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
        // Effects are requested as "GoldExplosion.plist" while the file on disk carries ".json" on
        // top of that name.
        ScratchFolder::put(dir.res() + "particle/GoldExplosion.plist.json",
                           R"({"duration": 0.5, "life": 1.0, "lifeVariance": 0.2, "maxParticles": 80,
                               "blendAdditive": true, "texture": "particle/gold.png"})");
        ScratchFolder::put(dir.res() + "particle/Trail.plist.json", R"({"duration": -1, "life": 2})");
        // Text where a number belongs, to show that such a file falls back to the defaults.
        ScratchFolder::put(dir.res() + "particle/bad.plist.json", R"({"duration": "long"})");
    }
    void TearDown() override { Director::getInstance()->reset(); }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest tick. A difference such as 1.2 - 0.9 comes out just
        // below 0.3, and plain truncation would run two ticks instead of three.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) Director::getInstance()->tick(0.1);
    }

    ScratchFolder dir;
    core::RefPtr<Scene> scene;
};

}  // namespace

TEST_F(ParticleSystemTest, SettingsComeFromTheFileOrFromDefaultsThatEnd) {
    struct Case {
        const char* file;
        double duration, life, lifeVar;
        bool additive;
    };
    // The unreadable file and the missing one give the same result: a duration and life of 1 and
    // no variance. A duration of -1 in Trail is read as DURATION_INFINITY.
    const std::vector<Case> cases = {
        {"particle/GoldExplosion.plist", 0.5, 1.0, 0.2, true},
        {"particle/Trail.plist", ParticleSystem::DURATION_INFINITY, 2, 0, false},
        {"particle/bad.plist", 1, 1, 0, false},
        {"particle/missing.plist", 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        auto p = ParticleSystem::create(c.file);
        // The requested name is kept even when no file could be read for it.
        EXPECT_EQ(p->getFile(), c.file);
        EXPECT_DOUBLE_EQ(p->getDuration(), c.duration) << c.file;
        EXPECT_DOUBLE_EQ(p->getLife(), c.life) << c.file;
        EXPECT_DOUBLE_EQ(p->getLifeVar(), c.lifeVar) << c.file;
        EXPECT_EQ(p->isBlendAdditive(), c.additive) << c.file;
        EXPECT_TRUE(p->isActive()) << "a new system emits: " << c.file;
    }
    EXPECT_EQ(ParticleSystem::create("particle/GoldExplosion.plist")->getSettings().texture, "particle/gold.png");
}

TEST_F(ParticleSystemTest, OneShotEffectRemovesItselfWhenItsLastParticleDies) {
    // A one-shot effect as the battle shows one: reset, placed, removed by
    // itself when finished, started. It emits for 0.5 s; its last particles
    // live up to 1.2 s longer.
    auto effect = ParticleSystem::create("particle/GoldExplosion.plist");
    effect->resetSystem();
    effect->setPosition(300, 200);
    scene->addChild(effect);
    effect->setAutoRemoveOnFinish(true);
    effect->start();
    run(0.4);
    EXPECT_TRUE(effect->isActive());
    run(0.1);
    EXPECT_FALSE(effect->isActive()) << "emission ends at the duration";
    // Brings the clock to 1.6 s. Emission ended at 0.5 s and the longest life is 1.0 + 0.2 s, so
    // the effect may last until 1.7 s, which the next tick reaches.
    run(1.1);
    EXPECT_EQ(effect->getParent(), scene.get()) << "its particles still live";
    run(0.1);
    EXPECT_TRUE(effect->isFinished());
    // The local pointer keeps the object alive after the scene has let go of it, so it can still
    // be questioned here.
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndStartBeginsAgain) {
    auto trail = ParticleSystem::create("particle/Trail.plist");  // emits until stopped
    trail->setLife(0.5);  // the bullet trail's shorter life
    trail->setBlendAdditive(false);
    scene->addChild(trail);
    run(5);
    EXPECT_TRUE(trail->isActive());
    trail->stopSystem();
    // With life set to 0.5 and no variance, the last particles are gone 0.5 s after the stop: not
    // yet at 0.4 s, but one tick later.
    run(0.4);
    EXPECT_FALSE(trail->isFinished());
    run(0.1);
    EXPECT_TRUE(trail->isFinished());
    EXPECT_EQ(trail->getParent(), scene.get()) << "kept when not set to remove itself";

    trail->start();
    EXPECT_TRUE(trail->isActive());
    EXPECT_FALSE(trail->isFinished());

    // Stopped before it ever emitted (a layout's effect stopped at once),
    // a system is finished; out of the scene its time stands still.
    auto held = ParticleSystem::create("particle/GoldExplosion.plist");
    scene->addChild(held);
    // No tick has passed since it was added, so there are no particles to wait for and the stop
    // finishes it at once.
    held->stopSystem();
    EXPECT_TRUE(held->isFinished());
    held->start();
    held->removeFromParent();
    // Three seconds are far more than the 0.5 s duration, so the system would have stopped
    // emitting had its clock been running.
    run(3);
    EXPECT_TRUE(held->isActive()) << "no time passed out of the scene";
}

TEST_F(ParticleSystemTest, ACloneKeepsTheEffectsSettings) {
    auto effect = ParticleSystem::create("particle/GoldExplosion.plist");
    effect->setAutoRemoveOnFinish(true);
    effect->setName("particleGoldExplosion");
    auto copy = effect->cloneTree();
    // cloneTree returns a plain node pointer. The cast proves that the copy is a particle system
    // and not just a node with the same name.
    auto* p = dynamic_cast<ParticleSystem*>(copy.get());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getName(), "particleGoldExplosion");
    EXPECT_EQ(p->getFile(), "particle/GoldExplosion.plist");
    EXPECT_DOUBLE_EQ(p->getDuration(), 0.5);
    EXPECT_TRUE(p->isAutoRemoveOnFinish());
}

TEST_F(ParticleSystemTest, LayoutsHoldEffectsByFileThatCodeFindsByName) {
    // Teaches the loader the "ParticleSystem" kind, so it has to come before the layout below is
    // loaded.
    registerParticleLayoutKind();
    const auto doc = nlohmann::ordered_json::parse(R"({
      "format": "gc-layout", "version": 1,
      "root": { "kind": "Node", "name": "explode", "children": [
        { "kind": "ParticleSystem", "name": "Particle_1", "particleFile": "particle/GoldExplosion.plist", "position": [10, 20] },
        { "kind": "ParticleSystem", "name": "Particle_2", "autoRemoveOnFinish": true } ] }
    })");
    std::vector<std::string> logged;
    // Catches what is logged during loading alone; the previous sink returns before the checks,
    // since this one writes to a local vector.
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { logged.push_back(line); });
    auto root = layout::LayoutLoader::createNodeFromJson(doc, "test");
    core::setLogSink(previous);
    // The streamed message is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(logged.empty()) << "a node without a file looks for none: " << logged.front();
    auto* first = layout::seekWidget<ParticleSystem>(root.get(), "Particle_1");
    auto* second = layout::seekWidget<ParticleSystem>(root.get(), "Particle_2");
    ASSERT_EQ(first->getParent(), root.get());
    EXPECT_EQ(first->getFile(), "particle/GoldExplosion.plist");
    EXPECT_DOUBLE_EQ(first->getDuration(), 0.5);
    EXPECT_EQ(first->getPosition(), Vec2(10, 20));
    EXPECT_TRUE(second->isAutoRemoveOnFinish());
    EXPECT_DOUBLE_EQ(second->getDuration(), 1) << "no file: the defaults, which end";

    // Writes the loaded tree out and loads it again; the effect's file name has to survive the
    // trip.
    auto again = layout::LayoutLoader::createNodeFromJson(layout::LayoutLoader::toJson(*root), "round trip");
    EXPECT_EQ(layout::seekWidget<ParticleSystem>(again.get(), "Particle_1")->getFile(), "particle/GoldExplosion.plist");
}

// What the desktop draws: the particles alive, where their motion has taken them.
TEST_F(ParticleSystemTest, ParticlesLeaveTheOriginMoveAndDieInTheirLife) {
    ParticleSettings burst;
    burst.duration = 0.5;
    burst.life = 1;
    burst.totalParticles = 10;  // one every 0.1 s
    burst.speed = 100;
    burst.angle = 90;                // straight up
    // Half of 200 times t squared is what pulls the particle back, so it peaks at 25 after 0.5 s
    // and is down to 9 at 0.9 s.
    burst.gravity = {0, -200};
    auto p = ParticleSystem::createWithSettings(burst);
    scene->addChild(p);
    // A height of -1 means the first particle has died and no height is checked. The counts follow
    // from the birth times: at 1.2 s those born at 0.3, 0.4 and 0.5 remain, because the one born
    // at 0.2 reached its full second; at 1.6 s none is left.
    struct Step {
        double at;      // seconds since the start
        size_t alive;
        double highest;  // the first particle's height while it lives
    };
    // Born at 0, 0.1, ... 0.5 (emission ends at 0.5), each lives 1 s: y = 100 t - 100 t^2.
    const std::vector<Step> steps = {{0.0, 1, 0}, {0.3, 4, 21}, {0.5, 6, 25}, {0.9, 6, 9}, {1.2, 3, -1}, {1.6, 0, -1}};
    double now = 0;
    for (const Step& s : steps) {
        // The table holds times since the start, so only the difference to the previous step is
        // run. The first step runs no tick at all, and one particle is already there.
        run(s.at - now);
        now = s.at;
        const auto alive = p->particles();
        EXPECT_EQ(alive.size(), s.alive) << "at " << s.at;
        if (s.highest >= 0 && !alive.empty()) {
            // The oldest particle comes first in the list, which the age check below confirms.
            EXPECT_NEAR(alive.front().position.y, s.highest, 1e-6) << "at " << s.at;
            EXPECT_NEAR(alive.front().position.x, 0, 1e-6) << "at " << s.at;
            EXPECT_NEAR(alive.front().age, s.at, 1e-6) << "at " << s.at;
        }
        // The range is half open: a particle whose age reaches its life is no longer listed.
        for (const auto& one : alive) EXPECT_TRUE(one.age >= 0 && one.age < 1) << "at " << s.at;
    }
}

TEST_F(ParticleSystemTest, MotionSettingsComeFromTheFileAndABadOneIsRefused) {
    ScratchFolder::put(dir.res() + "particle/Coins.plist.json",
                       R"({"speed": 200, "speedVariance": 50, "angle": 45, "angleVariance": 30, "gravity": [0, -500],
                           "startSize": 24, "endSize": 8, "startColor": [255, 200, 0, 255], "endColor": [255, 255, 255, 0]})");
    // Gravity needs two numbers. The valid life of 3 is there to show that it is not taken over
    // from a refused file.
    ScratchFolder::put(dir.res() + "particle/BadGravity.plist.json", R"({"gravity": [0], "life": 3})");
    const ParticleSettings coins = ParticleSystem::create("particle/Coins.plist")->getSettings();
    EXPECT_DOUBLE_EQ(coins.speed, 200);
    EXPECT_DOUBLE_EQ(coins.angleVar, 30);
    EXPECT_DOUBLE_EQ(coins.gravity.y, -500);
    EXPECT_DOUBLE_EQ(coins.endSize, 8);
    EXPECT_EQ(coins.startColor, (Color4B{255, 200, 0, 255}));
    // A bad member refuses the whole file: the defaults run.
    EXPECT_DOUBLE_EQ(ParticleSystem::create("particle/BadGravity.plist")->getLife(), 1);
}
