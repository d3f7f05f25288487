/*
 * Gathers fish from physics contacts into one record and hands it to the game client. Two paths
 * lead to sendCatch: the action queued by the first contact and the timer started in the
 * constructor. The body doubles as the "not yet sent" mark, since sending removes it, so whichever
 * path comes second sends nothing.
 */
#include "marlinor/Game/views/field/NodeFinalSkillNet.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/physics/PhysicsScene.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/Config/ContactMaskConfig.h"
#include "marlinor/Game/views/field/FishLayer.h"

namespace marlinor {

core::RefPtr<NodeFinalSkillNet> NodeFinalSkillNet::create(const engine::Rect& rect) {
    return core::make<NodeFinalSkillNet>(rect);
}

NodeFinalSkillNet::NodeFinalSkillNet(const engine::Rect& rect) : _rect(rect) {
    setName("NodeFinalSkillNet");
    _physicsBody = engine::PhysicsBody::createBox(_rect.size);
    _physicsBody->setContactTestBitmask(ContactMaskConfig::NORMAL_BULLET_CONTACT_MASK);
    _physicsBody->setCollisionBitmask(ContactMaskConfig::FISHNET_COLLISION_MASK);
    _physicsBody->setCategoryBitmask(ContactMaskConfig::FISHNET_CATEGORY_MASK);
    _physicsBody->setGroup(ContactMaskConfig::FISHNET_GROUP_INDEX);
    // The box is not moved by the physics simulation; it stays where the skill node puts it.
    _physicsBody->setDynamic(false);
    _physicsBody->setGravityEnable(false);

    runAction(engine::Sequence::create(engine::DelayTime::create(LifeTime),
                                       engine::CallFunc::create([this] { onDestroy(); })));
}

void NodeFinalSkillNet::onEnter() {
    engine::Node::onEnter();
    // A body already in a world is not added again. In a scene without physics no contact arrives,
    // and the timer sends an empty record.
    if (_physicsBody && !_physicsBody->getWorld()) {
        if (auto* scene = dynamic_cast<engine::PhysicsScene*>(getScene()))
            scene->getPhysicsWorld()->addBody(this, _physicsBody);
    }
}

std::vector<uint32_t> NodeFinalSkillNet::relateFishes(NodeMonster* fish) const {
    // The field is found by walking up the parents; without one the fish is recorded with no
    // related fish.
    for (engine::Node* n = getParent(); n; n = n->getParent())
        if (auto* field = dynamic_cast<FishLayer*>(n)) return field->getRelateFishes(fish);
    return {};
}

void NodeFinalSkillNet::onContactBegin(engine::Node* other) {
    auto* fish = dynamic_cast<NodeMonster*>(other);
    // Once the catch has been sent the body is null, and late contacts are ignored.
    if (!fish || !_physicsBody) return;
    _catchFish.fishes.push_back(CatchFishEntry{fish->getIndex(), relateFishes(fish)});
    // Contacts arrive inside the physics step; the message waits for the next
    // action step so that every fish of this step goes into it.
    if (getActionByTag(SendTag)) return;
    auto send = engine::CallFunc::create([this] { sendCatch(); });
    send->setTag(SendTag);
    runAction(send);
}

void NodeFinalSkillNet::onDestroy() {
    // Removal may drop the last reference while this method is still running, so one is held until
    // it returns.
    core::RefPtr<NodeFinalSkillNet> keep(this);
    sendCatch();
    removeFromParent();
}

void NodeFinalSkillNet::sendCatch() {
    if (!_physicsBody) return;
    // Leaving the world comes before the message, so no new contact can add to the record. After a
    // catch sent early, the node itself stays until its timer ends.
    _physicsBody->removeFromWorld();
    removeComponent(engine::PhysicsBody::COMPONENT_NAME);
    _physicsBody = nullptr;
    if (GameClient* client = GameCore::getInstance()->getGameClient()) client->sendFinalSkillCatchFish(_catchFish);
}

}  // namespace marlinor
