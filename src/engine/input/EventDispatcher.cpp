/*
 * Keeps the registered listeners in one flat list and delivers each event to the ones that match
 * it, on the caller's stack. A dispatch drops listeners whose node has died, builds its own sorted
 * copy of the list, and calls the handlers in turn until the event is swallowed or stopped.
 * Because handlers may add or remove listeners meanwhile, removal also clears a listener's
 * registered flag, which is checked again before each call. Touches are kept by id from their
 * begin to their end, and each touch listener remembers which ones it claimed.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Node.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener sits in the list at most once; to bind it elsewhere it must be removed first.
    if (!listener || !node || listener->_registered) return;
    listener->_node = core::WeakRef<Node>(node);
    // The plain address stays set after the node dies. It tells a node-bound listener from a fixed
    // one and serves as the key for finding a node's listeners, but may be followed only while the
    // weak reference is live.
    listener->_nodeAddress = node;
    listener->_fixedPriority = 0;
    listener->_registered = true;
    listener->_seq = _nextSeq++;
    _listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->_registered) return;
    listener->_node = core::WeakRef<Node>();
    listener->_nodeAddress = nullptr;
    // Zero is moved to 1, so such a listener is heard after the node-bound ones.
    listener->_fixedPriority = priority == 0 ? 1 : priority;
    listener->_registered = true;
    listener->_seq = _nextSeq++;
    _listeners.emplace_back(listener);
}

core::RefPtr<EventListenerCustom> EventDispatcher::addCustomEventListener(const std::string& name,
                                                                          EventListenerCustom::CustomFn fn) {
    auto l = EventListenerCustom::create(name, std::move(fn));
    addEventListenerWithFixedPriority(l.get(), 1);
    return l;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find_if(_listeners.begin(), _listeners.end(), [&](const auto& l) { return l.get() == listener; });
    if (it == _listeners.end()) return;
    // Holds the listener through the erase, so it is destroyed, if this was the last reference,
    // only once the list is whole again. A dispatch under way sees the cleared flag in its own
    // copy and skips it.
    core::RefPtr<EventListener> keep = *it;
    keep->_registered = false;
    _listeners.erase(it);
}

namespace {
template <class F>
void forTargets(const Node* target, bool recursive, F&& f) {
    // Visits the target and, when recursive, its whole subtree, parents before children; a null
    // target does nothing.
    if (!target) return;
    f(target);
    if (recursive)
        for (const auto& c : target->getChildren()) forTargets(c.get(), true, f);
}
}  // namespace

void EventDispatcher::removeEventListenersForTarget(const Node* target, bool recursive) {
    // Marks first and erases in one pass afterwards, so a recursive removal compacts the list once
    // rather than once a node.
    forTargets(target, recursive, [&](const Node* n) {
        for (auto& l : _listeners)
            if (l->_nodeAddress == n) l->_registered = false;
    });
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [](const auto& l) { return !l->_registered; }),
                     _listeners.end());
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    for (auto& l : _listeners)
        if (l->_type == EventListener::Type::CUSTOM && static_cast<EventListenerCustom&>(*l)._name == name)
            l->_registered = false;
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [](const auto& l) { return !l->_registered; }),
                     _listeners.end());
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : _listeners) l->_registered = false;
    _listeners.clear();
    // Forgets the touches in progress as well: later moves and ends for their ids find nothing and
    // are dropped.
    _touches.clear();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* target, bool recursive) {
    // The pause is a flag on each listener already bound, not on the node, so a listener bound to
    // the node afterwards is not paused by this call.
    forTargets(target, recursive, [&](const Node* n) {
        for (auto& l : _listeners)
            if (l->_nodeAddress == n) l->_paused = true;
    });
}

void EventDispatcher::resumeEventListenersForTarget(const Node* target, bool recursive) {
    forTargets(target, recursive, [&](const Node* n) {
        for (auto& l : _listeners)
            if (l->_nodeAddress == n) l->_paused = false;
    });
}

// Listeners of dead nodes are counted until the next outermost dispatch purges them.
size_t EventDispatcher::listenerCount() const { return _listeners.size(); }

void EventDispatcher::purgeExpired() {
    // A nested dispatch leaves the list as it is; listeners of dead nodes stay in it but fail
    // isHearing.
    if (_dispatching) return;
    for (auto& l : _listeners)
        if (l->_nodeAddress && l->_node.expired()) l->_registered = false;
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [](const auto& l) { return !l->_registered; }),
                     _listeners.end());
}

bool EventDispatcher::isHearing(EventListener& l) const {
    // Asked just before each handler call rather than when the list is built, since an earlier
    // handler may have removed, disabled or paused this listener, or destroyed its node. The
    // expiry test must come before the node's address is followed.
    if (!l._registered || !l._enabled || l._paused) return false;
    if (!l._nodeAddress) return true;
    if (l._node.expired()) return false;
    return l._nodeAddress->isActive();
}

namespace {
// Drawing order of the running scene: children below zero, the node, then the rest.
void drawOrder(const Node* node, std::unordered_map<const Node*, size_t>& order) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by local z. With children at -1, 0 and 2 and no
    // grandchildren, the ranks are 0 for the child at -1, 1 for the node, then 2 and 3.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawOrder(children[i].get(), order);
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) drawOrder(children[i].get(), order);
}
}  // namespace

// The result holds its own references, so the listeners outlive the dispatch even if a handler
// removes them. A name may be passed only with the CUSTOM type, because the filter casts to that
// class.
EventDispatcher::ListenerList EventDispatcher::orderedListeners(EventListener::Type type, const std::string* customName) {
    ListenerList below, graph, above;
    for (auto& l : _listeners) {
        if (l->_type != type) continue;
        if (customName && static_cast<EventListenerCustom&>(*l)._name != *customName) continue;
        if (l->_nodeAddress) graph.push_back(l);
        else if (l->_fixedPriority < 0) below.push_back(l);
        else above.push_back(l);
    }
    // Lower priorities come first, and equal ones in order of registration.
    auto byPriority = [](const auto& a, const auto& b) {
        return a->_fixedPriority != b->_fixedPriority ? a->_fixedPriority < b->_fixedPriority : a->_seq < b->_seq;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    if (!graph.empty()) {
        std::unordered_map<const Node*, size_t> order;
        // Walk from the root of each listener's tree, so a tree outside the
        // running scene still has an order (its listeners are not heard anyway).
        for (auto& l : graph) {
            if (l->_node.expired()) continue;
            const Node* root = l->_nodeAddress;
            while (root->getParent()) root = root->getParent();
            // Listeners in the same tree share one walk; a further tree continues the numbering
            // after the last.
            if (!order.count(root)) drawOrder(root, order);
        }
        auto rank = [&](const core::RefPtr<EventListener>& l) -> size_t {
            auto it = order.find(l->_nodeAddress);
            return it == order.end() ? 0 : it->second;
        };
        std::stable_sort(graph.begin(), graph.end(), [&](const auto& a, const auto& b) {
            // Listeners of dead nodes go to the end, and two of them compare equal, so the lines
            // below follow only live addresses.
            if (a->_node.expired() || b->_node.expired()) return !a->_node.expired() && b->_node.expired();
            double ga = a->_nodeAddress->getGlobalZOrder(), gb = b->_nodeAddress->getGlobalZOrder();
            if (ga != gb) return ga > gb;
            size_t ra = rank(a), rb = rank(b);
            // A higher rank is drawn later and so lies on top: rank 3 hears before rank 1.
            if (ra != rb) return ra > rb;
            return a->_seq > b->_seq;  // the later listener of one node first
        });
    }
    ListenerList out;
    out.reserve(below.size() + graph.size() + above.size());
    for (auto* part : {&below, &graph, &above}) out.insert(out.end(), part->begin(), part->end());
    return out;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !_enabled) return;
    purgeExpired();
    ++_dispatching;
    // The destructor lowers the depth on every way out, including an exception from a handler;
    // otherwise purging would stay switched off.
    struct Leave {
        int& n;
        ~Leave() { --n; }
    } leave{_dispatching};
    switch (event->getType()) {
        case Event::Type::TOUCH: dispatchTouch(static_cast<EventTouch&>(*event)); break;
        case Event::Type::KEYBOARD: dispatchKeyboard(static_cast<EventKeyboard&>(*event)); break;
        case Event::Type::CUSTOM: dispatchCustom(static_cast<EventCustom&>(*event)); break;
    }
}

void EventDispatcher::dispatchTouch(EventTouch& event) {
    Touch* touch = event.getTouch();
    // A begin is offered down the list until a listener claims and swallows it or stops the event.
    // Moves and ends go only to listeners that claimed the touch.
    auto listeners = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr);
    const bool began = event.getEventCode() == EventTouch::EventCode::BEGAN;
    const bool finishing = event.getEventCode() == EventTouch::EventCode::ENDED ||
                           event.getEventCode() == EventTouch::EventCode::CANCELLED;
    for (auto& base : listeners) {
        auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
        core::RefPtr<Node> keep = l._node.lock();  // the listener's node lives through its call
        if (began) {
            if (!isHearing(l) || !l.onTouchBegan) continue;
            event.setCurrentTarget(keep.get());
            bool claimed = l.onTouchBegan(touch, &event);
            // A listener that removed itself inside its handler records no claim.
            if (claimed && l._registered) l._claimed.insert(touch);
            // Swallowing needs a claim: a swallowing listener that returns false lets the touch
            // pass on.
            if ((claimed && l._swallow) || event.isStopped()) break;
            continue;
        }
        if (!l.hasClaimed(touch)) continue;
        // The claim is dropped before the hearing test, so a paused or disabled listener does not
        // hold on to a finished touch.
        if (finishing) l._claimed.erase(touch);
        if (!isHearing(l)) continue;
        event.setCurrentTarget(keep.get());
        switch (event.getEventCode()) {
            case EventTouch::EventCode::MOVED: if (l.onTouchMoved) l.onTouchMoved(touch, &event); break;
            case EventTouch::EventCode::ENDED: if (l.onTouchEnded) l.onTouchEnded(touch, &event); break;
            case EventTouch::EventCode::CANCELLED: if (l.onTouchCancelled) l.onTouchCancelled(touch, &event); break;
            default: break;
        }
        if (l._swallow || event.isStopped()) break;
    }
    // The loop may have stopped early, so claims further down are cleared here. They are bare
    // addresses, and a later touch could be allocated at the same one.
    if (finishing)
        for (auto& l : listeners) static_cast<EventListenerTouchOneByOne&>(*l)._claimed.erase(touch);
}

void EventDispatcher::dispatchKeyboard(EventKeyboard& event) {
    auto listeners = orderedListeners(EventListener::Type::KEYBOARD, nullptr);
    for (auto& base : listeners) {
        auto& l = static_cast<EventListenerKeyboard&>(*base);
        if (!isHearing(l)) continue;
        core::RefPtr<Node> keep = l._node.lock();
        event.setCurrentTarget(keep.get());
        auto& fn = event.isPressed() ? l.onKeyPressed : l.onKeyReleased;
        if (fn) {
            auto call = fn;  // the listener may replace its own handler
            call(event.getKeyCode(), &event);
        }
        if (event.isStopped()) break;
    }
}

// The handlers share one event object, so data replaced by one is what the next reads.
void EventDispatcher::dispatchCustom(EventCustom& event) {
    const std::string name = event.getEventName();
    auto listeners = orderedListeners(EventListener::Type::CUSTOM, &name);
    for (auto& base : listeners) {
        auto& l = static_cast<EventListenerCustom&>(*base);
        if (!isHearing(l) || !l._fn) continue;
        core::RefPtr<Node> keep = l._node.lock();
        event.setCurrentTarget(keep.get());
        auto call = l._fn;
        call(&event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, core::Value data) {
    // The event lives on this stack frame, so handlers must not keep its pointer after they
    // return.
    EventCustom event(name, std::move(data));
    dispatchEvent(&event);
}

void EventDispatcher::touchBegan(int id, const Vec2& location) {
    auto touch = core::make<Touch>(id, location);
    // Recorded before dispatch, so a handler may already move or end this touch by its id. Reusing
    // an id replaces the earlier touch.
    _touches[id] = touch;
    EventTouch event(EventTouch::EventCode::BEGAN, touch.get());
    dispatchEvent(&event);
}

void EventDispatcher::touchMoved(int id, const Vec2& location) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    // This reference keeps the touch alive if a handler ends it or clears all listeners.
    core::RefPtr<Touch> touch = it->second;
    touch->moveTo(location);
    EventTouch event(EventTouch::EventCode::MOVED, touch.get());
    dispatchEvent(&event);
}

void EventDispatcher::touchEnded(int id, const Vec2& location) {
    finishTouch(id, location, EventTouch::EventCode::ENDED);
}

void EventDispatcher::touchCancelled(int id, const Vec2& location) {
    finishTouch(id, location, EventTouch::EventCode::CANCELLED);
}

void EventDispatcher::finishTouch(int id, const Vec2& location, EventTouch::EventCode code) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    core::RefPtr<Touch> touch = it->second;
    // Removed before the handlers run, so one that begins a new touch under the same id keeps its
    // entry.
    _touches.erase(it);
    touch->moveTo(location);
    EventTouch event(code, touch.get());
    dispatchEvent(&event);
}

void EventDispatcher::keyPressed(KeyCode code) {
    EventKeyboard event(code, true);
    dispatchEvent(&event);
}

void EventDispatcher::keyReleased(KeyCode code) {
    EventKeyboard event(code, false);
    dispatchEvent(&event);
}

}  // namespace engine
