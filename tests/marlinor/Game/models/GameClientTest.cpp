/*
 * Drives a GameClient against a scripted server in both directions: send calls are checked by
 * opcode and exact bytes, pushed packets by the events they raise. Pushed packets wait in the
 * frame inbox, so handlers run when the inbox is delivered. Game messages are dropped until a
 * scene message has opened the gate, which is why the tests of game events send a scene first. The
 * fixture records events as JSON arrays, the event id followed by its arguments, so one comparison
 * covers values and order.
 */
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Game/models/GameClient.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "WireBytes.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "runtime/Myself.h"
#include "runtime/game/ScriptedGameBackend.h"

using marlinor::CatchRecord;
using marlinor::GameClient;
using runtime::ScriptedGameBackend;
using wire::Bytes;
using json = nlohmann::json;

namespace {

// Turns an event argument into JSON that can be compared with a literal. Game records expand to
// their fields; any other object becomes the word "object", since it has no JSON form here.
json toJson(const core::Value& v) {
    switch (v.type()) {
    case core::Value::Type::Nil: return nullptr;
    case core::Value::Type::Bool: return v.truthy();
    case core::Value::Type::Int: return v.toInt();
    case core::Value::Type::Real: return v.toReal();
    case core::Value::Type::Text: return v.toText();
    // The value goes through text to get from the core library's JSON to the nlohmann type used
    // for comparing.
    case core::Value::Type::Json: return json::parse(core::dumpJson(v.json()));
    case core::Value::Type::Object:
        if (const auto* record = v.as<marlinor::GameRecord>()) return json::parse(core::dumpJson(record->toJson()));
        return "object";
    }
    return nullptr;
}

// The smallest complete scene message: package version, session id 2, scene index 3, no fish,
// highest and lowest cannon times, four seats of level, skin and double flag, no item times, then
// the last two values of the scene event. The default version 1 is below the app's 300, so it is
// accepted.
Bytes sceneBody(uint32_t packageVersion = 1) {
    Bytes b;
    b.u32(packageVersion).i32(2).i32(3).u16(0).u16(1000).u16(10);
    for (int chair = 0; chair < 4; ++chair) b.i16(0).u32(0).b(false);
    return b.u16(0).u16(0).b(false);
}

// Writes bytes in wire order, high digit first, with single spaces between: {0x2b, 0xa0} gives "2b
// a0", and an empty body gives an empty string.
std::string hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t byte : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

// Holds one client on chair 1 with a recorder on each event id from 1 to 51. A test that registers
// its own handler for an id replaces the recorder for that id only.
struct GameClientTest : ::testing::Test {
    void SetUp() override {
        // The inbox is global, so packets left by an earlier test would otherwise reach this
        // client.
        core::theFrameInbox().clear();
        auto me = core::make<runtime::GameUser>();
        me->id = 77;
        // Chair 1 shows in the sent bytes: the own bullet indexes start at 0x01000001.
        me->chairId = 1;
        server->setMyself(me);
        client = core::make<GameClient>(server);
        // Package versions in scene messages are measured against this 300: a package of 300 is
        // accepted and one of 301 refused.
        GameClient::setAppVersionSource([] { return std::string("300"); });
        for (int id = 1; id <= 51; ++id)
            client->registerGameEventHandler(id, [this, id](const core::Args& args) {
                // The id comes first in each entry, so events of different kinds stay apart in one
                // list.
                json entry = json::array({id});
                for (const auto& a : args) entry.push_back(toJson(a));
                heard.push_back(entry);
            });
    }
    void TearDown() override {
        // The version source is static and would otherwise stay set for clients in other tests.
        GameClient::setAppVersionSource(nullptr);
        core::theFrameInbox().clear();
    }

    // Pushes a scene message and delivers it at once, so its handlers have run when this returns.
    void scene(const Bytes& body) {
        server->pushSceneMessage(body.packet(0));
        core::theFrameInbox().deliver();
    }
    // Does the same for a game message, which raises nothing unless a scene message came first.
    void game(uint16_t opcode, const Bytes& body) {
        server->pushGameMessage(body.packet(opcode));
        core::theFrameInbox().deliver();
    }
    void openGate() {
        scene(sceneBody());
        // The scene raises an event of its own, which is dropped so that tests see only what they
        // send.
        heard = json::array();
    }
    // "none" tells apart nothing sent and a message sent with an empty body, which reads as an
    // empty string.
    std::string lastSent() const { return server->sent().empty() ? "none" : hex(server->sent().back().body); }

    core::RefPtr<ScriptedGameBackend> server = core::make<ScriptedGameBackend>();
    core::RefPtr<GameClient> client;
    json heard = json::array();
};

}  // namespace

// ---- client messages ----

