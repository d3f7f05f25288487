#include "marlinor/Game/models/GameClient.h"

#include <bit>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <utility>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/MsgConfig.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"

namespace marlinor {

using core::Json;
using runtime::ByteArchive;
using runtime::ClientPacket;

namespace {

// The plaza app's version text, unless a caller supplied another source.
std::string plazaAppVersion() {
    auto* info = runtime::thePlazaController->getPlazaAppInfo();
    return info ? info->GetAppVersion() : std::string();
}

std::function<std::string()>& appVersionSource() {
    static std::function<std::string()> source = plazaAppVersion;
    return source;
}

core::Value jsonValue(Json&& j) { return core::Value(std::make_shared<const Json>(std::move(j))); }

std::string key(int64_t id) { return std::to_string(id); }

// A message that cannot be what it claims: it is dropped as a whole.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Out of line, so that the field reads of every decoder stay small enough to
// be inlined into their loops.
[[noreturn, gnu::noinline, gnu::cold]] void refuse(const char* why) { throw Malformed(why); }
[[noreturn, gnu::noinline, gnu::cold]] void refuse(const char* what, int64_t n, const char* why = "") {
    throw Malformed(what + std::to_string(n) + why);
}

// Reads one server message; every read, count and chair is checked and a bad
// one throws Malformed, so a decoder never acts on half a message.
//
// Fixed-width fields are read from the body itself (ByteArchive::LittleAt)
// rather than through an archive read per field: a scene message is a few
// thousand of them, and a record of known size (take(n)) is then bounded
// once instead of once per field.
class MessageReader {
public:
    explicit MessageReader(const ClientPacket& packet) : _bytes(packet.body()) {}

    bool boolean() { return fixed<uint8_t>() != 0; }
    int16_t i16() { return fixed<int16_t>(); }
    uint16_t u16() { return fixed<uint16_t>(); }
    int32_t i32() { return fixed<int32_t>(); }
    uint32_t u32() { return fixed<uint32_t>(); }
    double single() { return std::bit_cast<float>(fixed<uint32_t>()); }
    // A counted GB2312 text, as the game archive reads it.
    std::string text() {
        ByteArchive a(_bytes.subspan(_pos));
        std::string value = a.ReadString();
        if (a.failed()) refuse("truncated");
        _pos += a.position();
        return value;
    }

    // The next n bytes, for field() to read a record of known size from.
    const uint8_t* take(size_t n) {
        if (n > _bytes.size() - _pos) [[unlikely]]
            refuse("truncated");
        const uint8_t* p = _bytes.data() + _pos;
        _pos += n;
        return p;
    }
    // n records of each bytes and after bytes more, bounded at once.
    const uint8_t* takeRecords(size_t n, size_t each, size_t after) {
        if (n * each + after > _bytes.size() - _pos) [[unlikely]]
            refuseRecords(n, each);
        const uint8_t* p = _bytes.data() + _pos;
        _pos += n * each + after;
        return p;
    }
    template <class T>
    static T field(const uint8_t* p) {
        return ByteArchive::LittleAt<T>(p);
    }

    // A seat number; the battle keeps four seats.
    int chair() {
        uint16_t c = u16();
        if (c >= GameClient::CHAIR_COUNT) refuse("chair ", c);
        return c;
    }
    // A count whose records take at least minBytes each.
    size_t count(int64_t n, size_t minBytes) {
        if (n < 0) refuse("negative count");
        if (static_cast<uint64_t>(n) * minBytes > _bytes.size() - _pos)
            refuse("count ", n, " larger than what is left");
        return static_cast<size_t>(n);
    }
    size_t count16(size_t minBytes) { return count(u16(), minBytes); }

private:
    [[noreturn, gnu::noinline, gnu::cold]] void refuseRecords(size_t n, size_t each) const {
        if (n * each > _bytes.size() - _pos) refuse("count ", static_cast<int64_t>(n), " larger than what is left");
        refuse("truncated");
    }
    template <class T>
    T fixed() {
        return field<T>(take(sizeof(T)));
    }

