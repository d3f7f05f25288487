/*
 * Plays the server's side of one fish table inside the client: it takes the game's packets,
 * applies them and raises the answers as frame events. sendFrameInit opens play and sends the
 * scene, sendGamePacket routes each message to its handler, and a poller runs update for ageing,
 * scene switches and spawning. Wealth changes in the ledger first; changeWealth then carries it to
 * the user record and sendWealth to the client. Lotteries, runes, skins and the like sit in helper
 * objects. fire and net take a chair, so they are not tied to the user's own seat.
 */
#include "app/local/LocalFishTable.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/local/LocalTableDragon.h"
#include "app/local/LocalTableHitrate.h"
#include "app/local/LocalTablePlayers.h"
#include "app/local/LocalTableRoomLottery.h"
#include "app/local/LocalTableOnlineGift.h"
#include "app/local/LocalTableRunes.h"
#include "app/local/LocalTableSkins.h"
#include "app/local/LocalTableScoreLottery.h"
#include "app/local/LocalTableWire.h"
#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/Config/CannonConfig.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"
#include "marlinor/Game/views/field/FishPath.h"
#include "marlinor/Game/views/field/FishPathManager.h"
#include "runtime/game/ByteArchive.h"
#include "runtime/game/GameFrame.h"

namespace app {

using marlinor::GameOpcode;
using runtime::ByteArchive;
using runtime::ClientPacket;
using runtime::GameFrame;
using table::makePacket;
using table::Malformed;
using table::Reader;
using table::wireWealth;

namespace {

// Caps on what one client message may carry. The client fires one or three
// bullets a shot, and one net holds the fish of one physics step.
constexpr size_t kMaxBulletsPerShot = 3;
constexpr size_t kMaxLinkedFish = 64;
constexpr size_t kMaxNetFish = 64;
constexpr size_t kMaxRelatedFish = 64;
// Each seat's bullet indexes live in their own block of 2^24.
constexpr uint32_t kSeatBulletBlock = 1u << 24;

// A fish record: one path of the route, no offset, no wait, no effect.
void writeFish(ByteArchive& a, uint32_t index, int type, int32_t pathIdx, int dir) {
    a.WriteUInt32(index);
    a.WriteInt16(static_cast<int16_t>(type));
    // From BossType up a record ends after index and type. The fields below follow only for lower
    // type numbers, so whoever reads the record has to make the same distinction.
    if (type >= marlinor::MonsterConfig::BossType) return;
    a.WriteUInt16(1);
    a.WriteInt32(pathIdx);
    a.WriteInt16(static_cast<int16_t>(dir));
    a.WriteInt16(0);
    a.WriteInt16(0);
    a.WriteUInt32(0);
    a.WriteInt16(static_cast<int16_t>(marlinor::MonsterConfig::EffectType::NORMAL));
}

// A size of 0 would ask for the range 0 to -1, so callers make sure first that the list is not
// empty.
int64_t pickIndex(size_t size) { return core::theRandom().between(0, static_cast<int64_t>(size) - 1); }

}  // namespace

// ---- settings ----

LocalFishTable::Settings LocalFishTable::Settings::fromShippedTables() {
    Settings s;
    for (const auto& [type, monster] : marlinor::MonsterConfig::getMonsters()) s.fishTimes[type] = monster.times;
    // Filled in level order, because fire and changeCannon use the cannon level as the place in
    // this list.
    for (int level = 0; level < marlinor::CannonConfig::levelCount(); ++level)
        s.cannonTimes.push_back(marlinor::CannonConfig::getTimes(level));
    for (const auto& [id, bomb] : marlinor::BombConfig::getBombs()) s.bombValues[id] = bomb.bombValue;
    auto bytes = engine::FileUtils::getInstance()->getDataFromFile(marlinor::FishPathManager::kPathFile);
    s.pathIndexes = readPathIndexes(bytes);
    // An empty list is not fatal: spawn and summonFish return early on it, and the rest of the
    // table works on.
    if (s.pathIndexes.empty())
        GC_WARN("local fish table: no paths in {}, no fish will swim", marlinor::FishPathManager::kPathFile);
    s.rules = LocalTableRules::fromShippedTables();
    return s;
}

std::vector<int32_t> LocalFishTable::readPathIndexes(std::span<const uint8_t> bytes) {
    ByteArchive a(bytes);
    a.ReadInt32();  // header
    size_t n = a.ReadUInt16();
    // The count is held against the bytes that are left before any record is read, so a count too
    // large for the data ends here and not halfway through the loop.
    if (a.failed() || n * marlinor::FishPath::kMinRecordBytes > a.remaining()) return {};
    std::vector<int32_t> indexes;
    for (size_t i = 0; i < n; ++i) {
        marlinor::FishPath path;
        // One unreadable record discards the whole list, including the paths read before it.
        if (!path.loadFromBuffer(a)) return {};
        indexes.push_back(path._index);
    }
    return indexes;
}

// ---- the table ----

LocalFishTable::LocalFishTable(Settings settings, int64_t userId, std::string nickName, int64_t wealth)
    : _settings(std::move(settings)) {
    // net reads the rate from _settings alone, so a rate given by the rules is copied over it
    // here.
    if (_settings.rules.returnRate) _settings.returnRate = *_settings.rules.returnRate;
    for (const auto& [type, times] : _settings.fishTimes)
        if (times > 0 && type < marlinor::MonsterConfig::SpecialType) _spawnTypes.push_back(type);
    auto me = core::make<runtime::GameUser>();
    me->id = userId;
    me->nickName = std::move(nickName);
    me->wealth = wealth;
    me->chairId = kOwnChair;
    setMyself(me);
    // A seat is entered in three places that must agree: the table's chair, the seat slot and the
    // ledger. pay ignores a chair the table does not hold, and changeWealth ignores a slot without
    // a user.
    _table.seat(kOwnChair, me);
    _seats[kOwnChair].user = me;
    _ledger.open(kOwnChair, wealth);
    const LocalTableRules& rules = _settings.rules;
    LocalTableContext& context = *this;
    _hitrate = std::make_unique<LocalTableHitrate>(context, rules.hitrate);
    _runes = std::make_unique<LocalTableRunes>(context, rules);
    _scoreLottery = std::make_unique<LocalTableScoreLottery>(context, rules.scoreLottery);
    _dragon = std::make_unique<LocalTableDragon>(context, rules.dragon);
    _roomLottery = std::make_unique<LocalTableRoomLottery>(context, rules.roomLottery);
    _players = std::make_unique<LocalTablePlayers>(*this, rules.players);
    _skins = std::make_unique<LocalTableSkins>(context, rules.skins);
    _onlineGift = std::make_unique<LocalTableOnlineGift>(context, rules.onlineGift);
    // Registered last, because update calls into several of the helpers built above.
    _poller = core::theFrameInbox().addPoller([this] { update(); });
}

// The poller holds a plain this; left in the inbox, it would be called on a destroyed table.
LocalFishTable::~LocalFishTable() { core::theFrameInbox().removePoller(_poller); }

void LocalFishTable::setWealthListener(std::function<void(int64_t, int64_t)> listener) {
    _wealthListener = std::move(listener);
}

void LocalFishTable::setVipLevel(std::function<int64_t()> level) { _onlineGift->setVipLevel(std::move(level)); }

int64_t LocalFishTable::wealth() const { return myself() ? myself()->wealth : 0; }
// The user record may exist while the chair is empty. sendFrameInit relies on this difference to
// seat the user again.
bool LocalFishTable::seated() const { return myself() && _table.GetChair(kOwnChair) == myself(); }
bool LocalFishTable::taken(uint16_t chair) const { return _table.GetChair(chair) != nullptr; }
double LocalFishTable::now() const { return core::theClock().now(); }

std::string LocalFishTable::nickName(uint16_t chair) const {
    const auto* user = _table.GetChair(chair);
    return user ? user->GetNickName() : std::string();
}

bool LocalFishTable::inLottery(uint16_t chair) const {
    return _dragon->running(chair) || _roomLottery->running(chair) || _scoreLottery->drawing(chair);
}

int16_t LocalFishTable::cannonLevel(uint16_t chair) const {
    return chair < _seats.size() ? _seats[chair].cannonLevel : 0;
}

std::vector<uint32_t> LocalFishTable::liveFish() const {
    std::vector<uint32_t> out;
    for (const auto& [index, fish] : _fish) out.push_back(index);
    return out;
}

void LocalFishTable::raiseGame(core::RefPtr<ClientPacket> packet) {
    // With no frame attached the packet is dropped without notice, while the change of state that
    // led to it stands.
    if (auto* f = frame()) f->raise(GameFrame::EVENT_GAME_OPCODE, {core::Value(std::move(packet))});
}

void LocalFishTable::raiseScene(core::RefPtr<ClientPacket> packet) {
    if (auto* f = frame()) f->raise(GameFrame::EVENT_GAME_SCENE_OPCODE, {core::Value(std::move(packet))});
}

// The ledger holds the truth; the seat's user record and, for the user, the
// wealth listener follow it.
void LocalFishTable::changeWealth(uint16_t chair, int64_t delta) {
    // The ledger has to be charged or paid before this call, since delta is only reported, not
    // applied. After a shot of 100 that leaves 900, the user record is set to 900 and the listener
    // gets 900 and -100.
    if (chair >= _seats.size() || !_seats[chair].user || delta == 0) return;
    _seats[chair].user->wealth = _ledger.wealth(chair);
    if (chair == kOwnChair && _wealthListener) _wealthListener(_ledger.wealth(chair), delta);
}

// Credits a seat in a fixed order: ledger, then user record and listener, then the message to the
// client, which reads its balance from the ledger. Amounts of 0 or less end here without a
// message, so a caller that needs one anyway must send it, as launchBomb does.
void LocalFishTable::pay(uint16_t chair, int64_t amount, LocalTableLedger::Payout kind) {
    if (amount <= 0 || !taken(chair)) return;
    _ledger.pay(chair, amount, kind);
    changeWealth(chair, amount);
    sendWealth(chair);
}

void LocalFishTable::sendWealth(uint16_t chair) {
    raiseGame(makePacket(GameOpcode::SUB_S_UPDATE_USER_WEALTH, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteUInt32(wireWealth(_ledger.wealth(chair)));
    }));
}

