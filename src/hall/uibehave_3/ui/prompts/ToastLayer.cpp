#include "hall/uibehave_3/ui/prompts/ToastLayer.h"

#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextMetrics.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"

namespace hall {

namespace {
engine::Director* director() { return engine::Director::getInstance(); }
}  // namespace

core::RefPtr<ToastLayer> ToastLayer::create(const std::string& text) {
    auto toast = core::make<ToastLayer>();
    toast->build(text);
    return toast;
}

void ToastLayer::build(const std::string& text) {
    _text = text;
    setName("ToastLayer");
    const engine::Size win = director()->getWinSize();
    const double limit = win.width * 0.6;

    const engine::Size measured = engine::TextMetrics::measure(text, "", kFontSize);
    double width = 0;
    if (measured.width < limit) {
        width = measured.width + 100;
        _textHeight = measured.height;
    } else {
        width = limit;
        _textHeight = std::ceil(measured.width / limit) * 30;
    }

    // The node is the background's centre; the background and the text hang off it.
    _background = engine::Scale9Sprite::create(kBackground);
    _background->setContentSize({width, _textHeight + 40});
    _background->setAnchorPoint({0.5, 0.5});
    _background->setPosition(0, 0);
    addChild(_background);

    _label = engine::Label::createWithSystemFont(text, "", kFontSize);
    _label->setTextColor(kTextColor);
    if (measured.width >= limit) _label->setMaxLineWidth(limit);
    _label->setAnchorPoint({0.5, 0.5});
    // Its centre half the text height + 18 above the background's bottom edge.
    const double bottom = -(_textHeight + 40) / 2;
    _label->setPosition(0, bottom + _textHeight / 2 + 18);
    addChild(_label);

    setContentSize({width, _textHeight + 40});
    setPosition(win.width / 2, win.height + _textHeight);
}

void ToastLayer::show(const std::string& text, double seconds) {
    if (text.empty()) return;
    if (theHallDataMgr->toastMsg && *theHallDataMgr->toastMsg == text) return;
    engine::Scene* scene = director()->getRunningScene();
    if (!scene) return;
    theHallDataMgr->toastMsg = text;

    auto toast = create(text);
    scene->addChild(toast, 0);
    // It comes to rest with the background's top edge on the screen's top
    // edge: the whole frame shows, none of it is cut off above.
    const double slide = toast->_textHeight + toast->getContentSize().height / 2;
    // The text is cleared only while it is still this toast's: a later toast
    // with another text keeps its own duplicate check when this one ends first.
    auto clear = [text] {
        if (theHallDataMgr->toastMsg && *theHallDataMgr->toastMsg == text)
            theHallDataMgr->toastMsg.reset();
    };
    toast->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.5, {0, -slide}), engine::DelayTime::create(seconds),
        engine::MoveBy::create(0.6, {0, slide}), engine::CallFunc::create(clear), engine::RemoveSelf::create()));
}

}  // namespace hall
