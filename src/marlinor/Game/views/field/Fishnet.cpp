/*
 * Shows the net of an ended bullet and, for the own seat, gathers the fish it touches into one
 * catch record. The first contact schedules the send as a tagged action, further contacts join the
 * same record until it runs, and the end of the net's life sends whatever is still unsent. The
 * physics body doubles as the state: while it exists the catch is open, and a net without one
 * neither collects nor sends.
 */
#include "marlinor/Game/views/field/Fishnet.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/physics/PhysicsScene.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/field/Bullet.h"
#include "marlinor/Game/views/Config/ContactMaskConfig.h"

namespace marlinor {

core::RefPtr<Fishnet> Fishnet::create(const Bullet& bullet, RelateFunc relate) {
    return core::make<Fishnet>(bullet, std::move(relate));
}

Fishnet::Fishnet(const Bullet& bullet, RelateFunc relate)
    : _index(bullet.getIndex()), _type(bullet.getBulletType()), _relate(std::move(relate)) {
    _catchRecord.bulletIndex = _index;
    auto [node, timeline] = Utility::createNodeAndAni("marlinor/game/ui/fishnet/fishnet_" + std::to_string(_type) + ".csb");
    addChild(node);
    if (timeline->isAnimationInfoExists("ani")) timeline->play("ani", false);

    // An own bullet must still have its physics body here, because the net takes over its contact
    // mask.
    if (bullet.isMyBullet()) {
        const auto* row = CannonSkinConfig::getSkinBullet(bullet.getSkinId());
        const double radius = row ? row->fishnetRadius : CannonSkinConfig::DEFAULT_FISHNET_RADIUS;
        _physicsBody = engine::PhysicsBody::createCircle(radius, engine::PhysicsMaterial{0, 1, 0});
        uint32_t contactTest = bullet.getPhysicsBody()->getContactTestBitmask();
        // Type 41053 takes the normal mask in every case, 41058 only when its bullet was not
        // locked on a fish; other types keep the bullet's mask.
        if (_type == 41053 || (_type == 41058 && !bullet.isLockingFish()))
            contactTest = ContactMaskConfig::NORMAL_BULLET_CONTACT_MASK;
        _physicsBody->setContactTestBitmask(contactTest);
        _physicsBody->setCollisionBitmask(ContactMaskConfig::FISHNET_COLLISION_MASK);
        _physicsBody->setCategoryBitmask(ContactMaskConfig::FISHNET_CATEGORY_MASK);
        _physicsBody->setGroup(ContactMaskConfig::FISHNET_GROUP_INDEX);
        _physicsBody->setDynamic(false);
        _physicsBody->setGravityEnable(false);
    }

    // Runs for nets of all seats, as it is also what removes them from the field.
    runAction(engine::Sequence::create(engine::DelayTime::create(LifeTime),
                                       engine::CallFunc::create([this] { onDestroy(); })));
}

void Fishnet::onEnter() {
    engine::Node::onEnter();
    // The world is reached through the scene, which the constructor does not have yet. The
    // getWorld check keeps a body that is already in a world from being added again.
    if (_physicsBody && !_physicsBody->getWorld()) {
        if (auto* scene = dynamic_cast<engine::PhysicsScene*>(getScene()))
            scene->getPhysicsWorld()->addBody(this, _physicsBody);
    }
}

// Contacts after the send are ignored, since the body is gone by then. Without a relate function a
// fish is recorded with an empty list.
void Fishnet::onContactBegin(engine::Node* other) {
    auto* fish = dynamic_cast<NodeMonster*>(other);
    if (!fish || !_physicsBody) return;
    _catchRecord.fishes.push_back(CatchFishEntry{fish->getIndex(), _relate ? _relate(fish) : std::vector<uint32_t>{}});
    // Every fish met in this physics step goes into the one message.
    if (getActionByTag(SendTag)) return;
    // Sending at once would close the record after the first fish. If three fish are met in one
    // step, the first schedules the send, the other two find the tag, and the message has three
    // entries.
    auto send = engine::CallFunc::create([this] { sendCatch(); });
    send->setTag(SendTag);
    runAction(send);
}

void Fishnet::onDestroy() {
    // Holds the net until the function returns, as its parent may have the last other reference.
    core::RefPtr<Fishnet> self(this);
    sendCatch();
    removeFromParent();
}

// Clearing the body before the client is called makes a later call return at the top, so onDestroy
// after a contact send adds no second message. With no client the record is dropped.
void Fishnet::sendCatch() {
    if (!_physicsBody) return;
    _physicsBody->removeFromWorld();
    removeComponent(engine::PhysicsBody::COMPONENT_NAME);
    _physicsBody = nullptr;
    if (GameClient* client = GameCore::getInstance()->getGameClient()) client->sendCatchFish(_catchRecord);
}

}  // namespace marlinor
