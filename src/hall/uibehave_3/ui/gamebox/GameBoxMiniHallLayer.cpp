/*
 * Builds a small menu dialog that hands over to one of four box dialogs and then goes away.
 * onCreate keeps the game id as a one-element list and wires the buttons; each tap makes its
 * target dialog first and passes it to open, which logs the tap, plays the click, puts the target
 * on the running scene and closes this dialog. The close button takes the same onClose without
 * opening anything.
 */
#include <nlohmann/json.hpp>

#include "hall/uibehave_3/ui/gamebox/GameBoxMiniHallLayer.h"

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxLayer.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxListLayer.h"
#include "runtime/AnalyticsMgr.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Widget;

core::RefPtr<GameBoxMiniHallLayer> GameBoxMiniHallLayer::createWithData(int64_t gameId) {
    return DialogBase::create<GameBoxMiniHallLayer>(std::nullopt, {core::Value(gameId)});
}

void GameBoxMiniHallLayer::onCreate(const core::Args& args) {
    // Only the create button hands this list on; the other three targets get just a page number.
    _gameList = {core::arg(args, 0).toInt()};
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    seekWidget<Widget>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<Widget>(_bg, "create_game_box_btn")->addClickEventListener([this](core::Ref*) {
        auto box = GameBoxLayer::createWithData(0);
        // The list is set before open adds the dialog to the scene, so it is in place when the
        // dialog enters.
        box->setGameList(_gameList);
        open(ANALYTICS_EVENT_ID_CREATE_BOX, box);
    });
    seekWidget<Widget>(_bg, "join_game_box_btn")->addClickEventListener([this](core::Ref*) {
        open(ANALYTICS_EVENT_ID_JOIN_BOX, GameBoxLayer::createWithData(GameBoxLayer::kJoinPage));
    });
    seekWidget<Widget>(_bg, "game_box_list_btn")->addClickEventListener([this](core::Ref*) {
        open(ANALYTICS_EVENT_ID_CREATED_BOX_LIST, GameBoxListLayer::createWithData(0));
    });
    seekWidget<Widget>(_bg, "game_box_record_btn")->addClickEventListener([this](core::Ref*) {
        open(ANALYTICS_EVENT_ID_RECORD_LIST, GameBoxListLayer::createWithData(GameBoxListLayer::kRecordPage));
    });
}

void GameBoxMiniHallLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

void GameBoxMiniHallLayer::open(std::string_view analyticsId, core::RefPtr<engine::Node> dialog) {
    runtime::theAnalyticsMgr->LogEvent(std::string(analyticsId), "game_box_hall_scene", 0);
    theAudioMgr->playClick();
    // The opened dialog sits on the running scene, so closing it returns there, not here.
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(dialog);
    // Runs even when there is no running scene: the new dialog is then dropped with its last
    // reference, and this one still closes.
    onClose();
}

void GameBoxMiniHallLayer::onClose() { closeOnce(_bg, false); }

}  // namespace hall
