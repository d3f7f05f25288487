#pragma once
// Stand-in of the battle's cannon-skin (hero) gallery until the battle
// features are built: the operations the battle calls, and the game event
// the gallery hears (the time left of the time-limited skins, event 43),
// asked for on enter for skins 41688 to 41697.
#include <cstdint>
#include <map>

#include "engine/scene/Node.h"
#include "marlinor/Game/models/GameClient.h"

namespace marlinor {

class LayerHero : public engine::Node {
public:
    static constexpr uint32_t kFirstTimeLimitSkin = 41688;
    static constexpr uint32_t kLastTimeLimitSkin = 41697;

    static core::RefPtr<LayerHero> create(GameClient* client = nullptr);
    explicit LayerHero(GameClient* client);

    void onEnter() override;
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setCurEquipedSkin(int64_t skinId) { _equipped = skinId; }
    int64_t curEquipedSkin() const { return _equipped; }
    void setHeroUnlock(int64_t skinId) { _unlocked[skinId] = true; }
    bool isHeroUnlocked(int64_t skinId) const { return _unlocked.count(skinId) != 0; }
    void setWealth(int64_t amount) { _wealth = amount; }
    void setGold(int64_t amount) { _gold = amount; }
    int64_t wealth() const { return _wealth; }
    int64_t gold() const { return _gold; }
    // Seconds left per time-limited skin, as the server last said.
    const std::map<int64_t, int64_t>& skinSecondsLeft() const { return _secondsLeft; }

private:
    core::WeakRef<GameClient> _client;
    int64_t _equipped = 0, _wealth = 0, _gold = 0;
    std::map<int64_t, bool> _unlocked;
    std::map<int64_t, int64_t> _secondsLeft;
};

}  // namespace marlinor
