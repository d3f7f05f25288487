/*
 * Keeps each seat's widgets and player in arrays and a map indexed by view id, and fills or
 * empties a seat as users come and go. The constructor fixes the own view, build creates the
 * widgets, and the other methods rely on both. giveTo must run before dress, which adds the boss
 * badge to the seats the staging already has. The hooks must be set before setViewUser or
 * clearViewUser, which call them unchecked. Getters that cast return null for a bad view id or a
 * widget of another type, so callers test their result.
 */
#include "marlinor/Game/views/scene/BattleSeats.h"

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/field/CatchStaging.h"
#include "marlinor/Game/views/scene/GameScene.h"
#include "marlinor/Game/views/Hitrate/HitrateStore.h"
#include "marlinor/Game/views/effects/NodeDropItem.h"
#include "marlinor/Game/views/effects/NodeEffectBoss.h"
#include "marlinor/Game/views/effects/NodeEffectMedium.h"
#include "marlinor/Game/views/effects/NodeEffectSpecial.h"
#include "marlinor/Game/views/hud/PanelUserInfo.h"
#include "marlinor/Game/views/hud/UserPanel.h"
#include "runtime/Myself.h"
#include "runtime/game/GameTable.h"
#include "runtime/game/GameUser.h"

namespace marlinor {

using W = GameSceneWidgets;

namespace {

// Seconds to wait before the stored hit-rate level is sent, to give the own cannon time to receive
// its level.
constexpr double kStoredHitrateDelay = 0.3;
constexpr const char* kSeatBasePrefix = "marlinor/game/images/sunvale/bottom/imgbottom_";

// Builds a layout name from its stem and the seat: "nodeCannon_" and 2 give "nodeCannon_2".
std::string viewName(const char* stem, int view) { return stem + std::to_string(view); }

}  // namespace

// client must not be null. The own view is worked out once and not refreshed here, so the own user
// must already have a chair; with no own user it stays INVALID_VIEW_ID.
BattleSeats::BattleSeats(GameClient* client, engine::Node* host) : _client(client), _host(host) {
    _myself = _client->GetMyself();
    _myViewId = _myself ? GameClient::chairToView(_myself->GetChairId()) : GameShare::INVALID_VIEW_ID;
}

void BattleSeats::build(const W::Slots& slots, engine::Node* panelBattle, engine::Node* panelBtn,
                        engine::Node* mainPanel) {
    // MAX_VIEW_ID is itself a seat, hence the <=.
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v) buildSeat(v, slots, panelBattle, panelBtn, mainPanel);
}

void BattleSeats::buildSeat(int v, const W::Slots& slots, engine::Node* panelBattle, engine::Node* panelBtn,
                            engine::Node* mainPanel) {
    // Nodes found with seek belong to the layout and are kept as plain pointers; widgets put into
    // a slot with replace are kept as references.
    _closeupPos[v] = slots.seek(panelBattle, viewName("closeupPos_", v));
    _stones[v] = slots.seek(panelBattle, viewName("imgStone_", v));
    _nodeEffectMedium[v] =
        slots.replace(panelBattle, viewName("rich_effect_medium_", v), 2, W::makePlain("RichEffectMedium", v));
    _nodeEffectSpecial[v] =
        slots.replace(panelBattle, viewName("nodeEffectSpecial_", v), 2, W::makePlain("NodeEffectSpecial", v));
    _nodeDropItem[v] = slots.replace(panelBattle, viewName("show_drop_item_", v), 2, W::makePlain("NodeDropItem", v));

    _userPanel[v] = slots.replace(panelBtn, viewName("user_panel_", v), 2,
                                  W::make<W::SeatPanel, W::StandInSeatPanel>("UserPanel", v));
    // Only the own panel is shown. setViewUser still writes the name into the others, but nothing
    // in this class makes them visible.
    _userPanel[v]->setVisible(v == _myViewId);

    _cannones[v] = slots.replace(panelBattle, viewName("nodeCannon_", v), 1,
                                 W::make<W::Cannon, W::StandInCannon>("NodeRoleCannon", v));

    _flagWaitingPlayer[v] = slots.seek(mainPanel, viewName("flag_waiting_player_", v));
    _drawingTips[v] = slots.seek(mainPanel, viewName("drawing_tip_", v));
    // The waiting animation loops from frame 0 all the time; filling and emptying a seat only
    // toggles the flag's visibility.
    if (auto* timeline = Utility::seekAniByName(mainPanel, viewName("flag_waiting_player_", v)))
        timeline->gotoFrameAndPlay(0, true);

    _reliefPanel[v] = slots.replace(panelBattle, viewName("relief_panel_", v), 2,
                                    W::make<W::ReliefMarker, W::StandInReliefMarker>("ReliefPanel", v == _myViewId));
    // Only the own relief marker reacts to a tap. If the lobby action cannot be run, the tap is
    // just logged.
    if (v == _myViewId) {
        if (auto* marker = W::as<W::ReliefMarker>(_reliefPanel[v]))
            marker->addClickEventListener([] {
                if (!runLobbyAction(GameScene::kShowRelief, {int64_t{3}})) GC_LOG("GameScene: no relief-fund dialog");
            });
    }

    _panelUserInfo[v] = slots.replace(panelBattle, viewName("panelUserInfo_", v), 2,
                                      W::make<W::PlayerCard, W::StandInPlayerCard>("PanelUserInfo", v));
}

