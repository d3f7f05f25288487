/*
 * Runs a dialog with two pages: the user's open boxes, and past box records, where a tap on a
 * record opens its rounds. Rows are clones of templates that onCreate takes from the layout before
 * anything is filled. Open-box rows start from the runtime's box map and are then changed one by
 * one by update events. Record rows are read from the back of the shared record store, a page at a
 * time as the user scrolls down. A round's replay starts from a file on disk, or is downloaded
 * first and started when the download event arrives.
 */
#include "hall/uibehave_3/ui/gamebox/GameBoxListLayer.h"

#include <filesystem>
#include <map>
#include <regex>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/Text.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AppShare.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxRuleLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"
#include "runtime/AppDelegateBase.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Text;
using engine::ui::Widget;
namespace E = HallEventType;

namespace game_box {

// Builds the file path GameReplay/<game id>/<save id>.ygs under the writable folder; game 12 with
// save id ab_1 gives GameReplay/12/ab_1.ygs. A game id that is not an integer, or a save id that
// is not a string, gives no path.
std::optional<std::string> replayPath(const std::string& writable, const core::Json& gameId, const core::Json& saveId) {
    static const std::regex kSaveId("[A-Za-z0-9_-]{1,64}");
    if (!gameId.is_number_integer() || !saveId.is_string()) return std::nullopt;
    const std::string save = saveId.get<std::string>();
    // The pattern has no dot or slash, so a save id cannot climb out of the game's folder or name
    // another one. An empty id fails too.
    if (!std::regex_match(save, kSaveId)) return std::nullopt;
    namespace fs = std::filesystem;
    const fs::path base = (fs::path(writable) / "GameReplay").lexically_normal();
    const fs::path file = (base / std::to_string(gameId.get<int64_t>()) / (save + ".ygs")).lexically_normal();
    // The checks above keep it there; the path is checked once more as built.
    auto rel = file.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return file.string();
}

// Compares just the file name and the folder it lies in, so the writable folder in front does not
// matter. A path ending in 12/ab_1.ygs matches game 12 and save id ab_1.
bool isReplayOf(const std::string& path, int64_t gameId, const std::string& saveId) {
    const std::filesystem::path p(path);
    return p.filename() == saveId + ".ygs" && p.parent_path().filename() == std::to_string(gameId);
}

// Joins the ids with "&", the app's own game first and not repeated, leaving out games the object
// manager does not know. App game 5 with valid games 5, 7 and 9, where 9 is unknown, gives "5&7".
std::string recordGameList(int64_t appGameId) {
    std::string list = std::to_string(appGameId);
    for (int64_t id : GameBoxGameList::vaildGame)
        if (id != appGameId && runtime::theObjectMgr->GetGame(id)) list += "&" + std::to_string(id);
    return list;
}

runtime::StrStrMap shareInfo(const runtime::GameBoxInfo& box, const std::string& gameName) {
    const std::string code = std::to_string(box.GetBoxCode());
    std::string site = theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE, true);
    // The link below appends "wx/..." directly, so the address needs its closing slash. An empty
    // address is left empty.
    if (!site.empty() && site.back() != '/') site += '/';
    return {
        {"title", "Vexo<" + gameName + "> 包厢号：【" + code + "】<点击加入>"},
        {"text", "Hi，我在玩" + gameName + ", 开了一个" + box.GetSettleContent() + "场包厢，快来一起玩吧！"},
        {"url", site + "wx/wx_fx.html?gameid=" + std::to_string(theConfigMgr->GetGameId()) +
                    "&appid=" + std::to_string(theConfigMgr->GetAppId()) + "&boxid=" + code + "&command=entergamebox"},
        {"site", site},
        {"siteUrl", site},
        {"titleUrl", site},
        {"imagePath", AppShare::kDefaultImage},
    };
}

}  // namespace game_box

