/*
 * Builds the red-packet centre from the configuration's page rows and switches between its pages
 * by tab. Each known row becomes a hidden page in place of a layout node, plus a button in the tab
 * list; selecting a tab hides the old page and shows the new one. The task page filters the user's
 * quests locally and rebuilds itself on quest progress. The record page loads from the server page
 * by page, with one flag and two counters deciding whether reaching the bottom may ask for more.
 */
#include "marlinor/Hall/RedPkg/LayerRedPkg.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/RedPkg/PanelExchange.h"
#include "marlinor/Hall/Task/PanelQuest.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/Quest.h"
#include "runtime/TimeRange.h"

namespace marlinor {

using namespace engine;

// The page takes the given size first and its layout is then loaded at the same size. The returned
// root is a plain pointer for looking up the named widgets.
engine::Node* RedPkgPage::loadPage(std::string_view layout, const Size& size) {
    setContentSize(size);
    auto root = layout::LayoutLoader::addLayout(this, layout, size);
    return root.get();
}

// ---- tasks ----

core::RefPtr<PanelTask> PanelTask::create(const Size& size) {
    auto page = core::make<PanelTask>();
    page->_root = page->loadPage(kCsbFile, size);
    return page;
}

// Filters the user's quests by time and category. The result holds plain pointers to quests that
// theMyself owns, so it is meant for immediate use.
std::vector<runtime::Quest*> PanelTask::redPacketQuests(int64_t serverTime) {
    std::vector<runtime::Quest*> kept;
    for (const auto& [id, quest] : runtime::theMyself->GetQuests()) {
        const runtime::TimeRange* range = quest->GetTimeRange();
        // Only a valid range that excludes the server time drops a quest; one with no range, or
        // with an invalid one, is kept.
        if (range && range->IsValid() && !range->IsInRange(serverTime)) continue;
        const core::Value& category = quest->GetCategoryId();
        // A quest without a category, or with one that does not convert to a number, is compared
        // as 0.
        const int64_t number = category.isNil() ? 0 : category.toInt(0);
        if (number == NeritServiceString::QuestCategoryDefine::QUEST_CATEGORY_RED) kept.push_back(quest.get());
    }
    return kept;
}

// Replaces the quest panel with one made from the quests that count at the server time now. Before
// the quests have arrived it returns at once, without a toast.
void PanelTask::rebuild() {
    if (!runtime::theMyself->hasQuests()) return;
    // The old panel goes before the new list is known, so that an empty result leaves no outdated
    // tasks beside the toast.
    if (_questPanel) _questPanel->removeFromParent();
    _questPanel = nullptr;
    const auto quests = redPacketQuests(runtime::thePlazaSession->GetServerTime());
    if (quests.empty()) {
        hall::screenServices().toast(kNoQuests);
        return;
    }
    task::PanelQuest::Quests held(quests.begin(), quests.end());
    _questPanel = Utility::replaceNodeByName(_root, "nodeTaskList", 0,
                                             [&] { return task::PanelQuest::create(std::move(held), kQuestLayout); });
}

void PanelTask::onEnter() {
    RedPkgPage::onEnter();
    // Progress events rebuild the whole panel; the direct call after this fills it on entry
    // without waiting for an event.
    Utility::registerHallEvent(hall::HallEventType::EVENT_QUEST_UPDATE_PROGRESS, this, [this](const core::Args&) { rebuild(); });
    rebuild();
}

// ---- records ----

core::RefPtr<PanelRecord> PanelRecord::create(const Size& size) {
    auto page = core::make<PanelRecord>();
    Node* root = page->loadPage(kCsbFile, size);
    auto* question = Utility::seekChildByName<ui::Widget>(root, "btnQuestion");
    auto* tip = Utility::seekChildByName(root, "sprTipBg");
    tip->setVisible(false);
    // The tip is visible only while the button is held: a press or a move shows it, and a release
    // or a cancelled touch hides it.
    question->addTouchEventListener([tip](core::Ref*, ui::Widget::TouchEventType type) {
        tip->setVisible(type == ui::Widget::TouchEventType::BEGAN || type == ui::Widget::TouchEventType::MOVED);
    });
    page->_view = Utility::seekChildByName<ui::ScrollView>(root, "srollviewRecords");
    if (auto* model = Utility::seekChildByName<ui::Widget>(page->_view, "panelRecord")) {
        // The row from the layout serves as the model that onRecords clones. The counted reference
        // must be taken before removeFromParent, or the row could be destroyed when its parent
        // lets go of it.
        page->_rowModel = model;
        model->removeFromParent();
    }
    // A plain pointer, because a counted one stored in the page's own view would form a cycle and
    // keep the page alive for good.
    PanelRecord* self = page.get();
    page->_view->addEventListener([self](core::Ref*, ui::ScrollView::EventType type) {
        if (type == ui::ScrollView::EventType::SCROLL_TO_BOTTOM) self->onScrolledToBottom();
    });
    return page;
}

void PanelRecord::request(int64_t page) {
    // Set before the request is sent and cleared by onRecords, so that further scrolling at the
    // bottom does not ask twice.
    _requesting = true;
    theSunvaleApiEventMgr->requstRedPkgRecord(page, kPageSize);
}

// Starts again from page 1 each time the page is shown. Rows already there stay until the first
// page's answer replaces them.
void PanelRecord::show() {
    RedPkgPage::show();
    _pageIndex = 1;
    request(1);
}

void PanelRecord::onScrolledToBottom() {
    // _totalPage is 0 until the first answer, so nothing more is requested before the number of
    // pages is known.
    if (_requesting || _pageIndex >= _totalPage) return;
    ++_pageIndex;
    request(_pageIndex);
}

std::string PanelRecord::timeText(int64_t seconds) { return core::Clock::localText(seconds, "%Y-%m-%d %X"); }

// Adds one page of records to the view and works out how many pages there are.
void PanelRecord::onRecords(bool ok, const core::Json& reply) {
    // Cleared before the checks, so that a failed answer does not block later requests.
    _requesting = false;
    if (!hall::account::replySucceeded(ok, reply) || !_rowModel) return;
    // The first page replaces the list; later pages are appended to it.
    if (core::jsonInt(core::member(reply, "CurrentPageIndex")) == 1) _view->removeAllChildren();
    const int64_t total = core::jsonInt(core::member(reply, "TotalNum"));
    // Division rounded up, with a negative total taken as 0: 40 records give 59 / 20 = 2 pages, 41
    // give 60 / 20 = 3, and none give 0.
    _totalPage = (std::max<int64_t>(total, 0) + kPageSize - 1) / kPageSize;
    const core::Json& items = core::member(reply, "Items");
    for (const core::Json& item : items.is_array() ? items : core::Json::array()) {
        // Counts the rows already in the view, so the striping runs on across pages: after 20 rows
        // the next has k = 20 and keeps its background, and the one after it loses its own.
        const size_t k = _view->getChildrenCount();
        auto row = _rowModel->clone();
        // Rows alternate: every second one has no background.
        if (auto* panel = dynamic_cast<ui::Layout*>(row.get()); panel && k % 2 == 1) panel->setBackGroundColorOpacity(0);
        Utility::setLabelText(Utility::seekChildByName(row.get(), "textName"), core::jsonText(core::member(item, "PrizeName")));
        Utility::setLabelText(Utility::seekChildByName(row.get(), "textTime"),
                              timeText(core::jsonInt(core::member(item, "PrizeExchangeTime"))));
        // Status 1 reads as paid out; every other value, a missing one included, reads as under
        // review.
        Utility::setLabelText(Utility::seekChildByName(row.get(), "textStatus"),
                              core::jsonInt(core::member(item, "PrizeStatus")) == 1 ? "已发放" : "审核中");
        _view->addChild(row.get());
    }
    engine::ui::alignGrid(_view, {.perLine = 1});
}

void PanelRecord::onEnter() {
    RedPkgPage::onEnter();
    // As the answer may arrive after the page is gone, the handler locks a weak reference first;
    // onExit removes the handler under the same event and this.
    core::WeakRef<PanelRecord> self(this);
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_RED_PKG_RECORD, this, [self](bool ok, const core::Value& r) {
        if (auto page = self.lock()) page->onRecords(ok, r.json());
    });
}

