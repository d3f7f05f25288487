#pragma once
// The gallery's action panel: one of four button sets for the selected hero
// (owned, unlocked by a discount pack, time-limited with its time left, or
// to be summoned). Only the unlock button acts: it opens the battle's
// discount pack of a pack hero; the others are not open yet.
#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

namespace marlinor {

class PanelHeroBtn : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/hero/panelHeroBtn.csb";
    static constexpr const char* kNotOpenTip = "尚未开放，敬请期待";
    static constexpr int64_t kPackOf41698 = 328;
    static constexpr int64_t kPackOf41699 = 324;

    static core::RefPtr<PanelHeroBtn> create();

    void setState(int state);
    int getState() const { return _state; }
    void setHeroId(int64_t skinId) { _skinId = skinId; }
    int64_t getHeroId() const { return _skinId; }
    void setTime(const std::string& text);
    // The discount pack that unlocks a hero; 0 for a hero no pack unlocks.
    static int64_t packOf(int64_t skinId);

private:
    void build();

    int _state = 0;
    int64_t _skinId = 0;
    std::array<engine::Node*, 4> _panels{};
    engine::Node* _textTime = nullptr;
};

}  // namespace marlinor
