/*
 * Loads one room in carousel or grid form and turns taps into callbacks supplied by the parent
 * layer. In the carousel, frame events of the main timeline rewind or start the info timeline, and
 * a tap must pass the status flag and the layer's moving query before the click function runs. In
 * the grid, the tree node and its room info settle texture, texts and a GridAction once, at build
 * time, and the tap handler reads that action later. Callbacks are looked up when a tap comes, so
 * they can be set after creation.
 */
#include "marlinor/Hall/Room/NodeSunvaleRoom.h"

#include "core/Text.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/BonusPool/NodeBonusPool.h"
#include "runtime/RoomInfo.h"
#include "runtime/ScriptMgr.h"

namespace marlinor {

using namespace engine;
namespace GameDefine = NeritServiceString::GameDefine;

namespace {

std::string roomImage(int64_t uiBehaveId) {
    // Behaviour id 7 gives "images/Room3/room_7.png".
    return core::replaceAll(NodeSunvaleRoom::kRoomImage, "%d", std::to_string(uiBehaveId));
}

}  // namespace

core::RefPtr<NodeSunvaleRoom> NodeSunvaleRoom::create(int index, std::optional<int64_t> gameId, bool isExclusive,
                                                      runtime::GameTreeNode* gameTreeNode) {
    auto room = core::make<NodeSunvaleRoom>();
    room->_index = index;
    room->_gameId = gameId;
    room->_isExclusive = isExclusive;
    room->_treeNode = gameTreeNode;
    if (isExclusive)
        room->initCarousel();
    else
        room->initGrid();
    return room;
}

void NodeSunvaleRoom::initCarousel() {
    // The layout and its main timeline must come from the same file, since the timeline animates
    // that layout's nodes; index 2 loads nodeRoom_sunvale_2.csb for both.
    const std::string file = kCarouselRoom + std::to_string(_index) + ".csb";
    _root = layout::LayoutLoader::createNode(file);
    addChild(_root.get());
    _mainAni = layout::LayoutLoader::createTimeline(file);
    // A timeline works on the node that runs it, so it is attached here once and the later play
    // calls only choose a section.
    _root->runAction(_mainAni);

    auto* panelRoom = layout::seekWidget<ui::Widget>(_root.get(), "panelRoom");
    panelRoom->setTouchEnabled(true);
    panelRoom->addClickEventListener([this](core::Ref*) { onCarouselTap(); });

    auto* nodeRoom = layout::seekWidget<Node>(_root.get(), "nodeRoom");
    auto loop = layout::LayoutLoader::createTimeline(kCarouselAni + std::to_string(_index) + ".csb");
    nodeRoom->runAction(loop);
    loop->play("ani", true);
    auto* nodeInfo = layout::seekWidget<Node>(_root.get(), "nodeInfo");
    _infoAni = layout::LayoutLoader::createTimeline(kCarouselInfo + std::to_string(_index) + ".csb");
    nodeInfo->runAction(_infoAni);
    // Held still until the main timeline reports that the room has come in.
    _infoAni->pause();

    // Lower rooms keep a null _bonusPool, which the layer takes as a room without a counter.
    if (_index >= kFirstPoolRoom) {
        auto pool = Utility::replaceNodeByName(_root.get(), "nodeBonusPool", 1,
                                               [] { return core::RefPtr<Node>(NodeBonusPool::create(0)); });
        // The cast relies on the factory above making nothing but a NodeBonusPool. The pointer
        // does not own the counter, which lives in the layout tree.
        _bonusPool = static_cast<NodeBonusPool*>(pool.get());
        _bonusPool->hidePanelBg();
    }

    // A swipe that starts on the room still reaches the layer's swipe listener.
    panelRoom->setSwallowTouches(false);
    // Needed on this node and on the root alike: opacity passes down one level at a time, and a
    // break at either would leave the layout's children unfaded.
    setCascadeOpacityEnabled(true);
    _root->setCascadeOpacityEnabled(true);

    // The animation data sets the timing: the exit event puts the info back on its first frame,
    // the enter event plays it once from there.
    _mainAni->setFrameEventCallFunc([this](layout::EventFrame* frame) {
        if (frame->getEvent() == "eventExit") {
            _infoAni->gotoFrameAndPause(0);
        } else if (frame->getEvent() == "eventEnter") {
            _infoAni->gotoFrameAndPlay(0, false);
        }
    });
}

void NodeSunvaleRoom::onCarouselTap() {
    // A room without a moving query counts as standing still.
    if (!_status || (_isMoving && _isMoving())) return;
    if (_click) _click();
}

void NodeSunvaleRoom::playInAniWithType(int direction) {
    if (_mainAni) _mainAni->play(direction < 0 ? "inFromRight" : "inFromLeft", false);
}

void NodeSunvaleRoom::playOutAniWithType(int direction) {
    if (_mainAni) _mainAni->play(direction < 0 ? "outToLeft" : "outToRight", false);
}

void NodeSunvaleRoom::initGrid() {
    _root = layout::LayoutLoader::createNode(csbFile);
    addChild(_root.get());
    _btnRoom = layout::seekWidget<ui::Button>(_root.get(), "btnRoom");
    auto* imgActivity = layout::seekWidget<Node>(_root.get(), "imgActivity");
    auto* testBase = layout::seekWidget<ui::Text>(_root.get(), "testBase");
    auto* textEnter = layout::seekWidget<ui::Text>(_root.get(), "textEnter");
    imgActivity->setVisible(false);
    // Without a tree node the button keeps its layout look and gets no listener.
    if (!_treeNode) return;

    // Only fast-start stations and rooms that are not matches get a look of their own.
    const int type = _treeNode->GetType();
    runtime::RoomInfo* info = runtime::theScriptMgr->GetRoomInfoPtr(_treeNode.get());  // rooms only
    if (type == GameDefine::GTI_STATION && _treeNode->HasOption(GameDefine::GT_NODE_OPT_FLAG_FAST_START)) {
        _btnRoom->loadTextureNormal(roomImage(_treeNode->GetUiBehaveId()));
    } else if (info && info->GetScoreType() != runtime::ScoreType::MATCH) {
        // The game-box option wins over the normal room look: the texts are hidden, and a tap
        // opens the box instead of entering the room.
        if (_treeNode->HasOption(GameDefine::GT_NODE_OPT_SHOW_GAMEBOX)) {
            testBase->setVisible(false);
            textEnter->setVisible(false);
            _btnRoom->loadTextureNormal(kGameBoxImage);
            _gridAction = GridAction::GameBox;
        } else {
            textEnter->setString(info->GetDisplayField2());
            testBase->setString(info->GetDisplayField1());
            _btnRoom->loadTextureNormal(roomImage(_treeNode->GetUiBehaveId()));
            _gridAction = GridAction::Room;
        }
    }
    // The action is read at tap time. Where it stayed None, as for matches and fast-start
    // stations, the tap calls neither handler.
    _btnRoom->addClickEventListener([this](core::Ref*) {
        if (_gridAction == GridAction::Room && _onRoom) _onRoom(_treeNode.get());
        if (_gridAction == GridAction::GameBox && _onGameBox) _onGameBox();
    });
}

void NodeSunvaleRoom::setGridHandlers(std::function<void(runtime::GameTreeNode*)> onRoom,
                                      std::function<void()> onGameBox) {
    _onRoom = std::move(onRoom);
    _onGameBox = std::move(onGameBox);
}

}  // namespace marlinor
