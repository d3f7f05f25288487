/*
 * Filters the advert list once in build() and runs it as an endless carousel. turn(), reached from
 * the timer, a swipe or a caller, starts a scroll and blocks touches; the page view's event then
 * runs onPageTurning(), which moves the positions, reloads the pictures, returns to page 1 and
 * unblocks touches. _centre and _tap count from 1, page indexes and _dot from 0. A touch on the
 * banner stops the timer, and its end or cancellation starts it again. With no advert the node
 * stays empty; with one nothing turns.
 */
#include "marlinor/Hall/ads/NodeAds.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallRuntimeBridge.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/HallScreens.h"
#include "runtime/AnalyticsMgr.h"

namespace marlinor {

using namespace engine;

namespace {

// A number, or a text of one; nothing otherwise.
std::optional<int64_t> stamp(const core::Json& value) {
    if (value.is_number()) return core::jsonInt(value);
    if (value.is_string()) {
        auto n = core::parseNumber(value.get<std::string>());
        if (n) return static_cast<int64_t>(*n);
    }
    return std::nullopt;
}

// No value means the time is unknown; the end and start checks are then skipped and the advert
// stays.
std::optional<int64_t> knownServerTime() {
    if (hall::ServerTime.empty()) return std::nullopt;
    auto n = core::parseNumber(hall::ServerTime);
    return n ? std::optional<int64_t>(static_cast<int64_t>(*n)) : std::nullopt;
}

// Positions from 1, wrapping both ways.
int wrap(int index, int count) { return ((index - 1) % count + count) % count + 1; }

}  // namespace

std::vector<Advert> NodeAdvertis::filterAds(const core::Json& file, std::string_view channel,
                                            std::optional<int64_t> serverTime, int64_t vipLevel) {
    std::vector<Advert> out;
    const core::Json& list = core::member(file, "ads");
    if (!list.is_array()) return out;
    for (size_t i = 0; i < list.size(); ++i) {
        const core::Json& row = list[i];
        const core::Json& image = core::member(row, "imgName");
        const core::Json& end = core::member(row, "endTime");
        const core::Json& start = core::member(row, "startTime");
        const core::Json& vip = core::member(row, "vipLimit");
        const core::Json& gameId = core::member(row, "gameId");
        const core::Json& command = core::member(row, "urlEvent");
        // Optional fields may be absent but must have the right type when present. The lines below
        // rely on this: *stamp(end) needs a time that could be read.
        const bool reads = row.is_object() && image.is_string() && (end.is_null() || stamp(end)) &&
                           (start.is_null() || stamp(start)) && (vip.is_null() || vip.is_number()) &&
                           (gameId.is_null() || gameId.is_number()) && (command.is_null() || command.is_string());
        if (!reads) {
            GC_WARN("adverts: row {} of {} does not read; it is left out", i + 1, kAdsFile);
            continue;
        }
        const core::Json& channels = core::member(row, "channels");
        // A row without channels is shown to nobody.
        if (channels.is_null() || !hall::GameClientLibUtil::isVaileAppChannel(channels, channel)) continue;
        // With an end of 1000 the advert is kept at server time 1000 and dropped at 1001.
        if (serverTime && !end.is_null() && *stamp(end) < *serverTime) continue;
        if (!vip.is_null() && core::jsonInt(vip) > vipLevel) continue;
        Advert advert;
        advert.imgName = image.get<std::string>();
        advert.gameId = core::jsonInt(gameId);
        advert.isBox = core::jsonTruthy(core::member(row, "isBox"));
        advert.urlEvent = core::jsonText(command);
        // A start still to come does not hide the advert; runTap() answers its tap with a notice
        // instead.
        if (!start.is_null()) advert.startTime = stamp(start);
        out.push_back(std::move(advert));
    }
    return out;
}

core::RefPtr<NodeAdvertis> NodeAdvertis::create() {
    auto node = core::make<NodeAdvertis>();
    node->setName("NodeAdvertis");
    node->build();
    return node;
}

void NodeAdvertis::build() {
    _ads = filterAds(hall::GameClientLibUtil::readJsonToTable(kAdsFile), hall::theVexoAppHelper->getAppChannel(),
                     knownServerTime(), Utility::getSelfVipInfo().level);
    // The layout pointers and the touch listener then stay null, so code that uses them needs at
    // least one advert.
    if (_ads.empty()) return;
    _root = layout::LayoutLoader::createNode(kCsbFile);
    addChild(_root.get());
    _pageView = Utility::seekChildByName<ui::PageView>(_root.get(), "pageViewAds");
    _dots = Utility::seekChildByName<ui::ListView>(_root.get(), "listViewPoint");
    _frame = Utility::seekChildByName(_root.get(), "imgFrame");

    // The pages are drawn through the banner's shape.
    auto stencil = Sprite::create(kStencil);
    // The clip goes into the page view's old parent, so the same position and anchor lay the shape
    // over the pages.
    stencil->setPosition(_pageView->getPosition());
    stencil->setAnchorPoint(_pageView->getAnchorPoint());
    auto clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5);
    clip->setName("clipAds");
    // Holds the page view while it has no parent; removal could otherwise free it before the clip
    // takes it.
    core::RefPtr<Node> keep(_pageView);
    Node* parent = _pageView->getParent();
    _pageView->removeFromParent();
    clip->addChild(_pageView);
    parent->addChild(clip.get(), _pageView->getLocalZOrder());

