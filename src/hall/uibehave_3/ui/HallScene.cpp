/*
 * Runs the normal hall: it builds the screen from a layout, lists the game tree as clickable
 * entries, turns an advert carousel and leads clicks on to rooms, matches and game updates. build
 * wires the widgets once and keeps clones of the example widgets, from which initGameList rebuilds
 * the list for each level of the tree. onEnter registers the event handlers and starts the first
 * panel transition, whose callback is entryFinished; onExit undoes this and clears _built, which
 * turns the main entry points off. Changes of level pass through runUpDownAniAndAddChild, which
 * swaps content while the upper and lower panels are away. theHallDataMgr holds what outlives one
 * list, such as the sorted entries, the quick-start game and the last room.
 */
#include "hall/uibehave_3/ui/HallScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/ConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/DownloadProgressLayer.h"
#include "hall/uibehave_3/ui/HeadInfoLayer.h"
#include "hall/uibehave_3/ui/RoomScene.h"
#include "hall/uibehave_3/ui/ToastLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginBottomLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginTopLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/RoomController.h"
#include "runtime/ScriptMgr.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/PlazaSession.h"
#include "runtime/UserItem.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

void logEvent(const std::string& id, const std::string& page = "hall_scene") {
    if (runtime::theAnalyticsMgr) runtime::theAnalyticsMgr->LogEvent(id, page, 0);
}

void click() {
    if (theAudioMgr) theAudioMgr->playClick();
}

// Without a node or a running scene nothing is added, so callers can pass the result of
// createScreen without checking it.
void addToRunningScene(const core::RefPtr<engine::Node>& node) {
    if (!node) return;
    if (auto* scene = director()->getRunningScene()) scene->addChild(node);
}

// Plays the timeline a layout gave the node, from frame 0, looping.
void playOwnTimeline(engine::Node* node, double speed = 1) {
    if (!node) return;
    // The timeline is looked up under the node's own tag, so a node with no action of that tag, or
    // with another kind of action there, is left still.
    if (auto* t = dynamic_cast<engine::layout::ActionTimeline*>(node->getActionByTag(node->getTag()))) {
        t->setTimeSpeed(speed);
        t->gotoFrameAndPlay(0, true);
    }
}

// An animated icon file at a position, its timeline looping from frame 0.
void addAnimatedIcon(engine::Node* parent, const std::string& file, const engine::Vec2& pos) {
    auto node = engine::layout::LayoutLoader::createNode(file);
    auto timeline = engine::layout::LayoutLoader::createTimeline(file);
    node->setPosition(pos);
    parent->addChild(node);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}

// The node type is tested first, so category info is asked for category nodes only. A missing
// script manager or missing info counts as no match.
bool isMatchCategory(runtime::GameTreeNode* node) {
    if (node->GetType() != runtime::GTI_CATEGORY || !runtime::theScriptMgr) return false;
    auto* info = runtime::theScriptMgr->GetCategoryInfoPtr(node);
    return info && info->GetType() == runtime::CATEGORY_TYPE_MATCH;
}

// Gives 0 when there is no config manager, and onQuickStartBtnClickEvent ignores ids of 0 or
// below, so the button then does nothing.
int64_t quickStartGameId() { return theConfigMgr ? core::jsonInt(core::member(theConfigMgr->getQuickStartJson(), "mainGameId")) : 0; }
// A box flag written as a boolean or as a number.
bool boxFlag(const core::Json& flag) { return flag.is_boolean() ? flag.get<bool>() : core::jsonInt(flag) != 0; }
bool quickStartIsBox() { return theConfigMgr && boxFlag(core::member(theConfigMgr->getQuickStartJson(), "isBox")); }

}  // namespace

// ---------------------------------------------------------------------------
// Creation and registration

core::RefPtr<HallScene> HallScene::create() {
    // The scene is returned even when build could not load its layout. _built then stays false,
    // and onEnter, initGameList and the user updates return early.
    auto scene = core::make<HallScene>();
    scene->build();
    return scene;
}

void HallScene::registerScreens() {
    screenRegistry().add(kName, [] { return core::RefPtr<engine::Node>(HallScene::create()); });
}

HallScene* HallScene::running() { return dynamic_cast<HallScene*>(director()->getRunningScene()); }

// The client logic's own layers win over the screen registry. Only they receive the arguments: a
// screen made by the registry is created from its name alone.
core::RefPtr<engine::Node> HallScene::createScreen(std::string_view name, const core::Args& args) {
    if (theVexoClientLogic && theVexoClientLogic->layers().has(name)) return theVexoClientLogic->layers().create(name, args);
    return screenRegistry().create(name);
}

void HallScene::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    if (!root || root->getChildrenCount() == 0) {
        GC_WARN(" HallScene::init: pLayerUI is nil.");
        return;
    }
    const engine::Size visible = director()->getVisibleSize();
    // The scale shrinks widgets on narrow screens and never enlarges them: a visible width of 1023
    // gives 0.75, and 1364 or more gives 1.
    _scale = std::min(1.0, visible.width / 1364);
    // The root takes the visible size before doLayout, so that the children are laid out against
    // the real screen and the positions wireWidgets records are final.
    root->setContentSize(visible);
    engine::ui::Helper::doLayout(root.get());
    addChild(root);
    _rootUI = root.get();
    wireWidgets();
    // Set only after wireWidgets has filled the widget pointers, because the methods that test
    // _built use those pointers without further checks.
    _built = true;

    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        GC_LOG("key back released");
        if (key == engine::KeyCode::KEY_BACK) onKeyBack(event);
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);

    // The button gets the configured game at once. initGameList replaces it with the first child
    // of a level when the user goes down the tree.
    bindQuickStart(quickStartGameId(), quickStartIsBox());
    if (theHallDataMgr) theHallDataMgr->quickGameId = quickStartGameId();

    auto* cloud = seekWidget<engine::Node>(_rootUI, "cloud_node");
    const double s = _scale;
    cloud->setPosition(-450 * s, 653 * s);
    // The first pass starts at -450 and takes 300 seconds to reach 2046. The cloud then jumps to
    // -545, and since the sequence repeats, later passes start from there. All x and y values
    // shrink with the scale.
    cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(300, engine::Vec2{2046 * s, 653 * s}), engine::Place::create(engine::Vec2{-545 * s, 653 * s}))));

    // The fully transparent mask lies over the scene until entryFinished removes it. _maskLayer
    // goes on holding it after that, so onGameBoxClick can add the same layer again.
    _maskLayer = DialogBase::create<DialogBase>(engine::Color4B{0, 0, 0, 0});
    _maskLayer->setContentSize(visible);
    _maskLayer->setKeyboardEnabled(false);
    addChild(_maskLayer);
}

