#pragma once
// The Zeph edition's login scene: a sky with the sun and a drifting cloud
// under a full-screen login form. It never logs in by itself; after a login
// it shows the game-box hall or the hall's own scene.
#include "core/Ref.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"

namespace hall::zeph {

class LoginScene : public engine::Scene {
public:
    static constexpr const char* kLayout = "ui/ui_3/zeph/LoginScene.csb";
    // The hall's own scene, by its name in the screen registry.
    static constexpr const char* kHallScene = "HallScene";

    // The switch-account flag changes nothing here.
    static core::RefPtr<LoginScene> create(bool switchAccount = false);

    void onEnter() override;
    void onLoginSuccess();
    void onKeyBack(engine::Event* event);
    void showAnimation();

private:
    void build();

    engine::Node* _root = nullptr;
};

}  // namespace hall::zeph
