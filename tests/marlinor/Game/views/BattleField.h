/*
 * Builds a complete battle field in the fixture's constructor and takes it down in the destructor,
 * so a test body starts with a field ready to use. The order of the steps matters: the fixture
 * folder joins the search paths before the tables are reloaded, the room backend is set before the
 * field is created, and the cannons exist before the field receives them. Tests place fish and
 * drive the cannons, then judge the outcome by the bullets in the field and the message bodies
 * logged by the scripted server. The readers at the end take numbers out of those bodies.
 */
#pragma once
// A battle field on a physics scene with the four seat cannons, the own
// seat 0 at the server, fish held still where a test puts them, and the
// client messages the server heard. Skins come from a small table of the
// fixture (skin ids equal to their bullet types, the special ones included).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "PathFileBytes.h"
#include "core/FrameInbox.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "marlinor/Game/views/field/Bullet.h"
#include "marlinor/Game/views/Config/CannonConfig.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"
#include "marlinor/Game/views/field/FishLayer.h"
#include "marlinor/Game/views/field/FishPathManager.h"
#include "marlinor/Game/views/field/LockFishLayer.h"
#include "marlinor/Game/views/field/NodeRoleCannon.h"
#include "marlinor/Common/Utility.h"
#include "runtime/game/GameBackend.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishRecords.h"
#include "support/marlinor/FishStage.h"

namespace marlinor::test {

struct BattleField : ::testing::Test {
    static constexpr const char* kFixtures = GC_SOURCE_ROOT "/tests/marlinor/Game/views/fixtures/battle";

    BattleField() {
        core::theFrameInbox().clear();
        // Has to come before the purge and the reloads below, which would otherwise fill the
        // caches from the tables of the normal search paths.
        engine::FileUtils::getInstance()->addSearchPath(kFixtures, true);
        engine::layout::LayoutLoader::purgeCache();
        CannonSkinConfig::reload();
        CannonConfig::reload();
        MonsterConfig::reload();
        // A core left by an earlier test would hold on to that test's session, and the shots of
        // this one would never reach this server.
        GameCore::deletIntance();
        auto me = core::make<runtime::GameUser>();
        me->id = 77;
        me->chairId = 0;
        server->setMyself(me);
        runtime::setCurrentRoomGameBackend(server);

        engine::Director::getInstance()->replaceScene(engine::PhysicsScene::createWithPhysics());
        FishPathManager::destroyInstance();
        auto* paths = FishPathManager::getInstance();
        // The only path is number 1, a level line at height 332 from x -200 to x 1472; a fish
        // record that names another path has nothing to follow here.
        paths->loadPathFromBytes(pathFileBytes({makePath(1, {{-200, 332, 50}, {1472, 332, 50}})}), "test");
        paths->setSceneSize(engine::Director::getInstance()->getWinSize());

        // Indexed by view: 0 and 1 stand at height 60, 2 and 3 at 708, while 0 and 3 share x 400.
        // Directions from a cannon to a fish follow from these points.
        const engine::Vec2 seats[] = {{400, 60}, {960, 60}, {960, 708}, {400, 708}};
        for (int view = 0; view < 4; ++view) {
            cannons[static_cast<size_t>(view)] = NodeRoleCannon::create(view);
            cannons[static_cast<size_t>(view)]->setPosition(seats[view]);
            stage.scene()->addChild(cannons[static_cast<size_t>(view)], 1);
        }
        field = FishLayer::create({}, cannons);
        field->setViewId(0);
        stage.scene()->addChild(field);
    }
    ~BattleField() override {
        // The nodes go first, while the game core and the room backend they may use still exist.
        stage.scene()->removeAllChildren();
        GameCore::deletIntance();
        runtime::setCurrentRoomGameBackend(nullptr);
        auto paths = engine::FileUtils::getInstance()->getSearchPaths();
        // Removes just the fixture folder, matched by the end of its name, and keeps the other
        // search paths in their order.
        std::erase_if(paths, [](const std::string& p) { return p.find("views/fixtures/battle") != std::string::npos; });
        engine::FileUtils::getInstance()->setSearchPaths(paths);
        // The cached layouts and skins came from the fixture folder; they are dropped only after
        // its path is gone, so that the reload cannot read it again.
        engine::layout::LayoutLoader::purgeCache();
        CannonSkinConfig::reload();
        FishPathManager::destroyInstance();
        core::theFrameInbox().clear();
    }

    LockFishLayer* lockLayer() const { return dynamic_cast<LockFishLayer*>(field->getLockLayer()); }
    // The view has to be 0 to 3, the slots filled by the constructor; a negative one would turn
    // into a huge index.
    NodeRoleCannon& cannon(int view) { return *cannons[static_cast<size_t>(view)]; }

    // A running fish of that type held still at a point (type 1: multiple 2).
    NodeMonster* fishAt(uint32_t index, engine::Vec2 pos, int type = 1) {
        NodeMonster* f = field->addRunningNormalFish(marlinor::test::fishRecord(index, type, 0, {{1, 3, 0, 0}}));
        EXPECT_NE(f, nullptr);
        if (!f) return nullptr;
        // Without the stop, the fish would move on along its path with the next tick and leave the
        // point the test aims at.
        f->stopAllActions();
        f->setPosition(pos);
        return f;
    }

    // The pointers are borrowed from the bullet layer and hold only until a bullet is removed, so
    // collect them again after a tick.
    std::vector<Bullet*> bullets() const {
        std::vector<Bullet*> found;
        for (const auto& child : field->getBullets()->getChildren())
            if (auto* b = dynamic_cast<Bullet*>(child.get())) found.push_back(b);
        return found;
    }

    // The bodies of the client messages of one opcode, in the order sent.
    std::vector<std::vector<uint8_t>> sent(uint16_t opcode) const {
        std::vector<std::vector<uint8_t>> bodies;
        for (const auto& s : server->sent())
            if (s.kind == runtime::ScriptedGameBackend::Sent::GamePacket && s.opcode == opcode) bodies.push_back(s.body);
        return bodies;
    }

    // Members are destroyed in reverse order, so the field and the cannons are released before the
    // server and the stage.
    FishStage stage;
    core::RefPtr<runtime::ScriptedGameBackend> server = core::make<runtime::ScriptedGameBackend>();
    FishLayer::Cannons cannons;
    core::RefPtr<FishLayer> field;
};

// Little-endian readers of a message body.
inline uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
    // The bytes 78 56 34 12 give 0x12345678. Each byte is widened before its shift, since the top
    // one could otherwise run into the sign bit of an int. A body that is too short throws through
    // at().
    return static_cast<uint32_t>(b.at(at)) | static_cast<uint32_t>(b.at(at + 1)) << 8 |
           static_cast<uint32_t>(b.at(at + 2)) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}
inline uint16_t u16At(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

}  // namespace marlinor::test