// Finds the widgets by name, puts the real layers in place of the layout's placeholders and takes
// the example widgets out as templates. It runs once per scene, from build, and the order matters
// where a position is read before its node is removed.
void HallScene::wireWidgets() {
    engine::Node* root = _rootUI;
    playOwnTimeline(seekWidget<engine::Node>(root, "game_box_ani"), 0.5);
    auto* bgAni = seekWidget<engine::Node>(root, "bg_ani");
    auto* bgImg = seekWidget<engine::ui::ImageView>(root, "bg_img");
    const bool showAnimation = theConfigMgr && theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_ANIMATION);
    // Exactly one of the two backgrounds shows. The replacement picture is loaded only when the
    // still one is used and the file exists; otherwise the layout's own picture stays.
    bgAni->setVisible(showAnimation);
    bgImg->setVisible(!showAnimation);
    if (!showAnimation && engine::theFileUtils().isFileExist("images/addin/hall/bg.png"))
        bgImg->loadTexture("images/addin/hall/bg.png");

    _upperPanel = seekWidget<engine::Node>(root, "upper_panel");
    // The resting positions are read here, before any transition moves the panels.
    // runUpDownAniAndAddChild measures from them and returns to them.
    _origUpPanelPos = _upperPanel->getPosition();
    _belowPanel = seekWidget<engine::Node>(root, "below_panel");
    _origBelowPanelPos = _belowPanel->getPosition();

    auto* headNode = seekWidget<engine::Node>(root, "head_info_node");
    auto head = HeadInfoLayer::create();
    // The placeholder may sit under another parent than the upper panel, so its position goes
    // through world space. This needs the placeholder still attached, which is why it is removed
    // last.
    head->setPosition(_upperPanel->convertToNodeSpace(headNode->getParent()->convertToWorldSpace(headNode->getPosition())));
    _upperPanel->addChild(head);
    _headPanel = head.get();
    headNode->removeFromParent();

    _backBtn = seekWidget<Button>(root, "back_btn");
    _backBtn->addClickEventListener([this](core::Ref*) {
        click();
        backToMainScene();
    });

    auto* topNode = seekWidget<engine::Node>(_upperPanel, "top_btns_node");
    auto top = PluginTopLayer::create(ConfigHallSceneType::NORMAL_HALL_SCENE);
    top->setPosition(topNode->getPosition());
    // Equal skews of 180 on both axes amount to a half turn. With the anchor at the layer's
    // corner, its content then extends left and down from the placeholder's position.
    top->setRotationSkewX(180);
    top->setRotationSkewY(180);
    top->setAnchorPoint(engine::Vec2{0, 0});
    top->setName("top_btns_layer");
    topNode->getParent()->addChild(top);
    topNode->removeFromParent();

    seekWidget<engine::Node>(_upperPanel, "wealth_panel");
    seekWidget<engine::Node>(_upperPanel, "above_btn_panel");
    _wealth_wanImg = seekWidget<engine::Node>(_upperPanel, "wealth_wan_img");
    _wealth_yiImg = seekWidget<engine::Node>(_upperPanel, "wealth_yi_img");
    _gold_wanImg = seekWidget<engine::Node>(_upperPanel, "gold_wan_img");
    _gold_yiImg = seekWidget<engine::Node>(_upperPanel, "gold_yi_img");
    // All unit pictures start hidden; wealthDisplay shows the fitting one when the first amounts
    // are known.
    for (auto* img : {_wealth_wanImg, _wealth_yiImg, _gold_wanImg, _gold_yiImg}) img->setVisible(false);
    _wealthAtlas = seekWidget<engine::ui::TextAtlas>(_upperPanel, "wealth_atlas");
    _goldAtlas = seekWidget<engine::ui::TextAtlas>(_upperPanel, "gold_atlas");
    const bool recharge = theConfigMgr && theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE);
    // The number goes to the shop as its second argument, after an empty first one: 1 from the
    // wealth button, 0 from the gold button. The lambda takes its own copy, as the loop variable
    // is gone by the time of a click.
    for (auto [name, tab] : {std::pair{"add_wealth_btn", 1}, std::pair{"add_gold_btn", 0}}) {
        auto* btn = seekWidget<Button>(_upperPanel, name);
        btn->setVisible(recharge);
        btn->addClickEventListener([this, tab = tab](core::Ref*) {
            logEvent("rechage_btn_clicked");
            click();
            if (auto shop = createScreen("NewShopLayer", {core::Value(), core::Value(int64_t{tab})})) addChild(shop);
        });
    }

    _trumpetPanel = seekWidget<engine::Node>(root, "trumpet_panel");
    if (auto trumpet = screenRegistry().create("TrumpetLayer")) _trumpetPanel->addChild(trumpet);
    // The switch hides the whole panel, with the trumpet layer still inside it.
    if (theConfigMgr && theConfigMgr->HasSwitchOption(HallConstants::SWITCH_OPT_PLAZA_MSG_BAR)) _trumpetPanel->setVisible(false);

    const engine::Size visible = director()->getVisibleSize();
    _gamePanel = seekWidget<Widget>(root, "game_list_panel");
    // Only the width follows the screen; the layout's height is kept. hall_panel gets the same
    // treatment and is laid out again before anything is measured or cloned from it.
    _gamePanel->setContentSize(engine::Size{visible.width, _gamePanel->getContentSize().height});
    auto* hallPanel = seekWidget<Widget>(_gamePanel, "hall_panel");
    hallPanel->setContentSize(engine::Size{visible.width, hallPanel->getContentSize().height});
    engine::ui::Helper::doLayout(hallPanel);
    auto* listExample = seekWidget<Widget>(hallPanel, "list_example");
    // The animation positions are read while the example is still in the layout. Entries are
    // clones of it, so the same positions fit each of them.
    _mainAniPos = seekWidget<engine::Node>(listExample, "main_ani")->getPosition();
    _subAniPos0 = seekWidget<engine::Node>(listExample, "sub_ani_0")->getPosition();
    _subAniPos1 = seekWidget<engine::Node>(listExample, "sub_ani_1")->getPosition();
    // The template is a clone held by the scene, so it outlives the list: initGameList empties the
    // game panel each time and needs fresh copies afterwards.
    _gameScrollViewListExample = listExample->clone();
    listExample->removeFromParent();
    auto* examplePage = seekWidget<Widget>(hallPanel, "example_page");
    _pageExample = examplePage->clone();
    examplePage->removeFromParent();
    seekWidget<engine::ui::ScrollView>(hallPanel, "game_ScrollView");
    seekWidget<engine::ui::PageView>(hallPanel, "advertising_page");
    auto* active = seekWidget<Widget>(hallPanel, "activeimg");
    seekWidget<Widget>(active, "listPoint");
    // The page is cloned last, after list_example and example_page have been taken out. Cloned
    // earlier, each new page would carry the example widgets along with the real entries.
    _gamePageExample = hallPanel->clone();
    hallPanel->removeFromParent();

    const char* bottomNodes[] = {"bottom_btns_node", "bottom_btns_node_middle", "bottom_btns_node_right"};
    // The index both picks the placeholder and tells the bar which of the three positions it
    // serves, so the order of the names must match the numbers 0 to 2.
    for (int position = 0; position < 3; ++position) {
        auto* placeholder = seekWidget<engine::Node>(_belowPanel, bottomNodes[position]);
        auto bar = PluginBottomLayer::create(ConfigHallSceneType::NORMAL_HALL_SCENE, position);
        bar->setPosition(placeholder->getPosition());
        bar->setName(std::string(bottomNodes[position]) + "_layer");
        placeholder->getParent()->addChild(bar);
        placeholder->removeFromParent();
    }

    _gameStart = seekWidget<Button>(_belowPanel, "game_start");
    _gameStart->setScale(_scale);
    _gameStart->setPositionY(_gameStart->getPositionY() * _scale);
    auto* startAction = seekWidget<engine::Node>(_gameStart, "start_action");
    // The animation is a child of the button and so takes the button's scale as well as its own:
    // at a scale of 0.75 it shows at 0.5625 of its layout size.
    startAction->setScale(_scale);
    startAction->setPositionY(startAction->getPositionY() * _scale);
    playOwnTimeline(startAction);
    playOwnTimeline(seekWidget<engine::Node>(root, "sun_ani"));

    auto* gameBox = seekWidget<Button>(root, "gamebox_btn");
    // The button is hidden only for the default behaviour; with no config manager it stays
    // visible. Whether a click then opens the game box is decided in onGameBoxClick.
    gameBox->setVisible(!(theConfigMgr && theConfigMgr->GetUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE) ==
                                             UIBehaveType::UI_BEHAVE_DEFAULT));
    gameBox->addClickEventListener([this](core::Ref*) { onGameBoxClick(); });
}

// ---------------------------------------------------------------------------
// Unit display

void HallScene::wealthDisplay(bool wealth, bool gold) {
    if (!runtime::theMyself || !theGameClientLibUtil) return;
    auto show = [](engine::ui::TextAtlas* atlas, engine::Node* wan, engine::Node* yi, int64_t amount) {
        // The conversion splits an amount into the digits to draw and one unit. The unit is
        // compared with both pictures, so a picture left over from an earlier amount is hidden
        // again.
        const WealthText text = theGameClientLibUtil->wealthConvertion(amount);
        atlas->setString(text.value);
        wan->setVisible(text.unit == GameClientLibUtil::UNIT_WAN);
        yi->setVisible(text.unit == GameClientLibUtil::UNIT_YI);
    };
    if (wealth) show(_wealthAtlas, _wealth_wanImg, _wealth_yiImg, runtime::theMyself->GetWealth());
    if (gold) show(_goldAtlas, _gold_wanImg, _gold_yiImg, runtime::theMyself->GetGold());
}

void HallScene::updateUserInfo() {
    if (!_built) return;
    wealthDisplay(true, true);
    _headPanel->updateInfo();
}

void HallScene::onUserUpdate() {
    if (!_built || !runtime::theMyself) return;
    if (runtime::theMyself->IsFieldUpdate(runtime::USER_FIELD_WEALTH))
        wealthDisplay(true, false);
    else if (runtime::theMyself->IsFieldUpdate(runtime::USER_FIELD_GOLD))
        wealthDisplay(false, true);
}

// ---------------------------------------------------------------------------
// Listing

bool HallScene::isExcluded(const runtime::GameTreeNode& node, std::string_view appChannel, int64_t originalWealth) {
    // The channel is searched for as a plain substring of the node's list: "release" is found in
    // "test,release", and the node is left out. An empty list excludes no channel.
    const std::string& black = node.GetBlackChannel();
    if (!black.empty() && black.find(appChannel) != std::string::npos) return true;
    // The range reads "min~max" with both ends included. For "1000~5000" a wealth of 999 or 5001
    // is excluded, while 1000 and 5000 are kept.
    const std::string& range = node.GetValidWealthRange();
    const size_t tilde = range.find('~');
    const std::string minText = range.substr(0, tilde);
    const std::string maxText = tilde == std::string::npos ? std::string() : range.substr(tilde + 1);
    const auto min = core::parseNumber(minText);
    const auto max = core::parseNumber(maxText);
    // A lower part that is no number switches the wealth test off, whatever the upper part says. A
    // missing or unreadable upper part leaves only the lower bound, so "1000" excludes just those
    // below 1000.
    if (!min) return false;
    if (!max) return static_cast<double>(originalWealth) < *min;
    return static_cast<double>(originalWealth) < *min || static_cast<double>(originalWealth) > *max;
}

