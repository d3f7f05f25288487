#pragma once
// The hall's own lobby scene: the player's header, wealth and gold, the
// plug-in bars, the trumpet bar, the advert carousel and the list of games,
// categories, stations and rooms from the runtime's game tree. From it the
// player opens a room list, a match list, the game-box hall or the shop, and
// quick-starts a game. Every change of level runs the same panel transition.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Scene.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/lobby/AdvertCarousel.h"
#include "runtime/GameTreeNode.h"

namespace engine {
class EventListenerKeyboard;
class Event;
namespace ui {
class Button;
class ScrollView;
class TextAtlas;
class Widget;
}  // namespace ui
}  // namespace engine

namespace hall {

class DialogBase;
class HeadInfoLayer;

class HallScene : public engine::Scene {
public:
    // Its name in the screen registry.
    static constexpr const char* kName = "HallScene";
    static constexpr const char* kLayout = "ui/ui_3/hall_layer.csb";
    static constexpr double kAdvertSeconds = AdvertCarousel::kAdvertSeconds;
    static constexpr double kPanelSeconds = 0.2;
    static constexpr int64_t kMainEntryDivisor = 100000000;
    static constexpr int64_t kAnimatedSubIcon = 41004;
    // Extra wealth from which an expired cannon skin offers its renewal.
    static constexpr int64_t kRenewalExtraGold = 2000000;

    static core::RefPtr<HallScene> create();
    // Registers the scene (and its room list) under their names.
    static void registerScreens();
    // The running scene when it is the hall scene.
    static HallScene* running();

    // Whether the listing leaves the node out, by its black channel or its wealth range.
    static bool isExcluded(const runtime::GameTreeNode& node, std::string_view appChannel, int64_t originalWealth);
    // Main entry: the UI-behaviour id below 100000000; its icon id is the remainder.
    static bool isMainEntry(int64_t uiBehaveId) { return uiBehaveId / kMainEntryDivisor == 0; }
    static int64_t iconId(int64_t uiBehaveId) { return uiBehaveId % kMainEntryDivisor; }
    // The box flag of a quick-start or advert entry, written as a boolean or as a number.
    static bool boxFlag(const core::Json& flag);

    using NodeList = std::vector<engine::Node*>;
    // The panel transition: both bands slide out, the lists are applied and
    // the callback runs at the turn, then the bands slide back and the
    // fade-in node fades in. Any argument may be absent.
    void runUpDownAniAndAddChild(const NodeList& show, const NodeList& hide, engine::Node* fadeOut,
                                 engine::Node* fadeIn, std::function<void()> callback = {});
    void backToMainScene();
    void quickBtn();
    // The game page of the top level (no node) or of the node's children.
    void initGameList(runtime::GameTreeNode* node = nullptr);
    void changeGameList(runtime::GameTreeNode* node) { initGameList(node); }
    void onQuickStartBtnClickEvent(int64_t gameId, bool isBox);
    // The quick-start button runs this until it is bound again.
    void bindQuickStart(std::function<void()> action);
    void bindQuickStart(int64_t gameId, bool isBox);
    // Advert taps: index 0 is the single-advert page (advert 1); carousel indices count from 1.
    void onAdvertClick(const core::Json& adverts, int index);

    // A screen of another part of the hall, by its registry name: one that
    // takes creation values (nothing, id ...) is made with args, others plainly.
    // Null when no such screen is registered.
    static core::RefPtr<engine::Node> createScreen(std::string_view name, const core::Args& args = {});

    // Wealth, gold and the head panel.
    void updateUserInfo();
    void onUserUpdate();

    // The room list of a game over the game panel (held by the scene while shown).
    void openRoomList(int64_t gameId, runtime::GameTreeNode* node, bool hideBack = false);

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    // Read and written by the room list and the match list.
    int _sceneCount = 0;
    int _stepClose = 1;
    engine::Node* _rootUI = nullptr;
    engine::Node* _upperPanel = nullptr;
    engine::Node* _belowPanel = nullptr;
    HeadInfoLayer* _headPanel = nullptr;
    engine::ui::Widget* _backBtn = nullptr;
    engine::Node* _trumpetPanel = nullptr;
    engine::ui::Widget* _gamePanel = nullptr;
    engine::ui::Button* _gameStart = nullptr;
    engine::ui::TextAtlas* _wealthAtlas = nullptr;
    engine::ui::TextAtlas* _goldAtlas = nullptr;
    engine::Node* _wealth_wanImg = nullptr;
    engine::Node* _wealth_yiImg = nullptr;
    engine::Node* _gold_wanImg = nullptr;
    engine::Node* _gold_yiImg = nullptr;
    double _scale = 1;
    engine::Vec2 _origUpPanelPos, _origBelowPanelPos;
    core::RefPtr<runtime::GameTreeNode> _roomNode;
    std::map<int64_t, core::RefPtr<engine::ui::Widget>> _updateGames;
    core::RefPtr<DialogBase> _maskLayer;

    // The game page shown now, its list and its carousel.
    engine::ui::Widget* _pageViewList = nullptr;
    engine::ui::ScrollView* _gameScrollView = nullptr;
    AdvertCarousel* _advertCarousel = nullptr;

    // The room list or match list held while shown.
    core::RefPtr<engine::Node> _childLayer;

private:
    // The scene's analytics label and its click sound.
    static void logEvent(const std::string& id);
    static void click();

    void build();
    void wireWidgets();
    void wireUpperPanel();
    void wireGamePanel();
    void wireBelowPanel();
    void wealthDisplay(bool wealth, bool gold);
    // Fills the store's lists for the level (top level when node is null).
    void countLevel(runtime::GameTreeNode* node);
    core::RefPtr<engine::ui::Widget> newEntry();
    void addMainEntry(runtime::GameTreeNode* node);
    void addSubEntry(runtime::GameTreeNode* node, size_t k, core::RefPtr<engine::ui::Widget>& current);
    void bindEntryClick(engine::ui::Button* btn, runtime::GameTreeNode* node, bool topLevelMain);
    void layoutList(size_t n);

    void onStationClick(runtime::GameTreeNode* node);
    void onRoomClick(runtime::GameTreeNode* node, engine::ui::Widget* btn);
    void onMatchClick(runtime::GameTreeNode* node);
    void onGameBoxClick();
    void onGameClick(runtime::GameTreeNode* node, engine::ui::Widget* btn);
    void registerUpdateButton(int64_t gameId, engine::ui::Widget* btn);

    // Takes off expired head frames and cannon skins when the game profile arrives.
    void updateEquipInfo();
    void showRenewalBox(const BatteryEquipEntry& skin, int64_t extraWealth);

    void registerEvents();
    void handlePlazaInitFinished();
    void plazaReady();
    void handleReceiveGameTree();
    void onGameAppUpdateStatusChanged(const core::Args& values);
    void onQueryRoomsOpend();
    void showOnlyGame();
    void entryFinished();
    void onKeyBack(engine::Event* event);

    core::RefPtr<engine::ui::Widget> _gameScrollViewListExample;
    core::RefPtr<engine::ui::Widget> _pageExample;
    core::RefPtr<engine::ui::Widget> _gamePageExample;
    engine::Vec2 _mainAniPos, _subAniPos0, _subAniPos1;
    core::RefPtr<engine::EventListenerKeyboard> _keyListener;
    bool _built = false;
    // Whether the last unwield request failed.
    bool _unwieldFailed = false;
};

}  // namespace hall
