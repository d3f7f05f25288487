// The hall scene's life, its hub events and where each of its entries leads:
// rooms, matches, the game box, quick start, adverts; and the check that takes
// off expired equipment when the game profile arrives.
#include "hall/uibehave_3/ui/lobby/HallScene.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Application.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prompts/DownloadProgressLayer.h"
#include "hall/uibehave_3/ui/lobby/HeadInfoLayer.h"
#include "hall/uibehave_3/ui/gamebox/RoomScene.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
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

using engine::ui::Widget;

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// Takes nodes straight from a create call or createScreen, so null (an unregistered screen, for
// instance) is accepted and does nothing. When no scene is running the node is simply not shown.
void addToRunningScene(const core::RefPtr<engine::Node>& node) {
    if (!node) return;
    if (auto* scene = director()->getRunningScene()) scene->addChild(node);
}

}  // namespace

// ---------------------------------------------------------------------------
// Life cycle and events

void HallScene::onEnter() {
    // Past the base call the scene does nothing unless its widgets stand: onExit empties it and
    // clears _built, so entering the same object again without a rebuild stops here. Handlers are
    // registered before the controller calls, so an event one of them raises already finds the
    // scene listening.
    engine::Scene::onEnter();
    if (!_built) return;
    registerEvents();
    runtime::thePlazaController->updateGameData(410);
    runtime::theRoomController->Reset();
    runtime::theGameAppRuntime->_Reset();
    // If the plaza finished initialising before this scene came up, plazaReady runs directly
    // instead of waiting for the event. Otherwise the waiting layer goes up only when there is no
    // reconnect count or it reads -1; handlePlazaInitFinished takes it down.
    if (runtime::thePlazaController->isPlazaInitFinished()) {
        plazaReady();
    } else if (!runtime::thePlazaController->hasReconnectTimes() ||
               runtime::thePlazaController->getReconnectTimes() == -1) {
        runtime::WaitingLayer::show(true);
    }
    if (theConfigMgr->IsOnlyGame()) {
        showOnlyGame();
        return;
    }
    initGameList();
    // A remembered room reopens its room list instead of leaving the player on the top level.
    // gameId is optional, hence the second test before it is dereferenced. initGameList has
    // already run, so the game page lies ready, though hidden, beneath the list.
    if (!theHallDataMgr->lastRoom.empty() && theHallDataMgr->lastRoom.gameId) {
        _gamePanel->setVisible(false);
        // Must come before the transition: _childLayer.get() is read when that call's arguments
        // are evaluated, so the list has to be in place by then. showOnlyGame and onGameClick rely
        // on the same order.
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
    theAudioMgr->playBGM();
    theHallEventMgr->sendUiHandler(HallEventType::EVENT_SWITCH_HALL_SCENE);
}

// Lets go of the template widgets, the mask, the open list and the buttons awaiting updates, then
// runs the base exit and empties the scene. _built turns false because the widgets are gone;
// onEnter and the handler that clears the game panel both test it.
void HallScene::onExit() {
    _gameScrollViewListExample = nullptr;
    _pageExample = nullptr;
    _gamePageExample = nullptr;
    if (_maskLayer) _maskLayer->removeFromParent();
    _maskLayer = nullptr;
    _childLayer = nullptr;
    _updateGames.clear();
    engine::Scene::onExit();
    removeAllChildren();
    _built = false;
}

void HallScene::registerEvents() {
    auto reg = [this](int id, UiHandler handler) { theHallEventMgr->registerUiHandler(id, this, std::move(handler)); };
    reg(HallEventType::EVENT_PLAZA_INIT_FINISHED, [this](const core::Args&) { handlePlazaInitFinished(); });
    // Works as a pair with the next event: this one empties the game panel before the new tree,
    // and handleReceiveGameTree fills it again. Without a built scene there is no panel to empty.
    reg(HallEventType::EVENT_RECEIVE_GAME_TREE_BEFORE, [this](const core::Args&) {
        if (_built) _gamePanel->removeAllChildren();
    });
    reg(HallEventType::EVENT_RECEIVE_GAME_TREE, [this](const core::Args&) { handleReceiveGameTree(); });
    reg(HallEventType::EVENT_USER_UPDATE, [this](const core::Args&) { onUserUpdate(); });
    reg(HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, [this](const core::Args& v) { onGameAppUpdateStatusChanged(v); });
    // The value sent becomes the back-key state, 1 when none is given. onKeyBack ignores the key
    // while it is 2, so this is how a closing list hands the key back to the hall.
    reg(HallEventType::EVENT_ROOM_BACK_HALL, [this](const core::Args& v) { _stepClose = static_cast<int>(core::arg(v, 0).toInt(1)); });
    reg(HallEventType::EVENT_QUERY_ROOMS_OPENED, [this](const core::Args&) { onQueryRoomsOpend(); });
    reg(HallEventType::EVENT_USING_PICTURE_FRAME, [this](const core::Args& v) {
        if (_headPanel) _headPanel->useHeadPicture(core::arg(v, 0).toInt());
    });
    reg(HallEventType::EVENT_UNUSING_PICTURE_FRAME, [this](const core::Args&) {
        if (_headPanel) _headPanel->unUseHeadPicture();
    });
    // The first value is a result code: 0 clears the failure mark and anything else sets it.
    reg(HallEventType::EVENT_EQUIP_SLOT_UNWIELD, [this](const core::Args& v) { _unwieldFailed = core::arg(v, 0).toInt() != 0; });
    reg(HallEventType::EVENT_GET_GAME_EXTEND_DATA, [this](const core::Args&) { updateEquipInfo(); });
}

void HallScene::handlePlazaInitFinished() {
    if (runtime::thePlazaController->isPlazaInitFinished()) {
        runtime::WaitingLayer::show(false);
        // The dialogs are gathered first and removed afterwards, because removeFromParent changes
        // the child list that the first loop is walking. The RefPtr copies also keep each dialog
        // alive until its removal is done.
        std::vector<core::RefPtr<engine::Node>> dialogs;
        for (const auto& child : getChildren())
            if (child->getName() == "DialogBase") dialogs.push_back(child);
        for (const auto& d : dialogs) d->removeFromParent();
    }
    plazaReady();
}

// Reached from onEnter when the plaza is already up and from the init event otherwise, so it must
// bear running more than once in the scene's life.
void HallScene::plazaReady() {
    updateUserInfo();
    theVexoApiRequest->requestUserPurchaseCountCheck(
        core::Value(core::member(theConfigMgr->getFirstRechargeJson(), "id")));
    theHallDataMgr->checkMatchRoomTimerLayer();
}

void HallScene::handleReceiveGameTree() {
    if (theConfigMgr->IsOnlyGame()) {
        showOnlyGame();
        // In single-game mode the pop-ups are started here, because entryFinished leaves them out
        // in that mode.
        theHallEventMgr->PopUpEvent();
        return;
    }
    initGameList();
}

// Single-game mode skips the game page and opens the configured game's room list with its back
// button hidden. Only direct children of the root are searched. With no tree yet, or no matching
// child, nothing is shown; handleReceiveGameTree calls this again when a tree arrives.
void HallScene::showOnlyGame() {
    runtime::GameTreeNode* root = runtime::theObjectMgr->GetGameTreeRoot();
    const int64_t gameId = theConfigMgr->GetGameId();
    for (int64_t i = 0; root && i < root->GetChildCount(); ++i) {
        runtime::GameTreeNode* child = root->GetChild(i);
        if (child->GetData() != gameId) continue;
        openRoomList(gameId, child, true);
        _gamePanel->setVisible(false);
        runUpDownAniAndAddChild({_belowPanel, _headPanel, _childLayer.get()}, {}, nullptr, _childLayer.get(),
                                [this] { entryFinished(); });
    }
}

// Passed as the callback of the entry transitions, so it runs at their turn, when the lists have
// been applied. The last-scene setting is written only when it differs, which spares a write on
// each normal entry.
void HallScene::entryFinished() {
    if (theConfigMgr->_lastHallScene != ConfigHallSceneType::NORMAL_HALL_SCENE) {
        theConfigMgr->_lastHallScene = ConfigHallSceneType::NORMAL_HALL_SCENE;
        theConfigMgr->writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LAST_HALL_SCENE);
    }
    if (_maskLayer) _maskLayer->removeFromParent();
    if (!theConfigMgr->IsOnlyGame()) theHallEventMgr->PopUpEvent();
    theHallEventMgr->checkStoreRating();
}