// May be called repeatedly. The user is seated again if the chair was emptied, and the timers are
// set only if play was not under way, but the field is emptied and the scene sent on each call.
void LocalFishTable::sendFrameInit(bool /*lookOn*/, const ClientPacket* /*packet*/) {
    auto* me = myself();
    if (!me) return;
    if (!seated()) {
        me->chairId = kOwnChair;
        _table.seat(kOwnChair, core::RefPtr<runtime::GameUser>(me));
        _seats[kOwnChair].user = core::RefPtr<runtime::GameUser>(me);
    }
    if (auto* f = frame()) {
        f->raise(GameFrame::EVENT_USER_COME, {core::Value(core::RefPtr<runtime::GameUser>(me))});
        for (uint16_t c = 0; c < _seats.size(); ++c)
            if (c != kOwnChair && _seats[c].user) f->raise(GameFrame::EVENT_USER_COME, {core::Value(_seats[c].user)});
    }
    if (!_playing) {
        _playing = true;
        // Due at once, so the next update with a frame puts the first fish in the water without
        // waiting for an interval.
        _nextSpawnAt = now();
        _nextSwitchAt = now() + _settings.sceneSeconds;
    }
    // Fish already alive are not re-sent: the scene message starts a fresh field.
    _fish.clear();
    // Comes before sendScene, which asks this helper for the skin of each chair.
    _skins->start();
    sendScene();
    _onlineGift->start();
    _scoreLottery->sendConfig();
    _scoreLottery->sendScore();
    _roomLottery->sendPool();
}

