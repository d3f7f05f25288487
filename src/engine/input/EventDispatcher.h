#pragma once
// Delivers touches, keys and custom events to listeners in priority order:
// fixed priorities below zero, then node-bound listeners from the top-most
// node down (drawing order reversed, global z-order first), then fixed
// priorities above zero. A swallowed or stopped event goes no further.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is heard while node is in the running scene; it ends with the node.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    template <class T>
    void addEventListenerWithSceneGraphPriority(const core::RefPtr<T>& l, Node* node) {
        addEventListenerWithSceneGraphPriority(static_cast<EventListener*>(l.get()), node);
    }
    // priority must not be 0 (0 is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    template <class T>
    void addEventListenerWithFixedPriority(const core::RefPtr<T>& l, int priority) {
        addEventListenerWithFixedPriority(static_cast<EventListener*>(l.get()), priority);
    }
    // A custom listener at fixed priority 1.
    core::RefPtr<EventListenerCustom> addCustomEventListener(const std::string& name, EventListenerCustom::CustomFn fn);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* target, bool recursive = false);
    void resumeEventListenersForTarget(const Node* target, bool recursive = false);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Synchronous and re-entrant: a listener may dispatch again before this returns.
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& name, core::Value data = {});

    // Touch input in world (design) coordinates, by touch id.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);

    size_t listenerCount() const;

private:
    using ListenerList = std::vector<core::RefPtr<EventListener>>;
    ListenerList orderedListeners(EventListener::Type type, const std::string* customName);
    bool isHearing(EventListener& l) const;
    void dispatchTouch(EventTouch& event);
    // An ended or cancelled touch: forgotten, then heard at its last place.
    void finishTouch(int id, const Vec2& location, EventTouch::EventCode code);
    void dispatchKeyboard(EventKeyboard& event);
    void dispatchCustom(EventCustom& event);
    void purgeExpired();

    ListenerList _listeners;
    std::map<int, core::RefPtr<Touch>> _touches;
    uint64_t _nextSeq = 1;
    bool _enabled = true;
    int _dispatching = 0;
};

}  // namespace engine
