/*
 * Turns game-tree nodes into clickable lobby icons and carries out what a click on them leads to.
 * A derived constructor loads its layout and fills _slots; the first onEnter then gives each slot
 * its picture and binds its click, in that order, because the picture step may replace the
 * clickable widget. A click is sorted by clickOf and ends in a scene change, a room query or the
 * view's _enterToRoom callback. When checkUpdateGame refuses a game or room, the slot's overlay
 * goes to the view through _setUpdateGames instead.
 */
#include "marlinor/Hall/gameTree/NodeGameIcon.h"

#include "core/Log.h"
#include "core/Text.h"
#include "engine/director/Director.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/AnalyticsMgr.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/HallScreens.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/CategoryInfo.h"
#include "runtime/GameAppInfo.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/PlazaController.h"
#include "runtime/RoomController.h"
#include "runtime/RoomInfo.h"
#include "runtime/ScriptMgr.h"
#include "runtime/StrStrMap.h"

namespace marlinor {

using namespace engine;
namespace GameDefine = NeritServiceString::GameDefine;

namespace {

constexpr const char* kMatchPicture = "images/addin/category/main/match_main_btn.png";
constexpr const char* kAnimatedLayout = "ui/hall/";
// The two game ids are compared with a node's data in onGame, the two icon ids below with the
// result of iconIdOf in onCategory; they only choose extra analytics events.
constexpr int64_t kGameWp = 416;
constexpr int64_t kGameEd = 225;
constexpr int64_t kIconJd = 41003;
constexpr int64_t kIconCj = 41004;

// The pattern is plain text, not a printf format: each "%d" is replaced, so
// "images/addin/game/logo/main/%d.png" with 416 gives "images/addin/game/logo/main/416.png".
std::string withId(const char* pattern, int64_t id) {
    return core::replaceAll(pattern, "%d", std::to_string(id));
}

bool isMatchCategory(const runtime::GameTreeNode& node) {
    // A node without category info counts as not a match.
    runtime::CategoryInfo* info = runtime::theScriptMgr->GetCategoryInfoPtr(&node);
    return info && info->GetType() == GameDefine::CATEGORY_TYPE_MATCH;
}

void logEvent(std::string_view id, std::string_view label) {
    runtime::theAnalyticsMgr->LogEvent(std::string(id), std::string(label), 0);
}

void clickSound() { GameSoundMgr::playEffect(Utility::kClickSound); }

}  // namespace

NodeGameIcon::Click NodeGameIcon::clickOf(const runtime::GameTreeNode& node) {
    switch (node.GetType()) {
        case GameDefine::GTI_STATION: return Click::None;
        case GameDefine::GTI_CATEGORY:
            // The match test comes first, so a match category that also has the game-box option
            // still opens the match list.
            if (isMatchCategory(node)) return Click::MatchList;
            if (node.HasOption(GameDefine::GT_NODE_OPT_SHOW_GAMEBOX)) return Click::GameBoxHall;
            return Click::Category;
        case GameDefine::GTI_ROOM: return Click::Room;
        case GameDefine::GTI_GAME: return Click::Game;
        default: return Click::None;
    }
}

NodeGameIcon::NodeGameIcon(std::vector<core::RefPtr<runtime::GameTreeNode>> nodes, EnterToRoom enterToRoom,
                           SetUpdateGames setUpdateGames, Pictures pictures)
    : _nodes(std::move(nodes)),
      _enterToRoom(std::move(enterToRoom)),
      _setUpdateGames(std::move(setUpdateGames)),
      _pictures(pictures) {}

// Must run before the derived constructors look up their widgets, since they search below _root.
void NodeGameIcon::load(const char* layoutFile) {
    _root = layout::LayoutLoader::createNode(layoutFile);
    addChild(_root.get());
    _panelGame = layout::seekWidget<Node>(_root.get(), "panelGame");
}

// An index past the filled slots gives null, so callers can probe without checking getNodeCount
// first.
ui::Widget* NodeGameIcon::getClickable(size_t k) const { return k < _slots.size() ? _slots[k].clickable : nullptr; }
Node* NodeGameIcon::getOverlay(size_t k) const { return k < _slots.size() ? _slots[k].overlay : nullptr; }

void NodeGameIcon::onEnter() {
    Node::onEnter();
    // Registered ahead of the _built check, so this runs on every enter, while pictures and clicks
    // are set up once. The event is the answer to the question that onRoom puts through _queried.
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_QUERY_ROOMS_OPENED, this,
                                             [this](const core::Args&) { _queried.onRoomsOpened(); });
    if (_built) return;
    _built = true;
    for (size_t k = 0; k < _slots.size(); ++k) {
        // Only slot 0 sets _imgWidth, so a pair of small icons is laid out by the width of its
        // first button.
        setPicture(_slots[k], k == 0);
        bindClick(_slots[k]);
    }
}