void LocalFishTable::sendScene() {
    const auto& times = _settings.cannonTimes;
    // Without any cannon levels both ends are 1. Otherwise the minimum is raised to at least 1.
    const int64_t minTimes = times.empty() ? 1 : std::max<int64_t>(1, *std::min_element(times.begin(), times.end()));
    const int64_t maxTimes = times.empty() ? 1 : *std::max_element(times.begin(), times.end());
    const auto& runes = _settings.rules.runes;
    // The order and width of these writes are the message format. Fields carry no names, so one
    // added, moved or resized shifts all that follow it.
    raiseScene(makePacket(0, [&](ByteArchive& a) {
        a.WriteUInt32(0);  // package version: any app accepts it
        a.WriteInt32(_settings.sessionId);
        a.WriteInt32(_settings.sceneIndex);
        a.WriteUInt16(0);
        // The field has 16 bits: a multiple of 100000 goes out as 65535, where a bare cast would
        // wrap it to 34464.
        a.WriteUInt16(static_cast<uint16_t>(std::clamp<int64_t>(maxTimes, 0, 65535)));
        a.WriteUInt16(static_cast<uint16_t>(std::clamp<int64_t>(minTimes, 0, 65535)));
        // Empty chairs get an entry too, with cannon level 0, so an entry's position is its chair
        // number.
        for (uint16_t c = 0; c < runtime::GameTable::CHAIR_COUNT; ++c) {
            a.WriteInt16(taken(c) ? _seats[c].cannonLevel : 0);
            a.WriteUInt32(_skins->skinOf(c));
            a.WriteBoolean(_runes->isDouble(c));
        }
        // The runes' cool-downs and lasting times, which overwrite the client's rune table.
        a.WriteUInt16(static_cast<uint16_t>(runes.size()));
        for (const auto& [id, rune] : runes) {
            a.WriteUInt32(static_cast<uint32_t>(id));
            // The clamp comes before the cast because a negative time would turn into a huge
            // unsigned one: -1 would be sent as 4294967295.
            a.WriteUInt32(static_cast<uint32_t>(std::clamp<int64_t>(rune.cdMs, 0, UINT32_MAX)));
            a.WriteUInt32(static_cast<uint32_t>(std::clamp<int64_t>(rune.lastingMs, 0, UINT32_MAX)));
        }
        a.WriteUInt16(static_cast<uint16_t>(_hitrate->unlocked()));
        a.WriteBoolean(_roomLottery->enabled());
    }));
}

