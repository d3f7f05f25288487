/*
 * Holds the picker's state and takes over the hooks by move, without calling them in this code.
 * The item methods have empty bodies, and getItem returns null for every index, so callers must
 * check its result.
 */
#include "marlinor/Game/views/NodeHitrate.h"

namespace marlinor {

core::RefPtr<NodeHitrate> NodeHitrate::create(Hooks hooks) { return core::make<NodeHitrate>(std::move(hooks)); }

NodeHitrate::NodeHitrate(Hooks hooks) : _hooks(std::move(hooks)) {}

void NodeHitrate::setCurLevel(int level) { _curLevel = level; }
void NodeHitrate::onBtnHitrate() { _beOut = !_beOut; }
void NodeHitrate::setWeapon(int64_t skinId) { _weapon = skinId; }
void NodeHitrate::setMaxLevel(int level) { _maxLevel = level; }
void NodeHitrate::updateCanUnlockLevel(int64_t) {}
engine::Node* NodeHitrate::getItem(int) const { return nullptr; }
void NodeHitrate::initUI() {}
void NodeHitrate::onItemTap(int) {}
void NodeHitrate::markCurLevel() {}

}  // namespace marlinor
