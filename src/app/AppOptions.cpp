#include "app/AppOptions.h"

#include "core/JsonUtil.h"

namespace app {

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    auto& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--fast") o.fast = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--dump-scene") o.dumpScene = true;
        else if (a == "--seconds") {
            if (!value(v)) return r;
            auto n = core::parseNumber(v);
            if (!n || *n < 0) {
                r.error = "--seconds needs a number of seconds, not '" + v + "'";
                return r;
            }
            o.seconds = *n;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return r;
            // An empty folder name is a mistake, not a wish for the default folder.
            if (o.dataDir.empty()) {
                r.error = "--data needs a folder, not an empty text";
                return r;
            }
        }
        else if (a == "--res") { if (!value(o.resDir)) return r; }
        else if (a == "--settings") { if (!value(o.settingsFile)) return r; }
        else if (a == "--input") { if (!value(o.inputFile)) return r; }
        else if (a == "--screenshot") { if (!value(o.screenshotFile)) return r; }
        else if (a == "--scene-json") { if (!value(o.sceneJsonFile)) return r; }
        else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

std::string usageText() {
    return "usage: gamecenter [options]\n"
           "  --headless         run without a window (also when no display is available)\n"
           "  --fast             headless: run frames on a virtual clock, as fast as possible\n"
           "  --seconds S        stop after S seconds of client time\n"
           "  --data DIR         writable folder (default: the user's data folder)\n"
           "  --res DIR          resource root (default: the shipped res/)\n"
           "  --settings FILE    deployment settings (edition, UI behaviour, ids, URL table, hall values,\n"
           "                     local plaza; default: the resource root's settings/normal.json)\n"
           "  --input FILE       JSON script of timed steps (tap, type, back, hold, wait, open)\n"
           "  --dump-scene       at exit print the running scene's tree\n"
           "  --screenshot FILE  desktop: save the last frame as PNG\n"
           "  --scene-json FILE  with --screenshot: write that frame's scene as JSON (docs/screen-check.md)\n"
           "  --help             this text\n";
}

}  // namespace app
