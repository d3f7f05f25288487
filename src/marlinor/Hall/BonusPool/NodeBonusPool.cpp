/*
 * Shows an amount as a row of digit wheels and rolls them to a new amount, starting with the
 * units. The layout is loaded and measured once; initializeNode then builds a list slot and a
 * wheel per digit, and can run again for another digit count. Delayed roll starts run as actions
 * on this node, which is how a rebuild cancels them. The amount and the light flag outlive a
 * rebuild and are applied to the new wheels.
 */
#include "marlinor/Hall/BonusPool/NodeBonusPool.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "marlinor/Hall/BonusPool/NodeRollingNum.h"

namespace marlinor {

using namespace engine;

namespace {

// An int64 amount has at most 19 digits; a longer count only adds leading zeros.
constexpr int kMaxDigits = 19;
// At this many digits and beyond, the shift that keeps eight slots' width no longer has a meaning.
constexpr int kShiftLimit = 16;

// Places count from 1 at the units: for 1234 and place 3, two divisions leave 12, so the digit is
// 2. The sign is dropped in unsigned arithmetic because negating the smallest int64 as a signed
// value would overflow.
int digitOf(int64_t amount, int place) {
    uint64_t magnitude = amount < 0 ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    for (int i = 1; i < place; ++i) magnitude /= 10;
    return static_cast<int>(magnitude % 10);
}

}  // namespace

core::RefPtr<NodeBonusPool> NodeBonusPool::create(std::optional<int> digits) {
    auto pool = core::make<NodeBonusPool>();
    pool->initWithDigits(digits);
    return pool;
}

void NodeBonusPool::initWithDigits(std::optional<int> digits) {
    _root = layout::LayoutLoader::createNode(kLayout);
    addChild(_root.get());
    auto timeline = layout::LayoutLoader::createTimeline(kLayout);
    _root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);

    _listView = layout::seekWidget<ui::ListView>(_root.get(), "listView");
    _mainPanel = layout::seekWidget<ui::Widget>(_root.get(), "mainPanel");
    _panelBg = layout::seekWidget<ui::Widget>(_root.get(), "panelBg");
    // The layout's first item becomes the template for the slots. Its width is read here, before
    // initializeNode empties the list.
    if (auto* model = _listView->getItem(0)) {
        _listView->setItemModel(model);
        _itemWidth = model->getContentSize().width;
    }
    _listView->setScrollBarEnabled(false);
    _listHomeX = _listView->getPositionX();
    initializeNode(digits);
}

void NodeBonusPool::initializeNode(std::optional<int> digits) {
    // The starts still pending from the last amount belong to the old wheels.
    stopAllActions();
    // These are plain pointers to wheels parented to the list's slots, so they are dropped before
    // the slots are removed.
    _wheels.clear();
    _listView->setScale(1);
    _listView->setPositionX(_listHomeX);
    if (digits && *digits > kMinDigits) {
        if (*digits > kMaxDigits) core::logf("bonus pool: {} digits asked, {} shown", *digits, kMaxDigits);
        _digitCount = std::min(*digits, kMaxDigits);
        const double n = _digitCount;
        _listView->setScale(kMinDigits / n);
        // For 10 digits the scale is 8/10 and the shift is 10/12 of an item width. At 16 the
        // divisor would be zero.
        if (_digitCount < kShiftLimit) _listView->setPositionX(_listHomeX - _itemWidth * n / (2 * (kShiftLimit - n)));
    } else {
        _digitCount = kMinDigits;
    }

    _listView->removeAllItems();
    std::vector<NodeRollingNum*> byPlace(static_cast<size_t>(_digitCount));
    // Slots are appended from the highest place down, while byPlace is indexed from the units.
    for (int place = _digitCount; place >= 1; --place) {
        _listView->pushBackDefaultItem();
        auto* slot = _listView->getItem(static_cast<int>(_listView->getItemCount()) - 1);
        if (!slot) break;  // a layout whose list has no item model: no wheels
        auto wheel = NodeRollingNum::create(digitOf(_amount, place));
        const auto size = slot->getContentSize();
        wheel->setPosition(size.width / 2, size.height / 2);
        slot->addChild(wheel.get());
        byPlace[static_cast<size_t>(place - 1)] = wheel.get();
    }
    // Either every place has a wheel or _wheels stays empty, so the loops and delayed starts that
    // use it never meet a null pointer.
    if (std::find(byPlace.begin(), byPlace.end(), nullptr) == byPlace.end()) _wheels = std::move(byPlace);
    setColorLight(_light);
}

// The amount is stored at once, so getBonusPoolsGold runs ahead of the wheels: place 1 starts
// after 0.1 s, place 8 after 0.8 s.
void NodeBonusPool::setBonusPoolsGold(int64_t amount) {
    _amount = amount;
    for (int place = 1; place <= _digitCount; ++place) {
        const int digit = digitOf(amount, place);
        // A rebuild in between stops the start (initializeNode).
        runAction(Sequence::create(DelayTime::create(kStartStep * place), CallFunc::create([this, place, digit] {
                                       if (place > static_cast<int>(_wheels.size())) return;
                                       _wheels[static_cast<size_t>(place - 1)]->rollingToNum(digit);
                                   })));
    }
}

// The flag is kept so that initializeNode can tint the wheels it has just built.
void NodeBonusPool::setColorLight(bool light) {
    _light = light;
    const Color3B colour = light ? kLight : kDark;
    setColor(colour);
    _root->setColor(colour);
    for (auto* wheel : _wheels) wheel->setColorLight(colour);
}

void NodeBonusPool::setMainPanelTouched(bool flag) { _mainPanel->setTouchEnabled(flag); }

void NodeBonusPool::hidePanelBg() { _panelBg->setVisible(false); }

}  // namespace marlinor
