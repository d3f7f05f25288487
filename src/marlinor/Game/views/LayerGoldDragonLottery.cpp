/*
 * Keeps a lottery layer that starts hidden, appears when a lottery starts and disappears on
 * hide(). The remaining steps, from ball taps to the finish, have empty bodies.
 */
#include "marlinor/Game/views/LayerGoldDragonLottery.h"

#include "engine/skeleton/SkeletonNode.h"
#include "marlinor/Game/views/GoldDragon/NodeDragonBall.h"

namespace marlinor {

core::RefPtr<LayerGoldDragonLottery> LayerGoldDragonLottery::create() { return core::make<LayerGoldDragonLottery>(); }

LayerGoldDragonLottery::LayerGoldDragonLottery() { setVisible(false); }

// The reward is kept and the second argument is ignored.
void LayerGoldDragonLottery::startLottery(int64_t reward, std::vector<int32_t>) {
    _wealth = reward;
    setVisible(true);
}
void LayerGoldDragonLottery::hide() { setVisible(false); }
// Returns null for any index, so callers must check the result.
NodeDragonBall* LayerGoldDragonLottery::getBall(int) const { return nullptr; }
void LayerGoldDragonLottery::update(double) {}
void LayerGoldDragonLottery::initUI() {}
void LayerGoldDragonLottery::onBallTap(int) {}
void LayerGoldDragonLottery::endSelect() {}
void LayerGoldDragonLottery::finishLottery(int) {}
void LayerGoldDragonLottery::showBall(NodeDragonBall*, int, bool) {}

}  // namespace marlinor