namespace {

// The controller's result is read as a number of seconds, which is then written in local time with
// the given format.
std::string timeText(int64_t nativeTime, const char* format) {
    const int64_t seconds = core::Value(runtime::thePlazaController->formatTimeToString(nativeTime)).toInt();
    return core::Clock::localText(seconds, format);
}

// Id 0 and games the object manager does not know give an empty name.
std::string gameName(int64_t gameId) {
    auto* game = gameId ? runtime::theObjectMgr->GetGame(gameId) : nullptr;
    return game ? game->GetName() : std::string();
}

std::string shortName(const std::string& name) {
    return theGameClientLibUtil->getShortName(name, 14, 12).value_or("");
}

// Empties the list and gives back its first row as the model for clones. The reference must be
// taken before removeAllItems, or the row could be destroyed with the others.
core::RefPtr<Widget> takeTemplate(engine::ui::ListView* list) {
    auto* first = list->getItem(0);
    core::RefPtr<Widget> model(first);
    list->removeAllItems();
    return model;
}

// Centre of column k as a fraction of the width, with count equal columns. Four columns lie at
// 1/8, 3/8, 5/8 and 7/8.
double recordCentre(size_t k, size_t count) { return (2.0 * k + 1) / (2.0 * count); }
// The same over the left nine tenths of the width, leaving the last tenth without a column. Four
// columns lie at 0.1125, 0.3375, 0.5625 and 0.7875.
double roundCentre(size_t k, size_t count) { return (0.9 + 1.8 * k) / (2.0 * count); }

}  // namespace

core::RefPtr<GameBoxListLayer> GameBoxListLayer::createWithData(int page) {
    return DialogBase::create<GameBoxListLayer>(std::nullopt, {core::Value(int64_t{page})});
}

void GameBoxListLayer::onCreate(const core::Args& args) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    // A touch beside the panel closes the whole dialog, also from the rounds page.
    closeOnTouchOutside(_bg, {}, [this] { closeDialog(); });
    seekWidget<Widget>(_bg, "back_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _createdMarker = seekWidget<engine::Node>(_bg, "created_list_btn");
    _recordMarker = seekWidget<engine::Node>(_bg, "record_list_btn");
    _createdPage = seekWidget<engine::Node>(_bg, "created_list_bg");
    _recordPage = seekWidget<engine::Node>(_bg, "record_list_bg");
    seekWidget<Widget>(_bg, "created_list_label")->addClickEventListener([this](core::Ref*) { showPage(0); });
    seekWidget<Widget>(_bg, "record_list_label")->addClickEventListener([this](core::Ref*) { showPage(kRecordPage); });

    _boxList = seekWidget<engine::ui::ListView>(_createdPage, "created_box_list");
    _overview = seekWidget<engine::ui::ListView>(_recordPage, "record_overview_list");
    _rounds = seekWidget<engine::ui::ListView>(_recordPage, "record_item_list");
    // Each list must still hold its layout row here; the box rows are added further down.
    _boxRow = takeTemplate(_boxList);
    _recordRow = takeTemplate(_overview);
    _roundRow = takeTemplate(_rounds);
    _tipImg = seekWidget<engine::Node>(_createdPage, "tip_img");
    _listPanel = seekWidget<engine::Node>(_createdPage, "list_panel");
    _recordTip = seekWidget<engine::Node>(_recordPage, "img_tip");
    _overview->setVisible(true);
    _rounds->setVisible(false);
    _overview->addEventListener([this](core::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM) onOverviewBottom();
    });

    seekWidget<engine::Node>(_createdPage, "img_share")
        ->setVisible(!theConfigMgr->HasSwitchOption(HallConstants::SWITCH_OPT_GAME_BOX_SHARE_HIDE));
    int position = 0;
    for (const auto& [code, box] : runtime::theMyself->GetGameboxInfoMap()) {
        auto row = _boxRow->clone();
        _boxList->pushBackCustomItem(row);
        fillBoxRow(row.get(), *box, ++position, true);
    }
    showBoxCount();
    showPage(core::arg(args, 0).toInt(0) == kRecordPage ? kRecordPage : 0);
}

void GameBoxListLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(E::EVENT_UPDATE_GAMEBOXINFO, this, [this](const core::Args& v) {
        onUpdateGameBoxInfo(core::arg(v, 0).as<runtime::GameBoxInfo>(), core::arg(v, 1).toBool());
    });
    theHallEventMgr->registerUiHandler(E::EVENT_BOX_RECORD_LIST, this, [this](const core::Args&) { onBoxRecordList(); });
    theHallEventMgr->registerUiHandler(E::EVENT_GAME_REPLAY_DOWNLOADED, this,
                                       [this](const core::Args& v) { onReplayDownloaded(core::arg(v, 0).toText()); });
    // The waiting layer goes up just when there are no records to show yet. Otherwise the stored
    // ones stay usable while a newer list is on its way.
    showEnterAnimation(_bg, [this] {
        if (theHallDataMgr->gameBoxRecordList->empty()) showWaiting(true);
        theVexoApiRequest->requestBoxRecordList(core::Value(game_box::recordGameList(theConfigMgr->GetGameId())));
    });
}

