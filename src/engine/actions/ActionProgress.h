#pragma once
// Runs a progress timer's percentage over time (a cool-down sweep). On any
// other node they do nothing.
#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressFromTo : public ActionInterval {
public:
    static core::RefPtr<ProgressFromTo> create(double duration, double fromPercentage, double toPercentage);
    ProgressFromTo(double duration, double from, double to) : ActionInterval(duration), _from(from), _to(to) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    double _from, _to;
};

// From the timer's percentage when it starts.
class ProgressTo : public ProgressFromTo {
public:
    static core::RefPtr<ProgressTo> create(double duration, double percentage);
    ProgressTo(double duration, double percentage) : ProgressFromTo(duration, 0, percentage) {}
    void startWithTarget(Node* target) override;
};

}  // namespace engine