    auto pages = _pageView->getPages();
    // The layout's sample page and dot are kept before both lists are emptied: the page gives new
    // pages their size, and the dot is cloned.
    if (!pages.empty()) _pageModel = pages.front();
    _pageView->removeAllPages();
    auto dots = _dots->getItems();
    if (!dots.empty()) _dotModel = dots.front();
    _dots->removeAllItems();
    buildPages();

    _touches = Utility::registerTouchEventListener(
        _frame, {[this](Touch* t, Event*) { return onTouchBegan(t); }, [this](Touch* t, Event*) { onTouchMoved(t); },
                 [this](Touch*, Event*) { onTouchEnded(); }, [this](Touch*, Event*) { onTouchCancelled(); }});
    _touches->setSwallowTouches(true);
}

core::RefPtr<ui::Widget> NodeAdvertis::newPage(const Advert& advert) const {
    auto page = ui::ImageView::create(kImageFolder + advert.imgName);
    // Without this the widget would take the picture's size instead of the one set next.
    page->ignoreContentAdaptWithSize(false);
    page->setContentSize(_pageModel ? _pageModel->getContentSize() : _pageView->getContentSize());
    // Touches are handled by the listener on the frame, so a page must not take them.
    page->setTouchEnabled(false);
    return page;
}

void NodeAdvertis::buildPages() {
    const int count = static_cast<int>(_ads.size());
    if (count == 1) {
        _pageView->addPage(newPage(_ads[0]));
        _pageView->setCurrentPageIndex(0);
        return;
    }
    // Two adverts A and B give pages A, B, A; more give the first three. Page 1 holds the second
    // advert, hence _tap = 2.
    for (int i = 0; i < 3; ++i) _pageView->addPage(newPage(_ads[static_cast<size_t>(i % count)]));
    // With two adverts _centre is the one not shown, which both side pages need; with more it
    // equals _tap.
    _centre = count == 2 ? 1 : 2;
    _tap = 2;
    _pageView->setCurrentPageIndex(1);
    const double dotWidth = _dotModel ? _dotModel->getContentSize().width : 20;
    for (int i = 0; i < count; ++i) {
        auto dot = _dotModel ? _dotModel->clone() : core::RefPtr<ui::Widget>(ui::ImageView::create());
        _dots->pushBackCustomItem(dot);
    }
    _dots->setContentSize(Size(dotWidth * count, _dots->getContentSize().height));
    markDot(0);
    _pageView->addEventListener([this](core::Ref*, ui::PageView::EventType) { onPageTurning(); });
    startAutoTurn();
}

void NodeAdvertis::markDot(int index) {
    auto dots = _dots->getItems();
    // The disabled state marks the current dot, so the earlier mark is cleared first. An index out
    // of range leaves no dot marked.
    for (auto* dot : dots) dot->setEnabled(true);
    _dot = index;
    if (index >= 0 && index < static_cast<int>(dots.size())) dots[static_cast<size_t>(index)]->setEnabled(false);
}

void NodeAdvertis::turn(int step) {
    const int count = static_cast<int>(_ads.size());
    if (count < 2) return;
    // Adding count keeps the remainder from being negative: from dot 0 of 3, a step of -1 gives 2.
    markDot(((_dot + step) % count + count) % count);
    // Blocked until onPageTurning(), so a new swipe cannot start while the pages are still
    // scrolling.
    _touches->setEnabled(false);
    _pageView->scrollToPage(_pageView->getCurrentPageIndex() + step);
}

