/*
 * Fills a column of tabs from the filtered activity list and swaps the page beside it. Taps, the
 * SwitchPage event and showWith all end in selectTab, which works on the _entries and _tabs that
 * buildTabs has filled. An activity's API is called when its tab is built, and the APIs of the
 * whole list again when the layer has hidden.
 */
#include "marlinor/Hall/Activity/LayerActivity.h"

#include "core/JsonUtil.h"
#include "hall/uibehave_3/config/ConfigJsonGetters.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallRuntimeBridge.h"
#include "engine/ui/Text.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/TimeHelper.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/ActivityConfig.h"
#include "runtime/PlazaSession.h"

namespace marlinor {

namespace {

// No value means the time is unknown, which shownEntries treats differently from any real time.
std::optional<int64_t> knownServerTime() {
    if (hall::ServerTime.empty()) return std::nullopt;
    return core::parseWhole(hall::ServerTime);
}

void callActivityApis(const core::Json& entries) {
    const auto& apis = ActivityConfig::getInstance()->activityApi();
    for (const auto& entry : entries) {
        auto it = apis.find(core::jsonInt(core::member(entry, "activityId")));
        // An id may be registered with an empty function, and calling that would throw.
        if (it != apis.end() && it->second) it->second();
    }
}

}  // namespace

// One table for the whole process, made at the first call and shared by all instances.
LayerActivity::Pages& LayerActivity::pages() {
    static Pages p;
    return p;
}

core::Json LayerActivity::shownEntries(const core::Json& list, std::optional<int64_t> serverTime) {
    core::Json out = core::Json::array();
    for (const auto& entry : list.is_array() ? list : core::Json::array()) {
        if (!entry.is_object() || !core::member(entry, "activityId").is_number_integer()) continue;
        const core::Json& range = core::member(entry, "showTimeRange");
        // Only a text range is checked; an entry whose range is missing or of another type passes.
        if (range.is_string() && !TimeHelper::checkInTimeRange(range.get<std::string>())) continue;
        const core::Json& out_ = core::member(entry, "timeToOut");
        // The end itself still counts as on: with timeToOut 100, server time 100 shows the entry
        // and 101 hides it.
        if (!core::isAbsent(out_) && (!serverTime || *serverTime > core::jsonInt(out_))) continue;
        out.push_back(entry);
    }
    return out;
}

std::optional<int64_t> LayerActivity::pageIdOf(const core::Value& value) {
    if (value.isNumber()) return value.toInt();
    if (value.isText()) return core::parseWhole(value.toText());
    return std::nullopt;
}

// The list and the page panel have to be found before buildTabs, which fills the one and, through
// selectTab, the other. The tabs use whatever hall::ServerTime holds right after the sync is sent.
void LayerActivity::initUI(const core::Args&) {
    _list = Utility::seekChildByName<engine::ui::ListView>(_rootNode.get(), "listTabs");
    _list->setScrollBarEnabled(false);
    _panelPage = Utility::seekChildByName(_rootNode.get(), "panelPage");
    runtime::thePlazaSession->SendSysSync();
    buildTabs();
}

void LayerActivity::registerEventListener(const core::Args&) {
    GameEvents::addEvent(GameEvents::SwitchPage.id, this, [this](engine::Node*, engine::EventCustom* event) {
        if (auto id = pageIdOf(event->getUserData())) selectTab(*id);
    });
}

void LayerActivity::buildTabs() {
    _entries = shownEntries(hall::theConfigMgr->getActivityJson(), knownServerTime());
    _list->removeAllItems();
    _tabs.clear();
    // The old tabs have just left the list, so selectTab must not find one here and try to restore
    // its colour.
    _selected = nullptr;
    const auto& apis = ActivityConfig::getInstance()->activityApi();
    for (const auto& entry : _entries) {
        const int64_t id = core::jsonInt(core::member(entry, "activityId"));
        auto tab = NodeActiveBtn::create(id);
        // The list keeps the tab alive; _tabs and _selected hold only plain pointers to it.
        _list->pushBackCustomItem(tab);
        tab->button()->setTag(static_cast<int>(id));
        Utility::seekChildByName<engine::ui::Text>(tab->button(), "texName")
            ->setString(core::jsonText(core::member(entry, "itemName")));
        listenToTaps(tab.get());
        if (auto it = apis.find(id); it != apis.end() && it->second) it->second();
        _tabs[id] = tab.get();
    }
    // The first entry in list order opens by default; with no entries nothing is selected.
    if (!_entries.empty()) selectTab(core::jsonInt(core::member(_entries[0], "activityId")));
}

// Tells a tap from a scroll of the list: a touch that starts on the button selects its tab at the
// end, unless it has moved too far on the way.
void LayerActivity::listenToTaps(NodeActiveBtn* tab) {
    engine::ui::Button* button = tab->button();
    const int64_t id = tab->activityId();
    TouchHandlers handlers;
    handlers.onTouchBegin = [this, button](engine::Touch* touch, engine::Event*) {
        if (!button->hitTest(touch->getLocation())) return false;
        _touchStart = touch->getLocation();
        return true;
    };
    handlers.onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // The flag stays set once the finger has been more than 10 away: a move of 12 and back
        // again still counts as a drag. Only the end or the cancelling of the touch clears it.
        if (touch->getLocation().distance(_touchStart) > kDragDistance) _isDrag = true;
    };
    handlers.onTouchEnded = [this, id](engine::Touch*, engine::Event*) {
        if (!_isDrag) selectTab(id);
        _isDrag = false;
    };
    handlers.onTouchCancelled = [this](engine::Touch*, engine::Event*) { _isDrag = false; };
    Utility::registerTouchEventListener(button, std::move(handlers));
}

void LayerActivity::selectTab(int64_t activityId) {
    auto it = _tabs.find(activityId);
    // An id without a tab, say from an event for an activity not on now, leaves the present tab
    // and page untouched.
    if (it == _tabs.end()) return;
    if (_selected) {
        // The old tab is released before the new one is disabled; when both are the same tab, it
        // ends disabled and its page is made anew.
        _selected->button()->setEnabled(true);
        Utility::seekChildByName<engine::ui::Text>(_selected->button(), "texName")->setTextColor({kNormalColor, 255});
    }
    _selected = it->second;
    _selected->button()->setEnabled(false);
    Utility::seekChildByName<engine::ui::Text>(_selected->button(), "texName")->setTextColor({kSelectedColor, 255});
    // The old page goes before the new one is looked up, so it can't stay under a tab that has no
    // page.
    _panelPage->removeAllChildren();
    const core::Json* entry = nullptr;
    // The search runs to the end, so of entries sharing an id the last one wins, as it does in
    // _tabs.
    for (const auto& e : _entries)
        if (core::jsonInt(core::member(e, "activityId")) == activityId) entry = &e;
    const Pages& p = pages();
    if (!entry || !p.has || !p.create || !p.has(activityId)) return;  // no page: it stays empty
    if (auto page = p.create(activityId, *entry)) _panelPage->addChild(page);
}

std::optional<int64_t> LayerActivity::selectedId() const {
    if (!_selected) return std::nullopt;
    return _selected->activityId();
}

// An argument that gives no page id leaves the selection as it is.
void LayerActivity::showWith(const core::Args& args) {
    show();
    if (auto id = pageIdOf(core::arg(args, 0))) selectTab(*id);
}

// The hall's full list is used here, not _entries, so activities without a tab in this opening are
// asked as well.
void LayerActivity::onHideEnd() {
    // The lobby's badges ask again for what the centre may have changed.
    callActivityApis(hall::theConfigMgr->getActivityJson());
}

}  // namespace marlinor
