/*
 * Shows the match rooms as a list and keeps the rows current while the layer is on stage.
 * setTreeNodeInfo turns the node's room children into daemons in theHallDataMgr, sorts that shared
 * list and builds a row for each usable daemon. A row carries its room id, through which events
 * and taps find row and daemon again. create must come before setTreeNodeInfo, since build binds
 * the list and takes the row template. onEnter registers the handlers that repaint parts of a row,
 * and a tap goes to signUp, which signs up through the daemon or opens the game's download.
 */
#include "hall/uibehave_3/ui/gamebox/MatchScene.h"

#include <algorithm>

#include "core/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prompts/DownloadProgressLayer.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/lobby/HeadInfoLayer.h"
#include "hall/uibehave_3/ui/gamebox/MatchTexts.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/ItemPrototype.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/ScriptMgr.h"

namespace hall {

using engine::layout::seekOptionalWidget;
using engine::layout::seekWidget;
using engine::ui::Text;
using engine::ui::Widget;
namespace E = HallEventType;
namespace C = HallConstants;
namespace U = ServiceString::UpdateDefine;

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// Native time as epoch seconds; nothing for "0" or an empty text.
std::optional<int64_t> seconds(int64_t nativeTime) {
    const std::string text = runtime::thePlazaController->formatTimeToString(nativeTime);
    if (text.empty() || text == "0") return std::nullopt;
    return core::Value(text).toInt();
}

// Null for an id without a daemon and also for an entry of another daemon class, since the map
// holds base pointers; callers must test the result.
MatchRoomDaemon* daemonOf(int64_t roomId) {
    auto it = theHallDataMgr->matchRoomDaemonMap.find(roomId);
    return it == theHallDataMgr->matchRoomDaemonMap.end() ? nullptr : dynamic_cast<MatchRoomDaemon*>(it->second.get());
}

// A daemon of another class, or one without room info, keeps stage 0 and start 0, so rowBefore
// treats it as untimed and can still order it by sort value and room id.
match::SortKey sortKeyOf(const MatchRoomDaemonBase& base) {
    auto* d = dynamic_cast<const MatchRoomDaemon*>(&base);
    match::SortKey key{base.getSort(), 0, 0, base.roomId()};
    if (d && d->geRoomInfo()) {
        key.stage = d->getMatchStage();
        // A start that is not set becomes 0, which rowBefore reads as no start time.
        key.startTime = seconds(d->geRoomInfo()->GetValidTime()).value_or(0);
    }
    return key;
}

}  // namespace

// The layer comes back with its widgets bound but without rows; setTreeNodeInfo fills the list.
core::RefPtr<MatchScene> MatchScene::create() {
    auto layer = core::make<MatchScene>();
    layer->setName(kName);
    layer->build();
    return layer;
}

// Binds the raw widget pointers that the other methods use without a null test, so nothing else
// may run before it.
void MatchScene::build() {
    auto root = engine::layout::LayoutLoader::addLayout(this, kLayout, director()->getVisibleSize());
    _root = root.get();
    _backBtn = seekWidget<Widget>(_root, "back_btn");
    _backBtn->addClickEventListener([this](core::Ref*) { onBack(); });
    _wanImg = seekWidget<engine::Node>(_root, "wan_img");
    _yiImg = seekWidget<engine::Node>(_root, "yi_img");
    // Both unit pictures start hidden; showWealth turns on the fitting one when the layer enters.
    _wanImg->setVisible(false);
    _yiImg->setVisible(false);
    auto* add = seekWidget<Widget>(_root, "add_wealth_btn");
    add->setVisible(theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE));
    add->addClickEventListener([this](core::Ref*) {
        runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_RECHARGE), "match_scene", 0);
        theAudioMgr->playClick();
        if (auto shop = HallScene::createScreen("NewShopLayer")) addChild(shop);
    });
    _list = seekWidget<engine::ui::ListView>(_root, "match_list");
    // The list's first item is the template for the rows. The reference is taken before
    // removeAllItems, which ends the list's own hold on it.
    _rowModel = core::RefPtr<Widget>(_list->getItem(0));
    _list->removeAllItems();

    _keyListener = engine::EventListenerKeyboard::create();
    // Acts on the release of the back key and stops the event there, so that listeners further
    // down do not go back a second time for the same key.
    _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        if (key != engine::KeyCode::KEY_BACK) return;
        if (event) event->stopPropagation();
        onBack();
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);
}

// Calling it again rebuilds the rows. A null node adds no daemons but still lists those the store
// already holds.
void MatchScene::setTreeNodeInfo(runtime::GameTreeNode* node) {
    _node = core::RefPtr<runtime::GameTreeNode>(node);
    loadList();
}