// Sorts the children of a level into main and sub entries in theHallDataMgr, where initGameList
// reads them. A null node means the root of the tree; any other node gets fresh lists that replace
// those of the level seen before.
void HallScene::countLevel(runtime::GameTreeNode* node) {
    if (!theHallDataMgr) return;
    runtime::GameTreeNode* level = node ? node : (runtime::theObjectMgr ? runtime::theObjectMgr->GetGameTreeRoot() : nullptr);
    TreeNodeList* mainList;
    TreeNodeList* subList;
    if (node) {
        theHallDataMgr->lastMainTreeNode = TreeNodeList{};
        theHallDataMgr->lastSubTreeNode = TreeNodeList{};
        mainList = &*theHallDataMgr->lastMainTreeNode;
        subList = &*theHallDataMgr->lastSubTreeNode;
    } else {
        // The top level is counted once until the store is cleaned.
        if (!theHallDataMgr->hallMainGame.empty() || !theHallDataMgr->hallSubGame.empty()) return;
        mainList = &theHallDataMgr->hallMainGame;
        subList = &theHallDataMgr->hallSubGame;
    }
    // Without a tree the top lists stay empty, so the check above does not hold back the next
    // call, and the level is counted once the tree has arrived.
    if (!level) return;
    const std::string channel = theConfigMgr ? theConfigMgr->appChannel() : std::string("release");
    for (int64_t i = 0; i < level->GetChildCount(); ++i) {
        runtime::GameTreeNode* child = level->GetChild(i);
        GC_LOG("ID:{},NodeData:{},Type:{},uiBehaveId:{}", child->GetId(), child->GetData(), child->GetType(),
               child->GetUiBehaveId());
        // The wealth is taken once and then reused, so while it is stored the choice of entries
        // does not shift as the user wins or loses.
        if (!theHallDataMgr->originalWealth && runtime::theMyself)
            theHallDataMgr->originalWealth = runtime::theMyself->GetWealth();
        // Children left out here land in neither list, so they get no button and take no room in
        // layoutList.
        if (isExcluded(*child, channel, theHallDataMgr->originalWealth.value_or(0))) continue;
        if (runtime::thePlazaController) runtime::thePlazaController->getGameAppInfo(child->GetData());
        (isMainEntry(child->GetUiBehaveId()) ? mainList : subList)->push_back(core::RefPtr<runtime::GameTreeNode>(child));
    }
}

// The clone goes straight into the current scroll view, so initGameList must have set
// _gameScrollView first. The order of these calls is the order in which layoutList places the
// entries.
core::RefPtr<Widget> HallScene::newEntry() {
    auto entry = _gameScrollViewListExample->clone();
    _gameScrollView->addChild(entry);
    return entry;
}

void HallScene::bindEntryClick(Button* btn, runtime::GameTreeNode* node, bool topLevelMain) {
    // The listener holds the node strongly, since the tree may be replaced while the button lives.
    // It holds the button weakly, because the button owns the listener and a strong reference back
    // would keep both alive for good.
    core::RefPtr<runtime::GameTreeNode> keep(node);
    core::WeakRef<Widget> weakBtn(btn);
    btn->addClickEventListener([this, keep, weakBtn, topLevelMain](core::Ref*) {
        runtime::GameTreeNode* n = keep.get();
        // The button may be gone by now, in which case a null goes to the click methods;
        // registerUpdateButton accepts that and stores nothing.
        auto b = weakBtn.lock();
        switch (n->GetType()) {
            case runtime::GTI_STATION:
                // Main entries pass true here and sub entries false, so a station shown as a main
                // entry only announces itself, while one shown as a sub entry opens its level.
                if (topLevelMain)
                    ToastLayer::show(std::string(ClientString::STRING_PLEASE_LOOK_FORWARD_TO));
                else
                    onStationClick(n);
                break;
            case runtime::GTI_CATEGORY:
                // The order decides for categories that fit more than one case: a match category
                // opens the match screen even if it also has the game-box option. A category with
                // neither opens like a station.
                if (isMatchCategory(n))
                    onMatchClick(n);
                else if (n->HasOption(runtime::GT_NODE_OPT_SHOW_GAMEBOX))
                    onGameBoxClick();
                else
                    onStationClick(n);
                break;
            case runtime::GTI_ROOM: onRoomClick(n, b.get()); break;
            case runtime::GTI_GAME: onGameClick(n, b.get()); break;
            default: break;
        }
    });
}

// The main half of the cloned entry is used and the sub half hidden. Three game ids get an
// animated icon beside the button; for the rest the button itself carries the picture.
void HallScene::addMainEntry(runtime::GameTreeNode* node) {
    auto entry = newEntry();
    seekWidget<engine::Node>(entry.get(), "main_panel")->setVisible(true);
    seekWidget<engine::Node>(entry.get(), "sub_panel")->setVisible(false);
    auto* btn = seekWidget<Button>(entry.get(), "main_btn");
    seekWidget<engine::Node>(btn, "loadingbar_bg")->setVisible(false);
    btn->setName(fmt::format("main_btn_{}", node->GetId()));
    const int64_t icon = iconId(node->GetUiBehaveId());
    switch (node->GetData()) {
        case 410: addAnimatedIcon(btn->getParent(), "ui/hall/01xiaofish.csb", _mainAniPos); break;
        case 243: addAnimatedIcon(btn->getParent(), "ui/hall/TreeNodeAction/10doupai.csb", _mainAniPos); break;
        case 225: addAnimatedIcon(btn->getParent(), "ui/hall/0528.csb", _mainAniPos); break;
        default:
            // The default picture is loaded first and then replaced by the best match: the icon's
            // own file, then the game's logo, then the match picture. A node with none of these
            // keeps the default. Icon 41003, for example, uses main/41003.png.
            btn->loadTextures("images/Hall3/default1.png", "images/Hall3/default1.png");
            if (icon > 0) {
                const std::string f = fmt::format("images/addin/gametree/uibehave/main/{}.png", icon);
                btn->loadTextures(f, f);
            } else if (node->GetType() == runtime::GTI_GAME) {
                const std::string f = fmt::format("images/addin/game/logo/main/{}.png", node->GetData());
                btn->loadTextures(f, f);
            } else if (isMatchCategory(node)) {
                btn->loadTextureNormal("images/addin/category/main/match_main_btn.png");
            }
            break;
    }
    bindEntryClick(btn, node, true);
}

// Two sub entries share one cloned entry. Even k makes a new one and odd k fills its second slot,
// so current must carry over between calls: k of 0 and 1 go into the first clone, 2 and 3 into the
// second.
void HallScene::addSubEntry(runtime::GameTreeNode* node, size_t k, core::RefPtr<Widget>& current) {
    if (k % 2 == 0) {
        current = newEntry();
        seekWidget<engine::Node>(current.get(), "main_panel")->setVisible(false);
        seekWidget<engine::Node>(current.get(), "sub_panel")->setVisible(true);
        // Both slots start hidden and each is shown as it is filled, so an odd number of sub
        // entries leaves the last second slot empty and invisible.
        seekWidget<engine::Node>(current.get(), "sub_btn_0")->setVisible(false);
        seekWidget<engine::Node>(current.get(), "sub_btn_1")->setVisible(false);
    }
    const size_t side = k % 2;
    auto* btn = seekWidget<Button>(current.get(), side == 0 ? "sub_btn_0" : "sub_btn_1");
    // The slot's x shrinks with the screen. Each slot is filled once per clone, so the factor is
    // applied only once to it.
    btn->setPositionX(btn->getPositionX() * _scale);
    btn->setVisible(true);
    seekWidget<engine::Node>(btn, "loadingbar_bg")->setVisible(false);
    btn->setName(fmt::format("sub_btn_{}", node->GetId()));
    const int64_t icon = iconId(node->GetUiBehaveId());
    // The one animated icon is added next to the button, at the position measured for its side.
    // Other buttons first get the default picture, which the cases below may replace.
    if (icon == kAnimatedSubIcon)
        addAnimatedIcon(btn->getParent(), "ui/hall/03daganjue.csb", side == 0 ? _subAniPos0 : _subAniPos1);
    else
        btn->loadTextureNormal("images/Hall3/default2.png");
    // Icon 0 means the node has no icon of its own, and only then does its type choose the
    // picture: the logo for a game, the match picture for a match category.
    if (icon != 0 && icon != kAnimatedSubIcon)
        btn->loadTextureNormal(fmt::format("images/addin/gametree/uibehave/sub/{}.png", icon));
    else if (icon == 0 && node->GetType() == runtime::GTI_GAME)
        btn->loadTextureNormal(fmt::format("images/addin/game/logo/sub/{}.png", node->GetData()));
    else if (icon == 0 && isMatchCategory(node))
        btn->loadTextureNormal("images/addin/category/main/match_sub_btn.png");
    bindEntryClick(btn, node, false);
}