TEST_F(GameClientTest, EveryClientMessageHasItsExactBytes) {
    // Bullet 5 of chair 1 hits fish 9, which takes fish 10 and 11 with it, and fish 12, which
    // takes none. On the wire each list is led by a two-byte count, so the body reads bullet, 2,
    // 9, 2, 10, 11, 12, 0.
    CatchRecord netCatch{0x01000005, {{9, {10, 11}}, {12, {}}}};
    // Numbers go out low byte first: 41003 is 0xa02b and is sent as "2b a0 00 00". The client is
    // shared by the rows, so the fire row's index 0x01000001 holds only while no earlier row
    // fires. The final-skill catch is the catch body without its leading four-byte bullet index.
    const struct {
        const char* name;
        std::function<void(GameClient&)> send;
        uint16_t opcode;
        const char* bytes;
    } cases[] = {
        {"change cannon", [](GameClient& c) { c.sendChangeCannon(-2); }, 1, "fe ff"},
        {"fire, one bullet of chair 1", [](GameClient& c) { c.sendFire(1, 45.5f, 100.0f, -1, {}); }, 2,
         "01 00 01 00 00 01 00 00 36 42 00 00 c8 42 ff ff ff ff 00 00"},
        {"catch", [&](GameClient& c) { c.sendCatchFish(netCatch); }, 3,
         "05 00 00 01 02 00 09 00 00 00 02 00 0a 00 00 00 0b 00 00 00 0c 00 00 00 00 00"},
        {"catch with no fish", [](GameClient& c) { c.sendCatchFish(CatchRecord{3, {}}); }, 3, "03 00 00 00 00 00"},
        {"exchange bomb", [](GameClient& c) { c.sendExchangeBomb(1, 2); }, 4, "01 00 00 00 02 00 00 00"},
        {"use bomb", [](GameClient& c) { c.sendUseBomb(41003); }, 5, "2b a0 00 00"},
        {"use rune", [](GameClient& c) { c.sendUseRune(41010); }, 6, "32 a0 00 00"},
        {"lock fish", [](GameClient& c) { c.sendLockFish(0); }, 7, "00 00 00 00"},
        {"set cannon skin", [](GameClient& c) { c.sendSetCannonSkin(41688); }, 8, "d8 a2 00 00"},
        {"set double", [](GameClient& c) { c.sendSetDouble(true); }, 9, "01"},
        {"launch bomb", [](GameClient& c) { c.sendLaunchBomb(258); }, 10, "02 01 00 00"},
        {"query scene info", [](GameClient& c) { c.sendQuerySceneInfo(); }, 12, ""},
        {"start score lottery", [](GameClient& c) { c.sendStartScoreLottery(); }, 13, ""},
        {"double score lottery", [](GameClient& c) { c.sendStartDoubleLottery(); }, 14, ""},
        {"end score lottery", [](GameClient& c) { c.sendEndScoreLottery(); }, 15, ""},
        {"start final skill", [](GameClient& c) { c.sendStartFinalSkill(682, -1); }, 18, "aa 02 00 00 ff ff ff ff"},
        {"final-skill catch has no bullet", [&](GameClient& c) { c.sendFinalSkillCatchFish(netCatch); }, 19,
         "02 00 09 00 00 00 02 00 0a 00 00 00 0b 00 00 00 0c 00 00 00 00 00"},
        {"set bonus", [](GameClient& c) { c.sendSetBonus(3); }, 20, "03 00"},
        {"unlock bonus", [](GameClient& c) { c.sendUnlockBonus(513); }, 21, "01 02"},
        {"end room lottery", [](GameClient& c) { c.sendEndRoomLottery(); }, 22, ""},
        {"request room lottery result", [](GameClient& c) { c.sendRequestRoomLotteryResult(); }, 23, ""},
        {"end dragon lottery", [](GameClient& c) { c.sendEndDragonLottery(); }, 24, ""},
        {"lock status", [](GameClient& c) { c.sendLockStatus(false); }, 25, "00"},
        {"freezing skill", [](GameClient& c) { c.sendUseRuneFrozen({5, 6}); }, 26, "02 00 05 00 00 00 06 00 00 00"},
        {"summon skill", [](GameClient& c) { c.sendUseRuneSummon(); }, 27, ""},
        {"time-limit skin time", [](GameClient& c) { c.sendQueryTimeLimitSkinTime({41688}); }, 28, "01 00 d8 a2 00 00"},
        {"request online gift", [](GameClient& c) { c.sendRequestOnlineGift(2); }, 29, "02 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the record before each send lets the checks below demand exactly one message,
        // at position 0.
        server->clearSent();
        c.send(*client);
        ASSERT_EQ(server->sent().size(), 1u);
        EXPECT_EQ(server->sent()[0].kind, ScriptedGameBackend::Sent::GamePacket);
        EXPECT_EQ(server->sent()[0].opcode, c.opcode);
        EXPECT_EQ(hex(server->sent()[0].body), c.bytes);
    }
}

TEST_F(GameClientTest, MultiShotTakesThreeBulletIndexesAndNoShotSendsNothing) {
    // No shot must also use up no index: the three bullets fired next still start at counter 1.
    client->sendFire(0, 0, 0, -1, {});
    EXPECT_TRUE(server->sent().empty());
    // Three shots take 0x01000001 to 0x01000003, written one after another behind the count. The
    // target 17 appears as 11 in hex, and the two listed ids follow behind a count of their own.
    client->sendFire(3, 0.0f, 0.0f, 17, {4, 5});
    EXPECT_EQ(lastSent(),
              "03 00 01 00 00 01 02 00 00 01 03 00 00 01 00 00 00 00 00 00 00 00 11 00 00 00 02 00 04 00 00 00 05 00 00 00");
}

TEST_F(GameClientTest, FrameInitialisationCarriesTheMobileClientType) {
    client->sendInit();
    ASSERT_EQ(server->sent().size(), 1u);
    const auto& s = server->sent()[0];
    // The initialisation goes out as a frame message, not as a game packet like the other sends.
    EXPECT_EQ(s.kind, ScriptedGameBackend::Sent::FrameInit);
    EXPECT_FALSE(s.lookOn);
    EXPECT_EQ(s.opcode, 1000);
    EXPECT_EQ(hex(s.body), "01");
}

// The counter wraps after 16777215 to 1; every seat keeps its own block of
// indexes, so chair 0's 17th bullet is not chair 1's first.
TEST_F(GameClientTest, BulletCounterWrapsAfter16777215AndSeatsNeverShareAnIndex) {
    uint32_t index = 0;
    // An index is the chair times 16777216 plus the counter. Running the counter to its top gives
    // 33554431, the last index of chair 1's block.
    for (uint32_t i = 0; i < GameClient::BULLET_COUNTER_MAX; ++i) index = client->getBulletIndex();
    EXPECT_EQ(index, 1u * 16777216u + 16777215u);
    // The counter goes back to 1, not 0. One step further up would have given 33554432, which
    // belongs to chair 2's block.
    EXPECT_EQ(client->getBulletIndex(), 1u * 16777216u + 1u);

    // With blocks of only 16 indexes, chair 0's 17th bullet would be 17 and chair 1's first 16 +
    // 1, the same number. With the real block size they are 17 and 16777217.
    auto otherSeat = core::make<ScriptedGameBackend>();
    auto user = core::make<runtime::GameUser>();
    user->chairId = 0;
    otherSeat->setMyself(user);
    auto chair0 = core::make<GameClient>(otherSeat);
    uint32_t seventeenth = 0;
    for (int i = 0; i < 17; ++i) seventeenth = chair0->getBulletIndex();
    auto chair1 = core::make<GameClient>(server);
    EXPECT_NE(seventeenth, chair1->getBulletIndex());
}

// ---- server messages ----

TEST_F(GameClientTest, EveryServerMessageRaisesItsEventWithItsValues) {
    // A caught fish is index, type, effect, value, wealth addition and counted items, followed by
    // a counted list of related fish. Related fish have the same fields but no list of their own,
    // so fish 8 ends with its item count.
    Bytes catchList = Bytes()
                          .u16(1)
                          .u32(7).i16(12).i16(0).u32(300).u32(0).u16(1).u32(41001).i32(2)
                          .u16(1)
                          .u32(8).i16(3).i16(1).u32(50).u32(0).u16(0);
    const char* caught =
        R"([{"index":7,"fishType":12,"effect":0,"value":300,"wealthAddition":0,"items":{"41001":2},
            "relateFishes":[{"index":8,"fishType":3,"effect":1,"value":50,"wealthAddition":0,"items":{}}]}])";
    // A fish record is index, type, counted paths of index, direction and two offsets, then the
    // wait and the effect. The wait is in milliseconds on the wire and in seconds in the event:
    // 2500 becomes 2.5.
    Bytes fishRecord = Bytes().u32(21).i16(5).u16(1).i32(40).i16(1).i16(-3).i16(4).u32(2500).i16(2);
    const char* fish = R"({"index":21,"fishType":5,"pathGroup":[{"pathIdx":40,"pathDir":1,"offX":-3,"offY":4}],
                           "waitTime":2.5,"effect":2})";
    // Some wire values don't reach the event, such as the -9 in fire, the 99 in launch bomb and
    // the 9 in the gift countdown. Text arrives as GB2312 and is raised as UTF-8. In the lottery
    // table, levels are numbered from 1 by position and each gets a double entry in front that the
    // message doesn't carry, even where its own entry count is 0. Opcodes 140, 144, 145, 146 and
    // 147 raise two events, whose order is part of the check.
    const struct {
        const char* name;
        uint16_t opcode;
        Bytes body;
        std::string events;
    } cases[] = {
        {"wealth", 100, Bytes().u16(2).u32(123456), "[[29,2,123456]]"},
        {"change cannon", 101, Bytes().u16(3).i16(7), "[[11,3,7]]"},
        {"fire", 102, Bytes().u16(0).f32(30.5f).u32(990).i32(-9).u16(2).i32(16777217).i32(16777218).f32(250.25f).i32(-1).u16(1).i32(33),
         "[[3,0,30.5,[16777217,16777218],990,250.25,-1,[33]]]"},
        {"catch", 103, Bytes().u16(1).u32(0).i32(350).u32(0).raw(catchList.v()).b(true),
         std::string("[[4,1,") + caught + ",350,true]]"},
        {"exchange bomb", 104, Bytes().u16(1).u32(5).u32(6), "[[9,1,5,6]]"},
        {"use bomb", 105, Bytes().u16(1).u32(41003).i32(-4), "[[7,1,41003,-4]]"},
        {"use rune", 106, Bytes().u16(3).u32(41010), "[[6,3,41010]]"},
        {"lock fish", 107, Bytes().u16(0).u32(0), "[[12,0,0]]"},
        {"cannon skin", 108, Bytes().u16(2).u32(41688), "[[13,2,41688]]"},
        {"double", 109, Bytes().u16(2).b(true), "[[14,2,true]]"},
        {"launch bomb", 110, Bytes().u16(2).u32(99), "[[15,2]]"},
        {"bomb explode", 112, Bytes().u16(1).i32(8000).u32(41003).u32(21), "[[17,1,8000,41003,21]]"},
        {"scene info, one fish each", 113, Bytes().u16(4).u16(1).raw(fishRecord.v()),
         std::string("[[2,") + fish + "]]"},
        {"boss scene finish", 114, Bytes(), "[[19]]"},
        {"score lottery info", 116, Bytes().i32(120).i32(3).i32(10), "[[22,120,3,10]]"},
        {"start score lottery", 117, Bytes().u16(1).i32(41001).i32(500), "[[23,1,41001,500]]"},
        {"double score lottery", 118, Bytes().u16(1).b(true).b(false), "[[24,1,true,false]]"},
        {"end score lottery", 119, Bytes().u16(1).i32(41000).i32(900), "[[25,1,41000,900]]"},
        {"lottery table", 120, Bytes().i16(2).i32(100).i16(1).i32(41001).i32(5).i32(300).i16(0),
         R"([[26,[{"level":1,"needScore":100,"name":"普通","entries":[{"backPic":"double_fail","double":true},{"item":41001,"num":5}]},
                  {"level":2,"needScore":300,"name":"青铜","entries":[{"backPic":"double_win","double":true}]}]]])"},
        {"switch scene", 121, Bytes().u16(5), "[[5,5]]"},
        {"add fish", 122, Bytes().u16(1).raw(fishRecord.v()), std::string("[[2,") + fish + "]]"},
        {"bomb score", 123, Bytes().i32(-70), "[[8,-70]]"},
        {"rune info", 124, Bytes().u16(1).u16(3).u16(1).i32(41010).i32(15000),
         R"([[10,[{"chairId":3,"runeStatus":[{"runeId":41010,"runeLastingTime":15000}]}]]])"},
        {"start final skill", 129, Bytes().u16(0).i32(682).i32(384), "[[27,0,682,384]]"},
        {"final-skill catch", 130, Bytes().u16(0).u16(2).u32(4).u32(5), "[[28,0,[4,5]]]"},
        {"end final skill", 131, Bytes().u16(2).i32(5000).i32(350).raw(catchList.v()),
         std::string("[[30,2,5000,350,") + caught + "]]"},
        {"set bonus", 132, Bytes().u16(1).u16(4), "[[31,1,4]]"},
        {"unlock bonus", 133, Bytes().u16(1).u16(5), "[[32,1,5]]"},
        {"start room lottery", 134, Bytes().u16(1).b(true).i32(30).i32(150), "[[33,1,30,150,true]]"},
        {"end room lottery", 135, Bytes().u16(1).str("123456789012"), R"([[34,1,"123456789012"]])"},
        {"lottery records", 136, Bytes().u16(1).i32(1).str("12:00").str("\xC1\xD4").u32(6).str("9000"),
         R"([[36,1,[{"time":"12:00","nickName":"猎","vipLevel":6,"wealth":"9000"}]]])"},
        {"pool wealth", 137, Bytes().str("88888"), R"([[35,"88888"]])"},
        {"start dragon lottery", 138, Bytes().u16(2).u32(7000).u16(2).i32(10).i32(20), "[[37,2,7000,[10,20]]]"},
        {"end dragon lottery", 139, Bytes().u16(2), "[[38,2]]"},
        {"lock status to the rune panel, then the scene", 140, Bytes().b(true).i32(60), "[[39,true,60],[40,true,60]]"},
        {"freezing skill", 141, Bytes().u16(1).b(true).u16(1).u32(21), "[[41,1,true,[21]]]"},
        {"summon fish", 142, Bytes().u16(1).b(false).u16(1).raw(fishRecord.v()),
         std::string("[[42,1,false,") + fish + "]]"},
        {"summon with no fish raises nothing", 142, Bytes().u16(1).b(true).u16(0), "[]"},
        {"time-limit skins", 143, Bytes().u16(2).u32(41688).i32(3600).u32(41689).i32(-1),
         R"([[43,{"41688":3600,"41689":-1}]])"},
        {"online-gift countdown: layer, then button", 144, Bytes().u16(9).i32(300), "[[44,300],[45,300]]"},
        {"online-gift info", 145, Bytes().u16(2).u16(1).i32(2).u16(2).i32(1),
         R"([[46,{"1":2,"2":1}],[47,{"1":2,"2":1}]])"},
        {"online gift received", 146, Bytes().u16(3).i32(5000), "[[48,3,5000],[49,3,5000]]"},
        {"online gift available", 147, Bytes().u16(4), "[[50,4],[51,4]]"},
        {"an opcode not in the table is ignored", 111, Bytes().u16(1), "[]"},
    };
    // One scene message is enough for the whole table, as the gate stays open.
    openGate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard = json::array();
        game(c.opcode, c.body);
        EXPECT_EQ(heard, json::parse(c.events));
    }
}

