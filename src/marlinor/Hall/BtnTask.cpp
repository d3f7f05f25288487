/*
 * Creates the reference-counted task button node, whose constructor only sets its name.
 */
#include "marlinor/Hall/BtnTask.h"

namespace marlinor {

core::RefPtr<BtnTask> BtnTask::create() { return core::make<BtnTask>(); }

}  // namespace marlinor
