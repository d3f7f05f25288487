/*
 * Implements the shared behaviour of widgets: touch handling, content sizing and cloning. A
 * registered listener feeds touches into onTouchBegan() and its followers, which update the
 * highlight, tell the nearest widget ancestor and run the callbacks. Sizing keeps the requested
 * size beside the effective one, so content adaption can be switched off again. Cloning copies the
 * node tree first, then the widget state of each node through afterClone(), and the timelines
 * last.
 */
#include "engine/ui/Widget.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace engine::ui {

core::RefPtr<Widget> Widget::create() { return core::make<Widget>(); }

Widget::Widget() { setAnchorPoint({0.5, 0.5}); }

Widget::~Widget() = default;

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    onPressStateChanged();
}

void Widget::setBright(bool bright) {
    _bright = bright;
    onPressStateChanged();
}

// Returns early when nothing changes, as onTouchMoved() calls this for each move and the
// press-state hook should run on real changes only.
void Widget::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    onPressStateChanged();
}

void Widget::registerTouchListener() {
    // Makes repeated calls harmless: both setTouchEnabled() and onEnter() come here, and a second
    // live listener would deliver each touch twice.
    if (_touchListener && _touchListener->isRegistered()) return;
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(_swallowTouches);
    // The handlers hold a bare this on purpose: a counted reference would form a cycle, widget to
    // listener to widget, and neither would be freed.
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Widget::setTouchEnabled(bool enabled) {
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (_touchListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
        _touchListener.reset();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    // Updates a live listener too, since it took its own setting when it was registered.
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

void Widget::onEnter() {
    // A widget that was cleaned up (taken out of a layout as a template) and
    // is shown again listens again.
    if (_touchEnabled) registerTouchListener();
    Node::onEnter();
}

void Widget::cleanup() {
    Node::cleanup();
    // Only the listener goes; _touchEnabled stays set, which is how onEnter() knows to register a
    // new one.
    _touchListener.reset();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // A widget scaled to nothing (a card shut by scaling it to 0) covers no
    // point; its transform has no inverse, which would map every point to its origin.
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

// Tests each clipping layout up to the root, not just the nearest, since an outer panel can cut
// off what an inner one shows.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* layout = dynamic_cast<Layout*>(p);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::ancestorsEnabledAndVisible() const {
    if (!isVisibleInTree()) return false;
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* w = dynamic_cast<Widget*>(p); w && !w->isEnabled()) return false;
    return true;
}

// Returning true claims the touch, and the later handlers rely on that. The checks run before any
// state or callback is touched, so a refused touch leaves no highlight behind.
bool Widget::onTouchBegan(Touch* touch, Event*) {
    _hitted = false;
    _touchBeganPosition = touch->getLocation();
    if (!_enabled || !ancestorsEnabledAndVisible()) return false;
    if (!hitTest(_touchBeganPosition) || !isClippingParentContainsPoint(_touchBeganPosition)) return false;
    _hitted = true;
    // Keeps the widget alive to the end of the handler: a callback may take it out of its parent
    // and drop the last other reference.
    core::RefPtr<Widget> self(this);
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    core::RefPtr<Widget> self(this);
    _touchMovePosition = touch->getLocation();
    // The highlight follows the finger, off when it slides out and on again when it returns.
    // onTouchEnded() reads it to tell a click from a cancel.
    setHighlighted(hitTest(_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    core::RefPtr<Widget> self(this);
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read after the ancestors have seen the event and before the highlight is cleared. An
    // ancestor that clears the highlight, as a scrolling one may, thereby turns the release into a
    // cancel.
    bool inside = _highlighted;
    setHighlighted(false);
    if (inside) releaseUpEvent();
    else cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    core::RefPtr<Widget> self(this);
    _touchEndPosition = touch->getLocation();
    setHighlighted(false);
    cancelUpEvent();
}

// Tells only the nearest widget ancestor; its interceptTouchEvent() decides whether the event
// travels further. Plain nodes in between are skipped.
void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (!_propagateTouchEvents) return;
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* w = dynamic_cast<Widget*>(p)) {
            w->interceptTouchEvent(type, this, touch);
            return;
        }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Plain widgets pass their children's touches on to a scrolling ancestor.
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* w = dynamic_cast<Widget*>(p)) {
            w->interceptTouchEvent(type, sender, touch);
            return;
        }
}

void Widget::pushDownEvent() {
    if (_touchEventCallback) {
        // Calls a copy, because the callback may set a new listener on this widget, which would
        // destroy the function while it runs.
        auto cb = _touchEventCallback;
        cb(this, TouchEventType::BEGAN);
    }
}

void Widget::moveEvent() {
    if (_touchEventCallback) {
        auto cb = _touchEventCallback;
        cb(this, TouchEventType::MOVED);
    }
}

// The touch callback comes first, then the click. The click callback is looked up after the first
// has returned, so a change made there already counts for this release.
void Widget::releaseUpEvent() {
    if (_touchEventCallback) {
        auto cb = _touchEventCallback;
        cb(this, TouchEventType::ENDED);
    }
    if (_clickEventCallback) {
        auto cb = _clickEventCallback;
        cb(this);
    }
}

void Widget::cancelUpEvent() {
    if (_touchEventCallback) {
        auto cb = _touchEventCallback;
        cb(this, TouchEventType::CANCELED);
    }
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    updateContentSizeFromRenderer();
}

// Remembers the request even when the content's own size wins. With adaption on, a request of 200
// by 50 and content of 120 by 30 give 120 by 30; turning adaption off later brings back 200 by 50.
// Content of 0 by 0 counts as unknown and the request is used.
void Widget::setContentSize(const Size& size) {
    _customSize = size;
    if (_ignoreSize) {
        Size own = getVirtualRendererSize();
        Node::setContentSize(own.width > 0 || own.height > 0 ? own : size);
    } else {
        Node::setContentSize(size);
    }
    onSizeChanged();
}

void Widget::updateContentSizeFromRenderer() {
    if (_ignoreSize) {
        Size own = getVirtualRendererSize();
        if (own.width > 0 || own.height > 0) {
            // Goes to the node's setter directly: the widget's own would overwrite _customSize
            // with the measured size.
            Node::setContentSize(own);
            onSizeChanged();
            return;
        }
    }
    Node::setContentSize(_customSize);
    onSizeChanged();
}

namespace {

// The children in the order a copy gets them (a list's in item order).
std::vector<Node*> cloneOrder(const Node& n) {
    std::vector<Node*> out;
    if (const auto* list = dynamic_cast<const ListView*>(&n)) {
        for (Widget* item : list->getItems()) out.push_back(item);
    } else {
        for (const auto& c : n.getChildren()) out.push_back(c.get());
    }
    return out;
}

// A template row may hold nodes that run a timeline of their own under their
// tag (as a loaded layout runs them); each copy gets a fresh copy of it, not
// playing, so code finds it on the copy the way it does on a loaded row.
void copyOwnTimelines(const Node& from, Node& to) {
    if (from.getTag() != Node::INVALID_TAG)
        if (auto* t = dynamic_cast<layout::ActionTimeline*>(from.getActionByTag(from.getTag())))
            to.runAction(t->clone());
    // Walks both trees in step, pairing children by position. If the counts differ, the surplus
    // children are left out.
    const auto a = cloneOrder(from), b = cloneOrder(to);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) copyOwnTimelines(*a[i], *b[i]);
}

}  // namespace

