/*
 * Builds the game box hall from its layout, slides its panels in and opens the box pages, the shop
 * and the main hall from its buttons. create builds the whole tree before the scene is entered and
 * lays a transparent mask over it; onEnter registers the handlers and starts the entry animation,
 * whose end takes the mask away. Going to the main hall puts the mask back. onExit removes the
 * children and clears _built, the flag that onEnter and onEnterTransitionDidFinish test before
 * they touch any widget.
 */
#include "hall/uibehave_3/ui/gamebox/GameBoxHallScene.h"

#include "core/JsonUtil.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxLayer.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxListLayer.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxRuleLayer.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "hall/uibehave_3/ui/plugin/PluginBottomLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginTopLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/RoomController.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Widget;

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

int64_t uiBehave() { return theConfigMgr->GetUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE); }

// A placeholder node replaced, at its place, by node.
void replacePlaceholder(engine::Node* placeholder, const core::RefPtr<engine::Node>& node) {
    // The placeholder supplies both the position and the parent, so it can be removed only after
    // node has been placed.
    node->setPosition(placeholder->getPosition());
    placeholder->getParent()->addChild(node);
    placeholder->removeFromParent();
}

}  // namespace

core::RefPtr<GameBoxHallScene> GameBoxHallScene::create() {
    auto scene = core::make<GameBoxHallScene>();
    scene->setName(kName);
    scene->build();
    return scene;
}

void GameBoxHallScene::build() {
    auto root = engine::layout::LayoutLoader::addLayout(this, kLayout, director()->getVisibleSize());
    // Without a layout the caller still gets a scene, but _built stays false, so entering it runs
    // nothing beyond the base class.
    if (!root) return;
    _root = root.get();

    playOwnTimeline(seekWidget<engine::Node>(_root, "game_box_ani"), true, 0.5);
    auto* bgAni = seekWidget<engine::Node>(_root, "bg_ani");
    auto* bgImg = seekWidget<engine::ui::ImageView>(_root, "bg_img");
    const bool animation = theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_ANIMATION);
    if (animation) {
        playOwnTimeline(bgAni, true, 0.5);
    } else {
        bgAni->setVisible(false);
        bgImg->setVisible(true);
        // The file is looked for first; when it is absent the picture set in the layout stays.
        if (engine::theFileUtils().isFileExist("images/addin/hall/bg.png")) bgImg->loadTexture("images/addin/hall/bg.png");
    }

    _upperPanel = seekWidget<engine::Node>(_root, "upper_panel");
    auto head = HeadInfoLayer::create();
    _head = head.get();
    replacePlaceholder(seekWidget<engine::Node>(_upperPanel, "head_info_node"), head);
    auto* topNode = seekWidget<engine::Node>(_upperPanel, "top_btns_node");
    auto top = PluginTopLayer::create(ConfigHallSceneType::GAME_BOX_HALL_SCENE);
    // The bar's layout is turned by 180 as on the hall scene, so its buttons stand upright.
    top->setRotationSkewX(180);
    top->setRotationSkewY(180);
    top->setAnchorPoint(engine::Vec2{0, 0});
    replacePlaceholder(topNode, top);
    _diamondBg = seekWidget<engine::Node>(_upperPanel, "diamond_bg_img");
    _diamondBg->setVisible(true);
    _diamondAtlas = seekWidget<engine::ui::TextAtlas>(_upperPanel, "diamond_atlas");
    updateDiamond();
    auto* addDiamond = seekWidget<Widget>(_upperPanel, "add_diamond_btn");
    addDiamond->setVisible(theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE));
    addDiamond->addClickEventListener([this](core::Ref*) {
        logClick(ANALYTICS_EVENT_ID_RECHARGE);
        if (auto shop = HallScene::createScreen("NewShopLayer", {core::Value(), core::Value(int64_t{1})})) addChild(shop);
    });

    auto* trumpet = seekWidget<engine::Node>(_root, "trumpet_panel");
    // The registry may return nothing, which leaves the panel empty. The switch option hides the
    // panel but does not stop the marquee from being created.
    if (auto marquee = screenRegistry().create("TrumpetLayer")) trumpet->addChild(marquee);
    trumpet->setVisible(!theConfigMgr->HasSwitchOption(HallConstants::SWITCH_OPT_PLAZA_MSG_BAR));

    _gameListPanel = seekWidget<engine::Node>(_root, "game_list_panel");
    _gameListPanel->setContentSize({director()->getVisibleSize().width, _gameListPanel->getContentSize().height});
    wireButtons();

    _belowPanel = seekWidget<engine::Node>(_root, "below_panel");
    replacePlaceholder(seekWidget<engine::Node>(_belowPanel, "bottom_btns_node"),
                       PluginBottomLayer::create(ConfigHallSceneType::GAME_BOX_HALL_SCENE));
    auto* gotoHall = seekWidget<Widget>(_root, "goto_hall_btn");
    gotoHall->setVisible(uiBehave() != UIBehaveType::UI_BEHAVE_GAMEBOX);
    gotoHall->addClickEventListener([this](core::Ref*) { onGotoHall(); });

    // The resting places are taken here, before any slide has moved the panels. runEntryAnimation
    // returns to them with MoveTo, so reading them in mid-slide would leave the panels out of
    // place.
    _upperPos = _upperPanel->getPosition();
    _belowPos = _belowPanel->getPosition();
    const core::Json& firstRecharge = theConfigMgr->getFirstRechargeJson();
    _firstRechargeId = core::jsonInt(core::member(firstRecharge, "id"));

    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        if (key == engine::KeyCode::KEY_BACK) onKeyBack(event);
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);

    // Fully transparent, never closed by the back key: it only holds touches back.
    _mask = DialogBase::create<DialogBase>(engine::Color4B{0, 0, 0, 0});
    _mask->setContentSize(director()->getVisibleSize());
    _mask->setKeyboardEnabled(false);
    // Added last, so at equal draw order it lies above the widgets built before it and covers them
    // until entryFinished.
    addChild(_mask);
    _built = true;
}

