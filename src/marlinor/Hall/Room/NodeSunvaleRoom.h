#pragma once
// One room of the lobby's room choice. In the carousel it is one of up to
// four themed rooms: its layout and main timeline (in and out animations), a
// looping decoration, an info timeline played once the room has arrived, and
// a bonus-pool counter on the two highest rooms; a tap enters the room while
// it is in front. In the grid it is one button of a game's room, whose look
// and tap depend on the kind of tree node it stands for.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "runtime/GameTreeNode.h"

namespace engine::ui {
class Button;
class Text;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class NodeBonusPool;

class NodeSunvaleRoom : public engine::Node {
public:
    static constexpr const char* csbFile = "marlinor/hall/ui/room/NodeRoomBtn.csb";
    static constexpr const char* kCarouselRoom = "marlinor/hall/ui/room/nodeRoom_sunvale_";
    static constexpr const char* kCarouselAni = "marlinor/hall/ui/room/aniRoom_sunvale_";
    static constexpr const char* kCarouselInfo = "marlinor/hall/ui/room/nodeRoomInfo_";
    static constexpr const char* kGameBoxImage = "images/Room3/room_friend.png";
    static constexpr const char* kRoomImage = "images/Room3/room_%d.png";
    // The carousel rooms from this index on carry a bonus-pool counter.
    static constexpr int kFirstPoolRoom = 2;

    // What a grid room does when tapped.
    enum class GridAction { None, Room, GameBox };

    // Carousel rooms: (index, nothing, true, nothing); grid rooms: (0, gameId, false, child).
    static core::RefPtr<NodeSunvaleRoom> create(int index, std::optional<int64_t> gameId, bool isExclusive,
                                                runtime::GameTreeNode* gameTreeNode);

    // Carousel: the function a tap on the front room runs.
    void addClickEventListener(std::function<void()> fn) { _click = std::move(fn); }
    // Grid: the layer's rules for a tap.
    void setGridHandlers(std::function<void(runtime::GameTreeNode*)> onRoom, std::function<void()> onGameBox);

    void setStatus(bool status) { _status = status; }
    bool getStatus() const { return _status; }
    // Carousel: d > 0 arrives from the left / leaves to the right.
    void playInAniWithType(int direction);
    void playOutAniWithType(int direction);
    NodeBonusPool* getNodeBonusPool() const { return _bonusPool; }
    // The parent layer's moving flag, read when a tap comes.
    void setMovingQuery(std::function<bool()> isMoving) { _isMoving = std::move(isMoving); }

    int getIndex() const { return _index; }
    GridAction getGridAction() const { return _gridAction; }
    engine::ui::Button* getBtnRoom() const { return _btnRoom; }
    engine::layout::ActionTimeline* getMainTimeline() const { return _mainAni.get(); }
    engine::layout::ActionTimeline* getInfoTimeline() const { return _infoAni.get(); }

private:
    void initCarousel();
    void initGrid();
    void onCarouselTap();

    int _index = 0;
    bool _isExclusive = false;
    bool _status = true;
    std::optional<int64_t> _gameId;
    core::RefPtr<runtime::GameTreeNode> _treeNode;
    core::RefPtr<engine::Node> _root;
    std::function<void()> _click;
    std::function<bool()> _isMoving;
    core::RefPtr<engine::layout::ActionTimeline> _mainAni;
    core::RefPtr<engine::layout::ActionTimeline> _infoAni;
    NodeBonusPool* _bonusPool = nullptr;
    GridAction _gridAction = GridAction::None;
    std::function<void(runtime::GameTreeNode*)> _onRoom;
    std::function<void()> _onGameBox;
    engine::ui::Button* _btnRoom = nullptr;
};

}  // namespace marlinor
