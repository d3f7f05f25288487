#pragma once
// The embedded fishing table: the far end of a room session's game connection
// when the app runs with no server. It speaks the battle protocol through the
// byte archive, so the battle's own protocol client decodes every answer.
//
// The user sits on chair 0; simulated players (LocalTablePlayers) may take
// the other chairs. The frame initialisation seats the user and sends the
// scene message; from then on, at every frame, fish are spawned on routes of
// the path file, and the table switches scene on a fixed period. Shots are
// charged and echoed; each net's fish are caught with odds of one in the
// fish's multiple (times the return rate and the seat's hit-rate factor) and
// paid the multiple times the bullet's cost; bombs pay their value. The
// battle features play the server's side in their own classes: the hit rate,
// the runes, the score, gold-dragon and room lotteries. Every payout passes
// the ledger. Every answer is raised on the frame and reaches the client at
// the next frame delivery, never inside the call that sent.
//
// Client input is bounded: a message that is cut short, carries extra bytes or
// a count above the table's caps, or names a bullet the seat never fired (or
// already netted) is logged and dropped, and changes no wealth. A net's fish
// that is no longer alive (caught, swum off, never spawned) is not caught.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/local/LocalTableContext.h"
#include "app/local/LocalTableLedger.h"
#include "app/local/LocalTableRules.h"
#include "runtime/game/GameBackend.h"

namespace app {

class LocalTableDragon;
class LocalTableHitrate;
class LocalTableOnlineGift;
class LocalTablePlayers;
class LocalTableRoomLottery;
class LocalTableRunes;
class LocalTableScoreLottery;
class LocalTableSkins;

class LocalFishTable : public runtime::GameBackend, private LocalTableContext {
public:
    struct Settings {
        // Room kind and starting scene of the scene message.
        int32_t sessionId = 1;
        int32_t sceneIndex = 0;
        int32_t sceneCount = 3;
        // Seconds between scene switches; 0 switches never.
        double sceneSeconds = 300;
        // Seconds between spawns, fish per spawn (1..fishPerSpawnMax), and the
        // most fish alive at once.
        double spawnSeconds = 1.0;
        int fishPerSpawnMax = 3;
        size_t maxFish = 120;
        // Seconds a spawned fish may still be caught.
        double fishLifeSeconds = 60;
        // Expected share of the stake a net gives back (odds = rate / multiple).
        double returnRate = 0.95;
        // Bullets the table remembers per seat before it forgets the oldest.
        size_t maxOpenBullets = 240;
        // Multiples by fish type (only types below the special range spawn);
        // cost of one bullet by cannon level; bomb values by bomb item id.
        std::map<int, int64_t> fishTimes;
        std::vector<int64_t> cannonTimes;
        std::map<int64_t, int64_t> bombValues;
        // Path indexes of the path file's top-level paths.
        std::vector<int32_t> pathIndexes;
        // The battle features' rules and odds, and the simulated players.
        LocalTableRules rules = LocalTableRules::defaults();

        // The shipped monster, cannon, bomb and hit-rate tables and the shipped
        // path file (through the file search paths).
        static Settings fromShippedTables();
    };

    // The user sits on chair 0 of the table, with the user's own wealth.
    LocalFishTable(Settings settings, int64_t userId, std::string nickName, int64_t wealth);
    ~LocalFishTable() override;

    // The top-level path indexes of a path file's bytes; empty when the file
    // is refused.
    static std::vector<int32_t> readPathIndexes(std::span<const uint8_t> bytes);

    void sendGamePacket(const runtime::ClientPacket& packet) override;
    void sendFrameInit(bool lookOn, const runtime::ClientPacket* packet) override;
    void sendForceStandUp() override;

    // Called with the user's new wealth and the change, each time it changes.
    void setWealthListener(std::function<void(int64_t wealth, int64_t delta)> listener);
    // Hears how many fish each of the user's nets caught (none: not called).
    void setCatchListener(std::function<void(int64_t fish)> listener) { _catchListener = std::move(listener); }
    // Hears what each of the user's shots staked.
    void setStakeListener(std::function<void(int64_t staked)> listener) { _stakeListener = std::move(listener); }
    // The user's account (items, saved feature state); in memory until set.
    void setAccount(LocalTableAccount account) { _account = std::move(account); }
    // The user's VIP level, for the online gift's bonus (0 unless set).
    void setVipLevel(std::function<int64_t()> level);

    // The user's ledger: everything the user's shots and bombs cost,
    // everything catches, bombs and lotteries paid. Wealth now = starting
    // wealth - spent + paid.
    int64_t spent() const { return _ledger.account(kOwnChair).spent; }
    int64_t paid() const { return _ledger.account(kOwnChair).paid; }
    int64_t wealth() const;
    // Every seat's books, the simulated players' included.
    const LocalTableLedger& ledger() const { return _ledger; }
    size_t fishAlive() const { return _fish.size(); }
    std::vector<uint32_t> liveFish() const override;
    bool inLottery(uint16_t chair) const override;
    int32_t sceneIndex() const { return _settings.sceneIndex; }
    LocalTablePlayers& players() { return *_players; }
    LocalTableRoomLottery& roomLottery() { return *_roomLottery; }
    LocalTableScoreLottery& scoreLottery() { return *_scoreLottery; }
    LocalTableDragon& dragon() { return *_dragon; }
    LocalTableSkins& skins() { return *_skins; }
    LocalTableOnlineGift& onlineGift() { return *_onlineGift; }

