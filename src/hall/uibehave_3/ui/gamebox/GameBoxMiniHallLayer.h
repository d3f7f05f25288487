#pragma once
// The four game-box buttons of the game-box hall as a small dialog for one
// game, without leaving the scene. Each button opens its dialog on the
// running scene and closes this one.
//
// Reached from the hall scene's quick start of a box game, the room list's
// game-box button and the fishing lobby's box games (by the name
// "GameBoxMiniHallLayer", with the game id).
#include <cstdint>
#include <vector>

#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class GameBoxMiniHallLayer : public DialogBase {
public:
    static constexpr const char* kName = "GameBoxMiniHallLayer";
    static constexpr const char* kLayout = "ui/ui_3/game_box_hall_layer_mini";

    static core::RefPtr<GameBoxMiniHallLayer> createWithData(int64_t gameId);

    void onEnter() override;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void open(std::string_view analyticsId, core::RefPtr<engine::Node> dialog);

    engine::Node* _bg = nullptr;
    std::vector<int64_t> _gameList;
};

}  // namespace hall