void GameBoxHallScene::wireButtons() {
    // The button is looked up at once, but open runs at the click, so a new page is made for each
    // press. The captured string_view does not own its text, so an id passed here must live as
    // long as the button; the constants used below do.
    auto wire = [this](const char* name, std::string_view analyticsId, auto open) {
        seekWidget<Widget>(_gameListPanel, name)->addClickEventListener([this, analyticsId, open](core::Ref*) {
            logClick(analyticsId);
            addChild(open());
        });
    };
    wire("create_game_box_btn", ANALYTICS_EVENT_ID_CREATE_BOX, [] { return GameBoxLayer::createWithData(0); });
    wire("join_game_box_btn", ANALYTICS_EVENT_ID_JOIN_BOX, [] { return GameBoxLayer::createWithData(GameBoxLayer::kJoinPage); });
    wire("game_box_list_btn", ANALYTICS_EVENT_ID_CREATED_BOX_LIST, [] { return GameBoxListLayer::createWithData(0); });
    wire("game_box_record_btn", ANALYTICS_EVENT_ID_RECORD_LIST,
         [] { return GameBoxListLayer::createWithData(GameBoxListLayer::kRecordPage); });
}

void GameBoxHallScene::logClick(std::string_view analyticsId) {
    runtime::theAnalyticsMgr->LogEvent(std::string(analyticsId), kAnalyticsLabel, 0);
    theAudioMgr->playClick();
}

void GameBoxHallScene::updateDiamond() { _diamondAtlas->setString(std::to_string(runtime::theMyself->GetDiamond())); }

void GameBoxHallScene::onEnter() {
    engine::Scene::onEnter();
    if (!_built) return;
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_PLAZA_INIT_FINISHED, this, [this](const core::Args&) {
        runtime::WaitingLayer::show(false);
        updateDiamond();
        _head->updateInfo();
    });
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_USER_UPDATE, this, [this](const core::Args&) {
        if (runtime::theMyself->IsFieldUpdate(ServiceString::UpdateDefine::USER_FIELD_DIAMOND)) updateDiamond();
    });
    runtime::theRoomController->Reset();
    runtime::theGameAppRuntime->_Reset();
    theAudioMgr->playBGM();
    runEntryAnimation();
    for (int64_t gameId : GameBoxGameList::vaildGame) runtime::thePlazaController->getGameAppInfo(gameId);
    auto* plaza = runtime::thePlazaController;
    // A plaza that is ready allows the pop-ups, unless the client is set to a single game, and the
    // store rating check. Otherwise the waiting layer is shown when there is no reconnect count or
    // it is -1; with a count of 2, say, nothing is shown here. The EVENT_PLAZA_INIT_FINISHED
    // handler above takes the layer off.
    if (plaza->isPlazaInitFinished()) {
        if (!theConfigMgr->IsOnlyGame()) theHallEventMgr->PopUpEvent();
        theHallEventMgr->checkStoreRating();
    } else if (!plaza->hasReconnectTimes() || plaza->getReconnectTimes() == -1) {
        runtime::WaitingLayer::show(true);
    }
}

void GameBoxHallScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    if (!_built) return;
    updateDiamond();
    _head->updateInfo();
    // The id was read from the configuration in build; 0 means there is no first recharge offer to
    // ask about.
    if (_firstRechargeId != 0) theVexoApiRequest->requestUserPurchaseCountCheck(core::Value(_firstRechargeId));
}

void GameBoxHallScene::runEntryAnimation() {
    _gameListPanel->setOpacity(0);
    // Cascading has to be on at every level for the panel's opacity to reach nested widgets;
    // otherwise they would not fade with it. The function captures itself by reference to recurse,
    // which holds because it is used before this method returns.
    std::function<void(engine::Node*)> cascade = [&cascade](engine::Node* n) {
        n->setCascadeOpacityEnabled(true);
        n->setCascadeColorEnabled(true);
        for (const auto& child : n->getChildren()) cascade(child.get());
    };
    cascade(_gameListPanel);
    const double upH = _upperPanel->getContentSize().height;
    const double downH = _belowPanel->getContentSize().height;
    auto show = engine::CallFunc::create([this] {
        // The cast gives all four entries the same pointer type, which the braced list needs for
        // its type to be deduced.
        for (auto* n : {_belowPanel, static_cast<engine::Node*>(_head), _gameListPanel, _diamondBg}) n->setVisible(true);
    });
    // Out by their own heights, then back in while the buttons fade in.
    _upperPanel->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, engine::Vec2{0, upH}), show,
                                                    engine::MoveTo::create(kSlideSeconds, _upperPos)));
    _belowPanel->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, engine::Vec2{0, -downH}),
                                                    engine::MoveTo::create(kSlideSeconds, _belowPos)));
    // The delay equals the outward slide, so the fade runs while the panels come back.
    // entryFinished therefore comes after two slide lengths: with 0.3 seconds each, at about 0.6.
    _gameListPanel->runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                                       engine::FadeIn::create(kSlideSeconds),
                                                       engine::CallFunc::create([this] { entryFinished(); })));
}

void GameBoxHallScene::entryFinished() {
    // The setting is written only when it changes. The field is set first because the write is
    // given just the key and no value.
    if (theConfigMgr->_lastHallScene != ConfigHallSceneType::GAME_BOX_HALL_SCENE) {
        theConfigMgr->_lastHallScene = ConfigHallSceneType::GAME_BOX_HALL_SCENE;
        theConfigMgr->writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LAST_HALL_SCENE);
    }
    _mask->removeFromParent();
}

void GameBoxHallScene::onGotoHall() {
    theAudioMgr->playClick();
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_GOTO_HALL), kAnalyticsLabel, 0);
    // The button is visible for any behaviour but UI_BEHAVE_GAMEBOX, yet only UI_BEHAVE_SCRIPT
    // leads to the main hall; with any other value the click ends in a message.
    if (uiBehave() != UIBehaveType::UI_BEHAVE_SCRIPT) {
        ToastLayer::show(std::string(ClientString::STRING_PLEASE_LOOK_FORWARD_TO));
        return;
    }
    // entryFinished has normally detached the mask by now, but _mask still refers to it, so it can
    // be added again. The parent test avoids adding a node that is already in the tree. It holds
    // touches back while the hall is being entered.
    if (!_mask->getParent()) addChild(_mask);
    _mask->setVisible(true);
    theVexoClientLogic->enterToHall();
}

void GameBoxHallScene::onKeyBack(engine::Event* event) {
    if (event) event->stopPropagation();
    const auto platform = engine::Application::getInstance()->getTargetPlatform();
    if (platform == engine::Application::Platform::OS_ANDROID || platform == engine::Application::Platform::OS_WINDOWS)
        runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_CLOSE), kAnalyticsLabel, 0);
    runtime::theAppDelegateBase->tryClose();
}

void GameBoxHallScene::onExit() {
    if (_mask) _mask->removeFromParent();
    _mask = nullptr;
    engine::Scene::onExit();
    // Removing the children leaves _root, _head and the panel pointers without their nodes.
    // Clearing _built keeps a later onEnter from using them; nothing here builds the scene a
    // second time, so a new one has to come from create.
    removeAllChildren();
    _built = false;
}

}  // namespace hall