void HallScene::onKeyBack(engine::Event* event) {
    // While a room or match list is open the key is theirs.
    if (_stepClose == 2) return;
    if (event) event->stopPropagation();
    const auto platform = engine::Application::getInstance()->getTargetPlatform();
    if (platform == engine::Application::Platform::OS_ANDROID || platform == engine::Application::Platform::OS_WINDOWS)
        logEvent("close");
    runtime::theAppDelegateBase->tryClose();
}

// ---------------------------------------------------------------------------
// Entries, quick start and adverts

void HallScene::onStationClick(runtime::GameTreeNode* node) {
    // The remainder strips the part above 100000000: a behaviour id of 300041004 gives icon 41004
    // and logs hall_cj_clicked.
    const int64_t icon = iconId(node->GetUiBehaveId());
    if (icon == 41003) logEvent("hall_jd_clicked");
    if (icon == 41004) logEvent("hall_cj_clicked");
    ++_sceneCount;
    click();
    // The new level is listed at the turn of the transition, after this click has returned. The
    // captured reference keeps the node alive until then, even if the game tree is replaced
    // meanwhile.
    core::RefPtr<runtime::GameTreeNode> keep(node);
    runUpDownAniAndAddChild({_belowPanel, _backBtn, _gamePanel}, {_headPanel}, nullptr, _gamePanel,
                            [this, keep] { initGameList(keep.get()); });
}

