#pragma once
// The stage of the hall's app-service and shared-screen tests: a platform
// chosen before the start-up (the app helper reads it once), a private
// writable folder with a fresh key-value storage, the exit recorded instead
// of taken, a recording phone bridge, every sound recorded, fresh hall
// globals, and the engine's strict stage over the shipped res/ layouts.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Application.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/NativeBridge.h"
#include "support/engine/Stage.h"
#include "support/hall/HallHarness.h"
#include "support/hall/WebApiOn.h"

namespace hall {
class BindMobileLayer;
}  // namespace hall

namespace hall::test {

class HallAppStage {
public:
    using Platform = engine::Application::Platform;

    explicit HallAppStage(Platform platform = Platform::OS_LINUX);
    ~HallAppStage();
    HallAppStage(const HallAppStage&) = delete;
    HallAppStage& operator=(const HallAppStage&) = delete;

    HallHarness& hall() { return _hall; }
    support::RuntimeHarness& runtime() { return _hall.runtime(); }
    engine::test::Stage& stage() { return _stage; }
    RecordingNativeBridge& bridge() { return *_prelude.bridge; }
    engine::NullAudioBackend& audio() { return *_prelude.audio; }

    engine::Scene* scene() { return _stage.scene(); }
    void tick(double dt = 1.0 / 60) { _stage.tick(dt); }
    void advance(double seconds) { _stage.advance(seconds); }
    bool tap(std::string_view name) { return _stage.tap(name); }
    void pressBack() { _stage.pressBack(); }
    std::string text(std::string_view name) { return _stage.text(name); }
    bool isShown(std::string_view name) { return _stage.isShown(name); }

    // The sound paths started since the stage was made (or cleared).
    std::vector<std::string> sounds() const;
    void clearSounds() { _prelude.audio->clearCalls(); }

    const std::filesystem::path& writable() const { return _prelude.dir; }

private:
    // Set up before the hall's start-up runs, torn down after it is undone.
    struct Prelude {
        explicit Prelude(Platform platform);
        ~Prelude();
        std::filesystem::path dir;
        std::string savedRoot, savedWritable;
        std::shared_ptr<RecordingNativeBridge> bridge;
        std::shared_ptr<engine::NullAudioBackend> audio;
    };

    Prelude _prelude;
    HallHarness _hall;
    engine::test::Stage _stage;
};

// A web reply as the request builder delivers it: the screen event with (ok, decoded JSON).
void replyEvent(int event, bool ok, const std::string& json);

// The mobile binding a player makes in its dialog: a number and a code, the
// web API's success, the success box confirmed.
void bindInDialog(HallAppStage& s, BindMobileLayer& dialog);

// The first child of the scene (or of another parent) that is a T, or null.
template <class T>
T* dialogOf(engine::Node* parent) {
    for (const auto& child : parent->getChildren())
        if (auto* d = dynamic_cast<T*>(child.get())) return d;
    return nullptr;
}

}  // namespace hall::test
