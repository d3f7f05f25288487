/*
 * Shows a win amount on a badge whose layout is picked by session, then shrinks and hides it
 * through one action sequence. The node starts hidden and is reused, so each call first undoes
 * what the last one left.
 */
#include "marlinor/Game/views/effects/NodeEffectBoss.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<NodeEffectBoss> NodeEffectBoss::create(int sessionId) { return core::make<NodeEffectBoss>(sessionId); }

NodeEffectBoss::NodeEffectBoss(int sessionId) {
    auto [root, timeline] = Utility::createNodeAndAni(std::string(kLayoutPrefix) + std::to_string(sessionId) + ".csb");
    _root = root;
    _timeline = timeline;
    addChild(_root);
    setVisible(false);
}

void NodeEffectBoss::showWithWealth(int64_t amount) {
    // Without the stop, an older sequence would shrink the new amount early; after a finished run
    // the scale is 0 and must return to 1.
    stopAllActions();
    setScale(1);
    setVisible(true);
    if (auto* num = Utility::seekChildByName(_root.get(), "numWealth"))
        Utility::setLabelText(num, std::to_string(amount));
    if (_timeline) _timeline->play("ani", false);
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowTime), engine::ScaleTo::create(kShrinkTime, 0),
                                       engine::Hide::create()));
    GameSoundMgr::playEffect(kSound);
}

}  // namespace marlinor
