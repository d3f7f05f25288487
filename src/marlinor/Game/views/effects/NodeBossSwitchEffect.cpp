/*
 * Loads the layout that belongs to a session, stretches its panel over the window and plays it in
 * one of three ways: a timeline, a set of particles or a close-up figure. The constructor builds
 * the whole tree, so the caller only has to add the node to its parent before starting the effect.
 * Removal hangs on one timed action and does not depend on which way was played.
 */
#include "marlinor/Game/views/effects/NodeBossSwitchEffect.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/particles/ParticleSystem.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<NodeBossSwitchEffect> NodeBossSwitchEffect::create(int sessionId) {
    return core::make<NodeBossSwitchEffect>(sessionId);
}

NodeBossSwitchEffect::NodeBossSwitchEffect(int sessionId) : _sessionId(sessionId) {
    auto [root, timeline] = Utility::createNodeAndAni(std::string(kLayoutPrefix) + std::to_string(sessionId) + ".csb");
    _root = root;
    _timeline = timeline;
    addChild(_root);
    auto* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    const engine::Size design = director->getDesignResolutionSize();
    // The panel is scaled by window over design size and 3 percent more: a 1200 wide window on a
    // 1000 wide design gives 1.2 * 1.03 = 1.236. With a design side of 0 there is no ratio, so the
    // panel keeps its scale.
    if (auto* panel = Utility::seekChildByName(_root.get(), "panel"); panel && design.width > 0 && design.height > 0)
        panel->setScale(win.width / design.width * kOverscan, win.height / design.height * kOverscan);
}

void NodeBossSwitchEffect::playSwitchEffect() {
    if (_sessionId == 1 || _sessionId == 4) {
        if (_timeline) _timeline->play("ani", false);
    } else if (_sessionId == 2) {
        for (int i = 1; i <= 10; ++i)
            if (auto* p = Utility::seekChildByName<engine::ParticleSystem>(_root.get(), "particle_" + std::to_string(i)))
                p->resetSystem();
    } else if (engine::Node* pos = Utility::seekChildByName(_root.get(), "closeupPos")) {
        auto effect = Utility::getccbiNodeAndAniMgr(kCloseup);
        if (effect.node) {
            effect.node->setScale(0.8);
            effect.node->setPosition(85, 0);
            pos->addChild(effect.node);
            if (effect.animationManager) effect.animationManager->runAnimationsForSequenceIdTweenDuration(0, 0);
        }
        // The event takes a world position, which is right only once this node hangs in the scene.
        // It goes out even if the figure failed to load.
        GameEvents::triggerEventPlayCloseupAni(pos->convertToWorldSpace({0, 0}), 0.5, 2);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kLifeTime), engine::RemoveSelf::create()));
}

}  // namespace marlinor
