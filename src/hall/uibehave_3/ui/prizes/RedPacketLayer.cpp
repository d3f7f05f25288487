/*
 * Runs the red-packet dialog with its task, shop and record tabs, and the detail dialog of one
 * shop offer. Selecting a tab resets the pager and sends a request; the replies come back as hub
 * events, registered in onEnter, and fill that tab's list. The table read in onCreate supplies
 * names, pictures, prices and types to the shop, the rewards and the exchange. An exchange starts
 * in the detail dialog, reaches the main dialog through a hub event, is checked and sent there,
 * and ends with page 1 of the shop being requested again.
 */
#include "hall/uibehave_3/ui/prizes/RedPacketLayer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Grid.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/usercentre/BindMobileLayer.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/account/TaskLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/prompts/WebReply.h"
#include "hall/uibehave_3/ui/shop/WechatLayers.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/UserItem.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
namespace E = HallEventType;
namespace S = ClientString;

namespace redpacket {

// The count is in tenths of a money unit, so 125 means 12.5. Holding no such item is a normal case
// and counts as 0.
int64_t balance() {
    const runtime::UserItem* item = runtime::theMyself->GetItemByID(kItemId);
    if (!item) {
        GC_LOG("red packets: the user holds none");
        return 0;
    }
    return item->count;
}

core::Json readTable() {
    const core::Json file = GameClientLibUtil::readJsonToTable(RedPacketLayer::kTableFile);
    const core::Json& rows = core::member(file, "redpacket");
    // The rows are returned as a copy because they live inside the local file object. A missing or
    // malformed section gives an empty array, so callers can loop without checking.
    return rows.is_array() ? rows : core::Json::array();
}

// The result points into the table passed in, so that table must outlive it and stay unchanged.
// Callers must handle null for an unknown id.
const core::Json* entry(const core::Json& table, int64_t id) {
    for (const core::Json& row : table)
        if (core::jsonInt(core::member(row, "id"), -1) == id) return &row;
    return nullptr;
}

}  // namespace redpacket

namespace {

// The position in this array is cast to Tab in onCreate, so the order must follow that enum. Each
// name is also the prefix of the tab's widgets in the layout, such as task_panel, task_list and
// task_btn.
constexpr const char* kTabNames[] = {"task", "shop", "record"};
constexpr const char* kClaimRow = "images/RedPacket/29.png";
constexpr const char* kClaimBar = "images/RedPacket/33.png";
constexpr const char* kClaimButton = "images/RedPacket/btn_red_back.png";
constexpr const char* kClaimCaption = "images/RedPacket/chinese_lq.png";
constexpr const char* kPaidOut = "已发放";
constexpr const char* kUnderReview = "审核中";
constexpr engine::Color3B kDoneTint{127, 127, 127};
constexpr engine::Color3B kSoldOutTint{191, 191, 191};

// The fallback is static so that the returned reference stays valid. It is an empty object, which
// lets callers look up members without first testing whether the list had an entry.
const core::Json& firstOf(const core::Json& list) {
    static const core::Json none = core::Json::object();
    return list.is_array() && !list.empty() ? list[0] : none;
}
// Rejects temporaries at compile time: the result refers to an element of the list, which would be
// gone at the end of the statement.
const core::Json& firstOf(const core::Json&& list) = delete;

// The game a play link leads to, for the download progress when the link finds no game.
std::optional<int64_t> gameOf(const std::string& url) {
    // Only the part after the question mark is parsed, so a link ending in ?gameid=12&x=1 yields
    // game 12. No question mark or no gameid gives no game.
    const size_t mark = url.find('?');
    if (mark == std::string::npos) return std::nullopt;
    const KeyValueTable query = theGameClientLibUtil->parseKeyValueString(url.substr(mark + 1));
    auto it = query.find("gameid");
    if (it == query.end()) return std::nullopt;
    return core::parseWhole(it->second);
}

}  // namespace

