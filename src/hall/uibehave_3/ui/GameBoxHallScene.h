#pragma once
// The game-box hall: the scene of private rooms that a login opens when the
// UI behaviour asks for it. Only its entry is built so far: the screens of the
// game box and matches fill it in. When its entry ends it records itself as
// the last hall scene, so that the next login can come back to it.
#include "core/Ref.h"
#include "engine/scene/Scene.h"

namespace hall {

class GameBoxHallScene : public engine::Scene {
public:
    // Its name in the screen registry.
    static constexpr const char* kName = "GameBoxHallScene";

    static core::RefPtr<GameBoxHallScene> create();

    void onEnterTransitionDidFinish() override;
};

}  // namespace hall
