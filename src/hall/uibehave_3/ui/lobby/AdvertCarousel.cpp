/*
 * Shows the adverts of the hall's game page as a ring of pages that a timer or a swipe turns one
 * step at a time. initAdvert() reads the advert data, builds the pages and dots and starts the
 * timer. Timer ticks and swipes both only ask the page view to scroll; its event then reaches
 * onPageTurning(), which rotates the ring and updates the dot and the advert a tap opens.
 * _pageAutoMove is set while a turn runs and makes new touches be refused. _pageAdverts must stay
 * in the same order as the page widgets.
 */
#include "hall/uibehave_3/ui/lobby/AdvertCarousel.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Widget;

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// Turns a 1-based advert number into the 0-based array place, so advert 1 reads element 0. The
// caller must pass a number within the list, because indexing a const JSON array checks no bounds.
const core::Json& advertAt(const core::Json& config, int advert) {
    return core::member(config, "advert")[static_cast<size_t>(advert - 1)];
}
// The function above returns a reference into config. Without this deleted overload a temporary
// would bind to it and leave that reference dangling.
const core::Json& advertAt(const core::Json&& config, int advert) = delete;

}  // namespace

core::RefPtr<AdvertCarousel> AdvertCarousel::create(Widget* page, core::RefPtr<Widget> pageExample, TapHandler onTap) {
    auto carousel = core::make<AdvertCarousel>(page, std::move(pageExample), std::move(onTap));
    carousel->initAdvert();
    return carousel;
}

// page stays a plain pointer: the carousel becomes its child, and a counted reference back would
// keep both alive for good.
AdvertCarousel::AdvertCarousel(Widget* page, core::RefPtr<Widget> pageExample, TapHandler onTap)
    : _page(page), _pageExample(std::move(pageExample)), _onTap(std::move(onTap)) {
    setName("advert_carousel");
}

// Ends only the repeating timer; an "advert_reset" already scheduled by onAdvertTick() still runs.
void AdvertCarousel::stopAdvertTimer() { unschedule("advert_timer"); }

// Stops first, so a restart after a touch counts the full interval again. Fewer than three pages
// means a single advert or none, since two adverts already fill three pages.
void AdvertCarousel::startAdvertTimer() {
    stopAdvertTimer();
    if (_pageAdverts.size() >= 3) schedule([this](double) { onAdvertTick(); }, kAdvertSeconds, "advert_timer");
}

void AdvertCarousel::hide() {
    _pageScrollView->setVisible(false);
    _activeimg->setVisible(false);
    _pointNode->setVisible(false);
}

void AdvertCarousel::initAdvert() {
    stopAdvertTimer();
    _pageAdverts.clear();
    // Points into the config manager's own JSON, without a copy, and is read again on later turns
    // and taps.
    _advert = &theConfigMgr->getAdvertJson();
    _pageScrollView = seekWidget<engine::ui::PageView>(_page, "advertising_page");
    _activeimg = seekWidget<Widget>(_page, "activeimg");
    _pointNode = seekWidget<Widget>(_activeimg, "listPoint");
    if (!_advert->is_object() || _advert->empty()) {
        // Without adverts the list takes the middle of the screen.
        const engine::Vec2 centre = _page->convertToNodeSpace(engine::Vec2{director()->getVisibleSize().width / 2, 0});
        seekWidget<engine::ui::ScrollView>(_page, "game_ScrollView")->setPositionX(centre.x);
        hide();
        return;
    }
    auto* dots = dynamic_cast<engine::ui::ListView*>(_pointNode);
    if (dots && dots->getItem(0)) {
        // The first dot is copied as the model before the list is emptied; later dots are made
        // from this copy.
        _pointModel = dots->getItem(0)->clone();
        dots->setItemModel(_pointModel.get());
    }
    if (dots) dots->removeAllItems();

    // The page view moves into a clipping node shaped like the advert frame.
    auto stencil = engine::Sprite::create(kFrame);
    stencil->setAnchorPoint(engine::Vec2{0.5, 1});
    stencil->setPosition(_pageScrollView->getPosition());
    // A frame picture of no known size would hide every advert; it then takes the page view's size.
    if (stencil->getContentSize().width <= 0 || stencil->getContentSize().height <= 0)
        stencil->setContentSize(_pageScrollView->getContentSize());
    auto clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5);
    clip->setName("advert_clip");
    // This reference keeps the page view alive between leaving its old parent and joining the
    // clipping node.
    core::RefPtr<engine::ui::PageView> pageView(_pageScrollView);
    pageView->removeFromParentAndCleanup(false);
    clip->addChild(pageView);
    _page->addChild(clip, -1);

    // Registered before the counts are looked at, so that a single advert, which gets no timer and
    // no page listener, can still be tapped.
    listenToTouches();

    // advertCount only decides whether the carousel shows at all; the number of pages comes from
    // the length of the list.
    const int64_t count = core::jsonInt(core::member(*_advert, "advertCount"));
    if (count <= 0) {
        // The deployment's own data is at fault, not the player: the log says so, the hall shows no carousel.
        GC_WARN("广告加载失败：广告数量不能小于或等于0");
        hide();
        return;
    }
    _pointNode->setPositionX(_pointNode->getPositionX() + core::jsonReal(core::member(*_advert, "pointX")));
    const core::Json& list = core::member(*_advert, "advert");
    const int n = list.is_array() ? static_cast<int>(list.size()) : 0;
    _pageScrollView->removeAllPages();
    if (n <= 1) {
        if (n == 1) addPage(1);
        _pointNode->setVisible(false);
        _idx = 1;
        return;
    }
    for (int a = 1; a <= n; ++a) {
        addPage(a);
        if (dots) dots->pushBackDefaultItem();
    }
    // Two adverts give the pages 1, 2, 1, so that advert 2 at index 1 has a neighbour on both
    // sides.
    if (n == 2) addPage(1);
    // The disabled state of a dot is its highlighted look.
    if (dots && dots->getItem(0)) dots->getItem(0)->setEnabled(false);
    _index = 0;
    _idx = 2;
    _pageScrollView->setCurrentPageIndex(1);
    _pageScrollView->addEventListener([this](core::Ref*, engine::ui::PageView::EventType) { onPageTurning(); });
    startAdvertTimer();
}

