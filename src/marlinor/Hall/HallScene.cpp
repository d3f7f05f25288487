#include "marlinor/Hall/Bag/LayerBag.h"
#include "marlinor/Hall/Bank/LayerBank.h"
#include "marlinor/Hall/FreeWealth/LayerRelief.h"
#include "marlinor/Hall/Lottery/LayerLottery.h"
#include "marlinor/Hall/HallScene.h"

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/AnalyticsMgr.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Hall/HallInit.h"
#include "marlinor/Hall/HallScreens.h"
#include "marlinor/Hall/Btns/LobbyButtons.h"
#include "marlinor/Hall/ads/NodeAds.h"
#include "marlinor/Hall/Head/PanelHead.h"
#include "marlinor/Hall/Mail/LayerMail.h"
#include "marlinor/Hall/Message/LayerTrumpet.h"
#include "marlinor/Hall/Message/LayerTrumpetMessage.h"
#include "marlinor/Hall/SignIn/LayerSignIn.h"
#include "marlinor/Hall/NodeAmount.h"
#include "marlinor/Hall/Popout/NodePopout.h"
#include "marlinor/Hall/Sail/LayerSail.h"
#include "marlinor/Hall/Friends/LayerFriend.h"
#include "marlinor/Hall/Friends/LayerFriendTask.h"
#include "marlinor/Hall/Setting/LayerSetting.h"
#include "marlinor/Hall/Task/LayerQuest.h"
#include "marlinor/Hall/Rank/LayerRank.h"
#include "marlinor/Hall/Activity/LayerActivity.h"
#include "marlinor/Hall/Config/PopoutConfig.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/TimeHelper.h"
#include "marlinor/Common/LayerBase.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "marlinor/Hall/Room/LayerSunvaleRoom.h"
#include "marlinor/Hall/Shop/LayerPay.h"
#include "marlinor/Hall/Shop/LayerShop.h"
#include "marlinor/Hall/Shop/LayerShopItemDetail.h"
#include "marlinor/Hall/MonthCard/LayerMonthCard.h"
#include "marlinor/Hall/Vip/LayerVip.h"
#include "marlinor/Hall/Vip/LayerVipUpgrade.h"
#include "marlinor/Hall/gameTree/LayerUpdateGame.h"
#include "marlinor/Hall/gameTree/NodeGameTree.h"
#include "marlinor/Hall/gameTree/TreeResolve.h"
#include "marlinor/Hall/AccountInfo/GuestCard.h"
#include "marlinor/Hall/AccountInfo/LayerAccountInfo.h"
#include "marlinor/Hall/RedPkg/RedPkgLayers.h"
#include "marlinor/Hall/UserCenter/UserCenterLayers.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "runtime/Myself.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using namespace engine;
namespace E = hall::HallEventType;

namespace {

constexpr double kPanelMove = 0.25;
constexpr double kRoomArrival = 0.4;
constexpr int kButtonLists = 5;

Director* director() { return Director::getInstance(); }

Size screenSize() { return director()->getWinSize(); }

void logEvent(std::string_view id, std::string_view label) {
    runtime::theAnalyticsMgr->LogEvent(std::string(id), std::string(label), 0);
}

}  // namespace

core::RefPtr<HallScene> HallScene::create(bool isRoomEntry) {
    auto scene = core::make<HallScene>();
    scene->setName("HallScene");
    scene->_isRoomEntry = isRoomEntry;
    scene->build();
    return scene;
}

HallScene::~HallScene() = default;

void HallScene::registerScreens() {
    hall::screenRegistry().add(hall::VexoClientLogic::kLobbyScene, [] { return core::RefPtr<engine::Node>(HallInit::run()); });
    LayerUpdateGame::registerAction();
    LayerShop::registerActions();
    LayerPay::registerAction();
    LayerShopItemDetail::registerAction();
    LayerVip::registerAction();
    LayerTrumpetMessage::registerAction();
    registerBankLayers();
    registerBagLayers();
    registerFreeWealthLayers();
    registerLotteryLayers();
    LayerMonthCard::registerLayer();
    registerUserCenterLayers();
    registerRedPkgLayers();
    task::registerTaskLayers();
    rank::registerRankLayer();
    registerLobbyLayers();
}

