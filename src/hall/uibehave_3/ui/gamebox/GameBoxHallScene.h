#pragma once
// The game-box hall: the scene of private rooms. It shows the hall's header,
// the user's diamonds with a recharge button, the horn marquee, the four box
// buttons (create, join, my open boxes, records), the two plug-in bars and a
// button back to the fishing lobby. A transparent mask takes every touch
// while the entry animation runs and during the hand-over to the lobby.
//
// Reached by the login scenes (by the UI behaviour), by the hub when the last
// hall scene is this one, and by the hall's game-box button; always a new
// scene replacing the running one.
#include <cstdint>

#include "core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/lobby/HeadInfoLayer.h"

namespace hall {

class GameBoxHallScene : public engine::Scene {
public:
    // Its name in the screen registry.
    static constexpr const char* kName = "GameBoxHallScene";
    static constexpr const char* kLayout = "ui/ui_3/game_box_hall_layer";
    static constexpr const char* kAnalyticsLabel = "game_box_hall_scene";
    static constexpr double kSlideSeconds = 0.2;

    static core::RefPtr<GameBoxHallScene> create();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Whether the mask is up (touches go nowhere below it).
    bool isMasked() const { return _mask && _mask->getParent() == this; }
    void onKeyBack(engine::Event* event);

private:
    void build();
    void wireButtons();
    void updateDiamond();
    void runEntryAnimation();
    void entryFinished();
    void onGotoHall();
    void logClick(std::string_view analyticsId);

    engine::Node* _root = nullptr;
    engine::Node* _upperPanel = nullptr;
    engine::Node* _belowPanel = nullptr;
    engine::Node* _gameListPanel = nullptr;
    engine::Node* _diamondBg = nullptr;
    engine::ui::TextAtlas* _diamondAtlas = nullptr;
    HeadInfoLayer* _head = nullptr;
    engine::Vec2 _upperPos, _belowPos;
    core::RefPtr<DialogBase> _mask;
    core::RefPtr<engine::EventListenerKeyboard> _keyListener;
    int64_t _firstRechargeId = 0;
    bool _built = false;
};

}  // namespace hall
