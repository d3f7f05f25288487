/*
 * Follows one game's update with a progress bar and closes when that update is no longer running.
 * showUpdateGame() creates the layer with the game's id, which initData() keeps; initUI() prepares
 * the bar, and onEnter() subscribes to the events that onStatus() turns into progress, a failure
 * message or closing.
 */
#include "marlinor/Hall/gameTree/LayerUpdateGame.h"

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"
#include "runtime/GameAppInfo.h"
#include "runtime/MessageBoxLayer.h"

namespace marlinor {

using namespace engine;

LayerUpdateGame* LayerUpdateGame::showUpdateGame(int64_t gameId) {
    auto* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto layer = LayerBase::create<LayerUpdateGame>({core::Value(gameId)});
    scene->addChild(layer.get());
    layer->show();
    // The scene holds the layer from addChild() on; the returned pointer does not keep it alive.
    return layer.get();
}

void LayerUpdateGame::registerAction() {
    lobbyActions().add(ClientLogic::kShowUpdateGame, [](const core::Args& args) {
        auto id = args.empty() ? std::nullopt : args[0].number();
        // False means the id is missing or not a number. True does not promise a dialog, as none
        // opens without a running scene.
        if (!id) return false;
        showUpdateGame(static_cast<int64_t>(*id));
        return true;
    });
}

void LayerUpdateGame::initData(const core::Args& args) {
    // Without a number the id keeps the value it had.
    if (auto id = args.empty() ? std::nullopt : args[0].number()) _gameId = static_cast<int64_t>(*id);
}

void LayerUpdateGame::initUI(const core::Args&) {
    _bar = layout::seekWidget<ui::LoadingBar>(getRootNode(), "barUpdateGame");
    _bar->setPercent(0);
    Utility::addClickEventForChild(getRootNode(), "btnCancle", [this] { hide(); });
}

void LayerUpdateGame::onEnter() {
    LayerBase::onEnter();
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, this,
                                             [this](const core::Args& v) { onStatus(v); });
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE, this,
                                             [this](const core::Args&) { hide(); });
}

void LayerUpdateGame::onStatus(const core::Args& values) {
    auto* info = values.empty() ? nullptr : values[0].as<runtime::GameAppInfo>();
    // Events about other games are dropped, so their progress cannot move this bar or close the
    // dialog.
    if (!info || info->GetGameId() != _gameId) return;
    switch (info->GetUpdateStatus()) {
        case runtime::GameAppInfo::UPDATE_RUNNING: _bar->setPercent(static_cast<double>(info->GetUpdatePercent())); break;
        case runtime::GameAppInfo::UPDATE_FAILED:
            runtime::MessageBoxLayer::show(kFailed);
            hide();
            break;
        // A finished update also lands here and closes the dialog without a message.
        default: hide(); break;
    }
}

}  // namespace marlinor
