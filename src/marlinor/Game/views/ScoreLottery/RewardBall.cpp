/*
 * Loads the ball's layout, keeps pointers to its picture and amount, and refills those two nodes
 * on each reset.
 */
#include "marlinor/Game/views/ScoreLottery/RewardBall.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using engine::layout::seekWidget;

core::RefPtr<RewardBall> RewardBall::create() {
    auto ball = core::make<RewardBall>();
    ball->init();
    return ball;
}

void RewardBall::init() {
    std::tie(_root, _ani) = Utility::createNodeAndAni(kLayout);
    addChild(_root.get());
    _itemPic = seekWidget<engine::ui::ImageView>(_root.get(), "item_pic");
    // The picture then takes the size of whichever texture reset loads.
    _itemPic->ignoreContentAdaptWithSize(true);
    _itemNum = seekWidget<engine::ui::Text>(_root.get(), "item_num");
}

void RewardBall::reset(const LotteryEntry& reward) {
    _itemPic->setVisible(reward.present);
    _itemNum->setVisible(reward.present);
    // An absent reward returns before the loads; the old texture and text stay, but hidden.
    if (!reward.present) return;
    _itemPic->loadTexture(kImageFolder + std::to_string(reward.item) + ".png");
    _itemNum->setString(ScoreLotteryConfig::amountText(reward.num));
}

void RewardBall::playJumpAni() { _ani->play("ani", false); }

}  // namespace marlinor