void GameBoxListLayer::showPage(int page) {
    _page = page;
    const bool records = page == kRecordPage;
    // Each switch to the open boxes asks the server for a fresh list; the changes come back
    // through onUpdateGameBoxInfo. The records page draws from the store, and when that is empty
    // the drawing is left to onBoxRecordList.
    if (!records) runtime::thePlazaSession->SendUpdateBoxList();
    else if (!theHallDataMgr->gameBoxRecordList->empty()) updateOverview();
    _recordPage->setVisible(records);
    _recordMarker->setVisible(records);
    _createdPage->setVisible(!records);
    _createdMarker->setVisible(!records);
}

// ---- open boxes ----

void GameBoxListLayer::fillBoxRow(Widget* row, const runtime::GameBoxInfo& box, int position, bool full) {
    // The tag is the row's link to its box: updates, removals and renumbering all find the box or
    // the row by this code.
    row->setTag(static_cast<int>(box.GetBoxCode()));
    seekWidget<Text>(row, "num_text")->setString(std::to_string(position) + ".");
    if (auto* bg = dynamic_cast<engine::ui::ImageView*>(row))
        bg->loadTexture(std::string("images/GameBoxList3/item_bg_") + (position % 2 == 1 ? "2" : "1") + ".png");
    // A row that has merely moved needs no more than its new number and background. Odd positions
    // take image 2, even ones image 1.
    if (!full) return;
    const int64_t code = box.GetBoxCode();
    seekWidget<Text>(row, "box_id_text")->setString(std::to_string(code));
    row->setTouchEnabled(true);
    row->addClickEventListener([code](core::Ref*) { runtime::thePlazaController->tryEnterGameBox(code); });
    auto* game = runtime::theObjectMgr->GetGame(box.GetGameId());
    seekWidget<Text>(row, "game_name_text")->setString(game ? game->GetName() : std::string(ClientString::STRING_CLIENT_NAME));
    seekWidget<Text>(row, "settlement_text")->setString(box.GetSettleContent());
    auto* shareBtn = seekWidget<Widget>(row, "share_btn");
    shareBtn->setVisible(!theConfigMgr->HasSwitchOption(HallConstants::SWITCH_OPT_GAME_BOX_SHARE_HIDE));
    // The box is looked up again at the press, as it may have gone since the row was filled; then
    // nothing is shared.
    shareBtn->addClickEventListener([this, code](core::Ref*) {
        if (auto* b = runtime::theMyself->FindGameBoxInfo(code)) share(*b);
    });
    seekWidget<Text>(row, "create_time_text")->setString(timeText(box.GetCreateTime(), "%X"));
    auto* wait = seekWidget<Text>(row, "state_text_wait");
    auto* start = seekWidget<Text>(row, "state_text_start");
    const bool waiting = box.GetTableFlag() == runtime::BOX_TABLE_STATE_WAITING;
    // The count is put into the template's text each time, so a refresh shows the current one.
    auto* model = seekWidget<Text>(_boxRow.get(), "state_text_wait");
    wait->setString(core::replaceAll(model->getString(), "$count$", std::to_string(box.GetUserCount())));
    wait->setVisible(waiting);
    start->setVisible(!waiting);
}

// Refills the rows from index from to the end, giving index i the position i + 1. A row whose box
// is no longer known keeps its old content.
void GameBoxListLayer::refreshBoxRows(int from) {
    auto items = _boxList->getItems();
    for (size_t i = static_cast<size_t>(from); i < items.size(); ++i)
        if (auto* box = runtime::theMyself->FindGameBoxInfo(items[i]->getTag()))
            fillBoxRow(items[i], *box, static_cast<int>(i) + 1, true);
}

void GameBoxListLayer::showBoxCount() {
    const size_t n = _boxList->getItems().size();
    seekWidget<Text>(_createdPage, "created_count_text")->setString(std::to_string(n));
    _listPanel->setVisible(n > 0);
    _tipImg->setVisible(n == 0);
}

