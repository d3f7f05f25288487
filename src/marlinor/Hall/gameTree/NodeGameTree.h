#pragma once
// One level of the game tree in the middle of the lobby: the shown children
// of a node (the root's at the main level) as a horizontal row of large
// icons, then small icons in pairs. The main level's listing is made once
// after each cleaning of the data store and kept there; which children are
// shown is decided by the channel black list and by the wealth the user had
// at that first listing. It records, per listed game, whether it is a game
// box or a match (the quick start reads it), and shows a game's download
// progress on the icon that asked for it.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Hall/gameTree/NodeGameIcon.h"
#include "runtime/GameTreeNode.h"

namespace engine::ui {
class ScrollView;
}

namespace marlinor {

class NodeGameTree : public engine::Node {
public:
    static constexpr const char* csbFile = "marlinor/hall/ui/gameTree/NodeGameTree.csb";

    struct TreeNodeInfo {
        bool isMatch = false;
        int64_t gameId = 0;
        core::RefPtr<runtime::GameTreeNode> treeNode;
        bool isBox = false;
    };

    // levelNode: the node whose children are listed, none at the main level.
    // stack: the scene's level stack, which the first listing starts with the root.
    static core::RefPtr<NodeGameTree> create(NodeGameIcon::EnterToRoom enterToRoom, runtime::GameTreeNode* levelNode,
                                             hall::TreeNodeList* stack);

    const std::map<int64_t, TreeNodeInfo>& getTreeNodeInfo() const { return _treeNodeInfo; }
    runtime::GameTreeNode* getRootGameTree() const { return _treeRoot.get(); }
    void setUpdateGames(int64_t gameId, engine::Node* overlay);

    // Whether a child is listed (true when shown, whatever the name says): not
    // black-listed for the channel and inside its wealth range at the wealth of
    // the first listing (taken here once).
    static bool isGameTreeHide(const runtime::GameTreeNode& node);

    const std::vector<NodeGameIcon*>& getIcons() const { return _icons; }
    engine::ui::ScrollView* getScrollView() const { return _scrollView; }

    void onEnter() override;

private:
    void countMainAndSubGame(runtime::GameTreeNode* node, hall::TreeNodeList& mainGame, hall::TreeNodeList& subGame);
    void initGameTreeLists(const hall::TreeNodeList& mainGame, const hall::TreeNodeList& subGame);
    void addInfo(runtime::GameTreeNode* node);
    void hypodispersionGameTrees();
    void onUpdateStatus(const core::Args& values);

    NodeGameIcon::EnterToRoom _enterToRoom;
    core::RefPtr<runtime::GameTreeNode> _treeRoot;
    hall::TreeNodeList* _previousTreeNode = nullptr;
    bool _isFirstGetTrees = true;
    hall::TreeNodeList _mainGame, _subGame;
    std::map<int64_t, TreeNodeInfo> _treeNodeInfo;
    std::map<int64_t, core::RefPtr<engine::Node>> _updateGames;
    engine::ui::ScrollView* _scrollView = nullptr;
    std::vector<NodeGameIcon*> _icons;
    bool _built = false;
};

}  // namespace marlinor