void NodeAdvertis::onPageTurning() {
    const int count = static_cast<int>(_ads.size());
    const int page = _pageView->getCurrentPageIndex();
    // Ending on page 2 is a step forward, on page 0 a step back; page 1 leaves the positions as
    // they are.
    const int step = page == 2 ? 1 : page == 0 ? -1 : 0;
    _centre = wrap(_centre + step, count);
    _tap = wrap(_tap + step, count);
    // The pictures change before the jump: page 1 then already shows the advert that scrolled in,
    // and the jump back is not seen.
    refreshPages();
    _pageView->setCurrentPageIndex(1);
    _touches->setEnabled(true);
}

// The middle page shows the advert a tap runs; the side pages its neighbours
// (with two adverts both show the other one).
void NodeAdvertis::refreshPages() {
    const int count = static_cast<int>(_ads.size());
    auto pages = _pageView->getPages();
    if (pages.size() < 3) return;
    auto show = [&](size_t page, int index) {
        if (auto* image = dynamic_cast<ui::ImageView*>(pages[page]))
            image->loadTexture(kImageFolder + _ads[static_cast<size_t>(index - 1)].imgName);
    };
    show(1, _tap);
    // With four adverts and the fourth shown, page 0 gets the third and page 2 wraps to the first.
    show(0, count == 2 ? _centre : wrap(_centre - 1, count));
    show(2, count == 2 ? _centre : wrap(_centre + 1, count));
}

const Advert* NodeAdvertis::shown() const {
    if (_ads.empty()) return nullptr;
    return &_ads[static_cast<size_t>((_ads.size() == 1 ? 1 : _tap) - 1)];
}

void NodeAdvertis::startAutoTurn() {
    if (_ads.size() < 2) return;
    // Removing the earlier entry keeps a single timer under this key and starts the full wait
    // again.
    unschedule("autoTurn");
    schedule([this](double) { turnNext(); }, kTurnInterval, "autoTurn");
}

void NodeAdvertis::stopAutoTurn() { unschedule("autoTurn"); }

bool NodeAdvertis::onTouchBegan(Touch* touch) {
    const Vec2 local = _frame->convertToNodeSpace(touch->getLocation());
    const Size size = _frame->getContentSize();
    // A touch refused here brings no move or end, so the timer keeps running.
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    _touchStart = touch->getLocation();
    stopAutoTurn();
    return true;
}

void NodeAdvertis::onTouchMoved(Touch* touch) {
    const Vec2 at = touch->getLocation();
    // Once past the slop the touch stays a swipe, even if the finger comes back. The direction
    // follows the latest position: from x 200, 180 gives 1 and 220 gives 2.
    if (!_moved && at.distance(_touchStart) > kMoveSlop) _moved = true;
    if (_moved) _direction = at.x < _touchStart.x ? 1 : 2;
}

void NodeAdvertis::onTouchEnded() {
    // A lone advert has nothing to turn to, so even a drag ends as a tap.
    if (_moved && _ads.size() >= 2 && _direction != 0) {
        turn(_direction == 1 ? 1 : -1);
    } else {
        const char* event = _isMainScene ? "hall_ad_clicked" : "stimulate_ad_clicked";
        runtime::theAnalyticsMgr->LogEvent(event, event, 0);
        runTap();
    }
    onTouchCancelled();
}

// A cancelled touch (the system took it) neither taps nor swipes; the carousel turns on by itself again.
void NodeAdvertis::onTouchCancelled() {
    _moved = false;
    _direction = 0;
    startAutoTurn();
}

void NodeAdvertis::runTap() {
    GameSoundMgr::playEffect(Utility::kClickSound);
    const Advert* advert = shown();
    if (!advert) return;
    GC_LOG("adverts: {} tapped", advert->imgName);
    const auto now = knownServerTime();
    // Both times must be known; without a server time the advert's action runs at once.
    if (advert->startTime && now && *now < *advert->startTime) {
        hall::screenServices().toast(kComingSoon);
        return;
    }
    if (advert->gameId > 0 && advert->isBox) {
        showHallScreen("GameBoxMiniHallLayer", {core::Value(advert->gameId)});
        return;
    }
    ClientLogic::excuteUrlCmd(advert->urlEvent);
}

void NodeAdvertis::onExit() {
    stopAutoTurn();
    // The models were kept only for building pages and dots, so their references are released
    // here.
    _pageModel = nullptr;
    _dotModel = nullptr;
    Node::onExit();
}

}  // namespace marlinor
