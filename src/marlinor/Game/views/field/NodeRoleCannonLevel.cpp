/*
 * Builds the level chooser from its layout and turns its two buttons into level requests. A click
 * passes the shown level minus or plus one to onBtnChangeLevel, which sends a message and leaves
 * the label alone. Only setLevel writes _level and the label, so further clicks before it runs ask
 * for the same level again.
 */
#include "marlinor/Game/views/field/NodeRoleCannonLevel.h"

#include <algorithm>
#include <string>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/Config/CannonConfig.h"

namespace marlinor {

using engine::layout::seekWidget;

core::RefPtr<NodeRoleCannonLevel> NodeRoleCannonLevel::create() { return core::make<NodeRoleCannonLevel>(); }

NodeRoleCannonLevel::NodeRoleCannonLevel() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(root);
    seekWidget<engine::Node>(root.get(), "nodeCannonBottom_0");
    seekWidget<engine::Node>(root.get(), "panelBtn");
    _timesLabel = seekWidget<engine::Node>(root.get(), "cannon_times_text_altas");
    seekWidget<engine::ui::Widget>(root.get(), "btn_dec")->addClickEventListener([this](core::Ref*) {
        onBtnChangeLevel(_level - 1);
    });
    seekWidget<engine::ui::Widget>(root.get(), "btn_inc")->addClickEventListener([this](core::Ref*) {
        onBtnChangeLevel(_level + 1);
    });
    setLevel(0);
}

void NodeRoleCannonLevel::setLevel(int level) {
    if (level < 0 || level >= CannonConfig::levelCount()) return;
    _level = level;
    Utility::setLabelText(_timesLabel, std::to_string(CannonConfig::getTimes(level)));
}

void NodeRoleCannonLevel::onBtnChangeLevel(int level) {
    // With 10 levels highest is 9, so a step up from 9 clamps back to 9 and sends nothing. An
    // empty table gives 0 instead of -1, because std::clamp needs its lower bound not above its
    // upper one.
    const int highest = std::max(0, CannonConfig::levelCount() - 1);
    level = std::clamp(level, 0, highest);
    if (level == _level) return;
    if (GameClient* client = GameCore::getInstance()->getGameClient()) client->sendChangeCannon(static_cast<int16_t>(level));
}

}  // namespace marlinor
