/*
 * Shows the area of a final skill as a pulsing picture and moves it about the screen centre.
 * resetWithSkinId must run before resetPos, since it picks the range type that locks the axes and
 * measures the picture whose size scales the movement. The constructor leaves the node hidden with
 * its pulse already set up.
 */
#include "marlinor/Game/views/field/NodeSkillRange.h"

#include <string>

#include "core/Log.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Game/views/Config/FinalSkillConfig.h"

namespace marlinor {

core::RefPtr<NodeSkillRange> NodeSkillRange::create() { return core::make<NodeSkillRange>(); }

void NodeSkillRange::registerWidgets() {
    GameSceneWidgets::factories().add("NodeSkillRange", [](int) -> core::RefPtr<engine::Node> { return create(); });
}

NodeSkillRange::NodeSkillRange() {
    setName("NodeSkillRange");
    // The pulse fades this node, and the cascade flags here and on root carry that opacity down to
    // the picture.
    setCascadeOpacityEnabled(true);
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    root->setCascadeOpacityEnabled(true);
    addChild(root);
    _imgSkillRange = engine::layout::seekWidget<engine::ui::ImageView>(root.get(), "imgSkillRange");
    // The picture keeps its natural size: its box is the skill's area.
    _imgSkillRange->ignoreContentAdaptWithSize(true);
    _rangeRect = _imgSkillRange->getBoundingBox();
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(kFadeIn), engine::FadeOut::create(kFadeOut))));
    setVisible(false);
}

void NodeSkillRange::resetWithSkinId(int64_t skinId) {
    _skinId = skinId;
    const auto* row = FinalSkillConfig::getSkill(skinId);
    if (!row) {
        // An unknown skin keeps the former range type, picture and rect; only _skinId has changed.
        GC_WARN("NodeSkillRange: no final skill of skin {}", skinId);
        return;
    }
    _rangeType = row->skillRange;
    _imgSkillRange->loadTexture(kImagePrefix + std::to_string(_rangeType) + ".png");
    // Measured again after the texture change, because each picture brings its own size.
    _rangeRect = _imgSkillRange->getBoundingBox();
}

void NodeSkillRange::resetPos(const engine::Vec2& direction, double per) {
    engine::Vec2 vec = direction;
    if (_rangeType == RANGE_VERTICAL || _rangeType == RANGE_FIXED) vec.x = 0;
    if (_rangeType == RANGE_HORIZONTAL || _rangeType == RANGE_FIXED) vec.y = 0;
    const auto screen = engine::Director::getInstance()->getWinSize();
    // The marker's centre moves at most half the picture's size per axis. With a screen 1280 wide,
    // a picture 400 wide, vec.x 1 and per 0.5, x is 640 + 0.5 * 200 = 740.
    setPosition(screen.width / 2 + vec.x * per * _rangeRect.size.width / 2,
                screen.height / 2 + vec.y * per * _rangeRect.size.height / 2);
}

}  // namespace marlinor
