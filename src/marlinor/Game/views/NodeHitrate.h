#pragma once
// Stand-in of the hit-rate picker beside the cannon until the battle
// features are built: its three hooks (unlock a level, lock, weapon) and the
// state the battle reads and sets.
#include <cstdint>
#include <functional>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeHitrate : public engine::Node {
public:
    struct Hooks {
        std::function<void(int level)> unlock;
        std::function<void()> lock;
        std::function<void()> weapon;
    };
    static core::RefPtr<NodeHitrate> create(Hooks hooks);
    explicit NodeHitrate(Hooks hooks) : _hooks(std::move(hooks)) {}

    int getCurLevel() const { return _curLevel; }
    void setCurLevel(int level) { _curLevel = level; }
    bool getBeOut() const { return _beOut; }
    void setBeOut(bool out) { _beOut = out; }
    // Slides the picker back in.
    void onBtnHitrate() { _beOut = false; }
    void setWeapon(int64_t skinId) { _weapon = skinId; }
    int64_t getWeapon() const { return _weapon; }
    void setLimitLevel(int level) { _limitLevel = level; }
    void setMaxLevel(int level) { _maxLevel = level; }
    void updateCanUnlockLevel(int64_t stones) { _stones = stones; }
    const Hooks& hooks() const { return _hooks; }

private:
    Hooks _hooks;
    int _curLevel = 0, _limitLevel = 0, _maxLevel = 0;
    bool _beOut = false;
    int64_t _weapon = 0, _stones = 0;
};

}  // namespace marlinor
