/*
 * Keeps the battle's gift button in step with the server and lends its state to the dialog. build
 * finds the widgets, starts the countdown and registers the game messages, while onEnter adds the
 * quest progress event. Handlers change the table or a count and then redraw, mostly through
 * updateLook. openDialog passes the table by shared pointer but the countdown and quest count by
 * value, so from then on each side keeps its own numbers.
 */
#include "marlinor/Game/views/OnlineGift/NodeOnlineGift.h"

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/OnlineGift/LayerOnlineGift.h"
#include "runtime/Quest.h"

namespace marlinor {

using engine::layout::seekWidget;
using R = OnlineGiftRules;

core::RefPtr<NodeOnlineGift> NodeOnlineGift::create(GameClient* client) {
    auto node = core::make<NodeOnlineGift>(client ? client : GameCore::getInstance()->getGameClient());
    node->build();
    node->setVisible(false);
    return node;
}

NodeOnlineGift::NodeOnlineGift(GameClient* client) : _client(client) {}

void NodeOnlineGift::build() {
    auto [root, timeline] = Utility::createNodeAndAni(kLayout);
    addChild(root.get());
    _timeline = timeline;
    _numCountDown = seekWidget<engine::Node>(root.get(), "numCountDown");
    _sprAniBg = seekWidget<engine::Node>(root.get(), "sprAniBg");
    _panelGetReward = seekWidget<engine::Node>(root.get(), "panelGetReward");
    seekWidget<engine::Node>(root.get(), "btnOnlineGift");
    Utility::addClickEventForChild(root.get(), "btnOnlineGift", [this] { openDialog(); });
    // Counted in full once; afterwards the number moves only by the steps questChange returns.
    _quests = R::completedQuests();
    setAttention(false);
    scheduleUpdate(
        [this](double dt) {
            if (auto text = _countdown.tick(dt, _available > 0)) Utility::setLabelText(_numCountDown, *text);
        },
        0);
    auto client = _client.lock();
    // Without a client no game message is followed, but the quest event registered in onEnter
    // still works.
    if (!client) return;
    // The four messages reach the button for its whole life: it owns its handlers.
    client->registerGameEventHandler(
        GameClient::EVENT_SET_BTN_ONLINEGIFT_COUNTDOWN, [this](const core::Args& a) { _countdown.set(core::arg(a, 0).toReal()); },
        this);
    // The contents are replaced in place, so an open dialog sees the new statuses too. The ready
    // count is taken afresh from the table instead of being adjusted.
    client->registerGameEventHandler(
        GameClient::EVENT_REQUEST_BTN_ONLINEGIFT_INFO,
        [this](const core::Args& a) {
            *_states = *R::tableOf(core::arg(a, 0).json());
            _available = R::available(*_states);
            updateLook();
        },
        this);
    client->registerGameEventHandler(
        GameClient::EVENT_SET_BTN_AVAILABLE_ONLINEGIFT,
        [this](const core::Args& a) {
            (*_states)[core::arg(a, 0).toInt()] = R::ToReceive;
            ++_available;
            // Written directly, because tick returns no text once a gift is counted as ready.
            Utility::setLabelText(_numCountDown, R::kAvailableText);
            setAttention(true);
        },
        this);
    client->registerGameEventHandler(
        GameClient::EVENT_RECEIVE_BTN_ONLINEGIFT,
        [this](const core::Args& a) {
            (*_states)[core::arg(a, 0).toInt()] = R::Received;
            _available = std::max(0, _available - 1);
            updateLook();
        },
        this);
}

void NodeOnlineGift::onEnter() {
    engine::Node::onEnter();
    core::WeakRef<NodeOnlineGift> self(this);
    Utility::registerHallEvent(hall::HallEventType::EVENT_ROOM_QUEST_UPDATE_PROGRESS, this, [self](const core::Args& a) {
        auto node = self.lock();
        if (!node) return;
        if (auto change = R::questChange(core::arg(a, 0).as<runtime::Quest>())) {
            node->_quests = std::max(0, node->_quests + *change);
            node->updateLook();
        }
    });
}

bool NodeOnlineGift::isAttentionOn() const { return _sprAniBg->isVisible(); }
bool NodeOnlineGift::isCountdownShown() const { return _numCountDown->isVisible(); }

// The widgets are switched even when the layout has no timeline. The animation loops while on and
// is paused, not rewound, when off.
void NodeOnlineGift::setAttention(bool on) {
    _sprAniBg->setVisible(on);
    _panelGetReward->setVisible(on);
    auto* timeline = dynamic_cast<engine::layout::ActionTimeline*>(_timeline.get());
    if (!timeline) return;
    if (on)
        timeline->play("ani", true);
    else
        timeline->pause();
}

// Starts from the quiet state, then lets waiting items override it. With 1 quest and no gift the
// animation runs and the countdown hides; with a gift ready the label shows "00/00" whatever the
// quests; with neither, the countdown stays unless all gifts are received.
void NodeOnlineGift::updateLook() {
    setAttention(false);
    _numCountDown->setVisible(!R::allReceived(*_states));
    if (_quests > 0 && _available == 0) {
        setAttention(true);
        _numCountDown->setVisible(false);
    } else if (_available > 0) {
        _numCountDown->setVisible(true);
        Utility::setLabelText(_numCountDown, R::kAvailableText);
        setAttention(true);
    }
}

void NodeOnlineGift::openDialog() {
    // If the client has gone, null is passed and create falls back to the game core's client.
    auto dialog = LayerOnlineGift::create(_states, _countdown.left(), _quests, _client.lock().get());
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(dialog.get(), 100);
    dialog->show();
}

}  // namespace marlinor
