#include "support/hall/HallHarness.h"

#include <algorithm>

#include "core/FrameInbox.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "hall/boot/HallInit.h"
#include "hall/uibehave_3/ui/HallScreens.h"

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
    director()->reset();
    core::theFrameInbox().clear();
    if (_bound) HallInit::teardown();
}

void HallHarness::tick(double dt) { director()->tick(dt); }

void HallHarness::advance(double seconds) {
    constexpr double frame = 1.0 / 60;
    while (seconds > 1e-9) {
        double dt = std::min(frame, seconds);
        tick(dt);
        seconds -= dt;
    }
}

engine::Scene* HallHarness::scene() {
    if (!director()->getRunningScene()) director()->replaceScene(engine::Scene::create());
    return director()->getRunningScene();
}

std::vector<DialogBase*> HallHarness::dialogs() {
    std::vector<DialogBase*> out;
    if (auto* running = director()->getRunningScene())
        for (const auto& child : running->getChildren())
            if (auto* d = dynamic_cast<DialogBase*>(child.get())) out.push_back(d);
    return out;
}

void HallHarness::tap(const engine::Vec2& point) {
    auto* dispatcher = director()->getEventDispatcher();
    dispatcher->touchBegan(0, point);
    dispatcher->touchEnded(0, point);
}

void HallHarness::pressBack() {
    auto* dispatcher = director()->getEventDispatcher();
    dispatcher->keyPressed(engine::KeyCode::KEY_BACK);
    dispatcher->keyReleased(engine::KeyCode::KEY_BACK);
}

}  // namespace hall::test