// Rebuilds the list for one level, or for the top level when the node is null. The page must exist
// before the entries are added, and all entries must be in before layoutList places them.
void HallScene::initGameList(runtime::GameTreeNode* node) {
    if (!_built) return;
    _gamePanel->removeAllChildren();
    // These plain pointers refer to widgets inside the page just removed, so they are cleared
    // before anything can use them. The delayed reset in onAdvertTick relies on the null.
    _pageViewList = nullptr;
    _pageScrollView = nullptr;
    _gameScrollView = nullptr;
    if (node) {
        // Inside a level the quick-start button belongs to the level's first child. A level
        // without children keeps the earlier binding, and the top level leaves it to build and
        // backToMainScene.
        if (runtime::GameTreeNode* first = node->GetChild(0)) {
            if (theHallDataMgr) theHallDataMgr->quickGameId = first->GetData();
            bindQuickStart(first->GetData(), first->HasOption(runtime::GT_NODE_OPT_SHOW_GAMEBOX));
        }
    }
    countLevel(node);
    auto page = _gamePageExample->clone();
    _gamePanel->addChild(page);
    _pageViewList = page.get();
    _gameScrollView = seekWidget<engine::ui::ScrollView>(page.get(), "game_ScrollView");
    if (!theHallDataMgr) return;
    // For a node the optional lists can be read directly, since countLevel has just filled them in
    // this same call.
    const TreeNodeList& mains = node ? *theHallDataMgr->lastMainTreeNode : theHallDataMgr->hallMainGame;
    const TreeNodeList& subs = node ? *theHallDataMgr->lastSubTreeNode : theHallDataMgr->hallSubGame;
    for (const auto& m : mains) addMainEntry(m.get());
    // Holds the half-filled entry from one addSubEntry call to the next.
    core::RefPtr<Widget> current;
    for (size_t k = 0; k < subs.size(); ++k) addSubEntry(subs[k].get(), k, current);
    initAdvert();
    // Sub entries count in pairs, rounded up: 3 main and 5 sub entries take 3 + 3 = 6 places.
    layoutList(mains.size() + (subs.size() + 1) / 2);
}

// Places the entries from left to right and lets the list scroll only if they do not fit. With a
// view 1100 wide and entries 330 wide, 3 entries need 990 and fit; 4 need 1320 and scroll.
void HallScene::layoutList(size_t n) {
    const double W = _gameScrollView->getContentSize().width;
    const double H = _gameScrollView->getContentSize().height;
    const double w = _gameScrollViewListExample->getContentSize().width;
    const double h = _gameScrollViewListExample->getContentSize().height;
    const double count = static_cast<double>(n);
    // The inner width allows a gap of one eleventh of an entry: 4 entries of 330 give 4 * 360 =
    // 1440. It never falls below the view's own width.
    const double innerWidth = std::max(W, (w + w / 11) * count);
    _gameScrollView->setInnerContainerSize(engine::Size{innerWidth, H});
    size_t i = 0;
    const bool fits = count * w <= W;
    for (const auto& child : _gameScrollView->getChildren()) {
        child->setAnchorPoint(engine::Vec2{0, 0});
        // Fitting entries stand closer than their full width, as the step uses w / 1.2: at 330
        // they start at 5, 310 and 615. Scrolling ones step by the width plus the gap: 0, 360, 720
        // and 1080.
        const double x = fits ? 60 - w / 6 + static_cast<double>(i) * (w / 11 + w / 1.2) : static_cast<double>(i) * (w + w / 11);
        // Of the height left over, 70 percent goes below the entry and 30 percent above it.
        child->setPosition(x, 0.7 * (H - h));
        ++i;
    }
    _gameScrollView->setDirection(fits ? engine::ui::ScrollView::Direction::NONE
                                       : engine::ui::ScrollView::Direction::HORIZONTAL);
    _gameScrollView->setScrollBarEnabled(false);
    _gameScrollView->setTouchEnabled(!fits);
}

// ---------------------------------------------------------------------------
// Advert carousel

void HallScene::stopAdvertTimer() { unschedule("advert_timer"); }

void HallScene::startAdvertTimer() {
    // Stopping first means that each start gives a full new period, also after a touch, and that
    // two timers never run side by side.
    stopAdvertTimer();
    // Turning needs a neighbour on both sides of the middle page, hence three pages. initAdvert
    // makes three even from two adverts, so only a single advert stands still.
    if (_pageAdverts.size() >= 3) schedule([this](double) { onAdvertTick(); }, kAdvertSeconds, "advert_timer");
}

// Sets the carousel up for the page initGameList has just made, so nothing may carry over from the
// page before. The carousel rests on page 1, and _pageAdverts records which advert, counted from
// 1, stands on each page.
void HallScene::initAdvert() {
    stopAdvertTimer();
    _pageAdverts.clear();
    // Points into the config manager's own data and is not a copy; the touch and page handlers
    // read through it later.
    _advert = theConfigMgr ? &theConfigMgr->getAdvertJson() : nullptr;
    Widget* page = _pageViewList;
    _pageScrollView = seekWidget<engine::ui::PageView>(page, "advertising_page");
    _activeimg = seekWidget<Widget>(page, "activeimg");
    _pointNode = seekWidget<Widget>(_activeimg, "listPoint");
    // With no adverts the carousel's widgets are hidden and the game list moves across to the
    // middle of the screen, converted into the page's coordinates.
    if (!_advert || !_advert->is_object() || _advert->empty()) {
        const engine::Vec2 centre = page->convertToNodeSpace(engine::Vec2{director()->getVisibleSize().width / 2, 0});
        _gameScrollView->setPositionX(centre.x);
        _pageScrollView->setVisible(false);
        _activeimg->setVisible(false);
        _pointNode->setVisible(false);
        return;
    }
    auto* dots = dynamic_cast<engine::ui::ListView*>(_pointNode);
    if (dots && dots->getItem(0)) {
        // The first dot serves as the model for the others, so it has to be cloned before
        // removeAllItems clears the list.
        _pointModel = dots->getItem(0)->clone();
        dots->setItemModel(_pointModel.get());
    }
    if (dots) dots->removeAllItems();

    // The page view moves into a clipping node shaped like the advert frame.
    auto stencil = engine::Sprite::create("images/Hall3/advertBg.png");
    stencil->setAnchorPoint(engine::Vec2{0.5, 1});
    stencil->setPosition(_pageScrollView->getPosition());
    // A frame picture of no known size would hide every advert; it then takes the page view's size.
    if (stencil->getContentSize().width <= 0 || stencil->getContentSize().height <= 0)
        stencil->setContentSize(_pageScrollView->getContentSize());
    auto clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5);
    clip->setName("advert_clip");
    // This reference keeps the page view alive while it has no parent between the two calls. It is
    // detached without cleanup, since it goes on being used under its new parent.
    core::RefPtr<engine::ui::PageView> pageView(_pageScrollView);
    pageView->removeFromParentAndCleanup(false);
    clip->addChild(pageView);
    page->addChild(clip, -1);

    _advertTouch = engine::EventListenerTouchOneByOne::create();
    _advertTouch->setSwallowTouches(true);
    _advertTouch->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // No touch is taken while the carousel is hidden or a turn is under way. onPageTurning
        // clears _pageAutoMove when the turn is done, which lets touches in again.
        if (!_activeimg->isVisibleInTree() || _pageAutoMove) return false;
        // The bounding box of _activeimg is in its parent's coordinates, so the touch is converted
        // before the two are compared.
        const engine::Vec2 p = _pageViewList->convertToNodeSpace(touch->getLocation());
        if (!_activeimg->getBoundingBox().containsPoint(p)) return false;
        // The timer rests while the finger is down, so pages do not turn under it; onTouchEnded
        // starts it again.
        stopAdvertTimer();
        _pointMove = 0;
        _isMoved = false;
        return true;
    };
    _advertTouch->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        const double dx = touch->getDelta().x;
        // A drag to the left asks for the next page and one to the right for the page before. The
        // last sideways movement decides, so a finger that turns back reverses the choice.
        if (dx < 0) _pointMove = 1;
        else if (dx > 0) _pointMove = -1;
        if (dx != 0) _isMoved = true;
    };
    _advertTouch->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        // A drag turns one page, provided there are three. A drag over a single advert does
        // nothing, and only a touch without sideways movement counts as a click.
        if (_isMoved && _pointMove != 0 && _pageAdverts.size() >= 3) {
            _pageAutoMove = true;
            _pageScrollView->scrollToPage(_pageScrollView->getCurrentPageIndex() + _pointMove);
        } else if (!_isMoved) {
            // Only the top level and the first level below it are logged, each under its own name.
            // The click itself works at any depth.
            if (_sceneCount == 0) logEvent("hall_ad_clicked");
            else if (_sceneCount == 1) logEvent("stimulate_ad_clicked");
            // A lone advert passes 0 in place of its number. onAdvertClick still opens the first
            // entry for it, but without the advert's id.
            onAdvertClick(core::member(*_advert, "advert"), _pageAdverts.size() == 1 ? 0 : _idx);
        }
        startAdvertTimer();
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_advertTouch, _activeimg);

    const int64_t count = core::jsonInt(core::member(*_advert, "advertCount"));
    // Hiding _activeimg here also silences the touch listener registered above, because it refuses
    // touches while that widget is not visible.
    if (count <= 0) {
        ToastLayer::show("广告加载失败：广告数量不能小于或等于0");
        _pageScrollView->setVisible(false);
        _pointNode->setVisible(false);
        _activeimg->setVisible(false);
        return;
    }
    _pointNode->setPositionX(_pointNode->getPositionX() + core::jsonReal(core::member(*_advert, "pointX")));
    const core::Json& list = core::member(*_advert, "advert");
    // The number of pages comes from the array itself; advertCount only decides whether there is
    // anything to show.
    const int n = list.is_array() ? static_cast<int>(list.size()) : 0;
    _pageScrollView->removeAllPages();
    // Takes an advert number counted from 1 and extends the page view and _pageAdverts together.
    // The two must stay in step, as onPageTurning looks adverts up by page index.
    auto addPage = [this](int advert) {
        auto p = _pageExample->clone();
        const core::Json& entry = core::member(*_advert, "advert")[static_cast<size_t>(advert - 1)];
        seekWidget<engine::ui::ImageView>(p.get(), "example_page")->loadTexture(core::jsonText(core::member(entry, "image")));
        _pageScrollView->addPage(p);
        _pageAdverts.push_back(advert);
    };
    // With at most one advert there is nothing to turn, so the dots are hidden and neither the
    // page listener nor the timer is set.
    if (n <= 1) {
        if (n == 1) addPage(1);
        _pointNode->setVisible(false);
        _idx = 1;
        return;
    }
    for (int a = 1; a <= n; ++a) {
        addPage(a);
        if (dots) dots->pushBackDefaultItem();
    }
    // Two adverts make the pages 1, 2, 1, so that the middle page has a neighbour on each side.
    // The dots stay at two, since this page adds none.
    if (n == 2) addPage(1);
    // A disabled dot marks the current place; onPageTurning enables the old one and disables the
    // new one.
    if (dots && dots->getItem(0)) dots->getItem(0)->setEnabled(false);
    _index = 0;
    _idx = 2;
    _pageScrollView->setCurrentPageIndex(1);
    _pageScrollView->addEventListener([this](core::Ref*, engine::ui::PageView::EventType) { onPageTurning(); });
    startAdvertTimer();
}

