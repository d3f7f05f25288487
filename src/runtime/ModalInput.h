#pragma once
// The runtime's boxes on screen take every touch and the back key, so nothing
// below them reacts. The listeners are bound to the box and end with it.
#include <functional>

#include "engine/scene/Node.h"

namespace runtime {

void takeAllInput(engine::Node* box, std::function<void()> onBack);

}  // namespace runtime