TEST_F(GameClientTest, FishRecordsFoldPathDirectionsAndBossesCarryNoPath) {
    openGate();
    // Directions are folded into 0 to 3 by fours, negative ones included: 6 becomes 2 and -1
    // becomes 3. Directions 2 and 3 also flip the sign of the y offset, so 9 becomes -9 and -4
    // becomes 4. Type 200 ends after its type and gets no paths, wait 0 and effect -1, while 199
    // still carries the full record.
    Bytes body = Bytes()
                     .u16(4)
                     .u32(1).i16(200)                                       // a boss: the record ends here
                     .u32(2).i16(10).u16(2)
                     .i32(7).i16(6).i16(5).i16(9)                           // direction 6 is 2: y mirrored
                     .i32(8).i16(-1).i16(0).i16(-4)                         // -1 is 3
                     .u32(0).i16(-1)
                     .u32(3).i16(199).u16(0).u32(1).i16(0);
    body.raw(Bytes().u32(4).i16(1).u16(6).v());  // more paths than a record keeps in itself
    // Directions 0 to 5 fold to 0, 1, 2, 3, 0, 1, so only the third and fourth path have their y
    // offset turned to -2.
    for (int k = 0; k < 6; ++k) body.i32(100 + k).i16(static_cast<int16_t>(k)).i16(1).i16(2);
    body.u32(1500).i16(3);
    game(122, body);
    const char* many = R"([{"pathIdx":100,"pathDir":0,"offX":1,"offY":2},{"pathIdx":101,"pathDir":1,"offX":1,"offY":2},
                           {"pathIdx":102,"pathDir":2,"offX":1,"offY":-2},{"pathIdx":103,"pathDir":3,"offX":1,"offY":-2},
                           {"pathIdx":104,"pathDir":0,"offX":1,"offY":2},{"pathIdx":105,"pathDir":1,"offX":1,"offY":2}])";
    EXPECT_EQ(heard, json::parse(std::string(R"([
        [2,{"index":1,"fishType":200,"pathGroup":[],"waitTime":0.0,"effect":-1}],
        [2,{"index":2,"fishType":10,"pathGroup":[{"pathIdx":7,"pathDir":2,"offX":5,"offY":-9},
                                                   {"pathIdx":8,"pathDir":3,"offX":0,"offY":4}],"waitTime":0.0,"effect":-1}],
        [2,{"index":3,"fishType":199,"pathGroup":[],"waitTime":0.001,"effect":0}],
        [2,{"index":4,"fishType":1,"pathGroup":)") + many + R"(,"waitTime":1.5,"effect":3}]])"));
}