void HallScene::onAdvertTick() {
    // Touches are refused from here until onPageTurning sees the turn, so a drag cannot interfere
    // with the running scroll.
    _pageAutoMove = true;
    _pageScrollView->scrollToPage(_pageScrollView->getCurrentPageIndex() + 1);
    // The page view may have been replaced by initGameList within the 0.9 seconds, hence the test
    // for null. Page 1 is the resting page onPageTurning also returns to.
    scheduleOnce([this](double) { if (_pageScrollView) _pageScrollView->setCurrentPageIndex(1); }, 0.9, "advert_reset");
}

// Makes the carousel endless: after a turn to page 0 or 2 the pages are reordered so that the
// advert now in view becomes page 1 again. With adverts 1, 2, 3, 4 and page 2 in view, the order
// becomes 2, 3, 4, 1 and advert 3 rests in the middle.
void HallScene::onPageTurning() {
    const int current = _pageScrollView->getCurrentPageIndex();
    // Page 1 is where the carousel rests, so nothing has to be reordered and only the block on
    // touches is lifted.
    if (current != 0 && current != 2) {
        _pageAutoMove = false;
        return;
    }
    const int n = static_cast<int>(core::member(*_advert, "advert").size());
    const int step = current == 2 ? 1 : -1;
    if (n == 2) {
        // Three pages of two adverts: the other advert stands on both sides.
        const int shown = _pageAdverts[static_cast<size_t>(current)];
        const int other = shown == 1 ? 2 : 1;
        // Coming from 1, 2, 1 with the last page in view, the shown advert is 1 and the order
        // becomes 2, 1, 2. Moving one page would not do here, so the pictures are loaded anew.
        _pageAdverts = {other, shown, other};
        refillPages();
    } else if (step > 0) {
        auto* first = _pageScrollView->getItem(0);
        // The extra reference keeps the page alive between its removal from the front and its
        // return at the back.
        core::RefPtr<Widget> keep(first);
        _pageScrollView->removeItem(0);
        _pageScrollView->pushBackCustomItem(keep);
        std::rotate(_pageAdverts.begin(), _pageAdverts.begin() + 1, _pageAdverts.end());
    } else {
        auto* last = _pageScrollView->getItem(static_cast<int>(_pageAdverts.size()) - 1);
        core::RefPtr<Widget> keep(last);
        _pageScrollView->removeItem(static_cast<int>(_pageAdverts.size()) - 1);
        _pageScrollView->insertCustomItem(keep, 0);
        // Rotating through reverse iterators moves the last number to the front, matching the page
        // just moved: 1, 2, 3, 4 becomes 4, 1, 2, 3.
        std::rotate(_pageAdverts.rbegin(), _pageAdverts.rbegin() + 1, _pageAdverts.rend());
    }
    // Done only after the reordering, when page 1 holds the advert that was in view, so the
    // picture on screen stays the same.
    _pageScrollView->setCurrentPageIndex(1);
    if (auto* dots = dynamic_cast<engine::ui::ListView*>(_pointNode)) {
        if (auto* old = dots->getItem(_index)) old->setEnabled(true);
        // Adding n keeps the sum from going negative: one step back from dot 0 of 4 gives (0 - 1 +
        // 4) % 4 = 3.
        _index = (_index + step + n) % n;
        if (auto* now = dots->getItem(_index)) now->setEnabled(false);
    }
    // The click handler opens the advert by this number, so it has to follow the middle page after
    // each turn.
    _idx = _pageAdverts[1];
    _pageAutoMove = false;
}

void HallScene::refillPages() {
    for (size_t i = 0; i < _pageAdverts.size(); ++i) {
        // _pageAdverts counts from 1 and the JSON array from 0.
        const core::Json& entry = core::member(*_advert, "advert")[static_cast<size_t>(_pageAdverts[i] - 1)];
        if (auto* p = _pageScrollView->getItem(static_cast<int>(i)))
            seekWidget<engine::ui::ImageView>(p, "example_page")->loadTexture(core::jsonText(core::member(entry, "image")));
    }
}

void HallScene::onAdvertClick(const core::Json& adverts, int index) {
    // Both 0 and 1 select the first advert; 0 differs only in that no id is passed on. A number
    // beyond the list is ignored.
    const size_t at = index <= 0 ? 0 : static_cast<size_t>(index - 1);
    if (!adverts.is_array() || at >= adverts.size()) return;
    const core::Json& advert = adverts[at];
    const int64_t gameId = core::jsonInt(core::member(advert, "gameId"));
    // A game id takes precedence: the advert then acts like the quick-start button, and its name
    // and id are not read.
    if (gameId > 0) {
        onQuickStartBtnClickEvent(gameId, boxFlag(core::member(advert, "isBox")));
        return;
    }
    const std::string name = core::jsonText(core::member(advert, "advertName"));
    if (name.empty()) return;
    const core::Json& idJson = core::member(advert, "advertId");
    // The id goes along only for an advert from a carousel of several, and only if it is a number
    // of 0 or more. Otherwise the screen is created without arguments.
    const bool withId = index > 0 && core::jsonNumber(idJson) && *core::jsonNumber(idJson) >= 0;
    core::Args args;
    if (withId) args = {core::Value(), core::Value(core::jsonInt(idJson))};
    // The name only picks a registered screen of the hall.
    if (auto screen = createScreen(name + "Layer", args)) addToRunningScene(screen);
}

// ---------------------------------------------------------------------------
// Panel transition and navigation

