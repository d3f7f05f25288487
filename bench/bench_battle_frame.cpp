// One battle frame of contact work at 200 fish of three convex pieces each
// and 240 rotated bullet boxes, every body moving every frame: nodes move,
// then the contact world steps. Three figures from the same run: our grid
// detector, Chipmunk 7 behind the same detector seam, and the baseline that
// only moves the same nodes and reads the same world transforms.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/GridContactDetector.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Chipmunk is opened at run time, so this program builds and runs on a
// machine without it (its figure is then skipped). Only its header is used
// at build time.
struct ChipmunkLibrary {
    void* lib = dlopen("libchipmunk.so.7", RTLD_NOW | RTLD_LOCAL);
#define GC_CP_FN(name) decltype(&::name) name = lib ? reinterpret_cast<decltype(&::name)>(dlsym(lib, #name)) : nullptr;
    GC_CP_FN(cpSpaceNew)
    GC_CP_FN(cpSpaceSetGravity)
    GC_CP_FN(cpSpaceAddWildcardHandler)
    GC_CP_FN(cpSpaceFree)
    GC_CP_FN(cpSpaceStep)
    GC_CP_FN(cpSpaceReindexShapesForBody)
    GC_CP_FN(cpSpacePointQuery)
    GC_CP_FN(cpShapeGetUserData)
    GC_CP_FN(cpArbiterGetShapes)
    GC_CP_FN(cpSpaceRemoveShape)
    GC_CP_FN(cpShapeFree)
    GC_CP_FN(cpCircleShapeNew)
    GC_CP_FN(cpPolyShapeNew)
    GC_CP_FN(cpShapeSetSensor)
    GC_CP_FN(cpShapeSetCollisionType)
    GC_CP_FN(cpShapeSetUserData)
    GC_CP_FN(cpShapeSetFilter)
    GC_CP_FN(cpSpaceAddShape)
    GC_CP_FN(cpSpaceAddBody)
    GC_CP_FN(cpBodyNew)
    GC_CP_FN(cpBodySetPosition)
    GC_CP_FN(cpBodySetAngle)
    GC_CP_FN(cpBodySetVelocity)
    GC_CP_FN(cpSpaceRemoveBody)
    GC_CP_FN(cpBodyFree)
#undef GC_CP_FN
    bool ready() const { return lib && cpSpaceNew && cpBodyFree && cpPolyShapeNew && cpArbiterGetShapes; }
};

const ChipmunkLibrary& cp() {
    static const ChipmunkLibrary library;
    return library;
}

// Chipmunk answers the detector's questions. Each body becomes a sensor-only
// dynamic body (sensors never push; zero gravity keeps them still) that is
// put at its node's place every step; the scale part of the placement,
// mirroring included, is baked into the piece outlines and rebuilt only when
// it changes.
class ChipmunkContactDetector : public ContactDetector {
public:
    ChipmunkContactDetector() {
        _space = cp().cpSpaceNew();
        cp().cpSpaceSetGravity(_space, cpv(0, 0));
        cpCollisionHandler* h = cp().cpSpaceAddWildcardHandler(_space, 1);
        h->userData = this;
        h->beginFunc = [](cpArbiter* arb, cpSpace*, cpDataPointer self) -> cpBool {
            static_cast<ChipmunkContactDetector*>(self)->touch(arb, +1);
            return cpTrue;
        };
        h->separateFunc = [](cpArbiter* arb, cpSpace*, cpDataPointer self) {
            static_cast<ChipmunkContactDetector*>(self)->touch(arb, -1);
        };
    }
    ~ChipmunkContactDetector() override {
        for (auto& [id, b] : _bodies) drop(b);
        cp().cpSpaceFree(_space);
    }

    void findTouching(const std::vector<ContactBody>& bodies, std::vector<ContactPair>& out) override {
        sync(bodies);
        cp().cpSpaceStep(_space, 1.0 / 60);
        out.clear();
        for (const auto& [pair, count] : _touching)
            if (count > 0) out.push_back(pair);
    }

