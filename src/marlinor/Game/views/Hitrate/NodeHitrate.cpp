/*
 * Builds the sliding list of hit-rate levels and turns taps into hook calls. Its state is the
 * current, highest unlocked and limit levels, set by the battle, plus the open flag that the
 * toggle flips. setMaxLevel rebuilds the entries and so drops the unlock hint, which
 * updateCanUnlockLevel must then set again. A tap on an entry closes the list first, then is
 * either refused for the room or passed to a hook; the current level itself changes only through
 * setCurLevel.
 */
#include "marlinor/Game/views/Hitrate/NodeHitrate.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"
#include "runtime/MessageBoxLayer.h"

namespace marlinor {

using engine::layout::seekWidget;

namespace {

constexpr int kSlideTag = 0x4872;  // the list's slide, stopped by the next toggle

std::string slashRate(int level) { return "/" + HitrateConfig::getRate(level); }

}  // namespace

core::RefPtr<NodeHitrate> NodeHitrate::create(Hooks hooks) {
    auto node = core::make<NodeHitrate>(std::move(hooks));
    node->initUI();
    return node;
}

NodeHitrate::NodeHitrate(Hooks hooks) : _hooks(std::move(hooks)) {}

void NodeHitrate::initUI() {
    _root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(_root.get());
    // The entry template leaves the layout first: its labels share names with the picker's.
    auto* item = seekWidget<engine::Node>(_root.get(), "panelItem");
    // Held by a reference before it leaves its parent, so it survives as the source of the clones.
    _itemTemplate = core::RefPtr<engine::Node>(item);
    item->removeFromParent();

    _panelMove = seekWidget<engine::Node>(_root.get(), "panelMove");
    // Both ends of the slide are recorded while the panel is at rest, since a later reading could
    // fall in mid-slide. A panel at y 40 with height 300 slides out to y 340.
    _inPos = _panelMove->getPosition();
    _outPos = {_inPos.x, _inPos.y + _panelMove->getContentSize().height};
    _scrollView = seekWidget<engine::ui::ScrollView>(_root.get(), "scrollView");
    _btnHitrate = seekWidget<engine::ui::Button>(_root.get(), "btnHitrate");
    _btnTip = seekWidget<engine::Node>(_btnHitrate, "imgTip");
    _btnTip->setVisible(false);
    auto* btnWeapon = seekWidget<engine::ui::Button>(_root.get(), "btnWeapon");
    _imgWeapon = seekWidget<engine::ui::ImageView>(btnWeapon, "imgWeapon");
    _numCurRate = seekWidget<engine::Node>(_root.get(), "numCurRate");
    seekWidget<engine::Node>(_root.get(), "nodeChooseEffect");
    Utility::setLabelText(_numCurRate, slashRate(_curLevel));

    _btnHitrate->addClickEventListener([this](core::Ref*) { onBtnHitrate(); });
    btnWeapon->addClickEventListener([this](core::Ref*) {
        // The hook is looked up at tap time, so one set after creation works too.
        if (_hooks.weapon) _hooks.weapon();
    });
    // Fills the list right away: with nothing unlocked yet it holds levels 4 down to 0.
    setMaxLevel(_maxLevel);
}

// ---- the battle's calls ----

void NodeHitrate::setMaxLevel(int level) {
    _maxLevel = level;
    _tipLevel = 0;
    _btnTip->setVisible(false);
    _scrollView->removeAllChildren();
    // The items hold plain pointers to entries the scroll view owns, so they are cleared together
    // with its children.
    _items.clear();
    // With level 5 unlocked the list runs from 9 down to 0; with 28 unlocked it stops at 30
    // instead of 32.
    const int highest = std::min(HitrateConfig::MAX_LEVEL, level + kLockedShown);
    for (int l = highest; l >= 0; --l) {
        auto entry = _itemTemplate->cloneTree();
        // Each level's entry by its own name (a player's script taps it so).
        entry->setName("panelItem_" + std::to_string(l));
        seekWidget<engine::Node>(entry.get(), "imgLock")->setVisible(l > level);
        seekWidget<engine::Node>(entry.get(), "imgTip")->setVisible(false);
        Utility::setLabelText(seekWidget<engine::Node>(entry.get(), "numOtherRate"), slashRate(l));
        Utility::setLabelText(seekWidget<engine::Node>(entry.get(), "numCurRate"), slashRate(l));
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(entry.get())) {
            widget->setTouchEnabled(true);
            widget->addClickEventListener([this, l](core::Ref*) { onItemTap(l); });
        } else {
            GC_WARN("{}: panelItem is no widget, its levels take no taps", kLayout);
        }
        _scrollView->addChild(entry.get());
        _items.push_back(Item{l, entry.get()});
    }
    engine::ui::alignGrid(_scrollView, {.perLine = 1});
    // The new entries carry no mark for the current level yet.
    markCurLevel();
}

