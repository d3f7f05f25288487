/*
 * Moves an oversized container behind a clipped view. With y growing upwards, x 0 shows the left
 * edge and y 0 the bottom, while the negative minimums show the right edge and the top. Jumps,
 * drags and each step of a timed scroll end in moveInnerTo, which clamps the position and sends
 * the events; size changes and copying place the container directly and send none. Touches come
 * from the view itself or, for a child, through interceptTouchEvent, and both ways share
 * _dragging, _movedFar and _dragStart.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr double kEdgeEps = 1e-6;
const std::string kAutoScrollKey = "__autoScroll";
}  // namespace

core::RefPtr<ScrollView> ScrollView::create() { return core::make<ScrollView>(); }

ScrollView::ScrollView() : _inner(core::make<Layout>()) {
    _clipping = true;
    // The base version is named on purpose: this class's own addChildNode ignores the container,
    // so a plain call would leave it unattached.
    Layout::addChildNode(_inner.get(), 1, INVALID_TAG, nullptr);
    setTouchEnabled(true);
}

// A valid tag wins over a name. The first check keeps the container from being added to itself.
void ScrollView::addChildNode(Node* child, int localZOrder, int tag, const std::string* name) {
    if (child == _inner.get()) return;
    if (tag != INVALID_TAG) _inner->addChild(child, localZOrder, tag);
    else if (name) _inner->addChild(child, localZOrder, *name);
    else _inner->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) { _inner->removeChild(child, cleanup); }

void ScrollView::onSizeChanged() {
    if (!_inner) return;
    // The container is at least as large as the view, its top edge kept.
    Size view = getContentSize();
    Size inner = _inner->getContentSize();
    // Positions are measured from the bottom, so growing the container alone would push its top
    // up. Remembering the top and subtracting the new height keeps it in place, as far as the
    // clamp allows.
    double top = _inner->getPositionY() + inner.height;
    inner.width = std::max(inner.width, view.width);
    inner.height = std::max(inner.height, view.height);
    _inner->setContentSize(inner);
    _inner->setPosition(clampInner({_inner->getPositionX(), top - inner.height}));
    Layout::onSizeChanged();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    Size view = getContentSize();
    Size inner{std::max(size.width, view.width), std::max(size.height, view.height)};
    // Keep the content's top where it was on screen, as a list grows downwards.
    double top = _inner->getPositionY() + _inner->getContentSize().height;
    // An empty container has no top worth keeping, so its content starts at the top of the view.
    // Otherwise, in a view 100 high, a container of 300 at y -200 has its top at 100; grown to 500
    // it moves to -400 and still shows its top.
    if (_inner->getContentSize().height <= 0) top = view.height;
    _inner->setContentSize(inner);
    _inner->setPosition(clampInner({_inner->getPositionX(), top - inner.height}));
}

// Capped at 0 so that content no larger than the view cannot move, and so that clampInner always
// gets a lower bound not above its upper one.
double ScrollView::minInnerX() const { return std::min(0.0, getContentSize().width - _inner->getContentSize().width); }
double ScrollView::minInnerY() const { return std::min(0.0, getContentSize().height - _inner->getContentSize().height); }

Vec2 ScrollView::clampInner(Vec2 p) const {
    p.x = std::clamp(p.x, minInnerX(), 0.0);
    p.y = std::clamp(p.y, minInnerY(), 0.0);
    return p;
}

void ScrollView::notify(EventType type) {
    if (_scrollCallback) {
        // Called through a copy, because the listener may replace _scrollCallback while it runs,
        // which would destroy the function being executed.
        auto cb = _scrollCallback;
        cb(this, type);
    }
}

void ScrollView::moveInnerTo(Vec2 p) {
    // Holds the view alive until the last event is sent, as a listener may release it. A move that
    // clamping reduces to nothing sends no events, so pushing on against an edge stays silent.
    core::RefPtr<ScrollView> self(this);
    p = clampInner(p);
    Vec2 old = _inner->getPosition();
    if (p.fuzzyEquals(old, kEdgeEps)) return;
    _inner->setPosition(p);
    notify(EventType::SCROLLING);
    notify(EventType::CONTAINER_MOVED);
    // Edge events fire when an edge of the content arrives in view.
    auto arrived = [&](double now, double before, double edge) {
        // The old position must have been away from the edge, so moving along one axis does not
        // report again an edge already reached on the other.
        return std::fabs(now - edge) <= kEdgeEps && std::fabs(before - edge) > kEdgeEps;
    };
    if (_direction != Direction::HORIZONTAL) {
        if (arrived(p.y, old.y, 0)) notify(EventType::SCROLL_TO_BOTTOM);
        if (arrived(p.y, old.y, minInnerY())) notify(EventType::SCROLL_TO_TOP);
    }
    if (_direction != Direction::VERTICAL) {
        if (arrived(p.x, old.x, 0)) notify(EventType::SCROLL_TO_LEFT);
        if (arrived(p.x, old.x, minInnerX())) notify(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::setInnerContainerPosition(const Vec2& p) { moveInnerTo(p); }

void ScrollView::jumpToTop() { moveInnerTo({_inner->getPositionX(), minInnerY()}); }
void ScrollView::jumpToBottom() { moveInnerTo({_inner->getPositionX(), 0}); }
void ScrollView::jumpToLeft() { moveInnerTo({0, _inner->getPositionY()}); }
void ScrollView::jumpToRight() { moveInnerTo({minInnerX(), _inner->getPositionY()}); }
void ScrollView::jumpToPercentVertical(double percent) {
    // The vertical scale is reversed because y is lowest at the top. With a view of 100 and a
    // container of 300 the minimum is -200, so 0 gives -200, 25 gives -150 and 100 gives 0.
    moveInnerTo({_inner->getPositionX(), minInnerY() * (1 - percent / 100)});
}
void ScrollView::jumpToPercentHorizontal(double percent) {
    moveInnerTo({minInnerX() * percent / 100, _inner->getPositionY()});
}
void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    moveInnerTo({minInnerX() * percent.x / 100, minInnerY() * (1 - percent.y / 100)});
}

void ScrollView::scrollToTop(double time, bool attenuated) {
    startAutoScroll({_inner->getPositionX(), minInnerY()}, time, attenuated);
}
void ScrollView::scrollToBottom(double time, bool attenuated) {
    startAutoScroll({_inner->getPositionX(), 0}, time, attenuated);
}
void ScrollView::scrollToLeft(double time, bool attenuated) { startAutoScroll({0, _inner->getPositionY()}, time, attenuated); }
void ScrollView::scrollToRight(double time, bool attenuated) {
    startAutoScroll({minInnerX(), _inner->getPositionY()}, time, attenuated);
}
void ScrollView::scrollToPercentVertical(double percent, double time, bool attenuated) {
    startAutoScroll({_inner->getPositionX(), minInnerY() * (1 - percent / 100)}, time, attenuated);
}
void ScrollView::scrollToPercentHorizontal(double percent, double time, bool attenuated) {
    startAutoScroll({minInnerX() * percent / 100, _inner->getPositionY()}, time, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, double time, bool attenuated) {
    _autoFrom = _inner->getPosition();
    // Clamped here too, so the pace is spread over the distance that can really be travelled. A
    // vertical percent of 150 aims above 0 and ends at 0.
    _autoTo = clampInner(target);
    _autoTime = time;
    _autoElapsed = 0;
    _autoAttenuated = attenuated;
    _autoScrolling = true;
    // Without a duration the whole scroll happens inside this call, end event included.
    // _autoScrolling must already be set, or stepAutoScroll would return at once.
    if (time <= 0) {
        stepAutoScroll(0);
        return;
    }
    schedule([this](double dt) { stepAutoScroll(dt); }, 0, kAutoScrollKey);
}

void ScrollView::stopAutoScroll() {
    if (!_autoScrolling) return;
    _autoScrolling = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::stepAutoScroll(double dt) {
    if (!_autoScrolling) return;
    core::RefPtr<ScrollView> self(this);
    _autoElapsed += dt;
    double t = _autoTime <= 0 ? 1 : std::min(1.0, _autoElapsed / _autoTime);
    // Summed frame times can fall just short of the total, as ten steps of 0.1 do for 1.0; the
    // small slack ends the scroll on that step instead of one later.
    if (_autoTime > 0 && _autoElapsed + 1e-9 >= _autoTime) t = 1;
    // Attenuated scrolls slow down towards the end; plain ones keep an even pace.
    double k = _autoAttenuated ? 1 - std::pow(1 - t, 3) : t;
    // Worked out from the fixed start rather than the last position, so rounding does not build
    // up. Halfway through the time, an attenuated scroll has covered 1 - 0.5^3 = 0.875 of the way.
    moveInnerTo(_autoFrom + (_autoTo - _autoFrom) * k);
    if (t >= 1) {
        // The state is cleared before the event goes out, so a listener can start the next scroll
        // from AUTOSCROLL_ENDED without it being cancelled here.
        _autoScrolling = false;
        unschedule(kAutoScrollKey);
        notify(EventType::AUTOSCROLL_ENDED);
        onAutoScrollEnded();
    }
}

// The direction limits drags, but jumps and timed scrolls move the container on either axis
// whatever it is.
void ScrollView::dragBy(const Vec2& delta) {
    Vec2 d = delta;
    if (_direction == Direction::VERTICAL) d.x = 0;
    if (_direction == Direction::HORIZONTAL) d.y = 0;
    if (_direction == Direction::NONE) return;
    moveInnerTo(_inner->getPosition() + d);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    _dragging = true;
    _movedFar = false;
    _dragStart = touch->getLocation();
    stopAutoScroll();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    if (!_dragging) return;
    // The distance is a straight line from the press, so 6 across and 8 up make exactly 10 and do
    // not count yet. The threshold only decides the events here: the container follows the finger
    // from the first move.
    if (!_movedFar && touch->getLocation().distance(_dragStart) > kDragThreshold) {
        _movedFar = true;
        notify(EventType::SCROLLING_BEGAN);
    }
    dragBy(touch->getDelta());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    if (_dragging && _movedFar) notify(EventType::SCROLLING_ENDED);
    _dragging = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    _dragging = false;
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!_touchEnabled || _direction == Direction::NONE) return;
    switch (type) {
        case TouchEventType::BEGAN:
            _dragging = true;
            _movedFar = false;
            _dragStart = touch->getLocation();
            break;
        case TouchEventType::MOVED:
            if (!_dragging) break;
            if (!_movedFar && touch->getLocation().distance(_dragStart) > kDragThreshold) {
                _movedFar = true;
                notify(EventType::SCROLLING_BEGAN);
            }
            // Unlike a drag on the view itself, nothing moves before the threshold, so a slightly
            // shaky press still works as a press of the child.
            if (_movedFar) {
                // A drag that began on a child is a scroll, not a press of the child.
                sender->setHighlighted(false);
                dragBy(touch->getDelta());
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (_dragging && _movedFar) {
                sender->setHighlighted(false);
                notify(EventType::SCROLLING_ENDED);
            }
            _dragging = false;
            break;
    }
}

void ScrollView::copySpecialProperties(const Widget& from) {
    Layout::copySpecialProperties(from);
    const auto& s = static_cast<const ScrollView&>(from);
    _direction = s._direction;
    _scrollBar = s._scrollBar;
    _bounce = s._bounce;
    _inertia = s._inertia;
    _scrollCallback = s._scrollCallback;
    // The size goes first, then the offset that belongs to it. Drag and timed scroll state is left
    // out, so a copy starts at rest.
    _inner->setContentSize(s._inner->getContentSize());
    _inner->setPosition(s._inner->getPosition());
}

}  // namespace engine::ui
