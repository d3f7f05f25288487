/*
 * Builds the card's nodes once and refills them for a hero on request. create() runs build(),
 * which finds the hero panel and the number label; resetWithHeroId() uses both, so it must come
 * after build(). A reset replaces the figure and rewrites the number, stars and name from the
 * config tables.
 */
#include "marlinor/Hall/Vip/NodeHeroInfo.h"

#include "core/Log.h"
#include "core/Text.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/Config/HeroDataConfig.h"
#include "marlinor/Common/SpineMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using namespace engine;

core::RefPtr<NodeHeroInfo> NodeHeroInfo::create() {
    auto node = core::make<NodeHeroInfo>();
    node->build();
    return node;
}

void NodeHeroInfo::build() {
    _root = layout::LayoutLoader::createNode(kCsbFile);
    addChild(_root.get());
    _panelHero = Utility::seekChildByName(_root.get(), "panelHero");
    Node* panelBattle = Utility::seekChildByName(_root.get(), "panelBattle");
    auto [battleNum, timeline] = Utility::createNodeAndAni(kBattleNumFile);
    panelBattle->addChild(battleNum.get());
    timeline->play("ani", true);
    _numBattle = Utility::seekChildByName(battleNum.get(), "numBattle");
    // The skeleton shares the number's parent and position, and order -1 puts it behind the
    // digits.
    if (auto back = SpineMgr::getNodeSkeleton(kBattleNumBack, 1)) {
        back->setPosition(_numBattle->getPosition());
        _numBattle->getParent()->addChild(back.get(), -1);
    }
}

// A five-character name gives its first four; a shorter one keeps its length, so callers check the
// size before indexing.
std::vector<std::string> NodeHeroInfo::nameLabels(const std::string& name) {
    std::vector<std::string> chars = core::characters(name);
    if (chars.size() > kNameLabels) chars.resize(kNameLabels);
    return chars;
}

void NodeHeroInfo::resetWithHeroId(int64_t skinId) {
    _heroId = skinId;
    if (_figure) _figure->removeFromParent();
    _figure = nullptr;
    const auto* skin = CannonSkinConfig::getSkin(skinId);
    if (skin) _figure = SpineMgr::getNodeSkeleton(skin->SkinName, HeroDataConfig::scaleOr(skinId, HeroDataConfig::VIP_CARD_SCALE));
    if (_figure) {
        const Size box = _panelHero->getContentSize();
        _figure->setPosition(box.width / 2, box.height / 2);
        _panelHero->addChild(_figure.get());
        // A plain pointer, as a counted one inside the figure's own listener would make the figure
        // keep itself alive.
        auto* figure = _figure.get();
        _figure->setCompleteListener([figure](const TrackEntry& entry) {
            // Only the end of the attack starts the standing loop; the end of any other animation
            // is ignored.
            if (entry.animation == "attack") figure->setAnimation(0, "stand", true);
        });
    } else {
        GC_WARN("NodeHeroInfo: no figure for skin {}", skinId);
    }

    Utility::setLabelText(_numBattle, std::to_string(HeroDataConfig::calculateBattleNum(skinId)));
    const auto* role = HeroDataConfig::getRole(skinId);
    for (int i = 1; i <= kStars; ++i) {
        auto* star = Utility::seekChildByName<ui::Widget>(_root.get(), "btnStar_" + std::to_string(i));
        // With maxStar 5 and minStar 3, stars 1 to 5 show, 1 to 3 are enabled and 6 is hidden.
        // Without a role none shows.
        star->setVisible(role && i <= role->maxStar);
        star->setEnabled(role && i <= role->minStar);
    }
    const auto* text = CannonSkinConfig::getSkinText(skinId);
    const std::vector<std::string> chars = nameLabels(text ? text->SkinName : "");
    for (size_t i = 1; i <= kNameLabels; ++i) {
        Node* label = Utility::seekChildByName(_root.get(), "text_" + std::to_string(i));
        // Labels count from 1, chars from 0. Labels past the name's end are emptied, which clears
        // a longer earlier name.
        label->setVisible(i <= chars.size());
        Utility::setLabelText(label, i <= chars.size() ? chars[i - 1] : "");
    }
    if (_figure) _figure->setAnimation(0, "attack", false);
}

}  // namespace marlinor
