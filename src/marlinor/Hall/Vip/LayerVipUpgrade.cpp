/*
 * Shows the rewards of one or more VIP levels just reached, one level at a time over a dimmed
 * screen. init loads the layout, collects the reward entries for the whole range and shows the
 * first level; each touch that ends outside the cards moves to the next level, and after the last
 * one the layer removes itself. _curLevel tracks the progress, while _items holds the cards of the
 * level on show, which showLevel replaces and isOnCard tests.
 */
#include "marlinor/Hall/Vip/LayerVipUpgrade.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/VipConfig.h"
#include "marlinor/Hall/Vip/NodeRewardItem.h"

namespace marlinor {

using namespace engine;

core::RefPtr<LayerVipUpgrade> LayerVipUpgrade::create(int64_t firstLevel, int64_t lastLevel) {
    auto layer = core::make<LayerVipUpgrade>(firstLevel, lastLevel);
    layer->init();
    return layer;
}

LayerVipUpgrade::LayerVipUpgrade(int64_t firstLevel, int64_t lastLevel)
    : _curLevel(firstLevel), _lastLevel(lastLevel) {}

void LayerVipUpgrade::init() {
    initWithColor({0, 0, 0, kOpacity});
    const Size screen = Director::getInstance()->getWinSize();
    setContentSize(screen);
    _root = layout::LayoutLoader::addLayout(this, kCsbFile, screen);
    _listviewVipLevel = Utility::seekChildByName(_root.get(), "listviewVipLevel");
    _numVipLevel = Utility::seekChildByName(_listviewVipLevel ? _listviewVipLevel : _root.get(), "numVipLevel");
    // The original position is remembered so that the shift for level 10 is taken from it each
    // time and does not add up.
    if (_listviewVipLevel) _listviewX = _listviewVipLevel->getPositionX();

    // The table is only read: the entries of every level on show, kept for the show's life.
    SunvaleConfig::Table table = SunvaleConfig::getInstance()->VipConfig();
    for (int64_t level = _curLevel; level <= _lastLevel; ++level) {
        const core::Json* row = table ? VipConfig::row(*table, level) : nullptr;
        const core::Json& entries = row ? core::member(*row, "levelUpPkg") : core::Json();
        // One entry is stored per level, an empty array where the config has none, because
        // showLevel finds a level by its position.
        _levelEntries.push_back(entries.is_array() ? entries : core::Json::array());
    }

    TouchHandlers handlers;
    handlers.onTouchBegin = [this](Touch* t, Event* e) { return onTouchBegin(t, e); };
    handlers.onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener = Utility::registerTouchEventListener(this, std::move(handlers));
    _touchListener->setSwallowTouches(true);

    showLevel(_curLevel);
}

void LayerVipUpgrade::showLevel(int64_t level) {
    _curLevel = level;
    GameSoundMgr::playEffect(kSound);
    for (auto* card : _items) card->removeFromParent();
    _items.clear();

    Utility::setLabelText(_numVipLevel, std::to_string(level));
    // Two digits need room.
    if (_listviewVipLevel) _listviewVipLevel->setPositionX(level == 10 ? _listviewX - kTwoDigitShift : _listviewX);

    // _curLevel has moved on, so the first level is worked out from the last one and the count.
    // For levels 3 to 5 it is 5 - 3 + 1 = 3, and level 4 gets index 1.
    const size_t index = static_cast<size_t>(level - (_lastLevel - static_cast<int64_t>(_levelEntries.size()) + 1));
    const core::Json& entries = index < _levelEntries.size() ? _levelEntries[index] : core::Json::array();
    const Size screen = getContentSize();
    const double m = static_cast<double>(entries.size());
    // Centres the row: three cards start one gap left of the middle, and a single card sits on it.
    const double firstX = screen.width / 2 - kCardGap / 2 * (m - 1);
    for (size_t j = 0; j < entries.size(); ++j) {
        auto card = NodeRewardItem::create(entries[j]);
        card->setPosition(firstX + kCardGap * static_cast<double>(j), screen.height / 2 - kCardDrop);
        addChild(card.get());
        _items.push_back(card.get());
        // A tap can remove the card before its delay has run out, hence the weak reference. The
        // delay grows with j, so the cards appear one after another.
        core::WeakRef<NodeRewardItem> weak(card.get());
        card->runAction(
            Sequence::create(DelayTime::create(kCardDelay * static_cast<double>(j)), CallFunc::create([weak] {
                                 if (auto c = weak.lock()) c->show();
                             })));
    }
}

bool LayerVipUpgrade::isOnCard(const Vec2& location) const {
    // Cards are children of this layer, so the touch is brought into its space; the box is centred
    // on the card's position.
    const Vec2 local = convertToNodeSpace(location);
    for (const auto* card : _items) {
        const auto* panel = card->getPanelItem();
        if (!panel) continue;
        const Size size = panel->getContentSize();
        const Vec2 at = card->getPosition();
        const Rect box(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
        if (box.containsPoint(local)) return true;
    }
    return false;
}

// Claims each touch, so that its end reaches onTouchEnded.
bool LayerVipUpgrade::onTouchBegin(Touch*, Event*) { return true; }

void LayerVipUpgrade::onTouchEnded(Touch* touch, Event*) {
    // A card shows its own details while held.
    if (isOnCard(touch->getLocation())) return;
    // For levels 3 to 5 two taps lead to 4 and 5, and the third closes the layer.
    if (_curLevel < _lastLevel) {
        showLevel(_curLevel + 1);
        return;
    }
    removeFromParent();
}

}  // namespace marlinor