// Scene messages one after another (the client reads each into the records
// of the last one that no handler kept): every event carries only its own
// message's fish, a record a handler kept is never overwritten, a malformed
// message in between leaves nothing behind, and a scene message handled from
// inside a fish handler does not disturb the fish still to come.
TEST_F(GameClientTest, EachSceneMessageCarriesOnlyItsOwnFish) {
    // Builds the same layout as sceneBody but with fish behind the count. The caller must pass a
    // count that matches the bytes.
    auto sceneOf = [](uint16_t count, const Bytes& fish) {
        Bytes b;
        b.u32(1).i32(2).i32(3).u16(count).raw(fish.v()).u16(1000).u16(10);
        for (int chair = 0; chair < 4; ++chair) b.i16(0).u32(0).b(false);
        return b.u16(0).u16(0).b(false);
    };
    // Six paths make the first fish the largest record, so leftovers would show if a later fish
    // were read into it carelessly.
    Bytes six = Bytes().u32(1).i16(5).u16(6);
    for (int k = 0; k < 6; ++k) six.i32(100 + k).i16(0).i16(1).i16(2);
    const Bytes first = sceneOf(3, Bytes().raw(six.u32(1500).i16(3).v())
                                        .u32(2).i16(6).u16(1).i32(7).i16(2).i16(5).i16(9).u32(20).i16(1)
                                        .u32(3).i16(7).u16(1).i32(8).i16(0).i16(0).i16(0).u32(0).i16(0));
    // The second scene opens with a boss, which has no path, wait or effect on the wire. Its empty
    // path list and default values therefore have to be set anew, whatever the record held before.
    const Bytes second = sceneOf(2, Bytes().u32(4).i16(200)
                                         .u32(5).i16(8).u16(1).i32(9).i16(1).i16(3).i16(4).u32(2000).i16(2));
    const char* secondHeard = R"([
        [2,{"index":4,"fishType":200,"pathGroup":[],"waitTime":0.0,"effect":-1}],
        [2,{"index":5,"fishType":8,"pathGroup":[{"pathIdx":9,"pathDir":1,"offX":3,"offY":4}],"waitTime":2.0,"effect":2}],
        [1,2,3,[0,0,0,0],{},0,false]])";

    // The first fish kept whole, the second only watched by a weak handle.
    std::vector<core::Value> kept;
    core::WeakRef<core::Ref> watched;
    client->registerGameEventHandler(GameClient::EVENT_ADD_FISH, [&](const core::Args& args) {
        // Fish 1 is held by a strong reference and fish 2 only by a weak one, which covers both
        // ways a handler may leave a record.
        if (kept.empty()) kept.push_back(core::arg(args, 0));
        else if (!watched.address()) watched = core::WeakRef<core::Ref>(core::arg(args, 0).object());
        // This handler replaced the recorder for added fish, so it writes the same kind of entry
        // itself; the scene event still comes from the recorder.
        heard.push_back(json::array({2, toJson(core::arg(args, 0))}));
    });
    scene(first);
    heard = json::array();
    scene(second);
    EXPECT_EQ(heard, json::parse(secondHeard));
    ASSERT_EQ(kept.size(), 1u);
    // The kept record must still read as fish 1 with its six paths after another scene has been
    // read.
    EXPECT_EQ(toJson(kept[0])["index"], 1);
    EXPECT_EQ(toJson(kept[0])["pathGroup"].size(), 6u);
    EXPECT_TRUE(watched.expired());  // freed as before, not read anew under the handle

    // Cut inside its second fish: nothing raised, and the next message reads whole.
    heard = json::array();
    // Cutting all but 98 bytes leaves the 14-byte head, the first fish of 74 bytes and 10 bytes of
    // the second, which ends inside its path index. The first fish is complete, yet no event
    // comes, because nothing is raised until the whole message has been read.
    scene(first.cut(first.v().size() - 98));
    EXPECT_EQ(heard, json::array());
    scene(second);
    EXPECT_EQ(heard, json::parse(secondHeard));

    heard = json::array();
    bool nested = false;
    client->registerGameEventHandler(GameClient::EVENT_ADD_FISH, [&](const core::Args& args) {
        heard.push_back(json::array({2, toJson(core::arg(args, 0))["index"]}));
        // The flag lets only the first fish start the inner message; without it the handler would
        // call itself without end. The call goes straight to the client, so the inner scene is
        // handled in full while the outer one is still raising its fish.
        if (!std::exchange(nested, true)) client->handleSceneMessage(*second.packet(0));
    });
    scene(first);
    // Fish 4 and 5 and their scene event come in between fish 1 and fish 2. The outer scene then
    // goes on with its own fish 2 and 3.
    EXPECT_EQ(heard, json::parse("[[2,1],[2,4],[2,5],[1,2,3,[0,0,0,0],{},0,false],[2,2],[2,3],[1,2,3,[0,0,0,0],{},0,false]]"));
}

