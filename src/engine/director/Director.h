#pragma once
// Owns the running scene and runs one frame at a time on the injected clock:
//   1. deliver what arrived since the last frame (the frame inbox: replies,
//      runtime events), then queued input;
//   2. scheduler updates in priority order, then timers;
//   3. actions (including calls deferred to the next action step);
//   4. physics (a hook the physics world installs);
//   5. draw (a hook the desktop backend installs).
// Tests and the headless app call tick(dt) by hand, so every timer and
// animation is testable to the frame.
#include <functional>
#include <memory>
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Scene;
class Node;
class Scheduler;
class ActionManager;
class EventDispatcher;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

class Director {
public:
    static constexpr double kDesignWidth = 1364;
    static constexpr double kDesignHeight = 768;

    static Director* getInstance();
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- screen ----
    // The window's size in pixels; the design space is refitted to it.
    void setFrameSize(double width, double height);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(double width, double height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    const Size& getDesignResolutionSize() const { return _designSize; }
    // The design space after fitting: with a fixed height the width follows
    // the frame's shape, so the whole window is design space.
    Size getWinSize() const { return _winSize; }
    Size getVisibleSize() const { return _visibleSize; }
    Vec2 getVisibleOrigin() const { return _visibleOrigin; }
    // Window pixels per design unit on each axis.
    double getScaleX() const { return _scaleX; }
    double getScaleY() const { return _scaleY; }
    // A window point (pixels, y down from the top-left) in design space.
    Vec2 convertToGL(const Vec2& windowPoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }

    // ---- scenes ----
    Scene* getRunningScene() const;
    void runWithScene(Scene* scene) { replaceScene(scene); }
    // Without a transition: the old scene exits (its "exit" events fire) and
    // the new one enters at once. The old scene is kept until the frame ends,
    // so a handler of it that replaced the scene returns safely.
    void replaceScene(Scene* scene);
    template <class T>
    void replaceScene(const core::RefPtr<T>& scene) { replaceScene(static_cast<Scene*>(scene.get())); }

    // ---- the frame ----
    void tick(double dt);
    double getDeltaTime() const { return _deltaTime; }
    unsigned long getTotalFrames() const { return _totalFrames; }
    // Input from the backend waits for step 1 of the next frame.
    void queueInput(std::function<void()> task) { _input.push_back(std::move(task)); }
    void setPhysicsStep(std::function<void(double dt)> step) { _physicsStep = std::move(step); }
    void setDrawHook(std::function<void(Scene*)> draw) { _draw = std::move(draw); }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // Ends the application through the installed handler (the app exits; tests record it).
    void end();
    void setEndHandler(std::function<void()> handler) { _endHandler = std::move(handler); }
    bool isEndRequested() const { return _endRequested; }

    // Back to a fresh director: no scene, no timers, actions or listeners,
    // the design resolution fitted to a 1364x768 frame. The old scene is
    // dropped without node events.
    void reset();

private:
    void refit();

    Size _frameSize{kDesignWidth, kDesignHeight};
    Size _designSize{kDesignWidth, kDesignHeight};
    ResolutionPolicy _policy = ResolutionPolicy::FIXED_HEIGHT;
    Size _winSize{kDesignWidth, kDesignHeight};
    Size _visibleSize{kDesignWidth, kDesignHeight};
    Vec2 _visibleOrigin;
    double _scaleX = 1, _scaleY = 1;
    Vec2 _viewOffset;  // window pixels left empty around the view (SHOW_ALL)
    bool _displayStats = false;
    double _animationInterval = 1.0 / 60;

    core::RefPtr<Scene> _running;
    std::vector<core::RefPtr<Scene>> _retired;
    std::vector<std::function<void()>> _input;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::function<void(double)> _physicsStep;
    std::function<void(Scene*)> _draw;
    std::function<void()> _endHandler;
    bool _endRequested = false;
    double _deltaTime = 0;
    unsigned long _totalFrames = 0;
};

}  // namespace engine
