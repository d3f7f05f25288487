#pragma once
// The fishing lobby's scene at its least: after a normal-edition login the hall
// hands the player over to it by name. While it shows, the data store says the
// lobby is running, which the fishing layers read; the lobby's own screens are
// built on it as they come.
#include "core/Ref.h"
#include "engine/scene/Scene.h"

namespace marlinor {

class HallScene : public engine::Scene {
public:
    static core::RefPtr<HallScene> create();
    // Under the name the hall's hand-over asks for.
    static void registerScreens();

    void onEnter() override;
};

}  // namespace marlinor
