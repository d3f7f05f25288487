/*
 * Holds the one current game connection for the whole process and links a backend to its frame.
 * That link is weak, since the frame owns a reference to the backend and a strong one back would
 * keep both alive.
 */
#include "runtime/game/GameBackend.h"

#include "runtime/game/GameFrame.h"

namespace runtime {

namespace {
core::RefPtr<GameBackend>& currentBackend() {
    static core::RefPtr<GameBackend> backend;
    return backend;
}
}  // namespace

GameBackend* currentRoomGameBackend() { return currentBackend().get(); }
void setCurrentRoomGameBackend(core::RefPtr<GameBackend> backend) { currentBackend() = std::move(backend); }

void GameBackend::attach(GameFrame* frame) { _frame = core::WeakRef<GameFrame>(frame); }

void GameBackend::detach(GameFrame* frame) {
    // A frame that was already replaced must not unlink its successor when it is destroyed.
    if (_frame.address() == frame) _frame = core::WeakRef<GameFrame>();
}

GameFrame* GameBackend::frame() const { return _frame.expired() ? nullptr : const_cast<GameFrame*>(_frame.address()); }

}  // namespace runtime
