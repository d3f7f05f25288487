/*
 * Keeps the scene tree, places its nodes and carries enter, exit and cleanup through it. A parent
 * owns its children by counted reference, while a child points back with a plain pointer that is
 * cleared when they part. Sorting and transforms are lazy: a change sets a flag and the next read
 * does the work. Adding to a running parent enters the child at once; detaching runs exit, then
 * optional cleanup, then the unlinking. Handlers may change the tree, so these walks go over
 * copies of the child list. Actions, timers and listeners sit in the director's services under the
 * node's pointer, and cleanup takes them out.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Shared by the whole program and rising with each insertion, so among siblings of equal z order
// the one added later sorts later.
uint64_t nextArrival() {
    static uint64_t n = 0;
    return ++n;
}
constexpr double kPi = 3.14159265358979323846;
double radians(double degrees) { return degrees * kPi / 180.0; }
}  // namespace

core::RefPtr<Node> Node::create() { return core::make<Node>(); }

Node::Node() = default;

Node::~Node() {
    if (_actionHost) _actionHost->forgetTarget(this);
    // A child can outlive its parent when someone else holds a reference, so its back pointer must
    // not be left dangling.
    for (auto& c : _children) {
        c->_parent = nullptr;
        c->placementChanged();
    }
}

// ---- the tree ----

void Node::addChildNode(Node* child, int localZOrder, int tag, const std::string* name) {
    if (!child || child == this) return;
    if (child->_parent) {
        // A node has one parent; moving it keeps it alive through the move.
        core::RefPtr<Node> keep(child);
        // Without cleanup, the node's actions, timers and listeners survive the move; its exit
        // handlers still run if it was running.
        child->_parent->detachChild(child, false);
    }
    // INVALID_TAG and a null name mean "not given" and leave the child's own tag and name as they
    // are.
    if (tag != INVALID_TAG) child->_tag = tag;
    if (name) child->setName(*name);
    insertChild(child, localZOrder);
    // Done after the insertion, so enter handlers already see the new parent. Under a parent that
    // is not running, the child waits for the parent's own onEnter.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Appends without sorting; getChildren puts the list in order later. The new arrival number places
// a node that is added again behind its siblings of equal z order.
void Node::insertChild(Node* child, int localZOrder) {
    _children.emplace_back(child);
    child->_parent = this;
    child->placementChanged();
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextArrival();
    _reorderDirty = true;
}

const Node::Children& Node::getChildren() const {
    sortAllChildren();
    return _children;
}

void Node::sortAllChildren() const {
    if (!_reorderDirty) return;
    // Lower z order comes first, then earlier arrival. Children with (z, arrival) of (0, 1), (1,
    // 2) and (0, 3) end up as (0, 1), (0, 3), (1, 2).
    std::stable_sort(_children.begin(), _children.end(), [](const auto& a, const auto& b) {
        return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                  : a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderDirty = false;
}

Node* Node::getChildAt(size_t index) const {
    const auto& c = getChildren();
    return index < c.size() ? c[index].get() : nullptr;
}

// Looks at direct children only, in sorted order, so of several with the same tag the one with the
// lowest z order is returned.
Node* Node::getChildByTag(int tag) const {
    for (const auto& c : getChildren())
        if (c->_tag == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (const auto& c : getChildren())
        if (c->_name == name) return c.get();
    return nullptr;
}

// Climbs to the root and returns null when that is not a Scene, as in a tree that has not been
// attached to one.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == _children.end()) return;
    core::RefPtr<Node> keep = *it;  // alive until its exit and cleanup are done
    // Exit and cleanup run while the parent pointer is still set, so handlers can still reach the
    // tree they are leaving.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // exit handlers may have changed the children; find it again
    it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
    child->_parent = nullptr;
    child->placementChanged();
    if (it != _children.end()) _children.erase(it);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    auto children = _children;  // handlers may touch the list while we empty it
    for (auto& c : children)
        if (c->_parent == this) detachChild(c.get(), cleanup);
}

// The parent may hold the last reference, so the node can be destroyed before this returns. A
// caller that goes on using it must hold a reference of its own.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    child->setLocalZOrder(localZOrder);
}

// The arrival number stays, so a node returned to its former z order also regains its former place
// among its equals.
void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) return;
    _localZOrder = z;
    if (_parent) _parent->_reorderDirty = true;
}

// ---- geometry ----

const AffineTransform& Node::turn() const {
    // Caches rotation, scale and skew without any translation, so moving a node needs no new
    // trigonometry. Code that writes those fields directly must call turnChanged, or this keeps
    // returning the old matrix.
    if (!_turnStale) return _turn;
    const double rx = radians(_rotationX), ry = radians(_rotationY);
    // The image of the x axis turns with the y skew angle and the y axis with
    // the x one, so a rotation skew of 180 on x alone mirrors vertically.
    const double xa = std::cos(ry) * _scaleX, xb = -std::sin(ry) * _scaleX;
    // With both rotations at 90 and a scale of 1, the x axis maps to (0, -1) and the y axis to (1,
    // 0): a clockwise quarter turn with y pointing up.
    const double ya = std::sin(rx) * _scaleY, yb = std::cos(rx) * _scaleY;
    _turn = AffineTransform{xa, xb, ya, yb, 0, 0};
    if (_skewX != 0 || _skewY != 0) {
        // As the right-hand factor the skew reaches points before scale and rotation do. A skewX
        // of 45 degrees takes (0, 1) to (1, 1).
        AffineTransform skew{1, std::tan(radians(_skewY)), std::tan(radians(_skewX)), 1, 0, 0};
        _turn = _turn * skew;
    }
    _turnStale = false;
    return _turn;
}

AffineTransform Node::getNodeToParentTransform() const {
    // local -> anchor-relative -> skew -> scale -> rotation (clockwise, each
    // axis on its own for rotation skew) -> position.
    const Vec2 ap = getAnchorPointInPoints();
    Vec2 pos = _position;
    // Adding the anchor back makes the position that of the local origin. For an unturned node at
    // (10, 10) with its anchor at (50, 25) points, the origin lands on (-40, -15) normally and on
    // (10, 10) with the flag set.
    if (_ignoreAnchorPointForPosition) pos += ap;
    AffineTransform t = turn() * AffineTransform{1, 0, 0, 1, -ap.x, -ap.y};
    // Position is the last step of the mapping, so adding it to the translation equals multiplying
    // by a move from the left.
    t.tx += pos.x;
    t.ty += pos.y;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    if (_worldStale) {
        // Composed from the top down, as the drawing walk composes it.
        _toWorld = _parent ? _parent->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
        _worldStale = false;
    }
    return _toWorld;
}

// Stops at children that are already stale, since everything below them is stale as well. Clearing
// the flag on a node whose parent is still stale would break that rule and leave old matrices in
// use.
void Node::worldChanged() {
    _worldStale = true;
    for (const auto& c : _children)
        if (!c->_worldStale) c->worldChanged();
}

// The box lies in the parent's space and covers the node's own content size, not its children. An
// unscaled 100 x 50 node turned by 90 degrees gives a box of 50 x 100.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect{0, 0, _contentSize.width, _contentSize.height});
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(Rect{0, 0, _contentSize.width, _contentSize.height});
}

// ---- look ----

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

// The parent's flag decides, not the node's own, and the recursion ends at the first parent that
// does not cascade. An opacity of 128 under a displayed 128 gives 128 * 128 / 255, cut down to 64.
uint8_t Node::getDisplayedOpacity() const {
    if (_parent && _parent->_cascadeOpacity)
        return static_cast<uint8_t>(_opacity * _parent->getDisplayedOpacity() / 255);
    return _opacity;
}

Color3B Node::getDisplayedColor() const {
    if (_parent && _parent->_cascadeColor) {
        // Works per channel like the opacity: 200 under a parent's 100 gives 78.
        Color3B p = _parent->getDisplayedColor();
        return {static_cast<uint8_t>(_color.r * p.r / 255), static_cast<uint8_t>(_color.g * p.g / 255),
                static_cast<uint8_t>(_color.b * p.b / 255)};
    }
    return _color;
}

// ---- life in the running scene ----

void Node::fireNodeEvent(const char* event) {
    if (_nodeEventHandler) {
        auto handler = _nodeEventHandler;  // the handler may replace itself
        handler(event);
    }
}

void Node::onEnter() {
    if (_running) return;
    // Set before the walk, so a child that a handler adds meanwhile is entered by addChildNode,
    // and a repeated onEnter returns at once.
    _running = true;
    auto children = _children;
    // A handler of an earlier sibling may have removed this child; the parent check skips it. The
    // node's own event comes after those of its children.
    for (auto& c : children)
        if (c->_parent == this) c->onEnter();
    fireNodeEvent("enter");
}

void Node::onEnterTransitionDidFinish() {
    auto children = _children;
    for (auto& c : children)
        if (c->_parent == this) c->onEnterTransitionDidFinish();
    fireNodeEvent("enterTransitionFinish");
}

// Goes from the top down, the reverse of the enter walks: a node hears of the exit before its
// children do.
void Node::onExitTransitionDidStart() {
    fireNodeEvent("exitTransitionStart");
    auto children = _children;
    for (auto& c : children)
        if (c->_parent == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    if (!_running) return;
    fireNodeEvent("exit");
    auto children = _children;
    for (auto& c : children)
        if (c->_parent == this) c->onExit();
    // Cleared after the children have left, so the observers below run when this node and its
    // remaining children have stopped.
    _running = false;
    if (_exitObservers) {
        // Taken first: a call may add or withdraw observers.
        auto observers = std::move(*_exitObservers);
        // Observers serve one exit. Whoever wants to hear of the next one must register again.
        _exitObservers.reset();
        for (auto& o : observers) o.call();
    }
}

void Node::addExitObserver(const void* key, std::function<void()> call) {
    if (!_exitObservers) _exitObservers = std::make_unique<std::vector<ExitObserver>>();
    // One call per key: registering again under the same key replaces the earlier call and keeps
    // its place in the order.
    for (auto& o : *_exitObservers)
        if (o.key == key) {
            o.call = std::move(call);
            return;
        }
    _exitObservers->push_back({key, std::move(call)});
}

// During an exit the list has already been taken, so withdrawing an observer from inside one of
// the calls does not stop those still to come.
void Node::removeExitObserver(const void* key) {
    if (!_exitObservers) return;
    std::erase_if(*_exitObservers, [key](const ExitObserver& o) { return o.key == key; });
}

// Does not depend on the node running. The services drop their entries before the event fires, so
// the handler finds the node's earlier actions and timers already removed; the children follow
// after it.
void Node::cleanup() {
    Director* d = Director::getInstance();
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getScheduler()->unscheduleAllForTarget(this);
    d->getEventDispatcher()->removeEventListenersForTarget(this);
    fireNodeEvent("cleanup");
    auto children = _children;
    for (auto& c : children) c->cleanup();
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) {
    // An action that was started on another node is left running.
    if (action && action->getOriginalTarget() == this) Director::getInstance()->getActionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::getInstance()->getActionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return _actions.size(); }

// ---- scheduling ----

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a bare pointer to the node, so the entry has to be removed before the
    // node is destroyed.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, [this](double dt) { update(dt); });
}

void Node::scheduleUpdate(UpdateFunc fn, int priority) {
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, std::move(fn));
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(UpdateFunc fn, double interval, const std::string& key) {
    schedule(std::move(fn), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(UpdateFunc fn, double interval, unsigned repeat, double delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(std::move(fn), this, interval, repeat, delay, false, key);
}

void Node::scheduleOnce(UpdateFunc fn, double delay, const std::string& key) {
    // A zero delay still waits for the next frame.
    Director::getInstance()->getScheduler()->schedule(std::move(fn), this, 0, 0, delay, false, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return Director::getInstance()->getScheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

// ---- components ----

void Node::addComponent(core::RefPtr<Component> component) {
    if (!component) return;
    // Keeps names unique, with the newcomer replacing the old component. When the same component
    // is added twice, the reference held by the parameter keeps it alive through this removal.
    removeComponent(component->getName());
    component->setOwner(this);
    _components.push_back(std::move(component));
}

Component* Node::getComponent(std::string_view name) const {
    for (const auto& c : _components)
        if (c->getName() == name) return c.get();
    return nullptr;
}

void Node::removeComponent(std::string_view name) {
    auto it = std::find_if(_components.begin(), _components.end(), [&](const auto& c) { return c->getName() == name; });
    if (it == _components.end()) return;
    (*it)->setOwner(nullptr);
    _components.erase(it);
}

// ---- cloning ----

core::RefPtr<Node> Node::createCloneInstance() const { return core::make<Node>(); }

// Copies placement, look and order, but not the parent, the running state, the event handler,
// actions or timers, so a clone starts idle.
void Node::copyNodeProperties(const Node& from) {
    _name = from._name;
    _tag = from._tag;
    _anchorPoint = from._anchorPoint;
    _ignoreAnchorPointForPosition = from._ignoreAnchorPointForPosition;
    setContentSize(from._contentSize);
    _position = from._position;
    _scaleX = from._scaleX;
    _scaleY = from._scaleY;
    _rotationX = from._rotationX;
    _rotationY = from._rotationY;
    _skewX = from._skewX;
    _skewY = from._skewY;
    // The scale, rotation and skew fields were written without their setters, so the cached matrix
    // has to be marked stale by hand.
    turnChanged();
    _visible = from._visible;
    _opacity = from._opacity;
    _color = from._color;
    _cascadeOpacity = from._cascadeOpacity;
    _cascadeColor = from._cascadeColor;
    _localZOrder = from._localZOrder;
    _globalZOrder = from._globalZOrder;
}

core::RefPtr<Node> Node::cloneTree() const {
    // Gives an object of the node's own class only if that class overrides createCloneInstance;
    // otherwise the copy is a plain Node.
    core::RefPtr<Node> copy = createCloneInstance();
    copy->copyNodeProperties(*this);
    for (const auto& c : _components)
        if (auto cc = c->clone()) copy->addComponent(cc);
    copyChildrenTo(copy.get());
    // Comes last, so a subclass finds properties, components and children in place and has the
    // final word on them.
    copy->afterClone(*this);
    return copy;
}

void Node::copyChildrenTo(Node* copy) const {
    // Walks the sorted list, so the fresh arrival numbers given to the copies keep siblings of
    // equal z order in the same sequence.
    for (const auto& c : getChildren()) copy->addChild(c->cloneTree(), c->_localZOrder);
}

}  // namespace engine
