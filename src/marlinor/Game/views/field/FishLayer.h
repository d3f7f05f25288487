#pragma once
// The battle field: fish waiting for their start time and fish swimming or
// standing, the seats' bullets and nets, the lock-on layer, the background
// and the field's effects. It turns the server's fish records into swimming
// fish, dispatches physics contacts, answers the catch queries of nets and
// skills, plays bomb explosions and freezes, and clears the field on a scene
// switch. The server decides every catch; the field only shows and reports.
//
// Fish records are the protocol client's FishRecord (index, fishType,
// effect, waitTime and its path group of pathIdx, pathDir, offX, offY). A
// path index the path file lacks is skipped (logged); a fish none of whose
// paths exists is not shown.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Ref.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "marlinor/Game/models/GameRecords.h"
#include "marlinor/Game/views/hud/BgLayer.h"
#include "marlinor/Game/views/field/NodeMonster.h"

namespace engine {
class Touch;
}

namespace marlinor {

class Bullet;
class GameClient;
class NodeRoleCannon;

class FishLayer : public engine::Layer {
public:
    // The lock-on layer as the field uses it (each seat view's locked fish).
    class LockLayer {
    public:
        virtual ~LockLayer() = default;
        virtual void setViewId(int viewId) = 0;
        virtual NodeMonster* getLockFish(int viewId) = 0;
        // Null unlocks the view.
        virtual void setLockFish(int viewId, NodeMonster* fish) = 0;
        virtual void removeLockFish(NodeMonster* fish) = 0;
    };
    // What the field asks of the battle scene.
    struct SceneHooks {
        std::function<void(double seconds)> quakeScreen;
        // The session's boss switch effect, placed and played on the parent at z.
        std::function<void(engine::Node* parent, const engine::Vec2& position, int z, int sessionId)> playBossSwitch;
    };

    static constexpr int kBossType = MonsterConfig::BossType;
    static constexpr double kBossEntryDelay = 6.5;
    static constexpr double kBombReach = 300;
    static constexpr double kElectricEelCount = 6;
    static constexpr double kFrozenDelay = 1.5;
    static constexpr int kNeverNearestGoldType = 54;
    static constexpr const char* kExplodeSound = "sunvaleSound/FinalExplode.mp3";
    static constexpr double kBulletSpeed = 900;
    static constexpr double kMultiBulletSpeedUp = 1.5;
    static constexpr double kBulletStartOffset = 100;
    static constexpr int kMyBulletZ = 100;

    using Cannons = std::array<core::RefPtr<NodeRoleCannon>, 4>;

    static core::RefPtr<FishLayer> create(SceneHooks hooks = {});
    // The battle's field: its lock-on layer keeps the locks of these cannons.
    static core::RefPtr<FishLayer> create(SceneHooks hooks, const Cannons& cannons);
    explicit FishLayer(SceneHooks hooks);

    // ---- set by the scene ----
    // The lock-on layer: a node that is also a LockLayer, added at z 4.
    void setLockLayer(engine::Node* layer);
    // The final-skill range marker (its child "imgSkillRange" gives the area).
    void setSkillRange(engine::Node* marker) { _nodeSkillRange = marker; }
    void setSessionId(int sessionId);
    void setViewId(int viewId);
    void setGameClient(GameClient* client);

    // ---- fish ----
    void addWaitingFish(const FishRecord& record);
    void addRunningFish(const FishRecord& record);
    // Null when the record gives no fish (no row, or none of its paths exists).
    NodeMonster* addRunningNormalFish(const FishRecord& record);
    void addRunningBossFish(uint32_t index);
    NodeMonster* findRunningFish(uint32_t index) const;
    void clearWaitingFishes();
    void clearLastSceneFishes();
    void specialMonsterLeft();

