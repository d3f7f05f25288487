#pragma once
// The client process: sets up the layers, runs frames until asked to stop.
#include "app/AppOptions.h"

namespace app {

class ClientApp {
public:
    explicit ClientApp(AppOptions options) : _options(std::move(options)) {}
    int run();

private:
    AppOptions _options;
};

}  // namespace app
