#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/GridContactDetector.h"
#include "engine/scene/Node.h"

namespace engine {

PhysicsWorld::PhysicsWorld(std::unique_ptr<ContactDetector> detector)
    : _detector(detector ? std::move(detector) : std::make_unique<GridContactDetector>()) {}

PhysicsWorld::~PhysicsWorld() { removeAllBodies(); }

void PhysicsWorld::addBody(Node* node, const core::RefPtr<PhysicsBody>& body) {
    if (!node || !body) return;
    if (body->_world) body->_world->forgetBody(body->_id);
    if (body->getOwnerNode() != node) {
        node->removeComponent(PhysicsBody::COMPONENT_NAME);
        node->addComponent(body);
    }
    body->_id = _nextBodyId++;
    body->_world = this;
    _bodies.push_back({body->_id, core::WeakRef<PhysicsBody>(body.get())});
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (body && body->_world == this) forgetBody(body->_id);
}

void PhysicsWorld::removeAllBodies() {
    for (const Entry& e : _bodies)
        if (auto b = e.body.lock()) b->_world = nullptr;
    _bodies.clear();
    _pairs.clear();
}

size_t PhysicsWorld::bodyCount() const {
    return static_cast<size_t>(std::count_if(_bodies.begin(), _bodies.end(), [](const Entry& e) { return !e.body.expired(); }));
}

void PhysicsWorld::forgetBody(int id) {
    auto it = std::lower_bound(_bodies.begin(), _bodies.end(), id, [](const Entry& e, int v) { return e.id < v; });
    if (it == _bodies.end() || it->id != id) return;
    // The body may be in its destructor: reach it only through the weak handle.
    if (auto b = it->body.lock()) b->_world = nullptr;
    _bodies.erase(it);
    _pairs.forget(id);
}

PhysicsBody* PhysicsWorld::find(int id) const {
    auto it = std::lower_bound(_bodies.begin(), _bodies.end(), id, [](const Entry& e, int v) { return e.id < v; });
    if (it == _bodies.end() || it->id != id || it->body.expired()) return nullptr;
    return const_cast<PhysicsBody*>(it->body.address());
}

int PhysicsWorld::addContactBeginListener(Node* owner, ContactBeginListener listener) {
    const int id = _nextListenerId++;
    _listeners.push_back({id, core::WeakRef<Node>(owner), std::move(listener)});
    _calling.reset();
    return id;
}

void PhysicsWorld::removeContactBeginListener(int id) {
    if (std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; }) > 0) _calling.reset();
}

void PhysicsWorld::gather() {
    std::erase_if(_bodies, [](const Entry& e) { return e.body.expired(); });
    _frame.clear();
    // Plain pointers: nothing runs between here and the end of the detector's
    // answer that could destroy a body (the listeners run after it).
    for (const Entry& e : _bodies) {
        const PhysicsBody* body = e.body.address();
        Node* owner = body->getOwnerNode();
        if (!owner || !owner->isRunning() || body->_shapes.empty()) continue;
        _frame.push_back({e.id, &body->_shapes, body->worldTransform(), body->_masks});
    }
}

void PhysicsWorld::step(double dt) {
    (void)dt;
    gather();
    _detector->findTouching(_frame, _touching);
    // Copied: a listener may add or remove bodies while we report.
    const std::vector<ContactPair> began = _pairs.update(_touching);
    _frame.clear();
    for (const ContactPair& pair : began) {
        PhysicsBody* a = find(pair.first);
        PhysicsBody* b = find(pair.second);
        // An earlier callback of this step may have removed either body.
        if (!a || !b || a->_world != this || b->_world != this) continue;
        core::RefPtr<Node> nodeA(a->getNode()), nodeB(b->getNode());
        if (!nodeA || !nodeB) continue;
        PhysicsContact contact(a, b, nodeA, nodeB);
        if (std::erase_if(_listeners, [](const Listener& l) { return l.owner.expired(); }) > 0) _calling.reset();
        // The listeners as they stand now, held for this contact: a listener
        // may add or remove listeners, and even step again, while it runs.
        if (!_calling) _calling = std::make_shared<const std::vector<Listener>>(_listeners);
        const std::shared_ptr<const std::vector<Listener>> listeners = _calling;
        for (const Listener& l : *listeners) {
            auto owner = l.owner.lock();
            if (!owner || !owner->isRunning()) continue;
            (void)l.fn(contact);  // the answer is always "do not collide"
        }
    }
}

std::vector<core::RefPtr<Node>> PhysicsWorld::queryPoint(const Vec2& worldPoint) {
    gather();
    std::vector<int> ids;
    _detector->queryPoint(_frame, worldPoint, ids);
    std::vector<core::RefPtr<Node>> nodes;
    for (int id : ids)
        if (PhysicsBody* b = find(id))
            if (Node* n = b->getNode()) nodes.emplace_back(n);
    _frame.clear();
    return nodes;
}

}  // namespace engine
