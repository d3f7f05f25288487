#pragma once
// One contact-begin: the two bodies and the nodes they report. Both nodes
// are held for the length of the callback, so a listener may remove either.
#include "core/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Node.h"

namespace engine {

class PhysicsContact {
public:
    PhysicsContact(PhysicsBody* a, PhysicsBody* b, core::RefPtr<Node> nodeA, core::RefPtr<Node> nodeB)
        : _bodyA(a), _bodyB(b), _nodeA(std::move(nodeA)), _nodeB(std::move(nodeB)) {}

    PhysicsBody* getBodyA() const { return _bodyA.get(); }
    PhysicsBody* getBodyB() const { return _bodyB.get(); }
    Node* getNodeA() const { return _nodeA.get(); }
    Node* getNodeB() const { return _nodeB.get(); }

private:
    core::RefPtr<PhysicsBody> _bodyA, _bodyB;
    core::RefPtr<Node> _nodeA, _nodeB;
};

}  // namespace engine
