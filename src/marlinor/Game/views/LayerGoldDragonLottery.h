#pragma once
// Stand-in of the gold-dragon lottery layer until the battle features are
// built: created hidden, shown by a start.
#include <cstdint>
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class LayerGoldDragonLottery : public engine::Node {
public:
    static core::RefPtr<LayerGoldDragonLottery> create();
    LayerGoldDragonLottery() { setVisible(false); }

    void startLottery(int64_t reward, std::vector<int32_t> weights) {
        _reward = reward;
        _weights = std::move(weights);
        setVisible(true);
    }
    void hide() { setVisible(false); }
    int64_t reward() const { return _reward; }

private:
    int64_t _reward = 0;
    std::vector<int32_t> _weights;
};

}  // namespace marlinor
