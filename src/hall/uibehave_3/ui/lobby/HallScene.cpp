/*
 * Builds the hall scene from its layout file, fills the game list from the game tree and moves
 * between the top level and deeper levels. build() wires the widgets once and keeps clones of the
 * page and entry templates; initGameList() then makes a new page from them whenever another level
 * is shown. countLevel() sorts a level's nodes into main and sub lists held by theHallDataMgr,
 * which the page is built from. Moves between levels go through runUpDownAniAndAddChild(), which
 * swaps the content while the upper and lower panels are away. Methods that depend on the layout
 * check _built or the widget first.
 */
#include "hall/uibehave_3/ui/lobby/HallScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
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
#include "engine/platform/FileUtils.h"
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
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/lobby/HeadInfoLayer.h"
#include "hall/uibehave_3/ui/gamebox/RoomScene.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "hall/uibehave_3/ui/plugin/PluginBottomLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginTopLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/ScriptMgr.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// An animated icon file at a position, its timeline looping from frame 0.
void addAnimatedIcon(engine::Node* parent, const std::string& file, const engine::Vec2& pos) {
    auto node = engine::layout::LayoutLoader::createNode(file);
    auto timeline = engine::layout::LayoutLoader::createTimeline(file);
    node->setPosition(pos);
    parent->addChild(node);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}

// A category without category info counts as no match category.
bool isMatchCategory(runtime::GameTreeNode* node) {
    if (node->GetType() != runtime::GTI_CATEGORY) return false;
    auto* info = runtime::theScriptMgr->GetCategoryInfoPtr(node);
    return info && info->GetType() == runtime::CATEGORY_TYPE_MATCH;
}

int64_t quickStartGameId() { return core::jsonInt(core::member(theConfigMgr->getQuickStartJson(), "mainGameId")); }
bool quickStartIsBox() { return HallScene::boxFlag(core::member(theConfigMgr->getQuickStartJson(), "isBox")); }

}  // namespace

void HallScene::logEvent(const std::string& id) {
    runtime::theAnalyticsMgr->LogEvent(id, "hall_scene", 0);
}

void HallScene::click() {
    theAudioMgr->playClick();
}

// Accepts both spellings of a flag in the config: true and 1 both give true, false and 0 give
// false.
bool HallScene::boxFlag(const core::Json& flag) { return flag.is_boolean() ? flag.get<bool>() : core::jsonInt(flag) != 0; }

// ---------------------------------------------------------------------------
// Creation and registration

core::RefPtr<HallScene> HallScene::create() {
    // The scene is returned even if its layout failed to load; _built then stays false and the
    // methods that test it do nothing or only run their callback.
    auto scene = core::make<HallScene>();
    scene->build();
    return scene;
}

void HallScene::registerScreens() {
    screenRegistry().add(kName, [] { return core::RefPtr<engine::Node>(HallScene::create()); });
}

// Gives null when another kind of scene is running, so callers have to test the result.
HallScene* HallScene::running() { return dynamic_cast<HallScene*>(director()->getRunningScene()); }

core::RefPtr<engine::Node> HallScene::createScreen(std::string_view name, const core::Args& args) {
    // Without values a screen's plain form serves when it has one (the shop on its page 1).
    auto& layers = theVexoClientLogic->layers();
    // With arguments a parameterised layer wins; without them it is used only if no plain screen
    // has that name. When the name is not among the layers the plain screen is made and the
    // arguments are dropped.
    if (layers.has(name) && (!args.empty() || !screenRegistry().has(name))) return layers.create(name, args);
    return screenRegistry().create(name);
}

