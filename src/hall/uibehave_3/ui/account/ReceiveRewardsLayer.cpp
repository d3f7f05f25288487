/*
 * Pages through a list of rewards and closes itself after the last page. _showCount is the 1-based
 * position of the next entry: showPage moves it forward while filling the row and starts the page
 * timer. Timer, back key and outside touch all lead to closePage, which either clears the row and
 * shows the next page or, once _showCount has passed the end, closes and notifies. Every entry is
 * a clone of one template taken out of the layout.
 */
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"

#include <cmath>

#include "core/Log.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"

namespace hall {

using engine::layout::seekWidget;

namespace {
constexpr const char* kPageTimer = "receive_rewards_page";

// A part of an entry by name, or nothing: the template decides what an entry holds.
template <class T>
T* part(engine::Node* entry, std::string_view name) {
    return engine::layout::seekOptionalWidget<T>(entry, name);
}
}  // namespace

// The list travels inside a ref-counted Entries object because creation arguments are
// core::Values; it takes the second slot, after an empty one. onClosed can be set after creation
// since only closePage reads it, and onCreate merely schedules that.
core::RefPtr<ReceiveRewardsLayer> ReceiveRewardsLayer::create(const std::optional<RewardList>& entries,
                                                              std::function<void()> onClosed) {
    auto list = core::make<Entries>();
    list->list = entries.value_or(RewardList{});
    auto layer = DialogBase::create<ReceiveRewardsLayer>(std::nullopt, {core::Value(), core::Value(list)});
    if (layer) layer->_onClosed = std::move(onClosed);
    return layer;
}

void ReceiveRewardsLayer::onCreate(const core::Args& args) {
    // An argument of another type gives null here, and the pop-up then runs with no entries.
    if (auto* list = core::arg(args, 1).as<Entries>()) _entries = list->list;
    // Refreshes the relief information the screens behind read.
    theVexoApiRequest->requestGetReliefWealthInfo();

    auto root = loadLayout(kLayout);
    _panel = seekWidget<engine::Node>(root.get(), "receive_rewards_panel");
    // The handler replaces a plain close: a touch outside turns the page while entries remain.
    closeOnTouchOutside(_panel, {}, [this] { closePage(); });
    _row = seekWidget<engine::ui::ScrollView>(_panel, "rewards_scrollview");
    _row->setScrollBarEnabled(false);
    auto* example = seekWidget<engine::ui::Widget>(root.get(), "example");
    // _template must hold its reference before the widget leaves its parent, or the removal could
    // free it.
    _template = example;
    example->removeFromParent();
    showPage();
}

void ReceiveRewardsLayer::onEnter() {
    DialogBase::onEnter();
    theAudioMgr->playEffect(AudioMgr::Sound::REWARDS);
}

// k is the entry's place on its page, counted from 1, and sets only the delay of its pop. A part
// missing from the template is skipped, and an empty picture or name leaves what the template
// shows.
core::RefPtr<engine::Node> ReceiveRewardsLayer::makeEntry(const RewardEntry& entry, int k) {
    core::RefPtr<engine::Node> item = _template->clone();
    if (auto* img = part<engine::ui::ImageView>(item.get(), "wealth_img"); img && !entry.img.empty()) {
        img->loadTexture(entry.img);
        if (entry.ignoreImg) img->ignoreContentAdaptWithSize(true);
    }
    // An amount of 500 is set as "/500"; a missing one as "/0".
    if (auto* atlas = part<engine::ui::TextAtlas>(item.get(), "wealth_atlas"))
        atlas->setString(entry.wealth.isNil() ? std::string("/0") : "/" + entry.wealth.toText());
    if (auto* name = part<engine::ui::Text>(item.get(), "rewards_name"); name && !entry.name.empty())
        name->setString(entry.name);

    // The scale of 0 is set only in this branch, where the sequence brings it back to 1.0. If the
    // animation file cannot be resolved, the entry stands at full size at once. The pops start 0.3
    // s apart: the third entry waits 0.3 * 2 = 0.6 s, then takes 0.386 s.
    if (!engine::layout::LayoutLoader::resolve(kEntryAnimation).empty()) {
        auto light = engine::layout::LayoutLoader::createNode(kEntryAnimation);
        auto timeline = engine::layout::LayoutLoader::createTimeline(kEntryAnimation);
        const engine::Size size = item->getContentSize();
        light->setPosition(size.width / 2, size.height * 2 / 3);
        item->addChild(light, -255);
        light->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
        item->setScale(0);
        item->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3 * (k - 1)), engine::ScaleTo::create(0.168, 1.3), engine::ScaleTo::create(0.084, 0.9),
            engine::ScaleTo::create(0.062, 1.04), engine::ScaleTo::create(0.048, 0.98), engine::ScaleTo::create(0.024, 1.0)));
    }
    return item;
}

// With 7 entries the pages hold 1-3, 4-6 and 7, and _showCount ends at 4, 7 and 8. An empty list
// gives an empty page that still closes through the same timer.
void ReceiveRewardsLayer::showPage() {
    std::vector<core::RefPtr<engine::Node>> items;
    for (int k = 1; k <= kPerPage && _showCount <= static_cast<int>(_entries.size()); ++k, ++_showCount)
        items.push_back(makeEntry(_entries[static_cast<size_t>(_showCount - 1)], k));
    for (const auto& item : items) _row->addChild(item);
    layOut(items);
    scheduleOnce([this](double) { closePage(); }, kPageSeconds, kPageTimer);
}

// Entries that fit are centred as a group. Three of width 100 need 300 + 2 * 50 = 400; in a row
// 600 wide they start at x = 100, 250 and 400. Wider groups go to the grid instead.
void ReceiveRewardsLayer::layOut(const std::vector<core::RefPtr<engine::Node>>& items) {
    if (items.empty()) return;
    const engine::Size rowSize = _row->getContentSize();
    double total = 0;
    for (const auto& item : items) total += item->getContentSize().width;
    total += kGap * static_cast<double>(items.size() - 1);
    if (total <= rowSize.width) {
        double x = std::floor((rowSize.width - total) / 2);
        for (const auto& item : items) {
            const engine::Size size = item->getContentSize();
            item->setAnchorPoint({0, 0});
            item->setPosition(x, rowSize.height - size.height / 2);
            x += size.width + kGap;
        }
        // Everything is visible, so there is nothing to scroll.
        _row->setTouchEnabled(false);
        return;
    }
    engine::ui::alignGrid(_row, theGameClientLibUtil->averageColumns(_template.get(), 1));
}

void ReceiveRewardsLayer::closePage() {
    if (isClosing()) return;
    // A page turned by hand must cancel its timer, or the old one would cut the next page short.
    unschedule(kPageTimer);
    // True when the page on show was the last: with 3 entries _showCount is already 4 during the
    // first page.
    if (_showCount > static_cast<int>(_entries.size())) {
        beginClose(false);
        // The pop-up names itself, so an opener can follow only its own.
        theHallEventMgr->sendUiHandler(HallEventType::EVENT_RECEIVE_REWARD_BTN_CLICK, {core::Value(this)});
        // Removal from the parent may destroy this layer, so the callback is moved to a local
        // first and no member is touched afterwards.
        auto onClosed = std::move(_onClosed);
        removeFromParent();
        if (onClosed) onClosed();
        return;
    }
    _row->removeAllChildren();
    showPage();
}

}  // namespace hall