TEST_F(GameClientTest, SceneMessageFillsTheSeatsAndOpensTheGate) {
    // The message is dropped, not held back: the list checked after the scene message doesn't
    // contain it.
    game(100, Bytes().u16(1).u32(5));  // before any scene message: dropped
    EXPECT_EQ(heard, json::array());

    Bytes body;
    // A package version equal to the app's 300 is accepted. Session 4 and scene 201 follow, then
    // one boss, whose record is only index and type. The highest cannon times, 990, come before
    // the lowest, 10.
    body.u32(300).i32(4).i32(201).u16(1).u32(9).i16(250).u16(990).u16(10);
    // Four seats of level, skin and double flag, chair 0 first. The own player sits on chair 1, so
    // level 5, skin 41689 and the double flag are its own.
    body.i16(1).u32(41688).b(false).i16(5).u32(41689).b(true).i16(0).u32(0).b(false).i16(22).u32(41690).b(false);
    // An item named twice keeps its first place and takes the later times.
    body.u16(3).u32(41003).u32(30000).u32(5000).u32(41010).u32(1).u32(2).u32(41003).u32(20000).u32(0);
    // These two values end the scene event as its last arguments.
    body.u16(4).b(true);
    scene(body);
    // Fish are raised before the scene event itself. Item 41003 shows the times of its second
    // entry, 20000 and 0, not the 30000 and 5000 of its first.
    EXPECT_EQ(heard, json::parse(R"([
        [2,{"index":9,"fishType":250,"pathGroup":[],"waitTime":0.0,"effect":-1}],
        [1,4,201,[1,5,0,22],{"41003":{"cdTime":20000,"durationTime":0},"41010":{"cdTime":1,"durationTime":2}},4,true]])"));
    EXPECT_TRUE(client->initFinished());
    EXPECT_EQ(client->getSessionId(), 4);
    EXPECT_EQ(client->getMinCannonTimes(), 10);
    EXPECT_EQ(client->getMaxCannonTimes(), 990);
    EXPECT_EQ(client->getCannonLevel(3), 22);
    EXPECT_EQ(client->getMyCurCannonSkin(), 41689u);
    EXPECT_TRUE(client->beDouble(1));
    EXPECT_FALSE(client->beDouble(0));
    EXPECT_EQ(client->getMyViewId(), 1);

    heard = json::array();
    // The same message that was dropped above now raises its event, so it was the gate that held
    // it back.
    game(100, Bytes().u16(1).u32(5));
    EXPECT_EQ(heard, json::parse("[[29,1,5]]"));
}

