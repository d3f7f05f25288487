#pragma once
// The dialogs of one match room and its daemon:
// - MatchInfoLayer: the reward table and the description on two tabs, and one
//   button that signs up or, for a signed-up user, quits. The daemon opens it
//   after a tap on the match in the match list.
// - MatchPrepareLayer: the start is near; the match name, a count-down, and
//   "join now" or "wait". The daemon opens it at the room's notice before the
//   start; the count-down bubble opens it again.
// - MatchTimerLayer: the count-down bubble over the running scene, dragged to
//   any edge; a tap opens the start prompt again. The daemon adds it when the
//   prompt closes.
// The three are made by the daemon through its layer registry.
#include <cstdint>
#include <optional>

#include "core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/MatchRoomDaemon.h"

namespace hall {

// Puts the three into MatchRoomDaemon::layers().
void registerMatchLayers();

// The seconds left before the match starts: the followed instance's, else
// the room's start time less the room session's server time; nothing when
// neither can be read.
std::optional<int64_t> matchRemainSeconds(MatchRoomDaemon& daemon);

class MatchInfoLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/match_info_layer";
    static core::RefPtr<MatchInfoLayer> create(MatchRoomDaemon* daemon);

    void onEnter() override;
    // The daemon's can-sign report (flag, room id).
    void onCanSign(bool can);

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void showSignButton();
    void showTab(bool rewards);
    void buildRewards();

    core::RefPtr<MatchRoomDaemon> _daemon;
    engine::Node* _bg = nullptr;
    engine::ui::Button* _signBtn = nullptr;
    engine::ui::Button* _rewardBtn = nullptr;
    engine::ui::Button* _infoBtn = nullptr;
    engine::Node* _rewardList = nullptr;
    engine::Node* _detail = nullptr;
    bool _signedShown = false;
};

class MatchPrepareLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/match_prepare_layer";
    static core::RefPtr<MatchPrepareLayer> create(MatchRoomDaemon* daemon);

    void onEnter() override;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void tick();
    void onJustJoin();

    core::RefPtr<MatchRoomDaemon> _daemon;
    engine::Node* _root = nullptr;
    engine::Node* _bg = nullptr;
    engine::ui::Text* _time = nullptr;
    std::optional<int64_t> _remain;
    bool _joining = false;
};

class MatchTimerLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "ui/ui_3/match_timer_layer";
    static core::RefPtr<MatchTimerLayer> create(MatchRoomDaemon* daemon);

    void onEnter() override;
    const std::string& shownText() const { return _timer->getString(); }

private:
    void build();
    void tick();
    void show();
    void onTap();

    core::RefPtr<MatchRoomDaemon> _daemon;
    engine::Node* _root = nullptr;
    engine::Node* _panel = nullptr;
    engine::ui::Text* _timer = nullptr;
    std::optional<int64_t> _remain;
    bool _moved = false;
    core::RefPtr<engine::EventListenerTouchOneByOne> _touch;
};

}  // namespace hall
