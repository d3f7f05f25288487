/*
 * Starts and ends each test with a reset director and an emptied frame inbox, and passes time,
 * taps and the back key to the shared engine helpers. The transport and the runtime are members,
 * so both exist before the constructor body runs and outlast the destructor body.
 */
#include "support/hall/HallHarness.h"


#include "core/FrameInbox.h"
#include "engine/director/Director.h"
#include "hall/boot/HallInit.h"
#include "hall/uibehave_3/ui/HallScreens.h"
#include "support/engine/Frames.h"

namespace hall::test {

namespace {
engine::Director* director() { return engine::Director::getInstance(); }
}  // namespace

HallHarness::HallHarness(bool bindGlobals) : _bound(bindGlobals) {
    director()->reset();
    core::theFrameInbox().clear();
    // As the start-up does before the initialisation runs.
    registerHallCoreScreens();
    if (_bound) HallInit::run();
}

HallHarness::~HallHarness() {
    // The director is reset while the hall's globals are still bound. Teardown follows, only if
    // this harness ran the start-up.
    director()->reset();
    core::theFrameInbox().clear();
    if (_bound) HallInit::teardown();
}

void HallHarness::tick(double dt) { director()->tick(dt); }

void HallHarness::advance(double seconds) { engine::test::advanceFrames(seconds); }

engine::Scene* HallHarness::scene() { return engine::test::runningScene(); }

std::vector<DialogBase*> HallHarness::dialogs() {
    std::vector<DialogBase*> out;
    if (auto* running = director()->getRunningScene())
        for (const auto& child : running->getChildren())
            if (auto* d = dynamic_cast<DialogBase*>(child.get())) out.push_back(d);
    return out;
}

void HallHarness::tap(const engine::Vec2& point) { engine::test::tapAt(point); }

void HallHarness::pressBack() { engine::test::pressBackKey(); }

}  // namespace hall::test