void AdvertCarousel::listenToTouches() {
    _advertTouch = engine::EventListenerTouchOneByOne::create();
    _advertTouch->setSwallowTouches(true);
    _advertTouch->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Refusing touches during a turn keeps a second scroll from starting before the ring has
        // been rotated.
        if (!_activeimg->isVisibleInTree() || _pageAutoMove) return false;
        const engine::Vec2 p = _page->convertToNodeSpace(touch->getLocation());
        if (!_activeimg->getBoundingBox().containsPoint(p)) return false;
        stopAdvertTimer();
        _pointMove = 0;
        _isMoved = false;
        return true;
    };
    _advertTouch->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        const double dx = touch->getDelta().x;
        // The last sideways movement decides the direction, so a finger that goes left and then
        // back right turns to the previous page.
        if (dx < 0) _pointMove = 1;
        else if (dx > 0) _pointMove = -1;
        if (dx != 0) _isMoved = true;
    };
    _advertTouch->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        // Any sideways movement rules out a tap, even when there are too few pages to turn.
        if (_isMoved && _pointMove != 0 && _pageAdverts.size() >= 3) {
            _pageAutoMove = true;
            _pageScrollView->scrollToPage(_pageScrollView->getCurrentPageIndex() + _pointMove);
        } else if (!_isMoved && _onTap) {
            _onTap(core::member(*_advert, "advert"), _pageAdverts.size() == 1 ? 0 : _idx);
        }
        startAdvertTimer();
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_advertTouch, _activeimg);
}

void AdvertCarousel::addPage(int advert) {
    auto p = _pageExample->clone();
    seekWidget<engine::ui::ImageView>(p.get(), "example_page")
        ->loadTexture(core::jsonText(core::member(advertAt(*_advert, advert), "image")));
    _pageScrollView->addPage(p);
    _pageAdverts.push_back(advert);
}

void AdvertCarousel::onAdvertTick() {
    // Locks out touches until onPageTurning() reports the turn done.
    _pageAutoMove = true;
    _pageScrollView->scrollToPage(_pageScrollView->getCurrentPageIndex() + 1);
    scheduleOnce([this](double) { _pageScrollView->setCurrentPageIndex(1); }, kResetSeconds, "advert_reset");
}

void AdvertCarousel::onPageTurning() {
    const int current = _pageScrollView->getCurrentPageIndex();
    // Index 1 means the ring is already centred, so an event raised by the reset to page 1 rotates
    // nothing and just frees the touch lock.
    if (current != 0 && current != 2) {
        _pageAutoMove = false;
        return;
    }
    const int n = static_cast<int>(core::member(*_advert, "advert").size());
    // With pages 1, 2, 3, 4 a turn to index 2 gives 2, 3, 4, 1 and advert 3 is shown; a turn to
    // index 0 gives 4, 1, 2, 3 and advert 1 is shown.
    const int step = current == 2 ? 1 : -1;
    if (n == 2) {
        // Three pages of two adverts: the other advert stands on both sides.
        const int shown = _pageAdverts[static_cast<size_t>(current)];
        const int other = shown == 1 ? 2 : 1;
        // From 1, 2, 1 a turn either way shows advert 1, and the pages become 2, 1, 2.
        _pageAdverts = {other, shown, other};
        refillPages();
    } else if (step > 0) {
        auto* first = _pageScrollView->getItem(0);
        // Holds the page while it belongs to no parent, between its removal and its return at the
        // other end.
        core::RefPtr<Widget> keep(first);
        _pageScrollView->removeItem(0);
        _pageScrollView->pushBackCustomItem(keep);
        std::rotate(_pageAdverts.begin(), _pageAdverts.begin() + 1, _pageAdverts.end());
    } else {
        auto* last = _pageScrollView->getItem(static_cast<int>(_pageAdverts.size()) - 1);
        core::RefPtr<Widget> keep(last);
        _pageScrollView->removeItem(static_cast<int>(_pageAdverts.size()) - 1);
        _pageScrollView->insertCustomItem(keep, 0);
        std::rotate(_pageAdverts.rbegin(), _pageAdverts.rbegin() + 1, _pageAdverts.rend());
    }
    _pageScrollView->setCurrentPageIndex(1);
    if (auto* dots = dynamic_cast<engine::ui::ListView*>(_pointNode)) {
        if (auto* old = dots->getItem(_index)) old->setEnabled(true);
        // Adding n before the modulo keeps a step back from going negative: with three dots, 0 - 1
        // + 3 gives 2.
        _index = (_index + step + n) % n;
        if (auto* now = dots->getItem(_index)) now->setEnabled(false);
    }
    _idx = _pageAdverts[1];
    _pageAutoMove = false;
}

// Changes only the pictures; the page widgets stay in place. _pageAdverts must hold the new order
// before the call.
void AdvertCarousel::refillPages() {
    for (size_t i = 0; i < _pageAdverts.size(); ++i) {
        if (auto* p = _pageScrollView->getItem(static_cast<int>(i)))
            seekWidget<engine::ui::ImageView>(p, "example_page")
                ->loadTexture(core::jsonText(core::member(advertAt(*_advert, _pageAdverts[i]), "image")));
    }
}

}  // namespace hall
