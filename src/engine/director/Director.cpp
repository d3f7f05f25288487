#include "engine/director/Director.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::getInstance() {
    static Director director;
    return &director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    refit();
}

Director::~Director() {
    // Scenes go first, while the scheduler and dispatcher still exist.
    _running.reset();
    _retired.clear();
}

void Director::setFrameSize(double width, double height) {
    if (width <= 0 || height <= 0) {
        GC_WARN("Director: ignored frame size {}x{}", width, height);
        return;
    }
    _frameSize = {width, height};
    refit();
}

void Director::setDesignResolutionSize(double width, double height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        GC_WARN("Director: ignored design size {}x{}", width, height);
        return;
    }
    _designSize = {width, height};
    _policy = policy;
    refit();
}

void Director::refit() {
    const double fw = _frameSize.width, fh = _frameSize.height;
    const double dw = _designSize.width, dh = _designSize.height;
    double sx = fw / dw, sy = fh / dh;
    _viewOffset = {};
    _visibleOrigin = {};
    switch (_policy) {
        case ResolutionPolicy::EXACT_FIT:
            _winSize = _visibleSize = _designSize;
            break;
        case ResolutionPolicy::SHOW_ALL: {
            double s = std::min(sx, sy);
            sx = sy = s;
            _winSize = _visibleSize = _designSize;
            _viewOffset = {(fw - dw * s) / 2, (fh - dh * s) / 2};
            break;
        }
        case ResolutionPolicy::NO_BORDER: {
            double s = std::max(sx, sy);
            sx = sy = s;
            _winSize = _designSize;
            _visibleSize = {fw / s, fh / s};
            _visibleOrigin = {(dw - _visibleSize.width) / 2, (dh - _visibleSize.height) / 2};
            break;
        }
        case ResolutionPolicy::FIXED_HEIGHT:
            sx = sy;
            _winSize = _visibleSize = {fw / sy, dh};
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            sy = sx;
            _winSize = _visibleSize = {dw, fh / sx};
            break;
    }
    _scaleX = sx;
    _scaleY = sy;
}

Vec2 Director::convertToGL(const Vec2& p) const {
    return {(p.x - _viewOffset.x) / _scaleX + _visibleOrigin.x,
            (_frameSize.height - p.y - _viewOffset.y) / _scaleY + _visibleOrigin.y};
}

Vec2 Director::convertToUI(const Vec2& p) const {
    return {(p.x - _visibleOrigin.x) * _scaleX + _viewOffset.x,
            _frameSize.height - ((p.y - _visibleOrigin.y) * _scaleY + _viewOffset.y)};
}

Scene* Director::getRunningScene() const { return _running.get(); }

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == _running.get()) return;
    core::RefPtr<Scene> next(scene);
    core::RefPtr<Scene> old = std::move(_running);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        _retired.push_back(old);
    }
    _running = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::tick(double dt) {
    if (dt < 0) dt = 0;
    _deltaTime = dt;
    core::theClock().tick(dt);
    // 1. what arrived between frames, then input
    core::theFrameInbox().deliver();
    auto input = std::move(_input);
    _input.clear();
    for (auto& task : input) task();
    // 2. updates and timers
    _scheduler->update(dt);
    // 3. actions
    _actionManager->update(dt);
    // 4. physics
    if (_physicsStep) _physicsStep(dt);
    // 5. draw
    if (_draw && _running) _draw(_running.get());
    _retired.clear();
    ++_totalFrames;
}

void Director::end() {
    _endRequested = true;
    if (_endHandler) _endHandler();
}

void Director::reset() {
    // Quietly: no node events fire, as the handlers of a finished test (or a
    // torn-down app) may refer to what is already gone.
    _running.reset();
    _retired.clear();
    _input.clear();
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    _scheduler->setTimeScale(1);
    _physicsStep = nullptr;
    _draw = nullptr;
    _endHandler = nullptr;
    _endRequested = false;
    _deltaTime = 0;
    _totalFrames = 0;
    _displayStats = false;
    _frameSize = {kDesignWidth, kDesignHeight};
    _designSize = {kDesignWidth, kDesignHeight};
    _policy = ResolutionPolicy::FIXED_HEIGHT;
    refit();
}

}  // namespace engine
