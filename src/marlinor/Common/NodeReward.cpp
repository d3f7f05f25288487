/*
 * Builds one reward item from a layout and fills in its picture, name, amount and lights. create
 * does all of this at once through init; show only starts the animations, so it can come later,
 * which lets a row be staggered. The raw widget pointers point into the tree held by _rootNode and
 * must not outlive it.
 */
#include "marlinor/Common/NodeReward.h"

#include <cmath>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<NodeReward> NodeReward::create(const RewardEntry& entry) {
    auto node = core::make<NodeReward>();
    node->init(entry);
    return node;
}

std::string NodeReward::amountText(const core::Value& amount) {
    if (amount.type() == core::Value::Type::Real) {
        double v = amount.toReal();
        // Whole reals lose their decimals: 5.0 shows as "5", while 2.5 goes to toText. The 1e15
        // bound keeps the cast within int64_t and sends infinity to toText; NaN fails the first
        // test.
        if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
    }
    return amount.toText();
}

void NodeReward::init(const RewardEntry& entry) {
    auto [root, timeline] = Utility::createNodeAndAni(kLayout);
    _rootNode = root;
    _rootAni = timeline;
    addChild(_rootNode.get());
    _imgItem = Utility::seekChildByName<engine::ui::ImageView>(_rootNode.get(), "imgItem");
    _numAmount = Utility::seekChildByName(_rootNode.get(), "numAmount");
    _textName = Utility::seekChildByName<engine::ui::Text>(_rootNode.get(), "textName");
    _aniLight = Utility::seekAniByName(_rootNode.get(), "aniLight");
    _imgBackLight = Utility::seekChildByName<engine::ui::ImageView>(_rootNode.get(), "imgBackLight");
    _imgFrontLight = Utility::seekChildByName<engine::ui::ImageView>(_rootNode.get(), "imgFrontLight");
    if (_imgItem) _imgItem->loadTexture(entry.image);
    Utility::setLabelText(_numAmount, amountText(entry.amount));
    if (_textName) _textName->setString(entry.name);
    // Read once here, so a later change of _itemType does not change the pictures; the default 1
    // loads imgBackLight_1.png.
    const std::string type = std::to_string(_itemType);
    if (_imgBackLight) _imgBackLight->loadTexture("marlinor/hall/images/ShowReward/imgBackLight_" + type + ".png");
    if (_imgFrontLight) _imgFrontLight->loadTexture("marlinor/hall/images/ShowReward/imgFrontLight_" + type + ".png");
}

void NodeReward::show() {
    if (_rootAni) _rootAni->gotoFrameAndPlay(0, false);
    if (_aniLight) _aniLight->play("ani", true);
}

}  // namespace marlinor
