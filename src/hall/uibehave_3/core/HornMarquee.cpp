/*
 * Plays queued messages as a chain of actions: handlePlazaMessage starts it when idle, and each
 * message's last action calls showTrumpet for the next, until the queue is empty. _playing keeps a
 * second chain from starting beside the first. The panel is a plain pointer and the actions
 * capture this, so both must live while a message runs.
 */
#include "hall/uibehave_3/core/HornMarquee.h"

#include <nlohmann/json.hpp>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/core/HornRules.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"

namespace hall {

namespace G = ServiceString::GameDefine;

HornMarquee::HornMarquee(engine::Node* panel, const engine::ui::Text& sample)
    : _panel(panel),
      _textPosition(sample.getPosition()),
      _textAnchor(sample.getAnchorPoint()),
      _fontSize(sample.getFontSize()) {
    // Must follow the initializers, which copy what is needed from the sample: emptying the panel
    // may destroy it.
    _panel->removeAllChildren();
}

void HornMarquee::handlePlazaMessage(int64_t msgType, int64_t msgFlag, const std::string& text) {
    if ((msgFlag & G::MSG_FLAG_SHOW_SCROLLER) == 0) return;
    _queue.push_back({text, msgType});
    core::Json& log = *theHallDataMgr->plazaMessageLog;
    if (!log.is_array()) log = core::Json::array();
    log.push_back({{"msgType", msgType}, {"context", text}});
    // The log lives for the whole login: the oldest entries go past the cap.
    while (log.size() > horn::kLogCap) log.erase(log.begin());
    // While a message runs, queuing is enough, as its last action picks up the next.
    if (!_playing) showTrumpet(nullptr);
}

void HornMarquee::showTrumpet(engine::Node* previous) {
    if (_queue.empty()) {
        _panel->removeAllChildren();
        _playing = false;
        return;
    }
    const Record record = _queue.front();
    _queue.pop_front();

    const engine::Size area = _panel->getContentSize();
    auto node = engine::Node::create();
    node->setContentSize(area);
    node->setAnchorPoint(_textAnchor);
    // Starts at height 0, from which the first MoveTo lifts it to the rest position.
    node->setPosition(_textPosition.x, 0);
    auto label = engine::ui::RichText::create();
    label->pushBackElement(engine::ui::RichElementText::create(0, engine::Color3B::white(), 255,
                                                               " " + record.context + " ", "", _fontSize));
    label->formatText();
    label->setAnchorPoint(_textAnchor);
    label->setPosition(_textPosition);
    node->addChild(label);
    _panel->addChild(node);

    const double textX = label->getPosition().x;
    const double width = label->getLaidOutSize().width;
    // Distance over speed, so long and short texts run equally fast. With a rest x of 10 and a
    // width of 300 the node goes from 10 to -310, which is 320 units.
    const double scroll = (_textPosition.x + textX + width) / horn::kScrollSpeed;
    engine::Node* self = node.get();
    node->runAction(engine::Sequence::create(
        engine::MoveTo::create(horn::kRiseSeconds, _textPosition), engine::DelayTime::create(horn::kStaySeconds),
        engine::MoveTo::create(scroll, engine::Vec2{-(textX + width), _textPosition.y}),
        engine::CallFunc::create([this, self] { showTrumpet(self); })));
    // Null for the first message of a run. The earlier node has the panel's height, so in a panel
    // 40 high it moves up to 80.
    if (previous)
        previous->runAction(engine::MoveTo::create(
            horn::kRiseSeconds,
            engine::Vec2{previous->getPositionX(), area.height + previous->getContentSize().height}));
    _playing = true;
}

}  // namespace hall
