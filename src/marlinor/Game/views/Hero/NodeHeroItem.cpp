/*
 * Builds one hero's card from the role, skin and text tables, then lets its owner change the
 * marks, tint and equip button. Taps on the panel and on the button go to callbacks read at tap
 * time, so they can be set or replaced after create. _btnOut records where the button is heading,
 * and _equipped keeps it from coming out for the hero being worn.
 */
#include "marlinor/Game/views/Hero/NodeHeroItem.h"

#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/Config/HeroDataConfig.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using engine::layout::seekWidget;

namespace {

constexpr int kMaxStars = 6;
constexpr double kNameX = 118, kNameByteWidth = 5, kTimeY = 75;
const engine::Color3B kGray{77, 77, 77};
const engine::Color3B kWhite{255, 255, 255};

void setImage(engine::Node* node, const std::string& file) {
    // A null node or one of another type is left as it is.
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) image->loadTexture(file);
}

}  // namespace

core::RefPtr<NodeHeroItem> NodeHeroItem::create(int64_t skinId) {
    auto item = core::make<NodeHeroItem>(skinId);
    item->build();
    return item;
}

NodeHeroItem::NodeHeroItem(int64_t skinId) : _skinId(skinId) {}

void NodeHeroItem::build() {
    // Opacity passes down just through nodes with this flag, so item, root and panel each need it
    // for the list's fade to reach the pictures.
    setCascadeOpacityEnabled(true);
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    root->setCascadeOpacityEnabled(true);
    addChild(root.get());
    engine::Node* r = root.get();
    _panel = seekWidget<engine::Node>(r, "panel");
    _panel->setCascadeOpacityEnabled(true);
    if (auto* touch = dynamic_cast<engine::ui::Widget*>(_panel)) {
        touch->setTouchEnabled(true);
        // Lets a drag that starts on a card reach the scroll view as well.
        touch->setSwallowTouches(false);
        touch->addClickEventListener([this](core::Ref*) {
            if (_onTouch) _onTouch();
        });
    }
    const auto* role = HeroDataConfig::getRole(_skinId);
    const auto* skin = CannonSkinConfig::getSkin(_skinId);
    const auto* text = CannonSkinConfig::getSkinText(_skinId);
    const std::string images = kImages;
    // Any of the three lookups may give null; numbers then fall back to 0 and names to empty text.
    const int64_t minStar = role ? role->minStar : 0, maxStar = role ? role->maxStar : 0;
    setImage(seekWidget<engine::Node>(r, "imgBg"), images + "list/imgItem_" + std::to_string(minStar) + ".png");
    setImage(seekWidget<engine::Node>(r, "imgRole"), images + "head/" + (skin ? skin->SkinName : "") + ".png");
    setImage(seekWidget<engine::Node>(r, "imgType"),
             images + "imgType_" + std::to_string(role ? role->heroType : 0) + ".png");
    const std::string name = text ? text->SkinName : "";
    Utility::setLabelText(seekWidget<engine::Node>(r, "textName"), name);
    Utility::setLabelText(seekWidget<engine::Node>(r, "numLevel"), std::to_string(role ? role->heroLevel : 0));
    _numBattle = seekWidget<engine::Node>(r, "numBattle");
    auto* imgTime = seekWidget<engine::Node>(r, "imgTime");
    imgTime->setVisible(HeroDataConfig::isTimeLimited(_skinId));
    // Right after the name: a byte count stands for its drawn width.
    imgTime->setPosition(kNameX + kNameByteWidth * static_cast<double>(name.size()), kTimeY);
    for (int i = 1; i <= kMaxStars; ++i) {
        auto* star = seekWidget<engine::Node>(r, "imgStar_" + std::to_string(i));
        // With minStar 3 and maxStar 5, stars 1 to 3 use imgStar_1.png, 4 and 5 use imgStar_0.png
        // and 6 is hidden.
        setImage(star, images + (i <= minStar ? "imgStar_1.png" : "imgStar_0.png"));
        star->setVisible(i <= maxStar);
    }
    _imgSelect = seekWidget<engine::Node>(r, "imgSelect");
    _imgSelect->setVisible(false);
    _btnEquip = seekWidget<engine::ui::Widget>(r, "btnEquip");
    _btnEquip->setVisible(false);
    _btnEquip->setPosition(kBtnInX, kBtnY);
    Utility::addClickEventForChild(r, "btnEquip", [this] {
        if (_onEquip) _onEquip();
    });
}

void NodeHeroItem::setBattleNum(int64_t number) { Utility::setLabelText(_numBattle, std::to_string(number)); }

void NodeHeroItem::setGray(bool gray) { _panel->setColor(gray ? kGray : kWhite); }

void NodeHeroItem::setEquiped(bool equipped) {
    _equipped = equipped;
    _imgSelect->setVisible(equipped);
    showBtnEquip(false);
}

// Shares the mark with setEquiped but leaves _equipped alone, so the later call decides what
// shows.
void NodeHeroItem::setSelect(bool selected) { _imgSelect->setVisible(selected); }

void NodeHeroItem::showBtnEquip(bool out) {
    // Repeated calls do not restart the slide, and a worn hero's button may go in but not out.
    if (out == _btnOut || (out && _equipped)) return;
    _btnOut = out;
    // A pending Hide from sliding in would otherwise hide a button just sent out.
    _btnEquip->stopAllActions();
    if (out) {
        _btnEquip->setVisible(true);
        _btnEquip->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.3, {kBtnOutX, kBtnY})));
    } else {
        _btnEquip->runAction(engine::Sequence::create(
            engine::EaseBackOut::create(engine::MoveTo::create(0.1, {kBtnInX, kBtnY})), engine::Hide::create()));
    }
}

}  // namespace marlinor
