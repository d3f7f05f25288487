#pragma once
// One weekly reward cell of the sign-in calendar (days 7, 14, 21 and 28): the
// reward's picture, amount and unit mark, the granted mark, and a tap that
// chooses the week shown. A tap on the selected week does nothing.
#include <functional>

#include "core/Json.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class ImageView;
class TextAtlas;
}  // namespace engine::ui

namespace marlinor {

class NodeSignInItem {
public:
    // Over the layout's "nodeWeekReward<n>".
    explicit NodeSignInItem(engine::Node* node);
    void setClickHandler(std::function<void()> onClick) { _click = std::move(onClick); }
    void setRewardInfo(const core::Json& row);
    void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }
    engine::Node* node() const { return _node; }

private:
    engine::Node* _node;
    engine::ui::ImageView* _imgItem;
    engine::ui::TextAtlas* _numItemAmount;
    engine::Node* _chineseY;
    engine::Node* _imgRewarded;
    engine::Node* _imgBgSelected;  // optional
    std::function<void()> _click;
    bool _selected = false;
};

// How a cell shows a day row's first gift: the kind's calendar picture for
// the count, "." and the count in the digit font, and whether the unit 元 shows.
struct SignInCellLook {
    std::string image;
    std::string amount;
    bool unitVisible = false;
    bool granted = false;
};
SignInCellLook signInCellLook(const core::Json& row);

}  // namespace marlinor
