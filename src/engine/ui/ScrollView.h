#pragma once
// A clipped view onto a larger inner container. Children go into the
// container; dragging (on the view or on a child that passes its touches on)
// moves the container inside its bounds, and jumps or timed scrolls move it by
// percent. Events tell when scrolling starts, moves, ends, and when an edge
// of the content comes into view.
#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
    enum class EventType {
        SCROLL_TO_TOP = 0, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT, SCROLLING,
        BOUNCE_TOP, BOUNCE_BOTTOM, BOUNCE_LEFT, BOUNCE_RIGHT, CONTAINER_MOVED,
        SCROLLING_BEGAN, SCROLLING_ENDED, AUTOSCROLL_ENDED
    };
    using ccScrollViewCallback = std::function<void(core::Ref* sender, EventType type)>;
    // How far (design units) a press may move before it becomes a drag.
    static constexpr double kDragThreshold = 10;

    static core::RefPtr<ScrollView> create();
    ScrollView();
    std::string getDescription() const override { return "ScrollView"; }

    virtual void setDirection(Direction d) { _direction = d; }
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _inner.get(); }
    // Never smaller than the view; the top edge stays where it was seen.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return _inner->getContentSize(); }
    void setInnerContainerPosition(const Vec2& p);
    const Vec2& getInnerContainerPosition() const { return _inner->getPosition(); }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(double percent);
    void jumpToPercentHorizontal(double percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    void scrollToTop(double time, bool attenuated);
    void scrollToBottom(double time, bool attenuated);
    void scrollToLeft(double time, bool attenuated);
    void scrollToRight(double time, bool attenuated);
    void scrollToPercentVertical(double percent, double time, bool attenuated);
    void scrollToPercentHorizontal(double percent, double time, bool attenuated);
    bool isAutoScrolling() const { return _autoScrolling; }
    // Stops a timed scroll where it is (no event).
    void stopAutoScroll();

    void setScrollBarEnabled(bool e) { _scrollBar = e; }
    bool isScrollBarEnabled() const { return _scrollBar; }
    void setBounceEnabled(bool e) { _bounce = e; }
    bool isBounceEnabled() const { return _bounce; }
    void setInertiaScrollEnabled(bool e) { _inertia = e; }
    bool isInertiaScrollEnabled() const { return _inertia; }

    void addEventListener(ccScrollViewCallback callback) { _scrollCallback = std::move(callback); }

    // The children are the inner container's.
    const Children& getChildren() const override { return _inner->getChildren(); }
    size_t getChildrenCount() const override { return _inner->getChildrenCount(); }
    Node* getChildByTag(int tag) const override { return _inner->getChildByTag(tag); }
    Node* getChildByName(std::string_view name) const override { return _inner->getChildByName(name); }
    using Node::getChildByName;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override { _inner->removeAllChildrenWithCleanup(cleanup); }
    void removeAllChildren() override { removeAllChildrenWithCleanup(true); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<ScrollView>(); }
    void copySpecialProperties(const Widget& from) override;
    void addChildNode(Node* child, int localZOrder, int tag, const std::string* name) override;
    void onSizeChanged() override;
    void notify(EventType type);
    // Moves the container to p clamped to its bounds, with the events.
    void moveInnerTo(Vec2 p);
    Vec2 clampInner(Vec2 p) const;
    void startAutoScroll(const Vec2& target, double time, bool attenuated);
    void stepAutoScroll(double dt);
    virtual void onAutoScrollEnded() {}
    void dragBy(const Vec2& delta);
    double minInnerX() const;
    double minInnerY() const;

    core::RefPtr<Layout> _inner;
    Direction _direction = Direction::VERTICAL;
    bool _scrollBar = true, _bounce = false, _inertia = true;
    ccScrollViewCallback _scrollCallback;
    bool _dragging = false;
    bool _movedFar = false;
    Vec2 _dragStart;
    bool _autoScrolling = false;
    Vec2 _autoFrom, _autoTo;
    double _autoTime = 0, _autoElapsed = 0;
    bool _autoAttenuated = false;
};

}  // namespace engine::ui
