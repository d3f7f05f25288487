#pragma once
// One day of the week the sign-in calendar shows: a granted and a pending
// background, each with the reward's picture, amount and unit mark, and a
// looping selection animation seen only while the day is selected and pending.
#include "core/Json.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class ImageView;
class TextAtlas;
}  // namespace engine::ui

namespace marlinor {

class NodeSignInDayItem {
public:
    // Over the layout's "panelSignInDay_<i>".
    explicit NodeSignInDayItem(engine::Node* node);
    void setRewardInfo(const core::Json& row);
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    engine::Node* node() const { return _node; }

private:
    struct Face {
        engine::Node* bg;
        engine::ui::ImageView* imgItem;
        engine::ui::TextAtlas* numItemAmount;
        engine::Node* chineseY;
    };
    static Face faceOf(engine::Node* bg);
    void showSelection();

    engine::Node* _node;
    Face _granted;
    Face _pending;
    engine::Node* _aniSelected;
    bool _selected = false;
};

}  // namespace marlinor
