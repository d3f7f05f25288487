#pragma once
// The embedded fishing table: the far end of a room session's game connection
// when the app runs with no server. It speaks the battle protocol through the
// byte archive, so the battle's own protocol client decodes every answer.
//
// One seat is the own user's (the others stay empty). The frame initialisation
// seats the user and sends the scene message; from then on, at every frame,
// fish are spawned on routes of the path file, and the table switches scene
// on a fixed period. Shots are charged and echoed; each net's fish are caught
// with odds of one in the fish's multiple (times the return rate) and paid the
// multiple times the bullet's cost; bombs pay their value. Every answer is
// raised on the frame and reaches the client at the next frame delivery,
// never inside the call that sent.
//
// Client input is bounded: a message that is cut short, carries extra bytes or
// a count above the table's caps, or names a bullet the seat never fired (or
// already netted) is logged and dropped, and changes no wealth. A net's fish
// that is no longer alive (caught, swum off, never spawned) is not caught.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/game/GameBackend.h"

namespace app {

class LocalFishTable : public runtime::GameBackend {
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

        // The shipped monster, cannon and bomb tables and the shipped path file
        // (through the file search paths).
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

    // The ledger: everything shots and bombs cost, everything catches and
    // bombs paid. Wealth now = starting wealth - spent + paid.
    int64_t spent() const { return _spent; }
    int64_t paid() const { return _paid; }
    int64_t wealth() const;
    size_t fishAlive() const { return _fish.size(); }
    int32_t sceneIndex() const { return _settings.sceneIndex; }

    // One frame of the table's own time (spawns, expiry, scene switch). Runs by
    // itself at every frame delivery; tests may call it after a clock tick.
    void update();

private:
    struct Fish {
        uint32_t index = 0;
        int type = 0;
        int64_t times = 0;
        double bornAt = 0;
    };
    struct Bullet {
        uint32_t index = 0;
        int64_t cost = 0;
    };

    void onFire(const runtime::ClientPacket& packet);
    void onCatch(const runtime::ClientPacket& packet);
    void onChangeCannon(const runtime::ClientPacket& packet);
    void onLockFish(const runtime::ClientPacket& packet);
    void onUseBomb(const runtime::ClientPacket& packet);
    void onLaunchBomb(const runtime::ClientPacket& packet);
    void onQuerySceneInfo();

    void spawn(double now);
    void switchScene();
    void changeWealth(int64_t delta);
    void sendWealth();
    void raiseGame(core::RefPtr<runtime::ClientPacket> packet);
    void raiseScene(core::RefPtr<runtime::ClientPacket> packet);
    bool seated() const;
    uint16_t chair() const;

    Settings _settings;
    std::vector<int> _spawnTypes;
    std::map<uint32_t, Fish> _fish;
    std::deque<Bullet> _bullets;
    std::optional<int64_t> _pendingBomb;
    int16_t _cannonLevel = 0;
    uint32_t _nextFishIndex = 1;
    bool _playing = false;
    double _nextSpawnAt = 0;
    double _nextSwitchAt = 0;
    int64_t _startWealth = 0;
    int64_t _spent = 0;
    int64_t _paid = 0;
    int _poller = 0;
    std::function<void(int64_t, int64_t)> _wealthListener;
};

}  // namespace app
