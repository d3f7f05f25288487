/*
 * Builds bodies out of convex pieces and answers which node a body follows and which node it
 * reports. The factories all add their pieces through addShape, so a bad size or outline yields a
 * body with no pieces, not null. Both nodes are watched through weak references and read as null
 * once expired. While _world is set, destruction and removeFromWorld both ask that world to forget
 * the body by its id.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace engine {

PhysicsBody::PhysicsBody() : Component(COMPONENT_NAME) {
    // The contact rule reports nothing until a caller sets a contact-test mask.
    _masks = ContactMasks{0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0};
}

PhysicsBody::~PhysicsBody() {
    if (_world) _world->forgetBody(_id);
}

core::RefPtr<PhysicsBody> PhysicsBody::create() { return core::make<PhysicsBody>(); }

core::RefPtr<PhysicsBody> PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    auto body = create();
    body->_material = material;
    body->addShape(PhysicsShape::box(size.width, size.height, offset));
    return body;
}

core::RefPtr<PhysicsBody> PhysicsBody::createCircle(double radius, const PhysicsMaterial& material, const Vec2& offset) {
    auto body = create();
    body->_material = material;
    body->addShape(PhysicsShape::circle(radius, offset));
    return body;
}

core::RefPtr<PhysicsBody> PhysicsBody::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                                     const Vec2& offset) {
    // The offset goes into the points before the hull is built, since a polygon shape keeps no
    // offset of its own.
    std::vector<Vec2> moved;
    moved.reserve(points.size());
    for (const Vec2& p : points) moved.push_back(p + offset);
    auto body = create();
    body->_material = material;
    body->addShape(PhysicsShape::polygon(moved));
    return body;
}

void PhysicsBody::addShape(const PhysicsShape& shape) {
    if (shape.valid()) _shapes.push_back(shape);
}

void PhysicsBody::setOwner(Node* owner) {
    Component::setOwner(owner);
    _ownerRef = core::WeakRef<Node>(owner);
}

Node* PhysicsBody::getOwnerNode() const {
    return _ownerRef.expired() ? nullptr : const_cast<Node*>(_ownerRef.address());
}

Node* PhysicsBody::getNode() const {
    // After setNode, even with null, the owner is no longer a fallback: a named node that has died
    // gives null.
    if (!_hasContactNode) return getOwnerNode();
    return _contactNode.expired() ? nullptr : const_cast<Node*>(_contactNode.address());
}

void PhysicsBody::setNode(Node* node) {
    _hasContactNode = true;
    _contactNode = core::WeakRef<Node>(node);
}

void PhysicsBody::removeFromWorld() {
    if (_world) _world->forgetBody(_id);
}

AffineTransform PhysicsBody::worldTransform() const {
    const Node* owner = getOwnerNode();
    if (!owner) return {};
    const Vec2 a = owner->getAnchorPointInPoints();
    // Most bodies hang on nodes anchored at their origin: no move to add.
    if (a.x == 0 && a.y == 0) return owner->getNodeToWorldTransform();
    // The anchor move is the right-hand factor, so it happens in node space: with anchor (10, 5),
    // body point (0, 0) lands where the node puts (10, 5).
    return owner->getNodeToWorldTransform() * AffineTransform{1, 0, 0, 1, a.x, a.y};
}

}  // namespace engine