// Each under its class name, and under its module path for the app command
// open_layer (adverts, activity pages).
void HallScene::registerLobbyLayers() {
    auto both = [](const char* className, const char* modulePath, std::function<core::RefPtr<LayerBase>()> make) {
        lobbyLayers().add(className, [make](const core::Args&) { return make(); });
        ClientLogic::modules().add(modulePath, [name = std::string(className)] {
            return ClientLogic::Opener([name](std::optional<int64_t> pageId) {
                openLobbyLayer(name, pageId ? core::Args{*pageId} : core::Args{});
            });
        });
    };
    both("LayerSail", "marlinor/Hall/Sail/LayerSail", [] { return core::RefPtr<LayerBase>(LayerSail::create()); });
    both("LayerActivity", "marlinor/Hall/Activity/LayerActivity",
         [] { return core::RefPtr<LayerBase>(LayerActivity::create()); });
    both("LayerSetting", "marlinor/Hall/Setting/LayerSetting",
         [] { return core::RefPtr<LayerBase>(LayerSetting::create()); });
    both("LayerMail", "marlinor/Hall/Mail/LayerMail", [] { return core::RefPtr<LayerBase>(LayerMail::create()); });
    both("LayerSignIn", "marlinor/Hall/SignIn/LayerSignIn", [] { return core::RefPtr<LayerBase>(LayerSignIn::create()); });
    lobbyLayers().add("LayerFriend", [](const core::Args& args) { return core::RefPtr<LayerBase>(LayerBase::create<LayerFriend>(args)); });
    LayerFriendTask::registerLayer();
    ClientLogic::modules().add("marlinor/Hall/Friends/LayerFriend", [] {
        return ClientLogic::Opener([](std::optional<int64_t>) { openLobbyLayer("LayerFriend"); });
    });
}

// ---- construction ----

void HallScene::build() {
    _vipInfo = Utility::getSelfVipInfo();
    _guestCard = std::make_unique<GuestCard>(hall::theConfigMgr->GetCurrentUserDir());

    const Size screen = screenSize();
    _root = layout::LayoutLoader::addLayout(this, kCsbFile, screen);
    auto timeline = layout::LayoutLoader::createTimeline(kCsbFile);
    _root->runAction(timeline);
    timeline->play("animation", true);
    Utility::playAllAniInNode(_root.get());

    auto* panelBg = layout::seekWidget<Node>(_root.get(), "panelBg");
    panelBg->setScale(screen.width / Director::kDesignWidth * 1.03, screen.height / Director::kDesignHeight * 1.03);
    panelBg->setLocalZOrder(-2);
    auto* cloud = layout::seekWidget<Node>(_root.get(), "nodeCloud");
    auto cloudAni = layout::LayoutLoader::createTimeline(kCloudLayout);
    cloud->runAction(cloudAni);
    cloudAni->play("ani", true);
    for (int i = 1; i <= kBirds; ++i) {
        auto* bird = layout::seekWidget<Node>(_root.get(), "nodeBird_" + std::to_string(i));
        auto birdAni = layout::LayoutLoader::createTimeline(kBirdLayout);
        bird->runAction(birdAni);
        birdAni->gotoFrameAndPlay(2 * i, true);
    }

    auto* trumpetPos = layout::seekWidget<Node>(_root.get(), "Trumpet_pos");
    Utility::replaceNodeByName(trumpetPos, "trumpetPanel", 0, [] { return core::RefPtr<Node>(LayerTrumpet::create()); });

    _upperPanel = layout::seekWidget<Node>(_root.get(), "upper_panel");
    _upperPanel->setLocalZOrder(1);
    auto head = Utility::replaceNodeByName(_upperPanel, "panelHead", 0, [] { return core::RefPtr<Node>(HeadInfoLayer::create()); });
    _panelHead = static_cast<HeadInfoLayer*>(head.get());
    setUserHead();

    _wealth = std::make_unique<NodeAmount>(layout::seekWidget<Node>(_upperPanel, "wealth_bg_img"));
    _gold = std::make_unique<NodeAmount>(layout::seekWidget<Node>(_upperPanel, "gold_bg_img"));
    Utility::addClickEventForChild(_upperPanel, "add_wealth_btn", [this] { showShopLayer(2); });
    Utility::addClickEventForChild(_upperPanel, "add_gold_btn", [this] { showShopLayer(1); });

    _backBtn = layout::seekWidget<ui::Widget>(_root.get(), "back_btn");
    _backBtn->addClickEventListener([this](core::Ref*) {
        if (_backRunsStep)
            onBtnBackCallBack();
        else
            onBtnBack();
    });
    _backBtn->setVisible(!_isMainScene);
    _belowPanel = layout::seekWidget<Node>(_root.get(), "below_panel");
    auto* quickStart = layout::seekWidget<ui::Widget>(_belowPanel, "btnQuickStart");
    quickStart->addClickEventListener([this](core::Ref*) { onBtnQuickStart(_quickStartGameId); });
    quickStart->setScale(quickStart->getScale() * screen.width / Director::kDesignWidth);

    _nodeAdsPlace = layout::seekWidget<Node>(_root.get(), "nodeAds");
    _nodeGameTreePlace = layout::seekWidget<Node>(_root.get(), "nodeGameTree");
    _panelMiddle = layout::seekWidget<Node>(_root.get(), "panelMiddle");

    Utility::registerKeyboardEventListener(this, [this](KeyCode key, Event*) { onKeyReleased(key); });
}

void HallScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kQuickStartFrames);
}

// ---- entry and exit ----

void HallScene::onEnter() {
    Scene::onEnter();
    runtime::WaitingLayer::show(false);
    core::WeakRef<HallScene> self(this);
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_SIGN_IN_INFO, this, [self](bool ok, const core::Value& reply) {
        if (auto scene = self.lock()) scene->handleSignInInfo(ok, reply.json());
    });
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_INQUIRE_USER_INFO, this, [self](bool ok, const core::Value& reply) {
        if (auto scene = self.lock()) scene->handleRequstUserInfo(ok, reply.json());
    });
    if (IsSunvaleNewVersion && theSunvaleApiEventMgr) {
        theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_UPDATE_ACCOUNT, this, [self](bool ok, const core::Value& reply) {
            if (auto scene = self.lock()) scene->handleUpdateAccount(ok, reply.json());
        });
        theSunvaleApiEventMgr->requestUpdateAccount();
        auto table = theSunvaleConfig ? theSunvaleConfig->SignInConfig() : nullptr;
        if (table) theSunvaleApiEventMgr->requstSignInInfo(core::Value(core::jsonInt(core::member(*table, "signInClassId"))));
    }

    const std::pair<int, std::function<void(const core::Args&)>> events[] = {
        {E::EVENT_PLAZA_INIT_FINISHED, [this](const core::Args&) { handlePlazaInitFinished(); }},
        {E::EVENT_RECEIVE_GAME_TREE_BEFORE, [this](const core::Args&) { handleReceiveGameTreeBefore(); }},
        {E::EVENT_USER_UPDATE, [this](const core::Args&) { onUserUpdate(); }},
        {E::EVENT_RECEIVE_GAME_TREE, [this](const core::Args&) { handleReceiveGameTree(); }},
        {E::EVENT_UPDATE_ARISTOCRAT_INFO,
         [this](const core::Args& v) { handleRequestVipInfo(core::arg(v, 0).toInt(), core::arg(v, 1).toText()); }},
    };
    for (const auto& [id, handler] : events) Utility::registerHallEvent(id, this, handler);
    // A bank layer may have taken the plaza's bank-login answers; the hub gets them back.
    runtime::thePlazaSession->RegisterScriptHandler(runtime::PlazaSessionEventType::EVENT_LOGIN_BANK, [](const core::Args& v) {
        hall::theHallEventMgr->runtimeBridge().onLoginBank(v);
    });

    runtime::theRoomController->Reset();
    runtime::theGameAppRuntime->_Reset();
    HallInit::addNeritSearchPath();
    GameSoundMgr::playBackSnd(kMusic);

    auto* data = hall::theHallDataMgr;
    data->mobilePhone = Utility::getMobileInfo(true);
    if (_panelHead) _panelHead->updateUserInfo();
    queryUserInfo();
    updateVipInfo();

    const bool onlyGame = hall::theConfigMgr->IsOnlyGame();
    if (onlyGame || _isRoomEntry) {
        if (_isRoomEntry) {
            _isMainScene = false;
            setUserHead();
        }
        clearExclusiveRoom();
        initRoomLayer(true);
        playRoomLayerAni();
    } else if (!data->lastRoom.empty()) {
        enterToLastRoom();
    } else if (data->isBackToMain || hall::theConfigMgr->isZephClient()) {
        clearGameTrees();
        clearAds();
        createAds();
        createGameTrees(nullptr);
    }
    showKickBox();
    if (theSunvaleApiEventMgr) theSunvaleApiEventMgr->requstUserInfo();
    scheduleOnce([this](double) { initPopouts(); }, kPopoutDelay, "initPopouts");
    initBtns();
    playEnterAni();
    if (data->verifyRealAuthName) onRealAuthName();
    onplazaMessage();
    data->runningScene = "hallScene";
}

