#pragma once
// A scene with a contact world. While it runs, the director's physics step
// (frame step 4, after the actions) steps its world; when it leaves, the
// step is taken down again, so a replaced battle scene never steps.
#include <string_view>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

class PhysicsScene : public Scene {
public:
    static core::RefPtr<PhysicsScene> createWithPhysics();
    PhysicsScene() = default;
    ~PhysicsScene() override;

    PhysicsWorld* getPhysicsWorld() { return &_world; }

    void onEnter() override;
    void onExit() override;

private:
    PhysicsWorld _world;
};

}  // namespace engine
