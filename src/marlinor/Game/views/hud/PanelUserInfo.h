#pragma once
// The player card a tap on a cannon opens: the full name, the wealth and the
// hero (cannon skin) with its skill. Tapping the card shuts it.
#include <cstdint>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/GameSceneWidgets.h"

namespace marlinor {

class PanelUserInfo : public engine::Node, public GameSceneWidgets::PlayerCard {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/setting/nodeUserInfo.csb";
    static constexpr const char* kOpenSound = "sunvaleSound/open.mp3";
    static constexpr const char* kCloseSound = "sunvaleSound/close.mp3";
    static constexpr double kTime = 0.3;
    static constexpr uint8_t kShownOpacity = 191;

    static core::RefPtr<PanelUserInfo> create(int viewId);
    explicit PanelUserInfo(int viewId);

    void resetWithUser(runtime::GameUser* user) override;
    void setSkinId(int64_t skinId) override;
    void setWealth(int64_t amount);
    int64_t getWealth() const { return _wealth; }
    void show() override;
    void hide() override;

private:
    int64_t _wealth = 0;
    core::RefPtr<engine::Node> _root;
    engine::Node* _content = nullptr;
};

}  // namespace marlinor
