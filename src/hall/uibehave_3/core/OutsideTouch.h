#pragma once
// Closing a pop-up on a touch that ends outside its frame (normally the
// content panel), as a tap beside a panel does. A step may run first on every
// touch that ends, told whether it ended outside: it closes what that touch was
// for (an open edit box, a drop-down list, a tip) and answers false to spend
// the touch there, so the pop-up stays open. The close is the pop-up's own.
#include <functional>

#include "core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace hall {

class OutsideTouch {
public:
    using First = std::function<bool(engine::Touch* touch, bool outside)>;

    // Whether the touch ended outside the node's box on the screen.
    static bool endsOutside(const engine::Node* node, const engine::Touch* touch);

    void set(engine::Node* frame, First first, std::function<void()> close);

    // A touch's end: true when it was taken here (spent by the first step, or
    // it closed); false when the owner hears it as a touch inside the frame,
    // and always false while no frame is set.
    bool touchEnded(engine::Touch* touch) const;

private:
    core::WeakRef<engine::Node> _frame;
    First _first;
    std::function<void()> _close;
};

}  // namespace hall
