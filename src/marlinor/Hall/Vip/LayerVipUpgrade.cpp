#include "marlinor/Hall/Vip/LayerVipUpgrade.h"

#include <nlohmann/json.hpp>

#include "marlinor/Hall/Vip/NodeRewardItem.h"

namespace marlinor {

core::RefPtr<LayerVipUpgrade> LayerVipUpgrade::create(int64_t firstLevel, int64_t lastLevel) {
    auto layer = core::make<LayerVipUpgrade>(firstLevel, lastLevel);
    layer->init();
    return layer;
}

LayerVipUpgrade::LayerVipUpgrade(int64_t firstLevel, int64_t lastLevel) : _curLevel(firstLevel), _lastLevel(lastLevel) {}

void LayerVipUpgrade::init() { initWithColor({0, 0, 0, kOpacity}); }

void LayerVipUpgrade::showLevel(int64_t level) { _curLevel = level; }

bool LayerVipUpgrade::isOnCard(const engine::Vec2&) const { return false; }

bool LayerVipUpgrade::onTouchBegin(engine::Touch*, engine::Event*) { return true; }

void LayerVipUpgrade::onTouchEnded(engine::Touch*, engine::Event*) {
    if (_curLevel < _lastLevel)
        showLevel(_curLevel + 1);
    else
        removeFromParent();
}

}  // namespace marlinor
