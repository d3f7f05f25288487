/*
 * Plays a red full-window warning, then a session's own animation, and fades the layer out. The
 * constructor prepares the red part and leaves the layer transparent, initWithSessionId() loads
 * the themed part hidden, and switchScene() starts both on a timed sequence. Call
 * initWithSessionId() before the sequence's first delay ends; without a themed node only the red
 * part is seen.
 */
#include "marlinor/Game/views/effects/BossWarningLayer.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Helper.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<BossWarningLayer> BossWarningLayer::create() { return core::make<BossWarningLayer>(); }

BossWarningLayer::BossWarningLayer() {
    auto* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    const engine::Size design = director->getDesignResolutionSize();
    _redNode = engine::layout::LayoutLoader::createNode(kRedLayout);
    // The size must be set before doLayout(), which places the children relative to it.
    _redNode->setContentSize(win);
    engine::ui::Helper::doLayout(_redNode.get());
    _redTimeline = engine::layout::LayoutLoader::createTimeline(kRedLayout);
    _redNode->runAction(_redTimeline);
    // The panel is stretched on each axis by itself: a 1600x720 window over a 1280x720 design
    // gives 1.25 and 1.
    if (auto* panel = Utility::seekChildByName(_redNode.get(), "red_panel"))
        panel->setScale(win.width / design.width, win.height / design.height);
    addChild(_redNode);
    // The fade acts on the layer's own opacity; without cascading on both nodes it would not reach
    // the red art.
    setCascadeOpacityEnabled(true);
    _redNode->setCascadeOpacityEnabled(true);
    setOpacity(0);
}

void BossWarningLayer::initWithSessionId(int sessionId) {
    _sessionId = sessionId;
    // Takes out the previous session's node, which would otherwise stay as a child under the new
    // one.
    if (_rootNode) _rootNode->removeFromParent();
    const std::string path = "marlinor/game/ui/sunvale/bg/nodeBossWarning_" + std::to_string(sessionId) + ".csb";
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    _rootNode = engine::layout::LayoutLoader::createNode(path);
    _rootTimeline = engine::layout::LayoutLoader::createTimeline(path);
    _rootNode->runAction(_rootTimeline);
    _rootNode->setPosition(win.width / 2, win.height / 2 + 50);
    _rootNode->setVisible(false);
    // The node runs the timeline and the timeline keeps this callback, so a strong reference here
    // would form a cycle that keeps all of them alive.
    core::WeakRef<engine::Node> node(_rootNode.get());
    _rootTimeline->setFrameEventCallFunc([node](engine::layout::EventFrame* frame) {
        if (frame->getEvent() != "aniEnd") return;
        if (auto n = node.lock()) n->setVisible(false);
    });
    addChild(_rootNode);
}

void BossWarningLayer::switchScene() {
    // A second call starts over: a sequence left from the first would fade the layer out in the
    // middle of the new warning.
    stopAllActions();
    setOpacity(255);
    if (_redTimeline->isAnimationInfoExists("ani")) _redTimeline->play("ani", true);
    // The delay of 2 s, the hold of 4.5 s and the fade of 1 s make 7.5 s in all.
    runAction(engine::Sequence::create(engine::DelayTime::create(kWarningDelay),
                                       engine::CallFunc::create([this] {
                                           // The node is read when the delay ends, so a session
                                           // set during those 2 s is the one that plays.
                                           if (!_rootNode) return;
                                           // Rewinding before showing keeps the last frame of an
                                           // earlier run from flashing up.
                                           _rootTimeline->gotoFrameAndPlay(0, false);
                                           _rootNode->setVisible(true);
                                       }),
                                       engine::DelayTime::create(kHoldAfterWarning),
                                       engine::FadeOut::create(kFadeOut)));
}

}  // namespace marlinor
