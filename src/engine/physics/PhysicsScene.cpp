#include "engine/physics/PhysicsScene.h"

#include "engine/director/Director.h"

namespace engine {

namespace {
// The scene whose world the director's hook steps; only one runs at a time.
const PhysicsScene* g_stepping = nullptr;
}  // namespace

core::RefPtr<PhysicsScene> PhysicsScene::createWithPhysics() { return core::make<PhysicsScene>(); }

PhysicsScene::~PhysicsScene() {
    if (g_stepping == this) {
        Director::getInstance()->setPhysicsStep(nullptr);
        g_stepping = nullptr;
    }
}

void PhysicsScene::onEnter() {
    Scene::onEnter();
    g_stepping = this;
    core::WeakRef<PhysicsScene> self(this);
    Director::getInstance()->setPhysicsStep([self](double dt) {
        if (auto scene = self.lock()) scene->_world.step(dt);
    });
}

void PhysicsScene::onExit() {
    if (g_stepping == this) {
        Director::getInstance()->setPhysicsStep(nullptr);
        g_stepping = nullptr;
    }
    Scene::onExit();
}

}  // namespace engine