TEST_F(GameClientTest, ANewerPackageIsRefusedButStillOpensTheGate) {
    scene(sceneBody(301));
    // Event 21 comes in place of the usual scene event.
    EXPECT_EQ(heard, json::parse("[[21]]"));
    heard = json::array();
    // A game message afterwards still reaches its handler, unlike after a malformed scene message.
    game(139, Bytes().u16(0));
    EXPECT_EQ(heard, json::parse("[[38,0]]"));
}

TEST_F(GameClientTest, AMalformedSceneMessageKeepsTheGateShut) {
    // Only the last byte is missing, yet the message counts as unread as a whole: no event is
    // raised and initialisation isn't finished.
    scene(sceneBody().cut(1));
    EXPECT_EQ(heard, json::array());
    EXPECT_FALSE(client->initFinished());
}

// Each message is dropped whole, with one log line and no event, before any
// seat table is touched.
TEST_F(GameClientTest, TruncatedOversizedOrOffTableMessagesAreDroppedWithOneLogLine) {
    // A complete 14-byte record without paths, so that in the rows using it only the count or the
    // cut is wrong.
    Bytes fishRecord = Bytes().u32(21).i16(5).u16(0).u32(0).i16(0);
    // Chairs run from 0 to 3, so 4 is the first one off the table, and 65535 would read as -1 if
    // taken as signed. Counts and lengths are held against the bytes that remain: 500 paths with
    // nothing behind them, or a 40-byte string with two bytes left. Where an earlier entry is
    // complete, as in the second fish cut short, it must not be raised either.
    const struct {
        const char* name;
        uint16_t opcode;
        Bytes body;
    } cases[] = {
        {"chair 4", 101, Bytes().u16(4).i16(7)},
        {"chair 65535", 108, Bytes().u16(65535).u32(1)},
        {"rune entry of chair 9", 124, Bytes().u16(1).u16(9).u16(0)},
        {"truncated wealth", 100, Bytes().u16(1).u32(5).cut(1)},
        {"empty fire", 102, Bytes()},
        {"fish count larger than what is left", 122, Bytes().u16(60000).raw(fishRecord.v())},
        {"second fish cut short", 122, Bytes().u16(2).raw(fishRecord.v()).raw(fishRecord.v()).cut(1)},
        {"path count larger than what is left", 122, Bytes().u16(1).u32(1).i16(3).u16(500)},
        {"boss record cut in its type", 122, Bytes().u16(1).u32(1).i16(201).cut(1)},
        {"wait and effect missing after the paths", 122, Bytes().u16(1).u32(1).i16(3).u16(1).i32(7).i16(0).i16(0).i16(0)},
        {"catch list count too large", 103, Bytes().u16(1).u32(0).i32(1).u32(0).u16(9)},
        {"negative record count", 136, Bytes().u16(1).i32(-1)},
        {"negative lottery levels", 120, Bytes().i16(-2)},
        {"string longer than the body", 137, Bytes().u16(40).raw({'1', '2'})},
        {"text that is not GB2312", 135, Bytes().u16(1).str("\xFF\xFF")},
        {"summon list cut in the middle", 142, Bytes().u16(0).b(true).u16(2).raw(fishRecord.v()).raw(fishRecord.v()).cut(2)},
    };
    openGate();
    std::vector<std::string> lines;
    // Only warnings and above are counted. The sink refers to locals of this test, so the previous
    // one is put back before they go away.
    auto previous = core::setLogSink([&](core::LogLevel level, const std::string& line) {
        if (level >= core::LogLevel::Warn) lines.push_back(line);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        heard = json::array();
        game(c.opcode, c.body);
        EXPECT_EQ(heard, json::array());
        // Exactly one line: a silent drop fails as much as a message reported twice.
        EXPECT_EQ(lines.size(), 1u);
    }
    core::setLogSink(previous);
    // Seat 0 still has the zeros from the opening scene, so none of the bad chair numbers ended up
    // in its entries.
    EXPECT_EQ(client->getCannonLevel(0), 0);
    EXPECT_EQ(client->getCurCannonSkin(0), 0u);
}

// A second seat's lottery starting while the first one runs keeps the first
// seat's reward, which its end pays out.
TEST_F(GameClientTest, OverlappingDragonLotteriesKeepEachSeatsReward) {
    openGate();
    // A seat without a lottery has no reward at all, which is different from a reward of 0.
    EXPECT_EQ(client->getDragonReward(0), std::nullopt);
    game(138, Bytes().u16(1).u32(7000).u16(0));
    game(138, Bytes().u16(2).u32(9000).u16(0));
    EXPECT_EQ(client->getMyDragonReward(), 7000);
    EXPECT_EQ(client->getDragonReward(2), 9000);
    // A new start for the same seat does replace its reward, 7000 by 100.
    game(138, Bytes().u16(1).u32(100).u16(0));
    EXPECT_EQ(client->getMyDragonReward(), 100);
}

TEST_F(GameClientTest, HandlersAreReplacedAndAGoneOwnerIsNeverCalled) {
    openGate();
    std::vector<std::string> calls;
    client->registerGameEventHandler(GameClient::EVENT_SWITCH_SCENE, [&](const core::Args&) { calls.push_back("first"); });
    // Registering for an id that already has a handler replaces it, so only "second" is recorded.
    client->registerGameEventHandler(GameClient::EVENT_SWITCH_SCENE, [&](const core::Args&) { calls.push_back("second"); });
    game(121, Bytes().u16(1));
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    // A bare counted object is enough to stand as the owner.
    struct Layer : core::Ref {};
    auto layer = core::make<Layer>();
    // The last argument ties the handler to its owner without keeping the owner alive: resetting
    // the one reference below ends it, and the third message calls nothing.
    client->registerGameEventHandler(GameClient::EVENT_SWITCH_SCENE, [&](const core::Args&) { calls.push_back("layer"); },
                                     layer.get());
    game(121, Bytes().u16(2));
    layer.reset();
    game(121, Bytes().u16(3));
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "layer"}));
    // The scene index is updated from the message itself, so it reads 3 although no handler ran.
    EXPECT_EQ(client->getSceneIndex(), 3);
}