// Adds a daemon for each room child, sorts, then rebuilds the rows. The rows come from the whole
// shared list, so daemons added elsewhere show up here as well.
void MatchScene::loadList() {
    if (_node && _node->HasChildren()) {
        for (int64_t i = 0; i < _node->GetChildCount(); ++i) {
            runtime::GameTreeNode* child = _node->GetChild(i);
            // Subcategories and other node types are passed over, as only a room node gets a
            // daemon.
            if (!child || child->GetType() != ServiceString::GameDefine::GTI_ROOM) continue;
            core::RefPtr<runtime::RoomInfo> room(runtime::theScriptMgr->GetRoomInfoPtr(child));
            theHallDataMgr->addMatchRoomDaemon(room, core::RefPtr<runtime::GameTreeNode>(child));
        }
    }
    auto& daemons = theHallDataMgr->matchRoomDaemonList;
    // This sorts the store's own list in place, so its other users see the new order too. The keys
    // are read afresh from the daemons at each comparison, so they reflect the stage and start
    // time of this moment.
    std::stable_sort(daemons.begin(), daemons.end(), [](const auto& a, const auto& b) {
        return match::rowBefore(sortKeyOf(*a), sortKeyOf(*b));
    });
    // The old rows go first, or a second call would list the rooms twice.
    _list->removeAllItems();
    for (const auto& base : daemons) {
        auto* daemon = dynamic_cast<MatchRoomDaemon*>(base.get());
        // fillRow dereferences the room info without a test and signUp needs info and session, so
        // a daemon lacking either gets no row.
        if (!daemon || !daemon->geRoomInfo() || !daemon->getRoomSession()) continue;
        auto row = _rowModel->clone();
        _list->pushBackCustomItem(row);
        fillRow(row.get(), *daemon);
        // Bound to its room, not to a place in the shared list that other screens re-sort.
        const int64_t roomId = daemon->roomId();
        // The tag is the way back from a room id to its row: rowOf compares it with the same cast
        // of the id.
        row->setTag(static_cast<int>(roomId));
        row->setTouchEnabled(true);
        row->addClickEventListener([this, roomId](core::Ref*) { signUp(roomId); });
        // Row and button share one action, so a tap on either starts the sign-up.
        seekWidget<Widget>(row.get(), "sign_btn")->addClickEventListener([this, roomId](core::Ref*) { signUp(roomId); });
    }
}

// Null means the room has no row here, which the event handlers use to ignore rooms that are not
// in this list. A returned row is good only until the next loadList, which removes the rows.
Widget* MatchScene::rowOf(int64_t roomId) const {
    for (auto* row : _list->getItems())
        if (row->getTag() == static_cast<int>(roomId)) return row;
    return nullptr;
}

// Needs a daemon with room info. The show methods called here are the same ones the update events
// use later for single parts of the row.
void MatchScene::fillRow(Widget* row, MatchRoomDaemon& daemon) {
    runtime::RoomInfo& room = *daemon.geRoomInfo();
    // The first name that is not empty wins. With no match name but a stored daemon name "Cup",
    // the row shows "Cup" and the room's plain name is not asked for.
    std::string title = room.GetMatchName();
    if (title.empty()) title = daemon._matchName;
    if (title.empty()) title = room.GetName();
    seekWidget<Text>(row, "match_title")->setString(title);
    // The match dialogs show the title the list shows.
    daemon.setMatchName(title);
    const std::string icon = "images/addin/match/logo/" + std::to_string(room.GetId()) + ".png";
    // Without a logo file for this room id the template's picture stays.
    if (engine::theFileUtils().isFileExist(icon)) seekWidget<engine::ui::ImageView>(row, "game_icon")->loadTexture(icon);
    showCount(row, room.GetMatcherCount());
    showFee(row, room);
    showDate(row, room);
    showSign(row, room);
}

// The count text is optional in the layout, and a row without it is left as it is. The count is
// passed as a number because one event delivers it beside the room info.
void MatchScene::showCount(Widget* row, int64_t count) {
    if (auto* text = seekOptionalWidget<Text>(row, "mather_count_text")) text->setString(std::to_string(count));
}

// Finds the item's name, which feeText cannot look up itself; for the other fee types the name
// stays unset.
void MatchScene::showFee(Widget* row, runtime::RoomInfo& room) {
    std::optional<std::string> item;
    // With the item type the fee value is the item's id. Value 0 skips the lookup, and feeText
    // then gives the free text.
    if (room.GetMatchFeeType() == C::MATCH_FEE_TYPE_ITEM && room.GetMatchFeeValue() != 0) {
        auto* proto = runtime::theObjectMgr->FindItemPrototype(room.GetMatchFeeValue());
        // An unknown item leaves the text as it was.
        if (!proto) return;
        item = proto->name;
    }
    seekWidget<Text>(row, "fee_text")->setString(
        match::feeText(room.GetMatchFeeType(), room.GetMatchFeeValue(), room.GetMatchFeeCount(), item));
}