    void queryPoint(const std::vector<ContactBody>& bodies, Vec2 p, std::vector<int>& out) override {
        sync(bodies);
        out.clear();
        for (auto& [id, b] : _bodies) cp().cpSpaceReindexShapesForBody(_space, b.body);
        cp().cpSpacePointQuery(_space, cpv(p.x, p.y), 0, CP_SHAPE_FILTER_ALL,
                          [](cpShape* s, cpVect, cpFloat, cpVect, void* data) {
                              static_cast<std::vector<int>*>(data)->push_back(
                                  static_cast<int>(reinterpret_cast<intptr_t>(cp().cpShapeGetUserData(s))));
                          },
                          &out);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    struct Body {
        cpBody* body = nullptr;
        std::vector<cpShape*> shapes;
        double sx = 1, sy = 1;
        uint64_t seen = 0;
    };

    void touch(cpArbiter* arb, int delta) {
        cpShape *a = nullptr, *b = nullptr;
        cp().cpArbiterGetShapes(arb, &a, &b);
        const int ia = static_cast<int>(reinterpret_cast<intptr_t>(cp().cpShapeGetUserData(a)));
        const int ib = static_cast<int>(reinterpret_cast<intptr_t>(cp().cpShapeGetUserData(b)));
        _touching[{std::min(ia, ib), std::max(ia, ib)}] += delta;
    }

    static cpShapeFilter filterOf(const ContactMasks& m) {
        // Chipmunk never lets one non-zero group meet itself; our rule does
        // so only for negative groups, the only kind the battle uses.
        const cpGroup g = m.group < 0 ? static_cast<cpGroup>(-m.group) : CP_NO_GROUP;
        return cpShapeFilterNew(g, m.category, m.contactTest);
    }

    void build(Body& b, const ContactBody& in) {
        for (cpShape* s : b.shapes) {
            cp().cpSpaceRemoveShape(_space, s);
            cp().cpShapeFree(s);
        }
        b.shapes.clear();
        const cpTransform scale = cpTransformNew(b.sx, 0, 0, b.sy, 0, 0);
        for (const PhysicsShape& piece : *in.shapes) {
            cpShape* s = nullptr;
            if (piece.kind() == PhysicsShape::Kind::Circle) {
                const double r = piece.radius() * std::sqrt(std::fabs(b.sx * b.sy));
                s = cp().cpCircleShapeNew(b.body, r, cpv(piece.center().x * b.sx, piece.center().y * b.sy));
            } else {
                std::vector<cpVect> v;
                for (const Vec2& p : piece.points()) v.push_back(cpv(p.x, p.y));
                s = cp().cpPolyShapeNew(b.body, static_cast<int>(v.size()), v.data(), scale, 0);
            }
            cp().cpShapeSetSensor(s, cpTrue);
            cp().cpShapeSetCollisionType(s, 1);
            cp().cpShapeSetUserData(s, reinterpret_cast<cpDataPointer>(static_cast<intptr_t>(in.id)));
            cp().cpShapeSetFilter(s, filterOf(in.masks));
            cp().cpSpaceAddShape(_space, s);
            b.shapes.push_back(s);
        }
    }

    void sync(const std::vector<ContactBody>& bodies) {
        ++_stamp;
        for (const ContactBody& in : bodies) {
            Body& b = _bodies[in.id];
            const AffineTransform& t = in.toWorld;
            const double sx = std::hypot(t.a, t.b);
            const double sy = sx > 0 ? (t.a * t.d - t.b * t.c) / sx : 0;
            if (!b.body) {
                b.body = cp().cpSpaceAddBody(_space, cp().cpBodyNew(1, INFINITY));
                b.sx = sx;
                b.sy = sy;
                build(b, in);
            } else if (std::fabs(sx - b.sx) > 1e-9 || std::fabs(sy - b.sy) > 1e-9) {
                b.sx = sx;
                b.sy = sy;
                build(b, in);
            } else {
                for (cpShape* s : b.shapes) cp().cpShapeSetFilter(s, filterOf(in.masks));
            }
            cp().cpBodySetPosition(b.body, cpv(t.tx, t.ty));
            cp().cpBodySetAngle(b.body, std::atan2(t.b, t.a));
            cp().cpBodySetVelocity(b.body, cpv(0, 0));
            b.seen = _stamp;
        }
        for (auto it = _bodies.begin(); it != _bodies.end();) {
            if (it->second.seen == _stamp) { ++it; continue; }
            drop(it->second);
            it = _bodies.erase(it);
        }
    }

    void drop(Body& b) {
        for (cpShape* s : b.shapes) {
            cp().cpSpaceRemoveShape(_space, s);
            cp().cpShapeFree(s);
        }
        cp().cpSpaceRemoveBody(_space, b.body);
        cp().cpBodyFree(b.body);
    }

    cpSpace* _space;
    std::unordered_map<int, Body> _bodies;
    std::map<ContactPair, int> _touching;
    uint64_t _stamp = 0;
};

constexpr int kFish = 200;
constexpr int kBullets = 240;
constexpr double kW = 1364, kH = 768;

// The battle field: fish nodes holding a scaled (some mirrored) skeleton that
// holds an empty node with the body; bullets turned along their heading.
struct Field {
    core::RefPtr<Node> root = Node::create();
    std::vector<core::RefPtr<Node>> movers;
    std::vector<Vec2> velocity;
    std::vector<Node*> holders;
    std::unique_ptr<PhysicsWorld> world;
    int contacts = 0;

