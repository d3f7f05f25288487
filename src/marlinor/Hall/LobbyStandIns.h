#pragma once
// The lobby's trumpet strip as it stands until its own screen replaces it: it
// keeps the place the lobby scene gives it.
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class LayerTrumpet : public engine::Node {
public:
    static core::RefPtr<LayerTrumpet> create();
};

}  // namespace marlinor
