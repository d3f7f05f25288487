/*
 * Builds one tab button for each row of the rank table and swaps the ranking panel when a tab is
 * clicked. A button's tag is its row index, and through rowOf that tag leads to both the tab's
 * title pictures and its panel name. Setup goes from table to tabs to a first switch to tab 0, so
 * the dialog opens with a tab selected whenever the table has rows.
 */
#include "marlinor/Hall/Rank/LayerRank.h"

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Rank/RankPanels.h"

namespace marlinor::rank {

void LayerRank::initUI(const core::Args&) {
    // A table that is missing or not an array leaves _table empty, so no tab is made and no panel
    // opens.
    if (auto table = theSunvaleConfig->RankConfig(); table && table->is_array()) _table = *table;
    _tabs = Utility::seekChildByName<engine::ui::ListView>(_rootNode.get(), "listTabs");
    initSwitchPageBtns();
}

void LayerRank::initSwitchPageBtns() {
    auto* model = Utility::seekChildByName<engine::ui::Button>(_tabs, "btnTab");
    _tabs->setItemModel(model);
    _tabs->removeAllItems();
    for (size_t i = 0; i < _table.size(); ++i) {
        _tabs->pushBackDefaultItem();
        auto* button = static_cast<engine::ui::Button*>(_tabs->getItem(static_cast<int>(i)));
        // Must come before setBtnSelected, which finds the button's row by this tag.
        button->setTag(static_cast<int>(i));
        button->setName("btnTab_" + std::to_string(i));
        setBtnSelected(button, false);
        button->addClickEventListener([this, button](core::Ref*) { onBtnSwitchPage(button); });
    }
    if (_tabs->getItemCount() > 0) onBtnSwitchPage(static_cast<engine::ui::Button*>(_tabs->getItem(0)));
}

const core::Json& LayerRank::rowOf(const engine::ui::Button* button) const {
    static const core::Json none = core::Json::object();
    // A negative tag turns into a huge index here, so it too gets the empty row.
    const auto index = static_cast<size_t>(button->getTag());
    return index < _table.size() ? _table[index] : none;
}

void LayerRank::setBtnSelected(engine::ui::Button* button, bool selected) {
    // The selected tab is disabled, so a second click on it can't rebuild its panel.
    button->setEnabled(!selected);
    button->setBright(!selected);
    const core::Json& row = rowOf(button);
    Utility::seekChildByName<engine::ui::ImageView>(button, "imgTitle")
        ->loadTexture(core::jsonText(core::member(row, selected ? "imageChineseSelected" : "imageChineseNoSelected")));
}

void LayerRank::onBtnSwitchPage(engine::ui::Button* button) {
    if (_btnSelected) setBtnSelected(_btnSelected, false);
    _btnSelected = button;
    setBtnSelected(button, true);
    if (_panelPage) {
        _panelPage->removeFromParent();
        // Cleared because the lookup below may fail; the next switch then has no old panel to
        // remove.
        _panelPage = nullptr;
    }
    const std::string name = core::jsonText(core::member(rowOf(button), "panelPath"));
    auto panel = rankPanels().create(name);
    if (!panel) {
        GC_WARN("LayerRank: no ranking panel {}", name);
        return;
    }
    auto* anchor = Utility::seekChildByName(_rootNode.get(), "rank_node");
    panel->setPosition(anchor->getPosition());
    anchor->getParent()->addChild(panel);
    _panelPage = panel.get();
}

void registerRankLayer() {
    lobbyLayers().add("LayerRank", [](const core::Args&) { return core::RefPtr<LayerBase>(LayerRank::create()); });
}

}  // namespace marlinor::rank
