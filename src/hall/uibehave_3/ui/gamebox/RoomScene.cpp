/*
 * Lists the rooms of one game as buttons and leads a tap to room entry, the game box or a quick
 * start. create binds the widgets, and setGameTreeNodeInfo then makes the buttons from the game's
 * tree node. A room tap passes the update and relief checks, then either enters at once or first
 * queries the plaza, in which case the answer event finishes the entry with the node kept in
 * _roomNode. Under a running hall scene the layer counts itself in _sceneCount, which decides on
 * the way back whether the hall returns to its main view.
 */
#include "hall/uibehave_3/ui/gamebox/RoomScene.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prompts/DownloadProgressLayer.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/lobby/HeadInfoLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"
#include "runtime/ScriptMgr.h"

namespace hall {

using engine::layout::seekWidget;

namespace {
bool onlyGame() { return theConfigMgr->IsOnlyGame(); }

void logAnalytics(std::string_view id, const runtime::StrStrMap& params, const std::string& page) {
    runtime::theAnalyticsMgr->LogEvent(std::string(id), params, page, 0);
}

// Accepts null, so the result of createScreen can be passed straight on; without a running scene
// nothing is added.
void addToRunningScene(const core::RefPtr<engine::Node>& node) {
    if (!node) return;
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(node);
}
}  // namespace

core::RefPtr<RoomScene> RoomScene::create() {
    auto layer = core::make<RoomScene>();
    layer->build();
    return layer;
}

void RoomScene::build() {
    // The back key is the back button, except in single-game editions where
    // the hall scene keeps it.
    if (!onlyGame()) {
        _keyListener = engine::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
            if (key != engine::KeyCode::KEY_BACK) return;
            if (event) event->stopPropagation();
            onBackBtnClickEvent();
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);
    }
    auto root = engine::layout::LayoutLoader::addLayout(this, kLayout, engine::Director::getInstance()->getVisibleSize());
    // With an empty layout build stops before binding any widget, and the test of _panelContainer
    // in setGameTreeNodeInfo then skips making buttons.
    if (root->getChildrenCount() == 0) {
        GC_WARN("RoomScene: layout {} could not be loaded", kLayout);
        return;
    }
    _quickStartBtn = seekWidget<engine::ui::Button>(root.get(), "fast_start_btn");
    _quickStartBtn->addClickEventListener([this](core::Ref*) { onQuickStartBtnClickEvent(); });
    auto* ani = seekWidget<engine::Node>(root.get(), "fast_start_ani");
    // The layout's timeline is looked up as an action under the node's own tag. If there is none,
    // the picture simply does not move.
    if (auto* t = dynamic_cast<engine::layout::ActionTimeline*>(ani->getActionByTag(ani->getTag())))
        t->gotoFrameAndPlay(0, true);
    _backBtn = seekWidget<engine::ui::Button>(root.get(), "back_btn");
    _backBtn->addClickEventListener([this](core::Ref*) { onBackBtnClickEvent(); });
    _panelContainer = seekWidget<engine::Node>(root.get(), "mid_bg_img");
    _roomScrollView = seekWidget<engine::ui::ScrollView>(_panelContainer, "room_scrollView");

    if (auto* hall = HallScene::running()) {
        // Taken back in onBackBtnClickEvent, so each list opened under the hall must be counted
        // once here.
        ++hall->_sceneCount;
        // The hall keeps this callback, so it holds the list weakly: it must not keep a closed
        // list alive, and a quick start after the list is gone does nothing.
        core::WeakRef<RoomScene> self(this);
        hall->bindQuickStart([self] {
            if (auto list = self.lock()) list->onQuickStartBtnClickEvent();
        });
    }
}