void RedPacketLayer::onCreate(const core::Args& args) {
    const core::Value& tab = core::arg(args, 0);
    // Nil opens the records, 0 the tasks, 1 the shop, and any other number the records again. The
    // choice is only stored here; onEnter acts on it.
    _requested = tab.isNil() ? kRecords : tab.toInt() == 0 ? kTasks : tab.toInt() == 1 ? kShop : kRecords;
    // The page values live in theHallDataMgr and can still hold what another list left there.
    _pager.reset();
    _table = redpacket::readTable();
    auto root = loadLayout(kLayout);
    _root = root.get();
    _background = seekWidget<engine::Node>(_root, "bg_img");
    closeOnTouchOutside(_background);
    seekWidget<engine::ui::Widget>(_background, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _balance = seekWidget<engine::ui::Text>(_background, "balance_text");
    _badge = seekWidget<engine::Node>(_background, "badge");
    _badgeText = seekWidget<engine::ui::Text>(_badge, "badge_text");
    _badge->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        const std::string name = kTabNames[i];
        TabWidgets& tab = _tabs[static_cast<size_t>(i)];
        // Fills only the PagedTab part of the tab's widgets; the button is set separately on the
        // next line. The index is captured by value because the loop variable ends before the
        // callbacks run.
        static_cast<paging::PagedTab&>(tab) = paging::PagedTab::take(_background, name, [this, i] { onListBottom(static_cast<Tab>(i)); });
        tab.button = seekWidget<engine::ui::Widget>(_background, name + "_btn");
        tab.button->addClickEventListener([this, i](core::Ref*) {
            theAudioMgr->playClick();
            selectTab(static_cast<Tab>(i));
        });
    }
    auto* recordPanel = _tabs[kRecords].panel;
    _recordTip = seekWidget<engine::Node>(recordPanel, "record_tip_img");
    _recordTip->setVisible(false);
    seekWidget<engine::ui::Widget>(recordPanel, "record_tip_btn")
        ->addTouchEventListener([this](core::Ref*, engine::ui::Widget::TouchEventType type) {
            // The tip shows only while the finger is down: any touch event other than begin or
            // move, such as end or cancel, hides it again.
            _recordTip->setVisible(type == engine::ui::Widget::TouchEventType::BEGAN ||
                                   type == engine::ui::Widget::TouchEventType::MOVED);
        });
    refreshBalance();
}

void RedPacketLayer::onEnter() {
    DialogBase::onEnter();
    auto& hub = *theHallEventMgr;
    // Adapts events whose arguments are a success flag followed by the reply's JSON. The events
    // registered directly on the hub below carry other arguments, so they can't go through this
    // helper.
    const auto on = [this](int event, auto handler) {
        theHallEventMgr->registerUiHandler(event, this, [handler](const core::Args& v) {
            handler(core::arg(v, 0).toBool(), core::arg(v, 1).json());
        });
    };
    on(E::EVENT_RESET_RED_PACKET_TASK, [this](bool ok, const core::Json& r) { handleTaskList(ok, r); });
    on(E::EVENT_RESET_RED_PACKET_RECORD, [this](bool ok, const core::Json& r) { handlePage(kRecords, true, ok, r); });
    on(E::EVENT_ADD_RED_PACKET_RECORD_LIST, [this](bool ok, const core::Json& r) { handlePage(kRecords, false, ok, r); });
    on(E::EVENT_RESET_RED_PACKET_SHOP, [this](bool ok, const core::Json& r) { handlePage(kShop, true, ok, r); });
    on(E::EVENT_ADD_RED_PACKET_SHOP_LIST, [this](bool ok, const core::Json& r) { handlePage(kShop, false, ok, r); });
    on(E::EVENT_EXCHANGE_RED_PACKET_ITEM, [this](bool ok, const core::Json& r) { handleExchange(ok, r); });
    // The first argument is the table entry itself, sent by the detail dialog's exchange button.
    hub.registerUiHandler(E::EVENT_RED_PACKET_SHOP_DETAIL_EXCHANGE_BTN, this,
                          [this](const core::Args& v) { onShopExchange(core::arg(v, 0).json()); });
    // The first argument is an item id, looked up in the table. An unknown id gives null, which
    // showReward accepts.
    hub.registerUiHandler(E::EVENT_RECEIVE_WECHAT_RED_PACKET, this,
                          [this](const core::Args& v) { showReward(redpacket::entry(_table, core::arg(v, 0).toInt()), "1"); });
    hub.registerUiHandler(E::EVENT_ITEM_UPDATE, this, [this](const core::Args&) { refreshBalance(); });
    // The first tab is selected in the animation's callback, after the handlers above are
    // registered, so this dialog sends no list request before it can hear the reply.
    showEnterAnimation(_root, [this] {
        if (_requested) selectTab(*_requested);
    });
}

