#pragma once
// The private-room dialog: a create page (pick a box game and its rules in
// the game's rule panel, then ask the runtime to create the box) and a join
// page (type the box number on a twelve-key pad; the number is sent as soon
// as its last digit is typed). Neither waits for an answer: the hub enters
// the box's room when the runtime reports the user has joined it.
//
// Reached from the game-box hall's create and join buttons and from the
// per-game box dialog (GameBoxMiniHallLayer).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/Ref.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxKeypad.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxRuleLayer.h"

namespace hall {

class GameBoxLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/game_box_layer";
    static constexpr int64_t kNoGame = 65535;
    static constexpr int kJoinPage = 1;

    // page 1: the join page; any other: the create page.
    static core::RefPtr<GameBoxLayer> createWithData(int page = 0);

    // The games the create page offers instead of the valid box games; an
    // empty list counts as none. The list is built again, its first game selected.
    void setGameList(const std::vector<int64_t>& games);

    int64_t selectedGameId() const { return _selectGameId; }
    GameBoxRuleLayer* shownPanel() const { return _panelShown; }

    void onEnter() override;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void buildGameList();
    void selectGame(engine::ui::Widget* item);
    void onCreateBtn();
    void onKey(int key);
    void showKeypad();
    void showPage(int page);

    engine::Node* _root = nullptr;
    engine::Node* _bg = nullptr;
    engine::Node* _createPanel = nullptr;
    engine::Node* _joinPanel = nullptr;
    engine::Node* _createMarker = nullptr;
    engine::Node* _joinMarker = nullptr;
    engine::ui::ListView* _gameList = nullptr;
    core::RefPtr<engine::ui::Widget> _gameItem;
    std::vector<engine::ui::Text*> _slots;
    std::unique_ptr<GameBoxKeypad> _keypad;
    std::vector<int64_t> _callerGames;
    int64_t _selectGameId = kNoGame;
    engine::ui::Widget* _selectedItem = nullptr;
    std::map<int64_t, core::RefPtr<GameBoxRuleLayer>> _panels;
    GameBoxRuleLayer* _panelShown = nullptr;
};

}  // namespace hall