void PanelRecord::onExit() {
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_RED_PKG_RECORD, this);
    RedPkgPage::onExit();
}

// ---- the centre ----

std::string LayerRedPkg::balanceText(int64_t count) { return fmt::format("{}.{}", count / 10, count % 10); }

// Makes the pages and tabs but selects none; showWith does that afterwards. Without a
// configuration table there are no rows and so no tabs, and selectPage then does nothing.
void LayerRedPkg::initUI(const core::Args&) {
    Node* root = getRootNode();
    auto* list = Utility::seekListviewByName(root, "listviewBtns");
    Node* pages = Utility::seekChildByName(root, "imgBg2");
    auto table = theSunvaleConfig ? theSunvaleConfig->RedPkgConfig() : nullptr;
    const core::Json& rows = table ? core::member(*table, "PageConfig") : core::Json();
    int number = 0;
    for (const core::Json& row : rows.is_array() ? rows : core::Json::array()) {
        ++number;
        const std::string key = core::jsonText(core::member(row, "keyName"));
        Node* place = Utility::seekOptionalChildByName(pages, key);
        // A page whose node is missing from the layout takes the size of the whole page area
        // instead.
        const Size size = place ? place->getContentSize() : pages->getContentSize();
        core::RefPtr<RedPkgPage> page;
        // keyName picks the class and also names the layout node to replace, so a new kind of page
        // needs a branch here as well as a configuration row.
        if (key == "panelTask") page = PanelTask::create(size);
        else if (key == "panelExchange") page = PanelExchange::create(size);
        else if (key == "panelRecord") page = PanelRecord::create(size);
        if (!page) {
            GC_WARN("LayerRedPkg: no page for {}", key);
            continue;
        }
        // The page takes over the name of the node it replaces, so a later search by that name
        // finds the page.
        page->setName(key);
        Utility::replaceNodeByName(pages, key, 0, [page] { return core::RefPtr<Node>(page); });
        page->setVisible(false);
        list->pushBackDefaultItem();
        auto items = list->getItems();
        // The tab stores plain pointers; the button and the page live on through the node tree,
        // not through _tabs.
        Tab tab{items.back(), page.get(), core::jsonText(core::member(row, "imgChineseSelected")),
                core::jsonText(core::member(row, "imgChineseUnSelected"))};
        tab.button->setTag(number);
        tab.button->setName("tab" + std::to_string(number));
        tab.button->addClickEventListener([this, number](core::Ref*) { selectPage(number); });
        setTab(tab, false);
        _tabs.push_back(tab);
    }
    updateBalance();
}

