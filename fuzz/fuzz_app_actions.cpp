// The app-URL handler's actions over any URL: the client as its start-up
// leaves it (the shipped deployment, every screen registered, the hall's
// start-up run, a guest logged in and the lobby up), then each input is one
// app URL followed by a few frames. Whatever the URL asks (a room, a game, a
// game box, a screen with any id, a share), nothing escapes a frame but the
// errors the client's frame loop logs and drops; what an input opened on the
// running scene is closed again before the next.
#include <exception>
#include <string>

#include "FuzzClient.h"
#include "app/ClientScreens.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "hall/boot/HallEntry.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"

namespace {

// Frames of client time, each trapped as the client's frame loop traps it.
void frames(int count) {
    for (int i = 0; i < count; ++i) {
        try {
            engine::Director::getInstance()->tick(1.0 / 60);
        } catch (const std::exception&) {
        }
    }
}

fuzz::LocalClient& started() {
    // Kept to the end of the process: the service and the runtime stop with it.
    static fuzz::LocalClient& client = *new fuzz::LocalClient([] {
        app::registerClientScreens();
        fuzz::check(hall::HallEntry::start());
    });
    static const bool inLobby = [] {
        frames(300);  // the login's answers, the lobby's scene and its first requests
        return true;
    }();
    (void)inLobby;
    return client;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    started();
    fuzz::check(hall::theVexoClientLogic != nullptr);
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    const size_t before = scene ? scene->getChildrenCount() : 0;
    try {
        hall::theVexoClientLogic->processAppUrl(std::string(fuzz::text(data, size)));
    } catch (const std::exception&) {
    }
    frames(3);
    // Screens the URL opened are closed; a scene it moved to stays (the next input starts there).
    if (scene && scene == director->getRunningScene())
        while (scene->getChildrenCount() > before) scene->removeChild(scene->getChildren().back().get());
    return 0;
}