void HallScene::runUpDownAniAndAddChild(const NodeList& show, const NodeList& hide, engine::Node* fadeOut,
                                        engine::Node* fadeIn, std::function<void()> callback) {
    // Without panels there is nothing to animate, but the caller's step must still happen, so the
    // callback runs at once.
    if (!_built) {
        if (callback) callback();
        return;
    }
    // The nodes are used again only after the panels have moved away, and they may be taken off
    // the scene meanwhile, so the closure holds references to them. Null entries are dropped,
    // which lets callers list optional widgets.
    std::vector<core::RefPtr<engine::Node>> shows, hides;
    for (auto* n : show) if (n) shows.emplace_back(n);
    for (auto* n : hide) if (n) hides.emplace_back(n);
    core::RefPtr<engine::Node> out(fadeOut), in(fadeIn);
    core::RefPtr<engine::Node> up(_upperPanel), below(_belowPanel);
    // The recorded resting positions are used, not the current ones. A transition that starts
    // while another is running would otherwise take a halfway position as home and let the panels
    // drift.
    const engine::Vec2 upPos = _origUpPanelPos, belowPos = _origBelowPanelPos;
    if (in) in->setOpacity(0);
    up->stopAllActions();
    below->stopAllActions();
    up->runAction(engine::MoveTo::create(kPanelSeconds, engine::Vec2{upPos.x, upPos.y + up->getContentSize().height}));
    below->runAction(engine::MoveTo::create(kPanelSeconds, engine::Vec2{belowPos.x, belowPos.y - below->getContentSize().height}));
    if (out) {
        if (theGameClientLibUtil) theGameClientLibUtil->setAllChildCascadeColorAndCascadeOpacityEnabled(out.get());
        out->setOpacity(100);
        out->runAction(engine::FadeOut::create(kPanelSeconds));
    }
    // The sequence runs on the scene and not on a panel, so stopAllActions on the panels in a
    // later transition does not cancel this one's callback.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kPanelSeconds), engine::CallFunc::create([=] {
            // Showing comes before hiding, so a node named in both lists ends up hidden. The node
            // to fade in is made visible after both, whatever the lists say.
            for (const auto& n : shows) n->setVisible(true);
            for (const auto& n : hides) n->setVisible(false);
            if (out) out->setVisible(false);
            if (in) {
                in->setVisible(true);
                in->setOpacity(0);
            }
            // The content is swapped here, while both panels are away and the incoming node has no
            // opacity, so the user does not see a list being built.
            if (callback) callback();
            up->runAction(engine::MoveTo::create(kPanelSeconds, upPos));
            below->runAction(engine::MoveTo::create(kPanelSeconds, belowPos));
            if (in) {
                // Comes after the callback because the callback may just have filled the node with
                // new children, and these too must follow its opacity during the fade.
                if (theGameClientLibUtil) theGameClientLibUtil->setAllChildCascadeColorAndCascadeOpacityEnabled(in.get());
                in->runAction(engine::FadeIn::create(kPanelSeconds));
            }
        })));
}

// Returns to the top level: the depth and the quick-start game are reset at once, the list only
// once the panels are away.
void HallScene::backToMainScene() {
    _sceneCount = 0;
    if (theHallDataMgr) theHallDataMgr->quickGameId = quickStartGameId();
    runUpDownAniAndAddChild({_belowPanel, _headPanel, _gamePanel}, {_backBtn}, nullptr, _gamePanel, [this] {
        initGameList();
        // Needed because initGameList without a node leaves the button bound to the level just
        // left.
        bindQuickStart(quickStartGameId(), quickStartIsBox());
    });
}

// Binds the button again from the remembered game. Whether it opens as a box is read from the
// game's tree node; an unknown game counts as an ordinary one.
void HallScene::quickBtn() {
    const int64_t id = theHallDataMgr ? theHallDataMgr->quickGameId.value_or(0) : 0;
    runtime::Game* game = runtime::theObjectMgr ? runtime::theObjectMgr->GetGame(id) : nullptr;
    runtime::GameTreeNode* node = game ? game->GetGameTreeNode() : nullptr;
    bindQuickStart(id, node && node->HasOption(runtime::GT_NODE_OPT_SHOW_GAMEBOX));
}

void HallScene::bindQuickStart(std::function<void()> action) {
    if (!_gameStart) return;
    _gameStart->addClickEventListener([action = std::move(action)](core::Ref*) { if (action) action(); });
}

void HallScene::bindQuickStart(int64_t gameId, bool isBox) {
    // The button's action holds the scene weakly, so it neither keeps the scene alive nor reaches
    // into one that is gone.
    core::WeakRef<HallScene> self(this);
    bindQuickStart([self, gameId, isBox] {
        if (auto s = self.lock()) s->onQuickStartBtnClickEvent(gameId, isBox);
    });
}

void HallScene::onQuickStartBtnClickEvent(int64_t gameId, bool isBox) {
    if (gameId <= 0) return;
    if (isBox) {
        click();
        if (auto box = createScreen("GameBoxMiniHallLayer", {core::Value(gameId)})) addChild(box);
        return;
    }
    const auto started = theVexoClientLogic
                             ? theVexoClientLogic->processAppUrl(fmt::format("rorevira://goto_game?&gameid={}", gameId))
                             : std::optional<bool>();
    // Three outcomes are possible: no answer or true needs nothing more here, and false opens the
    // download progress for the game.
    if (started && !*started) addToRunningScene(DownloadProgressLayer::create(engine::Color4B{0, 0, 0, 0}, gameId));
}

void HallScene::openRoomList(int64_t gameId, runtime::GameTreeNode* node, bool hideBack) {
    auto list = RoomScene::create();
    list->setGameTreeNodeInfo(gameId, node);
    if (hideBack && list->_backBtn) list->_backBtn->setVisible(false);
    // _childLayer keeps the list for the caller, which passes it to the transition as the node to
    // fade in. The back button is hidden in the only-game case, where there is no game list to
    // return to.
    _childLayer = list;
    _rootUI->addChild(list);
}

void HallScene::registerUpdateButton(int64_t gameId, Widget* btn) {
    // The first button stored for a game stays until its update is done or has failed; further
    // clicks do not replace it. The reference keeps the button alive even if the list is rebuilt
    // meanwhile.
    if (btn && !_updateGames.count(gameId)) _updateGames[gameId] = core::RefPtr<Widget>(btn);
}

void HallScene::onStationClick(runtime::GameTreeNode* node) {
    const int64_t icon = iconId(node->GetUiBehaveId());
    if (icon == 41003) logEvent("hall_jd_clicked");
    if (icon == 41004) logEvent("hall_cj_clicked");
    // Counts how deep the user is below the top level; the advert log reads it and backToMainScene
    // sets it to 0.
    ++_sceneCount;
    click();
    // The list is built only after the panels have moved away, so the node is held until then.
    core::RefPtr<runtime::GameTreeNode> keep(node);
    runUpDownAniAndAddChild({_belowPanel, _backBtn, _gamePanel}, {_headPanel}, nullptr, _gamePanel,
                            [this, keep] { initGameList(keep.get()); });
}

void HallScene::onRoomClick(runtime::GameTreeNode* node, Widget* btn) {
    click();
    GC_LOG("============>>RoomBtnClick");
    runtime::RoomInfo* info = runtime::theScriptMgr ? runtime::theScriptMgr->GetRoomInfoPtr(node) : nullptr;
    const int64_t gameId = info ? info->GetGameId() : 0;
    if (runtime::thePlazaController) runtime::thePlazaController->setSelectGameId(gameId);
    // A game that must be updated first ends the click here. The button is stored to show the
    // progress, and the user has to click again after the update.
    if (theVexoClientLogic && !theVexoClientLogic->checkUpdateGame(gameId)) {
        registerUpdateButton(gameId, btn);
        return;
    }
    // Remembered before the query goes out, so that onQueryRoomsOpend finds it however soon the
    // answer comes.
    _roomNode = node;
    if (runtime::thePlazaController) runtime::thePlazaController->queryRoomsOpened(node);
}

void HallScene::onQueryRoomsOpend() {
    // Only a query the scene made itself is answered, once: the node is
    // forgotten as it is used, so one answer never starts two entries.
    if (!_roomNode) return;
    auto node = std::move(_roomNode);
    _roomNode = nullptr;
    if (runtime::theRoomController) runtime::theRoomController->TryEnterRoom(node.get());
}

void HallScene::onMatchClick(runtime::GameTreeNode* node) {
    click();
    auto match = createScreen("MatchScene", {core::Value(node)});
    // If no match screen can be made the hall stays as it is, since nothing has been hidden yet.
    if (!match) return;
    _childLayer = match;
    _rootUI->addChild(match);
    // The upper and lower panels are hidden halfway through, so their move back to the resting
    // positions goes unseen behind the match screen.
    runUpDownAniAndAddChild({}, {_headPanel, _belowPanel, _upperPanel, _trumpetPanel}, _gamePanel, match.get());
}

