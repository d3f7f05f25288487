#include "app/OfflineBackend.h"

#include "core/FrameInbox.h"
#include "core/Log.h"
#include "runtime/Runtime.h"

namespace app {

void OfflineBackend::request(const runtime::Request& request) {
    if (request.name == "tryClose" && _runtime) {
        GC_LOG("gamecenter: quit requested");
        _runtime->appDelegate().raise(runtime::AppDelegateBase::Signal::AppWillClose);
        // Queued behind the close report, so its handlers have run when the loop sees the flag.
        core::theFrameInbox().post([this] { _closeRequested = true; });
        return;
    }
    GC_LOGD("offline: {} not answered", request.text());
}

}  // namespace app