// First half of entering a room: the node is stored and the open rooms are queried, and
// onQueryRoomsOpend enters when the answer comes. A node without room info counts as game 0. If
// the game needs an update, the button is registered for it and no query is sent.
void HallScene::onRoomClick(runtime::GameTreeNode* node, Widget* btn) {
    click();
    GC_LOG("============>>RoomBtnClick");
    runtime::RoomInfo* info = runtime::theScriptMgr->GetRoomInfoPtr(node);
    const int64_t gameId = info ? info->GetGameId() : 0;
    runtime::thePlazaController->setSelectGameId(gameId);
    if (!theVexoClientLogic->checkUpdateGame(gameId)) {
        registerUpdateButton(gameId, btn);
        return;
    }
    // Stored before the query, since an answer that finds _roomNode empty is ignored.
    _roomNode = node;
    runtime::thePlazaController->queryRoomsOpened(node);
}

void HallScene::onQueryRoomsOpend() {
    // Only a query the scene made itself is answered, once: the node is
    // forgotten as it is used, so one answer never starts two entries.
    if (!_roomNode) return;
    // The local reference keeps the node alive through TryEnterRoom, although the member is
    // already empty.
    auto node = std::move(_roomNode);
    _roomNode = nullptr;
    runtime::theRoomController->TryEnterRoom(node.get());
}

void HallScene::onMatchClick(runtime::GameTreeNode* node) {
    click();
    // An unregistered match screen leaves the hall as it was. Otherwise _childLayer holds the
    // list, and the transition hides the upper and trumpet panels too, which a room list leaves
    // alone.
    auto match = createScreen("MatchScene", {core::Value(node)});
    if (!match) return;
    _childLayer = match;
    _rootUI->addChild(match);
    runUpDownAniAndAddChild({}, {_headPanel, _belowPanel, _upperPanel, _trumpetPanel}, _gamePanel, match.get());
}

void HallScene::onGameBoxClick() {
    click();
    logEvent("goto_gamebox_layer");
    if (theConfigMgr->GetUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE) == UIBehaveType::UI_BEHAVE_SCRIPT) {
        // A node can have only one parent, so the mask is added only while it has none; a second
        // tap would otherwise add it twice.
        if (_maskLayer && !_maskLayer->getParent()) addChild(_maskLayer);
        if (auto scene = createScene("GameBoxHallScene")) director()->replaceScene(scene);
        return;
    }
    ToastLayer::show(std::string(ClientString::STRING_PLEASE_LOOK_FORWARD_TO));
}

