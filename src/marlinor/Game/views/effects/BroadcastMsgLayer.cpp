/*
 * Queues message texts and shows them one after another in a bar. addBroadcastMsg() only appends;
 * update() takes the front text when the bar is idle, createItem() turns it into a node and
 * showItem() animates it. The showing flag links them: showItem() sets it, the last step of its
 * sequence clears it, and update() does nothing in between.
 */
#include "marlinor/Game/views/effects/BroadcastMsgLayer.h"

#include <fmt/format.h>

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace marlinor {

using engine::layout::LayoutLoader;
using engine::layout::seekWidget;

core::RefPtr<BroadcastMsgLayer> BroadcastMsgLayer::create() { return core::make<BroadcastMsgLayer>(); }

BroadcastMsgLayer::BroadcastMsgLayer() {
    setName("BroadcastMsgLayer");
    _rootNode = LayoutLoader::createNode(kLayout);
    addChild(_rootNode.get());
    _msgContainer = seekWidget<engine::Node>(_rootNode.get(), "MsgContainer");
    // Without this update() would not be called and the queue would only grow.
    scheduleUpdate();
}

void BroadcastMsgLayer::addBroadcastMsg(const std::string& text) { _MsgList.push_back(text); }

void BroadcastMsgLayer::update(double) {
    if (_isMsgShowing || _MsgList.empty()) return;
    std::string text = std::move(_MsgList.front());
    _MsgList.pop_front();
    // The text has already left the queue, so one that gives no item is lost without blocking: the
    // flag stays false and the next update() tries the next text.
    if (auto item = createItem(text)) showItem(item);
}

core::RefPtr<engine::Node> BroadcastMsgLayer::createItem(const std::string& text) {
    auto item = LayoutLoader::createNode(kItemLayout);
    auto* msgBack = seekWidget<engine::ui::Layout>(item.get(), "MsgBack");
    auto* msgLayer = seekWidget<engine::ui::Layout>(msgBack, "MsgLayer");
    auto* label = seekWidget<engine::ui::Text>(msgLayer, "FontSize");
    // The layout's label is only a template: the rich text takes over its font size, anchor and
    // position.
    const int size = static_cast<int>(label->getFontSize());
    const std::string markup = fmt::format("<font color = '#FFFFFF' size = '{}' > {} </font>", size,
                                           engine::ui::RichText::escapeMarkup(text));
    auto context = engine::ui::RichText::createWithXML(markup);
    if (!context) {
        GC_WARN("BroadcastMsgLayer: a message that cannot be shown is dropped");
        return nullptr;
    }
    context->setAnchorPoint(label->getAnchorPoint());
    context->setPosition(label->getPosition());
    context->setName("Context");
    msgLayer->addChild(context.get());
    // Removed last, because its anchor and position are read just above and the label may be gone
    // after this.
    label->removeFromParent();
    return item;
}

void BroadcastMsgLayer::showItem(const core::RefPtr<engine::Node>& item) {
    _isMsgShowing = true;
    const auto size = _msgContainer->getContentSize();
    item->setPosition(size.width / 2, size.height / 2);
    _msgContainer->addChild(item.get());

    auto* msgLayer = engine::layout::seekWidget<engine::Node>(item.get(), "MsgLayer");
    auto* context = engine::layout::seekWidget<engine::Node>(item.get(), "Context");
    const double halfHeight = msgLayer->getContentSize().height / 2;
    // How far the text is wider than its window; zero or less means it fits and needs no
    // scrolling.
    const double overflow = context->getContentSize().width - msgLayer->getContentSize().width;

    engine::Sequence::Actions steps;
    // Durations are distance over speed, so each move runs at the same pace. With a half height of
    // 20 the roll-in takes 0.4 s.
    steps.push_back(engine::MoveTo::create(halfHeight / kSpeed, {0, halfHeight}));
    steps.push_back(engine::DelayTime::create(kStay));
    if (overflow > 0) {
        // A text 500 wide in a window of 300 overflows by 200: it moves to x = -200 in 4 s, which
        // brings its right end into view.
        steps.push_back(engine::MoveTo::create(overflow / kSpeed, {-overflow, halfHeight}));
        steps.push_back(engine::DelayTime::create(kStay));
    }
    // The flag is cleared only here, after the stay; any earlier and update() would put the next
    // item on top of this one.
    steps.push_back(engine::CallFunc::create([this] {
        _msgContainer->removeAllChildren();
        _isMsgShowing = false;
    }));
    context->runAction(engine::Sequence::create(std::move(steps)));
}

}  // namespace marlinor