void LocalFishTable::sendForceStandUp() {
    auto* me = myself();
    if (!me) return;
    // Holds the user through the whole method, as the event at the end still needs the record
    // after the chair has let go of it.
    core::RefPtr<runtime::GameUser> keep(me);
    // Whatever the user's lotteries still hold is paid before the user goes.
    _scoreLottery->seatLeft(kOwnChair);
    _dragon->seatLeft(kOwnChair);
    _roomLottery->seatLeft(kOwnChair);
    _playing = false;
    _fish.clear();
    _seats[kOwnChair].bullets.clear();
    _seats[kOwnChair].pendingBomb.reset();
    _players->tableClosed();
    // Placed after the lotteries have paid, so their prizes are in the totals, and before the
    // chair is cleared, because logLedger takes the user's id from there.
    logLedger(kOwnChair);
    // Only the chair is emptied. The seat slot keeps its user and the ledger its account, so a
    // later sendFrameInit carries on with the same wealth.
    if (seated()) _table.clear(kOwnChair);
    if (auto* f = frame()) f->raise(GameFrame::EVENT_USER_LEFT, {core::Value(keep)});
}

// The seat's books, for whoever checks a session's wealth afterwards
// (amounts only: nothing secret is in it).
void LocalFishTable::logLedger(uint16_t chair) const {
    const auto& a = _ledger.account(chair);
    const auto* user = _table.GetChair(chair);
    using L = LocalTableLedger;
    GC_LOG(
        "local fish table: user {} stood up: wealth {} at the start, spent {}, paid {}, wealth {} now; "
        "prizes: score lottery {}, gold dragon {}, room lottery {}",
        user ? user->GetId() : 0, a.start, a.spent, a.paid, a.wealth, _ledger.paidBy(chair, L::ScoreLottery),
        _ledger.paidBy(chair, L::GoldDragon), _ledger.paidBy(chair, L::RoomLottery));
}

void LocalFishTable::sendGamePacket(const ClientPacket& packet) {
    const uint16_t opcode = packet.GetSubOpcode();
    if (!_playing || !seated()) {
        GC_LOG("local fish table: message {} with nobody playing dropped", opcode);
        return;
    }
    // A Malformed from any handler drops that one message and play goes on. Nothing is rolled
    // back, which is why the handlers here finish their checks before they change the table.
    try {
        dispatch(opcode, packet);
    } catch (const Malformed& e) {
        GC_WARN("local fish table: message {} dropped: {}", opcode, e.what());
    }
}

void LocalFishTable::dispatch(uint16_t opcode, const ClientPacket& packet) {
    const uint16_t me = kOwnChair;
    // The lotteries' messages carry no body: one action of the seat each.
    using Action = void (*)(LocalFishTable&, uint16_t);
    // Built once, on the first call. The lambdas capture nothing, which lets them be stored as
    // plain function pointers; the table comes in as an argument instead.
    static const std::map<uint16_t, Action> bodiless = {
        {GameOpcode::SUB_C_START_SCORE_LOTTERY, [](LocalFishTable& t, uint16_t c) { t._scoreLottery->start(c); }},
        {GameOpcode::SUB_C_DOUBLE_SCORE_LOTTERY, [](LocalFishTable& t, uint16_t c) { t._scoreLottery->doubleUp(c); }},
        {GameOpcode::SUB_C_END_SCORE_LOTTERY, [](LocalFishTable& t, uint16_t c) { t._scoreLottery->end(c); }},
        {GameOpcode::SUB_C_END_DRAGON_LOTTERY, [](LocalFishTable& t, uint16_t c) { t._dragon->end(c); }},
        {GameOpcode::SUB_C_END_FIELD_LOTTERY, [](LocalFishTable& t, uint16_t c) { t._roomLottery->end(c); }},
        {GameOpcode::SUB_C_REQUEST_ROOM_LOTTERY_RESULT,
         [](LocalFishTable& t, uint16_t c) { t._roomLottery->sendRecords(c); }},
    };
    if (auto it = bodiless.find(opcode); it != bodiless.end()) {
        table::expectEmpty(packet);
        return it->second(*this, me);
    }
    switch (opcode) {
        case GameOpcode::SUB_C_FIRE:
            return onFire(packet);
        case GameOpcode::SUB_C_CATCH_FISH:
            return onCatch(packet);
        case GameOpcode::SUB_C_CHANGE_CANNON: {
            // The body is read to its end before anything is done with it, so a message that fails
            // while being read changes nothing.
            Reader r(packet);
            const int16_t level = r.i16();
            r.end();
            return changeCannon(me, level);
        }
        case GameOpcode::SUB_C_LOCK_FISH: {
            Reader r(packet);
            const uint32_t index = r.u32();
            r.end();
            // Index 0 stands for no fish and is echoed back like the index of a live one.
            if (index != 0 && !_fish.count(index)) return;  // the fish has gone: nothing to lock
            return raiseGame(makePacket(GameOpcode::SUB_S_LOCK_FISH, [&](ByteArchive& a) {
                a.WriteUInt16(me);
                a.WriteUInt32(index);
            }));
        }
        case GameOpcode::SUB_C_USE_BOMB: {
            Reader r(packet);
            const uint32_t bombId = r.u32();
            r.end();
            return useBomb(me, bombId);
        }
        case GameOpcode::SUB_C_LAUNCH_BOMB: {
            Reader r(packet);
            const uint32_t target = r.u32();
            r.end();
            return launchBomb(me, target);
        }
        case GameOpcode::SUB_C_QUERY_SCENE_INFO:
            table::expectEmpty(packet);
            return onQuerySceneInfo();
        case GameOpcode::SUB_C_SET_BONUS:
            return _hitrate->onSetBonus(me, packet);
        case GameOpcode::SUB_C_UNLOCK_BONUS:
            return _hitrate->onUnlockBonus(me, packet);
        case GameOpcode::SUB_C_USE_RUNE:
            return _runes->onUseRune(me, packet);
        case GameOpcode::SUB_C_SET_DOUBLE:
            return _runes->onSetDouble(me, packet);
        case GameOpcode::SUB_C_LOCK_STATUS:
            return _runes->onLockStatus(packet);
        case GameOpcode::SUB_C_SET_FREEZING_SKILL:
            return _runes->onFrozen(me, packet);
        case GameOpcode::SUB_C_SET_SUMMON_SKILL:
            return _runes->onSummon(me, packet);
        case GameOpcode::SUB_C_SET_CANNON_SKIN:
            return _skins->onSetCannonSkin(me, packet);
        case GameOpcode::SUB_C_QUERY_TIME_LIMIT_SKIN_TIME:
            return _skins->onQueryTimeLimitSkinTime(packet);
        case GameOpcode::SUB_C_REQUEST_ONLINEGIFT:
            return _onlineGift->onRequest(me, packet);
        default:
            GC_LOGD("local fish table: message {} not simulated", opcode);
            return;
    }
}