    // ---- bullets and nets ----
    // One shot of a seat: a bullet per index (at most three), starting at
    // the cannon's fire position along its aim. lockFishIndex -1 is none.
    void addBullet(const std::vector<uint32_t>& bulletIndexes, int viewId, NodeRoleCannon* cannon,
                   std::optional<double> maxDistance, int64_t lockFishIndex, const std::vector<uint32_t>& linkFishes);
    // The net of an ending bullet, at its place.
    void addFishnet(Bullet* bullet);
    // Every bullet moved on by dt (back from the background).
    void alignBullet(double dt);
    // The own seat has room for another bullet.
    bool canAddBullet() const;
    // No own bullet is in flight.
    bool updateCheckMyBullet() const;

    // ---- lock and bomb-target modes ----
    void setBeLockingFish(bool on);
    void setLockFish(int viewId, uint32_t index);
    void setBeBombLocking(bool on);

    // ---- effects ----
    void switchScene(int sceneId);
    void bombExplode(int viewId, int64_t score, int64_t bombId, uint32_t targetIndex);
    void addFrozenEffect(int64_t source, const std::vector<uint32_t>& fishIndexes);

    // ---- queries ----
    std::vector<uint32_t> getRelateFishes(NodeMonster* fish) const;
    std::vector<uint32_t> getCircularFish(const engine::Vec2& point, double radius) const;
    std::vector<uint32_t> getFishCatchedByElectricEel(size_t count) const;
    NodeMonster* getNearestGoldFish(std::optional<engine::Vec2> point = std::nullopt) const;
    NodeMonster* getBiggestFish() const;
    int getGoldFishCount() const;

    void update(double dt) override;
    void onEnter() override;
    void onExit() override;

    // ---- what the field holds (the scene and tests read it) ----
    const std::map<uint32_t, core::RefPtr<NodeMonster>>& getRunningFishes() const { return _runningFishes; }
    size_t waitingCount() const { return _waitingFishes.size(); }
    size_t waitingBossCount() const { return _waitingBoss.size(); }
    engine::Node* getFishes() const { return _fishes.get(); }
    engine::Node* getBullets() const { return _bullets.get(); }
    engine::Node* getLockLayer() const { return _lockLayer.get(); }
    BgLayer* getBgLayer() const { return _bgLayer.get(); }
    engine::Node* getWaterWave() const { return _waterWave.get(); }
    bool isLockingFish() const { return _beLockingFish; }
    bool isBombLocking() const { return _beBombLocking; }

private:
    struct Waiting {
        FishRecord record;
        double waitTime = 0;
    };

    void registerFish(NodeMonster* fish);
    void forgetFish(uint32_t index, NodeMonster* fish);
    bool inField(const NodeMonster& fish) const;
    LockLayer* lockLayer() const;
    engine::Vec2 screenCentre() const;
    engine::Vec2 markerInFishes(engine::Node* marker) const;
    bool onTouchBegan(engine::Touch* touch);
    void startExplosion(const engine::Vec2& position);
    void catchByBomb(const engine::Vec2& position, int64_t score, int64_t bombValue);

    SceneHooks _hooks;
    std::map<uint32_t, core::RefPtr<NodeMonster>> _runningFishes;
    std::map<uint32_t, Waiting> _waitingFishes;
    std::map<uint32_t, int> _waitingBoss;  // index: fish type
    int _myViewId = 0;
    bool _beLockingFish = false;
    bool _beBombLocking = false;
    int _sessionId = 1;
    std::map<int64_t, engine::layout::EffectNode> _nodeBombGroup;
    core::RefPtr<engine::Node> _nodeExplodeEffect;
    core::RefPtr<engine::layout::ActionTimeline> _explodeTimeline;
    std::vector<core::RefPtr<engine::ParticleSystem>> _particleExplode;
    engine::layout::EffectNode _frozenScreen;
    engine::Rect _fishLayerRect;
    engine::Node* _nodeSkillRange = nullptr;
    core::WeakRef<GameClient> _client;

    core::RefPtr<engine::Node> _fishes;
    core::RefPtr<engine::Node> _bullets;
    core::RefPtr<engine::Node> _lockLayer;
    core::RefPtr<BgLayer> _bgLayer;
    core::RefPtr<engine::Node> _waterWave;
    int _contactListener = 0;
};

}  // namespace marlinor
