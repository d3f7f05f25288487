/*
 * Scrolls plaza messages one at a time through a panel and opens the message dialog when the panel
 * or its edit button is tapped. handlePlazaMessage puts each accepted message in _queue and in the
 * shared log, and starts showTrumpet only when nothing is playing. From then on each line's action
 * sequence ends by calling showTrumpet for the next, until the queue is empty and _playing drops.
 * build must have run first, since the text's place, anchor and font size come from the layout's
 * sample.
 */
#include "hall/uibehave_3/ui/TrumpetLayer.h"

#include <nlohmann/json.hpp>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/HornRules.h"
#include "hall/uibehave_3/ui/PlazaMessageLayer.h"
#include "runtime/AnalyticsMgr.h"

namespace hall {

using engine::layout::seekWidget;
namespace G = ServiceString::GameDefine;

core::RefPtr<TrumpetLayer> TrumpetLayer::create() {
    auto layer = core::make<TrumpetLayer>();
    layer->build();
    return layer;
}

void TrumpetLayer::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The width is a share of the visible screen, so doLayout has to run after it to fit the
    // children to the new size. The sample text is measured only after that.
    root->setContentSize({visible.width * kWidthOfScreen, root->getContentSize().height});
    engine::ui::Helper::doLayout(root.get());
    addChild(root);
    setContentSize(root->getContentSize());

    _showPanel = seekWidget<engine::ui::Widget>(root.get(), "showPanel");
    auto* area = static_cast<engine::ui::Widget*>(_showPanel);
    area->setTouchEnabled(true);
    area->addClickEventListener([this](core::Ref*) { onTrumpetEditBtnClick(); });
    auto* sample = seekWidget<engine::ui::Text>(_showPanel, "trumpet_context");
    // The sample's position, anchor and size are copied out because removeAllChildren below takes
    // the sample away.
    _textPosition = sample->getPosition();
    _textAnchor = sample->getAnchorPoint();
    _fontSize = sample->getFontSize();
    _showPanel->removeAllChildren();
    seekWidget<engine::ui::Button>(root.get(), "edit_btn")->addClickEventListener([this](core::Ref*) {
        onTrumpetEditBtnClick();
    });
}

void TrumpetLayer::onEnter() {
    engine::Layer::onEnter();
    // The handler captures a bare this, so it relies on onExit removing it. Messages sent while
    // the layer is off the stage are neither queued nor logged here.
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_PLAZA_MESSAGE, this, [this](const core::Args& v) {
        handlePlazaMessage(core::arg(v, 0).toInt(), core::arg(v, 1).toInt(), core::arg(v, 2).toText());
    });
}

void TrumpetLayer::onExit() {
    theHallEventMgr->removeUiHandler(this);
    engine::Layer::onExit();
}

void TrumpetLayer::handlePlazaMessage(int64_t msgType, int64_t msgFlag, const std::string& text) {
    // A message without the scroller bit is dropped before the log as well as the queue.
    if ((msgFlag & G::MSG_FLAG_SHOW_SCROLLER) == 0) return;
    _queue.push_back({text, msgType});
    core::Json& log = *theHallDataMgr->plazaMessageLog;
    // Anything in the log that is not yet an array is replaced by an empty one, so the entry below
    // is appended as an object.
    if (!log.is_array()) log = core::Json::array();
    log.push_back({{"msgType", msgType}, {"context", text}});
    // The log lives for the whole login: the oldest entries go past the cap.
    while (log.size() > horn::kLogCap) log.erase(log.begin());
    if (!_playing) showTrumpet(nullptr);
}

void TrumpetLayer::showTrumpet(engine::Node* previous) {
    // Clearing the panel here also removes the earlier lines: those moved out at the top stay its
    // children until the queue runs dry.
    if (_queue.empty()) {
        _showPanel->removeAllChildren();
        _playing = false;
        return;
    }
    const Record record = _queue.front();
    _queue.pop_front();

    const engine::Size area = _showPanel->getContentSize();
    auto node = engine::Node::create();
    node->setContentSize(area);
    node->setAnchorPoint(_textAnchor);
    // Starts at height 0, so the first MoveTo lifts the line into its place.
    node->setPosition(_textPosition.x, 0);
    // A text element, never markup: what a player typed shows as typed.
    auto label = engine::ui::RichText::create();
    label->pushBackElement(engine::ui::RichElementText::create(0, engine::Color3B::white(), 255,
                                                               " " + record.context + " ", "", _fontSize));
    label->formatText();
    label->setAnchorPoint(_textAnchor);
    label->setPosition(_textPosition);
    node->addChild(label);
    _showPanel->addChild(node);

    const double textX = label->getPosition().x;
    const double width = label->getLaidOutSize().width;
    // Time is distance over speed, so long and short texts scroll equally fast. With
    // _textPosition.x 10 and width 300, the line goes from x 10 to -(10 + 300) = -310, a distance
    // of 10 + 10 + 300 = 320. At a speed of 100 that would take 3.2 seconds.
    const double scroll = (_textPosition.x + textX + width) / horn::kScrollSpeed;
    engine::Node* self = node.get();
    node->runAction(engine::Sequence::create(
        engine::MoveTo::create(horn::kRiseSeconds, _textPosition), engine::DelayTime::create(horn::kStaySeconds),
        engine::MoveTo::create(scroll, engine::Vec2{-(textX + width), _textPosition.y}),
        engine::CallFunc::create([this, self] { showTrumpet(self); })));
    // The finished line moves up out of the panel while the new one rises. It is null when a
    // message starts an idle panel.
    if (previous)
        previous->runAction(engine::MoveTo::create(
            horn::kRiseSeconds,
            engine::Vec2{previous->getPositionX(), area.height + previous->getContentSize().height}));
    _playing = true;
}

void TrumpetLayer::onTrumpetEditBtnClick() {
    runtime::theAnalyticsMgr->LogEvent("trumpet_btn_clicked", "trump_layer", 0);
    showOnRunningScene(PlazaMessageLayer::create());
}

}  // namespace hall
