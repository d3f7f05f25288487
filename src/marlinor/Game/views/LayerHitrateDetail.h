#pragma once
// Stand-in of the hit-rate detail layer until the battle features are built.
#include <cstdint>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class LayerHitrateDetail : public engine::Node {
public:
    static core::RefPtr<LayerHitrateDetail> create();
    LayerHitrateDetail() { setVisible(false); }

    void show() { setVisible(true); }
    int64_t getCurStone() const { return _stone; }
    void updateCurStone(int64_t stones) { _stone = stones; }

private:
    int64_t _stone = 0;
};

}  // namespace marlinor