// When dateText returns nothing the date keeps its former content, while the condition is written
// each time, even as an empty string.
void MatchScene::showDate(Widget* row, runtime::RoomInfo& room) {
    const auto start = seconds(room.GetValidTime());
    const auto end = seconds(room.GetInvalidTime());
    // Today is formatted with the pattern dateText uses for the start, because the two are
    // compared as strings.
    if (auto date = match::dateText(start, end, room.GetMatchStage(), room.GetMatchMode(), core::theClock().dateText("%m月%d日")))
        seekWidget<Text>(row, "data_text")->setString(*date);
    seekWidget<Text>(row, "condition_text")->setString(match::conditionText(room.GetMatchSignMode(), room.GetMatchSignValue(), start));
}

// The signed state comes from the daemon, not from the room info; a room without a daemon counts
// as not signed up.
void MatchScene::showSign(Widget* row, runtime::RoomInfo& room) {
    auto* daemon = daemonOf(room.GetId());
    const bool signedUp = daemon && daemon->isSignedMatch();
    seekWidget<engine::ui::Button>(row, "sign_btn")
        ->loadTextureNormal(match::signImagePath(match::signImage(room.GetMatchStage(), room.GetMatchMode(), signedUp)));
}

// For events that already tell the outcome, so the picture is set directly where showSign would
// work it out from stage, mode and daemon. A room without a row is ignored.
void MatchScene::setSignImage(int64_t roomId, const char* image) {
    if (auto* row = rowOf(roomId)) seekWidget<engine::ui::Button>(row, "sign_btn")->loadTextureNormal(image);
}

// Runs at each entry: the handlers dropped at the last exit are registered again, and the wealth
// is read anew since it may have changed meanwhile.
void MatchScene::onEnter() {
    engine::Layer::onEnter();
    theHallEventMgr->sendUiHandler(E::EVENT_ROOM_BACK_HALL, {core::Value(int64_t{2})});
    registerEvents();
    showWealth();
}

void MatchScene::onExit() {
    // The hub drops this list's handlers at the end of the node's exit; the
    // notice that the hall is back goes out after, so the list does not hear it.
    engine::Layer::onExit();
    theHallEventMgr->sendUiHandler(E::EVENT_ROOM_BACK_HALL, {core::Value(int64_t{1})});
}

