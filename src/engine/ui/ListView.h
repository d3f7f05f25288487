#pragma once
// A scroll view that stacks its items in one column (vertical) or one row
// (horizontal) with a gap between them, in item order rather than drawing
// order. An item model (a template row) makes default items by cloning.
// The content size follows the items, so the list scrolls as soon as they no
// longer fit; the top (left) edge stays where it was seen while items come
// and go. A touch that begins and ends on an item without dragging the list
// selects it (the list's own listener hears the start and the end).
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    // How an item sits across the list: vertical lists use LEFT, RIGHT and
    // CENTER_HORIZONTAL (anything else is LEFT); horizontal lists use TOP,
    // BOTTOM and CENTER_VERTICAL (anything else is TOP).
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };
    using ccListViewCallback = std::function<void(core::Ref* sender, EventType type)>;

    static core::RefPtr<ListView> create();
    ListView();
    std::string getDescription() const override { return "ListView"; }

    // The list keeps the model (taken out of the list or not) for its life.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return _model.get(); }

    // Clones of the item model; nothing without a model.
    void pushBackDefaultItem();
    void insertDefaultItem(int index);
    // An index past the end appends; a negative one inserts at the front.
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    template <class T>
    void pushBackCustomItem(const core::RefPtr<T>& item) { pushBackCustomItem(static_cast<Widget*>(item.get())); }
    template <class T>
    void insertCustomItem(const core::RefPtr<T>& item, int index) { insertCustomItem(static_cast<Widget*>(item.get()), index); }
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();

    // 0-based; null (or -1) when out of range or not an item of this list.
    Widget* getItem(int index) const;
    std::vector<Widget*> getItems() const;
    size_t getItemCount() const { return getItems().size(); }
    int getIndex(const Widget* item) const;

    void setItemsMargin(double margin);
    double getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity g);
    Gravity getGravity() const { return _gravity; }
    void setDirection(Direction d) override;

    // Moves the content so that the item's point at itemAnchor (fractions of
    // its size) lands at positionRatioInView (fractions of the view's size):
    // ({0,0}, {0,0}) puts the item's bottom on the view's bottom edge.
    void jumpToItem(int index, const Vec2& positionRatioInView, const Vec2& itemAnchor);
    void scrollToItem(int index, const Vec2& positionRatioInView, const Vec2& itemAnchor, double time = 1.0);

    void addEventListener(ccListViewCallback callback) { _listViewCallback = std::move(callback); }
    using ScrollView::addEventListener;
    // The item that the last selecting touch began on, or -1.
    int getCurSelectedIndex() const { return _curSelectedIndex; }

    // Places the items again (done at once after every change).
    void doLayout() override;
    void refreshView() { doLayout(); }

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<ListView>(); }
    void copySpecialProperties(const Widget& from) override;
    void copyChildrenTo(Node* copy) const override;
    // addChild on a list appends an item.
    void addChildNode(Node* child, int localZOrder, int tag, const std::string* name) override;
    // Where the content must stand so that the item sits as jumpToItem says.
    Vec2 innerPositionForItem(Widget* item, const Vec2& ratio, const Vec2& anchor) const;
    virtual void arrangeItems();
    // Items in order, forgetting those that left the list by other ways.
    void pruneItems() const;

    mutable std::vector<core::WeakRef<Widget>> _items;
    core::RefPtr<Widget> _model;
    double _itemsMargin = 0;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    ccListViewCallback _listViewCallback;
    int _curSelectedIndex = -1;
    bool _arranging = false;
};

}  // namespace engine::ui
