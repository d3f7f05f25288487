/*
 * Lays heroes out on a vertical scroll view and keeps one of them as the focus. The owner calls
 * clear, addHeroItem for each hero, then reset, which places the complete list. Scroll events run
 * onScrolled, which restyles the items and moves _focus; taps and finished drags run snapTo, which
 * scrolls, sets _focus and reports the hero. Positions count the leading placeholder as 1, so
 * heroes start at 2 and sit at index k - 1.
 */
#include "marlinor/Game/views/Hero/LayerHeroScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/Hero/NodeHeroItem.h"

namespace marlinor {

using engine::layout::seekWidget;

namespace {

constexpr double kGrowRange = 240;
constexpr double kSnapSpeed = 40;  // points per 0.5 s
constexpr double kDragMin = 5;

}  // namespace

core::RefPtr<LayerHeroScrollView> LayerHeroScrollView::create() {
    auto layer = core::make<LayerHeroScrollView>();
    layer->build();
    return layer;
}

void LayerHeroScrollView::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(root.get());
    _scrollView = seekWidget<engine::ui::ScrollView>(root.get(), "scrollview");
    _scrollView->setScrollBarEnabled(false);
    _scrollView->setSwallowTouches(false);
    _scrollView->setPropagateTouchEvents(false);
    auto* tip = seekWidget<engine::Node>(root.get(), "nodeTip");
    if (auto* ani = Utility::seekAniByName(root.get(), "nodeTip")) ani->play("ani", true);
    // Both keep to the right edge of a screen wider or narrower than the design.
    const double dx = engine::Director::getInstance()->getWinSize().width - kDesignWidth;
    for (engine::Node* n : {static_cast<engine::Node*>(_scrollView), tip}) n->setPositionX(n->getPositionX() + dx);
    _scrollView->addEventListener([this](core::Ref*, engine::ui::ScrollView::EventType type) {
        using E = engine::ui::ScrollView::EventType;
        if (type == E::CONTAINER_MOVED || type == E::SCROLLING) onScrolled();
    });
    _scrollView->addTouchEventListener([this](core::Ref*, engine::ui::Widget::TouchEventType type) {
        using T = engine::ui::Widget::TouchEventType;
        if (type == T::BEGAN) _touchStartY = _scrollView->getTouchBeganPosition().y;
        if (type != T::ENDED && type != T::CANCELED) return;
        const double dy = std::abs(_scrollView->getTouchEndPosition().y - _touchStartY);
        if (dy <= kDragMin) return;
        // Gives the list time to coast, more after a longer drag: 60 points give 0.5 + 0.1 = 0.6
        // s. _focus is read when the timer fires, so the snap goes to the item focused by then.
        scheduleOnce([this](double) { if (_moving) snapTo(_focus); }, 0.5 + dy / 600, "heroSnapAfterDrag");
    });
    clear();
}

void LayerHeroScrollView::addPlaceholder() {
    auto placeholder = engine::Node::create();
    placeholder->setVisible(false);
    _scrollView->addChild(placeholder.get());
    _items.push_back(placeholder);
}

void LayerHeroScrollView::clear() {
    // Without cleanup the items keep their actions and callbacks, so one that its owner still
    // holds can be added again.
    for (auto& item : _items) item->removeFromParentAndCleanup(false);
    _items.clear();
    addPlaceholder();
}

void LayerHeroScrollView::addHeroItem(NodeHeroItem* item) {
    _scrollView->addChild(item);
    _items.emplace_back(item);
    const int k = static_cast<int>(_items.size());
    // k is fixed at this moment, 2 for the first hero after clear, so a new order needs clear and
    // fresh adds. Taps are ignored while the list moves.
    item->setEventTouch([this, k] {
        if (!_moving) snapTo(k);
    });
}

