/*
 * Assembles a battle background from the layout of its session and scene plus the session's extra
 * effects. The constructor leaves the layer fully transparent, so nothing shows until start()
 * fades it in. finish() ends its life by taking it out of its parent, after which only a held
 * reference keeps it alive.
 */
#include "marlinor/Game/views/hud/BgLayer.h"

#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

namespace {

struct SessionEffect {
    const char* file;
    engine::Vec2 offset;  // from the screen centre
};

// Offsets are from the screen centre. On a 1280 x 720 screen the two effects of session 4 land at
// (540, 60) and (540, -740), 800 apart vertically. Other sessions without a case get an empty
// list, and the constructor's loop adds nothing.
std::vector<SessionEffect> sessionEffects(int sessionId) {
    switch (sessionId) {
    case 4:
        return {{"marlinor/game/images/battle/fight_bg/xianzu1_bg.ccbi", {-100, -300}},
                {"marlinor/game/images/battle/fight_bg/xianzu1_bg.ccbi", {-100, -1100}}};
    case 3:
        return {{"marlinor/game/images/battle/fight_bg/difu2_bg.ccbi", {0, 0}}};
    case 1:
        return {{"marlinor/game/images/battle/fight_bg/renzu2_bg.ccbi", {0, 0}}};
    default:
        return {};
    }
}

}  // namespace

// Session 3 with scene 2 gives layerBg_3_2.csb, while scene 200 gives layerBg_200.csb whatever the
// session.
std::string BgLayer::layoutPath(int sessionId, int sceneId) {
    if (sceneId >= 200) return "marlinor/game/ui/sunvale/bg/layerBg_" + std::to_string(sceneId) + ".csb";
    return "marlinor/game/ui/sunvale/bg/layerBg_" + std::to_string(sessionId) + "_" + std::to_string(sceneId) + ".csb";
}

core::RefPtr<BgLayer> BgLayer::create(int sessionId, int sceneId) { return core::make<BgLayer>(sessionId, sceneId); }

// A session of 0 or less becomes 1 before the path and the effects are chosen, so getSessionId()
// may differ from the number passed in.
BgLayer::BgLayer(int sessionId, int sceneId) : _sessionId(sessionId > 0 ? sessionId : 1), _sceneId(sceneId) {
    auto* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    const engine::Size design = director->getDesignResolutionSize();

    const std::string path = layoutPath(_sessionId, _sceneId);
    _rootNode = engine::layout::LayoutLoader::addLayout(this, path, win);
    setCascadeOpacityEnabled(true);
    _rootNode->setCascadeOpacityEnabled(true);
    // Opacity 0 is the starting point for the fade in start(); the cascade flags make the layout
    // follow it.
    setOpacity(0);

    _nodeCloud = Utility::seekChildByName(_rootNode.get(), "nodeCloud");
    // Each axis stretches on its own to fill the window, with 3 percent to spare: a window 1600
    // wide over a design 1280 wide gives 1.25 * 1.03 = 1.2875.
    if (_nodeCloud) _nodeCloud->setScale(win.width / design.width * 1.03, win.height / design.height * 1.03);
    _bossPos = Utility::seekChildByName(_rootNode.get(), "boss_pos");
    _startPos = Utility::seekChildByName(_rootNode.get(), "start_pos");

    Utility::playAllAniInNode(_rootNode.get());

    const engine::Vec2 centre{win.width / 2, win.height / 2};
    for (const auto& e : sessionEffects(_sessionId)) {
        auto effect = engine::layout::LayoutLoader::createEffect(e.file);
        effect.node->setPosition(centre + e.offset);
        if (effect.animationManager) effect.animationManager->runAnimationsForSequenceIdTweenDuration(0);
        addChild(effect.node, 10);
    }
}

void BgLayer::start() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelay), engine::FadeIn::create(kFadeIn)));
}

// When called together with start() on the new layer, this one is gone after 2.1 s and the new one
// is fully shown after 2.6 s, so the two overlap. Removal may free the layer, so a plain pointer
// to it must not be used after that.
void BgLayer::finish() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelay), engine::FadeOut::create(kFadeOut),
                                       engine::RemoveSelf::create()));
}

}  // namespace marlinor