// Call it once, after create: the example button is taken out of the layout here, and a second
// call would look for it again.
void RoomScene::setGameTreeNodeInfo(int64_t gameId, runtime::GameTreeNode* gameNode) {
    _gameId = gameId;
    _gameNode = gameNode;
    if (!_panelContainer) return;
    seekWidget<engine::ui::ImageView>(_panelContainer, "title_img")
        ->loadTexture(fmt::format("images/addin/game/title/{}.png", gameId));
    auto* example = seekWidget<engine::ui::Widget>(_panelContainer, "room_btn_example");
    // The clone serves as the template, and the original leaves the layout so that only buttons
    // for real nodes are seen.
    _roomBtnExample = example->clone();
    example->removeFromParent();
    _roomScrollView->setScrollBarEnabled(false);

    size_t count = 0;
    // A null gameNode ends the loop at once and leaves the list empty.
    for (int64_t i = 0; gameNode && i < gameNode->GetChildCount(); ++i) {
        runtime::GameTreeNode* child = gameNode->GetChild(i);
        runtime::RoomInfo* info = runtime::theScriptMgr->GetRoomInfoPtr(child);
        if (!info) continue;
        // Two kinds of child get a button: stations flagged for fast start, and rooms whose score
        // type is not a match. Match rooms are therefore left out of this list.
        const bool fastStation = child->GetType() == runtime::GTI_STATION && child->HasOption(runtime::GT_NODE_OPT_FLAG_FAST_START);
        const bool room = child->GetType() == runtime::GTI_ROOM && info->GetScoreType() != runtime::ScoreType::MATCH;
        if (!fastStation && !room) continue;

        auto btn = core::dynamicRef<engine::ui::Button>(_roomBtnExample->clone());
        if (!btn) continue;
        seekWidget<engine::Node>(btn.get(), "activity_img")->setVisible(false);
        std::string image = fmt::format("images/Room3/room_{}.png", child->GetUiBehaveId());
        // A room flagged for the game box hides its texts, takes a picture of its own and opens
        // the box instead of entering. It also sets _isBox, which sends the quick start of the
        // whole list to the box.
        if (room && child->HasOption(runtime::GT_NODE_OPT_SHOW_GAMEBOX)) {
            seekWidget<engine::Node>(btn.get(), "text")->setVisible(false);
            seekWidget<engine::Node>(btn.get(), "base_text")->setVisible(false);
            image = "images/Room3/room_friend.png";
            _isBox = true;
            btn->addClickEventListener([this](core::Ref*) { onGameBoxBtnClickEvent(); });
        } else if (room) {
            seekWidget<engine::ui::Text>(btn.get(), "text")->setString(info->GetDisplayField2());
            seekWidget<engine::ui::Text>(btn.get(), "base_text")->setString(info->GetDisplayField1());
            // The listener holds its own reference, so the node lives at least as long as the
            // button that enters it.
            core::RefPtr<runtime::GameTreeNode> node(child);
            btn->addClickEventListener([this, node](core::Ref*) { onGameRoomBtnClickEvent(node.get()); });
        }
        btn->loadTextureNormal(image);
        btn->setName(fmt::format("room_btn_{}", child->GetId()));
        _roomScrollView->addChild(btn);
        ++count;
    }
    // The list takes touches for scrolling only when it has more than kStillButtons buttons;
    // skipped children are not counted.
    _roomScrollView->setTouchEnabled(count > kStillButtons);
    engine::ui::alignGrid(_roomScrollView, theGameClientLibUtil->averageRows(_roomBtnExample.get(), 3, 15, 1.15));
    // Records in the hall's data which list is open; onBackBtnClickEvent clears it again.
    theHallDataMgr->lastRoom.gameId = gameId;
    theHallDataMgr->lastRoom.gameTree = gameNode;
}

// The checks run in order: a known game, an up-to-date client, enough wealth, then the server's
// protocol version. A failure of the first three ends the tap before any room is queried or
// entered.
void RoomScene::onGameRoomBtnClickEvent(runtime::GameTreeNode* roomNode) {
    if (_gameId == 0 || !roomNode) return;
    logAnalytics(ANALYTICS_EVENT_ID_ROOMBTN_CLICKED,
                 {{"RoomId", std::to_string(roomNode->GetId())}, {"UiBehaveId", std::to_string(roomNode->GetUiBehaveId())}},
                 "hall_scene");
    if (!theVexoClientLogic->checkUpdateGame(_gameId)) {
        addToRunningScene(DownloadProgressLayer::create(engine::Color4B{0, 0, 0, 0}, _gameId));
        return;
    }
    // Relief gate: a user who cannot afford the room, counting the bank, is
    // stopped before any request to the plaza.
    runtime::RoomInfo* info = runtime::theScriptMgr->GetRoomInfoPtr(roomNode);
    const JsonPtr relief = theHallDataMgr->reliefWealthInfo;
    // Without relief data the wealth check is skipped and the tap goes on.
    if (info && relief && relief->is_object() && !relief->empty()) {
        const int64_t held = runtime::theMyself->GetWealth() + theHallDataMgr->BankWealth;
        // The user is stopped only when below both the room's minimum and the relief limit. With
        // 300 in hand and 200 in the bank, held is 500: a minimum of 1000 and a limit of 800 stop
        // the tap, while a limit of 400 lets it through.
        if (held < info->GetMinScore() && held < core::jsonInt(core::member(*relief, "Wealth"))) {
            // With relief counts left the relief layer opens; otherwise a message box offers the
            // shop, which opens only on OK.
            if (core::jsonInt(core::member(*relief, "CurrentCount")) > 0) {
                addToRunningScene(HallScene::createScreen("ReliefLayer"));
            } else {
                runtime::MessageBoxLayer::show(std::string(ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE),
                                               HallConstants::MSGBOX_TYPE_OK_CANCEL, [](runtime::MessageBoxLayer* box) {
                                                   if (box->getResult() == HallConstants::MSGBOX_RESULT_OK)
                                                       addToRunningScene(HallScene::createScreen("NewShopLayer"));
                                               });
            }
            return;
        }
    }
    // Servers from this protocol version on are queried first, and onQueryRoomsOpend enters when
    // the answer comes. With an older or unknown version the room is entered directly.
    if (runtime::thePlazaSession->hasServerProtoVer() &&
        runtime::thePlazaSession->GetServerProtoVer() >= runtime::PROTO_ORVALIS_VER_20) {
        // Stored before the query goes out, so that the answer finds the node however soon it
        // comes. A later tap replaces it, so the last room tapped is the one entered.
        _roomNode = roomNode;
        runtime::thePlazaController->queryRoomsOpened(roomNode);
        return;
    }
    runtime::theRoomController->TryEnterRoom(roomNode);
}