    // One frame of the table's own time (spawns, expiry, scene switch, the
    // pool, the simulated players). Runs by itself at every frame delivery;
    // tests may call it after a clock tick.
    void update();

    // ---- a seat's actions: the user's from its messages, the simulated
    // players' from their own timers ----
    struct Shot {
        std::vector<int32_t> bullets;
        float rotation = 0;
        float distance = 0;
        int32_t target = -1;
        std::vector<int32_t> linked;
    };
    // Charges and echoes a shot; false (the wealth sent again) when the seat cannot pay it.
    bool fire(uint16_t chair, const Shot& shot);
    // A net of a bullet in flight over the given fish; throws table::Malformed
    // for a bullet the seat has not in flight.
    void net(uint16_t chair, uint32_t bullet, const std::vector<uint32_t>& fish);
    void changeCannon(uint16_t chair, int16_t level);
    void useBomb(uint16_t chair, int64_t bombId);
    void launchBomb(uint16_t chair, uint32_t target);
    // A simulated player sits down (user-come) or leaves (its lotteries are
    // paid first, then user-left).
    void sitDown(uint16_t chair, int64_t userId, std::string nickName, int64_t wealth);
    void standUp(uint16_t chair);
    int16_t cannonLevel(uint16_t chair) const;
    // Each level's multiple; a level of multiple 0 has no row and cannot be fired.
    const std::vector<int64_t>& cannonTimes() const { return _settings.cannonTimes; }
    const std::map<int64_t, int64_t>& bombValues() const { return _settings.bombValues; }
    LocalTableRunes& runes() { return *_runes; }
    LocalTableHitrate& hitrate() { return *_hitrate; }

    static constexpr uint16_t kOwnChair = 0;

private:
    struct Fish {
        uint32_t index = 0;
        int type = 0;
        int64_t times = 0;
        double bornAt = 0;
    };
    struct Bullet {
        uint32_t index = 0;
        int64_t cost = 0;          // what a caught fish's multiple is paid on
        int64_t stakeTenths = 10;  // the hit-rate factor of its shot, in tenths
    };
    struct Seat {
        core::RefPtr<runtime::GameUser> user;
        int16_t cannonLevel = 0;
        std::deque<Bullet> bullets;
        std::optional<int64_t> pendingBomb;
    };

    // LocalTableContext
    void send(core::RefPtr<runtime::ClientPacket> packet) override { raiseGame(std::move(packet)); }
    void pay(uint16_t chair, int64_t amount, LocalTableLedger::Payout kind) override;
    double now() const override;
    uint16_t ownChair() const override { return kOwnChair; }
    bool taken(uint16_t chair) const override;
    std::string nickName(uint16_t chair) const override;
    int32_t sessionId() const override { return _settings.sessionId; }
    bool summonFish(runtime::ByteArchive& record) override;
    LocalTableAccount& account() override { return _account; }

    void dispatch(uint16_t opcode, const runtime::ClientPacket& packet);
    void onFire(const runtime::ClientPacket& packet);
    void onCatch(const runtime::ClientPacket& packet);
    void onQuerySceneInfo();
    void sendScene();

    void spawn(double now);
    void switchScene();
    void changeWealth(uint16_t chair, int64_t delta);
    void sendWealth(uint16_t chair);
    void raiseGame(core::RefPtr<runtime::ClientPacket> packet);
    void raiseScene(core::RefPtr<runtime::ClientPacket> packet);
    bool seated() const;
    void logLedger(uint16_t chair) const;
    void takeOutsideWealth();

    Settings _settings;
    std::vector<int> _spawnTypes;
    std::map<uint32_t, Fish> _fish;
    std::array<Seat, runtime::GameTable::CHAIR_COUNT> _seats;
    uint32_t _nextFishIndex = 1;
    bool _playing = false;
    double _nextSpawnAt = 0;
    double _nextSwitchAt = 0;
    int _poller = 0;
    std::function<void(int64_t, int64_t)> _wealthListener;
    std::function<void(int64_t)> _catchListener;
    std::function<void(int64_t)> _stakeListener;
    LocalTableAccount _account = LocalTableAccount::inMemory();
    LocalTableLedger _ledger;
    std::unique_ptr<LocalTableHitrate> _hitrate;
    std::unique_ptr<LocalTableRunes> _runes;
    std::unique_ptr<LocalTableScoreLottery> _scoreLottery;
    std::unique_ptr<LocalTableDragon> _dragon;
    std::unique_ptr<LocalTableRoomLottery> _roomLottery;
    std::unique_ptr<LocalTablePlayers> _players;
    std::unique_ptr<LocalTableSkins> _skins;
    std::unique_ptr<LocalTableOnlineGift> _onlineGift;
};

}  // namespace app
