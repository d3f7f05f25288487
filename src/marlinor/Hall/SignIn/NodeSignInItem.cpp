/*
 * Converts a calendar row into a cell's look and shows it in a weekly reward cell. signInCellLook
 * combines the row's first gift with the reward config, and the day cells use it too, so both
 * kinds of cell present a reward alike.
 */
#include "marlinor/Hall/SignIn/NodeSignInItem.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/core/SignInCalendar.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/SignInConfig.h"

namespace marlinor {

SignInCellLook signInCellLook(const core::Json& row) {
    // A row without gifts shows a gift of nothing, of no known kind.
    const core::Json& gifts = core::member(row, "Gifts");
    // Only the first gift is shown, even if the row lists several.
    const core::Json gift = gifts.is_array() && !gifts.empty() ? gifts.front() : core::Json::object();
    const int64_t count = core::jsonInt(core::member(gift, "Count"));
    const core::Json* table = theSunvaleConfig->SignInConfig().get();
    // A missing type or item id is looked up as -1, so it is not mistaken for a real 0.
    const core::Json kind = table ? SignInConfig::findRewardConfig(*table, core::jsonInt(core::member(gift, "Type"), -1),
                                                                   core::jsonInt(core::member(gift, "ItemId"), -1))
                                  : SignInConfig::defaultReward();
    SignInCellLook look;
    look.image = SignInConfig::funcGetImage(kind, static_cast<double>(count));
    // A count of 30 becomes ".30", and a row without gifts becomes ".0".
    look.amount = "." + std::to_string(count);
    look.unitVisible = core::jsonTruthy(core::member(kind, "isUnitVisible"));
    // Exactly 1 means granted. Any other value leaves the cell pending.
    look.granted = core::jsonInt(core::member(row, "Gived")) == 1;
    return look;
}

NodeSignInItem::NodeSignInItem(engine::Node* node)
    : _node(node),
      _imgItem(Utility::seekChildByName<engine::ui::ImageView>(node, "imgItem")),
      _numItemAmount(Utility::seekChildByName<engine::ui::TextAtlas>(node, "numItemAmount")),
      _chineseY(Utility::seekChildByName(node, "chineseY")),
      _imgRewarded(Utility::seekChildByName(node, "imgRewarded")),
      _imgBgSelected(Utility::seekOptionalChildByName(node, "imgBgSelected")) {
    // Clicks are wired only if the node is a Widget; a plain node still displays its reward.
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        widget->setTouchEnabled(true);
        widget->addClickEventListener([this](core::Ref*) {
            // A click on the week already selected is ignored, as is one made before a handler is
            // set.
            if (!_selected && _click) _click();
        });
    }
}

void NodeSignInItem::setRewardInfo(const core::Json& row) {
    const SignInCellLook look = signInCellLook(row);
    _imgItem->loadTexture(look.image);
    _numItemAmount->setString(look.amount);
    _chineseY->setVisible(look.unitVisible);
    _imgRewarded->setVisible(look.granted);
    // This background is optional and follows the granted state here, not the selection.
    if (_imgBgSelected) _imgBgSelected->setVisible(look.granted);
}

}  // namespace marlinor
