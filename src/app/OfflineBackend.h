#pragma once
// The far end of the runtime while the client has no server to talk to: every
// request is logged and left unanswered, except the quit request, which it
// grants the way the platform would: the app delegate reports that the app
// will close (at the next frame), and the app ends after that frame.
#include "runtime/Backend.h"

namespace app {

class OfflineBackend : public runtime::Backend {
public:
    void attach(runtime::Runtime* runtime) override { _runtime = runtime; }
    void request(const runtime::Request& request) override;

    // The quit request was granted and its close report has been delivered.
    bool closeRequested() const { return _closeRequested; }

private:
    runtime::Runtime* _runtime = nullptr;
    bool _closeRequested = false;
};

}  // namespace app