void MatchScene::registerEvents() {
    // The room info travels as the first event argument; the handlers test the result for null
    // before using it.
    auto room = [](const core::Args& v) { return core::arg(v, 0).as<runtime::RoomInfo>(); };
    auto reg = [this](int id, std::function<void(const core::Args&)> fn) {
        theHallEventMgr->registerUiHandler(id, this, std::move(fn));
    };
    using match::SignImage;
    // Only the store is told to reload here; no row is repainted by this handler.
    reg(E::EVENT_USER_MATCH_ROOM_SIGNED, [](const core::Args&) { theHallDataMgr->loadMatchRoomSigned(); });
    reg(E::EVENT_MATCH_LOGIN_SUCCESS, [this, room](const core::Args& v) {
        auto* info = room(v);
        auto* daemon = info ? daemonOf(info->GetId()) : nullptr;
        // A room this list has no row for changes nothing, nor is it entered from here.
        if (!info || !daemon || !rowOf(info->GetId())) return;
        const int64_t stage = info->GetMatchStage();
        if (stage == C::MATCH_STATUS_STAGE_ACCEPTSIGN) {
            // In the sign-up stage a signed match, or a daemon with _isRestartApp set, shows as
            // signed and goes on to confirmEntryMatch. Outside that stage only the picture
            // changes.
            if (daemon->isSignedMatch() || daemon->_isRestartApp) {
                setSignImage(info->GetId(), match::signImagePath(SignImage::Signed));
                daemon->confirmEntryMatch();
            } else {
                setSignImage(info->GetId(), match::signImagePath(SignImage::Sign));
            }
        } else {
            setSignImage(info->GetId(), match::signImagePath(stage == C::MATCH_STATUS_STAGE_MATCHING ? SignImage::Running : SignImage::Sign));
        }
    });
    reg(E::EVENT_MATCHER_COUNT_CHANGED, [this, room](const core::Args& v) {
        if (auto* info = room(v))
            if (auto* row = rowOf(info->GetId())) showCount(row, core::arg(v, 1).toInt());
    });
    reg(E::EVENT_MATCH_SIGN_SUCCESS, [this, room](const core::Args& v) {
        auto* info = room(v);
        if (!info || !rowOf(info->GetId())) return;
        setSignImage(info->GetId(), match::signImagePath(SignImage::Signed));
        // A match that waits for a number of players is not entered on sign-up, so it stops after
        // the picture; the other sign modes go on to confirm the entry.
        if (info->GetMatchSignMode() == C::MATCH_SIGN_MODE_MATCHERS) return;
        if (auto* daemon = daemonOf(info->GetId())) daemon->confirmEntryMatch();
    });
    // Quitting the match and losing the connection both put the row back to the plain sign
    // picture.
    auto signAgain = [this, room](const core::Args& v) {
        if (auto* info = room(v)) setSignImage(info->GetId(), match::signImagePath(SignImage::Sign));
    };
    reg(E::EVENT_MATCH_QUIT_SUCCESS, signAgain);
    reg(E::EVENT_CONNECT_CLOSED, signAgain);
    reg(E::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO, [this, room](const core::Args& v) {
        auto* info = room(v);
        auto* row = info ? rowOf(info->GetId()) : nullptr;
        if (!row) return;
        // Only the parts whose fields changed are redrawn, so an update of the player count alone
        // leaves fee, date and button untouched.
        if (info->IsFieldUpdate(U::GAMEROOM_FIELD_MATCHER_COUNT)) showCount(row, info->GetMatcherCount());
        if (info->IsFieldUpdate(U::GAMEROOM_FIELD_VALID_TIME) || info->IsFieldUpdate(U::GAMEROOM_FIELD_INVALID_TIME))
            showDate(row, *info);
        // Type, value and count make up one text, so a change in any of the three redraws it
        // whole.
        if (info->IsFieldUpdate(U::GAMEROOM_FIELD_MATCH_FEE_TYPE) || info->IsFieldUpdate(U::GAMEROOM_FIELD_MATCH_FEE_VALUE) ||
            info->IsFieldUpdate(U::GAMEROOM_FIELD_MATCH_FEE_COUNT))
            showFee(row, *info);
        if (info->IsFieldUpdate(U::GAMEROOM_FIELD_STATUS) || info->IsFieldUpdate(U::GAMEROOM_FIELD_MATCH_MODE))
            showSign(row, *info);
    });
    reg(E::EVENT_USER_UPDATE, [this](const core::Args&) {
        // The event covers other user fields too, so the wealth is redrawn only when its own field
        // changed.
        if (runtime::theMyself->IsFieldUpdate(U::USER_FIELD_WEALTH)) showWealth();
    });
}

// The daemon is looked up at the moment of the tap rather than held by the row, so a tap does
// nothing if the daemon, its info or its session is gone by then.
void MatchScene::signUp(int64_t roomId) {
    auto* daemon = daemonOf(roomId);
    if (!daemon || !daemon->geRoomInfo() || !daemon->getRoomSession()) return;
    const int64_t gameId = daemon->geRoomInfo()->GetGameId();
    // If the check fails, this method does not sign up; it puts the download layer over the
    // running scene instead.
    if (theVexoClientLogic->checkUpdateGame(gameId)) {
        daemon->_isReConnect = false;
        daemon->signMatch();
        return;
    }
    if (auto* scene = director()->getRunningScene())
        scene->addChild(DownloadProgressLayer::create(engine::Color4B{0, 0, 0, 0}, gameId));
}

// Unit 0 shows _wanImg and unit 1 shows _yiImg; any other unit hides both, and the number stands
// alone.
void MatchScene::showWealth() {
    const auto shown = theGameClientLibUtil->wealthConvertion(runtime::theMyself->GetWealth());
    seekWidget<engine::ui::TextAtlas>(_root, "wealth_atlas")->setString(shown.value);
    _wanImg->setVisible(shown.unit == 0);
    _yiImg->setVisible(shown.unit == 1);
}

void MatchScene::onBack() {
    // Disabled first, so that a second tap on the button cannot start the transition again.
    _backBtn->setEnabled(false);
    // This reference, copied into the callback below, keeps the layer alive until removeFromParent
    // has returned there, even if the parent held the last other one.
    core::RefPtr<MatchScene> self(this);
    auto* hall = HallScene::running();
    if (!hall) {
        // The fishing lobby has no panel transition: leaving is enough there.
        removeFromParent();
        return;
    }
    const HallScene::NodeList show{hall->_belowPanel, static_cast<engine::Node*>(hall->_headPanel), hall->_upperPanel, hall->_gamePanel,
                                   hall->_trumpetPanel};
    // The layer stays in place during the transition and is removed only in its callback.
    hall->runUpDownAniAndAddChild(show, {}, this, hall->_gamePanel, [self] { self->removeFromParent(); });
}

}  // namespace hall
