/*
 * Builds a column of tabs from configuration and swaps one ranking panel at a time beneath them.
 * onCreate filters and sorts the entries, fills _tabs in display order and opens the first one; a
 * click then passes through onRankListClick, select and showRankLayer. A tab's index in _tabs is
 * its identity, shared by the click handlers and _selected. Panels are made by name through the
 * static registry, so they must be registered before the dialog opens.
 */
#include "hall/uibehave_3/ui/account/RankListLayer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"

namespace hall {

using engine::layout::seekWidget;

// The function-local static is built at the first call, so code that registers panels during
// start-up can run in any order.
RankListLayer::PanelRegistry& RankListLayer::panels() {
    static PanelRegistry registry;
    return registry;
}

void RankListLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    _frame = seekWidget<engine::Node>(_root, "Panel_1");
    closeOnTouchOutside(_frame);
    seekWidget<engine::ui::Widget>(_frame, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _rankNode = seekWidget<engine::Node>(_root, "rank_node");
    auto* list = seekWidget<engine::ui::ListView>(_root, "rank_btn_list");
    // The layout's first item is the pattern for every tab, so it has to be taken as the model
    // before the list is emptied.
    if (engine::ui::Widget* model = list->getItem(0)) list->setItemModel(model);
    list->removeAllItems();

    struct Entry {
        int64_t sortId;
        std::string rankId, enabled, disabled;
    };
    std::vector<Entry> entries;
    for (const auto& entry : theConfigMgr->getRankJson()) {
        if (!theGameClientLibUtil->isVaileAppChannel(core::member(entry, "channels"))) continue;
        entries.push_back({core::jsonInt(core::member(entry, "sortId")), core::jsonText(core::member(entry, "rankId")),
                           core::jsonText(core::member(entry, "itemEnableImg")),
                           core::jsonText(core::member(entry, "itemUnenableImg"))});
    }
    // Entries with the same sortId keep the order they have in the configuration.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.sortId < b.sortId; });
    for (const auto& entry : entries) {
        list->pushBackDefaultItem();
        engine::ui::Widget* item = list->getItem(static_cast<int>(list->getItemCount()) - 1);
        auto* image = seekWidget<engine::ui::Button>(item, "list_img");
        image->loadTextureNormal(entry.enabled);
        image->loadTextureDisabled(entry.disabled);
        auto* button = seekWidget<engine::ui::Widget>(item, "list_btn");
        // Taken before the push_back below, so it equals the position this tab is about to get:
        // the first tab captures 0.
        const int index = static_cast<int>(_tabs.size());
        button->addClickEventListener([this, index](core::Ref*) { onRankListClick(index); });
        _tabs.push_back({entry.sortId, entry.rankId, button, image});
    }
    // With no tab for this channel, _selected stays -1 and no panel is made.
    if (_tabs.empty()) return;
    _selected = 0;
    select(0, true);
    showRankLayer(_tabs[0].rankId);
}

// Turning a tab on disables its widgets, so the selected tab takes no further clicks. The index is
// not checked here; callers pass a valid one.
void RankListLayer::select(int index, bool on) {
    _tabs[index].button->setEnabled(!on);
    _tabs[index].image->setEnabled(!on);
    _tabs[index].image->setBright(!on);
}

void RankListLayer::onRankListClick(int index) {
    if (index == _selected || index < 0 || index >= static_cast<int>(_tabs.size())) return;
    select(index, true);
    if (_selected >= 0) select(_selected, false);
    _selected = index;
    // _panel is cleared before the new panel is made, because showRankLayer returns early for an
    // unknown rankId and would otherwise leave the removed panel as the one on show.
    if (_panel) {
        _panel->removeFromParent();
        _panel = nullptr;
    }
    showRankLayer(_tabs[index].rankId);
}

void RankListLayer::showRankLayer(const std::string& rankId) {
    auto panel = panels().create(rankId);
    if (!panel) {
        GC_LOG("no this rule");
        return;
    }
    // rank_node only marks the place. The panel becomes its sibling, so the copied position means
    // the same in both cases.
    panel->setPosition(_rankNode->getPosition());
    _rankNode->getParent()->addChild(panel);
    _panel = panel;
}

void RankListLayer::onClose() { closeOnce(_root); }

}  // namespace hall