void HallScene::onExit() {
    if (theSunvaleApiEventMgr) {
        theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_INQUIRE_USER_INFO, this);
        theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_SIGN_IN_INFO, this);
        theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_UPDATE_ACCOUNT, this);
    }
    GameSoundMgr::pauseBackSnd();
    Scene::onExit();
}

void HallScene::handleUpdateAccount(bool ok, const core::Json& reply) {
    if (hall::account::replySucceeded(ok, reply))
        _guestCard->store({core::jsonText(core::member(reply, "UserName")), core::jsonText(core::member(reply, "PassWord"))});
    const int64_t today = TimeHelper::localDate(core::theClock().epochSeconds());
    const auto& me = *runtime::theMyself;
    if (!_guestCard->shouldShow(today, me.GetLoginType() == hall::ServiceString::GlobalDef::LOGIN_T_GUEST, me.IsBindMobile())) return;
    _guestCard->markShown(today);
    auto* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto card = LayerBase::create<LayerAccountInfo>({}, *_guestCard->credentials(), _guestCard->file());
    scene->addChild(card.get());
    card->show();
}

// The channel table's rows (already filtered by channel, platform and user
// kind) in their lists; every row whose VIP limit the user does not pass is
// left out, wherever it stands.
void HallScene::initBtns() {
    std::vector<ui::ListView*> lists;
    for (int i = 1; i <= kButtonLists; ++i) {
        auto* list = layout::seekWidget<ui::ListView>(_root.get(), "listviewBtns" + std::to_string(i));
        list->setLocalZOrder(1);
        list->removeAllItems();
        lists.push_back(list);
    }
    auto table = theSunvaleConfig ? theSunvaleConfig->ChannelConfig() : nullptr;
    const core::Json& rows = table ? core::member(*table, "BtnConfig") : core::Json();
    for (const auto& row : rows.is_array() ? rows : core::Json::array()) {
        const core::Json& limit = core::member(row, "vipLevelLimit");
        if (limit.is_number() && !ConfigFilter::isVaildVipLevel(core::jsonInt(limit))) continue;
        const int64_t pos = core::jsonInt(core::member(row, "pos"));
        if (pos < 1 || pos > kButtonLists) continue;
        auto button = BtnBase::make(core::jsonText(core::member(row, "btnType")));
        if (!button) continue;
        // List 1 is laid out turned round (it fills from the right); its buttons turn back upright.
        if (pos == 1) button->setRotation(180);
        lists[static_cast<size_t>(pos - 1)]->pushBackCustomItem(button.get());
    }
    for (int i = 0; i < 4; ++i) Utility::alignItemsAverageInListview(lists[static_cast<size_t>(i)]);
    // A single button of list 3 stands in its middle.
    ui::ListView* third = lists[2];
    if (!_thirdListHomeX) _thirdListHomeX = third->getPositionX();
    third->setPositionX(*_thirdListHomeX);
    if (third->getItemCount() == 1)
        third->setPositionX(*_thirdListHomeX + third->getContentSize().width / 2 -
                            third->getItems().front()->getContentSize().width / 2);
}

// ---- the pop-up queue, the sign-in prompt and the first-login intro ----

bool HallScene::isNeedAddToPopout() {
    const bool windows = Application::getInstance()->getTargetPlatform() == Application::Platform::OS_WINDOWS;
    const std::string channel = hall::theVexoAppHelper->getAppChannel();
    return windows && (channel == "release" || channel == "bdjj") && hall::theConfigMgr->isZephClient();
}

void HallScene::initPopouts() {
    auto table = theSunvaleConfig->PopoutConfig();
    if (!table || !core::jsonTruthy(core::member(*table, "isShowPopout"))) return;
    if (hall::theHallDataMgr->noShowPopout.value_or(false)) return;
    if (core::jsonTruthy(core::member(*table, "isDayControl")) && !core::jsonTruthy(core::member(*table, "isShowTady")))
        return;
    auto queue = NodePopout::create();
    NodePopout* node = queue.get();
    const core::Json& rows = core::member(*table, "PopoutLayer");
    for (const auto& row : rows.is_array() ? rows : core::Json::array()) {
        if (!core::jsonTruthy(core::member(row, "isShow"))) continue;
        const std::string layerName = core::jsonText(core::member(row, "layer"));
        const core::Json& page = core::member(row, "pageId");
        const int64_t pageId = page.is_number() ? core::jsonInt(page) : 1;
        node->enterQueue([node, layerName, pageId]() -> core::Value {
            auto layer = makeLobbyLayer(layerName);
            if (!layer) return {};
            layer->setPopoutLayer();
            node->addChild(layer.get());
            layer->showWith({pageId});
            return core::Value(layer);
        });
    }
    if (auto intro = _intro.lock()) node->waitFor(intro.get());
    _popouts = node;
    if (auto* scene = director()->getRunningScene()) scene->addChild(queue.get(), kPopoutZ);
}

