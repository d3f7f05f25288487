#pragma once
// Eases: an interval action run on a bent time curve. The wrapped action
// lasts as long as before and still ends on its exact final value (t = 1 is
// passed through unchanged); back eases overshoot in between.
#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

protected:
    explicit ActionEase(core::RefPtr<FiniteTimeAction> inner);
    virtual double ease(double t) const = 0;

    core::RefPtr<FiniteTimeAction> _inner;
};

// t^rate, t^(1/rate), and both halves.
class EaseIn : public ActionEase {
public:
    static core::RefPtr<EaseIn> create(core::RefPtr<FiniteTimeAction> a, double rate) { return core::make<EaseIn>(std::move(a), rate); }
    EaseIn(core::RefPtr<FiniteTimeAction> a, double rate) : ActionEase(std::move(a)), _rate(rate) {}
protected:
    double ease(double t) const override;
    double _rate;
};

class EaseOut : public ActionEase {
public:
    static core::RefPtr<EaseOut> create(core::RefPtr<FiniteTimeAction> a, double rate) { return core::make<EaseOut>(std::move(a), rate); }
    EaseOut(core::RefPtr<FiniteTimeAction> a, double rate) : ActionEase(std::move(a)), _rate(rate) {}
protected:
    double ease(double t) const override;
    double _rate;
};

class EaseInOut : public ActionEase {
public:
    static core::RefPtr<EaseInOut> create(core::RefPtr<FiniteTimeAction> a, double rate) { return core::make<EaseInOut>(std::move(a), rate); }
    EaseInOut(core::RefPtr<FiniteTimeAction> a, double rate) : ActionEase(std::move(a)), _rate(rate) {}
protected:
    double ease(double t) const override;
    double _rate;
};

// Declares an ease without parameters.
#define GC_SIMPLE_EASE(Name)                                                                               \
    class Name : public ActionEase {                                                                       \
    public:                                                                                                \
        static core::RefPtr<Name> create(core::RefPtr<FiniteTimeAction> a) { return core::make<Name>(std::move(a)); } \
        explicit Name(core::RefPtr<FiniteTimeAction> a) : ActionEase(std::move(a)) {}                      \
    protected:                                                                                             \
        double ease(double t) const override;                                                              \
    };

GC_SIMPLE_EASE(EaseSineIn)
GC_SIMPLE_EASE(EaseSineOut)
GC_SIMPLE_EASE(EaseSineInOut)
GC_SIMPLE_EASE(EaseExponentialIn)
GC_SIMPLE_EASE(EaseExponentialOut)
GC_SIMPLE_EASE(EaseExponentialInOut)
// Pulls back before it starts (in) or overshoots before it settles (out).
GC_SIMPLE_EASE(EaseBackIn)
GC_SIMPLE_EASE(EaseBackOut)
GC_SIMPLE_EASE(EaseBackInOut)
#undef GC_SIMPLE_EASE

}  // namespace engine
