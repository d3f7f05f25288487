/*
 * Keeps the order of the items and turns it into positions inside the scroll view's inner
 * container. The container holds the items as children, while _items holds only weak entries in
 * list order, so readers go through getItems(), which first drops entries that no longer belong.
 * Insertions and removals change both places and then call arrangeItems(), as do the setters that
 * affect placement. Touches pass through ScrollView first and are then mapped to an item index for
 * the list's listener.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

core::RefPtr<ListView> ListView::create() { return core::make<ListView>(); }

ListView::ListView() = default;

// An entry goes when its widget has died or its parent is no longer the inner container. It is
// const because getters need it too, which is why _items is mutable.
void ListView::pruneItems() const {
    const Node* inner = _inner.get();
    _items.erase(std::remove_if(_items.begin(), _items.end(),
                                [inner](const auto& w) {
                                    auto item = w.lock();
                                    return !item || item->getParent() != inner;
                                }),
                 _items.end());
}

std::vector<Widget*> ListView::getItems() const {
    pruneItems();
    std::vector<Widget*> out;
    out.reserve(_items.size());
    for (const auto& w : _items) out.push_back(const_cast<Widget*>(w.address()));
    return out;
}

Widget* ListView::getItem(int index) const {
    auto items = getItems();
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
}

int ListView::getIndex(const Widget* item) const {
    auto items = getItems();
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void ListView::setItemModel(Widget* model) { _model = core::RefPtr<Widget>(model); }

void ListView::pushBackDefaultItem() {
    if (!_model) return;
    pushBackCustomItem(_model->clone().get());
}

void ListView::insertDefaultItem(int index) {
    if (!_model) return;
    insertCustomItem(_model->clone().get(), index);
}

// For an item already in the list the count is one too high once its old entry is erased; the
// clamp in insertCustomItem() corrects that.
void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<int>(getItems().size())); }

void ListView::insertCustomItem(Widget* item, int index) {
    if (!item || item == _inner.get()) return;
    // Holds the item through the whole call, since _items has only weak entries and cannot keep it
    // alive.
    core::RefPtr<Widget> keep(item);
    pruneItems();
    // An item already in this list moves to its new place.
    _items.erase(std::remove_if(_items.begin(), _items.end(), [item](const auto& w) { return w.address() == item; }),
                 _items.end());
    // The index counts positions after the old entry is gone: in A, B, C, moving A to index 2
    // leaves B, C and then gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(_items.size()));
    _items.insert(_items.begin() + index, core::WeakRef<Widget>(item));
    // Must come before arrangeItems(), whose pruning would drop an entry whose parent is not the
    // container. A moved item is already a child and is not added twice.
    if (item->getParent() != _inner.get()) _inner->addChild(item, item->getLocalZOrder());
    arrangeItems();
}

void ListView::addChildNode(Node* child, int localZOrder, int tag, const std::string* name) {
    auto* item = dynamic_cast<Widget*>(child);
    // Nodes that are not widgets, and the inner container itself, are not items and take the
    // scroll view's own path.
    if (!item || child == _inner.get()) {
        ScrollView::addChildNode(child, localZOrder, tag, name);
        return;
    }
    if (tag != INVALID_TAG) item->setTag(tag);
    if (name) item->setName(*name);
    item->setLocalZOrder(localZOrder);
    pushBackCustomItem(item);
}

void ListView::removeItem(int index) {
    if (Widget* item = getItem(index)) removeChild(item, true);
}

// On an empty list this asks for index -1, for which getItem() returns null, so nothing happens.
void ListView::removeLastItem() { removeItem(static_cast<int>(getItems().size()) - 1); }

void ListView::removeAllItems() { removeAllChildrenWithCleanup(true); }

void ListView::removeChild(Node* child, bool cleanup) {
    // Only direct children of the inner container can be removed here; another node is ignored.
    if (!child || child->getParent() != _inner.get()) return;
    _items.erase(std::remove_if(_items.begin(), _items.end(), [child](const auto& w) { return w.address() == child; }),
                 _items.end());
    ScrollView::removeChild(child, cleanup);
    // With three items and index 2 selected, removing one leaves two, so 2 is past the end and
    // becomes -1.
    if (_curSelectedIndex >= static_cast<int>(getItems().size())) _curSelectedIndex = -1;
    arrangeItems();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    _items.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    _curSelectedIndex = -1;
    arrangeItems();
}

void ListView::setItemsMargin(double margin) {
    _itemsMargin = margin;
    arrangeItems();
}

void ListView::setGravity(Gravity g) {
    _gravity = g;
    arrangeItems();
}

void ListView::setDirection(Direction d) {
    ScrollView::setDirection(d);
    arrangeItems();
}

void ListView::doLayout() {
    ScrollView::doLayout();
    arrangeItems();
}

void ListView::arrangeItems() {
    // Resizing the container or moving items may lead back here through doLayout(); the flag makes
    // such a nested call return at once.
    if (_arranging || !_inner) return;
    _arranging = true;
    const auto items = getItems();
    const Size view = getContentSize();
    const bool horizontal = _direction == Direction::HORIZONTAL;
    // Size after scaling. The absolute value lets a mirrored item, with a negative scale, still
    // take up positive room.
    auto drawnSize = [](const Widget* w) {
        const Size s = w->getContentSize();
        return Size{s.width * std::abs(w->getScaleX()), s.height * std::abs(w->getScaleY())};
    };
    double total = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Size s = drawnSize(items[i]);
        total += (horizontal ? s.width : s.height) + (i > 0 ? _itemsMargin : 0);
    }
    if (horizontal) setInnerContainerSize({total, view.height});
    else setInnerContainerSize({view.width, total});

    // Read back from the container rather than taken from total, so placement follows the size it
    // really has.
    const Size inner = _inner->getContentSize();
    // Rows run left to right from 0, columns downwards from the container's top, as y grows
    // upwards. With a container 90 high, heights 50 and 30, a margin of 10 and centre anchors, the
    // items land at y 65 and 15.
    double cursor = horizontal ? 0 : inner.height;
    for (Widget* item : items) {
        const Size s = drawnSize(item);
        const Vec2 a = item->getAnchorPoint();
        Vec2 p;
        if (horizontal) {
            p.x = cursor + a.x * s.width;
            switch (_gravity) {
                case Gravity::BOTTOM: p.y = a.y * s.height; break;
                case Gravity::CENTER_VERTICAL: p.y = (inner.height - s.height) / 2 + a.y * s.height; break;
                default: p.y = inner.height - (1 - a.y) * s.height; break;
            }
            cursor += s.width + _itemsMargin;
        } else {
            p.y = cursor - (1 - a.y) * s.height;
            switch (_gravity) {
                case Gravity::RIGHT: p.x = inner.width - (1 - a.x) * s.width; break;
                case Gravity::CENTER_HORIZONTAL: p.x = (inner.width - s.width) / 2 + a.x * s.width; break;
                default: p.x = a.x * s.width; break;
            }
            cursor -= s.height + _itemsMargin;
        }
        item->setPosition(p);
    }
    _arranging = false;
}

Vec2 ListView::innerPositionForItem(Widget* item, const Vec2& ratio, const Vec2& anchor) const {
    const Rect box = item->getBoundingBox();  // in the container's space
    const Size view = getContentSize();
    // Starts from the present position so that the axis the list does not scroll along stays put.
    // Example for x: view width 400, ratio 0.5, item from 300 to 400, anchor 0.5 gives 200 - 350 =
    // -150.
    Vec2 p = _inner->getPosition();
    if (_direction != Direction::VERTICAL)
        p.x = ratio.x * view.width - (box.getMinX() + anchor.x * box.size.width);
    if (_direction != Direction::HORIZONTAL)
        p.y = ratio.y * view.height - (box.getMinY() + anchor.y * box.size.height);
    return p;
}

void ListView::jumpToItem(int index, const Vec2& positionRatioInView, const Vec2& itemAnchor) {
    if (Widget* item = getItem(index)) moveInnerTo(innerPositionForItem(item, positionRatioInView, itemAnchor));
}

void ListView::scrollToItem(int index, const Vec2& positionRatioInView, const Vec2& itemAnchor, double time) {
    if (Widget* item = getItem(index)) startAutoScroll(innerPositionForItem(item, positionRatioInView, itemAnchor), time, true);
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Keeps the list alive while listeners run, as one of them may release it.
    core::RefPtr<ListView> self(this);
    ScrollView::interceptTouchEvent(type, sender, touch);
    if (!_touchEnabled) return;
    // The item is the sender's ancestor (or itself) that sits in the container.
    Node* n = sender;
    while (n && n->getParent() != _inner.get()) n = n->getParent();
    const int index = n ? getIndex(dynamic_cast<Widget*>(n)) : -1;
    if (index < 0) return;
    auto notifyList = [this](EventType t) {
        if (_listViewCallback) {
            // Calls a copy, so a listener that replaces itself does not destroy the function being
            // run.
            auto cb = _listViewCallback;
            cb(this, t);
        }
    };
    if (type == TouchEventType::BEGAN) {
        _curSelectedIndex = index;
        notifyList(EventType::ON_SELECTED_ITEM_START);
    } else if (type == TouchEventType::ENDED && !_movedFar) {
        _curSelectedIndex = index;
        notifyList(EventType::ON_SELECTED_ITEM_END);
    }
}

// Expects another ListView. The model is cloned, so the two lists do not share one template.
void ListView::copySpecialProperties(const Widget& from) {
    ScrollView::copySpecialProperties(from);
    const auto& l = static_cast<const ListView&>(from);
    _model = l._model ? l._model->clone() : nullptr;
    _itemsMargin = l._itemsMargin;
    _gravity = l._gravity;
    _listViewCallback = l._listViewCallback;
    arrangeItems();
}

void ListView::copyChildrenTo(Node* copy) const {
    // The cast relies on the copy coming from createCloneInstance(). Pushing in getItems() order
    // gives the copy the same item order.
    auto* list = static_cast<ListView*>(copy);
    // Plain tree copies: the clone() that called this copies timelines for the whole tree.
    for (Widget* item : getItems()) list->pushBackCustomItem(core::dynamicRef<Widget>(item->cloneTree()).get());
}

}  // namespace engine::ui
