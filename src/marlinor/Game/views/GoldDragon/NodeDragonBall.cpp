#include "marlinor/Game/views/GoldDragon/NodeDragonBall.h"

namespace marlinor {

core::RefPtr<NodeDragonBall> NodeDragonBall::create(double scale) { return core::make<NodeDragonBall>(scale); }
NodeDragonBall::NodeDragonBall(double scale) : _scale(scale) {}
void NodeDragonBall::setTouchEnabled(bool) {}
bool NodeDragonBall::isTouchEnabled() const { return false; }
void NodeDragonBall::showPicked(double) { _picked = true; }
void NodeDragonBall::showNotPicked(double) {}
std::string NodeDragonBall::formatAmount(double) { return {}; }
void NodeDragonBall::initUI() {}
void NodeDragonBall::showAmount(double) {}

}  // namespace marlinor