// Handles three cases. An update for a listed box refills its row, if the box has changes marked;
// an update for an unlisted box adds a row at the top; anything else removes the box's row, if
// there is one. The last two change the number of rows, so they go on to showBoxCount.
void GameBoxListLayer::onUpdateGameBoxInfo(runtime::GameBoxInfo* box, bool isUpdate) {
    if (!box) return;
    auto items = _boxList->getItems();
    int at = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->getTag() == static_cast<int>(box->GetBoxCode())) at = static_cast<int>(i);
    if (isUpdate && at >= 0) {
        if (box->HasUpdateMask()) fillBoxRow(items[static_cast<size_t>(at)], *box, at + 1, true);
        return;
    }
    if (isUpdate) {
        auto row = _boxRow->clone();
        _boxList->insertCustomItem(row, 0);
        fillBoxRow(row.get(), *box, 1, true);
        // The new row pushes the others down by one, so old rows 1, 2 and 3 become 2, 3 and 4 and
        // swap backgrounds.
        refreshBoxRows(1);
    } else {
        if (at < 0) return;
        _boxList->removeItem(at);
        // The items are fetched again because the removal shifted them. Taking out index 1 of four
        // rows turns rows 3 and 4 into 2 and 3, while row 1 stays as it is.
        auto rest = _boxList->getItems();
        for (size_t i = static_cast<size_t>(at); i < rest.size(); ++i)
            if (auto* b = runtime::theMyself->FindGameBoxInfo(rest[i]->getTag()))
                fillBoxRow(rest[i], *b, static_cast<int>(i) + 1, false);
    }
    showBoxCount();
}

void GameBoxListLayer::share(const runtime::GameBoxInfo& box) {
    auto* game = runtime::theObjectMgr->GetGame(box.GetGameId());
    // The shared text needs the game's name, so a box of an unknown game is not shared.
    if (!game) return;
    // The callback captures nothing of the dialog, so it can still run after the dialog has
    // closed. Result codes outside the table show no toast.
    AppShare::share(game_box::shareInfo(box, game->GetName()), [](int code, const std::string&) {
        static const std::map<int, std::string_view> toasts = {
            {AppShare::kShareSuccess, ClientString::STRING_SHARE_SUCCESS},
            {AppShare::kShareFail, ClientString::STRING_SHARE_FILD},
            {AppShare::kShareCancel, ClientString::STRING_SHARE_CANCEL},
            {AppShare::kShareTimeOut, ClientString::STRING_SHARE_ERROR},
        };
        if (auto it = toasts.find(code); it != toasts.end()) ToastLayer::show(std::string(it->second));
    });
}

// ---- records ----

void GameBoxListLayer::onBoxRecordList() {
    showWaiting(false);
    // On the other page nothing is drawn now; showPage draws the records when the user switches.
    if (_page == kRecordPage && !theHallDataMgr->gameBoxRecordList->empty()) updateOverview();
}

void GameBoxListLayer::updateOverview() {
    _recordTip->setVisible(false);
    _overview->setVisible(true);
    _rounds->setVisible(false);
    const std::string stamp = theHallDataMgr->lastRoundLog.isNil() ? std::string() : theHallDataMgr->lastRoundLog.toText();
    // The rows are rebuilt when lastRoundLog differs from the value they were built with.
    // _builtStamp starts without a value, so the first call builds even if the stamp is an empty
    // string.
    if (_builtStamp && *_builtStamp == stamp) return;
    _builtStamp = stamp;
    _overview->removeAllItems();
    // Counting starts again at the back of the store. _wanted is kept, so the rebuilt list goes as
    // deep as the user had already scrolled.
    _shown = 0;
    appendRecordRows(false);
}

