/*
 * Runs a two-page dialog for creating and joining boxes. onCreate reads the layout, keeps one game
 * row as a template and sizes the keypad, then builds the game list, which selects the first
 * offered game. Selecting a game brings up its rule panel, and the create button reads the
 * player's choices from that panel. Key presses go through the keypad, and the slot labels are
 * redrawn after each one. Finished requests go to the plaza controller.
 */
#include <nlohmann/json.hpp>

#include "hall/uibehave_3/ui/gamebox/GameBoxLayer.h"

#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/prompts/DownloadProgressLayer.h"
#include "runtime/PlazaController.h"

namespace hall {

using engine::layout::seekOptionalWidget;
using engine::layout::seekWidget;
using engine::ui::Widget;

namespace {

std::string buttonImage(int64_t gameId, bool selected) {
    return "rules/uibehave_3/btns/btn_" + std::to_string(gameId) + (selected ? "_2.png" : "_1.png");
}

void showImage(Widget* item, int64_t gameId, bool selected) {
    seekWidget<engine::ui::ImageView>(item, "btn_text")->loadTexture(buttonImage(gameId, selected));
}

}  // namespace

core::RefPtr<GameBoxLayer> GameBoxLayer::createWithData(int page) {
    return DialogBase::create<GameBoxLayer>(std::nullopt, {core::Value(int64_t{page})});
}

void GameBoxLayer::onCreate(const core::Args& args) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    _bg = seekWidget<engine::Node>(_root, "bg_img");
    closeOnTouchOutside(_bg);
    seekWidget<Widget>(_bg, "back_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _createMarker = seekWidget<engine::Node>(_bg, "create_box_btn");
    _joinMarker = seekWidget<engine::Node>(_bg, "join_box_btn");
    _createPanel = seekWidget<engine::Node>(_bg, "create_panel");
    _joinPanel = seekWidget<engine::Node>(_bg, "join_panel");
    seekWidget<Widget>(_bg, "create_box_label")->addClickEventListener([this](core::Ref*) { showPage(0); });
    seekWidget<Widget>(_bg, "join_box_label")->addClickEventListener([this](core::Ref*) { showPage(kJoinPage); });
    seekWidget<Widget>(_bg, "create_btn")->addClickEventListener([this](core::Ref*) { onCreateBtn(); });

    _gameList = seekWidget<engine::ui::ListView>(_createPanel, "game_list");
    _gameList->setScrollBarEnabled(false);
    auto* item = seekWidget<Widget>(_gameList, "game_item");
    // The reference keeps the row alive once removeAllItems takes it out of the list;
    // buildGameList clones it for each game.
    _gameItem = core::RefPtr<Widget>(item);
    _gameList->removeAllItems();

    // The length of a box number is the number of digit labels the layout holds.
    for (int i = 0;; ++i) {
        auto* slot = seekOptionalWidget<engine::ui::Text>(_joinPanel, "boxid_" + std::to_string(i) + "_label");
        // Labels must be numbered without a gap from boxid_0_label, since the first missing one
        // ends the count.
        if (!slot) break;
        _slots.push_back(slot);
    }
    _keypad = std::make_unique<GameBoxKeypad>(_slots.size());
    for (int k = 0; k <= GameBoxKeypad::kBackKey; ++k)
        seekWidget<Widget>(_joinPanel, "num_" + std::to_string(k) + "_btn")->addClickEventListener([this, k](core::Ref*) {
            onKey(k);
        });
    showKeypad();

    buildGameList();
    showPage(core::arg(args, 0).toInt(0) == kJoinPage ? kJoinPage : 0);
}

void GameBoxLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

void GameBoxLayer::setGameList(const std::vector<int64_t>& games) {
    _callerGames = games;
    buildGameList();
}

void GameBoxLayer::buildGameList() {
    _gameList->removeAllItems();
    // The old rows have left the list, so selectGame must not try to restore one of them.
    _selectedItem = nullptr;
    const std::vector<int64_t>& offered = _callerGames.empty() ? GameBoxGameList::vaildGame : _callerGames;
    Widget* first = nullptr;
    for (int64_t gameId : offered) {
        auto item = _gameItem->clone();
        // The tag carries the game id; selectGame reads it back from the tapped row.
        item->setTag(static_cast<int>(gameId));
        showImage(item.get(), gameId, false);
        item->setTouchEnabled(true);
        item->addClickEventListener([this](core::Ref* sender) { selectGame(static_cast<Widget*>(sender)); });
        _gameList->pushBackCustomItem(item);
        if (!first) first = item.get();
    }
    // These games come after the offered ones, disabled and without a click handler, so they can
    // be seen but not picked.
    for (int64_t gameId : GameBoxGameList::invaildGame) {
        auto item = _gameItem->clone();
        item->setTag(static_cast<int>(gameId));
        showImage(item.get(), gameId, false);
        item->setEnabled(false);
        _gameList->pushBackCustomItem(item);
    }
    if (first) selectGame(first);
}

void GameBoxLayer::selectGame(Widget* item) {
    if (_selectedItem) {
        _selectedItem->setEnabled(true);
        // _selectGameId still holds the old game here; it must not change before the old row has
        // its plain image back.
        showImage(_selectedItem, _selectGameId, false);
    }
    // The selected game cannot be tapped again.
    item->setEnabled(false);
    _selectGameId = item->getTag();
    showImage(item, _selectGameId, true);
    _selectedItem = item;

    if (_panelShown) _panelShown->setVisible(false);
    // Stays null when the game has no rule panel, and onCreateBtn then does nothing.
    _panelShown = nullptr;
    if (auto it = _panels.find(_selectGameId); it != _panels.end()) {
        _panelShown = it->second.get();
        _panelShown->setVisible(true);
        return;
    }
    auto panel = GameBoxRuleLayer::createFor(_selectGameId);
    if (!panel) {
        GC_LOG("no this rule");
        return;
    }
    // The map owns the panel and keeps it, so _panelShown can be a raw pointer and choosing the
    // game again shows the same panel.
    _panels[_selectGameId] = panel;
    _createPanel->addChild(panel);
    _panelShown = panel.get();
}

void GameBoxLayer::onCreateBtn() {
    if (_selectGameId == kNoGame || !_panelShown) return;
    runtime::thePlazaController->setSelectGameId(_selectGameId);
    if (!theVexoClientLogic->checkUpdateGame(_selectGameId)) {
        // The player creates the box with another press once the game is current.
        addChild(DownloadProgressLayer::create(engine::Color4B{0, 0, 0, 0}, _selectGameId));
        return;
    }
    const CreateBoxInfo info = _panelShown->getCreateBoxInfo();
    // A panel that sets no chair count or start rule sends 0 and false for them.
    runtime::thePlazaController->tryCreateGameBox(_selectGameId, info.boxRound, info.baseScore, info.options,
                                                  info.duration, info.payRule, info.reqChairCount.value_or(0),
                                                  info.reqCanStart.value_or(false));
}

void GameBoxLayer::onKey(int key) {
    // The key that fills the last slot also empties the keypad, so the redraw shows blank slots
    // before the number is sent.
    auto number = _keypad->press(key);
    showKeypad();
    if (number) runtime::thePlazaController->tryEnterGameBox(*number);
}

void GameBoxLayer::showKeypad() {
    const auto shown = _keypad->slots();
    // The keypad was made with _slots.size() slots, so shown has one entry for each label.
    for (size_t i = 0; i < _slots.size(); ++i) _slots[i]->setString(shown[i]);
}

void GameBoxLayer::showPage(int page) {
    const bool join = page == kJoinPage;
    _joinPanel->setVisible(join);
    _joinMarker->setVisible(join);
    _createPanel->setVisible(!join);
    _createMarker->setVisible(!join);
}

void GameBoxLayer::onClose() { closeOnce(_bg); }

}  // namespace hall
