/*
 * Shows one lottery entry on a card face built from a layout. The reset method picks one of three
 * looks (empty, double card or reward), while playAni runs a flip on the card's timeline, whose
 * frame events switch on particles and the back light. Since reset and playAni both put out the
 * three lights, an effect has to be played after them to stay visible.
 */
#include "marlinor/Game/views/ScoreLottery/RewardCard.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using namespace engine;
using engine::layout::seekWidget;

namespace {

void showAndStart(Node* particles) {
    particles->setVisible(true);
    // Only a real particle system can be restarted; another kind of node is just made visible. The
    // restart makes the burst run again on a card that has already played it.
    if (auto* system = dynamic_cast<ParticleSystem*>(particles)) system->resetSystem();
}

}  // namespace

core::RefPtr<RewardCard> RewardCard::create() {
    auto card = core::make<RewardCard>();
    card->init();
    return card;
}

std::string RewardCard::itemName(int64_t item) {
    switch (item) {
        case 41030:
            return "红包";
        case 41000:
            return "金蛋";
        case 41626:
            return "开山斧";
        case 41627:
            return "蚩尤锤";
        case 41628:
            return "风暴锤";
        case 41629:
            return "盘古斧";
        default:
            return "";
    }
}

void RewardCard::init() {
    std::tie(_root, _ani) = Utility::createNodeAndAni(kLayout);
    addChild(_root.get());
    Node* root = _root.get();
    _front = seekWidget<ui::ImageView>(root, "front");
    _rewardPanel = seekWidget<Node>(root, "reward_panel");
    _rewardPic = seekWidget<ui::ImageView>(root, "reward_pic");
    _rewardPic->ignoreContentAdaptWithSize(true);
    _rewardName = seekWidget<ui::Text>(root, "reward_name");
    _rewardNum = seekWidget<ui::Text>(root, "reward_num");
    _blueLight = seekWidget<Node>(root, "blue_light");
    _goldenLight = seekWidget<Node>(root, "golden_light");
    _backGoldenLight = seekWidget<Node>(root, "back_golden_light");
    _blueParticle = seekWidget<Node>(root, "blue_particle");
    _goldenParticle = seekWidget<Node>(root, "golden_particle");
    // The frame events belong to the card's own nodes: the card outlives none of them.
    _ani->setFrameEventCallFunc([this](layout::EventFrame* frame) {
        // Event names come from the layout's timeline; a name not matched here does nothing.
        const std::string& name = frame->getEvent();
        if (name == "golden_particle")
            showAndStart(_goldenParticle);
        else if (name == "blue_particle")
            showAndStart(_blueParticle);
        else if (name == "back_golden_light")
            _backGoldenLight->setVisible(true);
    });
    hideLights();
}

void RewardCard::hideLights() {
    _blueLight->setVisible(false);
    _goldenLight->setVisible(false);
    _backGoldenLight->setVisible(false);
}

// Safe to call repeatedly on one card: lights, background and panel go back to their defaults
// first, so nothing of the previous entry shows through the early returns below.
void RewardCard::reset(const LotteryEntry& entry) {
    _entry = entry;
    hideLights();
    _front->loadTexture(kCardBackground);
    _rewardPanel->setVisible(true);
    if (!entry.present) {
        _rewardPanel->setVisible(false);
        return;
    }
    // A double card has only a picture, named by backPic: "double_win" loads double_win.png from
    // the image folder.
    if (entry.isDouble) {
        _front->loadTexture(kImageFolder + entry.backPic + ".png");
        _rewardPanel->setVisible(false);
        return;
    }
    _rewardPic->loadTexture(kImageFolder + std::to_string(entry.item) + ".png");
    _rewardName->setString(itemName(entry.item));
    _rewardNum->setString(ScoreLotteryConfig::amountText(entry.num));
}

void RewardCard::playAni(const std::string& name, bool loop) {
    // Lights of the last effect go out before the flip; back_golden_light may come on again
    // through a frame event.
    hideLights();
    _ani->play(name, loop);
}

Node* RewardCard::lightOf(Effect kind) const {
    switch (kind) {
        case Effect::BlueLight:
            return _blueLight;
        case Effect::GoldenLight:
            return _goldenLight;
        case Effect::BackGoldenLight:
            return _backGoldenLight;
    }
    // Reached only by a value outside the enum; it keeps the return defined.
    return _blueLight;
}

void RewardCard::playEffect(Effect kind) {
    Node* light = lightOf(kind);
    light->setVisible(true);
    // The light's own timeline is looked up by the node's name and loops; without one the light is
    // simply shown still.
    if (auto* timeline = Utility::seekAniByName(_root.get(), light->getName())) timeline->play("ani", true);
}

bool RewardCard::isEffectShown(Effect kind) const { return lightOf(kind)->isVisible(); }

}  // namespace marlinor
