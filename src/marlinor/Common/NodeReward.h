#pragma once
// One item of the reward pop-up's row: its picture, name and amount, with a
// light behind and in front. Visible from its creation in the layout's first
// state; show() plays its intro once and its light in a loop.
#include <string>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class ImageView;
class Text;
}  // namespace engine::ui

namespace marlinor {

// What the caller gives for one reward, ready to show.
struct RewardEntry {
    std::string image;    // picture path
    std::string name;     // as shown
    core::Value amount;   // a number (plain decimal digits) or a text shown unchanged
};

class NodeReward : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/hall/ui/showReward/nodeReward.csb";

    static core::RefPtr<NodeReward> create(const RewardEntry& entry);
    void show();

    // The amount as the label shows it.
    static std::string amountText(const core::Value& amount);

    core::RefPtr<engine::Node> _rootNode;
    core::RefPtr<engine::layout::ActionTimeline> _rootAni;
    engine::ui::ImageView* _imgItem = nullptr;
    engine::Node* _numAmount = nullptr;
    engine::ui::Text* _textName = nullptr;
    engine::layout::ActionTimeline* _aniLight = nullptr;
    engine::ui::ImageView* _imgBackLight = nullptr;
    engine::ui::ImageView* _imgFrontLight = nullptr;
    int _itemType = 1;

private:
    void init(const RewardEntry& entry);
};

}  // namespace marlinor
