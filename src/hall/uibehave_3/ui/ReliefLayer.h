#pragma once
// The hall's relief-wealth dialog: the room list opens it when the user cannot
// afford a room and relief is still available. The start-up binds the class
// under "ReliefLayer" in the screen registry so the hall core can open it by name.
#include "core/Ref.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class ReliefLayer : public DialogBase {
public:
    // new(): the dialog with the default dimming; the caller adds it to the running scene.
    static core::RefPtr<ReliefLayer> create() { return DialogBase::create<ReliefLayer>(); }
};

}  // namespace hall