// Each seat is written from scratch and without a boss badge, so calling this after dress would
// lose the badges until dress runs again. A widget that is not of the expected class is handed
// over as null.
void BattleSeats::giveTo(CatchStaging& staging) const {
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v) {
        CatchStaging::Seat seat;
        seat.panel = W::as<UserPanel>(_userPanel[v]);
        seat.cannon = _cannones[v].get();
        seat.medium = W::as<NodeEffectMedium>(_nodeEffectMedium[v]);
        seat.special = W::as<NodeEffectSpecial>(_nodeEffectSpecial[v]);
        seat.dropItem = W::as<NodeDropItem>(_nodeDropItem[v]);
        seat.drawingTip = _drawingTips[v];
        seat.relief = _reliefPanel[v].get();
        staging.setSeat(v, seat);
    }
}

// Each seat's boss win badge is made for the session; a later snapshot makes
// it afresh in place.
void BattleSeats::dress(const W::Slots& slots, engine::Node* panelBattle, int sessionId, CatchStaging& staging) {
    // For session 3 the names end in "imgbottom_3_1.png" for the own seat and "imgbottom_3_2.png"
    // for the others.
    const std::string base = kSeatBasePrefix + std::to_string(sessionId);
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v) {
        if (auto* stone = dynamic_cast<engine::ui::ImageView*>(_stones[v]))
            stone->loadTexture(base + (v == _myViewId ? "_1.png" : "_2.png"));
        _stones[v]->setVisible(true);
        // Shown for every seat, taken or not; setViewUser hides it again. Seats must therefore be
        // filled after dress, or occupied ones look empty.
        _flagWaitingPlayer[v]->setVisible(true);

        auto badge = NodeEffectBoss::create(sessionId);
        // Only the first badge takes the layout's slot. A later one copies the position and parent
        // of the badge it replaces, so both are read before the old one is removed.
        if (engine::Node* old = _nodeEffectBoss[v]) {
            badge->setPosition(old->getPosition());
            if (auto* parent = old->getParent()) parent->addChild(badge.get(), 2);
            old->removeFromParent();
        } else {
            slots.replace(panelBattle, viewName("nodeEffectBoss_", v), 2, badge);
        }
        _nodeEffectBoss[v] = badge.get();
        // The seat is read, changed and written back, so the widgets set by giveTo stay in place.
        auto seat = staging.getSeat(v);
        seat.boss = badge.get();
        staging.setSeat(v, seat);
    }
}

// Only records who sits where; the widgets stay untouched until setViewUser is called for each
// seat. Empty chairs are skipped, and entries already in the map are not cleared.
void BattleSeats::takeTable(const runtime::GameTable& table) {
    for (int chair = 0; chair < GameShare::VIEW_PLAYER; ++chair)
        if (auto* user = table.GetChair(static_cast<size_t>(chair)))
            _users[GameClient::chairToView(chair)] = core::RefPtr<runtime::GameUser>(user);
}

runtime::GameUser* BattleSeats::getUser(int viewId) const {
    auto it = _users.find(viewId);
    return it == _users.end() ? nullptr : it->second.get();
}
// Null for a bad id and also when the seat's node is not a cannon; cannonNode still returns the
// node in the latter case.
W::Cannon* BattleSeats::getCannon(int viewId) const {
    return valid(viewId) ? W::as<W::Cannon>(_cannones[viewId]) : nullptr;
}
W::SeatPanel* BattleSeats::getUserPanel(int viewId) const {
    return valid(viewId) ? W::as<W::SeatPanel>(_userPanel[viewId]) : nullptr;
}
W::PlayerCard* BattleSeats::getPanelUserInfo(int viewId) const {
    return valid(viewId) ? W::as<W::PlayerCard>(_panelUserInfo[viewId]) : nullptr;
}

void BattleSeats::setWealth(int viewId, int64_t wealth) {
    if (!valid(viewId)) return;
    if (auto* panel = getUserPanel(viewId)) panel->setWealth(wealth);
    // The card is cast to PanelUserInfo itself, not to the PlayerCard interface, so another kind
    // of card gets no amount.
    if (auto* card = dynamic_cast<PanelUserInfo*>(_panelUserInfo[viewId].get())) card->setWealth(wealth);
}