void HallScene::onGameBoxClick() {
    click();
    logEvent("goto_gamebox_layer");
    // Only the script behaviour has a game-box scene to go to; the other behaviours, and a missing
    // config manager, end in the notice below.
    if (theConfigMgr &&
        theConfigMgr->GetUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE) == UIBehaveType::UI_BEHAVE_SCRIPT) {
        if (_maskLayer && !_maskLayer->getParent()) addChild(_maskLayer);
        if (auto scene = createScene("GameBoxHallScene")) director()->replaceScene(scene);
        return;
    }
    ToastLayer::show(std::string(ClientString::STRING_PLEASE_LOOK_FORWARD_TO));
}

// Tries the ways into a game in a fixed order: a pending update ends the click, then come the
// game's own room scene, the fast start and last the room list.
void HallScene::onGameClick(runtime::GameTreeNode* node, Widget* btn) {
    const int64_t gameId = node->GetData();
    if (gameId == 410) logEvent("hall_wp_clicked");
    if (gameId == 225) logEvent("hall_ed_clicked");
    click();
    GC_LOG("GameBtnClicked {}", gameId);
    runtime::GameAppInfo* info = runtime::thePlazaController ? runtime::thePlazaController->getGameAppInfo(gameId) : nullptr;
    runtime::StrStrMap params{{"GameId", std::to_string(gameId)}};
    if (info) params["GameName"] = info->GetAppName();
    if (runtime::theAnalyticsMgr) runtime::theAnalyticsMgr->LogEvent("game_btn_clicked", params, "hall_scene", 0);
    if (runtime::thePlazaController) runtime::thePlazaController->setSelectGameId(gameId);
    if (theVexoClientLogic && !theVexoClientLogic->checkUpdateGame(gameId)) {
        registerUpdateButton(gameId, btn);
        return;
    }
    if (info) {
        if (!info->GetRoomEntry().empty()) {
            if (runtime::theGameAppRuntime) runtime::theGameAppRuntime->StartCustomRoomScene(info, node);
            return;
        }
        if (info->IsFastStartApp() && theVexoClientLogic) {
            // A fast start that yields no room falls through to the room list, so the click still
            // leads somewhere.
            if (runtime::RoomInfo* room = theVexoClientLogic->fastStartGame(node)) {
                if (runtime::theRoomController) runtime::theRoomController->EnterRoom(room);
                return;
            }
        }
    }
    // The room list is not opened while a last room is stored.
    if (theHallDataMgr && !theHallDataMgr->lastRoom.empty()) return;
    openRoomList(gameId, node);
    runUpDownAniAndAddChild({}, {_backBtn, _headPanel}, _gamePanel, _childLayer.get());
}

void HallScene::onGameAppUpdateStatusChanged(const core::Args& values) {
    auto* info = core::arg(values, 0).as<runtime::GameAppInfo>();
    if (!info) return;
    // Only games whose button was stored by a click that met a pending update are followed; news
    // of other games is dropped here.
    auto it = _updateGames.find(info->GetGameId());
    if (it == _updateGames.end()) return;
    engine::Node* overlay = it->second->getChildByName("loadingbar_bg");
    if (!overlay) return;
    switch (info->GetUpdateStatus()) {
        case runtime::GameAppInfo::UPDATE_FAILED:
        case runtime::GameAppInfo::UPDATE_DONE:
            overlay->setVisible(false);
            // The entry is dropped so that a later update can store a new button. The iterator is
            // invalid after this and is not used again.
            _updateGames.erase(it);
            break;
        case runtime::GameAppInfo::UPDATE_RUNNING:
            if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(overlay->getChildByName("loadingbar"))) {
                overlay->setVisible(true);
                bar->setPercent(static_cast<double>(info->GetUpdatePercent()));
            }
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------
// Life cycle and events

void HallScene::registerEvents() {
    if (!theHallEventMgr) return;
    // Handlers are registered under the scene itself, so that onExit can remove them all with one
    // call. They capture the plain pointer and must therefore be gone before the scene is.
    auto reg = [this](int id, UiHandler handler) { theHallEventMgr->registerUiHandler(id, this, std::move(handler)); };
    reg(HallEventType::EVENT_PLAZA_INIT_FINISHED, [this](const core::Args&) { handlePlazaInitFinished(); });
    reg(HallEventType::EVENT_RECEIVE_GAME_TREE_BEFORE, [this](const core::Args&) {
        if (_built) _gamePanel->removeAllChildren();
    });
    reg(HallEventType::EVENT_RECEIVE_GAME_TREE, [this](const core::Args&) { handleReceiveGameTree(); });
    reg(HallEventType::EVENT_USER_UPDATE, [this](const core::Args&) { onUserUpdate(); });
    reg(HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, [this](const core::Args& v) { onGameAppUpdateStatusChanged(v); });
    // A missing value counts as 1. onKeyBack leaves the back key alone while this is 2.
    reg(HallEventType::EVENT_ROOM_BACK_HALL, [this](const core::Args& v) { _stepClose = static_cast<int>(core::arg(v, 0).toInt(1)); });
    reg(HallEventType::EVENT_QUERY_ROOMS_OPENED, [this](const core::Args&) { onQueryRoomsOpend(); });
    reg(HallEventType::EVENT_USING_PICTURE_FRAME, [this](const core::Args& v) {
        if (_headPanel) _headPanel->useHeadPicture(core::arg(v, 0).toInt());
    });
    reg(HallEventType::EVENT_UNUSING_PICTURE_FRAME, [this](const core::Args&) {
        if (_headPanel) _headPanel->unUseHeadPicture();
    });
    reg(HallEventType::EVENT_EQUIP_SLOT_UNWIELD, [this](const core::Args& v) { _unwieldFailed = core::arg(v, 0).toInt() != 0; });
    reg(HallEventType::EVENT_GET_GAME_EXTEND_DATA, [this](const core::Args&) { updateEquipInfo(); });
}

// Works in two passes: the first marks each head and battery item by ownership, expiry and whether
// it is worn, and the second acts on the marks. No request goes out before all marks are set.
void HallScene::updateEquipInfo() {
    if (!theHallDataMgr || !runtime::theMyself || !runtime::theAppDelegateBase) return;
    const int64_t now = core::theClock().epochSeconds();
    // The expiry of an item the user owns, or nothing (not owned, or never expiring).
    auto expiry = [](int64_t itemId) -> std::optional<int64_t> {
        runtime::UserItem* item = runtime::theMyself->GetItemByID(itemId);
        if (!item) return std::nullopt;
        const std::string text = runtime::thePlazaController ? runtime::thePlazaController->formatTimeToString(item->timeExpired)
                                                             : std::to_string(item->timeExpired);
        const auto seconds = core::parseNumber(text);
        // A time of 0 stands for an item without expiry, so it gives nothing rather than a moment
        // long past.
        if (!seconds || *seconds == 0) return std::nullopt;
        return static_cast<int64_t>(*seconds);
    };
    for (HeadEquipEntry& e : theHallDataMgr->headEquip) {
        // The entries live in the data manager between calls, so marks of an earlier run are
        // cleared first.
        e.unEquip.reset();
        e.imageId.reset();
        const bool worn = runtime::theAppDelegateBase->isItemEquiped(e.id, HallConstants::ITEM_NERIT_HEAD);
        if (auto at = expiry(e.id); at && worn) {
            // An item whose expiry equals the current second already counts as expired.
            if (*at <= now) e.unEquip = true;
            else e.imageId = e.id;
        }
    }
    for (BatteryEquipEntry& e : theHallDataMgr->batteryEquip) {
        e.unEquip.reset();
        e.isExpire.reset();
        e.itemId = e.id;
        e.name = e.displayName;
        const bool worn = runtime::theAppDelegateBase->isItemEquiped(e.id, HallConstants::ITEM_NERIT_SLOT);
        if (auto at = expiry(e.id); at && *at <= now) {
            // An expired battery that is still worn is only taken off in this run. The renewal
            // offer below is meant for one that is expired and not worn.
            if (worn) e.unEquip = true;
            else e.isExpire = true;
        }
    }
    // Each entry up to the first one with a valid picture clears the head picture, and that entry
    // then sets its own and ends the loop. With none valid, the head stays plain.
    for (const HeadEquipEntry& e : theHallDataMgr->headEquip) {
        if (e.imageId) {
            if (_headPanel) _headPanel->useHeadPicture(*e.imageId);
            break;
        }
        if (e.unEquip && runtime::thePlazaSession) runtime::thePlazaSession->SendEquipSlotUnwield(HallConstants::ITEM_NERIT_HEAD);
        if (_headPanel) _headPanel->unUseHeadPicture();
    }
    for (const BatteryEquipEntry& e : theHallDataMgr->batteryEquip) {
        if (e.unEquip && runtime::thePlazaSession) runtime::thePlazaSession->SendEquipSlotUnwield(HallConstants::ITEM_NERIT_SLOT);
        if (!e.isExpire || !theConfigMgr) continue;
        // Only these two items have a flag for the offer; any other id gives null and is skipped.
        bool* flag = e.id == 41094 ? &theConfigMgr->_isShowMetalSlug : e.id == 41095 ? &theConfigMgr->_isShowStreetFighter : nullptr;
        if (!flag || !*flag) continue;
        const JsonPtr profile = theHallDataMgr->gameData;
        // The amount is stored per item, under a key such as "extra_gold_amount41094". Without a
        // profile it counts as 0.
        const int64_t extra =
            profile ? core::jsonInt(core::member(*profile, "extra_gold_amount" + std::to_string(e.id))) : 0;
        if (extra < kRenewalExtraGold) continue;
        // Saved off first: the box is offered once per user.
        *flag = false;
        theConfigMgr->writeBoolUserConfig(e.id == 41094 ? ConfigBoolValues::CONFIG_BOOL_SHOW_METAlSLUG
                                                        : ConfigBoolValues::CONFIG_BOOL_SHOW_STREETFIGHTER);
        showRenewalBox(e, extra);
    }
}

void HallScene::showRenewalBox(const BatteryEquipEntry& skin, int64_t extraWealth) {
    const int64_t itemId = skin.id;
    // The closure takes only the item id, so the answer may come after the scene or the equipment
    // entry has changed. The shop list is read at that moment, too.
    runtime::MessageBoxLayer::show(
        fmt::format("{}已过期，在此期间炮台共为您额外获得了{}金蛋，是否续费?", skin.name.value_or(skin.displayName), extraWealth),
        HallConstants::MSGBOX_TYPE_OK_CANCEL, [itemId](runtime::MessageBoxLayer* box) {
            if (box->getResult() != HallConstants::MSGBOX_RESULT_OK || !theConfigMgr) return;
            const core::Json& shop = theConfigMgr->getShopBatteryJson();
            if (!shop.is_array()) return;
            for (const core::Json& entry : shop) {
                // An entry without an image id reads as -1 and so is not taken for the item.
                if (core::jsonInt(core::member(entry, "imageId"), -1) != itemId) continue;
                addToRunningScene(createScreen("DetailsLayer", {core::Value(), core::Value(entry), core::Value("battery")}));
                return;
            }
        });
}

void HallScene::handlePlazaInitFinished() {
    if (runtime::thePlazaController && runtime::thePlazaController->isPlazaInitFinished()) {
        runtime::WaitingLayer::show(false);
        // The dialogs are collected first and removed afterwards, because removing a child while
        // walking the list of children would upset the loop.
        std::vector<core::RefPtr<engine::Node>> dialogs;
        for (const auto& child : getChildren())
            if (child->getName() == "DialogBase") dialogs.push_back(child);
        for (const auto& d : dialogs) d->removeFromParent();
    }
    // Runs even if the plaza is not ready, so the user's display is refreshed in either case.
    plazaReady();
}

void HallScene::plazaReady() {
    updateUserInfo();
    if (theVexoApiRequest && theConfigMgr)
        theVexoApiRequest->requestUserPurchaseCountCheck(core::Value(core::member(theConfigMgr->getFirstRechargeJson(), "id")));
    if (theHallDataMgr) theHallDataMgr->checkMatchRoomTimerLayer();
}

// In the only-game case the pop-ups are started from here, since entryFinished leaves them out for
// that case.
void HallScene::handleReceiveGameTree() {
    if (theConfigMgr && theConfigMgr->IsOnlyGame()) {
        showOnlyGame();
        if (theHallEventMgr) theHallEventMgr->PopUpEvent();
        return;
    }
    initGameList();
}

void HallScene::showOnlyGame() {
    runtime::GameTreeNode* root = runtime::theObjectMgr ? runtime::theObjectMgr->GetGameTreeRoot() : nullptr;
    const int64_t gameId = theConfigMgr ? theConfigMgr->GetGameId() : 0;
    // Without a tree the loop does not run and nothing opens. handleReceiveGameTree calls this
    // method again when the tree arrives.
    for (int64_t i = 0; root && i < root->GetChildCount(); ++i) {
        runtime::GameTreeNode* child = root->GetChild(i);
        if (child->GetData() != gameId) continue;
        openRoomList(gameId, child, true);
        _gamePanel->setVisible(false);
        runUpDownAniAndAddChild({_belowPanel, _headPanel, _childLayer.get()}, {}, nullptr, _childLayer.get(),
                                [this] { entryFinished(); });
    }
}

// Ends the entry once the panels are away: the hall records itself as the last scene, writing only
// on a change, and the mask goes so that touches reach the hall.
void HallScene::entryFinished() {
    if (theConfigMgr && theConfigMgr->_lastHallScene != ConfigHallSceneType::NORMAL_HALL_SCENE) {
        theConfigMgr->_lastHallScene = ConfigHallSceneType::NORMAL_HALL_SCENE;
        theConfigMgr->writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LAST_HALL_SCENE);
    }
    if (_maskLayer) _maskLayer->removeFromParent();
    if (!theHallEventMgr) return;
    if (!(theConfigMgr && theConfigMgr->IsOnlyGame())) theHallEventMgr->PopUpEvent();
    theHallEventMgr->checkStoreRating();
}