void RedPacketLayer::onExit() {
    showWaiting(false);
    // The global waiting layer was raised by onShopExchange and is otherwise lowered only in
    // handleExchange, so leaving in the middle of an exchange must lower it here.
    if (_exchanging) runtime::WaitingLayer::show(false);
    // Releases the row templates. The methods that add rows clone them, so no list may be filled
    // after this point.
    for (auto& tab : _tabs) tab.item = nullptr;
    DialogBase::onExit();
}

void RedPacketLayer::showWaiting(bool show, engine::Node* panel) { theGameClientLibUtil->showWaitingLayer(panel, show); }

void RedPacketLayer::refreshBalance() { _balance->setString(paging::tenths(redpacket::balance())); }

void RedPacketLayer::refreshBadge() {
    // With nothing to claim the badge is hidden rather than showing 0.
    _badge->setVisible(_claimable > 0);
    _badgeText->setString(std::to_string(_claimable));
}

void RedPacketLayer::selectTab(Tab tab) {
    // All tabs share one pager, so the previous tab's page numbers and latch must go before the
    // new tab's replies arrive.
    _pager.reset();
    for (size_t i = 0; i < _tabs.size(); ++i) {
        const bool chosen = i == static_cast<size_t>(tab);
        // The chosen tab's button is hidden, so the same tab can't be tapped again while it is
        // open.
        _tabs[i].button->setVisible(!chosen);
        _tabs[i].panel->setVisible(chosen);
    }
    _selected = tab;
    showWaiting(true, _tabs[tab].panel);
    // The tasks arrive as one whole list; the shop and the records start at page 1 and continue
    // through onListBottom.
    switch (tab) {
        case kTasks: theVexoApiRequest->requestRedPacketTask(); break;
        case kShop: theVexoApiRequest->requestRedPacketShop(1, paging::kPageSize); break;
        case kRecords: theVexoApiRequest->requestRedPacketRecord(1, paging::kPageSize); break;
    }
}

void RedPacketLayer::onListBottom(Tab tab) {
    // Tasks aren't paged, and the pager describes the selected tab only. A scroll event from
    // another list would ask for a page using the wrong tab's numbers.
    if (tab == kTasks || _selected != tab) return;
    const int64_t page = _pager.askNext();
    if (page == 0) return;
    showWaiting(true, _tabs[tab].panel);
    if (tab == kShop) theVexoApiRequest->requestRedPacketShop(page, paging::kPageSize);
    else theVexoApiRequest->requestRedPacketRecord(page, paging::kPageSize);
}

// ---- tasks ----

void RedPacketLayer::handleTaskList(bool ok, const core::Json& reply) {
    showWaiting(false);
    _tabs[kTasks].list->removeAllChildren();
    _quests = core::Json::array();
    _claimable = 0;
    // A pending claim remembers a row position in the list that was just emptied. Dropping it
    // keeps its reply from marking whatever row stands there afterwards.
    _claiming.reset();
    if (!ok) {
        ToastLayer::show(kTaskListFailed);
        refreshBadge();
        return;
    }
    // An empty list isn't a failure, so it shows no message; the badge still has to be refreshed
    // to the zero set above.
    if (!reply.is_array() || reply.empty()) {
        refreshBadge();
        return;
    }
    // The reply is read-only, so the quests are copied before sorting. Entries that aren't objects
    // are dropped.
    std::vector<core::Json> quests;
    for (const core::Json& q : reply)
        if (q.is_object()) quests.push_back(q);
    // The sort is stable, so quests with equal Sort values keep the order the server sent.
    std::stable_sort(quests.begin(), quests.end(), [](const core::Json& a, const core::Json& b) {
        return core::jsonInt(core::member(a, "Sort")) < core::jsonInt(core::member(b, "Sort"));
    });
    // Group 0 is complete but not rewarded, 1 is still open, 2 is complete and rewarded. The index
    // is cast to Group below, so this numbering must match that enum. The pointers refer into the
    // sorted vector, which must not change from here on.
    std::vector<const core::Json*> groups[3];
    for (const core::Json& q : quests) {
        const bool complete = core::jsonInt(core::member(q, "Status")) > ServiceString::QuestDefine::QUEST_STATUS_ACCEPT;
        const bool rewarded = core::member(q, "Rewarded") == core::Json(true);
        // For example, a quest past the accepted status with Rewarded false goes to group 0 and is
        // listed first; one still at the accepted status goes to group 1 whatever its Rewarded
        // field says.
        groups[complete ? (rewarded ? 2 : 0) : 1].push_back(&q);
    }
    _claimable = groups[0].size();
    refreshBadge();
    for (int g = 0; g < 3; ++g)
        for (const core::Json* q : groups[g]) addTaskRow(*q, static_cast<Group>(g));
    engine::ui::alignGrid(_tabs[kTasks].list, theGameClientLibUtil->averageRows(_tabs[kTasks].item.get(), 1, 0, 1));
}