    explicit Field(std::unique_ptr<ContactDetector> detector) {
        if (detector) world = std::make_unique<PhysicsWorld>(std::move(detector));
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> x(0, kW), y(0, kH), v(-120, 120), turn(0, 360);
        for (int i = 0; i < kFish; ++i) {
            auto fish = Node::create();
            fish->setPosition(x(rng), y(rng));
            auto skeleton = Node::create();
            skeleton->setScale(i % 2 ? -0.6 : 0.6, 0.6);
            auto holder = Node::create();
            skeleton->addChild(holder);
            fish->addChild(skeleton);
            root->addChild(fish);
            if (world) {
                auto body = PhysicsBody::create();
                body->addShape(PhysicsShape::polygon({{-60, -20}, {40, -25}, {55, 0}, {40, 25}, {-60, 20}}));
                body->addShape(PhysicsShape::polygon({{-90, -30}, {-60, 0}, {-90, 30}}));
                body->addShape(PhysicsShape::polygon({{-20, 20}, {10, 20}, {0, 45}}));
                body->setCategoryBitmask(1);
                body->setContactTestBitmask(6);
                body->setGroup(-1);
                body->setDynamic(false);
                body->setNode(fish.get());
                world->addBody(holder.get(), body);
            }
            movers.push_back(fish);
            velocity.push_back({v(rng), v(rng)});
            holders.push_back(holder.get());
        }
        for (int i = 0; i < kBullets; ++i) {
            auto bullet = Node::create();
            bullet->setPosition(x(rng), y(rng));
            bullet->setRotation(turn(rng));
            root->addChild(bullet);
            if (world) {
                auto body = PhysicsBody::createBox({20, 40});
                body->setCategoryBitmask(2);
                body->setContactTestBitmask(i % 4 ? 1 : 8);
                body->setGroup(-2);
                body->setDynamic(false);
                world->addBody(bullet.get(), body);
            }
            movers.push_back(bullet);
            velocity.push_back({v(rng) * 4, v(rng) * 4});
            holders.push_back(bullet.get());
        }
        root->onEnter();
        if (world) world->addContactBeginListener(root.get(), [this](PhysicsContact&) { ++contacts; return false; });
    }
    ~Field() { root->onExit(); }

    void move(double dt) {
        for (size_t i = 0; i < movers.size(); ++i) {
            Vec2 p = movers[i]->getPosition() + velocity[i] * dt;
            if (p.x < 0 || p.x > kW) velocity[i].x = -velocity[i].x;
            if (p.y < 0 || p.y > kH) velocity[i].y = -velocity[i].y;
            movers[i]->setPosition(p);
        }
    }
};

void frameOf(Field& field) {
    field.move(1.0 / 60);
    if (field.world) {
        field.world->step(1.0 / 60);
    } else {
        double sum = 0;
        for (Node* h : field.holders) sum += h->getNodeToWorldTransform().tx;
        benchmark::DoNotOptimize(sum);
    }
}

// The first two seconds are played untimed and their contact begins counted:
// both detectors see the same field, so the same count says they agree.
constexpr int kCheckedFrames = 120;

// This process's resident memory now, from /proc (0 where there is none).
double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
    return 0;
}

void runFrames(benchmark::State& state, Field& field) {
    for (int i = 0; i < kCheckedFrames; ++i) frameOf(field);
    // The program with the field built and two seconds played: the battle's
    // nodes, bodies and contact world beside this program's own share.
    state.counters["resident MB"] = residentMb();
    const int begins = field.contacts;
    field.contacts = 0;
    for (auto _ : state) frameOf(field);
    state.counters["begins in first 120 frames"] = begins;
    state.counters["contacts/frame"] = benchmark::Counter(field.contacts, benchmark::Counter::kAvgIterations);
}

void BM_BattleFrame_WalkNodesOnly(benchmark::State& state) {
    Field field(nullptr);
    runFrames(state, field);
}
BENCHMARK(BM_BattleFrame_WalkNodesOnly);

void BM_BattleFrame_GridDetector(benchmark::State& state) {
    Field field(std::make_unique<GridContactDetector>());
    runFrames(state, field);
}
BENCHMARK(BM_BattleFrame_GridDetector);

void BM_BattleFrame_Chipmunk(benchmark::State& state) {
    if (!cp().ready()) {
        state.SkipWithError("libchipmunk.so.7 is not installed");
        return;
    }
    Field field(std::make_unique<ChipmunkContactDetector>());
    runFrames(state, field);
}
BENCHMARK(BM_BattleFrame_Chipmunk);

}  // namespace
