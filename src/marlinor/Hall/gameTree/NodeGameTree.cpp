/*
 * Builds one level of the game tree as a row of icons in a scroll view and shows download progress
 * on them. The first onEnter chooses the list: a new one from the root, the children of the level
 * node, or the listing kept in the shared hall data. The nodes shown are split into large and
 * small, made into icons, recorded in _treeNodeInfo and spread out by a final layout pass. Clicked
 * icons register their overlays through setUpdateGames, and later status events find them there by
 * game id.
 */
#include "marlinor/Hall/gameTree/NodeGameTree.h"

#include <charconv>

#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/gameTree/TreeResolve.h"
#include "runtime/CategoryInfo.h"
#include "runtime/GameAppInfo.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/ScriptMgr.h"

namespace marlinor {

using namespace engine;
namespace GameDefine = NeritServiceString::GameDefine;

namespace {

// A whole number of the whole text, or nothing.
std::optional<int64_t> numberOf(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so "12a" yields 12 but ends early
    // and is refused; a number too large for 64 bits is refused through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

core::RefPtr<NodeGameTree> NodeGameTree::create(NodeGameIcon::EnterToRoom enterToRoom, runtime::GameTreeNode* levelNode,
                                                hall::TreeNodeList* stack) {
    auto view = core::make<NodeGameTree>();
    view->_enterToRoom = std::move(enterToRoom);
    view->_treeRoot = levelNode;
    view->_previousTreeNode = stack;
    auto root = layout::LayoutLoader::createNode(csbFile);
    view->addChild(root.get());
    view->_scrollView = layout::seekWidget<ui::ScrollView>(root.get(), "scrollviewGame");
    return view;
}

bool NodeGameTree::isGameTreeHide(const runtime::GameTreeNode& node) {
    const std::string& black = node.GetBlackChannel();
    if (!black.empty() && hall::theVexoAppHelper &&
        black.find(hall::theVexoAppHelper->getAppChannel()) != std::string::npos)
        return false;
    auto* data = hall::theHallDataMgr;
    // Stored once in the shared data, so winning or losing money does not change which children
    // are shown while the stored figure stays.
    if (!data->originalWealth) data->originalWealth = runtime::theMyself->GetWealth();
    const int64_t wealth = *data->originalWealth;
    auto parts = Utility::splitStr(node.GetValidWealthRange(), "~");
    auto min = parts.empty() ? std::nullopt : numberOf(parts[0]);
    // Without a readable minimum the whole range is dropped and the child is shown. Both ends are
    // inclusive: with "1000~5000", wealth 1000 and 5000 pass, 999 and 5001 do not. A missing or
    // unreadable maximum leaves the range open upwards.
    if (!min) return true;
    auto max = parts.size() > 1 ? numberOf(parts[1]) : std::nullopt;
    if (wealth < *min) return false;
    return !(max && wealth > *max);
}

void NodeGameTree::onEnter() {
    Node::onEnter();
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, this,
                                             [this](const core::Args& v) { onUpdateStatus(v); });
    // The lists and icons are only ever added to, so building again on a second enter would double
    // the row.
    if (_built) return;
    _built = true;
    auto* data = hall::theHallDataMgr;
    if (!_previousTreeNode) return;
    runtime::GameTreeNode* root = runtime::theObjectMgr->GetGameTreeRoot();
    const bool storedEmpty = data->hallMainGame.empty() && data->hallSubGame.empty();
    if (storedEmpty || _previousTreeNode->empty()) {
        // countMainAndSubGame appends to the lists it is given, so an old listing has to go before
        // the root is listed again.
        if (!storedEmpty) data->cleanTree();
        _treeRoot = root;
        if (root) _previousTreeNode->push_back(core::RefPtr<runtime::GameTreeNode>(root));
        countMainAndSubGame(root, data->hallMainGame, data->hallSubGame);
        initGameTreeLists(data->hallMainGame, data->hallSubGame);
        return;
    }
    _isFirstGetTrees = false;
    // At the main level there is no level node, both lists stay empty and control reaches the
    // stored listing below.
    if (_treeRoot) countMainAndSubGame(_treeRoot.get(), _mainGame, _subGame);
    if (!_mainGame.empty() || !_subGame.empty()) {
        initGameTreeLists(_mainGame, _subGame);
        return;
    }
    // A level that shows nothing, and the main level, show the stored listing
    // as it is in the tree of now.
    resolveTreeNodes(data->hallMainGame);
    // Both calls rewrite the shared lists themselves, so nodes missing from the current tree are
    // gone for later views too.
    resolveTreeNodes(data->hallSubGame);
    initGameTreeLists(data->hallMainGame, data->hallSubGame);
}

void NodeGameTree::countMainAndSubGame(runtime::GameTreeNode* node, hall::TreeNodeList& mainGame,
                                       hall::TreeNodeList& subGame) {
    if (!node) return;
    // Children keep their tree order within each list. The UI-behaviour id decides the list: 41003
    // goes to the large icons, 100041003 to the small ones.
    for (int64_t i = 0; i < node->GetChildCount(); ++i) {
        runtime::GameTreeNode* child = node->GetChild(i);
        GC_LOG("NodeGameTree: node {} data {} type {} ui {}", child->GetId(), child->GetData(), child->GetType(),
               child->GetUiBehaveId());
        if (!isGameTreeHide(*child)) continue;
        runtime::thePlazaController->getGameAppInfo(child->GetData());
        (NodeGameIcon::isMainIcon(child->GetUiBehaveId()) ? mainGame : subGame).emplace_back(child);
    }
}

void NodeGameTree::addInfo(runtime::GameTreeNode* node) {
    TreeNodeInfo info;
    info.gameId = node->GetData();
    info.treeNode = node;
    runtime::CategoryInfo* category =
        runtime::theScriptMgr->GetCategoryInfoPtr(node);
    info.isMatch = category && category->GetType() == GameDefine::CATEGORY_TYPE_MATCH;
    info.isBox = node->HasOption(GameDefine::GT_NODE_OPT_SHOW_GAMEBOX);
    // The key is the node's data whatever its type; if two listed nodes share it, the one added
    // last replaces the other.
    _treeNodeInfo[node->GetData()] = std::move(info);
}

void NodeGameTree::initGameTreeLists(const hall::TreeNodeList& mainGame, const hall::TreeNodeList& subGame) {
    auto setUpdate = [this](int64_t gameId, Node* overlay) { setUpdateGames(gameId, overlay); };
    auto add = [this](core::RefPtr<NodeGameIcon> icon) {
        // The scroll view owns the icon from here on; _icons holds plain pointers that are valid
        // only while the icons stay its children.
        _scrollView->addChild(icon.get());
        _icons.push_back(icon.get());
    };
    for (const auto& node : mainGame) {
        addInfo(node.get());
        add(NodeMainGame::create(node.get(), _enterToRoom, setUpdate));
    }
    // Five small nodes make three icons: two pairs and one with a single node.
    for (size_t i = 0; i < subGame.size(); i += 2) {
        std::vector<core::RefPtr<runtime::GameTreeNode>> pair{subGame[i]};
        addInfo(subGame[i].get());
        if (i + 1 < subGame.size()) {
            pair.push_back(subGame[i + 1]);
            addInfo(subGame[i + 1].get());
        }
        add(NodeSubGame::create(std::move(pair), _enterToRoom, setUpdate));
    }
    // Has to come last, as the total width depends on the number of icons.
    hypodispersionGameTrees();
}

void NodeGameTree::hypodispersionGameTrees() {
    // Also protects the front() call below.
    if (_icons.empty()) return;
    double ratio = 1;
    for (size_t i = 0; i < _icons.size(); ++i) {
        Node* panel = _icons[i]->getPanelGame();
        const double image = _icons[i]->getImgWidth();
        // Read before the panel is narrowed to the image, since it needs the old width. With a
        // panel of 330 and an image of 290 the ratio is 330 / 300 = 1.1, and three icons move by
        // 0, 319 and 638. The shift is added to the current position, so a second pass would move
        // them again.
        ratio = panel->getContentSize().width / (image + 10);
        panel->setContentSize(Size(image, panel->getContentSize().height));
        panel->setPositionX(panel->getPositionX() + static_cast<double>(i) * image * ratio);
    }
    // Uses the first panel's new width and the last icon's ratio: in the example 3 * 290 * 1.1 =
    // 957. A view 1000 wide turns scrolling off, one 900 wide keeps it.
    const double total = static_cast<double>(_icons.size()) * _icons.front()->getPanelGame()->getContentSize().width * ratio;
    const Size view = _scrollView->getContentSize();
    if (total <= view.width) {
        _scrollView->setScrollBarEnabled(false);
        _scrollView->setTouchEnabled(false);
    }
    _scrollView->setInnerContainerSize(Size(total, view.height));
}

// One overlay per game: a later request for the same game replaces the earlier one. Nothing is
// shown yet; that happens at the next status event.
void NodeGameTree::setUpdateGames(int64_t gameId, Node* overlay) { _updateGames[gameId] = overlay; }

void NodeGameTree::onUpdateStatus(const core::Args& values) {
    auto* info = values.empty() ? nullptr : values[0].as<runtime::GameAppInfo>();
    if (!info) return;
    auto it = _updateGames.find(info->GetGameId());
    // Status events for games that no icon here has asked about are ignored.
    if (it == _updateGames.end() || !it->second) return;
    Node* overlay = it->second.get();
    overlay->setVisible(true);
    const int status = info->GetUpdateStatus();
    if (status == runtime::GameAppInfo::UPDATE_FAILED || status == runtime::GameAppInfo::UPDATE_DONE) {
        overlay->setVisible(false);
        // Erased only after the last use of the overlay, as the map may hold the final reference
        // to it. Further events for this game do nothing until an icon registers again.
        _updateGames.erase(it);
    } else if (status == runtime::GameAppInfo::UPDATE_RUNNING) {
        if (auto* bar = Utility::seekOptionalChildByName<ui::LoadingBar>(overlay, "loadingbarUpdate"))
            bar->setPercent(static_cast<double>(info->GetUpdatePercent()));
    }
}

}  // namespace marlinor
