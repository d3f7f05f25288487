#pragma once
// Fades and tints. Opacity and colour channels are whole numbers; the
// interpolation rounds, and the last step lands on the target value.
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Color.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static core::RefPtr<FadeTo> create(double duration, uint8_t opacity);
    FadeTo(double duration, uint8_t opacity) : ActionInterval(duration), _end(opacity) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;
    StepKind stepKind() const override;

protected:
    friend class ActionChain;
    uint8_t _start = 255;
    uint8_t _end;
};

// From the current opacity to fully opaque.
class FadeIn : public FadeTo {
public:
    static core::RefPtr<FadeIn> create(double duration) { return core::make<FadeIn>(duration); }
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

// From the current opacity to fully transparent.
class FadeOut : public FadeTo {
public:
    static core::RefPtr<FadeOut> create(double duration) { return core::make<FadeOut>(duration); }
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static core::RefPtr<TintTo> create(double duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo(double duration, const Color3B& color) : ActionInterval(duration), _end(color) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    Color3B _start;
    Color3B _end;
};

// Adds to each channel of the colour the target has when it starts (clamped to 0..255).
class TintBy : public TintTo {
public:
    static core::RefPtr<TintBy> create(double duration, int dr, int dg, int db);
    TintBy(double duration, int dr, int dg, int db) : TintTo(duration, {}), _dr(dr), _dg(dg), _db(db) {}
    void startWithTarget(Node* target) override;

private:
    int _dr, _dg, _db;
};

}  // namespace engine
