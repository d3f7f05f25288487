#include <nlohmann/json.hpp>

#include "hall/uibehave_3/ui/plugin/PluginBottomLayer.h"

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginMoreLayer.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"

namespace hall {

using engine::layout::seekWidget;

core::RefPtr<PluginBottomLayer> PluginBottomLayer::create(int sceneNumber, std::optional<int> position) {
    auto bar = core::make<PluginBottomLayer>();
    bar->_sceneNumber = sceneNumber;
    bar->_position = position;
    bar->build();
    return bar;
}

void PluginBottomLayer::build() {
    const int position = _position.value_or(2);
    const char* layout = position == 0 ? kLayoutLeft : position == 1 ? kLayoutMiddle : kLayoutRight;
    auto root = engine::layout::LayoutLoader::createNode(layout);
    addChild(root);
    _listView = seekWidget<engine::ui::ListView>(root.get(), "bottomBtns_listView");
    auto* example = seekWidget<engine::ui::Widget>(root.get(), "example");
    _listView->setItemModel(example);
    example->removeFromParent();
    _listView->setScrollBarEnabled(false);

    core::Json* list = position == 0   ? &theConfigMgr->getBottomBtnsJson()
                       : position == 1 ? &theConfigMgr->getBottomBtnsMiddleJson()
                                       : &theConfigMgr->getBottomBtnsRightJson();
    // The tested instances are dropped: each shown button is a new one.
    std::vector<core::Json> passing;
    for (const core::Json& entry : *list)
        if (PluginBtnLayer::createPassing(entry, _sceneNumber, true)) passing.push_back(entry);

    const size_t n = passing.size();
    size_t slots = 0;
    for (size_t i = 1; i <= n; ++i) {
        core::RefPtr<engine::Node> content;
        if (i == kMaxSlots && n > kMaxSlots) {
            content = PluginMoreLayer::create(std::vector<core::Json>(passing.begin() + (i - 1), passing.end()),
                                              _sceneNumber);
        } else {
            content = PluginBtnLayer::load(theVexoClientLogic->getPluginEntryByJson(passing[i - 1]));
        }
        _listView->pushBackDefaultItem();
        if (content) _listView->getItem(static_cast<int>(_listView->getItemCount()) - 1)->addChild(content);
        ++slots;
        if (i == kMaxSlots) break;
    }

    const double screenWidth = engine::Director::getInstance()->getVisibleSize().width;
    const double W = 0.7 * screenWidth;
    const double w = example->getContentSize().width;
    const double gap = slots == 0 ? 0 : W / (2.0 * static_cast<double>(slots)) - w;
    if (position == 1) {
        if (slots > 2)
            _listView->setItemsMargin(gap - 18);
        else
            _listView->setPositionX(_listView->getPositionX() + 70 * (screenWidth / 1364));
    } else if (slots > 2) {
        _listView->setItemsMargin(gap - 4);
    }
}

}  // namespace hall