void NodeGameIcon::setPicture(Slot& slot, bool first) {
    auto* button = dynamic_cast<ui::Button*>(slot.clickable);
    // Taken before the button can be removed by becomeAnimatedLayout; on the early returns below
    // this is the width that stays.
    if (first && button) _imgWidth = button->getContentSize().width;
    const runtime::GameTreeNode& node = *slot.node;
    const int64_t iconId = iconIdOf(node.GetUiBehaveId());
    if (_pictures.tryGameLayout && becomeAnimatedLayout(slot, kAnimatedLayout + std::to_string(node.GetData()) + ".csb"))
        return;
    // An icon id wins over the node's type: UI-behaviour id 100041003 gives 41003, which tries
    // "ui/hall/41003.csb" and then the byIconId picture. With icon id 0, a game uses its logo by
    // game id and a match category the fixed picture. Other nodes leave this empty and keep the
    // picture of the layout.
    std::string picture;
    if (iconId > 0) {
        if (becomeAnimatedLayout(slot, kAnimatedLayout + std::to_string(iconId) + ".csb")) return;
        picture = withId(_pictures.byIconId, iconId);
    } else if (node.GetType() == GameDefine::GTI_GAME) {
        picture = withId(_pictures.gameLogo, node.GetData());
    } else if (node.GetType() == GameDefine::GTI_CATEGORY && isMatchCategory(node)) {
        picture = kMatchPicture;
    }
    if (!button) return;
    if (!picture.empty()) button->loadTextureNormal(picture);
    // The button now takes the size of its picture, which is why the width is read once more
    // below.
    button->ignoreContentAdaptWithSize(true);
    if (first) _imgWidth = button->getContentSize().width;
}

// The layout takes the button's place and its imgBg takes the clicks; the
// width the layout pass reads stays the button's, taken before it goes.
bool NodeGameIcon::becomeAnimatedLayout(Slot& slot, const std::string& layoutName) {
    // The file looked for is the layout name with ".json" added, for example
    // "ui/hall/41003.csb.json". A false result changes nothing, so setPicture can go on to its
    // next choice.
    if (!theFileUtils().isFileExist(layoutName + ".json") || !slot.clickable) return false;
    auto animated = layout::LayoutLoader::createNode(layoutName);
    auto timeline = layout::LayoutLoader::createTimeline(layoutName);
    // Parent and position are read while the button is still in the tree; once it is removed, it
    // may no longer exist.
    Node* parent = slot.clickable->getParent();
    animated->setPosition(slot.clickable->getPosition());
    parent->addChild(animated.get());
    slot.clickable->removeFromParent();
    animated->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    // From here the slot's clickable is no longer a Button but the layout's background, which
    // bindClick then picks up. Touch is switched on because a background image need not take
    // touches by itself.
    slot.clickable = layout::seekWidget<ui::Widget>(animated.get(), "imgBg");
    slot.clickable->setTouchEnabled(true);
    return true;
}

void NodeGameIcon::bindClick(Slot& slot) {
    if (!slot.clickable) return;
    // Touches reach the scroll view beneath, so a drag over an icon still scrolls.
    slot.clickable->setSwallowTouches(false);
    // The listeners keep this pointer into _slots, so the vector must not grow or shrink after
    // binding. It is filled only in the derived constructors, before onEnter.
    Slot* at = &slot;
    switch (clickOf(*slot.node)) {
        case Click::None: break;
        case Click::MatchList: slot.clickable->addClickEventListener([this, at](core::Ref*) { onMatch(*at); }); break;
        case Click::GameBoxHall: slot.clickable->addClickEventListener([this](core::Ref*) { onGameBox(); }); break;
        case Click::Category: slot.clickable->addClickEventListener([this, at](core::Ref*) { onCategory(*at); }); break;
        case Click::Room: slot.clickable->addClickEventListener([this, at](core::Ref*) { onRoom(*at); }); break;
        case Click::Game: slot.clickable->addClickEventListener([this, at](core::Ref*) { onGame(*at); }); break;
    }
}

