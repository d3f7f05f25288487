/*
 * Builds the room choice in one of two forms, fixed at creation: a carousel of themed rooms or a
 * scrolling grid of buttons. Both fill _rooms, keyed from 0, with plain pointers to nodes that the
 * scene tree keeps alive. In the carousel, arrows and swipes meet in moveRooms, and two flags
 * shared with the touch handlers hold off a second move. In the grid, a tap passes the package
 * check and the wealth gate before the room is asked for. Entering the scene hooks up the events
 * and, for the carousel, picks the front room and starts polling the pools.
 */
#include "marlinor/Hall/Room/LayerSunvaleRoom.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/BonusPool/NodeBonusPool.h"
#include "marlinor/Hall/Config/RoomConfig.h"
#include "marlinor/Hall/HallScreens.h"
#include "marlinor/Hall/Room/NodeSunvaleRoom.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/RoomController.h"
#include "runtime/RoomInfo.h"
#include "runtime/ScriptMgr.h"
#include "runtime/StrStrMap.h"

namespace marlinor {

using namespace engine;
namespace GameDefine = NeritServiceString::GameDefine;

namespace {

constexpr const char* kBonusPoolTimer = "bonusPool";

// The carousel wraps both ways: the result is always 0 .. count-1.
int floorMod(int value, int count) { return ((value % count) + count) % count; }

void logEvent(const std::string& id, const runtime::StrStrMap* params) {
    // Without parameters the shorter overload is called, so callers may pass null.
    if (params)
        runtime::theAnalyticsMgr->LogEvent(id, *params, "hall_scene", 0);
    else
        runtime::theAnalyticsMgr->LogEvent(id, "hall_scene", 0);
}

}  // namespace

core::RefPtr<LayerRoom> LayerRoom::create(runtime::GameTreeNode* gameTreeNode, bool isExclusive, int64_t gameId) {
    auto layer = core::make<LayerRoom>();
    // The fields must be set before the init calls below: both walk _gameTreeNode, and the grid
    // hands _gameId to its rooms.
    layer->_gameTreeNode = gameTreeNode;
    layer->_isExclusive = isExclusive;
    layer->_gameId = gameId;
    if (isExclusive)
        layer->initCarousel();
    else
        layer->initGrid();
    return layer;
}

NodeSunvaleRoom* LayerRoom::getRoom(int index) const {
    // Gives null for an index outside the map. moveRooms and chooseStartRoom use the result
    // unchecked, so _midIndex must stay within 0 .. _roomAmount-1.
    auto it = _rooms.find(index);
    return it == _rooms.end() ? nullptr : it->second;
}

// ---- carousel ----

void LayerRoom::initCarousel() {
    const int64_t children = _gameTreeNode ? _gameTreeNode->GetChildCount() : 0;
    // A node with six children gives four rooms; a missing or childless node gives 0, which
    // chooseStartRoom and moveRooms answer by returning early.
    _roomAmount = static_cast<int>(std::min<int64_t>(children, kMaxCarouselRooms));
    for (int i = 0; i < _roomAmount; ++i) {
        auto room = NodeSunvaleRoom::create(i, std::nullopt, true, nullptr);
        core::RefPtr<runtime::GameTreeNode> child = _gameTreeNode->GetChild(i);
        // The reference is captured by value, so the tree node lives as long as the room's click
        // function.
        room->addClickEventListener([child] {
            runtime::theRoomController->TryEnterRoom(child.get());
        });
        room->setMovingQuery([this] { return _isRoomNodeMoving; });
        addChild(room.get());
        _rooms[i] = room.get();
    }

    auto frame = layout::LayoutLoader::createNode(kFrameLayout);
    addChild(frame.get());
    const Size screen = Director::getInstance()->getWinSize();
    auto* panel = layout::seekWidget<Node>(frame.get(), "panel");
    // The two axes scale independently: a 1364 x 768 window gives 1.03 on both, a 2728 x 768 one
    // gives 2.06 across and 1.03 up.
    panel->setScale(screen.width / 1364 * 1.03, screen.height / 768 * 1.03);
    // The sign is the way the rooms travel, not the way the index goes: the right arrow sends them
    // left, which brings the next higher index forward.
    layout::seekWidget<ui::Widget>(frame.get(), "btnRight")->addClickEventListener([this](core::Ref*) { onArrow(-1); });
    layout::seekWidget<ui::Widget>(frame.get(), "btnLeft")->addClickEventListener([this](core::Ref*) { onArrow(+1); });

    TouchHandlers touch;
    touch.onTouchBegin = [this](Touch* t, Event*) { return onTouchBegan(t); };
    touch.onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    touch.onTouchEnded = [this](Touch*, Event* e) { onTouchEnded(e); };
    touch.onTouchCancelled = [this](Touch*, Event*) { _hadMovedInThisTouch = false; };
    // Touches are not swallowed, because this listener covers the whole layer and the arrows and
    // rooms must still get them.
    Utility::registerTouchEventListener(this, std::move(touch))->setSwallowTouches(false);
}

// Only the carried wealth counts. A node with fewer rooms than the table's
// place for that wealth starts on its last room.
void LayerRoom::chooseStartRoom() {
    // With no rooms the clamp below would have an upper bound under its lower one, and there would
    // be no front room to animate.
    if (_roomAmount == 0) return;
    auto table = theSunvaleConfig ? theSunvaleConfig->RoomConfig() : nullptr;
    const int64_t wealth = runtime::theMyself->GetWealth();
    // The place counts from 1. With two rooms, place 4 becomes index 3 and is clamped to 1;
    // without a table, place 1 gives index 0.
    const int64_t place = table ? RoomConfig::findFixedRoomByWealth(*table, wealth) : 1;
    _midIndex = static_cast<int>(std::clamp<int64_t>(place - 1, 0, _roomAmount - 1));
    // The room the player last sat in comes back in front.
    const int64_t last = runtime::theRoomController ? runtime::theRoomController->lastRoomId() : 0;
    for (int i = 0; last != 0 && i < _roomAmount; ++i)
        if (_gameTreeNode->GetChild(i)->GetId() == last) _midIndex = i;
    auto* room = getRoom(_midIndex);
    room->setStatus(true);
    room->playInAniWithType(+1);
}

bool LayerRoom::onTouchBegan(Touch* touch) {
    // Kept in the layer's own coordinates, so the swipe distance is measured in layout units
    // whatever the scale on screen.
    _touchStartX = convertToNodeSpace(touch->getLocation()).x;
    return true;
}

void LayerRoom::onTouchMoved(Touch* touch) {
    if (_isRoomNodeMoving || _hadMovedInThisTouch) return;
    const double dx = convertToNodeSpace(touch->getLocation()).x - _touchStartX;
    // The limit itself does not count: from a start at 300, a finger at 350 moves nothing and one
    // at 351 brings in the room from the left.
    if (dx > kSwipeDistance)
        moveRooms(+1);
    else if (dx < -kSwipeDistance)
        moveRooms(-1);
}

void LayerRoom::onTouchEnded(Event* event) {
    // Lifting the finger clears only this flag. _isRoomNodeMoving stays set until the animation
    // ends, so a quick second swipe is still refused.
    _hadMovedInThisTouch = false;
    // The tap that ends a swipe must not enter the room arriving under it.
    if (_isRoomNodeMoving && event) event->stopPropagation();
}

void LayerRoom::onArrow(int direction) {
    if (_isRoomNodeMoving || _hadMovedInThisTouch) return;
    moveRooms(direction);
}

void LayerRoom::moveRooms(int direction) {
    if (_roomAmount == 0) return;
    // Both flags go up before anything is scheduled, so further move events of the same drag find
    // the way closed.
    _isRoomNodeMoving = true;
    _hadMovedInThisTouch = true;
    auto* leaving = getRoom(_midIndex);
    leaving->setStatus(false);
    leaving->playOutAniWithType(direction);
    // The layer runs the sequence itself. For the first 0.6 s _midIndex still names the leaving
    // room; it changes when the arriving one starts, and the flags fall after another 0.6 s.
    runAction(Sequence::create(DelayTime::create(kMoveStep), CallFunc::create([this, direction] {
                                   // Travel to the right lowers the index. With four rooms,
                                   // direction +1 at index 0 gives floorMod(-1, 4) = 3, and
                                   // direction -1 at index 3 gives floorMod(4, 4) = 0.
                                   _midIndex = floorMod(_midIndex - direction, _roomAmount);
                                   auto* arriving = getRoom(_midIndex);
                                   arriving->setStatus(true);
                                   arriving->playInAniWithType(direction);
                               }),
                               DelayTime::create(kMoveStep), CallFunc::create([this] {
                                   _isRoomNodeMoving = false;
                                   // An arrow sets this flag too, so it is cleared here as well
                                   // and does not depend on a touch end.
                                   _hadMovedInThisTouch = false;
                               })));
}

void LayerRoom::requestBonusPool() {
    // The answer arrives through the handler set in onEnter, so that registration has to come
    // before the first request.
    if (theSunvaleApiEventMgr) theSunvaleApiEventMgr->requstBonusPoolInfo();
}

// The pools of the third and fourth rooms; a failed or malformed answer
// leaves the counters as they are.
void LayerRoom::onBonusPoolReply(bool ok, const core::Value& reply) {
    // A reply that is no object becomes null here and is dropped before any member is looked up.
    const core::Json* data = reply.json().is_object() ? &reply.json() : nullptr;
    if (!ok || !data || !core::jsonTruthy(core::member(*data, "IsSuccess"))) return;
    for (auto& [index, room] : _rooms) {
        NodeBonusPool* pool = room->getNodeBonusPool();
        if (!pool) continue;
        // Field names count rooms from 1: index 2 reads "FieldPoolWealth41003". A bad value skips
        // that room alone, and the others are still updated.
        const core::Json& field = core::member(*data, kPoolField + std::to_string(index + 1));
        if (!field.is_number_integer() || field.get<int64_t>() < 0) {
            GC_WARN("LayerRoom: the bonus pool of room {} is no amount; kept", index + 1);
            continue;
        }
        const int64_t amount = field.get<int64_t>();
        // The counter is set up for the number of digits before it gets the amount: 12345 asks for
        // 5.
        pool->initializeNode(static_cast<int>(std::to_string(amount).size()));
        pool->setBonusPoolsGold(amount);
    }
}

// ---- grid ----

void LayerRoom::initGrid() {
    auto root = layout::LayoutLoader::createNode(csbFile);
    addChild(root.get());
    _scrollView = layout::seekWidget<ui::ScrollView>(root.get(), "scrollViewRoom");
    const int64_t count = _gameTreeNode ? _gameTreeNode->GetChildCount() : 0;
    for (int64_t i = 0; i < count; ++i) {
        runtime::GameTreeNode* child = _gameTreeNode->GetChild(i);
        // The flag that stays is the last child's.
        _isGameBox = child->HasOption(GameDefine::GT_NODE_OPT_SHOW_GAMEBOX);
        // Grid rooms all get index 0; their place in the grid is the key in _rooms.
        auto room = NodeSunvaleRoom::create(0, _gameId, false, child);
        // The button's size then follows its texture, and layoutGrid takes the row height from the
        // first button.
        room->getBtnRoom()->ignoreContentAdaptWithSize(true);
        room->setGridHandlers([this](runtime::GameTreeNode* node) { onRoomTap(node); }, [this] { onGameBoxTap(); });
        _scrollView->addChild(room.get());
        _rooms[static_cast<int>(i)] = room.get();
    }
    layoutGrid();
}

void LayerRoom::layoutGrid() {
    if (_rooms.empty()) return;
    _scrollView->setScrollBarEnabled(false);
    const Size view = _scrollView->getContentSize();
    const NodeSunvaleRoom* first = _rooms.begin()->second;
    // Column step: the width left after three rooms, split in three. If the first room has width 0
    // in a 900-wide view, c is 300 and the columns start at 24, 324 and 624.
    const double c = (view.width - 3 * first->getContentSize().width) / 3;
    const double g = 0.05 * view.height;
    const double button = first->getBtnRoom()->getContentSize().height;
    // Dividing by 3.0 keeps the fraction for ceil: ten rooms need four rows, where integer
    // division would give three.
    const double rows = std::ceil(_rooms.size() / 3.0);
    const double inner = std::max(view.height, rows * (button + g));
    _scrollView->setInnerContainerSize(Size(view.width, inner));
    for (auto& [i, room] : _rooms) {
        const int k = i + 1;
        // Heights count from the bottom, so rows are taken off the inner height. With a view
        // height of 600 and buttons of 170, g is 30 and ten rooms give inner 800: the first row
        // sits at 615, the fourth at 15.
        room->setPosition(c * ((k - 1) % 3) + 0.08 * c, inner - ((button + g) * std::ceil(k / 3.0) - 0.5 * g));
    }
    // The inner height is never below the view's, so this holds when all rows fit and there is
    // nothing to scroll.
    if (inner <= view.height) _scrollView->setTouchEnabled(false);
}

void LayerRoom::onRoomTap(runtime::GameTreeNode* roomNode) {
    if (_gameId == 0 || !roomNode) return;
    runtime::RoomInfo* info = runtime::theScriptMgr->GetRoomInfoPtr(roomNode);
    runtime::StrStrMap params;
    if (info) {
        params.insert(runtime::StrStrMapValue("RoomId", std::to_string(info->GetId())));
        params.insert(runtime::StrStrMapValue("UiBehaveId", std::to_string(roomNode->GetUiBehaveId())));
    }
    // Logged before the checks, so refused taps count too; without room info the parameters are
    // empty.
    logEvent("room_btn_clicked", &params);
    if (!ClientLogic::checkUpdateGame(_gameId)) {
        runLobbyAction(ClientLogic::kShowUpdateGame, {core::Value(_gameId)});
        return;
    }
    if (!passesWealthGate(roomNode)) return;
    // On the first path the room is entered later, when the answer reaches the handler set in
    // onEnter.
    if (QueriedRoom::plazaAnswersOpenRooms())
        _queried.ask(roomNode);
    else
        runtime::theRoomController->TryEnterRoom(roomNode);
}

// A player short of the room's minimum, counting the bank, and short of the
// relief threshold is offered the relief while claims are left, else a recharge.
bool LayerRoom::passesWealthGate(runtime::GameTreeNode* roomNode) {
    auto* data = hall::theHallDataMgr;
    const hall::JsonPtr relief = data->reliefWealthInfo;
    // Without relief data the gate stays open, whatever the player's wealth.
    if (!relief || !relief->is_object() || relief->empty()) return true;
    runtime::RoomInfo* info = runtime::theScriptMgr->GetRoomInfoPtr(roomNode);
    const int64_t total = runtime::theMyself->GetWealth() + data->BankWealth;
    const int64_t minScore = info ? info->GetMinScore() : 0;
    // Being short of the minimum alone does not stop the tap. With minimum 5000 and threshold
    // 2000, a total of 2500 passes and 1500 is stopped.
    if (total >= minScore || total >= core::jsonInt(core::member(*relief, "Wealth"))) return true;
    if (core::jsonInt(core::member(*relief, "CurrentCount")) > 0) {
        runLobbyAction(kShowRelief);
    } else {
        // The callback captures nothing, so it does not need this layer when the player answers.
        runtime::MessageBoxLayer::show(std::string(hall::ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE),
                                       hall::HallConstants::MSGBOX_TYPE_OK_CANCEL, [](runtime::MessageBoxLayer* box) {
                                           if (box->getResult() == hall::HallConstants::MSGBOX_RESULT_OK)
                                               runLobbyAction(kShowShopPage, {core::Value(kShopWealthPage)});
                                       });
    }
    // Both offers end this tap; entering the room takes a new one.
    return false;
}

void LayerRoom::onGameBoxTap() {
    logEvent("create_box_btn_clicked", nullptr);
    GameSoundMgr::playEffect("sound/click.mp3");
    showHallScreen("GameBoxMiniHallLayer", {core::Value(_gameId)});
}

// ---- enter and exit ----

void LayerRoom::onEnter() {
    Layer::onEnter();
    // Registered ahead of the carousel check because the grid's taps are what wait for this event.
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_QUERY_ROOMS_OPENED, this,
                                             [this](const core::Args&) { _queried.onRoomsOpened(); });
    if (!_isExclusive) return;
    chooseStartRoom();
    // The web client outlives the layer; a reply after the layer is gone finds nobody.
    core::WeakRef<LayerRoom> self(this);
    if (theSunvaleApiEventMgr)
        theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_INQUIRE_BONUS_POOL, this,
                                                  [self](bool ok, const core::Value& reply) {
                                                      if (auto layer = self.lock()) layer->onBonusPoolReply(ok, reply);
                                                  });
    // Asked at once, since the timer's first call comes only after a full period.
    requestBonusPool();
    schedule([this](double) { requestBonusPool(); }, kBonusPoolPeriod, kBonusPoolTimer);
}

void LayerRoom::onExit() {
    // Runs for the grid too, although only the carousel registers this handler and the timer.
    if (theSunvaleApiEventMgr) theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_INQUIRE_BONUS_POOL, this);
    unschedule(kBonusPoolTimer);
    Layer::onExit();
}

}  // namespace marlinor
