/*
 * Plays the other seats of the table from per-chair timers. update() seats everyone on its first
 * call, then each frame lets a chair's player arrive, leave or play. Playing means landing the
 * nets that are due, moving a lottery along and, when the shot timer runs out, using a rune, a
 * bomb or a bullet. A bullet fired by shoot() waits in the player's `nets` until play() nets a
 * fish with it. tableClosed() empties the seats and makes the next update() seat everyone again.
 */
#include "app/local/LocalTablePlayers.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/local/LocalFishTable.h"
#include "app/local/LocalTableDragon.h"
#include "app/local/LocalTableRoomLottery.h"
#include "app/local/LocalTableRunes.h"
#include "app/local/LocalTableScoreLottery.h"
#include "app/local/LocalTableWire.h"
#include "core/Log.h"
#include "core/Random.h"

namespace app {

namespace {

constexpr const char* kNames[] = {"海上飞鱼", "渔夫老王", "深海猎人", "金枪鱼", "浪里白条", "捕鱼达人"};
constexpr int64_t kFirstUserId = 900001;
// A bullet meets its fish this long after the shot.
constexpr double kNetDelayMin = 0.3, kNetDelayMax = 0.9;
// How long a player takes to play a lottery it won to its end.
constexpr double kLotteryMin = 6, kLotteryMax = 14;
// Size of the bullet number range each chair owns, which keeps bullets of different chairs apart:
// chair 2 starts at 2 * 16777216 + 1 = 33554433.
constexpr uint32_t kBulletBlock = 1u << 24;

double between(double lo, double hi) { return lo + (hi - lo) * core::theRandom().unit(); }

}  // namespace

LocalTablePlayers::LocalTablePlayers(LocalFishTable& table, const LocalTableRules::Players& rules)
    : _table(table), _rules(rules) {
    // Leaves at least one chair free. The loop hands out chairs from 1 up, so chair 0 is not
    // marked as used.
    const int count = std::clamp(rules.count, 0, static_cast<int>(runtime::GameTable::CHAIR_COUNT) - 1);
    for (int i = 1; i <= count; ++i) _players[static_cast<size_t>(i)].used = true;
}

size_t LocalTablePlayers::seated() const {
    return static_cast<size_t>(std::count_if(_players.begin(), _players.end(), [](const Player& p) { return p.here; }));
}

void LocalTablePlayers::update(double now) {
    if (!_started) {
        // The players are there when the user sits down.
        _started = true;
        for (uint16_t c = 0; c < _players.size(); ++c)
            if (_players[c].used) arrive(c, now);
    }
    for (uint16_t c = 0; c < _players.size(); ++c) {
        Player& p = _players[c];
        if (!p.used) continue;
        // One timer serves both ways: for a seated player it is the departure, for an empty chair
        // the next arrival.
        if (now >= p.nextChangeAt) {
            if (p.here)
                leave(c, now);
            else
                arrive(c, now);
            // Whoever has just come or gone does not play in the same frame.
            continue;
        }
        if (p.here) play(c, p, now);
    }
}

// Starts a visit with fresh timers and no bullets in flight. Does nothing for the user's own chair
// or for a chair already taken, so a second call cannot seat two players.
void LocalTablePlayers::arrive(uint16_t chair, double now) {
    if (chair >= _players.size() || chair == LocalFishTable::kOwnChair || _players[chair].here) return;
    Player& p = _players[chair];
    p.here = true;
    p.nets.clear();
    p.bulletCounter = 0;
    p.lotteryEndAt = 0;
    p.nextChangeAt = now + between(_rules.stayMin, _rules.stayMax);
    p.nextShotAt = now + between(_rules.shotMin, _rules.shotMax);
    // Each visit gets its own serial, also across closed tables, so user ids do not repeat while
    // names do: the seventh visit has serial 6, id 900007 and the first name again.
    p.serial = _visits++;
    const std::string name = kNames[static_cast<size_t>(p.serial) % std::size(kNames)];
    // The inner max keeps the range valid should wealthMax lie below wealthMin.
    const int64_t wealth = core::theRandom().between(_rules.wealthMin, std::max(_rules.wealthMin, _rules.wealthMax));
    _table.sitDown(chair, kFirstUserId + p.serial, name, wealth);
    // Any level above the first that can be fired; a table without one leaves the first.
    std::vector<int16_t> levels;
    const auto& times = _table.cannonTimes();
    for (size_t level = 1; level < times.size() && level <= INT16_MAX; ++level)
        if (times[level] > 0) levels.push_back(static_cast<int16_t>(level));
    if (!levels.empty())
        _table.changeCannon(chair, levels[static_cast<size_t>(
                                       core::theRandom().between(0, static_cast<int64_t>(levels.size()) - 1))]);
    p.rotation = static_cast<float>(between(-170, -10));
}

// Bullets still in flight are dropped with the player: their nets are not cast any more.
void LocalTablePlayers::leave(uint16_t chair, double now) {
    if (chair >= _players.size() || !_players[chair].here) return;
    Player& p = _players[chair];
    p.here = false;
    p.nets.clear();
    p.nextChangeAt = now + between(_rules.awayMin, _rules.awayMax);
    _table.standUp(chair);
}

void LocalTablePlayers::tableClosed() {
    // The time 0 given here does no harm to the timers, because the next update() seats the
    // players anew and draws all of them again.
    for (uint16_t c = 0; c < _players.size(); ++c)
        if (_players[c].here) leave(c, 0);
    _started = false;
}

void LocalTablePlayers::play(uint16_t chair, Player& p, double now) {
    // Nets land in shot order.
    while (!p.nets.empty() && p.nets.front().at <= now) {
        // Copied out before pop_front() destroys the entry.
        const uint32_t bullet = p.nets.front().bullet;
        p.nets.pop_front();
        // Asked again for every net, as the net before may have changed which fish are alive. With
        // no fish left the net is still cast, with an empty list.
        auto fish = _table.liveFish();
        std::vector<uint32_t> netted;
        if (!fish.empty())
            netted.push_back(
                fish[static_cast<size_t>(core::theRandom().between(0, static_cast<int64_t>(fish.size()) - 1))]);
        try {
            _table.net(chair, bullet, netted);
        } catch (const table::Malformed&) {
            // The bullet was forgotten (too many in flight): its net comes to nothing.
        }
    }
    playLotteries(chair, p, now);
    if (now >= p.nextShotAt) {
        // Set before shoot(), so a turn spent on a rune, a bomb or a failed shot also waits for
        // the next interval.
        p.nextShotAt = now + between(_rules.shotMin, _rules.shotMax);
        shoot(chair, p, now);
    }
}

void LocalTablePlayers::shoot(uint16_t chair, Player& p, double now) {
    auto& random = core::theRandom();
    // One turn does one thing, and the rune is tried first. With runeChance 0.1 and bombChance 0.2
    // a bomb comes in 0.9 * 0.2 = 18 % of the turns.
    if (random.unit() < _rules.runeChance) {
        if (random.unit() < 0.5)
            _table.runes().useMultiShot(chair);
        else
            _table.runes().useFrozen(chair);
        return;
    }
    if (random.unit() < _rules.bombChance && !_table.bombValues().empty()) {
        auto bomb = _table.bombValues().begin();
        std::advance(bomb, random.between(0, static_cast<int64_t>(_table.bombValues().size()) - 1));
        auto fish = _table.liveFish();
        try {
            _table.useBomb(chair, bomb->first);
            // Aimed at the first live fish, or at 0 when there is none. Not reached when useBomb()
            // throws.
            _table.launchBomb(chair, fish.empty() ? 0 : fish.front());
        } catch (const table::Malformed&) {
        }
        return;
    }
    // The cannon swings at most 15 degrees a shot and stays between -170 and -10: from -12 a swing
    // of +10 gives -2, which is held at -10.
    p.rotation = std::clamp(p.rotation + static_cast<float>(between(-15, 15)), -170.f, -10.f);
    LocalFishTable::Shot shot;
    shot.rotation = p.rotation;
    shot.distance = static_cast<float>(between(150, 500));
    // Runs from 1 to 16777215 and then back to 1, so it is never 0 and never spills into the next
    // chair's range.
    p.bulletCounter = p.bulletCounter % (kBulletBlock - 1) + 1;
    shot.bullets.push_back(static_cast<int32_t>(chair * kBulletBlock + p.bulletCounter));
    if (!_table.fire(chair, shot)) {
        // Out of wealth: the player goes.
        p.nextChangeAt = now;
        return;
    }
    p.nets.push_back({now + between(kNetDelayMin, kNetDelayMax), static_cast<uint32_t>(shot.bullets.front())});
}

// A lottery the player won runs a while on its screen; then it ends it as
// the client would.
void LocalTablePlayers::playLotteries(uint16_t chair, Player& p, double now) {
    // `lotteryEndAt` at 0 means no end has been drawn yet. A lottery is first noticed here, gets
    // its end 6 to 14 seconds ahead in that frame, and is ended in the first frame at or after it.
    if (!_table.inLottery(chair)) {
        p.lotteryEndAt = 0;
        if (_table.scoreLottery().canStart(chair)) _table.scoreLottery().start(chair);
        return;
    }
    if (p.lotteryEndAt == 0) {
        p.lotteryEndAt = now + between(kLotteryMin, kLotteryMax);
        return;
    }
    if (now < p.lotteryEndAt) return;
    // Cleared first, so a lottery that follows draws its own end. One end time serves all three
    // kinds, hence each is asked whether it is running.
    p.lotteryEndAt = 0;
    if (_table.dragon().running(chair)) _table.dragon().end(chair);
    if (_table.roomLottery().running(chair)) _table.roomLottery().end(chair);
    if (_table.scoreLottery().drawing(chair)) _table.scoreLottery().end(chair);
}

}  // namespace app
