#pragma once
// A body of the contact world: convex pieces in its node's space (measured
// from the node's anchor point), the masks of the contact rule, and the node
// it follows. The node owns the body as a component; the world only watches
// it, so a destroyed node's body is gone from the world with it. Bodies are
// never moved by the world: each step they take their node's world transform,
// negative scales included.
#include <cstdint>
#include <vector>

#include "core/Ref.h"
#include "engine/physics/ContactMasks.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Node;
class PhysicsWorld;

// Kept for the callers that set it; no body is ever pushed, so it changes nothing.
struct PhysicsMaterial {
    double density = 0.1;
    double restitution = 0.5;
    double friction = 0.5;
};

class PhysicsBody : public Component {
public:
    static constexpr const char* COMPONENT_NAME = "PhysicsBody";

    static core::RefPtr<PhysicsBody> create();
    static core::RefPtr<PhysicsBody> createBox(const Size& size, const PhysicsMaterial& material = {},
                                               const Vec2& offset = {});
    static core::RefPtr<PhysicsBody> createCircle(double radius, const PhysicsMaterial& material = {},
                                                  const Vec2& offset = {});
    static core::RefPtr<PhysicsBody> createPolygon(const std::vector<Vec2>& points,
                                                   const PhysicsMaterial& material = {}, const Vec2& offset = {});
    PhysicsBody();
    ~PhysicsBody() override;

    void addShape(const PhysicsShape& shape);
    const std::vector<PhysicsShape>& getShapes() const { return _shapes; }

    void setCategoryBitmask(uint32_t mask) { _masks.category = mask; }
    uint32_t getCategoryBitmask() const { return _masks.category; }
    void setContactTestBitmask(uint32_t mask) { _masks.contactTest = mask; }
    uint32_t getContactTestBitmask() const { return _masks.contactTest; }
    void setCollisionBitmask(uint32_t mask) { _masks.collision = mask; }
    uint32_t getCollisionBitmask() const { return _masks.collision; }
    void setGroup(int group) { _masks.group = group; }
    int getGroup() const { return _masks.group; }
    const ContactMasks& masks() const { return _masks; }

    void setDynamic(bool dynamic) { _dynamic = dynamic; }
    bool isDynamic() const { return _dynamic; }
    void setGravityEnable(bool enable) { _gravityEnabled = enable; }
    bool isGravityEnabled() const { return _gravityEnabled; }
    const PhysicsMaterial& getMaterial() const { return _material; }

    // The node a contact or a point query reports: the node that holds the
    // body unless another was named (a fish reports the fish node, not the
    // empty sprite inside its skeleton that carries the body).
    Node* getNode() const;
    void setNode(Node* node);
    // The node whose transform the body follows; null once that node is gone,
    // even when someone else still holds the body.
    Node* getOwnerNode() const;
    void setOwner(Node* owner) override;

    PhysicsWorld* getWorld() const { return _world; }
    // No more contacts and no more point-query hits; the node keeps its
    // component until it is removed from it.
    void removeFromWorld();

    // Body space -> world: the owner's world transform from its anchor point.
    AffineTransform worldTransform() const;

private:
    friend class PhysicsWorld;

    std::vector<PhysicsShape> _shapes;
    ContactMasks _masks;
    PhysicsMaterial _material;
    bool _dynamic = true;
    bool _gravityEnabled = true;
    bool _hasContactNode = false;
    core::WeakRef<Node> _contactNode;
    core::WeakRef<Node> _ownerRef;
    PhysicsWorld* _world = nullptr;
    int _id = 0;
};

}  // namespace engine
