#pragma once
// The client process: finds its folders, binds the runtime and the hall's
// start-up, opens the desktop window (or runs headless when asked or when no
// display is there), then runs frames until --seconds of client time have
// passed, the player closes the window, or the app ends itself; at the end it
// saves the screenshot and prints the scene tree when asked.
#include <functional>
#include <iosfwd>
#include <string>

#include "app/AppOptions.h"
#include "core/Ref.h"

namespace engine {
class Scene;
}

namespace app {

class ClientApp {
public:
    // Makes the first scene instead of the hall's start-up (tests show a scene of their own).
    using SceneFactory = std::function<core::RefPtr<engine::Scene>()>;

    explicit ClientApp(AppOptions options, SceneFactory firstScene = {});

    // Where the scene tree and error messages go (standard output and error by default).
    void setStreams(std::ostream& out, std::ostream& err);

    // The process's exit code: 0 for a clean end, 1 when an input step or the
    // screenshot failed, 2 when a file named by an option could not be used.
    int run();

    // The folders used when the options name none.
    static std::string defaultResourceDir();
    static std::string defaultDataDir();

private:
    // The data folder the options name, made when missing and closed to others.
    bool openDataFolder(std::string& dataDir, std::ostream& err) const;

    AppOptions _options;
    SceneFactory _firstScene;
    std::ostream* _out;
    std::ostream* _err;
};

}  // namespace app