void HallScene::handleSignInInfo(bool ok, const core::Json& reply) {
    if (!ok || !core::jsonTruthy(core::member(reply, "IsSuccess"))) return;
    if (hall::theVexoAppHelper->getAppChannel() == "appstore") return;
    const core::Json& dates = core::member(reply, "SignInDates");
    const int64_t last = dates.is_array() && !dates.empty() ? core::jsonInt(dates.back()) : 0;
    if (TimeHelper::localDate(last) == TimeHelper::localDate(core::jsonInt(core::member(reply, "Today")))) return;
    GameEvents::triggerEventShowSignInTip();
    if (isNeedAddToPopout()) {
        if (auto table = theSunvaleConfig->PopoutConfig()) PopoutConfig::setLayerShow(*table, "LayerSignIn", true);
    } else {
        openLobbyLayer("LayerSignIn");
    }
}

// The intro's key is stored only when the intro is shown or queued on a row
// of the pop-up table, so that a table without its row does not lose it for good.
void HallScene::handleRequstUserInfo(bool ok, const core::Json& reply) {
    if (!ok || !core::jsonTruthy(core::member(reply, "IsSuccess")) || !core::jsonTruthy(core::member(reply, "IsFirstLogin")))
        return;
    const core::Json& package = core::member(reply, "RegisterPkgId");
    if (package.is_number() && core::jsonInt(package) == 0) return;
    auto* storage = engine::UserDefault::getInstance();
    const std::string key = LayerSail::firstLoginKey();
    if (storage->getBoolForKey(key, false)) return;
    if (isNeedAddToPopout()) {
        auto table = theSunvaleConfig->PopoutConfig();
        if (!table || !PopoutConfig::hasLayer(*table, "LayerSail")) return;
        storage->setBoolForKey(key, true);
        PopoutConfig::setLayerShow(*table, "LayerSail", true);
        return;
    }
    // The intro comes before the queue: over it, with the queue waiting,
    // unless the queue has a dialog up already (then the intro waits under it).
    auto intro = LayerSail::create();
    auto queue = _popouts.lock();
    const bool queueFirst = queue && queue->getParent() && queue->hasOpened();
    if (queue && !queueFirst) queue->waitFor(intro.get());
    if (queueFirst)
        queue->getParent()->addChild(intro.get(), kPopoutZ - 1);
    else
        addChild(intro.get(), kPopoutZ + 1);
    _intro = intro;
    intro->show();
}

// ---- levels ----

runtime::GameTreeNode* HallScene::currentStackEntry() const {
    return _previousTreeNode.empty() ? nullptr : _previousTreeNode.back().get();
}

std::optional<int64_t> HallScene::firstChildData(const runtime::GameTreeNode* node) {
    runtime::GameTreeNode* first = node ? node->GetChild(0) : nullptr;
    if (!first) return std::nullopt;
    return first->GetData();
}

void HallScene::mirrorPosition() {
    hall::theHallDataMgr->previousTreeNode = _previousTreeNode;
    hall::theHallDataMgr->currentScene = _currentScene;
}

void HallScene::enterToRoom(runtime::GameTreeNode* treeNode, std::optional<int64_t> gameId, bool isFastStart) {
    auto* data = hall::theHallDataMgr;
    core::RefPtr<runtime::GameTreeNode> node(treeNode);
    data->lastRoom = hall::LastRoom{};
    data->lastRoom.isFastStart = true;
    data->lastRoom.isRoom = false;
    _isMainScene = false;
    setAdsIsMainScene();
    if (isFastStart) {
        data->lastRoom.gameId = gameId;
        data->lastRoom.gameTree = currentStackEntry();
        mirrorPosition();
        return;
    }
    data->lastRoom.isFastStart = false;
    setUserHead();
    playEnterAni();
    clearGameTrees();
    data->lastRoom.gameId = gameId;
    data->lastRoom.gameTree = node;
    _backRunsStep = true;
    if (gameId && *gameId == kFixedGameId) {
        clearAds();
        bindQuickStart(kFixedGameId);
        initRoomLayer(true);
        playRoomLayerAni();
    } else if (gameId) {
        clearAds();
        initRoomLayer(false, node.get(), gameId);
        playRoomLayerAni();
        bindQuickStart(*gameId);
    } else {
        ++_currentScene;
        createGameTrees(node.get());
        if (auto first = firstChildData(node.get())) bindQuickStart(*first);
        data->lastRoom.gameId = firstChildData(node.get());
    }
    if (_roomLayer) {
        ++_currentScene;
        data->lastRoom.isRoom = true;
    }
    _previousTreeNode.push_back(node);
    mirrorPosition();
}

