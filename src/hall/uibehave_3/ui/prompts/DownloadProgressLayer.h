#pragma once
// The progress of one game's download or update. It follows the runtime's
// status events for its game and closes when the update ends, fails (after
// saying so), or when the player cancels; closing only takes the progress off
// the screen, the download goes on in the runtime.
#include <cstdint>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/scene/Color.h"
#include "engine/scene/Node.h"
#include "engine/ui/LoadingBar.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class DownloadProgressLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/download_progress_layer.csb";

    // new(color, gameId): callers give black at alpha 0.
    static core::RefPtr<DownloadProgressLayer> create(const engine::Color4B& color, int64_t gameId) {
        return DialogBase::create<DownloadProgressLayer>(color, {core::Value(gameId)});
    }

    void onEnter() override;

    void onCancelBtnClick() { onClose(); }
    // The handler of EVENT_GAMEAPP_UPDATE_STATUS_CHANGED: (game app info).
    void onGameAppUpdateStatusChanged(const core::Args& values);

    int64_t gameId() const { return _gameId; }
    engine::ui::LoadingBar* bar() const { return _bar; }

protected:
    void onCreate(const core::Args& args) override;
    // The cancel button, the back key and the mobile-data cancel.
    void onClose() override;

private:
    int64_t _gameId = 0;
    engine::Node* _bg = nullptr;
    engine::ui::LoadingBar* _bar = nullptr;
};

}  // namespace hall