void HallScene::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    if (!root || root->getChildrenCount() == 0) {
        GC_WARN(" HallScene::init: pLayerUI is nil.");
        return;
    }
    const engine::Size visible = director()->getVisibleSize();
    // The scale only ever shrinks: a visible width of 1023 gives 0.75, and 1364 or more gives 1.
    _scale = std::min(1.0, visible.width / 1364);
    // The size has to be set before doLayout(), which arranges the children by it.
    root->setContentSize(visible);
    engine::ui::Helper::doLayout(root.get());
    addChild(root);
    _rootUI = root.get();
    wireWidgets();
    // Set only after wireWidgets(), so that code guarded by _built can use the panels, counters
    // and templates without testing each one.
    _built = true;

    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        GC_LOG("key back released");
        if (key == engine::KeyCode::KEY_BACK) onKeyBack(event);
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);

    // Needs the button found by wireBelowPanel(); before that the binding would be dropped without
    // a word.
    bindQuickStart(quickStartGameId(), quickStartIsBox());
    theHallDataMgr->quickGameId = quickStartGameId();

    auto* cloud = seekWidget<engine::Node>(_rootUI, "cloud_node");
    const double s = _scale;
    cloud->setPosition(-450 * s, 653 * s);
    // The first drift starts at -450, the later ones at -545, where Place puts the cloud after
    // each 300-second run. All positions follow the scale: at 0.5 the cloud goes from -225 to 1023
    // and restarts at -272.5.
    cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(300, engine::Vec2{2046 * s, 653 * s}), engine::Place::create(engine::Vec2{-545 * s, 653 * s}))));

    _maskLayer = DialogBase::create<DialogBase>(engine::Color4B{0, 0, 0, 0});
    _maskLayer->setContentSize(visible);
    _maskLayer->setKeyboardEnabled(false);
    addChild(_maskLayer);
}

// The order matters: _upperPanel and _belowPanel must be found before wireUpperPanel() and
// wireBelowPanel() search in them.
void HallScene::wireWidgets() {
    engine::Node* root = _rootUI;
    playOwnTimeline(seekWidget<engine::Node>(root, "game_box_ani"), true, 0.5);
    auto* bgAni = seekWidget<engine::Node>(root, "bg_ani");
    auto* bgImg = seekWidget<engine::ui::ImageView>(root, "bg_img");
    const bool showAnimation = theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_ANIMATION);
    bgAni->setVisible(showAnimation);
    bgImg->setVisible(!showAnimation);
    // The picture from the add-in folder replaces the layout's own background only if the file is
    // there.
    if (!showAnimation && engine::theFileUtils().isFileExist("images/addin/hall/bg.png"))
        bgImg->loadTexture("images/addin/hall/bg.png");

    _upperPanel = seekWidget<engine::Node>(root, "upper_panel");
    // The resting place is recorded before any transition moves the panel;
    // runUpDownAniAndAddChild() computes its targets from it. The same goes for the lower panel.
    _origUpPanelPos = _upperPanel->getPosition();
    _belowPanel = seekWidget<engine::Node>(root, "below_panel");
    _origBelowPanelPos = _belowPanel->getPosition();

    _backBtn = seekWidget<Button>(root, "back_btn");
    _backBtn->addClickEventListener([this](core::Ref*) {
        click();
        backToMainScene();
    });

    wireUpperPanel();

    _trumpetPanel = seekWidget<engine::Node>(root, "trumpet_panel");
    // If no such screen can be made, the panel just stays empty.
    if (auto trumpet = screenRegistry().create("TrumpetLayer")) _trumpetPanel->addChild(trumpet);
    if (theConfigMgr->HasSwitchOption(HallConstants::SWITCH_OPT_PLAZA_MSG_BAR)) _trumpetPanel->setVisible(false);

    wireGamePanel();
    wireBelowPanel();
    playOwnTimeline(seekWidget<engine::Node>(root, "sun_ani"), true);

    auto* gameBox = seekWidget<Button>(root, "gamebox_btn");
    gameBox->setVisible(!(theConfigMgr->GetUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE) ==
                                             UIBehaveType::UI_BEHAVE_DEFAULT));
    gameBox->addClickEventListener([this](core::Ref*) { onGameBoxClick(); });
}

