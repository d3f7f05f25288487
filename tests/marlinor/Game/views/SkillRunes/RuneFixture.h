/*
 * Brings a GameClient to the state in which it raises game events, then lets a test watch both of
 * its outputs. Messages from the server are pushed to the scripted backend and take effect when
 * the frame inbox delivers them; the client's answers are read back through sent(), and app events
 * collect in posted. SetUp fixes the clock, the user and the app version before it makes the
 * client and delivers the scene message. The rune table and the version source are shared between
 * tests, so TearDown puts both back.
 */
#pragma once
// A battle's protocol client on a scripted game server, the player's items,
// a fixed wall clock and a recorder of the app events the rune panels post.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../../models/WireBytes.h"
#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "engine/storage/UserDefault.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/SkillRunes/RuneConfig.h"
#include "runtime/Myself.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishStage.h"

namespace runes_test {

// In seconds, as the stored last use is; the clock takes milliseconds, hence the factor of 1000 in
// SetUp.
inline constexpr int64_t kNow = 1'700'000'000;

struct RuneFixture : ::testing::Test {
    marlinor::test::FishStage s;
    core::RefPtr<runtime::ScriptedGameBackend> server = core::make<runtime::ScriptedGameBackend>();
    core::RefPtr<marlinor::GameClient> client;
    core::RefPtr<engine::Node> ear = engine::Node::create();
    std::vector<std::string> posted;  // "name" or "name value"

    void SetUp() override {
        core::theClock().setEpochMillis(kNow * 1000);
        marlinor::RuneConfig::reload();
        auto me = core::make<runtime::GameUser>();
        me->chairId = 0;
        server->setMyself(me);
        marlinor::GameClient::setAppVersionSource([] { return std::string("300"); });
        client = core::make<marlinor::GameClient>(server);
        // Game events are raised only once the scene message is in.
        wire::Bytes scene;
        // The fields have no names on the wire, so their order and widths must stay as they are,
        // including the one record for each of the four chairs.
        scene.u32(1).i32(2).i32(3).u16(0).u16(1000).u16(10);
        for (int chair = 0; chair < 4; ++chair) scene.i16(0).u32(0).b(false);
        scene.u16(0).u16(0).b(false);
        server->pushSceneMessage(scene.packet(0));
        // A pushed message only waits in the inbox until this call. Without it the tests would
        // start before the scene is in.
        core::theFrameInbox().deliver();
        // Drops what the client sent while starting, so that sent() holds only what the test
        // itself causes.
        server->clearSent();
        s.scene()->addChild(ear);
        listen("SetAutoFire", "isAutoFire");
        listen("Nerit_SetAutoUseSkill", "isAutoUseSkill");
        listen("Nerit_OpenDiscountPackage", "pkgId");
        listen("UseRuneFrozen", "");
        listen("UseRuneSummon", "");
    }
    void TearDown() override {
        // The source is set on the class, not on this client, and would otherwise outlast the
        // test.
        marlinor::GameClient::setAppVersionSource(nullptr);
        marlinor::RuneConfig::reload();
    }

    void listen(const std::string& name, const std::string& field) {
        marlinor::GameEvents::addEvent(name, ear.get(), [this, name, field](engine::Node*, engine::EventCustom* e) {
            // The value is appended as JSON text: a true isAutoFire gives "SetAutoFire true", and
            // a string value would keep its quotes.
            posted.push_back(field.empty() ? name : name + " " + e->getUserData().json()[field].dump());
        });
    }
    void held(int64_t id, int64_t count, int64_t expiresAt = 0) {
        auto item = core::make<runtime::UserItem>();
        item->id = id;
        item->count = count;
        item->timeExpired = expiresAt;
        runtime::theMyself->setItem(item);
    }
    void usedSecondsAgo(int64_t runeId, int64_t seconds) {
        // Negative seconds store a use ahead of the clock: -100 gives kNow + 100.
        engine::UserDefault::getInstance()->setIntegerForKey(marlinor::RuneConfig::lastUseKey(runeId), kNow - seconds);
    }
    // The game messages sent, as (opcode, body).
    std::vector<std::pair<int, std::vector<uint8_t>>> sent() const {
        std::vector<std::pair<int, std::vector<uint8_t>>> out;
        for (const auto& m : server->sent())
            if (m.opcode != 0) out.emplace_back(m.opcode, m.body);
        return out;
    }
    // Pushes and delivers in one go, so the client has handled the message when this returns.
    void lockStatus(bool on, int32_t seconds) {
        server->pushGameMessage(wire::Bytes().b(on).i32(seconds).packet(140));
        core::theFrameInbox().deliver();
    }
    // Taps are given in world coordinates, so the node's local origin is converted first.
    void tapNode(engine::Node* node) { s.tap(node->convertToWorldSpace({0, 0})); }
};

}  // namespace runes_test
