/*
 * Shows one game's progress by filtering the hall's status events down to the id given at
 * creation. Running events move the bar, while a finished or failed one ends the dialog. The
 * cancel button and the mobile-data event end up in the same onClose, so every ending runs through
 * closeOnce.
 */
#include "hall/uibehave_3/ui/prompts/DownloadProgressLayer.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/GameAppInfo.h"
#include "runtime/MessageBoxLayer.h"

namespace hall {

using engine::layout::seekWidget;

void DownloadProgressLayer::onCreate(const core::Args& args) {
    _gameId = core::arg(args, 0).toInt();
    auto root = loadLayout(kLayout);
    // Without its layout the dialog still follows its game and closes: the
    // widgets are then the loader's stand-ins.
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    auto* barBg = seekWidget<engine::Node>(_bg, "loadingbar_bg");
    _bar = seekWidget<engine::ui::LoadingBar>(barBg, "loadingbar");
    // The bar stays empty until the first running event for this game brings a percentage.
    _bar->setPercent(0);
    seekWidget<engine::ui::Button>(_bg, "cancel_btn")->addClickEventListener([this](core::Ref*) { onCancelBtnClick(); });
}

void DownloadProgressLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, this,
                                       [this](const core::Args& v) { onGameAppUpdateStatusChanged(v); });
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE, this,
                                       [this](const core::Args&) { onClose(); });
}

void DownloadProgressLayer::onGameAppUpdateStatusChanged(const core::Args& values) {
    // A failure reported once closing has begun must not put up another message box.
    if (isClosing()) return;
    auto* info = core::arg(values, 0).as<runtime::GameAppInfo>();
    // The event carries whichever game changed: an argument of another type gives null, and other
    // games' ids are ignored.
    if (!info || info->GetGameId() != _gameId) return;
    switch (info->GetUpdateStatus()) {
        case runtime::GameAppInfo::UPDATE_RUNNING:
            _bar->setPercent(static_cast<double>(info->GetUpdatePercent()));
            break;
        case runtime::GameAppInfo::UPDATE_FAILED:
            runtime::MessageBoxLayer::show(std::string(ClientString::STRING_GAMEAPP_UPDATE_STATUS_ERROR), 0);
            onClose();
            break;
        case runtime::GameAppInfo::UPDATE_DONE:
            onClose();
            break;
        // Other statuses leave both the dialog and the bar as they are.
        default:
            break;
    }
}

// From here on no event reaches the dialog, even during its pop-out.
void DownloadProgressLayer::onClose() { closeOnce(_bg, false); }

}  // namespace hall