// The head panel and the top plug-in bar in their placeholders' places, the
// amounts and the recharge buttons.
void HallScene::wireUpperPanel() {
    auto* headNode = seekWidget<engine::Node>(_rootUI, "head_info_node");
    auto head = HeadInfoLayer::create();
    // The placeholder may hang under another parent, so its position goes through world space into
    // the upper panel's space. It must be read before the placeholder is removed.
    head->setPosition(_upperPanel->convertToNodeSpace(headNode->getParent()->convertToWorldSpace(headNode->getPosition())));
    _upperPanel->addChild(head);
    _headPanel = head.get();
    headNode->removeFromParent();

    auto* topNode = seekWidget<engine::Node>(_upperPanel, "top_btns_node");
    auto top = PluginTopLayer::create(ConfigHallSceneType::NORMAL_HALL_SCENE);
    top->setPosition(topNode->getPosition());
    // Skewing both axes by 180 degrees amounts to turning the bar by half a turn.
    top->setRotationSkewX(180);
    top->setRotationSkewY(180);
    top->setAnchorPoint(engine::Vec2{0, 0});
    top->setName("top_btns_layer");
    // The bar joins the placeholder's parent first, since the placeholder no longer has a parent
    // to ask for once it is removed.
    topNode->getParent()->addChild(top);
    topNode->removeFromParent();

    seekWidget<engine::Node>(_upperPanel, "wealth_panel");
    seekWidget<engine::Node>(_upperPanel, "above_btn_panel");
    _wealth_wanImg = seekWidget<engine::Node>(_upperPanel, "wealth_wan_img");
    _wealth_yiImg = seekWidget<engine::Node>(_upperPanel, "wealth_yi_img");
    _gold_wanImg = seekWidget<engine::Node>(_upperPanel, "gold_wan_img");
    _gold_yiImg = seekWidget<engine::Node>(_upperPanel, "gold_yi_img");
    // Hidden until wealthDisplay() knows which unit fits the amount.
    for (auto* img : {_wealth_wanImg, _wealth_yiImg, _gold_wanImg, _gold_yiImg}) img->setVisible(false);
    _wealthAtlas = seekWidget<engine::ui::TextAtlas>(_upperPanel, "wealth_atlas");
    _goldAtlas = seekWidget<engine::ui::TextAtlas>(_upperPanel, "gold_atlas");
    const bool recharge = theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE);
    // The number is the shop tab the button opens: 1 for wealth, 0 for gold. It travels as the
    // second argument, with the first left blank.
    for (auto [name, tab] : {std::pair{"add_wealth_btn", 1}, std::pair{"add_gold_btn", 0}}) {
        auto* btn = seekWidget<Button>(_upperPanel, name);
        btn->setVisible(recharge);
        // tab is a structured binding, which C++17 cannot capture by name, hence the copy made in
        // the capture list.
        btn->addClickEventListener([this, tab = tab](core::Ref*) {
            logEvent("rechage_btn_clicked");
            click();
            if (auto shop = createScreen("NewShopLayer", {core::Value(), core::Value(int64_t{tab})})) addChild(shop);
        });
    }
}

// The game page and its entry and advert-page templates, kept out of the tree.
void HallScene::wireGamePanel() {
    // The widths are set and laid out before anything is cloned, so that each page made later
    // already fits the screen.
    const engine::Size visible = director()->getVisibleSize();
    _gamePanel = seekWidget<Widget>(_rootUI, "game_list_panel");
    _gamePanel->setContentSize(engine::Size{visible.width, _gamePanel->getContentSize().height});
    auto* hallPanel = seekWidget<Widget>(_gamePanel, "hall_panel");
    hallPanel->setContentSize(engine::Size{visible.width, hallPanel->getContentSize().height});
    engine::ui::Helper::doLayout(hallPanel);
    auto* listExample = seekWidget<Widget>(hallPanel, "list_example");
    // The places of the animated icons are kept as plain numbers, because the icons are loaded
    // from their own files when an entry is filled.
    _mainAniPos = seekWidget<engine::Node>(listExample, "main_ani")->getPosition();
    _subAniPos0 = seekWidget<engine::Node>(listExample, "sub_ani_0")->getPosition();
    _subAniPos1 = seekWidget<engine::Node>(listExample, "sub_ani_1")->getPosition();
    _gameScrollViewListExample = listExample->clone();
    // Both templates leave the panel before the panel itself is cloned; otherwise each new page
    // would carry a sample entry and a sample advert page.
    listExample->removeFromParent();
    auto* examplePage = seekWidget<Widget>(hallPanel, "example_page");
    _pageExample = examplePage->clone();
    examplePage->removeFromParent();
    seekWidget<engine::ui::ScrollView>(hallPanel, "game_ScrollView");
    seekWidget<engine::ui::PageView>(hallPanel, "advertising_page");
    auto* active = seekWidget<Widget>(hallPanel, "activeimg");
    seekWidget<Widget>(active, "listPoint");
    // Taken last, when the panel is sized and free of samples. initGameList() clones this copy for
    // each level it shows.
    _gamePageExample = hallPanel->clone();
    hallPanel->removeFromParent();
}

