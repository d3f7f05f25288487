/*
 * Parses the command line and runs the client, turning the outcome into an exit code: 2 for bad
 * options, 0 for help, 1 for an exception, otherwise whatever run returns.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/ClientApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gamecenter: %s\n%s", parsed.error.c_str(), app::usageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::usageText().c_str(), stdout);
        return 0;
    }
    try {
        return app::ClientApp(parsed.options).run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gamecenter: stopped by an error: %s\n", e.what());
        return 1;
    }
}
