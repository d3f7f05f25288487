#pragma once
// The hall's entry: applies the hall's screen configuration to the engine, runs
// the hall initialisation and shows the first scene, the login scene of the
// edition in use. Runs once per process, before the first frame.
#include <string_view>

namespace hall {

class HallEntry {
public:
    // The login scenes, by the names their modules register in the screen registry.
    static constexpr std::string_view kLoginScene = "hall/uibehave_3/ui/LoginScene";
    static constexpr std::string_view kZephLoginScene = "hall/uibehave_3/ui/zeph/LoginScene";

    // Configures the engine, binds the globals and checks them (a failure there,
    // or a global left unbound, ends the start-up before any scene is shown),
    // then, trapped, makes the login scene the running scene. Returns false when
    // the trap caught an error (the scene is not replaced).
    static bool start();

    // Throws std::runtime_error naming every global of the runtime and the hall
    // that is not bound; from here on the hall uses them without a check. The
    // fishing app's start-up checks the same set under its own name.
    static void requireGlobals(std::string_view startUp = "HallEntry");

    // 1364 by 768 design units, every frame fitted by its height, no frame-rate display.
    static void applyHallConfiguration();
    // The edition's login scene as the running scene; throws when it cannot be made.
    static void showLoginScene();
};

}  // namespace hall
