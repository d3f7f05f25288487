#pragma once
// One day or week cell of the 28-day sign-in dialog: its reward picture,
// amount, unit mark, selection light and given mark, and (day cells) its day
// number. A tap on an unselected cell calls its click function.
#include <functional>

#include "core/Json.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextAtlas.h"

namespace engine::ui {
class ImageView;
class Text;
class Widget;
}  // namespace engine::ui

namespace hall::nerit_signin {

class NodeSignInItem {
public:
    explicit NodeSignInItem(engine::Node* node);
    void addClickEventListener(std::function<void()> fn) { _click = std::move(fn); }
    void setRewardInfo(const core::Json& row);
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    void setRewarded(bool rewarded);
    void setDayCount(int day);
    engine::Node* node() const { return _node; }

private:
    engine::Node* _node;
    engine::ui::ImageView* _imgItem;
    engine::ui::TextAtlas* _numItemAmount;
    engine::Node* _chineseY;
    engine::Node* _imgBgSelected;  // may be absent
    engine::Node* _imageLight;
    engine::Node* _imgRewarded;
    engine::ui::Text* _numDayCount;  // may be absent
    bool _selected = false;
    std::function<void()> _click;
};

}  // namespace hall::nerit_signin