void RedPacketLayer::addTaskRow(const core::Json& quest, Group group) {
    auto row = _tabs[kTasks].item->clone();
    // Taken before the row is added, so it equals the position the row will have. handleTaskReward
    // finds the row by it, which holds because the template is no longer in the list and rows are
    // only appended.
    const size_t index = _tabs[kTasks].list->getChildrenCount();
    const int64_t questId = core::jsonInt(core::member(quest, "QuestId"));
    row->setName("task_" + std::to_string(questId));
    row->setTag(static_cast<int>(questId));
    const core::Json& reward = firstOf(core::member(core::member(quest, "Package"), "PackageItem"));
    // Param2 holds the reward in tenths, so 15 is shown as 1.5. Only the first item of the package
    // is shown.
    seekWidget<engine::ui::Text>(row.get(), "reward_text")->setString(paging::tenths(core::jsonInt(core::member(reward, "Param2"))));
    seekWidget<engine::ui::Text>(row.get(), "title_text")->setString(core::jsonText(core::member(quest, "Title")));
    const core::Json& event = firstOf(core::member(quest, "Events"));
    const int64_t goal = core::jsonInt(core::member(event, "EventCount"));
    const int64_t current = core::jsonInt(core::member(event, "CurrentCount"));
    auto* barBg = seekWidget<engine::ui::ImageView>(row.get(), "bar_bg");
    auto* bar = seekWidget<engine::Node>(barBg, "bar");
    // The bar is resized rather than scaled: its width is the background's width times
    // task::progress, and its height stays as laid out.
    bar->setContentSize({barBg->getContentSize().width * task::progress(current, goal), bar->getContentSize().height});
    // The count is capped at the goal for display, so 7 of 5 reads 5/5.
    seekWidget<engine::ui::Text>(row.get(), "progress_text")->setString(std::to_string(std::min(current, goal)) + "/" + std::to_string(goal));
    auto* button = seekWidget<engine::ui::Button>(row.get(), "action_btn");
    auto* done = seekWidget<engine::Node>(row.get(), "done_img");
    switch (group) {
        case Group::Claimable: {
            seekWidget<engine::ui::ImageView>(row.get(), "item_bg")->loadTexture(kClaimRow);
            barBg->loadTexture(kClaimBar);
            button->loadTextureNormal(kClaimButton);
            seekWidget<engine::ui::ImageView>(button, "btn_text")->loadTexture(kClaimCaption);
            done->setVisible(false);
            // The listener needs its own copy, because the quest belongs to a vector that ends
            // with handleTaskList.
            const core::Json copy = quest;
            button->addClickEventListener([this, index, copy](core::Ref*) { onClaim(index, copy); });
            break;
        }
        case Group::Done:
            button->setVisible(false);
            done->setVisible(true);
            // Without cascading, the tint would colour the row itself but not the pictures and
            // texts inside it.
            row->setCascadeColorEnabled(true);
            row->setColor(kDoneTint);
            break;
        case Group::Open:
            done->setVisible(false);
            // Only open quests are kept. Their listener holds just the id, and onGoPlay looks up
            // the link in this array.
            _quests.push_back(quest);
            button->addClickEventListener([this, questId](core::Ref*) { onGoPlay(questId); });
            break;
    }
    _tabs[kTasks].list->addChild(row);
}

