#pragma once
// The net a bullet opens where it ends. Every seat's net shows its layout;
// only a net of the own seat has a body: it collects the fish it touches and
// sends exactly one catch message, with every fish met in one physics step,
// at its next action step, or after 0.5 s with whatever it has (possibly no
// fish). The server decides what is caught.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/field/NodeMonster.h"

namespace marlinor {

class Bullet;

class Fishnet : public engine::Node, public MonsterHitter, public FieldContact {
public:
    // The fish a caught fish takes with it (the field's getRelateFishes).
    using RelateFunc = std::function<std::vector<uint32_t>(NodeMonster* fish)>;

    static constexpr int SendTag = 1000;
    static constexpr double LifeTime = 0.5;

    static core::RefPtr<Fishnet> create(const Bullet& bullet, RelateFunc relate = {});
    Fishnet(const Bullet& bullet, RelateFunc relate);

    void onContactBegin(engine::Node* other) override;
    // The end of its life: a catch not yet sent goes now; then the net goes.
    void onDestroy();

    uint32_t getIndex() const { return _index; }
    int64_t getType() const { return _type; }
    const CatchRecord& getCatchRecord() const { return _catchRecord; }
    engine::PhysicsBody* getPhysicsBody() const { return _physicsBody.get(); }

    void onEnter() override;

private:
    void sendCatch();

    uint32_t _index;
    int64_t _type;
    CatchRecord _catchRecord;
    RelateFunc _relate;
    core::RefPtr<engine::PhysicsBody> _physicsBody;
};

}  // namespace marlinor