void HallScene::onBtnBackCallBack() {
    auto* data = hall::theHallDataMgr;
    if (!_previousTreeNode.empty()) _previousTreeNode.pop_back();
    --_currentScene;
    data->isBackToMain = false;
    if (_currentScene <= 1) {
        _isMainScene = true;
        data->isBackToMain = true;
    }
    clearGameTrees();
    if (!_isMainScene) {
        clearAds();
        createAds();
    } else if (!_nodeAds) {
        createAds();
    }
    setAdsIsMainScene();
    runtime::GameTreeNode* entry = currentStackEntry();
    if (auto first = firstChildData(entry)) bindQuickStart(*first);
    playEnterAni();
    setUserHead();
    clearExclusiveRoom();
    createGameTrees(entry);
    mirrorPosition();
    data->lastRoom.isRoom = false;
    data->lastRoom.gameTree = entry;
    data->lastRoom.gameId = firstChildData(entry);
}

namespace {
// The Zeph edition's hall scene, by its registry name.
constexpr const char* kZephHallScene = "HallScene";
}  // namespace

void HallScene::onBtnBack() {
    if (!_isMainScene) {
        if (_isRoomEntry) {
            // Back to the hall's own list: the hall must not reopen this lobby as
            // its last room, and the Zeph edition's hall is its own scene.
            hall::theHallDataMgr->lastRoom.clear();
            if (hall::theConfigMgr->isZephClient())
                hall::theHallDataMgr->CustomScene = std::string(kZephHallScene);
            else
                hall::theHallDataMgr->CustomScene.reset();
            runtime::thePlazaController->swithToHallScene();
        } else {
            onBtnBackCallBack();
        }
        return;
    }
    using P = Application::Platform;
    const P platform = Application::getInstance()->getTargetPlatform();
    if (platform == P::OS_ANDROID || platform == P::OS_WINDOWS) logEvent(ANALYTICS_EVENT_ID_CLOSE, "hall_scene");
    runtime::theAppDelegateBase->tryClose();
}

void HallScene::onKeyReleased(KeyCode key) {
    if (key == KeyCode::KEY_BACK) onBtnBack();
}

// The stored position is found again in the tree of now; what it no longer
// has is dropped, and a room whose node is gone is not reopened.
void HallScene::enterToLastRoom() {
    auto* data = hall::theHallDataMgr;
    _currentScene = data->currentScene;
    _previousTreeNode = data->previousTreeNode;
    resolveTreeNodes(_previousTreeNode);
    data->lastRoom.gameTree = resolveTreeNode(data->lastRoom.gameTree.get());
    _isMainScene = _currentScene <= 1;
    setUserHead();
    _backRunsStep = true;
    if (data->lastRoom.gameId) bindQuickStart(*data->lastRoom.gameId);
    if (data->lastRoom.isRoom.value_or(false)) {
        clearExclusiveRoom();
        if (data->lastRoom.gameId == kFixedGameId)
            initRoomLayer(true);
        else if (data->lastRoom.gameTree)
            initRoomLayer(false, data->lastRoom.gameTree.get(), data->lastRoom.gameId);
        playRoomLayerAni();
        return;
    }
    clearAds();
    clearGameTrees();
    createAds();
    createGameTrees(_isMainScene ? nullptr : currentStackEntry());
}

runtime::GameTreeNode* HallScene::findGameTreeById(runtime::GameTreeNode* node, int64_t id) {
    if (!node) return nullptr;
    if (node->GetData() == id) return node;
    for (int64_t i = 0; i < node->GetChildCount(); ++i)
        if (auto* hit = findGameTreeById(node->GetChild(i), id)) return hit;
    return nullptr;
}

