#pragma once
// The contact world of a physics scene. It has no dynamics: every step each
// body takes its node's world transform, the detector finds the touching
// pairs, and each pair that began touching is reported once, after the
// whole step, to the contact-begin listeners. The listeners' answer is
// ignored: bodies never collide, so nothing is ever pushed.
#include <functional>
#include <memory>
#include <vector>

#include "core/Ref.h"
#include "engine/physics/ContactDetector.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Node;

class PhysicsWorld {
public:
    using ContactBeginListener = std::function<bool(PhysicsContact& contact)>;

    // Our grid detector unless another is given (the benchmark gives Chipmunk).
    explicit PhysicsWorld(std::unique_ptr<ContactDetector> detector = nullptr);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Kept and read back; no body is integrated.
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }

    // Hangs the body on the node (the node owns it from now on) and adds it
    // to this world. A body already in a world moves to this one.
    void addBody(Node* node, const core::RefPtr<PhysicsBody>& body);
    void removeBody(PhysicsBody* body);
    void removeAllBodies();
    size_t bodyCount() const;

    // A listener bound to its owner node: it ends with the node, and is not
    // called while the node is out of the running scene. Returns an id.
    int addContactBeginListener(Node* owner, ContactBeginListener listener);
    void removeContactBeginListener(int id);

    // One step: follow the nodes, find the contacts, report the new ones.
    // Bodies whose node is not in the running scene take no part.
    void step(double dt);

    // The nodes of the bodies with a piece under a world point, as the bodies
    // stand now, in the order they were added. Category-0 bodies are skipped.
    std::vector<core::RefPtr<Node>> queryPoint(const Vec2& worldPoint);

private:
    friend class PhysicsBody;

    struct Entry {
        int id;
        core::WeakRef<PhysicsBody> body;
    };
    struct Listener {
        int id;
        core::WeakRef<Node> owner;
        ContactBeginListener fn;
    };

    void forgetBody(int id);
    // Live bodies of running nodes, with their placements, into _frame.
    void gather();
    PhysicsBody* find(int id) const;

    std::unique_ptr<ContactDetector> _detector;
    Vec2 _gravity;
    std::vector<Entry> _bodies;  // ascending ids
    std::vector<Listener> _listeners;
    // A copy of _listeners taken at the first contact after they changed and
    // shared by the contacts that follow, so a step of many contacts copies
    // the listeners once instead of once a contact.
    std::shared_ptr<const std::vector<Listener>> _calling;
    ContactPairs _pairs;
    int _nextBodyId = 1;
    int _nextListenerId = 1;
    // Per-step scratch, kept to avoid allocating every frame.
    std::vector<ContactBody> _frame;
    std::vector<ContactPair> _touching;
};

}  // namespace engine