// The three bottom plug-in bars and the quick-start button.
void HallScene::wireBelowPanel() {
    // The order is part of the contract: the index in this array is the position handed to
    // PluginBottomLayer::create(), 0 for the first bar and 2 for the right one.
    const char* bottomNodes[] = {"bottom_btns_node", "bottom_btns_node_middle", "bottom_btns_node_right"};
    for (int position = 0; position < 3; ++position) {
        auto* placeholder = seekWidget<engine::Node>(_belowPanel, bottomNodes[position]);
        auto bar = PluginBottomLayer::create(ConfigHallSceneType::NORMAL_HALL_SCENE, position);
        bar->setPosition(placeholder->getPosition());
        // Each bar is named after its placeholder, for example "bottom_btns_node_right_layer".
        bar->setName(std::string(bottomNodes[position]) + "_layer");
        placeholder->getParent()->addChild(bar);
        placeholder->removeFromParent();
    }

    _gameStart = seekWidget<Button>(_belowPanel, "game_start");
    _gameStart->setScale(_scale);
    // The height above the panel's origin shrinks with the button, so at scale 0.5 a y of 80
    // becomes 40.
    _gameStart->setPositionY(_gameStart->getPositionY() * _scale);
    auto* startAction = seekWidget<engine::Node>(_gameStart, "start_action");
    startAction->setScale(_scale);
    startAction->setPositionY(startAction->getPositionY() * _scale);
    playOwnTimeline(startAction, true);
}

// ---------------------------------------------------------------------------
// Unit display

void HallScene::wealthDisplay(bool wealth, bool gold) {
    // The converted text and its unit picture are set together, so number and unit cannot drift
    // apart. An amount in neither unit hides both pictures.
    auto show = [](engine::ui::TextAtlas* atlas, engine::Node* wan, engine::Node* yi, int64_t amount) {
        const WealthText text = theGameClientLibUtil->wealthConvertion(amount);
        atlas->setString(text.value);
        wan->setVisible(text.unit == GameClientLibUtil::UNIT_WAN);
        yi->setVisible(text.unit == GameClientLibUtil::UNIT_YI);
    };
    if (wealth) show(_wealthAtlas, _wealth_wanImg, _wealth_yiImg, runtime::theMyself->GetWealth());
    if (gold) show(_goldAtlas, _gold_wanImg, _gold_yiImg, runtime::theMyself->GetGold());
}

void HallScene::updateUserInfo() {
    // Updates can arrive at a scene whose layout failed; the counters and the head panel do not
    // exist then.
    if (!_built) return;
    wealthDisplay(true, true);
    _headPanel->updateInfo();
}

void HallScene::onUserUpdate() {
    if (!_built) return;
    // One update may name both (a pack that pays wealth and V币): each counter follows.
    wealthDisplay(runtime::theMyself->IsFieldUpdate(runtime::USER_FIELD_WEALTH),
                  runtime::theMyself->IsFieldUpdate(runtime::USER_FIELD_GOLD));
}

// ---------------------------------------------------------------------------
// Listing

bool HallScene::isExcluded(const runtime::GameTreeNode& node, std::string_view appChannel, int64_t originalWealth) {
    const std::string& black = node.GetBlackChannel();
    // The black list is searched as one text for the channel, not split into entries.
    if (!black.empty() && black.find(appChannel) != std::string::npos) return true;
    const std::string& range = node.GetValidWealthRange();
    // The range reads "min~max" with both ends allowed: for "1000~5000" a wealth of 999 or 5001 is
    // excluded, 1000 and 5000 are not. Without a tilde the whole text is the minimum.
    const size_t tilde = range.find('~');
    const std::string minText = range.substr(0, tilde);
    const std::string maxText = tilde == std::string::npos ? std::string() : range.substr(tilde + 1);
    const auto min = core::parseNumber(minText);
    const auto max = core::parseNumber(maxText);
    // Without a readable minimum the node stays listed, whatever the maximum says.
    if (!min) return false;
    if (!max) return static_cast<double>(originalWealth) < *min;
    return static_cast<double>(originalWealth) < *min || static_cast<double>(originalWealth) > *max;
}

