/*
 * Builds a sliding drawer with a button for each bomb kind found in the layout, and keeps the
 * counts and cool-downs of those buttons. A tap on a button is handed to funcUseBomb, and its
 * result goes back to the button. Cool-downs are worked out from the stored time of last use, so
 * they carry on when the panel is built anew. The key for that time is only read here, not
 * written.
 */
#include "marlinor/Game/views/hud/UseBombPanel.h"

#include <algorithm>

#include "core/Clock.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/Config/BombConfig.h"

namespace marlinor {

namespace {
constexpr int64_t kBombIds[] = {BombConfig::BombId::Iron, BombConfig::BombId::Copper, BombConfig::BombId::Silver,
                                BombConfig::BombId::Gold};

// What is left of a bomb's cool-down since its stored last use; a last use
// "in the future" (the device clock was set back) leaves at most a full one.
double remainingCoolDown(int64_t id, double cd) {
    // A bomb without a stored use reads 0, so the time since then is the whole epoch and nothing
    // is left to wait.
    const int64_t last = engine::UserDefault::getInstance()->getIntegerForKey(UseBombPanel::lastUseKey(id), 0);
    const double since = static_cast<double>(core::theClock().epochSeconds() - last);
    // With a cool-down of 30, a use 10 seconds ago leaves 20 and one 50 seconds ago leaves 0. The
    // inner max keeps the upper limit from falling below the lower one, which std::clamp does not
    // allow.
    return std::clamp(cd - since, 0.0, std::max(cd, 0.0));
}
}  // namespace

core::RefPtr<UseBombPanel> UseBombPanel::create() { return core::make<UseBombPanel>(); }

bool UseBombPanel::isBombId(int64_t id) {
    return std::find(std::begin(kBombIds), std::end(kBombIds), id) != std::end(kBombIds);
}

UseBombPanel::UseBombPanel() {
    auto [root, timeline] = Utility::createNodeAndAni(kLayout);
    _root = root;
    _timeline = timeline;
    addChild(_root);
    if (_timeline) _timeline->play("ShowTip", true);
    engine::Node* cut = Utility::seekChildByName(_root.get(), "cut_layer");
    _movePanel = cut ? Utility::seekChildByName(cut, "move_panel") : nullptr;
    for (int64_t id : kBombIds) {
        // Each kind gets a count even when the layout has no button for it.
        _bombCount[id] = 0;
        auto* widget =
            _movePanel
                ? Utility::seekChildByName<engine::ui::Widget>(_movePanel, "bomb_" + std::to_string(id))
                : nullptr;
        if (!widget) continue;
        auto button = ActiveButton::create(widget);
        const BombConfig::Bomb* bomb = BombConfig::getBomb(id);
        // A bomb without a config entry gets no cool-down.
        const double cd = bomb ? bomb->bombCD : 0;
        button->setCDTime(cd);
        button->coolDown(remainingCoolDown(id, cd));
        // funcUseBomb is looked up at the tap, so it can be set after construction; while it is
        // empty the tap reports false.
        button->addClickEventListener([this, id] { return funcUseBomb ? funcUseBomb(id) : false; });
        _bombes[id] = button;
    }
    if (auto* touch = Utility::seekChildByName<engine::ui::Widget>(_root.get(), "touch_layer")) {
        // The touch that shuts an open drawer still goes on to what lies below this layer.
        touch->setSwallowTouches(false);
        touch->addTouchEventListener([this](core::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::BEGAN && _beOut) onBtnToggle();
        });
    }
    Utility::addClickEventForChild(_root.get(), "btn_toggle", [this] { onBtnToggle(); });
    _redDot = Utility::seekChildByName(_root.get(), "img_red_dot");
    _totalCount = _redDot ? Utility::seekChildByName(_redDot, "num_total_count") : nullptr;
    _arrow = Utility::seekChildByName(_root.get(), "arrow");
    if (_arrow) _arrow->setVisible(false);
}

void UseBombPanel::onBtnToggle() {
    // The state flips before the panel check, so isOut() changes even when there is nothing to
    // slide.
    _beOut = !_beOut;
    if (!_movePanel) return;
    // Only the tagged slide is stopped. The new one heads for a fixed position, so a quick second
    // toggle turns the panel round from wherever it is.
    _movePanel->stopActionByTag(kSlideTag);
    auto slide = engine::EaseBackOut::create(engine::MoveTo::create(kSlideTime, {_beOut ? kOutX : kInX, kSlideY}));
    slide->setTag(kSlideTag);
    _movePanel->runAction(slide);
    GameSoundMgr::playEffect(_beOut ? kOpenSound : kCloseSound);
    showArrowTip(false);
}

void UseBombPanel::showArrowTip(bool on) {
    if (_arrow) _arrow->setVisible(on);
}

void UseBombPanel::setBombCount(int64_t id, int64_t count) {
    const auto it = _bombes.find(id);
    // A kind without a button is skipped, so its count stays 0 and adds nothing to the total.
    if (it == _bombes.end()) return;
    it->second->setCount(count);
    _bombCount[id] = count;
    int64_t total = 0;
    // The total is summed afresh from the stored counts, so setting the same count twice does not
    // add up.
    for (const auto& [bombId, n] : _bombCount) total += n;
    if (_totalCount) {
        Utility::setLabelText(_totalCount, std::to_string(total));
        Utility::adpatParentSize(_totalCount, 12, 12);
    }
}

void UseBombPanel::bombBtnCoolDown(int64_t id) {
    if (auto* button = getBomb(id)) button->coolDown();
}

// Reads config and stored last use again for each button, so changed cool-down lengths take effect
// while the time already waited still counts.
void UseBombPanel::resetCDTime() {
    for (const auto& [id, button] : _bombes) {
        const BombConfig::Bomb* bomb = BombConfig::getBomb(id);
        const double cd = bomb ? bomb->bombCD : 0;
        button->setCDTime(cd);
        button->coolDown(remainingCoolDown(id, cd));
    }
}

ActiveButton* UseBombPanel::getBomb(int64_t id) const {
    const auto it = _bombes.find(id);
    return it == _bombes.end() ? nullptr : it->second.get();
}

int64_t UseBombPanel::getBombCount(int64_t id) const {
    const auto it = _bombCount.find(id);
    return it == _bombCount.end() ? 0 : it->second;
}

}  // namespace marlinor