// The choices run in order: update the game, start its custom room scene, fast-start a room, and
// last open the room list. A fast-start game for which no room is found falls through to the list,
// as does a game without app info. The selected game id is set before the update check, so it
// holds even when the click ends there.
void HallScene::onGameClick(runtime::GameTreeNode* node, Widget* btn) {
    const int64_t gameId = node->GetData();
    if (gameId == 410) logEvent("hall_wp_clicked");
    if (gameId == 225) logEvent("hall_ed_clicked");
    click();
    GC_LOG("GameBtnClicked {}", gameId);
    runtime::GameAppInfo* info = runtime::thePlazaController->getGameAppInfo(gameId);
    runtime::StrStrMap params{{"GameId", std::to_string(gameId)}};
    if (info) params["GameName"] = info->GetAppName();
    runtime::theAnalyticsMgr->LogEvent("game_btn_clicked", params, "hall_scene", 0);
    runtime::thePlazaController->setSelectGameId(gameId);
    if (!theVexoClientLogic->checkUpdateGame(gameId)) {
        registerUpdateButton(gameId, btn);
        return;
    }
    if (info) {
        if (!info->GetRoomEntry().empty()) {
            runtime::theGameAppRuntime->StartCustomRoomScene(info, node);
            return;
        }
        if (info->IsFastStartApp()) {
            if (runtime::RoomInfo* room = theVexoClientLogic->fastStartGame(node)) {
                runtime::theRoomController->EnterRoom(room);
                return;
            }
        }
    }
    // While a last room is remembered, a click that gets this far opens no list.
    if (!theHallDataMgr->lastRoom.empty()) return;
    openRoomList(gameId, node);
    runUpDownAniAndAddChild({}, {_backBtn, _headPanel}, _gamePanel, _childLayer.get());
}

void HallScene::onQuickStartBtnClickEvent(int64_t gameId, bool isBox) {
    if (gameId <= 0) return;
    if (isBox) {
        click();
        if (auto box = createScreen("GameBoxMiniHallLayer", {core::Value(gameId)})) addChild(box);
        return;
    }
    // Three outcomes: without the client logic the optional is empty and nothing happens; true
    // means the request was taken up; false brings up the download layer for this game.
    const auto started = theVexoClientLogic
                             ? theVexoClientLogic->processAppUrl(fmt::format("rorevira://goto_game?&gameid={}", gameId))
                             : std::optional<bool>();
    if (started && !*started) addToRunningScene(DownloadProgressLayer::create(engine::Color4B{0, 0, 0, 0}, gameId));
}

void HallScene::onAdvertClick(const core::Json& adverts, int index) {
    // Maps both numberings to an array position: index 0 and index 1 give the first advert, index
    // 3 gives position 2. With only two adverts, position 2 fails the range test below and the tap
    // is dropped.
    const size_t at = index <= 0 ? 0 : static_cast<size_t>(index - 1);
    if (!adverts.is_array() || at >= adverts.size()) return;
    const core::Json& advert = adverts[at];
    const int64_t gameId = core::jsonInt(core::member(advert, "gameId"));
    // A game id wins over the screen name, so an advert carrying both starts the game.
    if (gameId > 0) {
        onQuickStartBtnClickEvent(gameId, boxFlag(core::member(advert, "isBox")));
        return;
    }
    const std::string name = core::jsonText(core::member(advert, "advertName"));
    if (name.empty()) return;
    const core::Json& idJson = core::member(advert, "advertId");
    // Only carousel taps pass the id on. An id of 0 counts, while a negative or non-numeric one
    // makes the screen without values. The id goes second, after an empty value, as the screens
    // expect.
    const bool withId = index > 0 && core::jsonNumber(idJson) && *core::jsonNumber(idJson) >= 0;
    core::Args args;
    if (withId) args = {core::Value(), core::Value(core::jsonInt(idJson))};
    // The name only picks a registered screen of the hall.
    if (auto screen = createScreen(name + "Layer", args)) addToRunningScene(screen);
}

// ---------------------------------------------------------------------------
// Equipment expiry

