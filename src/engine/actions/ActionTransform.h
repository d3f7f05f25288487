#pragma once
// Moves, jumps, curves, scales and turns. The "By" actions are relative to
// where the target is when they start; moves stack, so two moves running at
// once on one node both take effect. Every action ends on its exact final
// value (t = 1 exactly); an overshooting ease carries it past in between.
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static core::RefPtr<MoveBy> create(double duration, const Vec2& delta);
    MoveBy(double duration, const Vec2& delta) : ActionInterval(duration), _delta(delta) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;
    StepKind stepKind() const override;

protected:
    friend class ActionChain;
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

class MoveTo : public MoveBy {
public:
    static core::RefPtr<MoveTo> create(double duration, const Vec2& position);
    MoveTo(double duration, const Vec2& position) : MoveBy(duration, {}), _end(position) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;
    StepKind stepKind() const override;

private:
    friend class ActionChain;
    Vec2 _end;
};

// Hops along a straight line: `jumps` arcs of `height` over the move.
class JumpBy : public ActionInterval {
public:
    static core::RefPtr<JumpBy> create(double duration, const Vec2& delta, double height, int jumps);
    JumpBy(double duration, const Vec2& delta, double height, int jumps)
        : ActionInterval(duration), _delta(delta), _height(height), _jumps(jumps < 1 ? 1 : jumps) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    Vec2 _delta;
    double _height;
    int _jumps;
    Vec2 _start;
    Vec2 _previous;
};

class JumpTo : public JumpBy {
public:
    static core::RefPtr<JumpTo> create(double duration, const Vec2& position, double height, int jumps);
    JumpTo(double duration, const Vec2& position, double height, int jumps)
        : JumpBy(duration, {}, height, jumps), _end(position) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Vec2 _end;
};

struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// A cubic curve; BezierBy's points are relative to the start, BezierTo's absolute.
class BezierBy : public ActionInterval {
public:
    static core::RefPtr<BezierBy> create(double duration, const BezierConfig& config);
    BezierBy(double duration, const BezierConfig& config) : ActionInterval(duration), _config(config) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    BezierConfig _config;
    Vec2 _start;
    Vec2 _previous;
};

class BezierTo : public BezierBy {
public:
    static core::RefPtr<BezierTo> create(double duration, const BezierConfig& config);
    BezierTo(double duration, const BezierConfig& config) : BezierBy(duration, config), _absolute(config) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    BezierConfig _absolute;
};

class ScaleTo : public ActionInterval {
public:
    static core::RefPtr<ScaleTo> create(double duration, double scale);
    static core::RefPtr<ScaleTo> create(double duration, double scaleX, double scaleY);
    ScaleTo(double duration, double scaleX, double scaleY) : ActionInterval(duration), _endX(scaleX), _endY(scaleY) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;
    StepKind stepKind() const override;

protected:
    friend class ActionChain;
    double _startX = 1, _startY = 1;
    double _endX, _endY;
};

// Multiplies the scale the target has when it starts.
class ScaleBy : public ScaleTo {
public:
    static core::RefPtr<ScaleBy> create(double duration, double scale);
    static core::RefPtr<ScaleBy> create(double duration, double scaleX, double scaleY);
    ScaleBy(double duration, double scaleX, double scaleY) : ScaleTo(duration, scaleX, scaleY), _byX(scaleX), _byY(scaleY) {}
    void startWithTarget(Node* target) override;

private:
    double _byX, _byY;
};

// Turns to an angle the short way round (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static core::RefPtr<RotateTo> create(double duration, double degrees);
    RotateTo(double duration, double degrees) : ActionInterval(duration), _end(degrees) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    double _end;
    double _start = 0;
    double _diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static core::RefPtr<RotateBy> create(double duration, double degrees);
    RotateBy(double duration, double degrees) : ActionInterval(duration), _angle(degrees) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;
    StepKind stepKind() const override;

private:
    friend class ActionChain;
    double _angle;
    double _startX = 0, _startY = 0;
};

}  // namespace engine