// The running handler of a scene's fish replaces itself: it finishes with
// what it captured, and the scene's next fish reach its successor.
TEST_F(GameClientTest, AHandlerReplacedWhileItRunsFinishesAndTheNextEventsReachItsSuccessor) {
    std::vector<std::string> calls;
    // The 40 letters are more than common string types store inline, so they live in memory owned
    // by the running handler. If replacing the handler destroyed it at once, the read after the
    // replacement would touch freed memory.
    client->registerGameEventHandler(GameClient::EVENT_ADD_FISH, [&, name = std::string(40, 'a')](const core::Args&) {
        client->registerGameEventHandler(GameClient::EVENT_ADD_FISH, [&](const core::Args& a) {
            calls.push_back("successor " + std::to_string(marlinor::fishRecordOf(core::arg(a, 0))->index));
        });
        calls.push_back(name.substr(0, 5));
    });
    Bytes body;
    // Two bosses keep the scene short, as each record is only an index and a type. The first
    // reaches the old handler and the second its successor.
    body.u32(300).i32(4).i32(0).u16(2).u32(1).i16(250).u32(2).i16(251).u16(990).u16(10);
    for (int chair = 0; chair < 4; ++chair) body.i16(0).u32(0).b(false);
    scene(body.u16(0).u16(0).b(false));
    EXPECT_EQ(calls, (std::vector<std::string>{"aaaaa", "successor 2"}));
}

