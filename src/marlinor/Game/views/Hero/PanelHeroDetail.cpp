/*
 * Fills a panel with one hero's pictures, texts, battle values and radar, and slides its parts
 * between two resting places. build finds the nodes and records their positions; reset, which
 * needs build to have run, fills everything from the config tables for a skin id and ends by
 * folding the panel in. toggleFold serves both the tap on panelTip and that last step, with
 * _foldedOut as the state they share.
 */
#include "marlinor/Game/views/Hero/PanelHeroDetail.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/Config/HeroDataConfig.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/Hero/NodeHeroRadar.h"

namespace marlinor {

using engine::layout::seekWidget;

namespace {

constexpr const char* kImages = "marlinor/game/images/sunvale/";
constexpr int kSlideTag = 0x4844;
constexpr double kSlideTime = 0.75;

// Whole values print without decimals, so 15.0 gives "15" and 2.5 stays "2.5".
std::string number(double v) {
    return v == std::floor(v) ? std::to_string(static_cast<int64_t>(v)) : fmt::format("{}", v);
}

void setImage(engine::Node* node, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) image->loadTexture(file);
}

}  // namespace

core::RefPtr<PanelHeroDetail> PanelHeroDetail::create() {
    auto panel = core::make<PanelHeroDetail>();
    panel->build();
    return panel;
}

void PanelHeroDetail::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(root.get());
    engine::Node* r = root.get();
    auto* mid = seekWidget<engine::Node>(r, "panelMid");
    auto radar = NodeHeroRadar::create();
    radar->setScale(kRadarScale);
    Utility::replaceNodeByName(mid, "nodeRadar", 1, [&] { return core::RefPtr<engine::Node>(radar); });
    _radar = radar.get();
    _panelTip = seekWidget<engine::Node>(r, "panelTip");
    _imgDetail = seekWidget<engine::Node>(r, "imgDetail");
    _sliding = {seekWidget<engine::Node>(r, "imgMidBg"), seekWidget<engine::Node>(r, "panelData"),
                seekWidget<engine::Node>(r, "panelBottom"), _panelTip};
    // Taken from the layout before any slide, these are the points toggleFold works from, so they
    // must not be read again mid-slide.
    for (size_t i = 0; i < _sliding.size(); ++i) _foldedIn[i] = _sliding[i]->getPosition();
    Utility::addClickEventForChild(r, "panelTip", [this] { toggleFold(); });
    seekWidget<engine::Node>(r, "nodeTip");
    if (auto* ani = Utility::seekAniByName(r, "nodeTip")) ani->play("ani", true);
    for (const char* name : {"imgHeroType", "imgHeroLevel", "textHeroName", "textSkillName", "textSkill", "imgWeapon"})
        seekWidget<engine::Node>(r, name);
}

void PanelHeroDetail::toggleFold() {
    _foldedOut = !_foldedOut;
    _panelTip->setRotation(_foldedOut ? 180 : 0);
    _imgDetail->setVisible(!_foldedOut);
    for (size_t i = 0; i < _sliding.size(); ++i) {
        engine::Node* node = _sliding[i];
        // Two slides on one node would both set its position, so the earlier one stops first; the
        // tag spares other actions.
        node->stopActionByTag(kSlideTag);
        // Counted from the recorded point and not the current one, so repeated or interrupted
        // toggles do not add up.
        engine::Vec2 to = _foldedIn[i];
        if (_foldedOut) to.y -= kFoldOutDrop;
        auto slide = engine::EaseBackOut::create(engine::MoveTo::create(kSlideTime, to));
        slide->setTag(kSlideTag);
        node->runAction(slide);
    }
    GameSoundMgr::playEffect(_foldedOut ? LayerBase::kOpenSound : LayerBase::kCloseSound);
}

void PanelHeroDetail::reset(int64_t skinId) {
    _skinId = skinId;
    // build adds the layout root as the first child; a child sorted ahead of it would break the
    // lookups below.
    engine::Node* r = getChildren().front().get();
    const auto* role = HeroDataConfig::getRole(skinId);
    const auto* values = HeroDataConfig::getBattle(skinId);
    const auto* text = CannonSkinConfig::getSkinText(skinId);
    const auto* skin = CannonSkinConfig::getSkin(skinId);
    // A skin without battle values gets a default Battle, so the code below can index v without a
    // null check.
    HeroDataConfig::Battle v = values ? *values : HeroDataConfig::Battle{};
    const std::string rate = HeroDataConfig::fireRateText(v);
    // The order must match the radar's maxima, normally 15, 15, 2, 60 and 15: v[8] goes fourth,
    // against 60, and v[2] last.
    _radar->reset({v[0], v[1], HeroDataConfig::fireRate(v), v[8], v[2]}, rate, HeroDataConfig::isTimeLimited(skinId));
    const std::string images = kImages;
    setImage(seekWidget<engine::Node>(r, "imgHeroType"),
             images + "hero/imgType_" + std::to_string(role ? role->heroType : 0) + ".png");
    setImage(seekWidget<engine::Node>(r, "imgHeroLevel"),
             images + "hero/level/imgLevel_" + std::to_string(role ? role->heroState : 0) + ".png");
    Utility::setLabelText(seekWidget<engine::Node>(r, "textHeroName"), text ? text->SkinName : "");
    Utility::setLabelText(seekWidget<engine::Node>(r, "textSkillName"), text ? text->SkillName : "");
    Utility::setLabelText(seekWidget<engine::Node>(r, "textSkill"), text ? text->SkillText : "");
    // The numbers are sought within panelData because the radar has labels named num_1 to num_5
    // too.
    auto* data = seekWidget<engine::Node>(r, "panelData");
    // Label num_8 shows the rate text in place of v[7].
    for (size_t i = 0; i < v.size(); ++i)
        Utility::setLabelText(seekWidget<engine::Node>(data, "num_" + std::to_string(i + 1)), i == 7 ? rate : number(v[i]));
    auto* bottom = seekWidget<engine::Node>(r, "panelBottom");
    const std::string weapon[] = {number(v[0]), number(v[1]), number(v[2]), rate};
    // Panel numbers start at 2: panelText_2 shows v[0] and panelText_5 the fire rate.
    for (int p = 2; p <= 5; ++p) {
        auto* panel = seekWidget<engine::Node>(bottom, "panelText_" + std::to_string(p));
        Utility::setLabelText(seekWidget<engine::Node>(panel, "num"), weapon[p - 2]);
    }
    setImage(seekWidget<engine::Node>(bottom, "imgWeapon"),
             images + "weapon/" + (skin ? skin->SkinName : "") + "_0.png");
    // A folded-out panel goes back in, with the slide and the close sound; one already in stays
    // put.
    if (_foldedOut) toggleFold();
}

}  // namespace marlinor