void HallScene::updateEquipInfo() {
    // Works in two passes: the first marks each row as worn, expired or to be taken off, the
    // second acts on the marks. The rows live in the data manager and outlast this call, so old
    // marks are reset before new ones are set.
    const int64_t now = core::theClock().epochSeconds();
    // The expiry of an item the user owns, or nothing (not owned, or never expiring).
    auto expiry = [](int64_t itemId) -> std::optional<int64_t> {
        runtime::UserItem* item = runtime::theMyself->GetItemByID(itemId);
        if (!item) return std::nullopt;
        const std::string text = runtime::thePlazaController->formatTimeToString(item->timeExpired);
        const auto seconds = core::parseNumber(text);
        // Text that is no number, or zero, counts as having no expiry, so such an item is not
        // treated as expired.
        if (!seconds || *seconds == 0) return std::nullopt;
        return static_cast<int64_t>(*seconds);
    };
    for (HeadEquipEntry& e : theHallDataMgr->headEquip) {
        e.unEquip.reset();
        e.imageId.reset();
        const bool worn = runtime::theAppDelegateBase->isItemEquiped(e.id, HallConstants::ITEM_NERIT_HEAD);
        if (auto at = expiry(e.id); at && worn) {
            // The expiry second itself is already too late: with now at 1000, an expiry of 1000
            // takes the frame off and 1001 keeps it.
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
        // A worn expired skin is only taken off in this round. The renewal offer needs isExpire,
        // which is set for skins no longer worn, so it can follow when a later profile arrives.
        if (auto at = expiry(e.id); at && *at <= now) {
            if (worn) e.unEquip = true;
            else e.isExpire = true;
        }
    }
    for (const HeadEquipEntry& e : theHallDataMgr->headEquip) {
        if (e.imageId) {
            if (_headPanel) _headPanel->useHeadPicture(*e.imageId);
            // The rows passed before this one cleared the head picture, and stopping here keeps
            // the later ones from clearing the frame just set.
            break;
        }
        if (e.unEquip) runtime::thePlazaSession->SendEquipSlotUnwield(HallConstants::ITEM_NERIT_HEAD);
        if (_headPanel) _headPanel->unUseHeadPicture();
    }
    for (const BatteryEquipEntry& e : theHallDataMgr->batteryEquip) {
        if (e.unEquip) runtime::thePlazaSession->SendEquipSlotUnwield(HallConstants::ITEM_NERIT_SLOT);
        if (!e.isExpire) continue;
        // Only these two skins have a renewal offer, each with its own saved flag; a false flag
        // means the offer was already made.
        bool* flag = e.id == 41094 ? &theConfigMgr->_isShowMetalSlug : e.id == 41095 ? &theConfigMgr->_isShowStreetFighter : nullptr;
        if (!flag || !*flag) continue;
        const JsonPtr profile = theHallDataMgr->gameData;
        // The amount is read from a field named after the skin, such as extra_gold_amount41094.
        // Without a profile it is 0 and no box appears; exactly 2000000 is enough.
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
    // The id is copied because the callback runs when the box is answered, after the reference to
    // the row may have ended. It does not capture the scene either, so the box does not depend on
    // this one still existing.
    const int64_t itemId = skin.id;
    runtime::MessageBoxLayer::show(
        fmt::format("{}已过期，在此期间炮台共为您额外获得了{}金蛋，是否续费?", skin.name.value_or(skin.displayName), extraWealth),
        HallConstants::MSGBOX_TYPE_OK_CANCEL, [itemId](runtime::MessageBoxLayer* box) {
            if (box->getResult() != HallConstants::MSGBOX_RESULT_OK) return;
            const core::Json& shop = theConfigMgr->getShopBatteryJson();
            if (!shop.is_array()) return;
            for (const core::Json& entry : shop) {
                // The default of -1 keeps shop entries without an imageId from matching. The first
                // match opens the details screen; with no match, OK just closes the matter.
                if (core::jsonInt(core::member(entry, "imageId"), -1) != itemId) continue;
                addToRunningScene(createScreen("DetailsLayer", {core::Value(), core::Value(entry), core::Value("battery")}));
                return;
            }
        });
}

}  // namespace hall
