/*
 * Fills the activity centre's list from the configured activities and shows one page beside it.
 * Entries are filtered by channel and time window, kept as copies in _entries, and turned into
 * list items whose tag is the activity id; that id ties together an item, its entry and its cached
 * page. A tap goes through onActivityBtnClick to showActivityLayer, which shows the page held in
 * _pages or has createPage build it. Items and pages are held by raw pointers in _selected and
 * _current, so these must be cleared or moved before their targets go.
 */
#include "activities/uibehave_3/ActivityLayer.h"

#include "activities/uibehave_3/DailyGunLayer.h"

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ConfigJsonGetters.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "activities/uibehave_3/ActivityPages.h"
#include "activities/uibehave_3/DailyGunLayer.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "runtime/TimeRange.h"

namespace hall {

using engine::layout::seekWidget;

namespace activity {

namespace {

// A plain string admits a channel only when it is exactly "all". In an array each name is searched
// for the channel as a substring, so "shop_a" admits channel "shop", while channel "shop_a" is not
// admitted by "shop".
bool channelListed(const core::Json& channels, std::string_view channel) {
    if (channels.is_string()) return channels.get<std::string>() == "all";
    if (!channels.is_array()) return false;
    for (const core::Json& name : channels)
        if (name.is_string() && name.get<std::string>().find(channel) != std::string::npos) return true;
    return false;
}

// A missing, non-string or empty range means no time limit. Both ends of a range count as inside
// it.
bool windowOpen(const core::Json& entry, int64_t now) {
    const core::Json& text = core::member(entry, "showTimeRange");
    if (!text.is_string() || text.get<std::string>().empty()) return true;
    runtime::TimeRange range;
    if (!range.Parse(text.get<std::string>(), false)) {
        GC_WARN("activity {}: unreadable showTimeRange '{}', not listed", core::member(entry, "activityId").dump(),
                text.get<std::string>());
        return false;
    }
    return range.IsInRange(now);
}

}  // namespace

// Gives -1 when neither field is an integer. An entry with activityId 5 and no activityType has
// type 5; with activityType 0 it has type 0, whatever its id.
int64_t pageType(const core::Json& entry) {
    const core::Json& type = core::member(entry, "activityType");
    if (type.is_number_integer()) return type.get<int64_t>();
    return core::member(entry, "activityId").is_number_integer() ? core::member(entry, "activityId").get<int64_t>() : -1;
}

core::Json listedEntries(const core::Json& list, std::string_view channel, int64_t now) {
    core::Json kept = core::Json::array();
    if (!list.is_array()) return kept;
    for (const core::Json& entry : list) {
        // Later code reads activityId as an integer without testing it, so entries that lack one
        // must be dropped here.
        if (!entry.is_object() || !core::member(entry, "activityId").is_number_integer()) continue;
        if (!channelListed(core::member(entry, "channels"), channel) || !windowOpen(entry, now)) continue;
        core::Json copy = entry;
        copy["activityType"] = pageType(entry);
        kept.push_back(std::move(copy));
    }
    return kept;
}

}  // namespace activity

void ActivityLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    // Without a layout all the pointers stay null and _entries stays empty; onEnter,
    // reloadActivityList, hideEntry and onClose test for this.
    if (!root) return;
    _body = seekWidget<engine::Node>(root.get(), "bg_img");
    closeOnTouchOutside(_body);
    seekWidget<engine::ui::Button>(_body, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _list = seekWidget<engine::ui::ListView>(_body, "activity_list");
    _list->setScrollBarEnabled(false);
    auto* item = seekWidget<engine::ui::Widget>(_list, "activity_item");
    // The layout's own item is only a pattern: it is cloned before reloadActivityList empties the
    // list, and the reference keeps the clone for later reloads.
    _itemTemplate = item->clone();
    _panel = seekWidget<engine::Node>(_body, "activity_panel");
    reloadActivityList();
}

void ActivityLayer::onEnter() {
    DialogBase::onEnter();
    if (_body) showEnterAnimation(_body);
}

void ActivityLayer::reloadActivityList() {
    if (!_list) return;
    _list->removeAllItems();
    // The old items have just left the list, so the pointer to one of them must not be used again.
    _selected = nullptr;
    _entries = activity::listedEntries(theConfigMgr->getActivityJson(), theVexoAppHelper->getAppChannel(),
                                       core::theClock().epochSeconds());
    for (const core::Json& entry : _entries) {
        auto item = _itemTemplate->clone();
        const int64_t id = entry["activityId"].get<int64_t>();
        item->setTag(static_cast<int>(id));
        item->setName("activity_item_" + std::to_string(id));  // each item reachable by its own name
        seekWidget<engine::ui::Text>(item.get(), "item_name")->setString(core::jsonText(core::member(entry, "itemName")));
        // The listener belongs to the item, so it holds a raw pointer; a counted one would make
        // the item keep itself alive.
        item->addClickEventListener([this, raw = item.get()](core::Ref*) { onActivityBtnClick(raw); });
        setSelectedLook(item.get(), false);
        _list->pushBackCustomItem(item);
        // The first entry kept becomes the selection. It is set before showActivityLayer runs,
        // which then finds the matching tag and leaves the highlight alone.
        if (!_selected) _selected = item.get();
    }
    if (_selected) {
        setSelectedLook(_selected, true);
        showActivityLayer(_selected->getTag());
    }
}

void ActivityLayer::onActivityBtnClick(engine::ui::Widget* item) {
    if (!item || item == _selected) return;
    if (_selected) setSelectedLook(_selected, false);
    setSelectedLook(item, true);
    showActivityLayer(item->getTag());
    // Needed when the page was cached: showActivityLayer then returns before it touches the
    // selection.
    _selected = item;
    theHallEventMgr->sendUiHandler(HallEventType::EVENT_ACTIVITY_ITEM_CHANGED);
}

void ActivityLayer::showActivityLayer(int64_t activityId) {
    const core::Json* entry = nullptr;
    for (const core::Json& e : _entries)
        if (e["activityId"].get<int64_t>() == activityId) {
            entry = &e;
            break;
        }
    // An unknown or hidden id leaves the current page showing, since nothing has been changed yet.
    if (!entry) return;
    if (_current) _current->setVisible(false);
    _current = nullptr;
    if (auto cached = _pages.find(activityId); cached != _pages.end()) {
        _current = cached->second.get();
        _current->setVisible(true);
        return;
    }
    // A call that did not come from a tap has to move the highlight to the new entry itself.
    if (!_selected || _selected->getTag() != activityId) {
        if (_selected) setSelectedLook(_selected, false);
        if (auto* item = itemOf(activityId)) {
            setSelectedLook(item, true);
            _selected = item;
        }
    }
    auto page = activity::createPage(activity::pageType(*entry), *entry);
    // The old page is already hidden, so the panel stays empty. Nothing is cached, and the next
    // call for this id tries again.
    if (!page) {
        GC_LOG("no this rule");
        return;
    }
    _pages[activityId] = page;
    _panel->addChild(page);
    _current = page.get();
}

void ActivityLayer::hideEntry(int64_t activityId) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
        if ((*it)["activityId"].get<int64_t>() == activityId) {
            _entries.erase(it);
            break;
        }
    engine::ui::Widget* item = _list ? itemOf(activityId) : nullptr;
    if (!item) return;
    // Cleared before the removal, which may free the item. The page stays in _pages, so a page
    // that calls this through hideOwnEntry is not destroyed under its own feet.
    if (item == _selected) _selected = nullptr;
    _list->removeItem(_list->getIndex(item));
}