    std::span<const uint8_t> _bytes;
    size_t _pos = 0;
};

// Byte sizes of the smallest records, to refuse a count before looping.
constexpr size_t kFishRecordMin = 6;  // index, boss type
constexpr size_t kPathEntry = 10;
constexpr size_t kCaughtFishMin = 18;  // without the related count
constexpr size_t kItemEntry = 8;

// A fish record, read straight into its struct (see GameRecords.h): index
// (UInt32) and type (Int16); then, unless a boss, the path count (UInt16),
// each path's index (Int32), direction, x and y offsets (Int16 each), the
// wait in milliseconds (UInt32) and the effect (Int16). The paths and the
// wait and effect after them are bounded as one run.
[[gnu::always_inline]] inline void readFishRecord(MessageReader& r, FishRecord& fish) {
    using R = MessageReader;
    const uint8_t* head = r.take(6);
    fish.index = R::field<uint32_t>(head);
    fish.fishType = R::field<int16_t>(head + 4);
    if (fish.fishType >= GameClient::BOSS_TYPE) [[unlikely]] {
        // No path, no wait, effect -1; set, since the record may be reused.
        fish.resizePathGroup(0);
        fish.waitTime = 0;
        fish.effect = -1;
        return;
    }
    const size_t n = r.u16();
    const uint8_t* p = r.takeRecords(n, kPathEntry, 6);
    for (auto& path : fish.resizePathGroup(n)) {
        path.pathIdx = R::field<int32_t>(p);
        path.pathDir = R::field<int16_t>(p + 4) & 3;  // the direction modulo 4, negative ones too
        path.offX = R::field<int16_t>(p + 6);
        const int offY = R::field<int16_t>(p + 8);
        path.offY = path.pathDir >= 2 ? -offY : offY;
        p += kPathEntry;
    }
    fish.waitTime = R::field<uint32_t>(p) / 1000.0;
    fish.effect = R::field<int16_t>(p + 4);
}

// The event value of a fish; it moves into its event's argument without
// another count step.
[[gnu::always_inline]] inline core::Value readFishValue(MessageReader& r) {
    auto* value = new FishRecordValue;
    core::Value held(core::RefPtr<core::Ref>{value});
    readFishRecord(r, value->fish);
    return held;
}

Json readCaughtFish(MessageReader& r, bool withRelated) {
    Json fish = Json::object();
    fish["index"] = r.u32();
    fish["fishType"] = r.i16();
    fish["effect"] = r.i16();
    fish["value"] = r.u32();
    fish["wealthAddition"] = r.u32();
    Json items = Json::object();
    size_t k = r.count16(kItemEntry);
    for (size_t i = 0; i < k; ++i) {
        uint32_t id = r.u32();
        items[key(id)] = r.i32();
    }
    fish["items"] = std::move(items);
    if (withRelated) {
        Json related = Json::array();
        size_t n = r.count16(kCaughtFishMin);
        for (size_t i = 0; i < n; ++i) related.push_back(readCaughtFish(r, false));
        fish["relateFishes"] = std::move(related);
    }
    return fish;
}

Json readCatchList(MessageReader& r) {
    Json list = Json::array();
    size_t n = r.count16(kCaughtFishMin + 2);
    for (size_t i = 0; i < n; ++i) list.push_back(readCaughtFish(r, true));
    return list;
}

template <class Read>
Json readList(size_t n, Read read) {
    Json list = Json::array();
    for (size_t i = 0; i < n; ++i) list.push_back(read());
    return list;
}

}  // namespace

GameClient::GameClient(core::RefPtr<runtime::GameBackend> roomSession)
    : GameFrame(std::move(roomSession)), _cdTime(core::make<CoolDownTable>()) {
    RegisterScriptHandler(EVENT_GAME_OPCODE, [this](const core::Args& args) {
        if (auto* packet = core::arg(args, 0).as<ClientPacket>()) handleGameMessage(*packet);
    });
    RegisterScriptHandler(EVENT_GAME_SCENE_OPCODE, [this](const core::Args& args) {
        if (auto* packet = core::arg(args, 0).as<ClientPacket>()) handleSceneMessage(*packet);
    });
    if (auto* me = GetMyself()) _myChildId = me->GetChairId();
}

void GameClient::setAppVersionSource(std::function<std::string()> source) {
    appVersionSource() = source ? std::move(source) : plazaAppVersion;
}

void GameClient::registerGameEventHandler(int eventId, GameEventHandler fn, core::Ref* owner) {
    if (eventId < 0 || eventId >= kEventSlots) {
        GC_WARN("game client: no game event {}, its handler is not kept", eventId);
        return;
    }
    auto& slot = _sigGameEvent[static_cast<size_t>(eventId)];
    retire(slot);
    if (!fn) return;
    slot = std::make_unique<Registered>();
    slot->fn = std::move(fn);
    slot->owned = owner != nullptr;
    slot->owner = core::WeakRef<core::Ref>(owner);
}

void GameClient::retire(std::unique_ptr<Registered>& slot) {
    if (_raising > 0 && slot) _retired.push_back(std::move(slot));
    slot.reset();
}

// Counts the raises under way; the handlers retired meanwhile are freed
// when the outermost one ends.
struct GameClient::Raising {
    GameClient& client;
    explicit Raising(GameClient& c) : client(c) { ++client._raising; }
    ~Raising() {
        if (--client._raising == 0 && !client._retired.empty()) client._retired.clear();
    }
    Raising(const Raising&) = delete;
    Raising& operator=(const Raising&) = delete;
};

// Callers hold the client for the whole dispatch of a message: a handler
// may drop the last other reference to it. Inline, since a scene message
// raises one event per fish; a handler with an owner takes the longer way.
inline void GameClient::raiseEvent(int eventId, const core::Args& args) {
    if (eventId < 0 || eventId >= kEventSlots) return;
    auto& slot = _sigGameEvent[static_cast<size_t>(eventId)];
    Registered* handler = slot.get();
    if (!handler) return;
    if (handler->owned) {
        raiseOwned(slot, args);
        return;
    }
    Raising raising(*this);
    handler->fn(args);
}

void GameClient::raiseOwned(std::unique_ptr<Registered>& slot, const core::Args& args) {
    Registered* handler = slot.get();
    const core::RefPtr<core::Ref> keep = handler->owner.lock();
    if (!keep) {
        retire(slot);
        return;
    }
    Raising raising(*this);
    handler->fn(args);
}

// ---- client messages ----

void GameClient::send(uint16_t opcode, const std::function<void(ByteArchive&)>& body) {
    ClientPacket packet(0, 0, opcode);
    if (body) {
        ByteArchive archive(packet, ByteArchive::ENCODE_GB2312);
        body(archive);
    }
    SendGamePacket(packet);
}

namespace {
// A list longer than its UInt16 count can say would desynchronise the body.
bool fitsCount(size_t n, uint16_t opcode) {
    if (n <= 0xFFFF) return true;
    GC_WARN("game client: message {} not sent, {} entries exceed its count", opcode, n);
    return false;
}
}  // namespace

void GameClient::sendChangeCannon(int16_t level) {
    send(GameOpcode::SUB_C_CHANGE_CANNON, [&](ByteArchive& a) { a.WriteInt16(level); });
}

void GameClient::sendFire(int n, float rotation, float distance, int32_t target, const std::vector<int32_t>& linked) {
    if (n < 1 || !fitsCount(static_cast<size_t>(n), GameOpcode::SUB_C_FIRE) ||
        !fitsCount(linked.size(), GameOpcode::SUB_C_FIRE))
        return;
    send(GameOpcode::SUB_C_FIRE, [&](ByteArchive& a) {
        a.WriteUInt16(static_cast<uint16_t>(n));
        for (int i = 0; i < n; ++i) a.WriteInt32(static_cast<int32_t>(getBulletIndex()));
        a.WriteSingle(rotation);
        a.WriteSingle(distance);
        a.WriteInt32(target);
        a.WriteUInt16(static_cast<uint16_t>(linked.size()));
        for (int32_t index : linked) a.WriteInt32(index);
    });
}

void GameClient::sendCatch(uint16_t opcode, const CatchRecord& catchRecord, bool withBullet) {
    if (!fitsCount(catchRecord.fishes.size(), opcode)) return;
    for (const auto& fish : catchRecord.fishes)
        if (!fitsCount(fish.relateFishes.size(), opcode)) return;
    send(opcode, [&](ByteArchive& a) {
        if (withBullet) a.WriteUInt32(catchRecord.bulletIndex);
        a.WriteUInt16(static_cast<uint16_t>(catchRecord.fishes.size()));
        for (const auto& fish : catchRecord.fishes) {
            a.WriteUInt32(fish.index);
            a.WriteUInt16(static_cast<uint16_t>(fish.relateFishes.size()));
            for (uint32_t related : fish.relateFishes) a.WriteUInt32(related);
        }
    });
}

void GameClient::sendCatchFish(const CatchRecord& catchRecord) {
    sendCatch(GameOpcode::SUB_C_CATCH_FISH, catchRecord, true);
}

void GameClient::sendExchangeBomb(uint32_t a, uint32_t b) {
    send(GameOpcode::SUB_C_EXCHANGE_BOMB, [&](ByteArchive& ar) {
        ar.WriteUInt32(a);
        ar.WriteUInt32(b);
    });
}

void GameClient::sendUseBomb(uint32_t bombId) {
    send(GameOpcode::SUB_C_USE_BOMB, [&](ByteArchive& a) { a.WriteUInt32(bombId); });
}

void GameClient::sendUseRune(uint32_t runeId) {
    send(GameOpcode::SUB_C_USE_RUNE, [&](ByteArchive& a) { a.WriteUInt32(runeId); });
}

void GameClient::sendLockFish(uint32_t fishIndex) {
    send(GameOpcode::SUB_C_LOCK_FISH, [&](ByteArchive& a) { a.WriteUInt32(fishIndex); });
}

void GameClient::sendSetCannonSkin(uint32_t skinId) {
    send(GameOpcode::SUB_C_SET_CANNON_SKIN, [&](ByteArchive& a) { a.WriteUInt32(skinId); });
}

void GameClient::sendSetDouble(bool on) {
    send(GameOpcode::SUB_C_SET_DOUBLE, [&](ByteArchive& a) { a.WriteBoolean(on); });
}

void GameClient::sendLaunchBomb(uint32_t fishIndex) {
    send(GameOpcode::SUB_C_LAUNCH_BOMB, [&](ByteArchive& a) { a.WriteUInt32(fishIndex); });
}

// The only message sent with no archive opened at all.
void GameClient::sendQuerySceneInfo() { send(GameOpcode::SUB_C_QUERY_SCENE_INFO, nullptr); }

void GameClient::sendStartScoreLottery() {
    send(GameOpcode::SUB_C_START_SCORE_LOTTERY, [](ByteArchive&) {});
}
void GameClient::sendStartDoubleLottery() {
    send(GameOpcode::SUB_C_DOUBLE_SCORE_LOTTERY, [](ByteArchive&) {});
}
void GameClient::sendEndScoreLottery() {
    send(GameOpcode::SUB_C_END_SCORE_LOTTERY, [](ByteArchive&) {});
}

void GameClient::sendStartFinalSkill(int32_t x, int32_t y) {
    send(GameOpcode::SUB_C_START_FINAL_SKILL, [&](ByteArchive& a) {
        a.WriteInt32(x);
        a.WriteInt32(y);
    });
}

void GameClient::sendFinalSkillCatchFish(const CatchRecord& catchRecord) {
    sendCatch(GameOpcode::SUB_C_FINAL_SKILL_CATCH_FISH, catchRecord, false);
}

void GameClient::sendSetBonus(uint16_t level) {
    send(GameOpcode::SUB_C_SET_BONUS, [&](ByteArchive& a) { a.WriteUInt16(level); });
}

void GameClient::sendUnlockBonus(uint16_t level) {
    send(GameOpcode::SUB_C_UNLOCK_BONUS, [&](ByteArchive& a) { a.WriteUInt16(level); });
}

void GameClient::sendEndRoomLottery() {
    send(GameOpcode::SUB_C_END_FIELD_LOTTERY, [](ByteArchive&) {});
}
void GameClient::sendRequestRoomLotteryResult() {
    send(GameOpcode::SUB_C_REQUEST_ROOM_LOTTERY_RESULT, [](ByteArchive&) {});
}
void GameClient::sendEndDragonLottery() {
    send(GameOpcode::SUB_C_END_DRAGON_LOTTERY, [](ByteArchive&) {});
}

void GameClient::sendLockStatus(bool on) {
    send(GameOpcode::SUB_C_LOCK_STATUS, [&](ByteArchive& a) { a.WriteBoolean(on); });
}

void GameClient::sendUseRuneFrozen(const std::vector<uint32_t>& fishIndexes) {
    if (!fitsCount(fishIndexes.size(), GameOpcode::SUB_C_SET_FREEZING_SKILL)) return;
    send(GameOpcode::SUB_C_SET_FREEZING_SKILL, [&](ByteArchive& a) {
        a.WriteUInt16(static_cast<uint16_t>(fishIndexes.size()));
        for (uint32_t index : fishIndexes) a.WriteUInt32(index);
    });
}

void GameClient::sendUseRuneSummon() {
    send(GameOpcode::SUB_C_SET_SUMMON_SKILL, [](ByteArchive&) {});
}

void GameClient::sendQueryTimeLimitSkinTime(const std::vector<uint32_t>& skinIds) {
    if (!fitsCount(skinIds.size(), GameOpcode::SUB_C_QUERY_TIME_LIMIT_SKIN_TIME)) return;
    send(GameOpcode::SUB_C_QUERY_TIME_LIMIT_SKIN_TIME, [&](ByteArchive& a) {
        a.WriteUInt16(static_cast<uint16_t>(skinIds.size()));
        for (uint32_t id : skinIds) a.WriteUInt32(id);
    });
}

void GameClient::sendRequestOnlineGift(uint16_t giftId) {
    send(GameOpcode::SUB_C_REQUEST_ONLINEGIFT, [&](ByteArchive& a) { a.WriteUInt16(giftId); });
}

void GameClient::sendInit() {
    ClientPacket packet(0, 0, GameOpcode::SUB_C_FRAME_INIT);
    ByteArchive(packet, ByteArchive::ENCODE_GB2312).WriteUInt8(GameShare::ClientType::MOBILE);
    SendFrameInit(false, &packet);
}

// Each seat's bullets live in their own block of 2^24 indexes (chair x 2^24 +
// counter): the counter runs to 16777215, so a smaller seat stride would give
// two seats the same index. Unsigned arithmetic keeps the invalid chair of a
// looker-on defined; a looker-on never fires.
uint32_t GameClient::getBulletIndex() {
    uint32_t counter = _bulletIndex.value_or(0) + 1;
    if (counter > BULLET_COUNTER_MAX) counter = 1;
    _bulletIndex = counter;
    return static_cast<uint32_t>(_myChildId) * (BULLET_COUNTER_MAX + 1) + counter;
}

// ---- state ----

uint32_t GameClient::getCurCannonSkin(int chair) const { return validChair(chair) ? _cannonSkinId[chair] : 0; }
bool GameClient::beDouble(int chair) const { return validChair(chair) && _beDouble[chair]; }

void GameClient::resetSeatLook(int chair) {
    if (!validChair(chair)) return;
    _cannonSkinId[chair] = 0;
    _beDouble[chair] = false;
}
int16_t GameClient::getCannonLevel(int chair) const { return validChair(chair) ? _cannonLevel[chair] : 0; }
std::optional<int64_t> GameClient::getDragonReward(int chair) const {
    return validChair(chair) ? _dragonReward[chair] : std::nullopt;
}
const CoolDownTable& GameClient::getCdTime() const { return *_cdTime; }

std::map<int64_t, GameClient::SkinItem> GameClient::getMyHadCannonSkins() {
    std::map<int64_t, SkinItem> skins;
    for (int64_t id : CannonSkinConfig::getSkinIds()) {
        SkinItem item{id, 0, 0};
        if (auto* held = runtime::theMyself->GetItemByID(id))
            item = {held->id, held->count, held->timeExpired};
        skins[id] = item;
    }
    return skins;
}

std::map<int64_t, bool> GameClient::getMySkillsInfo() {
    using S = CannonSkinConfig::SkinSkillId;
    std::map<int64_t, bool> skills{{-1, true}, {0, true}};
    for (int64_t id : {S::MultiShot, S::AutoLock, S::AutoSkill, S::DoubleCannon, S::Frozen, S::Summon}) {
        auto* held = runtime::theMyself->GetItemByID(id);
        skills[id] = held && held->count > 0;
    }
    return skills;
}

// ---- server messages ----

namespace {

// The scene message after its package version. Its fish are read into
// the records the client keeps (see handleSceneMessage).
struct SceneRecord {
    int32_t sessionId = 0;
    int32_t sceneIndex = 0;
    uint16_t maxTimes = 0, minTimes = 0;
    core::RefPtr<SeatLevels> levels = core::make<SeatLevels>();
    std::array<uint32_t, GameClient::CHAIR_COUNT> skins{};
    std::array<bool, GameClient::CHAIR_COUNT> doubles{};
    core::RefPtr<CoolDownTable> cdTime = core::make<CoolDownTable>();
    uint16_t hitRateLevel = 0;
    bool bonusPool = false;
};

// Each of fish holds a FishRecordValue. A record of the last scene message
// is read anew only where nothing else holds it; one a handler kept is left
// to it and a new one takes its place.
SceneRecord readSceneRecord(MessageReader& r, core::Args& fish) {
    SceneRecord scene;
    scene.sessionId = r.i32();
    scene.sceneIndex = r.i32();
    fish.resize(r.count16(kFishRecordMin));
    for (auto& value : fish) {
        auto* record = static_cast<FishRecordValue*>(value.object());
        if (!record || !record->onlyHeldByTheClient()) [[unlikely]] {
            record = new FishRecordValue;
            value = core::Value(core::RefPtr<core::Ref>(record));
        }
        readFishRecord(r, record->fish);
    }
    scene.maxTimes = r.u16();
    scene.minTimes = r.u16();
    for (int chair = 0; chair < GameClient::CHAIR_COUNT; ++chair) {
        scene.levels->levels[chair] = r.i16();
        scene.skins[chair] = r.u32();
        scene.doubles[chair] = r.boolean();
    }
    size_t c = r.count16(12);
    scene.cdTime->reserve(c);
    for (size_t i = 0; i < c; ++i) {
        CoolDownTable::Entry entry;
        entry.itemId = r.u32();
        entry.cdTime = r.u32();
        entry.durationTime = r.u32();
        scene.cdTime->set(entry);
    }
    scene.hitRateLevel = r.u16();
    scene.bonusPool = r.boolean();
    return scene;
}

// True when the app's version is a number below the package's.
bool packageNewerThanApp(uint32_t packageVersion) {
    std::string appText = appVersionSource() ? appVersionSource()() : std::string();
    auto appVersion = core::parseNumber(appText);
    if (!appVersion)
        GC_WARN("game client: app version '{}' is no number, package version {} not checked", appText, packageVersion);
    return appVersion && *appVersion < packageVersion;
}

}  // namespace

void GameClient::handleSceneMessage(const ClientPacket& packet) {
    SceneRecord scene;
    // A scene message brings a few hundred fish, and once their events are
    // raised the handlers have copied what they need: the records stay with
    // the client for the next message instead of being freed and made anew
    // per fish. Taken out while in use, so a message handled from inside a
    // handler reads into records of its own.
    core::Args fishRecords = std::move(_sceneFish);
    try {
        MessageReader r(packet);
        uint32_t packageVersion = r.u32();
        _packageVersion = packageVersion;
        if (packageNewerThanApp(packageVersion)) {
            _initFinished = true;
            _sceneFish = std::move(fishRecords);
            const core::RefPtr<core::Ref> self(this);
            raiseEvent(EVENT_SHOW_EXIT_GAME_TIP, {});
            return;
        }
        scene = readSceneRecord(r, fishRecords);
    } catch (const Malformed& e) {
        // Its records go with it: only a message raised is kept for the next.
        GC_WARN("game client: scene message dropped: {}", e.what());
        return;
    }
    _sessionId = scene.sessionId;
    _sceneIndex = scene.sceneIndex;
    _maxCannonTimes = scene.maxTimes;
    _minCannonTimes = scene.minTimes;
    _cannonLevel = scene.levels->levels;
    _cannonSkinId = scene.skins;
    _beDouble = scene.doubles;
    _cdTime = scene.cdTime;  // read-only once raised: the event and the client share it
    _initFinished = true;
    const core::RefPtr<core::Ref> self(this);
    // One argument list for every fish, each record's value moved in and
    // back out (no count step).
    core::Args fish(1);
    for (auto& record : fishRecords) {
        fish[0] = std::move(record);
        raiseEvent(EVENT_ADD_FISH, fish);
        record = std::move(fish[0]);
    }
    _sceneFish = std::move(fishRecords);
    raiseEvent(EVENT_GAME_SCENE, {scene.sessionId, scene.sceneIndex, std::move(scene.levels), std::move(scene.cdTime),
                                  static_cast<int>(scene.hitRateLevel), scene.bonusPool});
}

// One decoder per server opcode. A decoder reads its whole message and queues
// its events; they are raised only once the message has been read without
// fault, so a malformed message raises nothing.
struct GameClient::Decoding {
    using Decoder = void (Decoding::*)();

