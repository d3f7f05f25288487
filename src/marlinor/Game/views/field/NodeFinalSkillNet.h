#pragma once
// One catch box of the own final skill: a box body of the skin's area on
// the skill node that collects the fish it touches and sends exactly one
// catch message: at the next action step after its first contact (so every
// fish met in one physics step goes in the same message), or, when nothing
// touched it, an empty one when it ends after 0.5 s. The server decides what
// is caught.
#include "core/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/field/NodeMonster.h"

namespace marlinor {

class NodeFinalSkillNet : public engine::Node, public MonsterHitter, public FieldContact {
public:
    static constexpr int SendTag = 2000;
    static constexpr double LifeTime = 0.5;

    // Only the width and height of rect are used.
    static core::RefPtr<NodeFinalSkillNet> create(const engine::Rect& rect);
    explicit NodeFinalSkillNet(const engine::Rect& rect);

    void onContactBegin(engine::Node* other) override;
    // The end of its life: a catch not yet sent goes now; then the box goes.
    void onDestroy();

    const CatchRecord& getCatchFish() const { return _catchFish; }
    engine::PhysicsBody* getPhysicsBody() const { return _physicsBody.get(); }

    void onEnter() override;

private:
    void sendCatch();
    std::vector<uint32_t> relateFishes(NodeMonster* fish) const;

    engine::Rect _rect;
    CatchRecord _catchFish;
    core::RefPtr<engine::PhysicsBody> _physicsBody;
};

}  // namespace marlinor
