#pragma once
// The battle's four seats and the own user: each seat's widgets of the
// layout, the player sitting in it, and filling or emptying it as players
// come and go. Chair and view are the same number 0..3.
//
// The battle scene owns one. It builds the seats' widgets from the layout,
// gives the seats the collaborators they report to (hooks, set once the
// catch staging and the field exist), and answers the frame's user events
// through it.
#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/models/GameShare.h"
#include "marlinor/Game/views/GameSceneWidgets.h"

namespace runtime {
class GameUser;
class GameTable;
}  // namespace runtime

namespace marlinor {

class CatchStaging;
class GameClient;

class BattleSeats {
public:
    template <class T>
    using PerView = std::array<T, GameShare::VIEW_PLAYER>;

    struct Hooks {
        // Shows a seat's wealth as the server states it (less the gold still on its way).
        std::function<void(int viewId, int64_t wealth)> showWealth;
        // The own seat's cannon skin on the own head-up widgets.
        std::function<void(int64_t skinId)> dressOwnSkin;
        // A seat was emptied: its lock-on is dropped.
        std::function<void(int viewId)> seatEmptied;
    };

    static bool valid(int viewId) { return viewId >= 0 && viewId <= GameShare::MAX_VIEW_ID; }

    // host: the node whose timers the seats use (they die with it).
    BattleSeats(GameClient* client, engine::Node* host);

    // Each seat's widgets from the battle and button panels and the main panel.
    void build(const GameSceneWidgets::Slots& slots, engine::Node* panelBattle, engine::Node* panelBtn,
               engine::Node* mainPanel);
    void setHooks(Hooks hooks) { _hooks = std::move(hooks); }
    // Every seat's widgets, for the catch staging.
    void giveTo(CatchStaging& staging) const;
    // The session's seat bases, the waiting flags and each seat's boss win badge.
    void dress(const GameSceneWidgets::Slots& slots, engine::Node* panelBattle, int sessionId, CatchStaging& staging);

    // The players already at the table when the battle is entered.
    void takeTable(const runtime::GameTable& table);
    void setViewUser(int viewId, runtime::GameUser* user);
    void clearViewUser(int viewId);
    void handleUserCome(runtime::GameUser* user);
    bool isMyself(const runtime::GameUser& user) const;
    // Another player left: the seat of their last chair (their chair when
    // they have none) is emptied and its look forgotten.
    void handleUserLeft(runtime::GameUser& user);
    // Sets the seat panel's and the player card's wealth as given.
    void setWealth(int viewId, int64_t wealth);

    int getMyViewId() const { return _myViewId; }
    runtime::GameUser* getMyself() const { return _myself; }
    runtime::GameUser* getUser(int viewId) const;
    GameSceneWidgets::Cannon* getCannon(int viewId) const;
    GameSceneWidgets::SeatPanel* getUserPanel(int viewId) const;
    GameSceneWidgets::PlayerCard* getPanelUserInfo(int viewId) const;
    engine::Node* cannonNode(int viewId) const { return valid(viewId) ? _cannones[viewId].get() : nullptr; }
    engine::Node* userPanelNode(int viewId) const { return valid(viewId) ? _userPanel[viewId].get() : nullptr; }
    engine::Node* panelUserInfoNode(int viewId) const { return valid(viewId) ? _panelUserInfo[viewId].get() : nullptr; }
    engine::Node* reliefPanelNode(int viewId) const { return valid(viewId) ? _reliefPanel[viewId].get() : nullptr; }
    engine::Node* flagWaitingPlayer(int viewId) const { return valid(viewId) ? _flagWaitingPlayer[viewId] : nullptr; }
    engine::Node* drawingTip(int viewId) const { return valid(viewId) ? _drawingTips[viewId] : nullptr; }
    engine::Node* closeupPos(int viewId) const { return valid(viewId) ? _closeupPos[viewId] : nullptr; }
    engine::Node* nodeEffectBoss(int viewId) const { return valid(viewId) ? _nodeEffectBoss[viewId] : nullptr; }
    const PerView<core::RefPtr<engine::Node>>& cannons() const { return _cannones; }

private:
    void buildSeat(int v, const GameSceneWidgets::Slots& slots, engine::Node* panelBattle, engine::Node* panelBtn,
                   engine::Node* mainPanel);
    void sendStoredHitrateSoon();
    void bindCannon(int viewId, GameSceneWidgets::Cannon& cannon);

    GameClient* _client;
    engine::Node* _host;
    runtime::GameUser* _myself = nullptr;
    int _myViewId = GameShare::INVALID_VIEW_ID;
    std::map<int, core::RefPtr<runtime::GameUser>> _users;
    Hooks _hooks;

    PerView<core::RefPtr<engine::Node>> _userPanel, _panelUserInfo, _cannones, _reliefPanel;
    PerView<engine::Node*> _flagWaitingPlayer{}, _drawingTips{}, _stones{}, _closeupPos{};
    PerView<core::RefPtr<engine::Node>> _nodeEffectMedium, _nodeEffectSpecial, _nodeDropItem;
    PerView<engine::Node*> _nodeEffectBoss{}, _bombCannones{};
};

}  // namespace marlinor
