#pragma once
// Pages side by side in a horizontal list, one shown at a time. scrollToPage
// slides to a page and, when the slide ends, raises the "turning" event;
// setCurrentPageIndex shows a page at once and raises nothing (a carousel
// that reorders its pages inside its turning handler relies on that). A drag
// released on the view slides to the page nearest the view, or on to the
// neighbour when it was dragged far enough.
#include "engine/ui/ListView.h"

namespace engine::ui {

class PageView : public ListView {
public:
    enum class EventType { TURNING = 0 };
    using ccPageViewCallback = std::function<void(core::Ref* sender, EventType type)>;
    // A drag farther than this share of the view's width turns the page.
    static constexpr double kTurnShare = 0.15;
    static constexpr double kDefaultTurnTime = 0.3;

    static core::RefPtr<PageView> create();
    PageView();
    std::string getDescription() const override { return "PageView"; }

    void addPage(Widget* page) { pushBackCustomItem(page); }
    void insertPage(Widget* page, int index) { insertCustomItem(page, index); }
    template <class T>
    void addPage(const core::RefPtr<T>& page) { addPage(static_cast<Widget*>(page.get())); }
    template <class T>
    void insertPage(const core::RefPtr<T>& page, int index) { insertPage(static_cast<Widget*>(page.get()), index); }
    void removePage(Widget* page) { removeChild(page, true); }
    void removePageAtIndex(int index) { removeItem(index); }
    void removeAllPages() { removeAllItems(); }
    std::vector<Widget*> getPages() const { return getItems(); }

    void scrollToPage(int index) { scrollToPage(index, kDefaultTurnTime); }
    void scrollToPage(int index, double time);
    void setCurrentPageIndex(int index);
    int getCurrentPageIndex() const { return _currentPageIndex; }

    void addEventListener(ccPageViewCallback callback) { _pageViewCallback = std::move(callback); }
    using ListView::addEventListener;

    void onTouchEnded(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<PageView>(); }
    void copySpecialProperties(const Widget& from) override;
    void onAutoScrollEnded() override;
    // After the page list changed, the current page stays a page.
    void arrangeItems() override;
    // The page nearest the view after a released drag.
    void settleAfterDrag();

    int _currentPageIndex = -1;
    int _turningTo = -1;
    double _lastDragX = 0;
    ccPageViewCallback _pageViewCallback;
};

}  // namespace engine::ui