engine::Node* ActivityLayer::cachedPage(int64_t activityId) const {
    auto it = _pages.find(activityId);
    return it == _pages.end() ? nullptr : it->second.get();
}

int64_t ActivityLayer::selectedId() const { return _selected ? _selected->getTag() : -1; }

// Needs _list: hideEntry tests it, and showActivityLayer gets here only with entries, which are
// filled only when there is a list.
engine::ui::Widget* ActivityLayer::itemOf(int64_t activityId) const {
    for (auto* item : _list->getItems())
        if (item->getTag() == activityId) return item;
    return nullptr;
}

void ActivityLayer::setSelectedLook(engine::ui::Widget* item, bool selected) {
    item->setEnabled(!selected);
    seekWidget<engine::ui::Text>(item, "item_name")->setTextColor(selected ? kSelectedColor : kNormalColor);
}


void ActivityLayer::onClose() {
    theHallEventMgr->sendUiHandler(HallEventType::EVENT_ACTIVITY_ITEM_CHANGED);
    if (!_body) {
        // This may release the last reference to the layer, so what follows uses no member.
        removeFromParent();
        theHallEventMgr->removePopUpHandler("activity");
        return;
    }
    closeOnce(_body);
    theHallEventMgr->removePopUpHandler("activity");
}

void registerActivityScreens() {
    screenRegistry().add("ActivityLayer", [] { return core::RefPtr<engine::Node>(ActivityLayer::create()); });
    screenRegistry().add(DailyGunLayer::kRegistryName, [] { return core::RefPtr<engine::Node>(DailyGunLayer::create()); });
}

}  // namespace hall