// Adds rows until _wanted are shown. Row i, counted from 1, is store entry stored - i: with 25
// stored and 20 wanted, the rows show entries 24 down to 5. Limiting _wanted to stored keeps that
// index from going below zero.
void GameBoxListLayer::appendRecordRows(bool scrolled) {
    const core::Json& store = *theHallDataMgr->gameBoxRecordList;
    const int stored = static_cast<int>(store.size());
    _wanted = std::min(_wanted, stored);
    const int before = _shown;
    for (int i = _shown + 1; i <= _wanted; ++i) {
        const core::Json& record = store[static_cast<size_t>(stored - i)];
        auto row = _recordRow->clone();
        auto* boxId = seekWidget<Text>(row.get(), "boxid_text");
        boxId->setString(core::replaceAll(boxId->getString(), "$boxId$", core::jsonText(core::member(record, "BoxCode"))));
        seekWidget<Text>(row.get(), "time_text")
            ->setString(core::Clock::localText(core::jsonInt(core::member(record, "BeginTime")), "%Y-%m-%d %X"));
        seekWidget<Text>(row.get(), "game_name_text")->setString(gameName(core::jsonInt(core::member(record, "GameId"))));
        std::vector<std::pair<std::string, int64_t>> players;
        const core::Json& list = core::member(record, "Players");
        if (list.is_array())
            for (const auto& p : list)
                players.emplace_back(core::jsonText(core::member(p, "Nickname")), core::jsonInt(core::member(p, "ScoreDiff")));
        addPlayerColumns(row.get(), players, recordCentre);
        const size_t index = static_cast<size_t>(stored - i);
        row->setTouchEnabled(true);
        // The handler keeps an index and not a reference, because the store may change before the
        // tap; the index is checked against the size at that moment.
        row->addClickEventListener([this, index](core::Ref*) {
            const core::Json& s = *theHallDataMgr->gameBoxRecordList;
            if (index < s.size()) showRounds(s[index]);
        });
        _overview->pushBackCustomItem(row);
        _shown = i;
    }
    if (scrolled && _shown > before) {
        // The new rows need their places before the list can jump. The target is the last row
        // shown before a full page was added: with a page of 10, going from 20 to 30 rows gives
        // index 19. After a shorter page it lies further up.
        _overview->doLayout();
        _overview->jumpToItem(std::max(0, _shown - kPageSize - 1), engine::Vec2(0, 0), engine::Vec2(0, 0));
    }
}

void GameBoxListLayer::onOverviewBottom() {
    const int stored = static_cast<int>(theHallDataMgr->gameBoxRecordList->size());
    // Nothing is left to add once all stored records are shown. _appending turns away a second
    // bottom event, should the jump in appendRecordRows raise one while rows are being added.
    if (_appending || _shown >= stored) return;
    _appending = true;
    runtime::WaitingLayer::show(true);
    _wanted += kPageSize;
    appendRecordRows(true);
    runtime::WaitingLayer::show(false);
    _appending = false;
}

void GameBoxListLayer::addPlayerColumns(Widget* row, const std::vector<std::pair<std::string, int64_t>>& players,
                                        double (*centre)(size_t, size_t)) {
    auto* nameModel = seekWidget<Text>(row, "user_name_text");
    auto* pointsModel = seekWidget<Text>(row, "user_points_text");
    // The two model texts stay in the row, hidden, and each player gets visible clones of them.
    nameModel->setVisible(false);
    pointsModel->setVisible(false);
    const double width = _overview->getContentSize().width;
    for (size_t k = 0; k < players.size(); ++k) {
        // The position is worked out from the overview's width for round rows as well. With no
        // players the loop does not run, so centre does not divide by a zero count.
        const double x = centre(k, players.size()) * width;
        auto name = nameModel->clone();
        // Without the model's name, a later search of the row by name cannot end on a clone.
        name->setName("");
        static_cast<Text*>(name.get())->setString(shortName(players[k].first));
        name->setPositionX(x);
        name->setVisible(true);
        row->addChild(name);
        auto points = pointsModel->clone();
        points->setName("");
        static_cast<Text*>(points.get())->setString(std::to_string(players[k].second));
        points->setPositionX(x);
        points->setVisible(true);
        row->addChild(points);
    }
}

