/*
 * Fills the top bar once, when it is created, with one list item for each entry that passes the
 * scene, show and channel tests. The items follow a template taken out of the layout, and the gap
 * between them is set last because it depends on how many passed.
 */
#include <nlohmann/json.hpp>

#include "hall/uibehave_3/ui/plugin/PluginTopLayer.h"

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"

namespace hall {

using engine::layout::seekWidget;

core::RefPtr<PluginTopLayer> PluginTopLayer::create(int sceneNumber) {
    auto bar = core::make<PluginTopLayer>();
    bar->_sceneNumber = sceneNumber;
    bar->build();
    return bar;
}

void PluginTopLayer::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(root);
    _listView = seekWidget<engine::ui::ListView>(root.get(), "above_btn_panel");
    auto* example = seekWidget<engine::ui::Widget>(root.get(), "example");
    _listView->setItemModel(example);
    example->removeFromParent();
    size_t slots = 0;
    for (const core::Json& entry : theConfigMgr->getTopBtnsJson()) {
        auto button = PluginBtnLayer::createPassing(entry, _sceneNumber, true);
        if (!button) continue;
        _listView->pushBackDefaultItem();
        _listView->getItem(static_cast<int>(_listView->getItemCount()) - 1)->addChild(button);
        ++slots;
    }
    _listView->setScrollBarEnabled(false);
    // An empty bar has no gap to work out, and the division below would be by zero.
    if (slots == 0) return;
    const double screenWidth = engine::Director::getInstance()->getVisibleSize().width;
    const double w = example->getContentSize().width;
    // With a visible width of 1500, five slots and items 100 wide, the margin is 1050 / 7.5 - 100
    // = 40.
    _listView->setItemsMargin(0.7 * screenWidth / (1.5 * static_cast<double>(slots)) - w);
}

}  // namespace hall