void NodeHitrate::setCurLevel(int level) {
    // The equal case skips only redundant work, because setMaxLevel marks its new entries itself.
    if (level == _curLevel) return;
    _curLevel = level;
    Utility::setLabelText(_numCurRate, slashRate(level));
    markCurLevel();
}

void NodeHitrate::updateCanUnlockLevel(int64_t stones) {
    const int next = _maxLevel + 1;
    const auto* row = HitrateConfig::getLevel(next);
    // Gems equal to the price are enough. Falling below it later does not take the hint away; that
    // happens in setMaxLevel. The last test avoids setting the same hint twice.
    if (_maxLevel >= _limitLevel || !row || stones < row->stone || _tipLevel == next) return;
    _tipLevel = next;
    if (auto* entry = getItem(next)) {
        seekWidget<engine::Node>(entry, "imgTip")->setVisible(true);
        seekWidget<engine::Node>(entry, "imgLock")->setVisible(false);
    }
    _btnTip->setVisible(true);
}

void NodeHitrate::onBtnHitrate() {
    _beOut = !_beOut;
    // A second tap during a slide would leave two moves pulling at the panel. Both targets are
    // absolute, so the new slide can start from wherever the old one stopped.
    _panelMove->stopActionByTag(kSlideTag);
    engine::Vec2 target = _inPos;
    if (_beOut) {
        const int highest = std::min(HitrateConfig::MAX_LEVEL, _maxLevel + kLockedShown);
        // The highest level is at the top, so the share is counted from the bottom. With current
        // level 3 and highest 9, p is 33.3 and the list jumps to 66.7 percent; levels 0 to 2 jump
        // to the very bottom.
        const double p = (_curLevel <= 2 || highest <= 0) ? 0 : _curLevel * 100.0 / highest;
        _scrollView->jumpToPercentVertical(100 - p);
        target = _outPos;
    }
    auto slide = engine::EaseBackOut::create(engine::MoveTo::create(kSlideTime, target));
    slide->setTag(kSlideTag);
    _panelMove->runAction(slide);
    GameSoundMgr::playEffect(_beOut ? LayerBase::kOpenSound : LayerBase::kCloseSound);
}

void NodeHitrate::setWeapon(int64_t skinId) {
    // Stored even when the skin has no row, so getWeapon() can name a skin whose picture is not
    // the one shown.
    _weapon = skinId;
    const auto* skin = CannonSkinConfig::getSkin(skinId);
    if (!skin) {
        GC_WARN("hit-rate weapon: no skin row for {}, the weapon stays", skinId);
        return;
    }
    _imgWeapon->loadTexture(std::string(kWeaponFolder) + skin->SkinName + "_0.png");
    // Lets the picture take the size of its own texture instead of the size set in the layout.
    _imgWeapon->ignoreContentAdaptWithSize(true);
    _imgWeapon->setVisible(true);
}

engine::Node* NodeHitrate::getItem(int level) const {
    for (const auto& item : _items)
        if (item.level == level) return item.node;
    return nullptr;
}

// ---- taps and marking ----

void NodeHitrate::onItemTap(int level) {
    const bool unlocked = level <= _maxLevel;
    // An open list closes on a tap whatever follows, even a refusal. The choice effect plays for
    // unlocked levels only.
    if (_beOut) {
        onBtnHitrate();
        if (unlocked)
            if (auto* ani = Utility::seekAniByName(_root.get(), "nodeChooseEffect")) ani->play("ani", false);
    }
    // Comes before the unlocked test, so an unlocked level can be refused as well: with 20
    // unlocked and a room limit of 10, a tap on 15 shows the room tip and calls no hook.
    if (level > _limitLevel) {
        runtime::MessageBoxLayer::show(HitrateConfig::getRoomTip(level), hall::HallConstants::MSGBOX_TYPE_OK);
        return;
    }
    if (unlocked) {
        if (_hooks.unlock) _hooks.unlock(level);
    } else if (_hooks.lock) {
        _hooks.lock();
    }
}

void NodeHitrate::markCurLevel() {
    // Visits the whole list, so the mark leaves the old entry in the same pass. If the current
    // level is not listed, no entry is marked.
    for (const auto& item : _items)
        seekWidget<engine::Node>(item.node, "panelCur")->setVisible(item.level == _curLevel);
}

}  // namespace marlinor
