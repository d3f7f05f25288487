#pragma once
// The hall's test harness: fresh hall globals for each test on a fresh director
// and the manual clock, with the player's inputs (taps, the back key) and what
// the player would see (the running scene, the dialogs on top).
//
// It stands on the runtime harness (a fresh runtime over a scripted backend,
// bound before the hall's start-up binds from it, as in the app), with a
// scripted HTTP transport installed for its life.
#include <optional>
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "support/engine/http/ScriptedHttpTransport.h"
#include "support/runtime/RuntimeHarness.h"

namespace hall::test {

class HallHarness {
public:
    // Binds the hall's globals (the start-up's table) unless told not to.
    explicit HallHarness(bool bindGlobals = true);
    ~HallHarness();
    HallHarness(const HallHarness&) = delete;
    HallHarness& operator=(const HallHarness&) = delete;

    support::RuntimeHarness& runtime() { return _runtime; }
    // Every HTTP request of the test goes here; none leaves the machine.
    enginetest::ScriptedHttpTransport& http() { return *_http; }

    // One frame of dt seconds on the manual clock.
    void tick(double dt = 1.0 / 60);
    // Frames of at most 1/60 s until seconds have passed.
    void advance(double seconds);

    // The running scene, made empty first when there is none.
    engine::Scene* scene();
    // A dialog of class T created as new(color, args...) and added to the running scene.
    template <class T = DialogBase>
    core::RefPtr<T> show(std::optional<engine::Color4B> color = std::nullopt, const core::Args& args = {}) {
        auto dialog = DialogBase::create<T>(color, args);
        scene()->addChild(dialog);
        return dialog;
    }
    // The dialogs among the running scene's children, bottom first.
    std::vector<DialogBase*> dialogs();

    // A tap (press and release) at a point in design space.
    void tap(const engine::Vec2& point);
    // A press and release of the device back key.
    void pressBack();

private:
    enginetest::ScriptedHttpTransport::Installed _http;
    support::RuntimeHarness _runtime;
    bool _bound;
};

}  // namespace hall::test
