#pragma once
// The download or update progress of a game that cannot start yet, opened
// by the app commands and the room buttons. Its bar follows the game's
// progress; a failure says so in a message box; the end, a cancel, or a
// declined download over mobile data hides it. The download itself goes on.
//
// Opened by name ("LayerUpdateGame.showUpdateGame" of the lobby actions):
// by the app command goto_game (the quick start, adverts, the intro) and by
// a grid room's tap, when the game cannot start yet.
#include <cstdint>

#include "core/Value.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class LoadingBar;
}

namespace marlinor {

class LayerUpdateGame : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/gameTree/layerUpdateGame.csb";
    static constexpr const char* kFailed = "更新失败，稍后再试";

    // Creates the pop-up for the game, adds it to the running scene and shows it.
    static LayerUpdateGame* showUpdateGame(int64_t gameId);
    // Registers showUpdateGame with the fishing app's lobby actions.
    static void registerAction();

    LayerUpdateGame() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) {}
    int64_t gameId() const { return _gameId; }
    void onEnter() override;

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    void onStatus(const core::Args& values);

    int64_t _gameId = 0;
    engine::ui::LoadingBar* _bar = nullptr;
};

}  // namespace marlinor