void HallScene::onEnter() {
    engine::Scene::onEnter();
    if (!_built) return;
    // The handlers must be in place before the controllers are called below, so that an event
    // raised by those calls is not missed.
    registerEvents();
    if (runtime::thePlazaController) runtime::thePlazaController->updateGameData(410);
    if (runtime::theRoomController) runtime::theRoomController->Reset();
    if (runtime::theGameAppRuntime) runtime::theGameAppRuntime->_Reset();
    if (runtime::thePlazaController && runtime::thePlazaController->isPlazaInitFinished()) {
        // The waiting layer is shown when the plaza is not ready, except while a reconnect is
        // being counted: a controller that has reconnect times other than -1 leaves it out.
        // handlePlazaInitFinished hides it again.
        plazaReady();
    } else if (!runtime::thePlazaController || !runtime::thePlazaController->hasReconnectTimes() ||
               runtime::thePlazaController->getReconnectTimes() == -1) {
        runtime::WaitingLayer::show(true);
    }
    if (theConfigMgr && theConfigMgr->IsOnlyGame()) {
        showOnlyGame();
        return;
    }
    // Built even if a last room is reopened next, so the list is already there when the user
    // leaves that room.
    initGameList();
    // A stored room with a game id brings the user straight back to that game's room list, with
    // the game panel hidden behind it.
    if (theHallDataMgr && !theHallDataMgr->lastRoom.empty() && theHallDataMgr->lastRoom.gameId) {
        _gamePanel->setVisible(false);
        openRoomList(*theHallDataMgr->lastRoom.gameId, theHallDataMgr->lastRoom.gameTree.get());
        runUpDownAniAndAddChild({_belowPanel}, {_headPanel, _gamePanel}, nullptr, _childLayer.get(),
                                [this] { entryFinished(); });
    } else {
        runUpDownAniAndAddChild({_belowPanel, _headPanel, _gamePanel}, {_backBtn}, nullptr, _gamePanel,
                                [this] { entryFinished(); });
    }
}

void HallScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    if (theAudioMgr) theAudioMgr->playBGM();
    if (theHallEventMgr) theHallEventMgr->sendUiHandler(HallEventType::EVENT_SWITCH_HALL_SCENE);
}

void HallScene::onExit() {
    stopAdvertTimer();
    // The handlers go early, so that no event reaches the scene while its widgets are being taken
    // down.
    if (theHallEventMgr) theHallEventMgr->removeUiHandler(this);
    _gameScrollViewListExample = nullptr;
    _pageExample = nullptr;
    _gamePageExample = nullptr;
    _pointModel = nullptr;
    if (_maskLayer) _maskLayer->removeFromParent();
    _maskLayer = nullptr;
    _childLayer = nullptr;
    _updateGames.clear();
    // The base class runs while the children are still attached, so they get their own exit before
    // removeAllChildren drops them.
    engine::Scene::onExit();
    removeAllChildren();
    // The widgets are gone and only build makes new ones, so a scene that has left is not entered
    // again; a new one has to be created.
    _built = false;
}

void HallScene::onKeyBack(engine::Event* event) {
    // While a room or match list is open the key is theirs.
    if (_stepClose == 2) return;
    // From here the hall handles the key alone, so other listeners do not act on the same press.
    if (event) event->stopPropagation();
    const auto platform = engine::Application::getInstance()->getTargetPlatform();
    if (platform == engine::Application::Platform::OS_ANDROID || platform == engine::Application::Platform::OS_WINDOWS)
        logEvent("close");
    if (runtime::theAppDelegateBase) runtime::theAppDelegateBase->tryClose();
}

}  // namespace hall
