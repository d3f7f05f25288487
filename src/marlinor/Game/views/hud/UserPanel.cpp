/*
 * Shows a seat's name, wealth, head picture and head frame. Wealth changes go through setWealth(),
 * which updates the text and its flag and also raises the seat's relief event; a flowing
 * difference ends there too. The frame is worked out when the panel enters the scene and then
 * follows the equipment event. The lookup behind that first choice is shared by all panels, while
 * everything else belongs to one seat.
 */
#include "marlinor/Game/views/hud/UserPanel.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/ImageSizes.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameShare.h"

namespace marlinor {

namespace {

// A function-local static is built at first use, so the lookup can be set before any panel exists.
UserPanel::EquippedLookup& equippedLookup() {
    static UserPanel::EquippedLookup lookup;
    return lookup;
}

// Whole numbers print without a fraction, others in their shortest form.
std::string shortest(double v) {
    std::string s = fmt::format("{}", v);
    // The size check leaves at least one character before the cut ".0".
    if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}

// Works for both kinds of picture node; a null node or one of another type is passed over.
void loadImage(engine::Node* node, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) {
        image->loadTexture(file);
        image->ignoreContentAdaptWithSize(true);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        sprite->setTexture(file);
    }
}

}  // namespace

core::RefPtr<UserPanel> UserPanel::create(int viewId) { return core::make<UserPanel>(viewId); }

UserPanel::UserPanel(int viewId) : _viewId(viewId) {
    _root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(_root);
    _name = Utility::seekChildByName(_root.get(), "name");
    _wealthText = Utility::seekChildByName(_root.get(), "wealth");
    _flagWan = Utility::seekChildByName(_root.get(), "flagWan");
    _imgHead = Utility::seekChildByName(_root.get(), "imgHead");
    _imgHeadFrame = Utility::seekChildByName(_root.get(), "imgHeadFrame");
    if (_flagWan) _flagWan->setVisible(false);
}

// The texture is one row of 12 equal cells starting at "0", so after the ten digits come ":" and
// ";", the next two ASCII characters. If the texture's size is unknown, the constants give the
// cell size.
core::RefPtr<engine::ui::TextAtlas> UserPanel::createDigitLabel(const std::string& text, const std::string& texture) {
    const engine::Size digits =
        engine::ImageSizes::sizeOf(texture).value_or(engine::Size{kDigitWidth * 12, kDigitHeight});
    return engine::ui::TextAtlas::create(text, texture, digits.width / 12, digits.height, "0");
}

void UserPanel::setEquippedLookup(EquippedLookup lookup) { equippedLookup() = std::move(lookup); }

// Amounts below 1000000, negative ones included, are written in full. Larger ones are cut, not
// rounded, and given in units of 10000: with digits = 5, 1234567 has k = 2 and step = 100, is cut
// to 1234500 and reads "123.45". From k = 4 on no fraction is left, so 1234567890 reads "123456".
// Amounts here have at least seven digits, so a digits value up to 7 keeps step at 1 or more, as
// the modulo needs.
UserPanel::ShortWealth UserPanel::getShortWealth(int64_t amount, int digits) {
    if (amount < 1000000) return {std::to_string(amount), false};
    const int64_t k = static_cast<int64_t>(std::to_string(amount).size()) - digits;
    int64_t cut = amount - amount % 10000;
    if (k < 4) {
        int64_t divisor = 1;
        for (int64_t i = 0; i < 4 - k; ++i) divisor *= 10;
        const int64_t step = 10000 / divisor;
        cut = amount - amount % step;
    }
    return {shortest(static_cast<double>(cut) / 10000.0), true};
}

void UserPanel::setName(const std::string& name) {
    if (_name) Utility::setLabelText(_name, Utility::getShortName(name));
}

void UserPanel::setWealth(int64_t amount) {
    _wealth = amount;
    const ShortWealth shown = getShortWealth(amount);
    if (_wealthText) Utility::setLabelText(_wealthText, shown.text);
    if (_flagWan) {
        _flagWan->setVisible(shown.wanShown);
        if (shown.wanShown && _wealthText) {
            // Measured after the new text is set, so the flag lands at its right edge, halfway up.
            const engine::Size size = _wealthText->getContentSize();
            _flagWan->setPosition(size.width, size.height / 2);
        }
    }
    // Money turns the relief marker off and exactly 0 turns it on; a negative amount raises
    // neither event.
    if (amount > 0)
        GameEvents::triggerEventReliefShow(_viewId, false);
    else if (amount == 0)
        GameEvents::triggerEventReliefShow(_viewId, true);
}

void UserPanel::updateWealthDiffWithFlowNum(int64_t difference) {
    if (difference == 0) return;
    // ":" is the character after "9", so it picks the eleventh cell of the digit texture.
    auto label = createDigitLabel(":" + std::to_string(difference), kFlowDigits);
    label->setName("flowNum");
    // The range check guards the array index; a view outside it uses direction 1.
    const int dir =
        _viewId >= 0 && _viewId < GameShare::VIEW_PLAYER ? GameShare::viewDir[static_cast<size_t>(_viewId)] : 1;
    label->setPosition(0, kFlowOffset * dir);
    addChild(label);
    // The move and the fade run together, then the label removes itself, so repeated changes leave
    // no labels behind.
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kFlowTime, {0, kFlowRise}), engine::FadeTo::create(kFlowTime, 0)),
        engine::RemoveSelf::create()));
    // The stored total changes at once, not when the label has gone. With 500 stored, a difference
    // of -500 gives 0 and so turns the relief marker on.
    setWealth(_wealth + difference);
}

void UserPanel::setUserHead(int64_t skinId) {
    const auto* skin = CannonSkinConfig::getSkin(skinId);
    // An unknown skin keeps the head picture that was there.
    if (!skin || !_imgHead) return;
    loadImage(_imgHead, std::string(kHeadFolder) + skin->SkinName + ".png");
    _imgHead->setVisible(true);
}

// No item id means the default frame picture.
void UserPanel::setHeadFrame(std::optional<int64_t> itemId) {
    if (!_imgHeadFrame) return;
    loadImage(_imgHeadFrame, std::string(kFrameFolder) + (itemId ? std::to_string(*itemId) : "default") + ".png");
}

void UserPanel::updateHeadFrameSlotInfo() {
    // The default goes in first and stays if no lookup is set or no frame is equipped. Otherwise
    // the lowest equipped id wins, as the search stops at the first hit.
    setHeadFrame(std::nullopt);
    const auto& lookup = equippedLookup();
    if (!lookup) return;
    for (int64_t id = kFirstFrame; id <= kLastFrame; ++id)
        if (lookup(id, kFrameSlot)) {
            setHeadFrame(id);
            return;
        }
}

void UserPanel::onEnter() {
    engine::Node::onEnter();
    GameEvents::addEvent(GameEvents::SlotEquipmentChange.id, this, [](engine::Node* target, engine::EventCustom* e) {
        const core::Json& data = e->getUserData().json();
        // Changes in other slots are ignored, and a missing slotId counts as 0.
        if (!data.is_object() || data.value("slotId", int64_t{0}) != kFrameSlot) return;
        auto* panel = static_cast<UserPanel*>(target);
        const auto it = data.find("equipmentId");
        if (it != data.end() && it->is_number_integer())
            panel->setHeadFrame(it->get<int64_t>());
        else
            panel->setHeadFrame(std::nullopt);
    });
    // The event reports only changes, so the frame already equipped has to be looked up at each
    // entry.
    updateHeadFrameSlotInfo();
}

}  // namespace marlinor
