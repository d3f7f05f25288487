#pragma once
// One card of the score-lottery draw: a reward (picture, name, amount) or a
// card of the double deck on its front, flip animations and light effects.
#include <string>

#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryConfig.h"

namespace engine::ui {
class ImageView;
class Text;
}  // namespace engine::ui

namespace marlinor {

class RewardCard : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/score_lottery/lottery_card.csb";
    static constexpr const char* kCardBackground =
        "marlinor/game/images/score_lottery/lottery_card/card_background.png";
    static constexpr const char* kImageFolder = "marlinor/game/images/score_lottery/lottery_layer/";

    enum class Effect { BlueLight, GoldenLight, BackGoldenLight };

    static core::RefPtr<RewardCard> create();
    // The name a reward card shows under an item, "" for an item without one.
    static std::string itemName(int64_t item);

    void reset(const LotteryEntry& entry);
    // "front_to_back", "golden_to_front", "blue_to_front".
    void playAni(const std::string& name, bool loop = false);
    void playEffect(Effect kind);

    // What the card shows, for the layer and tests.
    const LotteryEntry& getEntry() const { return _entry; }
    bool isEffectShown(Effect kind) const;

private:
    void init();
    engine::Node* lightOf(Effect kind) const;
    void hideLights();

    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _ani;
    engine::ui::ImageView* _front = nullptr;
    engine::Node* _rewardPanel = nullptr;
    engine::ui::ImageView* _rewardPic = nullptr;
    engine::ui::Text* _rewardName = nullptr;
    engine::ui::Text* _rewardNum = nullptr;
    engine::Node* _blueLight = nullptr;
    engine::Node* _goldenLight = nullptr;
    engine::Node* _backGoldenLight = nullptr;
    engine::Node* _blueParticle = nullptr;
    engine::Node* _goldenParticle = nullptr;
    LotteryEntry _entry;
};

}  // namespace marlinor