void HallScene::initRoomLayer(bool isFixed, runtime::GameTreeNode* treeNode, std::optional<int64_t> gameId) {
    if (isFixed) {
        runtime::GameTreeNode* root = runtime::theObjectMgr->GetGameTreeRoot();
        runtime::GameTreeNode* node = findGameTreeById(root, kFixedGameId);
        if (!node) {
            if (root) GC_LOG("{} {}", kNoFixedTree, kFixedGameId);
            return;
        }
        _gameTree = node;
        showRoomLayer(LayerRoom::create(node, true, node->GetData()).get());
        return;
    }
    showRoomLayer(LayerRoom::create(treeNode, false, gameId.value_or(0)).get());
}

void HallScene::showRoomLayer(LayerRoom* layer) {
    const Size screen = screenSize();
    layer->setPosition(screen.width / 2, screen.height / 2);
    _root->addChild(layer, -1);
    _roomLayer = layer;
}

void HallScene::clearExclusiveRoom() {
    if (!_roomLayer) return;
    _roomLayer->removeFromParent();
    _roomLayer = nullptr;
}

void HallScene::clearAds() {
    if (!_nodeAds) return;
    _nodeAds->removeFromParent();
    _nodeAds = nullptr;
}

void HallScene::clearGameTrees() {
    if (!_nodeGameTree) return;
    _nodeGameTree->removeFromParent();
    _nodeGameTree = nullptr;
}

void HallScene::createAds() {
    auto ads = NodeAdvertis::create();
    ads->setIsMainScene(_isMainScene);
    ads->setPosition(_nodeAdsPlace->getPosition());
    _panelMiddle->addChild(ads.get());
    _nodeAds = ads.get();
}

void HallScene::createGameTrees(runtime::GameTreeNode* levelNode) {
    auto view = NodeGameTree::create(
        [this](runtime::GameTreeNode* node, std::optional<int64_t> gameId, bool fast) { enterToRoom(node, gameId, fast); },
        levelNode, &_previousTreeNode);
    view->setPosition(_nodeGameTreePlace->getPosition());
    _nodeGameTree = view.get();
    _panelMiddle->addChild(view.get());
}

void HallScene::setUserHead() {
    if (_panelHead) {
        auto table = theSunvaleConfig ? theSunvaleConfig->ChannelConfig() : nullptr;
        const bool showHead = table && core::jsonTruthy(core::member(*table, "isShowUserChatHead"));
        _panelHead->setVisible(showHead && _isMainScene);
    }
    if (_backBtn) _backBtn->setVisible(!_isMainScene);
}

void HallScene::setAdsIsMainScene() {
    if (_nodeAds) _nodeAds->setIsMainScene(_isMainScene);
}

void HallScene::showShopLayer(int64_t pageId) { runLobbyAction(kShowShopPage, {core::Value(pageId)}); }

// ---- quick start ----

void HallScene::onBtnQuickStart(int64_t gameId) {
    logEvent(ANALYTICS_EVENT_ID_QUICK_START_BTN_CLICKED, "room_scene");
    runtime::thePlazaController->setSelectGameId(gameId);
    auto openMiniHall = [gameId] {
        logEvent(ANALYTICS_EVENT_ID_CREATE_BOX, "hall_scene");
        showHallScreen("GameBoxMiniHallLayer", {core::Value(gameId)});
    };
    if (_roomLayer) {
        if (_roomLayer->getIsGameBox()) {
            openMiniHall();
            return;
        }
    } else if (_nodeGameTree) {
        const auto& infos = _nodeGameTree->getTreeNodeInfo();
        auto it = infos.find(gameId);
        if (it != infos.end() && it->second.isBox) {
            openMiniHall();
            return;
        }
        if (it != infos.end() && it->second.isMatch) {
            showHallScreen("MatchScene", {core::Value(it->second.treeNode.get())});
            return;
        }
    }
    ClientLogic::excuteUrlCmd(kGotoGame + std::to_string(gameId));
}

// ---- animations ----

void HallScene::playEnterAni() {
    auto bounce = [](Node* node, const Vec2& away) {
        if (!node) return;
        node->runAction(Sequence::create(MoveBy::create(kPanelMove, away), MoveBy::create(kPanelMove, Vec2(-away.x, -away.y))));
    };
    bounce(_upperPanel, Vec2(0, _upperPanel->getContentSize().height));
    bounce(_belowPanel, Vec2(0, -_belowPanel->getContentSize().height));
    auto* list = layout::seekWidget<ui::ListView>(_root.get(), "listviewBtns5");
    bounce(list, Vec2(list->getContentSize().width, 0));
}

