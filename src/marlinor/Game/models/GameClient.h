#pragma once
// The battle's protocol client: one sender per client message, and the
// decoding of every server message into its numbered game event. Built once
// per battle on the room session's game connection.
//
// Event values are core::Args. The fish records (add-fish, summon) and the
// scene message's seat levels and cool-downs are typed records carried as
// GameRecord handles (GameRecords.h: FishRecordValue, SeatLevels,
// CoolDownTable), each with its JSON form; other lists and records are JSON
// (core::Value of Json), maps keyed by a number being JSON objects keyed by
// its decimal text. A caught fish is {index, fishType, effect, value,
// wealthAddition, items: {"id": count}, relateFishes: [...]}.
//
// Server input is bounded: a truncated message, a count larger than what is
// left, or a chair outside 0..3 drops the whole message with one log line,
// before any event of it is raised.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "marlinor/Game/models/GameClientEvent.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "marlinor/Game/models/GameRecords.h"
#include "marlinor/Game/models/GameShare.h"
#include "runtime/game/ByteArchive.h"
#include "runtime/game/GameFrame.h"

namespace marlinor {

// The catch argument of the two catch messages.
struct CatchFishEntry {
    uint32_t index = 0;
    std::vector<uint32_t> relateFishes;
};
struct CatchRecord {
    uint32_t bulletIndex = 0;  // the net's bullet; not sent by the final-skill catch
    std::vector<CatchFishEntry> fishes;
};

class GameClient : public runtime::GameFrame {
public:
    using enum GameClientEvent;
    using GameEventHandler = std::function<void(const core::Args&)>;

    static constexpr int CHAIR_COUNT = GameShare::VIEW_PLAYER;
    // The bullet counter runs 1..BULLET_COUNTER_MAX, then starts at 1 again.
    static constexpr uint32_t BULLET_COUNTER_MAX = 16777215;
    // Fish types at or above it are bosses: their records carry no path.
    static constexpr int BOSS_TYPE = 200;

    explicit GameClient(core::RefPtr<runtime::GameBackend> roomSession);

    // One handler per id; a later registration replaces the earlier one. A
    // handler given an owner is skipped and forgotten once the owner is gone.
    void registerGameEventHandler(int eventId, GameEventHandler fn, core::Ref* owner = nullptr);

    // Where the app's version comes from: the plaza app's version text unless
    // set (an empty source restores it). The scene message refuses a package
    // newer than it.
    static void setAppVersionSource(std::function<std::string()> source);

    // Client messages.
    void sendChangeCannon(int16_t level);
    void sendFire(int n, float rotation, float distance, int32_t target, const std::vector<int32_t>& linked);
    void sendCatchFish(const CatchRecord& catchRecord);
    void sendExchangeBomb(uint32_t a, uint32_t b);
    void sendUseBomb(uint32_t bombId);
    void sendUseRune(uint32_t runeId);
    void sendLockFish(uint32_t fishIndex);
    void sendSetCannonSkin(uint32_t skinId);
    void sendSetDouble(bool on);
    void sendLaunchBomb(uint32_t fishIndex);
    void sendQuerySceneInfo();
    void sendStartScoreLottery();
    void sendStartDoubleLottery();
    void sendEndScoreLottery();
    void sendStartFinalSkill(int32_t x, int32_t y);
    void sendFinalSkillCatchFish(const CatchRecord& catchRecord);
    void sendSetBonus(uint16_t level);
    void sendUnlockBonus(uint16_t level);
    void sendEndRoomLottery();
    void sendRequestRoomLotteryResult();
    void sendEndDragonLottery();
    void sendLockStatus(bool on);
    void sendUseRuneFrozen(const std::vector<uint32_t>& fishIndexes);
    void sendUseRuneSummon();
    void sendQueryTimeLimitSkinTime(const std::vector<uint32_t>& skinIds);
    void sendRequestOnlineGift(uint16_t giftId);
    // Frame initialisation carrying the client type.
    void sendInit();

    // The next bullet index of the own seat.
    uint32_t getBulletIndex();