core::RefPtr<Widget> Widget::clone() const {
    auto copy = core::dynamicRef<Widget>(cloneTree());
    // Runs once the whole copy exists, because it needs the copied children to pair with the
    // originals.
    if (copy) copyOwnTimelines(*this, *copy);
    return copy;
}

core::RefPtr<Node> Widget::createCloneInstance() const { return core::make<Widget>(); }

void Widget::copyWidgetProperties(const Widget& from) {
    _ignoreSize = from._ignoreSize;
    _customSize = from._customSize;
    _enabled = from._enabled;
    _bright = from._bright;
    _swallowTouches = from._swallowTouches;
    _propagateTouchEvents = from._propagateTouchEvents;
    _layoutMargin = from._layoutMargin;
    _touchEventCallback = from._touchEventCallback;
    _clickEventCallback = from._clickEventCallback;
    // Comes last and through the setter, so the copy registers its own listener. That listener
    // reads _swallowTouches as it is created, so the flag must be copied before.
    setTouchEnabled(from._touchEnabled);
}

void Widget::afterClone(const Node& from) {
    const auto& w = static_cast<const Widget&>(from);
    copyWidgetProperties(w);
    copySpecialProperties(w);
    // Sets the effective size as it was on the original, without measuring again, so the copy
    // matches even when the content's size is adapted.
    Node::setContentSize(from.getContentSize());
    onSizeChanged();
}

}  // namespace engine::ui