void NodeGameIcon::onGame(Slot& slot) {
    // The reference keeps the node alive to the end of the method, even if a callback below
    // removes this icon and its slot.
    core::RefPtr<runtime::GameTreeNode> keep = slot.node;
    runtime::GameTreeNode* node = keep.get();
    const int64_t gameId = node->GetData();
    clickSound();
    if (gameId == kGameWp) logEvent(ANALYTICS_EVENT_ID_HALL_WP_CLICKED, "hall_wp_clicked");
    if (gameId == kGameEd) logEvent(ANALYTICS_EVENT_ID_HALL_ED_CLICKED, "hall_ed_clicked");
    auto* pc = runtime::thePlazaController;
    // May be null; the steps below then leave out the name, the custom room scene and the fast
    // start, and the click ends in the plain level change.
    runtime::GameAppInfo* info = pc->getGameAppInfo(gameId);
    runtime::StrStrMap params;
    params.insert(runtime::StrStrMapValue("GameId", std::to_string(gameId)));
    if (info) params.insert(runtime::StrStrMapValue("GameName", info->GetAppName()));
    GC_LOG("NodeGameIcon: game {} {}", gameId, info ? info->GetAppName() : std::string());
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_GAMEBTN_CLICKED), params, "hall_scene", 0);
    pc->setSelectGameId(gameId);

    auto* logic = hall::theVexoClientLogic;
    // False means the game cannot start yet: the overlay is handed over for the progress display
    // and the click ends here. The game has already been made the selected one above.
    if (!logic->checkUpdateGame(gameId)) {
        if (_setUpdateGames) _setUpdateGames(gameId, slot.overlay);
        return;
    }
    const int64_t ownGame = hall::theConfigMgr->GetGameId();
    // A game with its own room entry starts its custom scene, except when it is the game this app
    // is configured for, which goes on to the choices below.
    if (info && !info->GetRoomEntry().empty() && gameId != ownGame) {
        runtime::theGameAppRuntime->StartCustomRoomScene(info, node);
        return;
    }
    if (info && info->IsFastStartApp()) {
        // Without a room from fastStartGame, the click falls through to the level change below, as
        // for a game that has no fast start. With one, the view is told first, with isFastStart
        // true, and the room is entered after that.
        if (runtime::RoomInfo* room = logic->fastStartGame(node)) {
            if (_enterToRoom) _enterToRoom(node, gameId, true);
            runtime::theRoomController->EnterRoom(room);
            return;
        }
    }
    // The level change removes this icon with its view: the callback is held here.
    if (auto enter = _enterToRoom) enter(node, gameId, false);
}

void NodeGameIcon::onRoom(Slot& slot) {
    clickSound();
    GC_LOG("NodeGameIcon: room {}", slot.node->GetId());
    runtime::RoomInfo* info = runtime::theScriptMgr->GetRoomInfoPtr(slot.node.get());
    // Without room info the game id is 0, and that 0 is what gets selected and checked. The room's
    // own game id is used here, not the node's data as in onGame.
    const int64_t gameId = info ? info->GetGameId() : 0;
    runtime::thePlazaController->setSelectGameId(gameId);
    if (hall::theVexoClientLogic->checkUpdateGame(gameId))
        _queried.ask(slot.node.get());
    else if (_setUpdateGames)
        _setUpdateGames(gameId, slot.overlay);
}

void NodeGameIcon::onCategory(const Slot& slot) {
    // Comparing the icon id rather than the whole UI-behaviour id makes large and small icons
    // count alike: 41003 and 100041003 both give 41003.
    const int64_t iconId = iconIdOf(slot.node->GetUiBehaveId());
    if (iconId == kIconJd) logEvent(ANALYTICS_EVENT_ID_HALL_JD_CLICKED, "hall_jd_clicked");
    if (iconId == kIconCj) logEvent(ANALYTICS_EVENT_ID_HALL_CJ_CLICKED, "hall_cj_clicked");
    // The level change removes this icon with its view: node and callback are held here.
    core::RefPtr<runtime::GameTreeNode> keep = slot.node;
    // An empty game id tells the view that a category was opened, not a game.
    if (auto enter = _enterToRoom) enter(keep.get(), std::nullopt, false);
}