void LayerHeroScrollView::reset() {
    // Each call appends six more, so call this once per clear.
    for (int i = 0; i < kClosingPlaceholders; ++i) addPlaceholder();
    if (_items.size() > 1) {
        // With no heroes listed this is a placeholder, the cast gives null and the earlier size
        // stays.
        if (auto* first = dynamic_cast<NodeHeroItem*>(_items[1].get())) {
            _itemHeight = first->getPanel()->getContentSize().height;
            _itemWidth = first->getPanel()->getContentSize().width;
        }
    }
    const double p = pitch();
    const double height = std::max(_scrollView->getContentSize().height, static_cast<double>(_items.size()) * p);
    _scrollView->setInnerContainerSize({_scrollView->getContentSize().width, height});
    for (size_t i = 0; i < _items.size(); ++i) {
        const double k = static_cast<double>(i + 1);
        _items[i]->setPosition(1.4 * _itemWidth, height - p * (k - 0.5));
        _items[i]->setLocalZOrder(static_cast<int>(_items.size() - i));
        double scale = 1;
        if (_firstLayout && i >= 1 && i <= 3) scale = 1.35 - 0.1 * static_cast<double>(i - 1);
        _items[i]->setScale(scale);
        _items[i]->setOpacity(255);
    }
    _firstLayout = false;
    _scrollView->jumpToTop();
    // These follow the jump because a scroll event raised by it would run onScrolled and set
    // _moving.
    _focus = 2;
    _moving = false;
    if (_onChangeHero && getListedCount() > 0) _onChangeHero(1);
}

double LayerHeroScrollView::distanceToFocus(int k) const {
    const engine::Node* item = _items[static_cast<size_t>(k - 1)].get();
    // The item's position is in the scroll container while kFocusY is in this layer, so it goes
    // through world space.
    const engine::Vec2 world = item->getParent()->convertToWorldSpace(item->getPosition());
    return std::abs(convertToNodeSpace(world).y - kFocusY);
}

void LayerHeroScrollView::onScrolled() {
    _moving = true;
    const int last = static_cast<int>(_items.size()) - kClosingPlaceholders;
    const double half = pitch() / 2;
    for (int k = 2; k <= last; ++k) {
        const double d = distanceToFocus(k);
        if (d <= half && k != _focus) {
            if (auto* old = dynamic_cast<NodeHeroItem*>(_items[static_cast<size_t>(_focus - 1)].get()))
                old->showBtnEquip(false);
            _focus = std::min(k, last);
            _items[static_cast<size_t>(k - 1)]->setLocalZOrder(static_cast<int>(_items.size()) + 1);
        }
        // At a pitch of 96 an item on the line gets 1.35 + 0.1 = 1.45, one 48 away gets 1.28 and
        // one past 240 stays at 1. The extra 0.1 runs out at half a pitch, so the size does not
        // jump when the focus changes.
        double scale = d <= kGrowRange ? 1 + 0.35 * (1 - d / kGrowRange) : 1;
        if (d <= half) scale += 0.1 * (1 - d / half);
        auto* item = _items[static_cast<size_t>(k - 1)].get();
        item->setScale(scale);
        if (k != _focus) item->setLocalZOrder(static_cast<int>(_items.size()) - k);
        // Clamped before the cast to fit a byte: 96 above the line gives 111, 170 or more gives 0.
        item->setOpacity(k < _focus ? static_cast<uint8_t>(std::clamp(255 - 1.5 * d, 0.0, 255.0)) : 255);
    }
}

void LayerHeroScrollView::snapTo(int k) {
    const int listed = getListedCount();
    // With nothing listed no k passes, which also keeps the division by listed below from meeting
    // zero.
    if (k < 2 || k > listed + 1) return;
    const double d = distanceToFocus(k);
    const double time = std::min(0.5 * d / kSnapSpeed, 0.5);
    // For 10 heroes k = 2 scrolls to 0 percent, k = 7 to 50 and the last, k = 11, to 90.
    _scrollView->scrollToPercentVertical((k - 2) * 100.0 / listed, time, false);
    _moving = true;
    scheduleOnce([this](double) { _moving = false; }, time, "heroSnapEnd");
    _focus = k;
    if (_onChangeHero) _onChangeHero(k - 1);
}

}  // namespace marlinor
