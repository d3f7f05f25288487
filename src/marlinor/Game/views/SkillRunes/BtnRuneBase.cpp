#include "marlinor/Game/views/SkillRunes/BtnRuneBase.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

namespace {
constexpr double kBounceScale = 1.1;
constexpr double kBounceTime = 0.1;
}  // namespace

BtnRuneBase::BtnRuneBase(int64_t runeId, int type) : _runeId(runeId), _type(type) {}

std::string BtnRuneBase::layoutPath(int type) { return kLayoutPrefix + std::to_string(type) + ".csb"; }
std::string BtnRuneBase::iconPath(int64_t runeId) { return kIconPrefix + std::to_string(runeId) + ".png"; }

void BtnRuneBase::build() {
    initData(_runeId, _type);
    _root = engine::layout::LayoutLoader::createNode(layoutPath(_type));
    addChild(_root);
    _icon = seek("imgRuneIcon");
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(_icon)) {
        // The layout fixes the icon's size; a picture of another size is fitted to it.
        const engine::Size size = image->getContentSize();
        image->ignoreContentAdaptWithSize(false);
        image->loadTexture(iconPath(_runeId));
        image->setContentSize(size);
    }
    initUI(_runeId, _type);
    _listener = Utility::registerTouchEventListener(
        this, TouchHandlers{[this](engine::Touch* t, engine::Event*) { return onTouchBegan(t); }, nullptr,
                            [this](engine::Touch* t, engine::Event*) { onTouchEnded(t); },
                            [this](engine::Touch*, engine::Event*) { _listener->setSwallowTouches(false); }});
    registEvents();
}

engine::Node* BtnRuneBase::seek(std::string_view name) const {
    return _root ? Utility::seekChildByName(_root.get(), name) : nullptr;
}

engine::Rect BtnRuneBase::getTapRect() const {
    const engine::Size size = _icon ? _icon->getContentSize() : engine::Size{};
    return engine::Rect(-size.width / 2, -size.height / 2, size.width, size.height);
}

// Every touch is taken, so the end of one begun elsewhere is seen too; only
// one begun on the button is kept from the listeners below.
bool BtnRuneBase::onTouchBegan(engine::Touch* touch) {
    _listener->setSwallowTouches(getTapRect().containsPoint(convertToNodeSpace(touch->getLocation())));
    return true;
}

void BtnRuneBase::onTouchEnded(engine::Touch* touch) {
    _listener->setSwallowTouches(false);
    if (!getTapRect().containsPoint(convertToNodeSpace(touch->getLocation()))) return;
    stopActionByTag(kBounceTag);
    setScale(kBounceScale);
    auto bounce = engine::Sequence::create(engine::DelayTime::create(kBounceTime), engine::ScaleTo::create(0, 1));
    bounce->setTag(kBounceTag);
    runAction(bounce);
    core::RefPtr<BtnRuneBase> keep(this);  // the click may drop the panel's hold on the button
    onBtnQuickClick();
}

}  // namespace marlinor