// ---- a seat's actions ----

void LocalFishTable::onFire(const ClientPacket& packet) {
    Reader r(packet);
    // Rotation, distance, target and linked fish are only carried along: fire copies them into its
    // answer and decides nothing by them.
    Shot shot;
    const size_t n = r.count(kMaxBulletsPerShot, 4);
    for (size_t i = 0; i < n; ++i) shot.bullets.push_back(r.i32());
    shot.rotation = r.single();
    shot.distance = r.single();
    shot.target = r.i32();
    const size_t m = r.count(kMaxLinkedFish, 4);
    for (size_t i = 0; i < m; ++i) shot.linked.push_back(r.i32());
    r.end();
    // The result can be ignored, because fire itself answers a shot it cannot charge with the
    // seat's current wealth.
    fire(kOwnChair, shot);
}

// Checks the shot, charges it, then records its bullets and announces it. False means that the
// chair has no user, the cannon has no multiple or the ledger refused the charge; a broken shot
// throws Malformed. In each of these cases no bullet is opened and nothing is charged.
bool LocalFishTable::fire(uint16_t chair, const Shot& shot) {
    if (chair >= _seats.size() || !_seats[chair].user) return false;
    Seat& seat = _seats[chair];
    if (shot.bullets.empty()) throw Malformed{"a shot of no bullet"};
    for (int32_t b : shot.bullets) {
        const auto index = static_cast<uint32_t>(b);
        // The index divided by 2^24 must give the chair: chair 2 owns 33554432 to 50331647. A
        // negative number from the wire, cast to unsigned, lands in block 128 or higher.
        if (index / kSeatBulletBlock != chair) throw Malformed{"a bullet of another seat"};
        for (const auto& open : seat.bullets)
            if (open.index == index) throw Malformed{"a bullet already in flight"};
    }
    const auto level = static_cast<size_t>(seat.cannonLevel);
    // A level outside the list gets multiple 0, which the cost test below refuses, so it cannot
    // fire for free.
    const int64_t multiple = level < _settings.cannonTimes.size() ? _settings.cannonTimes[level] : 0;
    // A bullet is paid on its cannon's multiple (twice with the double
    // cannon) and staked at that times the seat's hit-rate factor.
    const int64_t cost = multiple * (_runes->isDouble(chair) ? 2 : 1);
    const int64_t tenths = _hitrate->stakeTenths(chair);
    // The factor is in tenths, and adding 5 rounds to the nearest whole. A cost of 25 at 15 tenths
    // is (375 + 5) / 10 = 38. Each bullet is rounded by itself, so three of them take 114.
    const int64_t stake = (cost * tenths + 5) / 10;
    const int64_t total = stake * static_cast<int64_t>(shot.bullets.size());
    // charge takes the amount when it succeeds. From here on the shot has been paid, so any check
    // that could refuse it belongs above this line.
    if (cost <= 0 || !_ledger.charge(chair, total)) {
        GC_LOG("local fish table: shot of {} refused, wealth {}", total, _ledger.wealth(chair));
        sendWealth(chair);
        return false;
    }
    changeWealth(chair, -total);
    _roomLottery->onStake(total);
    if (chair == kOwnChair && _stakeListener) _stakeListener(total);
    for (int32_t b : shot.bullets) {
        // The bullet keeps the cost and factor it was paid at. Changing the cannon, the double
        // setting or the factor while it flies does not alter its odds or its prize.
        seat.bullets.push_back({static_cast<uint32_t>(b), cost, tenths});
        // Above the cap the oldest bullet is forgotten without a refund; a net that names it later
        // is turned down as having no open bullet.
        if (seat.bullets.size() > _settings.maxOpenBullets) seat.bullets.pop_front();
    }
    raiseGame(makePacket(GameOpcode::SUB_S_FIRE, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteSingle(shot.rotation);
        a.WriteUInt32(wireWealth(_ledger.wealth(chair)));
        a.WriteInt32(0);
        a.WriteUInt16(static_cast<uint16_t>(shot.bullets.size()));
        for (int32_t b : shot.bullets) a.WriteInt32(b);
        a.WriteSingle(shot.distance);
        a.WriteInt32(shot.target);
        a.WriteUInt16(static_cast<uint16_t>(shot.linked.size()));
        for (int32_t l : shot.linked) a.WriteInt32(l);
    }));
    return true;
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
    net(kOwnChair, bulletIndex, netted);
}