void RedPacketLayer::onClaim(size_t row, const core::Json& quest) {
    theAudioMgr->playClick();
    // One claim runs at a time, because a single stored row position ties the reply to its row.
    if (_claiming) return;
    showWaiting(true, _tabs[kTasks].panel);
    // Set before the request goes out, since handleTaskReward ignores a reply when no claim is
    // stored.
    _claiming = row;
    theVexoApiRequest->requestTaskReward(
        core::Value(core::member(quest, "TaskId")),
        askerReply<bool, const core::Value&>(this, [this](bool ok, const core::Value& reply) { handleTaskReward(ok, reply.json()); }));
}

void RedPacketLayer::handleTaskReward(bool ok, const core::Json& reply) {
    if (!_claiming) return;  // the list was asked again meanwhile: its rows are new
    showWaiting(false);
    const size_t at = *_claiming;
    // Cleared before the outcome is examined, so a failed or refused claim leaves the button
    // usable for another try.
    _claiming.reset();
    if (!ok || reply.is_null()) {
        ToastLayer::show(std::string(S::STRING_FAILED_TO_GET_DATA));
        return;
    }
    // Only an explicit false counts as a refusal; a reply without IsSuccess goes on as a success.
    if (core::member(reply, "IsSuccess") == core::Json(false)) {
        toastReplyMessage(reply, S::STRING_FAILED_TO_GET_DATA);
        return;
    }
    const core::Json& item = firstOf(core::member(reply, "Items"));
    showReward(redpacket::entry(_table, core::jsonInt(core::member(item, "ItemId"))),
               paging::tenths(core::jsonInt(core::member(item, "ItemCount"))));
    const auto& rows = _tabs[kTasks].list->getChildren();
    // The row is changed in place: the button gives way to the done picture, while its tint and
    // position stay as they were until the task list is loaded again.
    if (at < rows.size()) {
        engine::Node* row = rows[at].get();
        seekWidget<engine::Node>(row, "action_btn")->setVisible(false);
        seekWidget<engine::Node>(row, "done_img")->setVisible(true);
    }
    // The guard keeps the count from dropping below zero.
    if (_claimable > 0) --_claimable;
    refreshBalance();
    refreshBadge();
}

void RedPacketLayer::showReward(const core::Json* entry, const std::string& amount) {
    // A reward whose item the table does not know is shown as red packets.
    RewardList rewards;
    theGameClientLibUtil->rewardConfig(rewards, core::Value(amount),
                                       entry ? core::jsonText(core::member(*entry, "image")) : std::string(),
                                       entry ? core::jsonText(core::member(*entry, "name")) : std::string("红包"));
    // Goes on the running scene, not under this dialog, so the reward display doesn't depend on
    // the dialog staying open.
    showOnRunningScene(ReceiveRewardsLayer::create(rewards));
}

void RedPacketLayer::onGoPlay(int64_t questId) {
    theAudioMgr->playClick();
    const core::Json* quest = nullptr;
    for (const core::Json& q : _quests)
        if (core::jsonInt(core::member(q, "QuestId")) == questId) quest = &q;
    // An unknown quest or an empty link ends here with the dialog still open; beyond this point it
    // closes whatever the link leads to.
    if (!quest) return;
    const std::string link = core::jsonText(core::member(*quest, "DoQuestUrl"));
    if (link.empty()) return;
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_GOTO_PLAY_BTN_CLICKED),
                                       runtime::StrStrMap{{"QuestId", std::to_string(questId)}}, kAnalyticsPage, 0);
    const auto url = task::goUrl(link, questId);
    // The quest's link is first turned into a URL by task::goUrl. With none, a warning is logged.
    // Otherwise processAppUrl tries it, and when that gives false or no answer, the download
    // progress of the link's game is the fallback.
    if (!url) {
        GC_WARN("RedPacketLayer: quest {} leads to an action the client does not run from quests", questId);
    } else if (!theVexoClientLogic->processAppUrl(*url).value_or(false)) {
        // The progress follows one game: without a game id in the link it is not opened.
        if (auto game = gameOf(*url); game && engine::Director::getInstance()->getRunningScene())
            screenServices().showDownloadProgress(*engine::Director::getInstance()->getRunningScene(), *game);
    }
    // Comes last because it may release the dialog; no member may be used after it.
    closeNow();
}

// ---- records ----