    static int chairToView(int chair) { return chair; }
    static int viewToChair(int view) { return view; }

    // Server messages, as the frame's handlers receive them.
    void handleSceneMessage(const runtime::ClientPacket& packet);
    void handleGameMessage(const runtime::ClientPacket& packet);

    // State by chair, and the battle's values from the scene message.
    uint32_t getCurCannonSkin(int chair) const;
    uint32_t getMyCurCannonSkin() const { return getCurCannonSkin(_myChildId); }
    bool beDouble(int chair) const;
    // A seat whose player left: its skin back to 0 and its double flag off.
    void resetSeatLook(int chair);
    int getMinCannonTimes() const { return _minCannonTimes; }
    int getMaxCannonTimes() const { return _maxCannonTimes; }
    int getMyViewId() const { return chairToView(_myChildId); }
    std::optional<int64_t> getDragonReward(int chair) const;
    std::optional<int64_t> getMyDragonReward() const { return getDragonReward(_myChildId); }
    int16_t getCannonLevel(int chair) const;
    int32_t getSessionId() const { return _sessionId; }
    int32_t getSceneIndex() const { return _sceneIndex; }
    uint32_t getPackageVersion() const { return _packageVersion; }
    bool initFinished() const { return _initFinished; }
    // The scene message's cool-downs and lasting times, in milliseconds.
    const CoolDownTable& getCdTime() const;

    // For every cannon skin: the own item record, or one with count 0.
    struct SkinItem {
        int64_t id = 0;
        int64_t count = 0;
        int64_t timeExpired = 0;
    };
    static std::map<int64_t, SkinItem> getMyHadCannonSkins();
    // For every skill button's item: true when the own count is above 0
    // (-1 and 0, the buttons that need no item, always true).
    static std::map<int64_t, bool> getMySkillsInfo();

private:
    // The server messages' decoders, one per opcode, and their table.
    struct Decoding;

    struct Registered {
        GameEventHandler fn;
        bool owned = false;
        core::WeakRef<core::Ref> owner;
    };
    // One slot per event number (they run 1..EVENT_SET_BTN_AVAILABLE_ONLINEGIFT).
    static constexpr int kEventSlots = EVENT_SET_BTN_AVAILABLE_ONLINEGIFT + 1;

    void send(uint16_t opcode, const std::function<void(runtime::ByteArchive&)>& body);
    void sendCatch(uint16_t opcode, const CatchRecord& catchRecord, bool withBullet);
    struct Raising;
    void raiseEvent(int eventId, const core::Args& args);
    void raiseOwned(std::unique_ptr<Registered>& slot, const core::Args& args);
    // Empties a slot; a handler replaced or removed while events are being
    // raised is kept until the outermost raise ends, since it may be the one
    // running.
    void retire(std::unique_ptr<Registered>& slot);
    bool validChair(int chair) const { return chair >= 0 && chair < CHAIR_COUNT; }

    uint16_t _myChildId = GameShare::INVALID_CHAIR_ID;
    std::optional<uint32_t> _bulletIndex;

    bool _initFinished = false;
    uint32_t _packageVersion = 0;
    int32_t _sessionId = 0;
    int32_t _sceneIndex = 0;
    int _maxCannonTimes = 0;
    int _minCannonTimes = 0;
    std::array<int16_t, CHAIR_COUNT> _cannonLevel{};
    std::array<uint32_t, CHAIR_COUNT> _cannonSkinId{};
    std::array<bool, CHAIR_COUNT> _beDouble{};
    core::RefPtr<CoolDownTable> _cdTime;
    std::array<std::optional<int64_t>, CHAIR_COUNT> _dragonReward{};
    std::array<std::unique_ptr<Registered>, kEventSlots> _sigGameEvent;
    std::vector<std::unique_ptr<Registered>> _retired;
    int _raising = 0;
    // The fish records of the last scene message (FishRecordValue), read
    // anew into the next.
    core::Args _sceneFish;
};

}  // namespace marlinor
