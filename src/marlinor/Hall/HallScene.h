#pragma once
// The fishing lobby's scene. Stand-alone (the app is the fishing app) it
// shows the head panel, amounts, adverts and the game tree with its levels;
// hosted inside a game centre of another name it opens straight on the
// fishing game's room layer and its back step returns to the hall.
//
// Position in the tree: a level counter (1: the main listing; each level and
// a room layer add 1) and a level stack of the nodes the levels show, both
// mirrored into the data store together with the last room, so that the
// next lobby (after a battle) reopens the level or the room layer the player
// left. Stored nodes are found again by kind and id in the tree of the
// moment, and dropped when it no longer has them.
//
// Reached through the hall's hand-over to the fishing app (VexoClientLogic's
// enterToHall): after a normal-edition login, after a saved user's automatic
// login, and whenever the player comes back from a game or a battle.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/input/Event.h"
#include "engine/scene/Scene.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/Utility.h"
#include "runtime/GameTreeNode.h"

namespace engine::ui {
class Widget;
}

namespace marlinor {

class LayerRoom;
class NodeGameTree;
class NodeAdvertis;
class HeadInfoLayer;
class NodeAmount;
class GuestCard;
class NodePopout;
class LayerSail;

class HallScene : public engine::Scene {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/hallScene.csb";
    static constexpr const char* kCloudLayout = "marlinor/hall/ui/room/nodeCloud.csb";
    static constexpr const char* kBirdLayout = "marlinor/hall/ui/room/nodeBird.csb";
    static constexpr const char* kQuickStartFrames = "marlinor/hall.images/mainScene/aniBtnQuickStart.plist";
    static constexpr const char* kMusic = "sunvaleSound/fishBgm.mp3";
    static constexpr const char* kGotoGame = "rorevira://goto_game?&gameid=";
    static constexpr const char* kKickedText = "由于你长时间未进行操作，已被系统踢出游戏！";
    static constexpr const char* kNoFixedTree = "HallScene initRoomLayer: cannot find fixed game tree who's id is";
    // The fishing game in the lobby's own room list and requests.
    static constexpr int64_t kFixedGameId = 416;
    static constexpr int kBirds = 5;

    static core::RefPtr<HallScene> create(bool isRoomEntry);
    ~HallScene() override;
    // The lobby's start-up under the name the hall's hand-over asks for, and
    // the lobby's operations that other screens open by name.
    static void registerScreens();
    // The lobby's own dialogs under their class names (the intro, the settings).
    static void registerLobbyLayers();
    static constexpr double kPopoutDelay = 0.3;
    static constexpr int kPopoutZ = 100;

    // The level-change callback of the tree view and its icons.
    void enterToRoom(runtime::GameTreeNode* treeNode, std::optional<int64_t> gameId, bool isFastStart);
    void onBtnQuickStart(int64_t gameId);
    void onBtnBack();
    void onBtnBackCallBack();
    void enterToLastRoom();
    void initRoomLayer(bool isFixed, runtime::GameTreeNode* treeNode = nullptr, std::optional<int64_t> gameId = {});
    static runtime::GameTreeNode* findGameTreeById(runtime::GameTreeNode* node, int64_t id);
    void createAds();
    void createGameTrees(runtime::GameTreeNode* levelNode);
    void clearAds();
    void clearGameTrees();
    void clearExclusiveRoom();
    void setUserHead();
    void setAdsIsMainScene();
    void playEnterAni();
    void playRoomLayerAni();
    void showShopLayer(int64_t pageId);
    void initBtns();

    // Scene events.
    void handleReceiveGameTreeBefore();
    void handleReceiveGameTree();
    void handlePlazaInitFinished();
    void queryUserInfo();
    void onUserUpdate();
    void handleRequestVipInfo(int64_t schemeId, const std::string& levels);
    void updateVipInfo();
    void handleVipUpgrade(const std::string& levels);
    void onRealAuthName();
    void onplazaMessage();

    // The pop-up queue, the sign-in prompt and the first-login intro.
    void initPopouts();
    void handleSignInInfo(bool ok, const core::Json& reply);
    void handleRequstUserInfo(bool ok, const core::Json& reply);
    // The generated guest account's answer, then the card by its daily rule.
    void handleUpdateAccount(bool ok, const core::Json& reply);
    // Windows, channel "release" or "bdjj", the Zeph edition: prompts go through the pop-up table.
    static bool isNeedAddToPopout();

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    // What the player sees and where the lobby stands.
    bool isRoomEntry() const { return _isRoomEntry; }
    bool isMainScene() const { return _isMainScene; }
    int currentScene() const { return _currentScene; }
    const hall::TreeNodeList& levelStack() const { return _previousTreeNode; }
    int64_t quickStartTarget() const { return _quickStartGameId; }
    LayerRoom* roomLayer() const { return _roomLayer; }
    NodeGameTree* gameTreeView() const { return _nodeGameTree; }
    NodeAdvertis* ads() const { return _nodeAds; }
    engine::Node* root() const { return _root.get(); }
    HeadInfoLayer* headPanel() const { return _panelHead; }
    NodeAmount* wealthAmount() const { return _wealth.get(); }
    NodeAmount* goldAmount() const { return _gold.get(); }

private:
    void build();
    void bindQuickStart(int64_t gameId) { _quickStartGameId = gameId; }
    void showRoomLayer(LayerRoom* layer);
    void mirrorPosition();
    void onKeyReleased(engine::KeyCode key);
    // The data of a node's first child, the quick-start target of its level.
    static std::optional<int64_t> firstChildData(const runtime::GameTreeNode* node);
    runtime::GameTreeNode* currentStackEntry() const;
    void showKickBox();

    core::WeakRef<NodePopout> _popouts;
    core::WeakRef<LayerSail> _intro;
    bool _isRoomEntry = false;
    bool _isMainScene = true;
    int _currentScene = 1;
    hall::TreeNodeList _previousTreeNode;
    core::RefPtr<runtime::GameTreeNode> _gameTree;
    LayerRoom* _roomLayer = nullptr;
    NodeGameTree* _nodeGameTree = nullptr;
    NodeAdvertis* _nodeAds = nullptr;
    Utility::VipInfo _vipInfo;
    int64_t _quickStartGameId = kFixedGameId;
    // At creation the back button runs the back rule; after a level change the back step itself.
    bool _backRunsStep = false;
    std::optional<double> _thirdListHomeX;  // list 3 before centring a single button

    core::RefPtr<engine::Node> _root;
    engine::Node* _upperPanel = nullptr;
    engine::Node* _belowPanel = nullptr;
    engine::Node* _panelMiddle = nullptr;
    engine::Node* _nodeAdsPlace = nullptr;
    engine::Node* _nodeGameTreePlace = nullptr;
    engine::ui::Widget* _backBtn = nullptr;
    HeadInfoLayer* _panelHead = nullptr;
    std::unique_ptr<NodeAmount> _wealth;
    std::unique_ptr<NodeAmount> _gold;
    std::unique_ptr<GuestCard> _guestCard;
};

}  // namespace marlinor