void RedPacketLayer::handlePage(Tab tab, bool first, bool ok, const core::Json& reply) {
    showWaiting(false);
    // The old rows go before the reply is checked, so a failed first page leaves an empty list,
    // while a failed further page keeps the rows already shown.
    if (first) _tabs[tab].list->removeAllChildren();
    if (!replySucceeded(ok, reply)) {
        const std::string_view failed = tab == kShop ? S::STRING_REQUEST_PRIZE_DETAIL_FAID : S::STRING_REQUEST_AWARD_RECORD_FAID;
        // A failed shop page ends the wait and lets the bottom of the list ask again.
        if (tab == kShop) _pager.reopen();
        // Without a successful request there is no server message to show, so the fixed text is
        // used; otherwise the reply's own message goes through toastReplyMessage, with that text
        // passed along.
        if (!ok) ToastLayer::show(std::string(failed));
        else toastReplyMessage(reply, failed);
        return;
    }
    // The pager must be updated before rows are added, because both add methods read CurPageIndex
    // to place the scroll view.
    if (first) _pager.firstPage(reply);
    else _pager.nextPage(reply);
    if (tab == kShop) addShopPage(reply);
    else addRecordPage(reply);
}

void RedPacketLayer::addRecordPage(const core::Json& reply) {
    const core::Json& items = core::member(reply, "Items");
    // A reply whose Items isn't an array counts as an empty page: no rows are added, but the list
    // is still aligned and placed.
    const size_t count = items.is_array() ? items.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const core::Json& entry = items[i];
        auto row = _tabs[kRecords].item->clone();
        seekWidget<engine::ui::Text>(row.get(), "name_text")->setString(core::jsonText(core::member(entry, "PrizeName")));
        seekWidget<engine::ui::Text>(row.get(), "time_text")
            ->setString(core::Clock::localText(core::jsonInt(core::member(entry, "PrizeExchangeTime")), "%Y-%m-%d %X"));
        // Status 1 means paid out; every other value, including a missing one, is shown as under
        // review.
        seekWidget<engine::ui::Text>(row.get(), "status_text")
            ->setString(core::jsonInt(core::member(entry, "PrizeStatus")) == 1 ? kPaidOut : kUnderReview);
        // Hides the background of every second row to make stripes. The count restarts with each
        // page, and since a full page holds 20 rows, an even number, the pattern continues across
        // pages.
        if ((i + 1) % 2 == 0) seekWidget<engine::Node>(row.get(), "item_bg")->setOpacity(0);
        // Rows take no touches and don't swallow them, so a drag that starts on a row still
        // reaches the list.
        row->setTouchEnabled(false);
        row->setSwallowTouches(false);
        _tabs[kRecords].list->addChild(row);
    }
    engine::ui::alignGrid(_tabs[kRecords].list, theGameClientLibUtil->averageRows(_tabs[kRecords].item.get(), 1, 0, 1));
    // A full page 2 lands at 50 percent, about where its first new row begins; page 3 with 5
    // records lands at 88.9.
    _tabs[kRecords].list->jumpToPercentVertical(
        paging::redPacketScrollPercent(theHallDataMgr->CurPageIndex.value_or(1), static_cast<int64_t>(count)));
}

// ---- shop ----