void LocalFishTable::net(uint16_t chair, uint32_t bulletIndex, const std::vector<uint32_t>& netted) {
    if (chair >= _seats.size()) return;
    auto& bullets = _seats[chair].bullets;
    auto bullet = std::find_if(bullets.begin(), bullets.end(), [&](const Bullet& b) { return b.index == bulletIndex; });
    if (bullet == bullets.end()) throw Malformed{"a net of no open bullet"};
    // Copied, because the erase below ends the life of the original. The bullet is used up before
    // any fish is tried, so it serves one net even if that net catches nothing.
    const Bullet spent = *bullet;
    bullets.erase(bullet);

    struct Caught {
        Fish fish;
        int64_t value;
    };
    std::vector<Caught> caught;
    // The stake is shared by the net's live fish: each is caught with odds
    // rate x factor / (multiple x live fish), so a net gives back the return
    // rate of its stake on average however many fish it holds.
    std::vector<uint32_t> live;
    // Fish that are gone and repeated indexes are left out. A repeat would count twice in the
    // divisor, and once its fish was caught, the second lookup below would find nothing to read.
    for (uint32_t index : netted)
        if (_fish.count(index) && std::find(live.begin(), live.end(), index) == live.end()) live.push_back(index);
    const double factor = static_cast<double>(spent.stakeTenths) / 10;
    for (uint32_t index : live) {
        auto it = _fish.find(index);
        // With a return rate of 0.9, a factor of 1, a fish of multiple 10 and two live fish, the
        // odds are 0.9 / 20 = 0.045. A catch pays 10 times the cost, so each such fish gives back
        // 0.45 of it on average and two give 0.9. The cap at 1 matters for low multiples with a
        // high factor.
        const double odds =
            std::min(1.0, _settings.returnRate * factor /
                              (static_cast<double>(it->second.times) * static_cast<double>(live.size())));
        if (core::theRandom().unit() >= odds) continue;
        // The prize is reckoned on the cost, not the stake: a higher hit-rate factor buys better
        // odds, not a larger prize.
        caught.push_back({it->second, it->second.times * spent.cost});
        _fish.erase(it);
    }
    // A net that catches nothing gets no answer; its bullet was paid for when it was fired.
    if (caught.empty()) return;
    if (chair == kOwnChair && _catchListener) _catchListener(static_cast<int64_t>(caught.size()));
    int64_t total = 0;
    for (const auto& c : caught) total += c.value;
    const bool doubled = _runes->isDouble(chair);
    raiseGame(makePacket(GameOpcode::SUB_S_CATCH_FISH, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteUInt32(0);
        a.WriteInt32(table::wireInt32(total));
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
        a.WriteBoolean(doubled);
    }));
    // The catch is announced before the new balance that pay sends. The lotteries follow when the
    // prize is already in the ledger, so anything they pay comes on top of it.
    pay(chair, total, LocalTableLedger::Catch);
    const auto fish = static_cast<int64_t>(caught.size());
    _scoreLottery->onCatch(chair, fish, total);
    _dragon->onCatch(chair, fish, spent.cost);
    _roomLottery->onCatch(chair);
}

void LocalFishTable::changeCannon(uint16_t chair, int16_t level) {
    // A listed level with a multiple of 0 or less is refused like one out of range, since fire
    // would turn down its shots. The chair itself is not checked here and must be a valid seat.
    if (level < 0 || static_cast<size_t>(level) >= _settings.cannonTimes.size() ||
        _settings.cannonTimes[static_cast<size_t>(level)] <= 0)
        throw Malformed{"no such cannon level"};
    _seats[chair].cannonLevel = level;
    raiseGame(makePacket(GameOpcode::SUB_S_CHANGE_CANNON, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteInt16(level);
    }));
}