    GameClient& client;
    MessageReader& r;
    std::vector<std::pair<int, core::Args>> events;

    void raise(int id, core::Args args) { events.emplace_back(id, std::move(args)); }

    void updateUserWealth() {
        int chair = r.chair();
        uint32_t wealth = r.u32();
        raise(EVENT_UPDATE_USER_WEALTH, {chair, wealth});
    }
    void changeCannon() {
        int chair = r.chair();
        int16_t level = r.i16();
        client._cannonLevel[chair] = level;
        raise(EVENT_CHANGE_CANNON, {chair, static_cast<int>(level)});
    }
    void fire() {
        int chair = r.chair();
        double rotation = r.single();
        uint32_t wealth = r.u32();
        r.i32();  // skipped
        Json bullets = readList(r.count16(4), [&] { return r.i32(); });
        double distance = r.single();
        int32_t target = r.i32();
        Json linked = readList(r.count16(4), [&] { return r.i32(); });
        raise(EVENT_FIRE,
              {chair, rotation, jsonValue(std::move(bullets)), wealth, distance, target, jsonValue(std::move(linked))});
    }
    void catchFish() {
        int chair = r.chair();
        r.u32();  // skipped
        int32_t total = r.i32();
        r.u32();  // skipped
        Json list = readCatchList(r);
        bool doubled = r.boolean();
        raise(EVENT_CATCH_FISH, {chair, jsonValue(std::move(list)), total, doubled});
    }
    void exchangeBomb() {
        int chair = r.chair();
        uint32_t a = r.u32();
        uint32_t b = r.u32();
        raise(EVENT_EXCHANGE_BOMB, {chair, a, b});
    }
    void useBomb() {
        int chair = r.chair();
        uint32_t bombId = r.u32();
        int32_t value = r.i32();
        raise(EVENT_USE_BOMB, {chair, bombId, value});
    }
    void useRune() {
        int chair = r.chair();
        uint32_t runeId = r.u32();
        raise(EVENT_USE_RUNE, {chair, runeId});
    }
    void lockFish() {
        int chair = r.chair();
        uint32_t index = r.u32();
        raise(EVENT_LOCK_FISH, {chair, index});
    }
    void setCannonSkin() {
        int chair = r.chair();
        uint32_t skin = r.u32();
        client._cannonSkinId[chair] = skin;
        raise(EVENT_SET_CANNON_SKIN, {chair, skin});
    }
    void setDouble() {
        int chair = r.chair();
        bool on = r.boolean();
        client._beDouble[chair] = on;
        raise(EVENT_SET_DOUBLE, {chair, on});
    }
    void launchBomb() {
        int chair = r.chair();
        r.u32();  // skipped
        raise(EVENT_LAUNCH_BOMB, {chair});
    }
    void bombExplode() {
        int chair = r.chair();
        int32_t score = r.i32();
        uint32_t bombId = r.u32();
        uint32_t fishIndex = r.u32();
        raise(EVENT_BOMB_EXPLODE, {chair, score, bombId, fishIndex});
    }
    void fishes() {
        size_t n = r.count16(kFishRecordMin);
        for (size_t i = 0; i < n; ++i) raise(EVENT_ADD_FISH, {readFishValue(r)});
    }
    // The scene's fish again, after the background; the index is kept only
    // once the whole list has been read.
    void querySceneInfo() {
        uint16_t sceneIndex = r.u16();
        fishes();
        client._sceneIndex = sceneIndex;
    }
    void bossSceneFinish() { raise(EVENT_BOSS_SCENE_FINISH, {}); }
    void queryScoreLotteryInfo() {
        int32_t score = r.i32();
        int32_t caught = r.i32();
        int32_t needed = r.i32();
        raise(EVENT_UPDATE_SCORE_LOTTERY_INFO, {score, caught, needed});
    }
    void scoreLotteryPrize(int eventId) {
        int chair = r.chair();
        int32_t id = r.i32();
        int32_t amount = r.i32();
        raise(eventId, {chair, id, amount});
    }
    void startScoreLottery() { scoreLotteryPrize(EVENT_START_SCORE_LOTTERY); }
    void endScoreLottery() { scoreLotteryPrize(EVENT_END_SCORE_LOTTERY); }
    void doubleScoreLottery() {
        int chair = r.chair();
        bool doubled = r.boolean();
        bool again = r.boolean();
        raise(EVENT_START_DOUBLE_LOTTERY, {chair, doubled, again});
    }
    // Each level's entry 0 is its double card; 1..m are its prizes.
    void queryLotteryConfigInfo() {
        Json table = Json::array();
        size_t levels = r.count(r.i16(), 6);
        for (size_t i = 1; i <= levels; ++i) table.push_back(lotteryLevel(i));
        raise(EVENT_INIT_SCORE_LOTTERY, {jsonValue(std::move(table))});
    }
    Json lotteryLevel(size_t i) {
        Json level = Json::object();
        level["level"] = i;
        level["needScore"] = r.i32();
        if (const auto& names = MsgConfig::Battle::ScoreLotteryLevelNames; i <= names.size())
            level["name"] = names[i - 1];
        Json entries = Json::array();
        entries.push_back(Json{{"backPic", i % 2 == 0 ? "double_win" : "double_fail"}, {"double", true}});
        size_t m = r.count(r.i16(), kItemEntry);
        for (size_t j = 0; j < m; ++j) {
            int32_t item = r.i32();
            int32_t num = r.i32();
            entries.push_back(Json{{"item", item}, {"num", num}});
        }
        level["entries"] = std::move(entries);
        return level;
    }
    void switchScene() {
        uint16_t index = r.u16();
        client._sceneIndex = index;
        raise(EVENT_SWITCH_SCENE, {static_cast<int>(index)});
    }
    void updateBombScore() { raise(EVENT_UPDATE_BOMB_SCORE, {r.i32()}); }
    void userRuneInfo() {
        Json list = Json::array();
        size_t n = r.count16(4);
        for (size_t i = 0; i < n; ++i) {
            Json entry = Json::object();
            entry["chairId"] = r.chair();
            Json runes = Json::array();
            size_t m = r.count16(8);
            for (size_t j = 0; j < m; ++j) {
                int32_t runeId = r.i32();
                int32_t lasting = r.i32();
                runes.push_back(Json{{"runeId", runeId}, {"runeLastingTime", lasting}});
            }
            entry["runeStatus"] = std::move(runes);
            list.push_back(std::move(entry));
        }
        raise(EVENT_RUNE_INFO, {jsonValue(std::move(list))});
    }
    void startFinalSkill() {
        int chair = r.chair();
        int32_t x = r.i32();
        int32_t y = r.i32();
        raise(EVENT_START_FINAL_SKILL, {chair, x, y});
    }
    void finalSkillCatchFish() {
        int chair = r.chair();
        Json list = readList(r.count16(4), [&] { return r.u32(); });
        raise(EVENT_FINAL_SKILL_CATCH_FISH, {chair, jsonValue(std::move(list))});
    }
    void endFinalSkill() {
        int chair = r.chair();
        int32_t wealth = r.i32();
        int32_t total = r.i32();
        Json list = readCatchList(r);
        raise(EVENT_END_FINAL_SKILL, {chair, wealth, total, jsonValue(std::move(list))});
    }
    void bonusLevel(int eventId) {
        int chair = r.chair();
        int level = r.u16();
        raise(eventId, {chair, level});
    }
    void setBonus() { bonusLevel(EVENT_SET_BONUS); }
    void unlockBonus() { bonusLevel(EVENT_UNLOCK_BONUS); }
    void startFieldLottery() {
        int chair = r.chair();
        bool senior = r.boolean();
        int32_t percent = r.i32();
        int32_t multiplier = r.i32();
        raise(EVENT_START_ROOM_LOTTERY, {chair, percent, multiplier, senior});
    }
    void endFieldLottery() {
        int chair = r.chair();
        std::string amount = r.text();
        raise(EVENT_END_ROOM_LOTTERY, {chair, std::move(amount)});
    }
    void fieldLotteryInfo() {
        int chair = r.chair();
        Json records = Json::array();
        size_t n = r.count(r.i32(), 10);
        for (size_t i = 0; i < n; ++i) {
            Json record = Json::object();
            record["time"] = r.text();
            record["nickName"] = r.text();
            record["vipLevel"] = r.u32();
            record["wealth"] = r.text();
            records.push_back(std::move(record));
        }
        raise(EVENT_REQUEST_RECORD_LIST, {chair, jsonValue(std::move(records))});
    }
    void roomPoolWealth() { raise(EVENT_UPDATE_POOL_WEALTH, {r.text()}); }
    void startDragonLottery() {
        int chair = r.chair();
        uint32_t reward = r.u32();
        Json weights = readList(r.count16(4), [&] { return r.i32(); });
        // Only this seat's reward is replaced: another seat's lottery may
        // still be running, and its end pays out the reward kept for it.
        client._dragonReward[chair] = reward;
        raise(EVENT_START_DRAGON_LOTTERY, {chair, reward, jsonValue(std::move(weights))});
    }
    void endDragonLottery() { raise(EVENT_END_DRAGON_LOTTERY, {r.chair()}); }
    void lockStatus() {
        bool on = r.boolean();
        int32_t seconds = r.i32();
        raise(EVENT_LOCK_STATUS, {on, seconds});
        raise(EVENT_GAMESCENE_LOCK_STATUS, {on, seconds});
    }
    void setFreezingSkill() {
        int chair = r.chair();
        bool done = r.boolean();
        Json list = readList(r.count16(4), [&] { return r.u32(); });
        raise(EVENT_USE_RUNE_FROZEN, {chair, done, jsonValue(std::move(list))});
    }
    void addSummonFish() {
        int chair = r.chair();
        bool done = r.boolean();
        size_t n = r.count16(kFishRecordMin);
        for (size_t i = 0; i < n; ++i) raise(EVENT_USE_RUNE_SUMMON, {chair, done, readFishValue(r)});
    }
    void queryTimeLimitSkinTime() {
        Json map = Json::object();
        size_t n = r.count16(8);
        for (size_t i = 0; i < n; ++i) {
            uint32_t skin = r.u32();
            map[key(skin)] = r.i32();
        }
        raise(EVENT_QUERY_TIME_LIMIT_SKIN_TIME, {jsonValue(std::move(map))});
    }
    // The online-gift messages reach both the gift layer and its button.
    void setOnlineGiftCountdown() {
        r.u16();  // skipped
        int32_t seconds = r.i32();
        raise(EVENT_SET_ONLINEGIFT_COUNTDOWN, {seconds});
        raise(EVENT_SET_BTN_ONLINEGIFT_COUNTDOWN, {seconds});
    }
    void requestOnlineGiftInfo() {
        Json map = Json::object();
        size_t n = r.count16(6);
        for (size_t i = 0; i < n; ++i) {
            uint16_t gift = r.u16();
            map[key(gift)] = r.i32();
        }
        auto shared = jsonValue(std::move(map));
        raise(EVENT_REQUEST_ONLINEGIFT_INFO, {shared});
        raise(EVENT_REQUEST_BTN_ONLINEGIFT_INFO, {shared});
    }
    void receiveOnlineGift() {
        int gift = r.u16();
        int32_t wealth = r.i32();
        raise(EVENT_RECEIVE_ONLINEGIFT, {gift, wealth});
        raise(EVENT_RECEIVE_BTN_ONLINEGIFT, {gift, wealth});
    }
    void setAvailableOnlineGift() {
        int gift = r.u16();
        raise(EVENT_SET_AVAILABLE_ONLINEGIFT, {gift});
        raise(EVENT_SET_BTN_AVAILABLE_ONLINEGIFT, {gift});
    }

