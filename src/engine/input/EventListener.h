#pragma once
// Listeners for touches (one by one), keys and custom events. A listener is
// either bound to a node (scene-graph priority: the node drawn on top hears
// first, and only while the node is in the running scene) or has a fixed
// priority (negative before the scene graph, positive after).
#include <functional>
#include <set>
#include <string>

#include "core/Ref.h"
#include "engine/input/Event.h"

namespace engine {

class EventDispatcher;

class EventListener : public core::Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void setPaused(bool paused) { _paused = paused; }
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }
    // The node it is bound to, or null (fixed priority, or the node is gone).
    Node* getAssociatedNode() const { return _nodeAddress && !_node.expired() ? const_cast<Node*>(_nodeAddress) : nullptr; }
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    core::WeakRef<Node> _node;
    const Node* _nodeAddress = nullptr;
    int _fixedPriority = 0;
    uint64_t _seq = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganFn = std::function<bool(Touch*, Event*)>;
    using TouchFn = std::function<void(Touch*, Event*)>;

    static core::RefPtr<EventListenerTouchOneByOne> create() { return core::make<EventListenerTouchOneByOne>(); }
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    // Returning true claims the touch: its moves and its end come here.
    BeganFn onTouchBegan;
    TouchFn onTouchMoved;
    TouchFn onTouchEnded;
    TouchFn onTouchCancelled;

    // A claimed touch that is swallowed reaches no listener below this one.
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }
    bool hasClaimed(const Touch* t) const { return _claimed.count(t) != 0; }

private:
    friend class EventDispatcher;
    bool _swallow = false;
    std::set<const Touch*> _claimed;
};

class EventListenerKeyboard : public EventListener {
public:
    using KeyFn = std::function<void(KeyCode, Event*)>;
    static core::RefPtr<EventListenerKeyboard> create() { return core::make<EventListenerKeyboard>(); }
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
    KeyFn onKeyPressed;
    KeyFn onKeyReleased;
};

class EventListenerCustom : public EventListener {
public:
    using CustomFn = std::function<void(EventCustom*)>;
    static core::RefPtr<EventListenerCustom> create(std::string name, CustomFn fn) {
        return core::make<EventListenerCustom>(std::move(name), std::move(fn));
    }
    EventListenerCustom(std::string name, CustomFn fn)
        : EventListener(Type::CUSTOM), _name(std::move(name)), _fn(std::move(fn)) {}
    const std::string& getEventName() const { return _name; }

private:
    friend class EventDispatcher;
    std::string _name;
    CustomFn _fn;
};

}  // namespace engine
