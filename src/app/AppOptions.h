#pragma once
// The command line of the client.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    bool fast = false;
    bool help = false;
    std::optional<double> seconds;  // stop after this much client time
    std::string dataDir;
    std::string resDir;
    std::string settingsFile;
    std::string inputFile;
    bool dumpScene = false;
    std::string screenshotFile;
    std::string sceneJsonFile;  // with a screenshot: that frame's scene as JSON
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();

}  // namespace app
