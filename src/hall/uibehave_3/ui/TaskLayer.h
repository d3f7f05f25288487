#pragma once
// The hall's task dialog. The start-up binds the class under "TaskLayer" in the
// screen registry so the hall core and the daily pop-up queue can open it by name.
#include "core/Ref.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class TaskLayer : public DialogBase {
public:
    // new(): the dialog with the default dimming; the caller adds it to the running scene.
    static core::RefPtr<TaskLayer> create() { return DialogBase::create<TaskLayer>(); }
};

}  // namespace hall
