#pragma once
// The lobby's choice of a room inside one game of the tree (LayerRoom).
//
// Carousel (the fishing game's own node): up to four themed rooms, one in
// front; a swipe beyond 50 units or an arrow brings the next or previous room
// forward in 1.2 s (0.6 s leaving, 0.6 s arriving), wrapping both ways; a tap
// on the front room enters it. The third and fourth rooms show their bonus
// pools, asked for on entry and every 30 s. The room in front on entry is
// the one the player last sat in, else the one the carried wealth points to.
//
// Grid (any other game): one button per child of the game's node, three to
// a row; a tap checks the game's package, stops a player short of wealth
// (relief or recharge) and asks the runtime to enter the room.
//
// Opened by the lobby scene: a tap on a game's icon in the tree, the hosted
// lobby's entry (the fishing game's rooms at once), and every lobby entry
// that restores a room layer the player left for a battle.
#include <cstdint>
#include <map>
#include <optional>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "marlinor/Hall/Room/QueriedRoom.h"
#include "runtime/GameTreeNode.h"

namespace engine::ui {
class ScrollView;
}

namespace marlinor {

class NodeSunvaleRoom;

class LayerRoom : public engine::Layer {
public:
    static constexpr const char* csbFile = "marlinor/hall/ui/room/NodeRoom.csb";
    static constexpr const char* kFrameLayout = "marlinor/hall/ui/room/panelSwitchRoom.csb";
    static constexpr int kMaxCarouselRooms = 4;
    static constexpr double kSwipeDistance = 50;
    static constexpr double kMoveStep = 0.6;
    static constexpr double kBonusPoolPeriod = 30;
    static constexpr const char* kPoolField = "FieldPoolWealth4100";
    // The relief dialog, opened by name until the relief screens exist.
    static constexpr const char* kShowRelief = "LayerRelief.show";
    static constexpr int64_t kShopWealthPage = 2;

    static core::RefPtr<LayerRoom> create(runtime::GameTreeNode* gameTreeNode, bool isExclusive, int64_t gameId);

    bool getIsGameBox() const { return _isGameBox; }

    void onEnter() override;
    void onExit() override;

    // What the player sees and may do, for the scene and tests.
    bool isExclusive() const { return _isExclusive; }
    int getRoomAmount() const { return _roomAmount; }
    int getMidIndex() const { return _midIndex; }
    bool isRoomNodeMoving() const { return _isRoomNodeMoving; }
    NodeSunvaleRoom* getRoom(int index) const;
    engine::ui::ScrollView* getScrollView() const { return _scrollView; }

private:
    void initCarousel();
    void initGrid();
    void layoutGrid();
    void chooseStartRoom();
    void onArrow(int direction);
    void moveRooms(int direction);
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Event* event);
    void requestBonusPool();
    void onBonusPoolReply(bool ok, const core::Value& reply);
    void onRoomTap(runtime::GameTreeNode* roomNode);
    bool passesWealthGate(runtime::GameTreeNode* roomNode);
    void onGameBoxTap();

    core::RefPtr<runtime::GameTreeNode> _gameTreeNode;
    bool _isExclusive = false;
    int64_t _gameId = 0;
    std::map<int, NodeSunvaleRoom*> _rooms;
    int _roomAmount = 0;
    int _midIndex = 0;
    bool _isRoomNodeMoving = false;
    bool _hadMovedInThisTouch = false;
    double _touchStartX = 0;
    bool _isGameBox = false;
    engine::ui::ScrollView* _scrollView = nullptr;
    QueriedRoom _queried;
};

}  // namespace marlinor
