#include "app/local/LocalFishTable.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/Config/CannonConfig.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"
#include "marlinor/Game/views/FishPath.h"
#include "marlinor/Game/views/FishPathManager.h"
#include "runtime/game/ByteArchive.h"
#include "runtime/game/GameFrame.h"

namespace app {

using marlinor::GameOpcode;
using runtime::ByteArchive;
using runtime::ClientPacket;
using runtime::GameFrame;

namespace {

// Caps on what one client message may carry. The client fires one or three
// bullets a shot, and one net holds the fish of one physics step.
constexpr size_t kMaxBulletsPerShot = 3;
constexpr size_t kMaxLinkedFish = 64;
constexpr size_t kMaxNetFish = 64;
constexpr size_t kMaxRelatedFish = 64;
// Each seat's bullet indexes live in their own block of 2^24.
constexpr uint32_t kSeatBulletBlock = 1u << 24;

// A client message that is not what it claims: dropped as a whole.
struct Malformed {
    const char* what;
};

// Reads one client message; a short read, a count over its cap or bytes left
// over throw Malformed, so the table never acts on half a message.
class Reader {
public:
    explicit Reader(const ClientPacket& packet) : _a(std::span<const uint8_t>(packet.body())) {}

    bool boolean() { return check(_a.ReadBoolean()); }
    int16_t i16() { return check(_a.ReadInt16()); }
    uint16_t u16() { return check(_a.ReadUInt16()); }
    int32_t i32() { return check(_a.ReadInt32()); }
    uint32_t u32() { return check(_a.ReadUInt32()); }
    float single() { return check(_a.ReadSingle()); }
    size_t count(size_t cap, size_t entryBytes) {
        size_t n = u16();
        if (n > cap) throw Malformed{"count over its cap"};
        if (n * entryBytes > _a.remaining()) throw Malformed{"count larger than what is left"};
        return n;
    }
    void end() {
        if (_a.remaining() != 0) throw Malformed{"bytes after the message"};
    }

private:
    template <class T>
    T check(T value) {
        if (_a.failed()) throw Malformed{"cut short"};
        return value;
    }
    ByteArchive _a;
};

template <class Body>
core::RefPtr<ClientPacket> makePacket(uint16_t opcode, Body body) {
    auto packet = core::make<ClientPacket>(0, 0, opcode);
    ByteArchive archive(*packet, ByteArchive::ENCODE_GB2312);
    body(archive);
    return packet;
}

uint32_t wireWealth(int64_t wealth) {
    return static_cast<uint32_t>(std::clamp<int64_t>(wealth, 0, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

// ---- settings ----

LocalFishTable::Settings LocalFishTable::Settings::fromShippedTables() {
    Settings s;
    for (const auto& [type, monster] : marlinor::MonsterConfig::getMonsters()) s.fishTimes[type] = monster.times;
    for (int level = 0; level < marlinor::CannonConfig::levelCount(); ++level)
        s.cannonTimes.push_back(marlinor::CannonConfig::getTimes(level));
    for (const auto& [id, bomb] : marlinor::BombConfig::getBombs()) s.bombValues[id] = bomb.bombValue;
    auto bytes = engine::FileUtils::getInstance()->getDataFromFile(marlinor::FishPathManager::kPathFile);
    s.pathIndexes = readPathIndexes(bytes);
    if (s.pathIndexes.empty())
        GC_WARN("local fish table: no paths in {}, no fish will swim", marlinor::FishPathManager::kPathFile);
    return s;
}

std::vector<int32_t> LocalFishTable::readPathIndexes(std::span<const uint8_t> bytes) {
    ByteArchive a(bytes);
    a.ReadInt32();  // header
    size_t n = a.ReadUInt16();
    if (a.failed() || n * marlinor::FishPath::kMinRecordBytes > a.remaining()) return {};
    std::vector<int32_t> indexes;
    for (size_t i = 0; i < n; ++i) {
        marlinor::FishPath path;
        if (!path.loadFromBuffer(a)) return {};
        indexes.push_back(path._index);
    }
    return indexes;
}

// ---- the table ----

LocalFishTable::LocalFishTable(Settings settings, int64_t userId, std::string nickName, int64_t wealth)
    : _settings(std::move(settings)) {
    for (const auto& [type, times] : _settings.fishTimes)
        if (times > 0 && type < marlinor::MonsterConfig::SpecialType) _spawnTypes.push_back(type);
    auto me = core::make<runtime::GameUser>();
    me->id = userId;
    me->nickName = std::move(nickName);
    me->wealth = wealth;
    me->chairId = 0;
    _startWealth = wealth;
    setMyself(me);
    _table.seat(0, me);
    _poller = core::theFrameInbox().addPoller([this] { update(); });
}

LocalFishTable::~LocalFishTable() { core::theFrameInbox().removePoller(_poller); }

void LocalFishTable::setWealthListener(std::function<void(int64_t, int64_t)> listener) {
    _wealthListener = std::move(listener);
}

int64_t LocalFishTable::wealth() const { return myself() ? myself()->wealth : 0; }
bool LocalFishTable::seated() const { return myself() && _table.GetChair(myself()->GetChairId()) == myself(); }
uint16_t LocalFishTable::chair() const { return myself() ? myself()->GetChairId() : 0; }

void LocalFishTable::raiseGame(core::RefPtr<ClientPacket> packet) {
    if (auto* f = frame()) f->raise(GameFrame::EVENT_GAME_OPCODE, {core::Value(std::move(packet))});
}

void LocalFishTable::raiseScene(core::RefPtr<ClientPacket> packet) {
    if (auto* f = frame()) f->raise(GameFrame::EVENT_GAME_SCENE_OPCODE, {core::Value(std::move(packet))});
}

void LocalFishTable::changeWealth(int64_t delta) {
    if (!myself() || delta == 0) return;
    myself()->wealth += delta;
    if (_wealthListener) _wealthListener(myself()->wealth, delta);
}

void LocalFishTable::sendWealth() {
    raiseGame(makePacket(GameOpcode::SUB_S_UPDATE_USER_WEALTH, [&](ByteArchive& a) {
        a.WriteUInt16(chair());
        a.WriteUInt32(wireWealth(wealth()));
    }));
}

namespace {
// A fish record: one path of the route, no offset, no wait, no effect.
void writeFish(ByteArchive& a, uint32_t index, int type, int32_t pathIdx, int dir) {
    a.WriteUInt32(index);
    a.WriteInt16(static_cast<int16_t>(type));
    if (type >= marlinor::MonsterConfig::BossType) return;
    a.WriteUInt16(1);
    a.WriteInt32(pathIdx);
    a.WriteInt16(static_cast<int16_t>(dir));
    a.WriteInt16(0);
    a.WriteInt16(0);
    a.WriteUInt32(0);
    a.WriteInt16(static_cast<int16_t>(marlinor::MonsterConfig::EffectType::NORMAL));
}
}  // namespace

void LocalFishTable::sendFrameInit(bool /*lookOn*/, const ClientPacket* /*packet*/) {
    auto* me = myself();
    if (!me) return;
    if (!seated()) {
        me->chairId = 0;
        _table.seat(0, core::RefPtr<runtime::GameUser>(me));
    }
    if (auto* f = frame()) f->raise(GameFrame::EVENT_USER_COME, {core::Value(core::RefPtr<runtime::GameUser>(me))});
    const double now = core::theClock().now();
    if (!_playing) {
        _playing = true;
        _nextSpawnAt = now;
        _nextSwitchAt = now + _settings.sceneSeconds;
    }
    // Fish already alive are not re-sent: the scene message starts a fresh field.
    _fish.clear();
    const int64_t minTimes =
        _settings.cannonTimes.empty()
            ? 1
            : std::max<int64_t>(1, *std::min_element(_settings.cannonTimes.begin(), _settings.cannonTimes.end()));
    const int64_t maxTimes = _settings.cannonTimes.empty()
                                 ? 1
                                 : *std::max_element(_settings.cannonTimes.begin(), _settings.cannonTimes.end());
    raiseScene(makePacket(0, [&](ByteArchive& a) {
        a.WriteUInt32(0);  // package version: any app accepts it
        a.WriteInt32(_settings.sessionId);
        a.WriteInt32(_settings.sceneIndex);
        a.WriteUInt16(0);
        a.WriteUInt16(static_cast<uint16_t>(std::clamp<int64_t>(maxTimes, 0, 65535)));
        a.WriteUInt16(static_cast<uint16_t>(std::clamp<int64_t>(minTimes, 0, 65535)));
        for (uint16_t c = 0; c < runtime::GameTable::CHAIR_COUNT; ++c) {
            a.WriteInt16(c == chair() ? _cannonLevel : 0);
            a.WriteUInt32(0);
            a.WriteBoolean(false);
        }
        a.WriteUInt16(0);       // no cool-downs
        a.WriteUInt16(0);       // hit-rate level
        a.WriteBoolean(false);  // no room bonus pool
    }));
}

void LocalFishTable::sendForceStandUp() {
    auto* me = myself();
    if (!me) return;
    _playing = false;
    _fish.clear();
    _bullets.clear();
    _pendingBomb.reset();
    core::RefPtr<runtime::GameUser> keep(me);
    // The table's ledger, for whoever checks a session's wealth afterwards
    // (amounts only: nothing secret is in it).
    GC_LOG("local fish table: user {} stood up: wealth {} at the start, spent {}, paid {}, wealth {} now", me->id,
           _startWealth, _spent, _paid, me->wealth);
    if (seated()) _table.clear(me->GetChairId());
    if (auto* f = frame()) f->raise(GameFrame::EVENT_USER_LEFT, {core::Value(keep)});
}

void LocalFishTable::sendGamePacket(const ClientPacket& packet) {
    const uint16_t opcode = packet.GetSubOpcode();
    if (!_playing || !seated()) {
        GC_LOG("local fish table: message {} with nobody playing dropped", opcode);
        return;
    }
    try {
        switch (opcode) {
            case GameOpcode::SUB_C_FIRE:
                onFire(packet);
                break;
            case GameOpcode::SUB_C_CATCH_FISH:
                onCatch(packet);
                break;
            case GameOpcode::SUB_C_CHANGE_CANNON:
                onChangeCannon(packet);
                break;
            case GameOpcode::SUB_C_LOCK_FISH:
                onLockFish(packet);
                break;
            case GameOpcode::SUB_C_USE_BOMB:
                onUseBomb(packet);
                break;
            case GameOpcode::SUB_C_LAUNCH_BOMB:
                onLaunchBomb(packet);
                break;
            case GameOpcode::SUB_C_QUERY_SCENE_INFO:
                if (!packet.body().empty()) throw Malformed{"bytes after the message"};
                onQuerySceneInfo();
                break;
            default:
                GC_LOGD("local fish table: message {} not simulated", opcode);
                break;
        }
    } catch (const Malformed& e) {
        GC_WARN("local fish table: message {} dropped: {}", opcode, e.what);
    }
}

void LocalFishTable::onFire(const ClientPacket& packet) {
    Reader r(packet);
    const size_t n = r.count(kMaxBulletsPerShot, 4);
    std::vector<int32_t> bullets;
    for (size_t i = 0; i < n; ++i) bullets.push_back(r.i32());
    const float rotation = r.single();
    const float distance = r.single();
    const int32_t target = r.i32();
    const size_t m = r.count(kMaxLinkedFish, 4);
    std::vector<int32_t> linked;
    for (size_t i = 0; i < m; ++i) linked.push_back(r.i32());
    r.end();
    if (n == 0) throw Malformed{"a shot of no bullet"};
    for (int32_t b : bullets) {
        const auto index = static_cast<uint32_t>(b);
        if (index / kSeatBulletBlock != chair()) throw Malformed{"a bullet of another seat"};
        for (const auto& open : _bullets)
            if (open.index == index) throw Malformed{"a bullet already in flight"};
    }
    const auto level = static_cast<size_t>(_cannonLevel);
    const int64_t cost = level < _settings.cannonTimes.size() ? _settings.cannonTimes[level] : 0;
    const int64_t total = cost * static_cast<int64_t>(n);
    if (cost <= 0 || wealth() < total) {
        GC_LOG("local fish table: shot of {} refused, wealth {}", total, wealth());
        sendWealth();
        return;
    }
    changeWealth(-total);
    _spent += total;
    for (int32_t b : bullets) {
        _bullets.push_back({static_cast<uint32_t>(b), cost});
        if (_bullets.size() > _settings.maxOpenBullets) _bullets.pop_front();
    }
    raiseGame(makePacket(GameOpcode::SUB_S_FIRE, [&](ByteArchive& a) {
        a.WriteUInt16(chair());
        a.WriteSingle(rotation);
        a.WriteUInt32(wireWealth(wealth()));
        a.WriteInt32(0);
        a.WriteUInt16(static_cast<uint16_t>(n));
        for (int32_t b : bullets) a.WriteInt32(b);
        a.WriteSingle(distance);
        a.WriteInt32(target);
        a.WriteUInt16(static_cast<uint16_t>(m));
        for (int32_t l : linked) a.WriteInt32(l);
    }));
}

void LocalFishTable::onCatch(const ClientPacket& packet) {
    Reader r(packet);
    const uint32_t bulletIndex = r.u32();
    const size_t f = r.count(kMaxNetFish, 6);
    std::vector<uint32_t> netted;
    for (size_t i = 0; i < f; ++i) {
        netted.push_back(r.u32());
        const size_t related = r.count(kMaxRelatedFish, 4);
        for (size_t j = 0; j < related; ++j) r.u32();  // the table decides each fish by itself
    }
    r.end();
    auto bullet =
        std::find_if(_bullets.begin(), _bullets.end(), [&](const Bullet& b) { return b.index == bulletIndex; });
    if (bullet == _bullets.end()) throw Malformed{"a net of no open bullet"};
    const int64_t cost = bullet->cost;
    _bullets.erase(bullet);

    struct Caught {
        Fish fish;
        int64_t value;
    };
    std::vector<Caught> caught;
    // The stake is shared by the net's live fish: each is caught with odds
    // rate / (multiple x live fish), so a net gives back the return rate of
    // its stake on average however many fish it holds.
    std::vector<uint32_t> live;
    for (uint32_t index : netted)
        if (_fish.count(index) && std::find(live.begin(), live.end(), index) == live.end()) live.push_back(index);
    for (uint32_t index : live) {
        auto it = _fish.find(index);
        const double odds = std::min(
            1.0, _settings.returnRate / (static_cast<double>(it->second.times) * static_cast<double>(live.size())));
        if (core::theRandom().unit() >= odds) continue;
        caught.push_back({it->second, it->second.times * cost});
        _fish.erase(it);
    }
    if (caught.empty()) return;
    int64_t total = 0;
    for (const auto& c : caught) total += c.value;
    raiseGame(makePacket(GameOpcode::SUB_S_CATCH_FISH, [&](ByteArchive& a) {
        a.WriteUInt16(chair());
        a.WriteUInt32(0);
        a.WriteInt32(static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
        a.WriteUInt32(0);
        a.WriteUInt16(static_cast<uint16_t>(caught.size()));
        for (const auto& c : caught) {
            a.WriteUInt32(c.fish.index);
            a.WriteInt16(static_cast<int16_t>(c.fish.type));
            a.WriteInt16(static_cast<int16_t>(marlinor::MonsterConfig::EffectType::NORMAL));
            a.WriteUInt32(wireWealth(c.value));
            a.WriteUInt32(0);  // no cannon bonus
            a.WriteUInt16(0);  // no items
            a.WriteUInt16(0);  // no related fish
        }
        a.WriteBoolean(false);
    }));
    changeWealth(total);
    _paid += total;
    sendWealth();
}

void LocalFishTable::onChangeCannon(const ClientPacket& packet) {
    Reader r(packet);
    const int16_t level = r.i16();
    r.end();
    if (level < 0 || static_cast<size_t>(level) >= _settings.cannonTimes.size() ||
        _settings.cannonTimes[static_cast<size_t>(level)] <= 0)
        throw Malformed{"no such cannon level"};
    _cannonLevel = level;
    raiseGame(makePacket(GameOpcode::SUB_S_CHANGE_CANNON, [&](ByteArchive& a) {
        a.WriteUInt16(chair());
        a.WriteInt16(level);
    }));
}

void LocalFishTable::onLockFish(const ClientPacket& packet) {
    Reader r(packet);
    const uint32_t index = r.u32();
    r.end();
    if (index != 0 && !_fish.count(index)) return;  // the fish has gone: nothing to lock
    raiseGame(makePacket(GameOpcode::SUB_S_LOCK_FISH, [&](ByteArchive& a) {
        a.WriteUInt16(chair());
        a.WriteUInt32(index);
    }));
}

void LocalFishTable::onUseBomb(const ClientPacket& packet) {
    Reader r(packet);
    const uint32_t bombId = r.u32();
    r.end();
    if (!_settings.bombValues.count(bombId)) throw Malformed{"no such bomb"};
    if (_pendingBomb) throw Malformed{"a bomb is already waiting"};
    _pendingBomb = bombId;
    raiseGame(makePacket(GameOpcode::SUB_S_USE_BOMB, [&](ByteArchive& a) {
        a.WriteUInt16(chair());
        a.WriteUInt32(bombId);
        a.WriteInt32(0);
    }));
}

void LocalFishTable::onLaunchBomb(const ClientPacket& packet) {
    Reader r(packet);
    const uint32_t target = r.u32();
    r.end();
    if (!_pendingBomb) throw Malformed{"no bomb waiting"};
    const int64_t bombId = *_pendingBomb;
    _pendingBomb.reset();
    const int64_t value = std::max<int64_t>(0, _settings.bombValues[bombId]);
    _fish.erase(target);
    raiseGame(makePacket(GameOpcode::SUB_S_LAUNCH_BOMB, [&](ByteArchive& a) {
        a.WriteUInt16(chair());
        a.WriteUInt32(0);
    }));
    raiseGame(makePacket(GameOpcode::SUB_S_BOMB_EXPLODE, [&](ByteArchive& a) {
        a.WriteUInt16(chair());
        a.WriteInt32(static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max())));
        a.WriteUInt32(static_cast<uint32_t>(bombId));
        a.WriteUInt32(target);
    }));
    changeWealth(value);
    _paid += value;
    sendWealth();
}

void LocalFishTable::onQuerySceneInfo() {
    // The field restarts from what the client is told: fish swim their routes again.
    raiseGame(makePacket(GameOpcode::SUB_S_QUERY_SCENE_INFO, [&](ByteArchive& a) {
        a.WriteUInt16(static_cast<uint16_t>(_settings.sceneIndex));
        a.WriteUInt16(0);
    }));
    _fish.clear();
}

// ---- the table's own time ----

void LocalFishTable::update() {
    if (!_playing || !frame()) return;
    const double now = core::theClock().now();
    for (auto it = _fish.begin(); it != _fish.end();) {
        if (now - it->second.bornAt > _settings.fishLifeSeconds)
            it = _fish.erase(it);
        else
            ++it;
    }
    if (_settings.sceneSeconds > 0 && now >= _nextSwitchAt) {
        _nextSwitchAt = now + _settings.sceneSeconds;
        switchScene();
    }
    if (now >= _nextSpawnAt) {
        _nextSpawnAt = now + std::max(0.05, _settings.spawnSeconds);
        spawn(now);
    }
}

void LocalFishTable::spawn(double now) {
    if (_spawnTypes.empty() || _settings.pathIndexes.empty()) return;
    auto& random = core::theRandom();
    const int type = _spawnTypes[static_cast<size_t>(random.between(0, static_cast<int64_t>(_spawnTypes.size()) - 1))];
    const int64_t wanted = random.between(1, std::max(1, _settings.fishPerSpawnMax));
    const int64_t room = static_cast<int64_t>(_settings.maxFish) - static_cast<int64_t>(_fish.size());
    const int64_t count = std::min(wanted, room);
    if (count <= 0) return;
    struct Spawned {
        Fish fish;
        int32_t path;
        int dir;
    };
    std::vector<Spawned> spawned;
    for (int64_t i = 0; i < count; ++i) {
        Fish fish{_nextFishIndex++, type, _settings.fishTimes[type], now};
        if (_nextFishIndex == 0) _nextFishIndex = 1;  // 0 means "no fish" on the wire
        const auto& paths = _settings.pathIndexes;
        const int32_t path = paths[static_cast<size_t>(random.between(0, static_cast<int64_t>(paths.size()) - 1))];
        spawned.push_back({fish, path, static_cast<int>(random.between(0, 3))});
        _fish[fish.index] = fish;
    }
    raiseGame(makePacket(GameOpcode::SUB_S_ADD_FISH, [&](ByteArchive& a) {
        a.WriteUInt16(static_cast<uint16_t>(spawned.size()));
        for (const auto& s : spawned) writeFish(a, s.fish.index, s.fish.type, s.path, s.dir);
    }));
}

void LocalFishTable::switchScene() {
    const int32_t count = std::max(1, _settings.sceneCount);
    _settings.sceneIndex = (_settings.sceneIndex + 1) % count;
    _fish.clear();
    raiseGame(makePacket(GameOpcode::SUB_S_SWITCH_SCENE,
                         [&](ByteArchive& a) { a.WriteUInt16(static_cast<uint16_t>(_settings.sceneIndex)); }));
}

}  // namespace app