    // The decoder of an opcode, or null for one that is not ours.
    static Decoder of(uint16_t opcode) {
        using O = GameOpcode;
        using D = Decoding;
        static const std::map<uint16_t, Decoder> table = [] {
            const std::pair<uint16_t, Decoder> decoders[] = {
                {O::SUB_S_UPDATE_USER_WEALTH, &D::updateUserWealth},
                {O::SUB_S_CHANGE_CANNON, &D::changeCannon},
                {O::SUB_S_FIRE, &D::fire},
                {O::SUB_S_CATCH_FISH, &D::catchFish},
                {O::SUB_S_EXCHANGE_BOMB, &D::exchangeBomb},
                {O::SUB_S_USE_BOMB, &D::useBomb},
                {O::SUB_S_USE_RUNE, &D::useRune},
                {O::SUB_S_LOCK_FISH, &D::lockFish},
                {O::SUB_S_SET_CANNON_SKIN, &D::setCannonSkin},
                {O::SUB_S_SET_DOUBLE, &D::setDouble},
                {O::SUB_S_LAUNCH_BOMB, &D::launchBomb},
                {O::SUB_S_BOMB_EXPLODE, &D::bombExplode},
                {O::SUB_S_QUERY_SCENE_INFO, &D::querySceneInfo},
                {O::SUB_S_BOSS_SCENE_FINISH, &D::bossSceneFinish},
                {O::SUB_S_QUERY_SCORE_LOTTERY_INFO, &D::queryScoreLotteryInfo},
                {O::SUB_S_START_SCORE_LOTTERY, &D::startScoreLottery},
                {O::SUB_S_DOUBLE_SCORE_LOTTERY, &D::doubleScoreLottery},
                {O::SUB_S_END_SCORE_LOTTERY, &D::endScoreLottery},
                {O::SUB_S_QUERY_LOTTERY_CONFIG_INFO, &D::queryLotteryConfigInfo},
                {O::SUB_S_SWITCH_SCENE, &D::switchScene},
                {O::SUB_S_ADD_FISH, &D::fishes},
                {O::SUB_S_UPDATE_BOMB_SCORE, &D::updateBombScore},
                {O::SUB_S_USER_RUNE_INFO, &D::userRuneInfo},
                {O::SUB_S_START_FINAL_SKILL, &D::startFinalSkill},
                {O::SUB_S_FINAL_SKILL_CATCH_FISH, &D::finalSkillCatchFish},
                {O::SUB_S_END_FINAL_SKILL, &D::endFinalSkill},
                {O::SUB_S_SET_BONUS, &D::setBonus},
                {O::SUB_S_UNLOCK_BONUS, &D::unlockBonus},
                {O::SUB_S_START_FIELD_LOTTERY, &D::startFieldLottery},
                {O::SUB_S_END_FIELD_LOTTERY, &D::endFieldLottery},
                {O::SUB_S_FIELD_LOTTERY_INFO, &D::fieldLotteryInfo},
                {O::SUB_S_ROOM_POOL_WEALTH, &D::roomPoolWealth},
                {O::SUB_S_START_DRAGON_LOTTERY, &D::startDragonLottery},
                {O::SUB_S_END_DRAGON_LOTTERY, &D::endDragonLottery},
                {O::SUB_S_LOCK_STATUS, &D::lockStatus},
                {O::SUB_S_SET_FREEZING_SKILL, &D::setFreezingSkill},
                {O::SUB_S_ADD_SUMMON_FISH, &D::addSummonFish},
                {O::SUB_S_QUERY_TIME_LIMIT_SKIN_TIME, &D::queryTimeLimitSkinTime},
                {O::SUB_S_SET_ONLINEGIFT_COUNTDOWN, &D::setOnlineGiftCountdown},
                {O::SUB_S_REQUEST_ONLINEGIFT_INFO, &D::requestOnlineGiftInfo},
                {O::SUB_S_RECEIVE_ONLINEGIFT, &D::receiveOnlineGift},
                {O::SUB_S_SET_AVAILABLE_ONLINEGIFT, &D::setAvailableOnlineGift},
            };
            return std::map<uint16_t, Decoder>(std::begin(decoders), std::end(decoders));
        }();
        const auto it = table.find(opcode);
        return it == table.end() ? nullptr : it->second;
    }
};

void GameClient::handleGameMessage(const ClientPacket& packet) {
    const uint16_t opcode = packet.GetSubOpcode();
    if (!_initFinished) {
        GC_LOGD("game client: message {} before the scene message dropped", opcode);
        return;
    }
    const auto decode = Decoding::of(opcode);
    if (!decode) return;  // not ours: ignored
    MessageReader r(packet);
    Decoding decoding{*this, r, {}};
    try {
        (decoding.*decode)();
    } catch (const Malformed& e) {
        GC_WARN("game client: message {} dropped: {}", opcode, e.what());
        return;
    }
    const core::RefPtr<core::Ref> self(this);
    for (const auto& [id, args] : decoding.events) raiseEvent(id, args);
}

}  // namespace marlinor
