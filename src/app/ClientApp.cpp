#include "app/ClientApp.h"

#include <chrono>
#include <thread>

#include "core/Clock.h"
#include "core/Log.h"

namespace app {

int ClientApp::run() {
    // Until the engine's director drives the frames, run an empty frame loop on
    // the process clock so that --seconds and --fast already behave.
    const double frame = 1.0 / 60.0;
    const double limit = _options.seconds.value_or(-1);
    auto& clock = core::theClock();
    while (limit < 0 || clock.now() + 1e-9 < limit) {
        clock.tick(frame);
        if (!_options.fast) std::this_thread::sleep_for(std::chrono::duration<double>(frame));
    }
    GC_LOG("gamecenter: stopped after {:.2f} s of client time", clock.now());
    return 0;
}

}  // namespace app
