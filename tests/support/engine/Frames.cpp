/*
 * Drives the shared director for the harnesses: ticks frames, supplies an empty scene when none
 * runs, and sends press and release pairs straight to the event dispatcher.
 */
#include "support/engine/Frames.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine::test {

void advanceFrames(double seconds) {
    constexpr double frame = 1.0 / 60;
    // The last frame takes the remainder: 0.04 s gives two ticks of 1/60 and one of about 0.0067.
    // The floor keeps rounding residue from adding a frame.
    while (seconds > 1e-9) {
        double dt = std::min(frame, seconds);
        Director::getInstance()->tick(dt);
        seconds -= dt;
    }
}

Scene* runningScene() {
    auto* director = Director::getInstance();
    if (!director->getRunningScene()) director->replaceScene(Scene::create());
    return director->getRunningScene();
}

void tapAt(const Vec2& point) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->touchBegan(0, point);
    dispatcher->touchEnded(0, point);
}

void pressBackKey() {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->keyPressed(KeyCode::KEY_BACK);
    dispatcher->keyReleased(KeyCode::KEY_BACK);
}

}  // namespace engine::test