TEST_F(GameClientTest, LotteryLevelsBeyondSixHaveNoName) {
    openGate();
    Bytes body;
    body.i16(7);
    // Each level has its position as the needed score and no entries of its own.
    for (int i = 0; i < 7; ++i) body.i32(i).i16(0);
    game(120, body);
    ASSERT_EQ(heard.size(), 1u);
    const json& table = heard[0][1];
    ASSERT_EQ(table.size(), 7u);
    EXPECT_EQ(table[5]["name"], "钻石");
    // The name key is left out altogether for level 7, not set to an empty string, while the
    // double entry is still put in front.
    EXPECT_FALSE(table[6].contains("name"));
    EXPECT_EQ(table[6]["entries"][0]["backPic"], "double_fail");
}

TEST_F(GameClientTest, OwnSkinsAndSkillsFromTheUsersItems) {
    auto myself = core::make<runtime::Myself>();
    auto* saved = runtime::theMyself;
    // The global is a raw pointer to an object owned by this test, so the old value has to be back
    // before the test ends and the object is freed.
    runtime::theMyself = myself.get();
    const std::string savedRoot = engine::FileUtils::getInstance()->getDefaultResourceRootPath();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(GC_RES_DIR);
    marlinor::CannonSkinConfig::reload();
    // A record with count 0 can be stored too, which is how 41610 below is present but not held.
    auto held = [&](int64_t id, int64_t count) {
        auto item = core::make<runtime::UserItem>();
        item->id = id;
        item->count = count;
        item->timeExpired = 1900000000;
        myself->setItem(item);
    };
    held(41651, 1);
    held(41025, 2);
    held(41610, 0);
    auto skins = GameClient::getMyHadCannonSkins();
    // The result has one record for each configured skin, held or not.
    EXPECT_EQ(skins.size(), marlinor::CannonSkinConfig::getSkinIds().size());
    EXPECT_EQ(skins.at(41651).count, 1);
    EXPECT_EQ(skins.at(41651).timeExpired, 1900000000);
    EXPECT_EQ(skins.at(41652).count, 0) << "a skin not held has a record of count 0";
    auto skills = GameClient::getMySkillsInfo();
    // Skills -1 and 0 are available without an item. 41025 is true through its count of 2, 41610
    // is false because its count is 0, and the remaining ids are false because the user has no
    // record of them. Skin 41651 is held but is no skill, so it doesn't appear.
    EXPECT_EQ(skills, (std::map<int64_t, bool>{{-1, true}, {0, true}, {41025, true}, {41610, false}, {41611, false},
                                               {41621, false}, {41622, false}, {41623, false}}));
    runtime::theMyself = saved;
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(savedRoot);
}
