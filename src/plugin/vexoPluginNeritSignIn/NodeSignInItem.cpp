/*
 * Binds one cell of the dialog to the widgets of a layout node and fills them from a reward row.
 * The reward's id picks a row of SignInConfig, which decides the picture and the unit mark, while
 * the amount comes from the record.
 */
#include "plugin/vexoPluginNeritSignIn/NodeSignInItem.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/core/SignInCalendar.h"
#include "plugin/vexoPluginNeritSignIn/SignInConfig.h"

namespace hall::nerit_signin {

using namespace hall::calendar;

using engine::layout::seekOptionalWidget;
using engine::layout::seekWidget;

// The cell owns none of these nodes, so the layout must outlive it. The click listener below keeps
// this, so the cell must also stay at one address.
NodeSignInItem::NodeSignInItem(engine::Node* node)
    : _node(node),
      _imgItem(seekWidget<engine::ui::ImageView>(node, "imgItem")),
      _numItemAmount(seekWidget<engine::ui::TextAtlas>(node, "numItemAmount")),
      _chineseY(seekWidget<engine::Node>(node, "chineseY")),
      _imgBgSelected(seekOptionalWidget<engine::Node>(node, "imgBgSelected")),
      _imageLight(seekWidget<engine::Node>(node, "imageLight")),
      _imgRewarded(seekWidget<engine::Node>(node, "imgRewarded")),
      _numDayCount(seekOptionalWidget<engine::ui::Text>(node, "numDayCount")) {
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        widget->setTouchEnabled(true);
        // Ignored while selected; day cells have no click function.
        widget->addClickEventListener([this](core::Ref*) {
            if (!_selected && _click) _click();
        });
    }
}

void NodeSignInItem::setRewardInfo(const core::Json& row) {
    // An id the table lacks becomes -1 through the row found, and so shows the default picture.
    const SignInGift gift = SignInRecord::firstGift(&row);
    const SignInReward& reward = SignInConfig::row(gift.itemId);
    _imgItem->loadTexture(SignInConfig::cellImage(reward.itemId, gift.count));
    // The amount is written with a leading dot: 500 becomes ".500".
    _numItemAmount->setString("." + std::to_string(gift.count));
    _chineseY->setVisible(reward.unitMark);
    // Only a value of exactly 1 shows the mark; a later setRewarded() overrides it.
    _imgRewarded->setVisible(core::jsonInt(core::member(row, "Gived")) == 1);
}

void NodeSignInItem::setSelected(bool selected) {
    _selected = selected;
    _imageLight->setVisible(selected);
    if (_imgBgSelected) _imgBgSelected->setVisible(selected);
}

void NodeSignInItem::setRewarded(bool rewarded) { _imgRewarded->setVisible(rewarded); }

void NodeSignInItem::setDayCount(int day) {
    if (_numDayCount) _numDayCount->setString(std::to_string(day));
}

}  // namespace hall::nerit_signin