void RedPacketLayer::addShopPage(const core::Json& reply) {
    const core::Json& items = core::member(reply, "Items");
    std::vector<core::Json> offers;
    if (items.is_array())
        for (const core::Json& item : items)
            if (item.is_object()) offers.push_back(item);
    // Sorts within this page only; rows of earlier pages stay where they are.
    std::stable_sort(offers.begin(), offers.end(), [](const core::Json& a, const core::Json& b) {
        return core::jsonInt(core::member(a, "Sort")) < core::jsonInt(core::member(b, "Sort"));
    });
    for (const core::Json& offer : offers) {
        const int64_t id = core::jsonInt(core::member(offer, "PrizeTemplateId"));
        const core::Json* entry = redpacket::entry(_table, id);
        // The offer carries only id, order and stock here; name, picture and price come from the
        // table, so an offer without a table row can't be shown.
        if (!entry) continue;
        auto cell = _tabs[kShop].item->clone();
        cell->setName("offer_" + std::to_string(id));
        seekWidget<engine::ui::ImageView>(cell.get(), "item_img")->loadTexture(core::jsonText(core::member(*entry, "image")));
        seekWidget<engine::ui::Text>(cell.get(), "name_text")->setString(core::jsonText(core::member(*entry, "name")));
        // The price goes through whole tenths, 5.0 to 50 to the text 5.0, the same rounding
        // onShopExchange uses for its check. A price that isn't a number counts as 0.
        seekWidget<engine::ui::Text>(cell.get(), "price_text")
            ->setString(paging::tenths(paging::priceTenths(core::member(*entry, "price").is_number() ? core::member(*entry, "price").get<double>() : 0.0)));
        auto* buy = seekWidget<engine::ui::Button>(cell.get(), "buy_btn");
        // The copy is handed to the detail dialog, which sends it back through the hub when the
        // user exchanges.
        const core::Json copy = *entry;
        buy->addClickEventListener([this, copy](core::Ref*) {
            theAudioMgr->playClick();
            addChild(RedPacketDetailLayer::create(copy));
        });
        // Both conditions must hold: StockStatus is 1 and IsDailyLimit isn't true. An offer in
        // stock but at its daily limit is therefore shown as sold out.
        const bool inStock = core::jsonInt(core::member(offer, "StockStatus")) == 1 && core::member(offer, "IsDailyLimit") != core::Json(true);
        seekWidget<engine::Node>(cell.get(), "stock_img")->setVisible(!inStock);
        if (!inStock) {
            auto* panel = seekWidget<engine::Node>(cell.get(), "color_panel");
            panel->setCascadeColorEnabled(true);
            panel->setColor(kSoldOutTint);
            // A sold-out offer stays in the list, greyed and marked, but its detail can't be
            // opened.
            buy->setTouchEnabled(false);
        }
        _tabs[kShop].list->addChild(cell);
    }
    engine::ui::alignGrid(_tabs[kShop].list, theGameClientLibUtil->averageRows(_tabs[kShop].item.get(), 4));
    // Skipped offers count: the page's place is by what the server sent.
    _tabs[kShop].list->jumpToPercentVertical(
        paging::redPacketScrollPercent(theHallDataMgr->CurPageIndex.value_or(1), static_cast<int64_t>(offers.size())));
}

void RedPacketLayer::onShopExchange(const core::Json& entry) {
    // Guards against a second exchange while one is pending. The later checks return without
    // setting the flag, so the user can try again after any of them.
    if (_exchanging) return;
    const core::Json& price = core::member(entry, "price");
    // Both sides are whole tenths, so no fractions are compared: a price of 5.0 is 50, and a
    // balance of 49 is refused.
    if (redpacket::balance() < paging::priceTenths(price.is_number() ? price.get<double>() : 0.0)) {
        ToastLayer::show(std::string(S::STRING_AWARD_TICKET_NOT_ENOUGH));
        return;
    }
    // The balance is checked first, so a user who can't afford the item isn't asked to bind a
    // phone.
    if (!runtime::theMyself->IsBindMobile()) {
        auto bind = BindMobileLayer::create();
        bind->showWithExchange();
        showOnRunningScene(bind);
        return;
    }
    // Must be set before this handler returns: the detail dialog reads exchanging() right after
    // sending the event and closes only if it is true.
    _exchanging = true;
    runtime::WaitingLayer::show(true);
    theVexoApiRequest->requestExchangeRedPacketItem(core::Value(core::member(entry, "id")));
}

