#pragma once
// The battle's spotlight: it darkens the whole screen except one rectangle,
// shows a tip above the rectangle and goes away at the next touch. A touch
// inside the lit rectangle goes on to what lies below it; any other touch
// reaches nothing. It shows itself on the fishing event "ShowGuideLayer".
#include <string>

#include "core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Color.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Layer.h"
#include "marlinor/Game/views/GameSceneWidgets.h"

namespace marlinor {

class GuideLayer : public engine::Layer {
public:
    static constexpr const char* kTipLayout = "marlinor/game/ui/item/guide_tip.csb";
    static constexpr double kTipPadding = 20;

    static core::RefPtr<GuideLayer> create();
    // Puts the class in the battle scene's widget registry under "GuideLayer".
    static void registerWidgets();
    GuideLayer();

    void show(const engine::Rect& rect, const std::string& tip);
    void hide();
    void setGuideRect(const engine::Rect& rect);
    void showGuideTip(const std::string& text);

    const engine::Rect& getGuideRect() const { return _guideRect; }
    engine::DrawNode* getVeil() const { return _drawNode.get(); }
    engine::Node* getTipNode() const { return _tipNode.get(); }
    bool isListening() const { return _listener && _listener->isEnabled(); }

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    engine::Rect _guideRect{0, 0, 0, 0};
    core::RefPtr<engine::DrawNode> _drawNode;
    core::RefPtr<engine::Node> _tipNode;
    core::RefPtr<engine::layout::ActionTimeline> _tipAni;
    core::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};

}  // namespace marlinor
