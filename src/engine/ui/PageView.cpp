/*
 * Adds a current page to the horizontal list and moves between pages. A slide records its target
 * in _turningTo, and onAutoScrollEnded() makes that the current page and tells the listener. Touch
 * handlers let the list react first, then settleAfterDrag() picks a page.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

core::RefPtr<PageView> PageView::create() { return core::make<PageView>(); }

PageView::PageView() {
    ListView::setDirection(Direction::HORIZONTAL);
    setScrollBarEnabled(false);
}

void PageView::arrangeItems() {
    ListView::arrangeItems();
    const int count = static_cast<int>(getItems().size());
    if (count == 0) _currentPageIndex = -1;
    else if (_currentPageIndex < 0) _currentPageIndex = 0;
    else if (_currentPageIndex >= count) _currentPageIndex = count - 1;
}

void PageView::setCurrentPageIndex(int index) {
    const int count = static_cast<int>(getItems().size());
    if (count == 0) return;
    index = std::clamp(index, 0, count - 1);
    // Cleared before the scroll is stopped, so an end-of-scroll call finds no target and raises
    // nothing.
    _turningTo = -1;
    stopAutoScroll();
    _currentPageIndex = index;
    jumpToItem(index, {0, 0}, {0, 0});
}

void PageView::scrollToPage(int index, double time) {
    const int count = static_cast<int>(getItems().size());
    if (count == 0) return;
    index = std::clamp(index, 0, count - 1);
    _turningTo = index;
    scrollToItem(index, {0, 0}, {0, 0}, time);
}

void PageView::onAutoScrollEnded() {
    if (_turningTo < 0) return;
    core::RefPtr<PageView> self(this);
    _currentPageIndex = _turningTo;
    // Cleared before the callback, so a slide started by the handler keeps its own target.
    _turningTo = -1;
    if (_pageViewCallback) {
        auto cb = _pageViewCallback;
        cb(this, EventType::TURNING);
    }
}

void PageView::settleAfterDrag() {
    const auto pages = getItems();
    if (pages.empty()) return;
    // The page whose left edge is nearest the view's left edge.
    const double x = -_inner->getPositionX();
    int nearest = 0;
    double best = 1e300;
    for (size_t i = 0; i < pages.size(); ++i) {
        double d = std::fabs(pages[i]->getBoundingBox().getMinX() - x);
        // The strict comparison keeps the lower index on a tie.
        if (d < best) { best = d; nearest = static_cast<int>(i); }
    }
    // A drag that went far enough turns one page even if the nearest is still the current one.
    const double dragged = _dragStart.x - _lastDragX;
    // For a view 400 wide this is 60: a drag from x 300 to 230 gives 70 and turns to the next
    // page.
    const double far = getContentSize().width * kTurnShare;
    int target = nearest;
    if (nearest == _currentPageIndex && std::fabs(dragged) > far)
        target = _currentPageIndex + (dragged > 0 ? 1 : -1);
    // A target before the first or past the last page is clamped there, so the view slides back.
    scrollToPage(target);
}

void PageView::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base call, which may end the drag.
    const bool wasDragging = _dragging;
    _lastDragX = touch->getLocation().x;
    ListView::onTouchEnded(touch, event);
    if (wasDragging && _movedFar) settleAfterDrag();
}

void PageView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    const bool wasDragging = _dragging;
    _lastDragX = touch->getLocation().x;
    ListView::interceptTouchEvent(type, sender, touch);
    if ((type == TouchEventType::ENDED || type == TouchEventType::CANCELED) && wasDragging && _movedFar)
        settleAfterDrag();
}

void PageView::copySpecialProperties(const Widget& from) {
    ListView::copySpecialProperties(from);
    const auto& p = static_cast<const PageView&>(from);
    _currentPageIndex = p._currentPageIndex;
    _pageViewCallback = p._pageViewCallback;
}

}  // namespace engine::ui