void RoomScene::onQueryRoomsOpend() {
    // Only the list that asked answers, once: the node is forgotten as it is used.
    if (!_roomNode) return;
    // The local reference keeps the node alive during TryEnterRoom, while the member is already
    // empty, so another answer arriving in that time returns at the test above.
    auto node = std::move(_roomNode);
    _roomNode = nullptr;
    runtime::theRoomController->TryEnterRoom(node.get());
}

void RoomScene::onGameBoxBtnClickEvent() {
    logAnalytics(ANALYTICS_EVENT_ID_CREATE_BOX, {}, "hall_scene");
    theAudioMgr->playClick();
    if (auto box = HallScene::createScreen("GameBoxMiniHallLayer", {core::Value(_gameId)})) addChild(box);
}

// Reached from this list's own button and from the hall's, bound in build. A list with a game box
// opens the box; otherwise a game node is needed.
void RoomScene::onQuickStartBtnClickEvent() {
    logAnalytics(ANALYTICS_EVENT_ID_QUICK_START_BTN_CLICKED, {},
                 "roomscene_quick_start_btn_clicked");
    if (_isBox) {
        onGameBoxBtnClickEvent();
        return;
    }
    if (!_gameNode) return;
    // The game is selected before the fast start, which receives only the node.
    runtime::thePlazaController->setSelectGameId(_gameId);
    runtime::theRoomController->FastStartGame(_gameNode.get());
}

// There are three ways out. Without a hall the layer is just removed; as the last counted list it
// is removed and the hall goes back to its main view; with others still counted it leaves through
// the panel transition.
void RoomScene::onBackBtnClickEvent() {
    HallScene* hall = HallScene::running();
    if (_backBtn) _backBtn->setEnabled(false);
    if (hall) {
        --hall->_sceneCount;
        // Keeps the layer alive past removeFromParent and, through the callbacks that copy it,
        // until the transition has ended.
        core::RefPtr<RoomScene> keep(this);
        if (hall->_sceneCount <= 0) {
            removeFromParent();
            hall->backToMainScene();
        } else {
            // The hall may be gone before the action or the transition's end runs, so both
            // callbacks lock it again and do without it if that fails.
            core::WeakRef<HallScene> weakHall(hall);
            runAction(engine::CallFunc::create([keep, weakHall] {
                auto h = weakHall.lock();
                if (!h) return;
                h->runUpDownAniAndAddChild({h->_belowPanel, h->_backBtn, h->_gamePanel, h->_gameStart},
                                           {h->_headPanel, keep->_backBtn},
                                           keep.get(), h->_gamePanel, [keep, weakHall] {
                                               keep->removeFromParent();
                                               if (auto hh = weakHall.lock()) hh->quickBtn();
                                           });
            }));
        }
    } else {
        removeFromParent();
    }
    // Runs on each way out. It touches only the store: after the removal above the layer itself
    // may no longer exist, so no member may be used here.
    theHallDataMgr->lastRoom.clear();
}

void RoomScene::onEnter() {
    engine::Layer::onEnter();
    if (!onlyGame()) theHallEventMgr->sendUiHandler(HallEventType::EVENT_ROOM_BACK_HALL, {core::Value(int64_t{2})});
    // Registered at each entry because the handlers end with the exit. The second one completes a
    // room query started in onGameRoomBtnClickEvent.
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_RECEIVE_GAME_TREE_BEFORE, this,
                                       [this](const core::Args&) { handleReceiveGameTreeBefore(); });
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_QUERY_ROOMS_OPENED, this,
                                       [this](const core::Args&) { onQueryRoomsOpend(); });
}

void RoomScene::onExit() {
    // Its hub handlers end with its exit, after this last word.
    theHallEventMgr->sendUiHandler(HallEventType::EVENT_ROOM_BACK_HALL, {core::Value(int64_t{1})});
    engine::Layer::onExit();
}

}  // namespace hall
