/*
 * Shows a message by sizing a bar and a light to the text and fading both in and out. Messages
 * come through showTip(), called directly or from the ShowTip event that the panel listens to once
 * it enters the scene. A new message replaces the running one; nothing is queued.
 */
#include "marlinor/Game/views/hud/TipPanel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/layout/LayoutLoader.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<TipPanel> TipPanel::create() { return core::make<TipPanel>(); }

TipPanel::TipPanel() {
    _root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(_root);
    _bg = Utility::seekChildByName(_root.get(), "bg");
    _light = Utility::seekChildByName(_root.get(), "light");
    _text = _bg ? Utility::seekChildByName(_bg, "tex_tip") : nullptr;
    for (engine::Node* n : {_bg, _light})
        if (n) {
            // The text is a child of the bar, so it has to follow the bar's opacity. Both parts
            // start at 0 and stay unseen until the first tip.
            n->setCascadeOpacityEnabled(true);
            n->setOpacity(0);
        }
}

void TipPanel::onEnter() {
    engine::Node::onEnter();
    GameEvents::addEvent(GameEvents::ShowTip.id, this, [](engine::Node* target, engine::EventCustom* e) {
        const core::Json& data = e->getUserData().json();
        // Only an object with a string "msg" is shown; other event data is ignored.
        if (data.is_object() && data.contains("msg") && data["msg"].is_string())
            static_cast<TipPanel*>(target)->showTip(data["msg"].get<std::string>());
    });
}

void TipPanel::showTip(const std::string& text) {
    setVisible(true);
    if (!_bg || !_light || !_text) return;
    Utility::setLabelText(_text, text);
    const engine::Size t = _text->getContentSize();
    const engine::Size light = _light->getContentSize();
    const engine::Size bg = _bg->getContentSize();
    // The current width is the lower limit, while the height follows each text. A 300 x 30 text in
    // a 200 wide bar gives a bar of 340 x 58; a 100 wide text after it leaves the width at 340.
    _light->setContentSize({std::max(t.width + 64, light.width), t.height + 54});
    _bg->setContentSize({std::max(t.width + 40, bg.width), t.height + 28});
    _text->setPosition(_bg->getContentSize().width / 2, _bg->getContentSize().height / 2);
    _bg->stopAllActions();
    _bg->runAction(engine::Sequence::create(engine::FadeIn::create(kFade), engine::DelayTime::create(kStay),
                                            engine::FadeOut::create(kFade)));
    _light->stopAllActions();
    auto once = engine::Sequence::create(engine::FadeIn::create(kFade), engine::DelayTime::create(kLightStay),
                                         engine::FadeOut::create(kFade));
    // One round takes 0.25 + 0.25 + 0.25 = 0.75 seconds, so two rounds last 1.5, just as long as
    // the bar's 0.25 + 1 + 0.25.
    _light->runAction(engine::Repeat::create(once, 2));
}

}  // namespace marlinor
