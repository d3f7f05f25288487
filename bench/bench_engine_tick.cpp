// One director frame over 2,000 nodes that each run actions (a to-and-fro
// swim under a Speed wrapper, a turn and a fade forever, a delayed call
// every second), beside the baseline measured in the same run: a loop that
// only walks the same nodes and reads what the actions write.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/Speed.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kNodes = 2000;
constexpr double kFrame = 1.0 / 60;

struct Field {
    core::RefPtr<Scene> scene;
    core::RefPtr<Layer> layer;
    long calls = 0;

    Field() {
        Director* d = Director::getInstance();
        d->reset();
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        d->replaceScene(scene);
        for (int i = 0; i < kNodes; ++i) {
            auto fish = Sprite::create();
            fish->setPosition(i % 1364, (i * 7) % 768);
            layer->addChild(fish, i % 5);
            auto swim = RepeatForever::create(Sequence::create(MoveBy::create(1 + i % 3, {40, 10}), MoveBy::create(1 + i % 3, {-40, -10})));
            fish->runAction(Speed::create(swim, 1 + (i % 4) * 0.25));
            fish->runAction(RepeatForever::create(RotateBy::create(2, 360)));
            fish->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5, 128), FadeTo::create(0.5, 255))));
            fish->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1), CallFunc::create([this] { ++calls; }))));
        }
        // Warm up, so both figures measure the steady state.
        for (int i = 0; i < 10; ++i) d->tick(kFrame);
    }
    ~Field() { Director::getInstance()->reset(); }
};

void BM_DirectorTick2000NodesWithActions(benchmark::State& state) {
    Field field;
    Director* d = Director::getInstance();
    for (auto _ : state) d->tick(kFrame);
    state.counters["nodes"] = kNodes;
    benchmark::DoNotOptimize(field.calls);
}

void BM_BaselineWalkSameNodes(benchmark::State& state) {
    Field field;
    for (auto _ : state) {
        double sum = 0;
        for (const auto& n : field.layer->getChildren()) {
            if (!n->isActive()) continue;
            sum += n->getPositionX() + n->getPositionY() + n->getRotation() + n->getOpacity();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["nodes"] = kNodes;
}

}  // namespace

BENCHMARK(BM_DirectorTick2000NodesWithActions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineWalkSameNodes)->Unit(benchmark::kMicrosecond);
