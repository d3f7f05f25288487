#pragma once
// What the tree's large icon (NodeMainGame, one node) and small-icon pair
// (NodeSubGame, one or two nodes) share: when they enter the scene each node
// gets its picture (an animated layout when one exists, else a picture by
// icon id, a game logo or the match picture) and its click by the node's
// kind:
//
//   station                      nothing
//   category of the match type   the hall's match list
//   category with game boxes     the game-box hall (scripted UI), else a toast
//   other category               the next level
//   room                         the open-rooms query, then the room
//   game                         custom room scene, fast start or the room layer
//
// A game or room that cannot start yet hands the node's overlay to the view,
// which shows the download progress on it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "marlinor/Hall/Room/QueriedRoom.h"
#include "runtime/GameTreeNode.h"

namespace engine::ui {
class Widget;
}

namespace marlinor {

class NodeGameIcon : public engine::Node {
public:
    using EnterToRoom = std::function<void(runtime::GameTreeNode* node, std::optional<int64_t> gameId, bool isFastStart)>;
    using SetUpdateGames = std::function<void(int64_t gameId, engine::Node* overlay)>;

    // What a click on a node of this kind does.
    enum class Click { None, MatchList, GameBoxHall, Category, Room, Game };
    static Click clickOf(const runtime::GameTreeNode& node);
    // The picture id of a UI-behaviour id, and whether that id asks for a large icon.
    static int64_t iconIdOf(int64_t uiBehaveId) { return uiBehaveId % 100000000; }
    static bool isMainIcon(int64_t uiBehaveId) { return uiBehaveId / 100000000 == 0; }

    // The width of the button picture, for the view's layout pass; taken
    // before an animated layout replaces the button.
    double getImgWidth() const { return _imgWidth; }
    engine::Node* getPanelGame() const { return _panelGame; }
    // The clickable widget of node k (the button, or the animated layout's imgBg).
    engine::ui::Widget* getClickable(size_t k) const;
    engine::Node* getOverlay(size_t k) const;
    runtime::GameTreeNode* getNode(size_t k) const { return k < _slots.size() ? _slots[k].node.get() : nullptr; }
    size_t getNodeCount() const { return _slots.size(); }

    void onEnter() override;

protected:
    struct Pictures {
        const char* byIconId;      // "…/%d.png" with the icon id
        const char* gameLogo;      // "…/%d.png" with the game id
        bool tryGameLayout;        // the large icon first tries "ui/hall/<game id>.csb"
    };
    NodeGameIcon(std::vector<core::RefPtr<runtime::GameTreeNode>> nodes, EnterToRoom enterToRoom,
                 SetUpdateGames setUpdateGames, Pictures pictures);

    // The layout loaded; the derived class then fills _slots with each node's widgets.
    void load(const char* layoutFile);

    struct Slot {
        core::RefPtr<runtime::GameTreeNode> node;
        engine::ui::Widget* clickable = nullptr;
        engine::Node* overlay = nullptr;
    };
    std::vector<core::RefPtr<runtime::GameTreeNode>> _nodes;
    std::vector<Slot> _slots;
    core::RefPtr<engine::Node> _root;
    engine::Node* _panelGame = nullptr;
    double _imgWidth = 0;

private:
    void setPicture(Slot& slot, bool first);
    bool becomeAnimatedLayout(Slot& slot, const std::string& layout);
    void bindClick(Slot& slot);
    void onGame(Slot& slot);
    void onRoom(Slot& slot);
    void onCategory(const Slot& slot);
    void onMatch(const Slot& slot);
    void onGameBox();

    EnterToRoom _enterToRoom;
    SetUpdateGames _setUpdateGames;
    Pictures _pictures;
    bool _built = false;
    QueriedRoom _queried;
};

class NodeMainGame : public NodeGameIcon {
public:
    static constexpr const char* csbFile = "marlinor/hall/ui/gameTree/NodeMainGame.csb";
    static core::RefPtr<NodeMainGame> create(runtime::GameTreeNode* node, EnterToRoom enterToRoom,
                                             SetUpdateGames setUpdateGames);
    NodeMainGame(runtime::GameTreeNode* node, EnterToRoom enterToRoom, SetUpdateGames setUpdateGames);
};

class NodeSubGame : public NodeGameIcon {
public:
    static constexpr const char* csbFile = "marlinor/hall/ui/gameTree/NodeSubGame.csb";
    // One or two nodes; with one the second panel is removed.
    static core::RefPtr<NodeSubGame> create(std::vector<core::RefPtr<runtime::GameTreeNode>> nodes,
                                            EnterToRoom enterToRoom, SetUpdateGames setUpdateGames);
    NodeSubGame(std::vector<core::RefPtr<runtime::GameTreeNode>> nodes, EnterToRoom enterToRoom,
                SetUpdateGames setUpdateGames);
};

}  // namespace marlinor