void RedPacketLayer::handleExchange(bool ok, const core::Json& reply) {
    // Reads and clears the flag in one step. A reply that arrives with no exchange pending is
    // ignored.
    if (!std::exchange(_exchanging, false)) return;
    runtime::WaitingLayer::show(false);
    if (!ok) {
        ToastLayer::show(std::string(S::STRING_REQUEST_AWARD_FAID));
    } else if (!replySucceeded(ok, reply)) {
        // The refusal's own message, whatever its code.
        toastReplyMessage(reply, S::STRING_REQUEST_AWARD_FAID);
    } else {
        const core::Json* entry = redpacket::entry(_table, core::jsonInt(core::member(reply, "PrizeTemplateId")));
        // An item missing from the table gets type -1 and so reaches the default case, which only
        // writes a log line.
        switch (entry ? core::jsonInt(core::member(*entry, "type")) : -1) {
            case redpacket::kItem: showReward(entry, "1"); break;
            case redpacket::kGoods: ToastLayer::show(kGoodsExchanged); break;
            case redpacket::kWechat: {
                const std::string link = payout::checkedLink(core::jsonText(core::member(reply, "RedirectUrl")));
                // When checkedLink gives back an empty text there is nothing to open, so a plain
                // message replaces the tip dialog.
                if (link.empty()) {
                    ToastLayer::show(kWechatExchanged);
                } else {
                    // The reply is read-only, so a copy carries the link returned by checkedLink
                    // in place of the one received.
                    core::Json kept = reply;
                    kept["RedirectUrl"] = link;
                    addChild(WechatRedPacketTipLayer::create(kept));
                }
                break;
            }
            default: GC_LOG("red-packet exchange of {}: nothing to show", core::jsonText(core::member(reply, "PrizeTemplateId"))); break;
        }
    }
    // Runs after success and failure alike, so the balance is read again and the shop starts over
    // from page 1 with fresh stock marks.
    refreshBalance();
    theVexoApiRequest->requestRedPacketShop(1, paging::kPageSize);
}

// ---- closing ----

void RedPacketLayer::onClose() {
    showWaiting(false);
    closeOnce(_root);
}

void RedPacketLayer::closeNow() {
    showWaiting(false);
    // Removal can drop the last reference to the dialog while one of its own methods is still
    // running; this reference keeps it alive until the method returns.
    core::RefPtr<RedPacketLayer> keep(this);
    removeFromParent();
}

// ---- detail ----

void RedPacketDetailLayer::onCreate(const core::Args& args) {
    // The entry is kept because the exchange event and the stock request still need it later.
    // Name, description and picture come straight from it, without waiting for the server.
    _entry = core::arg(args, 0).json();
    auto root = loadLayout(kLayout);
    _root = root.get();
    _background = seekWidget<engine::Node>(_root, "bg_img");
    closeOnTouchOutside(_background);
    seekWidget<engine::ui::Text>(_background, "name_text")->setString(core::jsonText(core::member(_entry, "name")));
    seekWidget<engine::ui::Text>(_background, "num_text")->setString("1");
    _stock = seekWidget<engine::ui::Text>(_background, "stock_text");
    // Blank until the detail reply brings the day's quantity.
    _stock->setString("   ");
    seekWidget<engine::ui::Text>(_background, "desc_text")->setString(core::jsonText(core::member(_entry, "detail")));
    seekWidget<engine::ui::ImageView>(_background, "item_img")->loadTexture(core::jsonText(core::member(_entry, "image")));
    seekWidget<engine::ui::Widget>(_background, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<engine::ui::Widget>(_background, "exchange_btn")->addClickEventListener([this](core::Ref*) {
        theAudioMgr->playClick();
        // The check below relies on the shop having handled this event by the time the call
        // returns; if delivery were deferred, exchanging() would still be false and the detail
        // would stay open.
        theHallEventMgr->sendUiHandler(E::EVENT_RED_PACKET_SHOP_DETAIL_EXCHANGE_BTN, {core::Value(_entry)});
        // The detail stays when the exchange was refused before it was sent.
        auto* shop = dynamic_cast<RedPacketLayer*>(getParent());
        // The shop adds the detail as its own child, which is why the parent is asked. Under any
        // other parent the detail stays open.
        if (!shop || !shop->exchanging()) return;
        // The listener belongs to a button inside this dialog, so the dialog must outlive its own
        // removal until the click has been handled.
        core::RefPtr<RedPacketDetailLayer> keep(this);
        removeFromParent();
    });
}

void RedPacketDetailLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(E::EVENT_RED_PACKET_SHOP_DETAIL, this, [this](const core::Args& v) {
        const core::Json& reply = core::arg(v, 1).json();
        // The success flag isn't read; a reply without DailyQty simply leaves the stock text
        // blank.
        if (reply.is_object() && !core::isAbsent(core::member(reply, "DailyQty")))
            _stock->setString(core::jsonText(core::member(reply, "DailyQty")));
    });
    // The request follows the registration above, so its reply finds a listener.
    showEnterAnimation(_root, [this] { theVexoApiRequest->requestRedPacketShopDetail(core::Value(core::member(_entry, "id"))); });
}

void RedPacketDetailLayer::onClose() { closeOnce(_root); }

}  // namespace hall