void NodeGameIcon::onMatch(const Slot& slot) {
    clickSound();
    showHallScreen("MatchScene", {core::Value(slot.node.get())});
}

void NodeGameIcon::onGameBox() {
    clickSound();
    logEvent(ANALYTICS_EVENT_ID_GOTO_GAMEBOX, "hall_scene");
    // Without a config manager the UI counts as not scripted, so the click shows the toast.
    const bool scripted = hall::theConfigMgr &&
                          hall::theConfigMgr->GetUInt32Config(hall::ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE) == hall::UIBehaveType::UI_BEHAVE_SCRIPT;
    if (!scripted) {
        hall::screenServices().toast(std::string(hall::ClientString::STRING_PLEASE_LOOK_FORWARD_TO));
        return;
    }
    // If the scene cannot be created, the current one stays.
    if (auto scene = hall::createScene("GameBoxHallScene")) Director::getInstance()->replaceScene(scene);
}

// ---- the two icon kinds ----

core::RefPtr<NodeMainGame> NodeMainGame::create(runtime::GameTreeNode* node, EnterToRoom enterToRoom,
                                                SetUpdateGames setUpdateGames) {
    return core::make<NodeMainGame>(node, std::move(enterToRoom), std::move(setUpdateGames));
}

// Looks up the single button and its overlay after load, and keeps the overlay hidden until a
// download status arrives for it. The width set here is the layout's own; setPicture replaces it
// on the first enter.
NodeMainGame::NodeMainGame(runtime::GameTreeNode* node, EnterToRoom enterToRoom, SetUpdateGames setUpdateGames)
    : NodeGameIcon({core::RefPtr<runtime::GameTreeNode>(node)}, std::move(enterToRoom), std::move(setUpdateGames),
                   {"images/addin/gametree/uibehave/main/%d.png", "images/addin/game/logo/main/%d.png", true}) {
    load(csbFile);
    Slot slot;
    slot.node = _nodes[0];
    slot.clickable = layout::seekWidget<ui::Button>(_root.get(), "btnMainGame");
    slot.overlay = layout::seekWidget<Node>(_root.get(), "imgUpdateBg");
    slot.overlay->setVisible(false);
    _slots.push_back(slot);
    _imgWidth = slot.clickable->getContentSize().width;
}

core::RefPtr<NodeSubGame> NodeSubGame::create(std::vector<core::RefPtr<runtime::GameTreeNode>> nodes,
                                              EnterToRoom enterToRoom, SetUpdateGames setUpdateGames) {
    return core::make<NodeSubGame>(std::move(nodes), std::move(enterToRoom), std::move(setUpdateGames));
}

// Fills up to two panels from _nodes, because the parameter has already been moved into the base
// class. Nodes after the second get no slot.
NodeSubGame::NodeSubGame(std::vector<core::RefPtr<runtime::GameTreeNode>> nodes, EnterToRoom enterToRoom,
                         SetUpdateGames setUpdateGames)
    : NodeGameIcon(std::move(nodes), std::move(enterToRoom), std::move(setUpdateGames),
                   {"images/addin/gametree/uibehave/sub/%d.png", "images/addin/game/logo/sub/%d.png", false}) {
    load(csbFile);
    for (size_t k = 0; k < 2; ++k) {
        auto* panel = layout::seekWidget<Node>(_root.get(), "panelSub_" + std::to_string(k));
        if (k >= _nodes.size()) {
            // The unused panel is removed, so a lone last icon shows no empty second button. Slots
            // are added in node order, which keeps slot k and node k the same.
            panel->removeFromParent();
            continue;
        }
        Slot slot;
        slot.node = _nodes[k];
        slot.clickable = layout::seekWidget<ui::Button>(panel, "btnSubGame");
        slot.overlay = layout::seekWidget<Node>(panel, "imgUpdateBg");
        slot.overlay->setVisible(false);
        _slots.push_back(slot);
    }
    if (!_slots.empty()) _imgWidth = _slots[0].clickable->getContentSize().width;
}

}  // namespace marlinor