void HallScene::playRoomLayerAni() {
    if (!_roomLayer) return;
    const Size screen = screenSize();
    _roomLayer->setCascadeOpacityEnabled(true);
    _roomLayer->setOpacity(0);
    _roomLayer->setPosition(screen.width * 0.65, screen.height / 2);
    _roomLayer->runAction(Spawn::create(MoveTo::create(kRoomArrival, Vec2(screen.width / 2, screen.height / 2)),
                                        FadeIn::create(kRoomArrival)));
}

// ---- scene events ----

void HallScene::handleReceiveGameTreeBefore() {
    clearExclusiveRoom();
    clearGameTrees();
    clearAds();
}

void HallScene::handleReceiveGameTree() {
    runtime::WaitingLayer::show(false);
    auto* data = hall::theHallDataMgr;
    const bool onlyGame = hall::theConfigMgr->IsOnlyGame();
    // A tree that arrives without the notice before it still replaces what is shown.
    handleReceiveGameTreeBefore();
    if (onlyGame || _isRoomEntry) {
        if (_isRoomEntry) {
            _isMainScene = false;
            setUserHead();
        }
        initRoomLayer(true);
        playRoomLayerAni();
    } else if (!data->lastRoom.empty()) {
        enterToLastRoom();
    } else {
        createAds();
        createGameTrees(nullptr);
    }
}

void HallScene::handlePlazaInitFinished() {
    queryUserInfo();
    if (_panelHead) _panelHead->updateUserInfo();
    updateVipInfo();
}

void HallScene::queryUserInfo() {
    _wealth->setAmount(runtime::theMyself->GetWealth());
    _gold->setAmount(runtime::theMyself->GetGold());
}

void HallScene::onUserUpdate() {
    auto* me = runtime::theMyself;
    namespace U = NeritServiceString::UpdateDefine;
    if (me->IsFieldUpdate(U::USER_FIELD_WEALTH)) _wealth->setAmount(me->GetWealth());
    if (me->IsFieldUpdate(U::USER_FIELD_GOLD)) _gold->setAmount(me->GetGold());
}

void HallScene::handleRequestVipInfo(int64_t schemeId, const std::string& levels) {
    if (schemeId != 1) return;
    updateVipInfo();
    if (!levels.empty()) handleVipUpgrade(levels);
}

void HallScene::updateVipInfo() {
    const bool wasFrozen = _vipInfo.isFrozen;
    _vipInfo = Utility::getSelfVipInfo();
    auto* data = hall::theHallDataMgr;
    if (data->showVipFrozenTip && _vipInfo.isFrozen) {
        MsgBoxLayer::showVipFrozenTip();
        data->showVipFrozenTip = false;
    }
    if (wasFrozen && !_vipInfo.isFrozen) MsgBoxLayer::showVipThawTip();
}

void HallScene::handleVipUpgrade(const std::string& levels) {
    const auto n = static_cast<int64_t>(Utility::splitStr(levels, ",").size());
    const int64_t level = _vipInfo.level;
    auto* scene = director()->getRunningScene();
    if (scene) scene->addChild(LayerVipUpgrade::create(level - n + 1, level).get());
}

// The page's address is the hall's setting; the app secret never goes into it.
void HallScene::onRealAuthName() {
    auto* data = hall::theHallDataMgr;
    if (data->isNeedRealAuthName.value_or(false)) return;
    data->isNeedRealAuthName = true;
    hall::theHallEventMgr->openRealNamePage();
}

void HallScene::onplazaMessage() {
    auto* data = hall::theHallDataMgr;
    if (!data->plazaMessage || !data->plazaMessage->is_array()) return;
    core::Json kept = core::Json::array();
    for (const auto& msg : *data->plazaMessage) {
        if (core::jsonInt(core::member(msg, "msgType"), -1) == 0 && core::jsonInt(core::member(msg, "msgFlag")) == 1)
            runtime::MessageBoxLayer::show(core::jsonText(core::member(msg, "msg")));
        else
            kept.push_back(msg);
    }
    *data->plazaMessage = std::move(kept);
}

void HallScene::showKickBox() {
    auto* data = hall::theHallDataMgr;
    if (!data->isKickByNerit.value_or(false)) return;
    runtime::MessageBoxLayer::show(kKickedText, hall::HallConstants::MSGBOX_TYPE_OK);
    data->isKickByNerit = false;
}

}  // namespace marlinor
