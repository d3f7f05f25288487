#pragma once
// Stand-in of the lobby's task button until the lobby is built: the battle
// puts it in place of its layout's "btn_task".
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class BtnTask : public engine::Node {
public:
    static core::RefPtr<BtnTask> create();
    BtnTask() { setName("BtnTask"); }
};

}  // namespace marlinor
