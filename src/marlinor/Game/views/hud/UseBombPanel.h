#pragma once
// The bomb drawer: slides out with one button per bomb kind, each with its
// count and its cool-down since the bomb's last use (kept in the local
// "last_use_time_" + id setting), and a red dot with the total count.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/hud/ActiveButton.h"
#include "marlinor/Game/views/GameSceneWidgets.h"

namespace marlinor {

class UseBombPanel : public engine::Node, public GameSceneWidgets::BombDrawer {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/panel/use_bomb_panel.csb";
    static constexpr const char* kOpenSound = "sunvaleSound/open.mp3";
    static constexpr const char* kCloseSound = "sunvaleSound/close.mp3";
    static constexpr double kSlideTime = 0.75;
    static constexpr int kSlideTag = 0xB0B;
    static constexpr double kOutX = 210, kInX = -250, kSlideY = 55;

    static core::RefPtr<UseBombPanel> create();
    UseBombPanel();

    static std::string lastUseKey(int64_t id) { return "last_use_time_" + std::to_string(id); }
    static bool isBombId(int64_t id);

    void onBtnToggle() override;
    void showArrowTip(bool on);
    void setBombCount(int64_t id, int64_t count);
    void bombBtnCoolDown(int64_t id);
    void resetCDTime();

    bool isOut() const { return _beOut; }
    ActiveButton* getBomb(int64_t id) const;
    int64_t getBombCount(int64_t id) const;

private:
    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
    engine::Node* _movePanel = nullptr;
    engine::Node* _arrow = nullptr;
    engine::Node* _redDot = nullptr;
    engine::Node* _totalCount = nullptr;
    std::map<int64_t, core::RefPtr<ActiveButton>> _bombes;
    std::map<int64_t, int64_t> _bombCount;
    bool _beOut = false;
};

}  // namespace marlinor