// Sorts the children of one level into main and sub entries. A null node means the root level,
// whose lists are kept and reused; any other node gets two new lists on each call, replacing those
// of the level shown before.
void HallScene::countLevel(runtime::GameTreeNode* node) {
    runtime::GameTreeNode* level = node ? node : runtime::theObjectMgr->GetGameTreeRoot();
    TreeNodeList* mainList;
    TreeNodeList* subList;
    if (node) {
        // The lists are created before their addresses are taken, and even when the level has no
        // children, because initGameList() dereferences both without a test.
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
    // The tree may have no root yet; the lists then stay empty, and the next call for the top
    // level tries again.
    if (!level) return;
    const std::string channel = theConfigMgr->appChannel();
    for (int64_t i = 0; i < level->GetChildCount(); ++i) {
        runtime::GameTreeNode* child = level->GetChild(i);
        GC_LOG("ID:{},NodeData:{},Type:{},uiBehaveId:{}", child->GetId(), child->GetData(), child->GetType(),
               child->GetUiBehaveId());
        // The wealth is taken once, at the first child looked at, and reused while the store holds
        // it. Winning or losing money meanwhile does not make entries come and go.
        if (!theHallDataMgr->originalWealth)
            theHallDataMgr->originalWealth = runtime::theMyself->GetWealth();
        if (isExcluded(*child, channel, theHallDataMgr->originalWealth.value_or(0))) continue;
        runtime::thePlazaController->getGameAppInfo(child->GetData());
        (isMainEntry(child->GetUiBehaveId()) ? mainList : subList)->push_back(core::RefPtr<runtime::GameTreeNode>(child));
    }
}

// The order of the calls is the order on screen, since layoutList() places the scroll view's
// children one after another.
core::RefPtr<Widget> HallScene::newEntry() {
    auto entry = _gameScrollViewListExample->clone();
    _gameScrollView->addChild(entry);
    return entry;
}

void HallScene::bindEntryClick(Button* btn, runtime::GameTreeNode* node, bool topLevelMain) {
    // The listener shares ownership of the node, so a tap still works if the game tree has let go
    // of it. The button is captured as a plain pointer, as a counted one would make the button own
    // itself.
    core::RefPtr<runtime::GameTreeNode> keep(node);
    btn->addClickEventListener([this, keep, btn, topLevelMain](core::Ref*) {
        runtime::GameTreeNode* n = keep.get();
        core::RefPtr<Widget> b(btn);  // the tap may rebuild the list that holds the button
        switch (n->GetType()) {
            case runtime::GTI_STATION:
                // addMainEntry() passes true and addSubEntry() false, so a station among the main
                // entries only shows the toast, while one among the sub entries opens.
                if (topLevelMain)
                    ToastLayer::show(std::string(ClientString::STRING_PLEASE_LOOK_FORWARD_TO));
                else
                    onStationClick(n);
                break;
            case runtime::GTI_CATEGORY:
                // The match test comes first, so a match category that also carries the game box
                // option opens as a match.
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

void HallScene::addMainEntry(runtime::GameTreeNode* node) {
    auto entry = newEntry();
    seekWidget<engine::Node>(entry.get(), "main_panel")->setVisible(true);
    seekWidget<engine::Node>(entry.get(), "sub_panel")->setVisible(false);
    auto* btn = seekWidget<Button>(entry.get(), "main_btn");
    // Stays hidden until onGameAppUpdateStatusChanged() reports a running update for a registered
    // button.
    seekWidget<engine::Node>(btn, "loadingbar_bg")->setVisible(false);
    btn->setName(fmt::format("main_btn_{}", node->GetId()));
    const int64_t icon = iconId(node->GetUiBehaveId());
    // Three data values get an animated icon and leave the button's pictures as the template has
    // them; the rest get a still picture.
    switch (node->GetData()) {
        case 410: addAnimatedIcon(btn->getParent(), "ui/hall/01xiaofish.csb", _mainAniPos); break;
        case 243: addAnimatedIcon(btn->getParent(), "ui/hall/TreeNodeAction/10doupai.csb", _mainAniPos); break;
        case 225: addAnimatedIcon(btn->getParent(), "ui/hall/0528.csb", _mainAniPos); break;
        default:
            // The default goes in first and remains for a node that matches none of the cases
            // below. A positive icon id comes before the game's own logo.
            btn->loadTextures("images/Hall3/default1.png", "images/Hall3/default1.png");
            if (icon > 0) {
                const std::string f = fmt::format("images/addin/gametree/uibehave/main/{}.png", icon);
                btn->loadTextures(f, f);
            } else if (node->GetType() == runtime::GTI_GAME) {
                const std::string f = fmt::format("images/addin/game/logo/main/{}.png", node->GetData());
                btn->loadTextures(f, f);
            } else if (isMatchCategory(node)) {
                // Replaces the normal picture only; the pressed one stays the default loaded
                // above.
                btn->loadTextureNormal("images/addin/category/main/match_main_btn.png");
            }
            break;
    }
    bindEntryClick(btn, node, true);
}

// Two sub entries share one list entry, one button each. An even k opens a new entry and an odd k
// fills the second button of the one in current, so calls must go up from k = 0 with the same
// variable. Five nodes give three entries, the last with one button.
void HallScene::addSubEntry(runtime::GameTreeNode* node, size_t k, core::RefPtr<Widget>& current) {
    if (k % 2 == 0) {
        current = newEntry();
        seekWidget<engine::Node>(current.get(), "main_panel")->setVisible(false);
        seekWidget<engine::Node>(current.get(), "sub_panel")->setVisible(true);
        // Both start hidden so that an odd last node leaves no empty button beside it.
        seekWidget<engine::Node>(current.get(), "sub_btn_0")->setVisible(false);
        seekWidget<engine::Node>(current.get(), "sub_btn_1")->setVisible(false);
    }
    const size_t side = k % 2;
    auto* btn = seekWidget<Button>(current.get(), side == 0 ? "sub_btn_0" : "sub_btn_1");
    btn->setPositionX(btn->getPositionX() * _scale);
    btn->setVisible(true);
    seekWidget<engine::Node>(btn, "loadingbar_bg")->setVisible(false);
    btn->setName(fmt::format("sub_btn_{}", node->GetId()));
    const int64_t icon = iconId(node->GetUiBehaveId());
    // The animated icon is laid at the recorded place of its own side, and the button keeps the
    // template's picture.
    if (icon == kAnimatedSubIcon)
        addAnimatedIcon(btn->getParent(), "ui/hall/03daganjue.csb", side == 0 ? _subAniPos0 : _subAniPos1);
    else
        btn->loadTextureNormal("images/Hall3/default2.png");
    // An icon id of its own decides first; only with id 0 does the node's type choose a game logo
    // or the match picture. Otherwise the default loaded above stays.
    if (icon != 0 && icon != kAnimatedSubIcon)
        btn->loadTextureNormal(fmt::format("images/addin/gametree/uibehave/sub/{}.png", icon));
    else if (icon == 0 && node->GetType() == runtime::GTI_GAME)
        btn->loadTextureNormal(fmt::format("images/addin/game/logo/sub/{}.png", node->GetData()));
    else if (icon == 0 && isMatchCategory(node))
        btn->loadTextureNormal("images/addin/category/main/match_sub_btn.png");
    bindEntryClick(btn, node, false);
}

// Rebuilds the game page for one level, the top level when node is null. May be called again at
// any time after build().
void HallScene::initGameList(runtime::GameTreeNode* node) {
    if (!_built) return;
    // Destroys the old page together with its carousel and timer. The three plain pointers into it
    // must be cleared along with it.
    _gamePanel->removeAllChildren();
    _pageViewList = nullptr;
    _gameScrollView = nullptr;
    _advertCarousel = nullptr;
    if (node) {
        // Below the top level, quick start follows the level's first child. A level without
        // children leaves the binding as it was.
        if (runtime::GameTreeNode* first = node->GetChild(0)) {
            theHallDataMgr->quickGameId = first->GetData();
            bindQuickStart(first->GetData(), first->HasOption(runtime::GT_NODE_OPT_SHOW_GAMEBOX));
        }
    }
    // Has to run before the lists are read below, since it fills them.
    countLevel(node);
    auto page = _gamePageExample->clone();
    _gamePanel->addChild(page);
    _pageViewList = page.get();
    _gameScrollView = seekWidget<engine::ui::ScrollView>(page.get(), "game_ScrollView");
    // These are references into the store, not copies, so nothing in this method may count a level
    // again while they are in use.
    const TreeNodeList& mains = node ? *theHallDataMgr->lastMainTreeNode : theHallDataMgr->hallMainGame;
    const TreeNodeList& subs = node ? *theHallDataMgr->lastSubTreeNode : theHallDataMgr->hallSubGame;
    for (const auto& m : mains) addMainEntry(m.get());
    core::RefPtr<Widget> current;
    for (size_t k = 0; k < subs.size(); ++k) addSubEntry(subs[k].get(), k, current);
    // _sceneCount is read when the advert is tapped, not when the page is built, so the logged
    // event fits the scene shown at that moment.
    auto carousel = AdvertCarousel::create(page.get(), _pageExample, [this](const core::Json& adverts, int index) {
        if (_sceneCount == 0) logEvent("hall_ad_clicked");
        else if (_sceneCount == 1) logEvent("stimulate_ad_clicked");
        onAdvertClick(adverts, index);
    });
    page->addChild(carousel);
    _advertCarousel = carousel.get();
    // Counts list entries, not nodes: 2 mains and 5 subs give 2 + 3 = 5, as two subs share an
    // entry.
    layoutList(mains.size() + (subs.size() + 1) / 2);
}

void HallScene::layoutList(size_t n) {
    const double W = _gameScrollView->getContentSize().width;
    const double H = _gameScrollView->getContentSize().height;
    const double w = _gameScrollViewListExample->getContentSize().width;
    const double h = _gameScrollViewListExample->getContentSize().height;
    const double count = static_cast<double>(n);
    // Each entry gets its width plus a gap of one eleventh. With w = 132 the gap is 12, so 8
    // entries need 8 * 144 = 1152; the container is never narrower than the view.
    const double innerWidth = std::max(W, (w + w / 11) * count);
    _gameScrollView->setInnerContainerSize(engine::Size{innerWidth, H});
    size_t i = 0;
    // With W = 1000 and w = 132, 7 entries take 924 and fit, while 8 take 1056 and must scroll.
    const bool fits = count * w <= W;
    for (const auto& child : _gameScrollView->getChildren()) {
        child->setAnchorPoint(engine::Vec2{0, 0});
        // A row that fits starts at 60 - w/6 and is packed closer: for w = 132 the entries stand
        // at 38, 160, 282 and so on. A scrolling row starts at 0 in steps of 144.
        const double x = fits ? 60 - w / 6 + static_cast<double>(i) * (w / 11 + w / 1.2) : static_cast<double>(i) * (w + w / 11);
        // The spare height is split 70 to 30, with the larger part below the entry: H = 400 and h
        // = 300 give y = 70.
        child->setPosition(x, 0.7 * (H - h));
        ++i;
    }
    _gameScrollView->setDirection(fits ? engine::ui::ScrollView::Direction::NONE
                                       : engine::ui::ScrollView::Direction::HORIZONTAL);
    _gameScrollView->setScrollBarEnabled(false);
    _gameScrollView->setTouchEnabled(!fits);
}

void HallScene::registerUpdateButton(int64_t gameId, Widget* btn) {
    // The first button registered for a game stays until its update ends; later ones and null are
    // ignored. The map shares ownership, so a button outlives a rebuilt list.
    if (btn && !_updateGames.count(gameId)) _updateGames[gameId] = core::RefPtr<Widget>(btn);
}

void HallScene::onGameAppUpdateStatusChanged(const core::Args& values) {
    auto* info = core::arg(values, 0).as<runtime::GameAppInfo>();
    if (!info) return;
    // A status for a game that no button here is waiting for is ignored.
    auto it = _updateGames.find(info->GetGameId());
    if (it == _updateGames.end()) return;
    engine::Node* overlay = it->second->getChildByName("loadingbar_bg");
    if (!overlay) return;
    switch (info->GetUpdateStatus()) {
        case runtime::GameAppInfo::UPDATE_FAILED:
        case runtime::GameAppInfo::UPDATE_DONE:
            // The overlay is hidden before the entry is erased, since the map may hold the last
            // reference to the button that owns it. Erasing lets the game be registered again.
            overlay->setVisible(false);
            _updateGames.erase(it);
            break;
        case runtime::GameAppInfo::UPDATE_RUNNING:
            // The overlay appears only if it has a bar to show the percentage on.
            if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(overlay->getChildByName("loadingbar"))) {
                overlay->setVisible(true);
                bar->setPercent(static_cast<double>(info->GetUpdatePercent()));
            }
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------
// Panel transition and navigation

void HallScene::runUpDownAniAndAddChild(const NodeList& show, const NodeList& hide, engine::Node* fadeOut,
                                        engine::Node* fadeIn, std::function<void()> callback) {
    // Without a layout there is nothing to move, yet the callback still runs, so the caller's own
    // step is not lost.
    if (!_built) {
        if (callback) callback();
        return;
    }
    // The work below happens after a delay, so the nodes are held by reference until then. Null
    // nodes are left out here.
    std::vector<core::RefPtr<engine::Node>> shows, hides;
    for (auto* n : show) if (n) shows.emplace_back(n);
    for (auto* n : hide) if (n) hides.emplace_back(n);
    core::RefPtr<engine::Node> out(fadeOut), in(fadeIn);
    core::RefPtr<engine::Node> up(_upperPanel), below(_belowPanel);
    // Targets come from the recorded resting places, not from where the panels are now, so a
    // transition started in the middle of another cannot shift them for good.
    const engine::Vec2 upPos = _origUpPanelPos, belowPos = _origBelowPanelPos;
    if (in) in->setOpacity(0);
    up->stopAllActions();
    below->stopAllActions();
    // Each panel leaves by its own height: an upper panel resting at y = 600 with height 100 goes
    // to 700, a lower one at 0 with height 120 goes to -120.
    up->runAction(engine::MoveTo::create(kPanelSeconds, engine::Vec2{upPos.x, upPos.y + up->getContentSize().height}));
    below->runAction(engine::MoveTo::create(kPanelSeconds, engine::Vec2{belowPos.x, belowPos.y - below->getContentSize().height}));
    if (out) {
        // Opacity has to be passed down to the children, or only the node itself would fade.
        theGameClientLibUtil->setAllChildCascadeColorAndCascadeOpacityEnabled(out.get());
        out->setOpacity(100);
        out->runAction(engine::FadeOut::create(kPanelSeconds));
    }
    // Runs on the scene and not on a panel, so the stopAllActions() calls above do not cancel the
    // second half of a transition already under way.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kPanelSeconds), engine::CallFunc::create([=] {
            for (const auto& n : shows) n->setVisible(true);
            // Hiding comes after showing, so a node in both lists ends up hidden.
            for (const auto& n : hides) n->setVisible(false);
            if (out) out->setVisible(false);
            if (in) {
                in->setVisible(true);
                in->setOpacity(0);
            }
            // The new content is built while the panels are away and the incoming node is fully
            // transparent; only then do the panels return.
            if (callback) callback();
            up->runAction(engine::MoveTo::create(kPanelSeconds, upPos));
            below->runAction(engine::MoveTo::create(kPanelSeconds, belowPos));
            if (in) {
                // Repeated after the callback because it may have added children, as
                // initGameList() does to _gamePanel, and these must fade in too.
                theGameClientLibUtil->setAllChildCascadeColorAndCascadeOpacityEnabled(in.get());
                in->runAction(engine::FadeIn::create(kPanelSeconds));
            }
        })));
}

// Returns to the top level and makes the configured game the quick-start game again.
void HallScene::backToMainScene() {
    _sceneCount = 0;
    theHallDataMgr->quickGameId = quickStartGameId();
    runUpDownAniAndAddChild({_belowPanel, _headPanel, _gamePanel}, {_backBtn}, nullptr, _gamePanel, [this] {
        initGameList();
        // initGameList() without a node leaves the quick-start button alone, so it is bound back
        // to the configured game here.
        bindQuickStart(quickStartGameId(), quickStartIsBox());
    });
}

// Binds the button again to the game in quickGameId. No stored id counts as 0, and a game that is
// not found or has no tree node is treated as no box.
void HallScene::quickBtn() {
    const int64_t id = theHallDataMgr->quickGameId.value_or(0);
    runtime::Game* game = runtime::theObjectMgr->GetGame(id);
    runtime::GameTreeNode* node = game ? game->GetGameTreeNode() : nullptr;
    bindQuickStart(id, node && node->HasOption(runtime::GT_NODE_OPT_SHOW_GAMEBOX));
}

void HallScene::bindQuickStart(std::function<void()> action) {
    // The button is missing if the layout failed to load.
    if (!_gameStart) return;
    _gameStart->addClickEventListener([action = std::move(action)](core::Ref*) { if (action) action(); });
}

void HallScene::bindQuickStart(int64_t gameId, bool isBox) {
    // The game and the box flag are fixed when the button is bound, so a later change of
    // quickGameId has no effect on it until quickBtn() or another binding runs.
    bindQuickStart([this, gameId, isBox] { onQuickStartBtnClickEvent(gameId, isBox); });
}

void HallScene::openRoomList(int64_t gameId, runtime::GameTreeNode* node, bool hideBack) {
    auto list = RoomScene::create();
    // The game is set before the list joins the tree, so it is already known when onEnter() runs.
    list->setGameTreeNodeInfo(gameId, node);
    if (hideBack && list->_backBtn) list->_backBtn->setVisible(false);
    // Keeps a counted reference of its own, next to the one the tree holds, so _childLayer stays
    // valid even if the list leaves the tree.
    _childLayer = list;
    _rootUI->addChild(list);
}

}  // namespace hall