// The first half of a bomb: it only marks the bomb as waiting, and launchBomb pays it out. A seat
// holds one waiting bomb, so a second is refused until the first has been launched. The ledger is
// not touched here.
void LocalFishTable::useBomb(uint16_t chair, int64_t bombId) {
    Seat& seat = _seats[chair];
    if (!_settings.bombValues.count(bombId)) throw Malformed{"no such bomb"};
    if (seat.pendingBomb) throw Malformed{"a bomb is already waiting"};
    seat.pendingBomb = bombId;
    raiseGame(makePacket(GameOpcode::SUB_S_USE_BOMB, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteUInt32(static_cast<uint32_t>(bombId));
        a.WriteInt32(0);
    }));
}

void LocalFishTable::launchBomb(uint16_t chair, uint32_t target) {
    Seat& seat = _seats[chair];
    if (!seat.pendingBomb) throw Malformed{"no bomb waiting"};
    const int64_t bombId = *seat.pendingBomb;
    // Cleared before the payout, so one use leads to one explosion.
    seat.pendingBomb.reset();
    // The lookup finds an existing entry, because useBomb lets only listed ids become pending. A
    // negative value counts as 0.
    const int64_t value = std::max<int64_t>(0, _settings.bombValues[bombId]);
    // The bomb's worth does not depend on the target. If that fish is already gone, the erase does
    // nothing and the bomb still explodes.
    _fish.erase(target);
    raiseGame(makePacket(GameOpcode::SUB_S_LAUNCH_BOMB, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteUInt32(0);
    }));
    raiseGame(makePacket(GameOpcode::SUB_S_BOMB_EXPLODE, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteInt32(table::wireInt32(value));
        a.WriteUInt32(static_cast<uint32_t>(bombId));
        a.WriteUInt32(target);
    }));
    pay(chair, value, LocalTableLedger::Bomb);
    // pay sends no balance for a value of 0, so the message is sent here and the client hears of
    // its wealth in either case.
    if (value <= 0) sendWealth(chair);
}

void LocalFishTable::sitDown(uint16_t chair, int64_t userId, std::string nick, int64_t startWealth) {
    // The user's own chair, a chair out of range and a taken chair are passed over without an
    // error.
    if (chair == kOwnChair || chair >= _seats.size() || taken(chair)) return;
    auto user = core::make<runtime::GameUser>();
    user->id = userId;
    user->nickName = std::move(nick);
    user->wealth = startWealth;
    user->chairId = chair;
    // A fresh slot, so that no bullets, waiting bomb or cannon level pass from the last player to
    // the new one.
    _seats[chair] = Seat{};
    _seats[chair].user = user;
    // The account is opened before the arrival is raised, so whatever reacts to that event finds
    // the balance in place.
    _ledger.open(chair, startWealth);
    _table.seat(chair, user);
    if (auto* f = frame()) f->raise(GameFrame::EVENT_USER_COME, {core::Value(user)});
}

void LocalFishTable::standUp(uint16_t chair) {
    if (chair == kOwnChair || chair >= _seats.size() || !taken(chair)) return;
    // A seat that leaves in the middle of a lottery loses nothing: its prizes are paid first.
    if (inLottery(chair)) GC_LOG("local fish table: seat {} leaves during a lottery; its prize is paid first", chair);
    // These calls need the seat intact: pay does nothing once the chair is empty, and changeWealth
    // nothing once the slot has lost its user. The slot and the chair are therefore cleared
    // further down.
    _scoreLottery->seatLeft(chair);
    _dragon->seatLeft(chair);
    _roomLottery->seatLeft(chair);
    _runes->seatLeft(chair);
    _hitrate->seatLeft(chair);
    logLedger(chair);
    // Taken out of the slot before the slot is reset, because the leaving event still has to carry
    // the user.
    core::RefPtr<runtime::GameUser> user = _seats[chair].user;
    user->lastChairId = chair;
    _seats[chair] = Seat{};
    _table.clear(chair);
    if (auto* f = frame()) f->raise(GameFrame::EVENT_USER_LEFT, {core::Value(user)});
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
    // Outside wealth is taken in even before play starts or while no frame is attached; everything
    // below needs both.
    if (seated()) takeOutsideWealth();
    if (!_playing || !frame()) return;
    const double t = now();
    for (auto it = _fish.begin(); it != _fish.end();) {
        // Old fish leave the table without a message. A net or lock that names one later finds it
        // gone.
        if (t - it->second.bornAt > _settings.fishLifeSeconds)
            it = _fish.erase(it);
        else
            ++it;
    }
    // A length of 0 or less turns scene changes off. The next change is counted from t and not
    // from the time that was due, so a long pause leads to one change, not a burst of them.
    if (_settings.sceneSeconds > 0 && t >= _nextSwitchAt) {
        _nextSwitchAt = t + _settings.sceneSeconds;
        switchScene();
    }
    if (t >= _nextSpawnAt) {
        // The floor of 0.05 keeps a setting of 0 or less from spawning on each update, and limits
        // spawning to about 20 groups a second.
        _nextSpawnAt = t + std::max(0.05, _settings.spawnSeconds);
        spawn(t);
    }
    _roomLottery->update(t);
    _onlineGift->update(t);
    _players->update(t);
}

