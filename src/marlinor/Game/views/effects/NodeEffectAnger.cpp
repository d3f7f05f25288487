/*
 * Shows an amount on a reusable badge whose animation decides when it leaves: the layout's aniEnd
 * frame event starts the shrink, and no timer stands behind it. The shrink ends at scale 0 with
 * the node still flagged visible.
 */
#include "marlinor/Game/views/effects/NodeEffectAnger.h"

#include <string>

#include "engine/actions/ActionTransform.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<NodeEffectAnger> NodeEffectAnger::create() { return core::make<NodeEffectAnger>(); }

NodeEffectAnger::NodeEffectAnger() {
    auto [root, timeline] = Utility::createNodeAndAni(kLayout);
    _root = root;
    _timeline = timeline;
    addChild(_root);
    setVisible(false);
    if (_timeline)
        _timeline->setFrameEventCallFunc([this](engine::layout::EventFrame* frame) {
            if (frame->getEvent() == "aniEnd") runAction(engine::ScaleTo::create(kShrinkTime, 0));
        });
}

void NodeEffectAnger::show(int64_t amount) {
    // A shrink still running from the last win would act on the new badge, and a finished one has
    // left the scale at 0.
    stopAllActions();
    setScale(1);
    if (auto* num = Utility::seekChildByName(_root.get(), "numWealth"))
        Utility::setLabelText(num, std::to_string(amount));
    if (_timeline) _timeline->play("ani", false);
    setVisible(true);
    GameSoundMgr::playEffect(kSound);
}

}  // namespace marlinor
