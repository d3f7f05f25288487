/*
 * Starts a battle with the game's own widgets in place and gives tests short ways to put fish on
 * the field, speak for the server and read what the client sent. SetUp builds on the base scene,
 * then fills the path manager, and only then starts the battle. The server helpers just push a
 * message; a test must let the inbox deliver it before looking for an effect. The path manager is
 * a singleton, so it is destroyed on both sides of each test.
 */
#pragma once
// The battle scene on its real widget classes, after the server's first
// scene message, with a one-path file for the fish and the server's fire,
// catch and wealth messages at hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "BattleSceneFixture.h"
#include "PathFileBytes.h"
#include "engine/director/Director.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "marlinor/Game/views/field/Bullet.h"
#include "marlinor/Game/views/field/CatchStaging.h"
#include "marlinor/Game/views/field/FishLayer.h"
#include "marlinor/Game/views/field/FishPathManager.h"
#include "marlinor/Game/views/field/LayerAnger.h"
#include "marlinor/Game/views/field/NodeMonster.h"
#include "marlinor/Game/views/hud/UserPanel.h"
#include "support/marlinor/FishRecords.h"

namespace battletest {

using marlinor::GameOpcode;
using wire::Bytes;

class WiredBattle : public battletest::BattleScene {
protected:
    void registerWidgets() override { marlinor::GameScene::registerWidgets(); }
    void SetUp() override {
        battletest::BattleScene::SetUp();
        // Paths loaded by an earlier test would still be in the singleton; destroying it first
        // makes the one path below the only one.
        marlinor::FishPathManager::destroyInstance();
        auto* paths = marlinor::FishPathManager::getInstance();
        paths->loadPathFromBytes(
            marlinor::test::pathFileBytes({marlinor::test::makePath(1, {{-200, 332, 50}, {1472, 332, 50}})}), "test");
        // The paths and the scene size are both set before startBattle, so no fish of the battle
        // is made without them.
        paths->setSceneSize(engine::Director::getInstance()->getWinSize());
        startBattle();
    }
    void TearDown() override {
        // The scene goes first, while the path manager its fish were made with still exists.
        battletest::BattleScene::TearDown();
        marlinor::FishPathManager::destroyInstance();
    }

    // The cast is dereferenced at once, so the view must have a panel and its class must be
    // UserPanel. The same holds for gauge() and LayerAnger.
    marlinor::UserPanel& panel(int view) { return *dynamic_cast<marlinor::UserPanel*>(game->getUserPanel(view)); }
    marlinor::CatchStaging& staging() { return *game->getCatchStaging(); }
    marlinor::LayerAnger& gauge() { return *dynamic_cast<marlinor::LayerAnger*>(game->getLayerAnger()); }

    // A running fish held still at a point (type 1: multiple 2; 22: a gold fish of 60).
    marlinor::NodeMonster* fishAt(uint32_t index, engine::Vec2 pos, int type = 1) {
        // The fish enters as a normal running one, and its actions are stopped before it is
        // placed; otherwise its movement would carry it away from pos. A failed creation is
        // reported and returns null, because ASSERT cannot be used in a function that returns a
        // value.
        auto* fish = game->getFishLayer()->addRunningNormalFish(marlinor::test::fishRecord(index, type, 0, {{1, 3, 0, 0}}));
        EXPECT_NE(fish, nullptr);
        if (!fish) return nullptr;
        fish->stopAllActions();
        fish->setPosition(pos);
        return fish;
    }
    size_t bulletsOf(int view) const {
        // The bullets of all seats share one parent, so they are told apart by view id; children
        // of another class are passed over.
        size_t n = 0;
        for (const auto& child : game->getFishLayer()->getBullets()->getChildren())
            if (auto* b = dynamic_cast<marlinor::Bullet*>(child.get()); b && b->getViewId() == view) ++n;
        return n;
    }

    // The bodies of the client messages of one opcode, in the order sent.
    std::vector<std::vector<uint8_t>> sentBodies(int opcode) const {
        // The kind is checked as well as the opcode, so a message of another kind with the same
        // number is not counted.
        std::vector<std::vector<uint8_t>> out;
        for (const auto& s : server->sent())
            if (s.kind == runtime::ScriptedGameBackend::Sent::GamePacket && s.opcode == opcode) out.push_back(s.body);
        return out;
    }

    void serverWealth(uint16_t chair, uint32_t wealth) {
        server->pushGameMessage(Bytes().u16(chair).u32(wealth).packet(GameOpcode::SUB_S_UPDATE_USER_WEALTH));
    }
    // One caught fish without items or related fishes.
    void serverCatch(uint16_t chair, uint32_t index, int16_t type, uint32_t value, int32_t total) {
        Bytes b;
        // The fields are positional and must match the client's reading order. The total and the
        // fish's own value are separate arguments, so a test can make them differ.
        b.u16(chair).u32(0).i32(total).u32(0).u16(1);
        b.u32(index).i16(type).i16(-1).u32(value).u32(0).u16(0).u16(0);
        server->pushGameMessage(b.b(false).packet(GameOpcode::SUB_S_CATCH_FISH));
    }
    void serverFire(uint16_t chair, float angle, uint32_t wealth, std::vector<int32_t> bullets) {
        Bytes b;
        // The ids are preceded by their count in 16 bits: three bullets write 3 and then twelve
        // bytes of ids, and an empty list writes just 0.
        b.u16(chair).f32(angle).u32(wealth).i32(0).u16(static_cast<uint16_t>(bullets.size()));
        for (int32_t id : bullets) b.i32(id);
        server->pushGameMessage(b.f32(500).i32(-1).u16(0).packet(GameOpcode::SUB_S_FIRE));
    }
};

}  // namespace battletest