void GameBoxListLayer::showRounds(const core::Json& record) {
    _overview->setVisible(false);
    _rounds->setVisible(true);
    const int64_t code = core::jsonInt(core::member(record, "BoxCode"));
    // The rounds of this box are still in the list from last time, so showing the list is enough.
    if (_roundsOf == code) return;
    _rounds->removeAllItems();
    _roundsOf = code;
    const int64_t gameId = core::jsonInt(core::member(record, "GameId"));
    auto* info = runtime::thePlazaController->getGameAppInfo(gameId);
    // A replay needs a replay entry in the game's info as well as a save id in the round; the
    // button is disabled if either is missing.
    const bool canReplay = info && !info->GetReplayEntry().empty();
    std::vector<std::string> names;
    const core::Json& players = core::member(record, "Players");
    if (players.is_array())
        for (const auto& p : players) names.push_back(core::jsonText(core::member(p, "Nickname")));
    const core::Json& rounds = core::member(record, "GameRounds");
    if (!rounds.is_array()) return;
    for (const auto& round : rounds) {
        auto row = _roundRow->clone();
        auto* label = seekWidget<Text>(row.get(), "round_text");
        label->setString(core::replaceAll(label->getString(), "$round$", core::jsonText(core::member(round, "CurrentRound"))));
        seekWidget<Text>(row.get(), "time_text")
            ->setString(core::Clock::localText(core::jsonInt(core::member(round, "BeginTime")), "%Y-%m-%d %X"));
        std::vector<std::pair<std::string, int64_t>> columns;
        const core::Json& scores = core::member(round, "GameRoundsPlayers");
        // Round scores are matched to names by place: score k belongs to player k of the record. A
        // score beyond the last name gets an empty one.
        if (scores.is_array())
            for (size_t k = 0; k < scores.size(); ++k)
                columns.emplace_back(k < names.size() ? names[k] : std::string(), core::jsonInt(core::member(scores[k], "ScoreDiff")));
        addPlayerColumns(row.get(), columns, roundCentre);
        const core::Json& save = core::member(round, "GameSaveId");
        // A save id that is missing or not a string becomes empty, which disables the button
        // below.
        const std::string saveId = save.is_string() ? save.get<std::string>() : std::string();
        auto* replayBtn = seekWidget<Widget>(row.get(), "replay_btn");
        replayBtn->setEnabled(canReplay && !saveId.empty());
        replayBtn->addClickEventListener([this, gameId, saveId](core::Ref*) { replay(gameId, saveId); });
        _rounds->pushBackCustomItem(row);
    }
}

void GameBoxListLayer::replay(int64_t gameId, const std::string& saveId) {
    theAudioMgr->playClick();
    auto path = game_box::replayPath(engine::theFileUtils().getWritablePath(), core::Json(gameId), core::Json(saveId));
    if (!path) {
        GC_WARN("GameBoxListLayer: a round's save id is not a plain name, no replay");
        return;
    }
    // A file already on disk starts at once, without a download or the waiting layer.
    if (std::filesystem::exists(*path)) {
        runtime::theGameAppRuntime->StartReplay(runtime::thePlazaController->getGameAppInfo(gameId), *path);
        return;
    }
    showWaiting(true);
    // Noted before the download is asked for, so that an answer arriving during the call already
    // finds it. A later request replaces it, and onReplayDownloaded compares files with the latest
    // one.
    _replayAsked = std::make_pair(gameId, saveId);
    runtime::theAppDelegateBase->loadGameReplay(gameId, saveId);
}

void GameBoxListLayer::onReplayDownloaded(const std::string& path) {
    showWaiting(false);
    // A download event this dialog did not ask for is ignored, even a failed one.
    if (!_replayAsked) return;
    if (path.empty()) {
        runtime::MessageBoxLayer::show(std::string(ClientString::STRING_GAME_REPLAY_DOWNLOADED_FAILED));
        return;
    }
    const auto [gameId, saveId] = *_replayAsked;
    // The file may belong to an earlier request; just the replay asked for last is started.
    if (!game_box::isReplayOf(path, gameId, saveId)) return;
    runtime::theGameAppRuntime->StartReplay(runtime::thePlazaController->getGameAppInfo(gameId), path);
}

void GameBoxListLayer::showWaiting(bool on) {
    // Asking for the state it is already in does nothing, so callers need not keep count. The weak
    // reference reads as empty if the layer has been destroyed in some other way.
    auto up = _waiting.lock();
    if (on == static_cast<bool>(up)) return;
    if (!on) {
        up->removeFromParent();
        _waiting = {};
        return;
    }
    auto layer = runtime::WaitingLayer::create();
    layer->setAnchorPoint({0, 0});
    // The layer is a child of the record page but starts at the screen's origin. For an unscaled
    // page whose corner lies at (100, 50), that is (-100, -50) in the page's own space.
    layer->setPosition(_recordPage->convertToNodeSpace({0, 0}));
    _recordPage->addChild(layer, 10);
    _waiting = core::WeakRef<engine::Node>(layer.get());
}

// ---- closing ----

void GameBoxListLayer::onClose() {
    // From the rounds, back leads to the overview and not out of the dialog. The round rows are
    // kept, so opening the same record again does not rebuild them.
    if (_rounds->isVisible()) {
        _rounds->setVisible(false);
        _overview->setVisible(true);
        return;
    }
    closeDialog();
}

void GameBoxListLayer::closeDialog() { closeOnce(_bg); }

}  // namespace hall