void LayerRedPkg::setTab(const Tab& tab, bool selected) {
    // The selected tab's button is disabled, so tapping it again does not reload its page.
    tab.button->setEnabled(!selected);
    if (auto* caption = Utility::seekChildByName<ui::ImageView>(tab.button, "imgChinese"))
        caption->loadTexture(selected ? tab.selected : tab.unselected);
}

// Numbers start at 1, so page(1) is _tabs[0]; anything outside the range gives null.
RedPkgPage* LayerRedPkg::page(int number) const {
    return number >= 1 && number <= static_cast<int>(_tabs.size()) ? _tabs[static_cast<size_t>(number - 1)].page : nullptr;
}

// Switches to the page with this number, counted from 1. A number out of range is ignored and the
// current page stays.
void LayerRedPkg::selectPage(int number) {
    if (number < 1 || number > static_cast<int>(_tabs.size())) return;
    // _selected is 0 until the first selection, when there is no old page to hide. Selecting the
    // same number again hides and shows that page, which makes the record and exchange pages
    // request their data anew.
    if (_selected) {
        const Tab& old = _tabs[static_cast<size_t>(_selected - 1)];
        setTab(old, false);
        old.page->hide();
    }
    _selected = number;
    const Tab& tab = _tabs[static_cast<size_t>(number - 1)];
    tab.page->show();
    setTab(tab, true);
}

void LayerRedPkg::showWith(const core::Args& args) {
    show();
    selectPage(static_cast<int>(core::arg(args, 0).toInt(1)));
}

void LayerRedPkg::updateBalance() {
    Utility::setLabelText(Utility::seekChildByName(getRootNode(), "numRedPkg"), balanceText(Utility::getSelfRedPkgCount()));
}

void LayerRedPkg::onEnter() {
    LayerBase::onEnter();
    // Both events lead to a delayed refresh, so the balance is read kBalanceDelay after the event
    // and not while it is being handled.
    auto later = [this](const core::Args&) { scheduleOnce([this](double) { updateBalance(); }, kBalanceDelay, "balance"); };
    Utility::registerHallEvent(hall::HallEventType::EVENT_EXCHANGE_RED_PACKET_ITEM, this, later);
    Utility::registerHallEvent(hall::HallEventType::EVENT_TASK_REWARD, this, later);
}

}  // namespace marlinor