void LocalFishTable::takeOutsideWealth() {
    // Without an account callback the change counts as 0 and neither branch runs.
    const int64_t delta = _account.takeOutsideWealth ? _account.takeOutsideWealth() : 0;
    if (delta > 0) {
        GC_LOG("local fish table: the user's account gained {} outside the table; the seat takes it in", delta);
        // Booked as Outside, which keeps it apart from catches and prizes in the ledger.
        pay(kOwnChair, delta, LocalTableLedger::Outside);
    } else if (delta < 0) {
        // The seat gives no more than it holds: a loss of 500 against a balance of 300 takes 300,
        // and the other 200 are not carried over.
        const int64_t taken = std::min(-delta, _ledger.wealth(kOwnChair));
        GC_LOG("local fish table: the user's account lost {} outside the table; the seat gives {}", -delta, taken);
        if (taken > 0 && _ledger.charge(kOwnChair, taken)) {
            changeWealth(kOwnChair, -taken);
            sendWealth(kOwnChair);
        }
    }
}

void LocalFishTable::spawn(double t) {
    if (_spawnTypes.empty() || _settings.pathIndexes.empty()) return;
    auto& random = core::theRandom();
    // One type for the whole group; each fish draws its own path and direction in the loop.
    const int type = _spawnTypes[static_cast<size_t>(pickIndex(_spawnTypes.size()))];
    const int64_t wanted = random.between(1, std::max(1, _settings.fishPerSpawnMax));
    // Signed on purpose: with more fish than the limit the result is negative and the group is
    // skipped, where an unsigned difference would be huge. With a limit of 100, 98 alive and 5
    // wanted, 2 are added.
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
        Fish fish{_nextFishIndex++, type, _settings.fishTimes[type], t};
        if (_nextFishIndex == 0) _nextFishIndex = 1;  // 0 means "no fish" on the wire
        const auto& paths = _settings.pathIndexes;
        const int32_t path = paths[static_cast<size_t>(pickIndex(paths.size()))];
        spawned.push_back({fish, path, static_cast<int>(random.between(0, 3))});
        // The fish is on the table before the message goes out, so a net that answers the message
        // can find it.
        _fish[fish.index] = fish;
    }
    raiseGame(makePacket(GameOpcode::SUB_S_ADD_FISH, [&](ByteArchive& a) {
        a.WriteUInt16(static_cast<uint16_t>(spawned.size()));
        for (const auto& s : spawned) writeFish(a, s.fish.index, s.fish.type, s.path, s.dir);
    }));
}

bool LocalFishTable::summonFish(ByteArchive& record) {
    // Adds one fish and writes its record into the caller's archive instead of raising a message,
    // so announcing it is left to the caller. False means nothing was added or written, because
    // there are no types or paths or the field is full.
    if (_spawnTypes.empty() || _settings.pathIndexes.empty() || _fish.size() >= _settings.maxFish) return false;
    // The summoned fish is of the richest ordinary kind.
    const int type = *std::max_element(_spawnTypes.begin(), _spawnTypes.end(),
                                       [&](int a, int b) { return _settings.fishTimes[a] < _settings.fishTimes[b]; });
    Fish fish{_nextFishIndex++, type, _settings.fishTimes[type], now()};
    if (_nextFishIndex == 0) _nextFishIndex = 1;
    _fish[fish.index] = fish;
    const auto& paths = _settings.pathIndexes;
    writeFish(record, fish.index, type, paths[static_cast<size_t>(pickIndex(paths.size()))],
              static_cast<int>(core::theRandom().between(0, 3)));
    return true;
}

void LocalFishTable::switchScene() {
    // At least 1, because the count is the divisor of the remainder below. With three scenes the
    // index runs 0, 1, 2 and back to 0.
    const int32_t count = std::max(1, _settings.sceneCount);
    _settings.sceneIndex = (_settings.sceneIndex + 1) % count;
    // The old fish are dropped before the new scene is announced, and they get no messages of
    // their own.
    _fish.clear();
    raiseGame(makePacket(GameOpcode::SUB_S_SWITCH_SCENE,
                         [&](ByteArchive& a) { a.WriteUInt16(static_cast<uint16_t>(_settings.sceneIndex)); }));
}

}  // namespace app