// The own seat asks again for the hit-rate level kept on the device, once its
// cannon has a level.
void BattleSeats::sendStoredHitrateSoon() {
    // Runs on the host, so the wait ends with the host's life.
    _host->runAction(engine::Sequence::create(
        engine::DelayTime::create(kStoredHitrateDelay), engine::CallFunc::create([this] {
            // The cannon is looked up when the wait is over, not when it starts, since its level
            // may arrive in between. If the level is still 0 nothing is sent, and there is no
            // second try until setViewUser runs again for the own seat.
            auto* cannon = getCannon(_myViewId);
            if (!_client || !cannon || cannon->getLevel() <= 0) return;
            _client->sendSetBonus(static_cast<uint16_t>(HitrateStore::load(runtime::theMyself->GetId())));
        })));
}

void BattleSeats::setViewUser(int viewId, runtime::GameUser* user) {
    if (!valid(viewId) || !user) return;
    const bool own = viewId == _myViewId;
    if (own) sendStoredHitrateSoon();
    auto* panel = getUserPanel(viewId);
    auto* card = getPanelUserInfo(viewId);
    auto* cannon = getCannon(viewId);
    if (panel) panel->setName(user->GetNickName());
    if (card) card->resetWithUser(user);
    // Goes through the hook and not through setWealth, because the hook leaves out gold that is
    // still on its way to the seat.
    _hooks.showWealth(viewId, user->GetWealth());
    _flagWaitingPlayer[viewId]->setVisible(false);

    // The client keeps the skin by chair, so the user's chair is passed and not the view id.
    // Cannon, card and, for the own seat, the head-up widgets then get the same skin.
    const int64_t skin = _client->getCurCannonSkin(user->GetChairId());
    if (cannon) cannon->setSkinId(skin);
    if (card) card->setSkinId(skin);
    if (own) _hooks.dressOwnSkin(skin);
    // The node is shown even if it is not a W::Cannon; only the doubling and the handlers below
    // need the real type.
    _cannones[viewId]->setVisible(true);
    if (!cannon) return;
    cannon->setDouble(_client->beDouble(user->GetChairId()));
    bindCannon(viewId, *cannon);
}

void BattleSeats::bindCannon(int viewId, W::Cannon& cannon) {
    // Only the own cannon may send a level change. Both handlers are assigned, not added, so
    // filling the seat again replaces the earlier ones.
    if (viewId == _myViewId)
        cannon.funcChangeCannon = [this](int level) {
            if (_client) _client->sendChangeCannon(static_cast<int16_t>(level));
        };
    // A tap toggles the seat's player card. The card is looked up at each tap, and its current
    // visibility decides between hide and show.
    cannon.eventPanelRole = [this, viewId] {
        auto* card = getPanelUserInfo(viewId);
        if (!card) return;
        if (_panelUserInfo[viewId]->isVisible())
            card->hide();
        else
            card->show();
    };
}

// Resets the widgets but leaves the user in the map, so getUser still finds them; handleUserLeft
// erases the entry itself.
void BattleSeats::clearViewUser(int viewId) {
    if (!valid(viewId)) return;
    _cannones[viewId]->setVisible(false);
    _panelUserInfo[viewId]->setVisible(false);
    if (auto* cannon = getCannon(viewId)) cannon->reset();
    if (_bombCannones[viewId]) {
        _bombCannones[viewId]->removeFromParent();
        _bombCannones[viewId] = nullptr;
    }
    GameSoundMgr::stopWaitLaunchSnd(viewId);
    _flagWaitingPlayer[viewId]->setVisible(true);
    _hooks.seatEmptied(viewId);
}

void BattleSeats::handleUserCome(runtime::GameUser* user) {
    if (!user) return;
    const int view = GameClient::chairToView(user->GetChairId());
    if (!valid(view)) {
        GC_WARN("GameScene: a user came to chair {}, which the table does not have", user->GetChairId());
        return;
    }
    // Replaces whoever was recorded for this view, without emptying the seat first. The reference
    // keeps the user alive while seated.
    _users[view] = core::RefPtr<runtime::GameUser>(user);
    setViewUser(view, user);
}

// Compares ids and not pointers, so a different object for the same user also counts. False when
// there is no own user.
bool BattleSeats::isMyself(const runtime::GameUser& user) const { return _myself && user.GetId() == _myself->GetId(); }

void BattleSeats::handleUserLeft(runtime::GameUser& user) {
    // The last chair is tried first, the current one only if there is none: with last chair 2 the
    // seat of chair 2 is emptied, whatever the current chair says.
    int chair = user.GetLastChairId();
    if (chair == GameShare::INVALID_CHAIR_ID) chair = user.GetChairId();
    const int view = GameClient::chairToView(chair);
    if (!valid(view)) {
        GC_WARN("GameScene: a user left chair {}, which the table does not have", chair);
        return;
    }
    clearViewUser(view);
    // Makes the client forget the chair's look, so the next player there does not start with the
    // skin that setViewUser would read from it.
    _client->resetSeatLook(chair);
    // May drop the last reference to the user, so user must not be touched after this line; chair
    // and view were copied before.
    _users.erase(view);
    // clearViewUser hides neither the relief marker nor the drawing tip, so both are hidden here.
    _reliefPanel[view]->setVisible(false);
    _drawingTips[view]->setVisible(false);
}

}  // namespace marlinor
