/*
 * Stages what a seat wins on screen: numbers that pop from fish, flying coins and items, win
 * panels, screen shakes and flashes. Server amounts go onto a per-seat ledger, _waitFishGold, when
 * they are announced and come off through payWaitGold when their coins land or their delay ends.
 * Meanwhile handleUpdateUserWealth shows the server's wealth less the ledger, so the figure does
 * not run ahead of the animation. Delayed steps run as actions on this node, and the widgets come
 * from the seat table, where a missing one just skips its part.
 */
#include "marlinor/Game/views/field/CatchStaging.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/Clock.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ImageSizes.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"
#include "marlinor/Game/views/hud/CountDownPanel.h"
#include "marlinor/Game/views/effects/Drop.h"
#include "marlinor/Game/views/effects/DropItems.h"
#include "marlinor/Game/views/field/FishLayer.h"
#include "marlinor/Game/views/GameSceneWidgets.h"
#include "marlinor/Game/views/effects/NodeDropItem.h"
#include "marlinor/Game/views/effects/NodeEffectAnger.h"
#include "marlinor/Game/views/effects/NodeEffectBoss.h"
#include "marlinor/Game/views/effects/NodeEffectMedium.h"
#include "marlinor/Game/views/effects/NodeEffectSpecial.h"
#include "marlinor/Game/views/field/NodeMonster.h"
#include "marlinor/Game/views/effects/NodeSpecialComing.h"
#include "marlinor/Game/views/hud/PanelUserInfo.h"
#include "marlinor/Game/views/hud/ReliefPanel.h"
#include "marlinor/Game/views/effects/RichEffectBig.h"
#include "marlinor/Game/views/hud/TipPanel.h"
#include "marlinor/Game/views/hud/UseBombPanel.h"
#include "marlinor/Game/views/hud/UserPanel.h"

namespace marlinor {

namespace {

// Reads a number leniently: a record that is not an object, a missing key and a value that is not
// a number all give 0, so callers cannot tell an absent field from a real 0. A fractional number
// loses its fraction in the conversion.
int64_t intField(const core::Json& record, const char* key) {
    if (!record.is_object()) return 0;
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<int64_t>() : 0;
}

int fishType(const core::Json& record) { return static_cast<int>(intField(record, "fishType")); }

// Null for a type the config does not know, including the 0 that a record without fishType yields
// if there is no such row; callers test for it.
const MonsterConfig::Monster* monsterOf(const core::Json& record) {
    return MonsterConfig::getMonster(fishType(record));
}

// Collects item id to count. The JSON keys are text, so they are parsed with std::stoll; a key
// that fails is logged and dropped while the rest are kept. Being a std::map, the result is
// ordered by id, which is also the order in which addDropItems shows the items.
std::map<int64_t, int64_t> itemsOf(const core::Json& record) {
    std::map<int64_t, int64_t> items;
    if (!record.is_object()) return items;
    const auto it = record.find("items");
    if (it == record.end() || !it->is_object()) return items;
    for (const auto& [key, count] : it->items()) {
        // Fractional or textual counts are skipped without a log line.
        if (!count.is_number_integer()) continue;
        try {
            items[std::stoll(key)] = count.get<int64_t>();
        } catch (const std::exception&) {
            core::logf("catch record: item id '{}' is not a number, dropped", key);
        }
    }
    return items;
}

// Returns a reference into the record, or to a static empty array that outlives the call, so
// callers can loop without a check. The reference is good only as long as the record is.
const core::Json& relatedOf(const core::Json& record) {
    static const core::Json none = core::Json::array();
    if (!record.is_object()) return none;
    const auto it = record.find("relateFishes");
    return it != record.end() && it->is_array() ? *it : none;
}
// Stops a temporary record from being passed: it would be destroyed at the end of the statement
// and leave the returned reference dangling. Such a call fails to compile instead.
const core::Json& relatedOf(const core::Json&& record) = delete;

}  // namespace

core::RefPtr<CatchStaging> CatchStaging::create(engine::Node* scene, engine::Node* mainPanel, FishLayer* field) {
    return core::make<CatchStaging>(scene, mainPanel, field);
}

// Fills the name-to-factory table. The factories share one signature with a single int, which most
// read as the view and some ignore. The explicit return type turns the different widget pointers
// into the one node pointer the table takes.
void CatchStaging::registerWidgets() {
    auto& widgets = GameSceneWidgets::factories();
    using Made = core::RefPtr<engine::Node>;
    widgets.add("UserPanel", [](int view) -> Made { return UserPanel::create(view); });
    widgets.add("UseBombPanel", [](int) -> Made { return UseBombPanel::create(); });
    widgets.add("CountDownPanel", [](int) -> Made { return CountDownPanel::create(); });
    widgets.add("RichEffectBig", [](int) -> Made { return RichEffectBig::create(); });
    widgets.add("RichEffectMedium", [](int view) -> Made { return NodeEffectMedium::create(view); });
    widgets.add("NodeEffectSpecial", [](int view) -> Made { return NodeEffectSpecial::create(view); });
    widgets.add("NodeDropItem", [](int view) -> Made { return NodeDropItem::create(view); });
    widgets.add("PanelUserInfo", [](int view) -> Made { return PanelUserInfo::create(view); });
    widgets.add("TipPanel", [](int) -> Made { return TipPanel::create(); });
    // The scene gives the relief marker whether it is the own seat's.
    widgets.add("ReliefPanel", [](int isOwnView) -> Made { return ReliefPanel::create(isOwnView != 0); });
    widgets.add("RichEffectAnger", [](int) -> Made { return NodeEffectAnger::create(); });
    widgets.add("NodeSpecialComing", [](int) -> Made { return NodeSpecialComing::create(); });
}

// Any of the three pointers may be null: the effects that draw on the scene or main panel return
// early, and without a field findFish finds nothing.
CatchStaging::CatchStaging(engine::Node* scene, engine::Node* mainPanel, FishLayer* field)
    : _scene(scene), _mainPanel(mainPanel), _field(field) {
    setName("CatchStaging");
}

void CatchStaging::setSeat(int viewId, const Seat& seat) {
    if (valid(viewId)) _seats[static_cast<size_t>(viewId)] = seat;
}

// A view out of range gives an empty seat rather than an error, so callers need only test the
// widget they want. For a valid view the reference points into the seat table, and a later setSeat
// changes what it shows.
const CatchStaging::Seat& CatchStaging::getSeat(int viewId) const {
    static const Seat none{};
    return valid(viewId) ? _seats[static_cast<size_t>(viewId)] : none;
}

void CatchStaging::setBombWidgets(UseBombPanel* drawer, CountDownPanel* countDown) {
    _useBombPanel = drawer;
    _countDown = countDown;
}

// The wait is an action on this node, so stopping the node's actions also drops fn. Where fn was
// to pay a win, that amount then stays on the ledger.
void CatchStaging::after(double seconds, std::function<void()> fn) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn))));
}

// ---- the ledger ----

void CatchStaging::reset() {
    // With zero on the ledger, the next handleUpdateUserWealth shows the server's figure
    // undiminished.
    _waitFishGold.fill(0);
    _dragonReward.fill(0);
    _waitingLaunch = false;
    _launching = false;
}

int64_t CatchStaging::getWaitFishGold(int viewId) const {
    return valid(viewId) ? _waitFishGold[static_cast<size_t>(viewId)] : 0;
}

// Replaces the waiting amount; it does not add to it.
void CatchStaging::setWaitFishGold(int viewId, int64_t gold) {
    if (valid(viewId)) _waitFishGold[static_cast<size_t>(viewId)] = gold;
}

// The hook, when set, takes the place of the panel write: the panel is then not touched here, and
// showing the figure is up to the hook.
void CatchStaging::updateUserWealth(int viewId, int64_t wealth) {
    if (funcUpdateUserWealth) {
        funcUpdateUserWealth(viewId, wealth);
        return;
    }
    if (auto* panel = getSeat(viewId).panel) panel->setWealth(wealth);
}

// The server's wealth already contains wins whose coins are still in flight. With wealth 5000 and
// 300 waiting, 4700 is shown now, and the later payWaitGold of 300 brings it to 5000.
void CatchStaging::handleUpdateUserWealth(int viewId, int64_t wealth) {
    if (!valid(viewId)) return;
    updateUserWealth(viewId, wealth - _waitFishGold[static_cast<size_t>(viewId)]);
}

// Sends the panel's present figure back through updateUserWealth, so that the hook also learns of
// a change made directly on the panel.
void CatchStaging::refreshShownWealth(int viewId) {
    if (auto* panel = getSeat(viewId).panel) updateUserWealth(viewId, panel->getWealth());
}

// Moves an amount from the ledger to the shown wealth. The ledger is lowered even when the seat
// has no panel, otherwise later wealth updates would keep subtracting a win that has nowhere to
// land. A negative amount works too: it raises the ledger and lowers the shown figure.
void CatchStaging::payWaitGold(int viewId, int64_t amount, bool floatNumber) {
    if (!valid(viewId)) return;
    _waitFishGold[static_cast<size_t>(viewId)] -= amount;
    UserPanel* panel = getSeat(viewId).panel;
    if (!panel) return;
    if (floatNumber)
        panel->updateWealthDiffWithFlowNum(amount);
    else
        panel->setWealth(panel->getWealth() + amount);
    refreshShownWealth(viewId);
}

// ---- catches ----

engine::Vec2 CatchStaging::cannonWorldPos(int viewId) const {
    // The world position of the cannon node's origin, used as the target of flying coins and
    // items. A seat without a cannon gives a default Vec2.
    engine::Node* cannon = getSeat(viewId).cannon;
    return cannon ? cannon->convertToWorldSpace({0, 0}) : engine::Vec2{};
}

// A fish's position is relative to its parent, so it needs converting before it is used on another
// node. Without a parent the position is taken as it is. The fish must not be null.
engine::Vec2 CatchStaging::fishWorldPos(NodeMonster* fish) const {
    engine::Node* parent = fish->getParent();
    return parent ? parent->convertToWorldSpace(fish->getPosition()) : fish->getPosition();
}

// A dead fish counts as not found. A second record for the same fish therefore takes the caller's
// missing-fish path instead of capturing it again.
NodeMonster* CatchStaging::findFish(const core::Json& record) const {
    if (!_field) return nullptr;
    NodeMonster* fish = _field->findRunningFish(static_cast<uint32_t>(intField(record, "index")));
    return fish && !fish->isDead() ? fish : nullptr;
}

void CatchStaging::handleCatchFish(int chair, const core::Json& records, int64_t total, bool isDouble) {
    const int view = chair;
    if (!valid(view)) {
        core::logf("catch for chair {} dropped: no such seat", chair);
        return;
    }
    if (!records.is_array()) {
        core::log("catch dropped: its records are not a list");
        return;
    }
    // The ledger is raised before any record is staged, because a record whose fish is gone pays
    // at once, inside the loop below.
    _waitFishGold[static_cast<size_t>(view)] += total;
    // What no staged record pays (records of unknown types, any part of the
    // total no record carries) is paid at once, so the ledger always empties.
    int64_t staged = 0;
    double delay = 0;
    for (const auto& record : records) {
        // An unknown type is left out of staged, so its value falls into the remainder that is
        // paid after the loop.
        if (!monsterOf(record)) continue;
        staged += intField(record, "value");
        const int type = fishType(record);
        if (type == kBombFish || type == kElectricFish) {
            // Looked up before the catch call, which captures the fish and so would change the
            // answer. It also prevents a double payment: when the fish is missing, the catch call
            // has already paid the value through catchUnexistFish, and no delayed payment may
            // follow.
            const bool found = findFish(record) != nullptr;
            if (type == kBombFish)
                catchBombFish(view, record);
            else
                catchEletricalFish(view, record);
            delay = kSpecialPayDelay;
            if (found) {
                const int64_t value = intField(record, "value");
                // Pays the record's full value in one go; the coin groups of the related fish
                // carry 0 and leave the ledger as it is.
                after(kSpecialPayDelay, [this, view, value] { payWaitGold(view, value); });
            }
        } else {
            catchNormalFish(view, record, isDouble);
        }
    }
    // The difference can be negative. With total 100 and staged 120, paying -20 takes the ledger
    // from 100 to 120, and the staged payments of 120 then bring it to 0. No number floats for
    // this correction.
    if (total != staged) payWaitGold(view, total - staged, false);
    // The win panel is chosen in a later action, when the caller's records may be gone, so the
    // callback shares ownership of a copy.
    auto kept = std::make_shared<const core::Json>(records);
    if (delay > 0)
        after(delay, [this, view, kept, total] { showCatchFishRichEffect(view, *kept, total); });
    else
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0),
            engine::CallFunc::create([this, view, kept, total] { showCatchFishRichEffect(view, *kept, total); })));
}

// Captures the bomb fish and schedules its blast and the catch of its related fish. It does not
// pay the value itself while the fish exists; handleCatchFish does that after its delay. If the
// fish is gone, the value is paid at once and the related fish are left alone.
void CatchStaging::catchBombFish(int viewId, const core::Json& record) {
    NodeMonster* fish = findFish(record);
    if (!fish) {
        catchUnexistFish(viewId, record);
        return;
    }
    if (intField(record, "wealthAddition") > 0) addPopEffect(viewId, fish);
    // Stored by value before the capture, so the blast appears where the fish was caught, whatever
    // the node does afterwards.
    const engine::Vec2 pos = fishWorldPos(fish);
    fish->captured();
    fish->runAction(engine::Sequence::create(engine::DelayTime::create(kBombBlastDelay),
                                             engine::CallFunc::create([this, pos] { showBombExplodeEffect(pos); })));
    for (const auto& related : relatedOf(record)) {
        // Related fish are looked up by index when the delay ends, not now, so one that has died
        // or left by then is skipped. The copy is needed because the record may no longer exist at
        // that time.
        auto kept = std::make_shared<const core::Json>(related);
        after(kBombRelatedDelay, [this, viewId, kept] {
            NodeMonster* f = findFish(*kept);
            if (!f) return;
            const auto* row = MonsterConfig::getMonster(f->getFishType());
            const engine::Vec2 from = fishWorldPos(f);
            f->captured();
            // Value 0: these coins are for show, as the bomb fish's own record pays for the whole
            // group.
            addCoinGroup(viewId, row ? row->dropCoinAmount : 0, 0, from, cannonWorldPos(viewId));
        });
    }
}

// Works like catchBombFish, except that the related fish are resolved now and followed by weak
// reference through two later steps, a slow effect and then their capture with coins. Their coins
// again carry 0.
void CatchStaging::catchEletricalFish(int viewId, const core::Json& record) {
    NodeMonster* fish = findFish(record);
    if (!fish) {
        catchUnexistFish(viewId, record);
        return;
    }
    if (intField(record, "wealthAddition") > 0) addPopEffect(viewId, fish);
    fish->captured();
    after(kElectricFlashDelay, [this] { playFlickerAni(1); });
    for (const auto& related : relatedOf(record)) {
        NodeMonster* f = findFish(related);
        if (!f) continue;
        core::WeakRef<NodeMonster> weak(f);
        after(kElectricSlowDelay, [weak, viewId] {
            if (auto fishNow = weak.lock()) fishNow->addSlowEffect(viewId, kElectricFish);
        });
        after(kElectricCoinDelay, [this, weak, viewId] {
            auto fishNow = weak.lock();
            // Checked again because another catch may have removed or captured the fish since it
            // was looked up; without this it would be captured and drop coins twice.
            if (!fishNow || fishNow->isDead()) return;
            const auto* row = MonsterConfig::getMonster(fishNow->getFishType());
            addCoinGroup(viewId, row ? row->dropCoinAmount : 0, 0, fishWorldPos(fishNow.get()), cannonWorldPos(viewId));
            fishNow->captured();
        });
    }
}

// Stages a single fish. Its value is paid at the end of a chain: addPopNum shows the number, then
// starts addCoinGroup, whose arrival calls payWaitGold. Dropped items travel beside the coins and
// do not touch the ledger.
void CatchStaging::catchNormalFish(int viewId, const core::Json& record, bool isDouble) {
    const int type = fishType(record);
    const int64_t value = intField(record, "value");
    // A hit without a win: the fish stays alive, and with value 0 there is nothing to take off the
    // ledger.
    if (type == kHitOnlyFish && value == 0) return;
    NodeMonster* fish = findFish(record);
    if (!fish) {
        catchUnexistFish(viewId, record);
        return;
    }
    addPopNum(viewId, value, fish, isDouble);
    const auto items = itemsOf(record);
    if (!items.empty()) addDropItems(viewId, items, fishWorldPos(fish), cannonWorldPos(viewId));
    if (intField(record, "wealthAddition") > 0) addPopEffect(viewId, fish);
    const auto* row = MonsterConfig::getMonster(type);
    const int64_t times = row ? row->times : 0;
    if (times >= MonsterConfig::BigTimes && type != kHitOnlyFish) {
        // The shake grows with the square root of the multiple: times 400 would give sqrt(4) = 2,
        // a shake of 2 seconds, and times 900 gives 3.
        quakeScreen(std::sqrt(static_cast<double>(times) / 100.0));
        addGoldExplosionEffect(fishWorldPos(fish));
    }
    if (type < MonsterConfig::SpecialType) GameSoundMgr::playCatchFishSound(static_cast<int>(times));
    // Captured last, since the effects above still read the fish's position and type.
    fish->captured();
}

// With no fish on screen there is no place for a number or coins to start from, so the value goes
// straight to the shown wealth without a floating number.
void CatchStaging::catchUnexistFish(int viewId, const core::Json& record) {
    payWaitGold(viewId, intField(record, "value"), false);
}

// Clears the win displays of a seat before another one is shown there. Callers that go on to use
// the medium panel themselves pass false for medium, so it is not hidden first.
void CatchStaging::hideSeatWins(int viewId, bool medium) {
    const Seat& seat = getSeat(viewId);
    if (medium && seat.medium) seat.medium->setVisible(false);
    if (seat.boss) seat.boss->setVisible(false);
    if (seat.special) seat.special->setVisible(false);
}

// Picks one win panel for the whole catch from the fish with the highest multiple, and shows it
// with the catch's total. The own seat gets the big panel from BigTimes up; otherwise the seat's
// boss, special or medium panel is used, and below MediumTimes none is.
void CatchStaging::showCatchFishRichEffect(int viewId, const core::Json& records, int64_t total) {
    if (total == 0 || !records.is_array()) return;
    // Type 1 is the starting point to beat. A record replaces it only with a strictly higher
    // multiple, so among equals the earlier one stays.
    int top = 1;
    const auto* topRow = MonsterConfig::getMonster(top);
    int special = 0;
    for (const auto& record : records) {
        const int type = fishType(record);
        if (MonsterConfig::isSpecial(type)) special = 1;
        const auto* row = MonsterConfig::getMonster(type);
        if (!row) continue;
        if (!topRow || row->times > topRow->times) {
            top = type;
            topRow = row;
        }
    }
    const int64_t times = topRow ? topRow->times : 0;
    const Seat& seat = getSeat(viewId);
    if (times >= MonsterConfig::BigTimes && viewId == _myViewId && top != kHitOnlyFish) {
        if (_richEffectBig) _richEffectBig->show(total);
        return;
    }
    if (times < MonsterConfig::MediumTimes) return;
    if (seat.dropItem) seat.dropItem->setVisible(false);
    const std::string skeleton = topRow ? topRow->skeleton : std::string();
    if (top > MonsterConfig::BossType) {
        if (seat.boss) seat.boss->showWithWealth(total);
    } else if (top > MonsterConfig::SpecialType) {
        core::WeakRef<NodeEffectSpecial> effect(seat.special);
        // The flag doubles as the wait in seconds: 1 if the catch contains a fish for which
        // isSpecial holds, else 0. The panel is held weakly because it may be gone by then.
        after(special, [effect, total, skeleton] {
            if (auto e = effect.lock()) e->showWithType(total, skeleton);
        });
    } else if (seat.medium) {
        seat.medium->showWithType(total, skeleton.empty() ? std::nullopt : std::optional<std::string>(skeleton));
    }
}

// ---- what flies and flashes ----

void CatchStaging::addPopNum(int viewId, int64_t value, NodeMonster* fish, bool isDouble,
                             std::function<void()> onArrive) {
    // Shows a growing number at the fish, then sends the coins from there. A value of 0 shows
    // nothing and starts no coins. The positions are worked out now and kept in the callback, as
    // the fish is usually captured right after this call.
    if (value == 0 || !fish || !_mainPanel) return;
    const char* digits = viewId == _myViewId ? kOwnDigits : kOtherDigits;
    auto label = UserPanel::createDigitLabel(":" + std::to_string(value), digits);
    label->setName("popNum");
    const engine::Vec2 world = fishWorldPos(fish);
    label->setPosition(_mainPanel->convertToNodeSpace(world));
    label->setScale(0);
    _mainPanel->addChild(label, -1);
    const auto* row = MonsterConfig::getMonster(fish->getFishType());
    const int64_t coins = row ? row->dropCoinAmount : 0;
    const engine::Vec2 to = cannonWorldPos(viewId);
    // The coins start just before the label removes itself, so the payment depends on this
    // sequence running to its end.
    label->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kPopGrow, 1), engine::DelayTime::create(kPopStill),
                                 engine::CallFunc::create([this, viewId, coins, value, world, to, onArrive] {
                                     addCoinGroup(viewId, coins, value, world, to, onArrive);
                                 }),
                                 engine::RemoveSelf::create()));
    if (isDouble) {
        auto frame = engine::Sprite::createWithSpriteFrameName(kDoubleFrame);
        frame->setName("popDouble");
        // Sits the frame on top of the number: half of each height is added, so a 40 high label
        // and a 30 high frame end up 20 + 15 = 35 apart.
        frame->setPosition(label->getPosition() +
                           engine::Vec2{0, label->getItemHeight() / 2 + frame->getContentSize().height / 2});
        frame->setScale(0);
        _mainPanel->addChild(frame, -1);
        frame->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopGrow, 1),
                                                  engine::DelayTime::create(kPopStill), engine::RemoveSelf::create()));
    }
}

// Shows the addition picture above the fish's number. There is no label at hand here, so the digit
// height comes from the size of the digit image, with kDigitHeight as the fallback if that size is
// unknown.
void CatchStaging::addPopEffect(int viewId, NodeMonster* fish) {
    if (!fish || !_mainPanel) return;
    const char* digits = viewId == _myViewId ? kOwnDigits : kOtherDigits;
    const double digitHeight =
        engine::ImageSizes::sizeOf(digits).value_or(engine::Size{0, UserPanel::kDigitHeight}).height;
    auto frame = engine::Sprite::createWithSpriteFrameName(kAdditionFrame);
    frame->setName("popAddition");
    frame->setPosition(_mainPanel->convertToNodeSpace(fishWorldPos(fish)) +
                       engine::Vec2{0, digitHeight / 2 + frame->getContentSize().height / 2});
    frame->setScale(0);
    _mainPanel->addChild(frame, -1);
    frame->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopGrow, 1),
                                              engine::DelayTime::create(kPopStill), engine::RemoveSelf::create()));
}

// Flies coins between two world positions and settles value when they arrive. If onArrive is
// given, it replaces the payment, and the ledger is then the caller's to settle. A value of 0
// makes the flight mere show.
void CatchStaging::addCoinGroup(int viewId, int64_t coinCount, int64_t value, const engine::Vec2& from,
                                const engine::Vec2& to, std::function<void()> onArrive) {
    if (!_mainPanel) return;
    auto drop = Drop::create(coinCount);
    drop->setName("coinGroup");
    drop->setPosition(_mainPanel->convertToNodeSpace(from));
    _mainPanel->addChild(drop, -1);
    // Converted after the drop has its parent and position, because the end point is expressed in
    // the drop's own space.
    drop->setEndPos(drop->convertToNodeSpace(to));
    // The drop belongs to the main panel and may outlive this node, so the callback holds it
    // weakly.
    core::WeakRef<CatchStaging> self(this);
    if (onArrive)
        drop->_funcMoveEnd = std::move(onArrive);
    else
        drop->_funcMoveEnd = [self, viewId, value] {
            if (auto s = self.lock()) s->payWaitGold(viewId, value);
        };
    // Started once the end point and the arrival callback are in place.
    drop->dropCoins();
    GameSoundMgr::playDropCoinSnd(viewId);
}

// Flies the items as a group to the cannon and, on arrival, shows them one after another on the
// seat's item display. The seat's other win displays are hidden first.
void CatchStaging::addDropItems(int viewId, const std::map<int64_t, int64_t>& items, const engine::Vec2& from,
                                const engine::Vec2& to) {
    if (!_mainPanel) return;
    auto group = DropItems::create();
    group->setName("itemGroup");
    group->setPosition(_mainPanel->convertToNodeSpace(from));
    _mainPanel->addChild(group);
    group->setEndPos(group->convertToNodeSpace(to));
    core::WeakRef<CatchStaging> self(this);
    group->_funcMoveEnd = [self, viewId, items] {
        auto s = self.lock();
        if (!s) return;
        s->hideSeatWins(viewId, true);
        core::WeakRef<NodeDropItem> display(s->getSeat(viewId).dropItem);
        // The first item shows at once and the following ones a gap apart: three items appear at
        // 0, kItemShowGap and twice kItemShowGap. The display is held weakly across these waits.
        double wait = 0;
        for (const auto& [id, count] : items) {
            const int64_t itemId = id, itemCount = count;
            auto show = [display, itemId, itemCount] {
                if (auto d = display.lock()) d->showDropItem(itemCount, itemId);
            };
            if (wait == 0)
                show();
            else
                s->after(wait, show);
            wait += kItemShowGap;
        }
    };
    group->dropItems(items);
}

// Shakes the scene for t seconds by jumping to a random offset of up to 5 points per axis in steps
// of 0.01 s. Nothing happens while the skin layer is shown.
void CatchStaging::quakeScreen(double t) {
    if (!_scene || (funcIsSkinLayerShown && funcIsSkinLayerShown())) return;
    // The small addition makes up for rounding in the product: 100 * 0.29 comes out just under 29
    // in floating point and would be floored to 28.
    const int steps = static_cast<int>(std::floor(100 * t + 1e-9));
    engine::Sequence::Actions actions;
    engine::Node* scene = _scene;
    for (int i = 0; i < steps; ++i) {
        actions.push_back(engine::DelayTime::create(0.01));
        actions.push_back(engine::CallFunc::create([scene] {
            auto& random = core::theRandom();
            scene->setPosition(static_cast<double>(random.between(-5, 5)), static_cast<double>(random.between(-5, 5)));
        }));
    }
    // Brings the scene back to the origin, which is taken as its resting place; otherwise it would
    // stay at the last random offset.
    actions.push_back(engine::CallFunc::create([scene] { scene->setPosition(0, 0); }));
    _scene->runAction(engine::Sequence::create(std::move(actions)));
}

void CatchStaging::playFlickerAni(double t) {
    if (!_scene) return;
    // The white layer is made at the first flash, hidden, and reused afterwards.
    if (!_layerFlicker) {
        _layerFlicker = engine::LayerColor::create({255, 255, 255, 155});
        _layerFlicker->setName("layerFlicker");
        _layerFlicker->setVisible(false);
        _scene->addChild(_layerFlicker, 0);
    }
    // One toggle per 0.05 s: t = 1 gives 20 toggles, which from a hidden layer is ten flashes.
    const int steps = static_cast<int>(std::floor(20 * t + 1e-9));
    engine::Sequence::Actions actions;
    for (int i = 0; i < steps; ++i) {
        actions.push_back(engine::DelayTime::create(0.05));
        actions.push_back(engine::ToggleVisibility::create());
    }
    // The toggles alone do not ensure a hidden end: if a new flash cuts off an old one while the
    // layer is visible, an even number of toggles would leave it visible.
    actions.push_back(engine::Hide::create());
    // Two sequences running together would toggle against each other, so the new flash replaces
    // the old one.
    _layerFlicker->stopAllActions();
    _layerFlicker->runAction(engine::Sequence::create(std::move(actions)));
}

void CatchStaging::addGoldExplosionEffect(const engine::Vec2& pos) {
    if (!_scene) return;
    const engine::Vec2 local = _scene->convertToNodeSpace(pos);
    Utility::showParticle(_scene, kGoldExplosion, local);
    Utility::showParticle(_scene, kExplosion, local);
}

// Plays the blast at a world position with sound, a shake of 1.5 seconds and particles, and
// removes its node after 2 seconds.
void CatchStaging::showBombExplodeEffect(const engine::Vec2& pos) {
    if (!_scene) return;
    auto [node, timeline] = Utility::createNodeAndAni(kBombBlast);
    node->setName("bombBlast");
    node->setScale(1);
    std::vector<engine::ParticleSystem*> particles;
    for (const char* name : {"Particle_1", "Particle_2"})
        if (auto* p = Utility::seekChildByName<engine::ParticleSystem>(node.get(), name)) {
            // The particles are held back here and restarted 0.25 s into the blast. The list keeps
            // plain pointers, as they are children of the node that runs the restart action.
            p->stopSystem();
            particles.push_back(p);
        }
    GameSoundMgr::playEffect(kBombBlastSound);
    if (timeline) timeline->play("Effect", false);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.25), engine::CallFunc::create([particles] {
                                                 for (auto* p : particles) p->resetSystem();
                                             })));
    node->setPosition(_scene->convertToNodeSpace(pos));
    quakeScreen(1.5);
    _scene->addChild(node);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::RemoveSelf::create()));
}

// ---- bombs ----

void CatchStaging::onEnterWaitingLaunch(int viewId) {
    // The lock hook and the waiting sound apply to whichever seat is launching; the countdown and
    // the field's bomb lock belong to the own seat alone. onExitWaitingLaunch undoes these steps
    // in the same order.
    if (funcSetBombLock) funcSetBombLock(viewId, true);
    GameSoundMgr::playWaitLaunchSnd(viewId);
    if (viewId != _myViewId) return;
    if (_countDown) _countDown->showAndStart();
    if (_field) _field->setBeBombLocking(true);
}

void CatchStaging::onExitWaitingLaunch(int viewId) {
    if (funcSetBombLock) funcSetBombLock(viewId, false);
    GameSoundMgr::stopWaitLaunchSnd(viewId);
    if (viewId != _myViewId) return;
    if (_countDown) _countDown->hideAndStop();
    if (_field) _field->setBeBombLocking(false);
    // The two flags keep their values until this delay has passed, so the launch still counts as
    // going on for a moment after the countdown is hidden.
    after(kLaunchClearDelay, [this] {
        _waitingLaunch = false;
        _launching = false;
    });
}

void CatchStaging::handleUseBomb(int chair, int64_t bombId, int64_t) {
    const int view = chair;
    if (!valid(view)) return;
    onEnterWaitingLaunch(view);
    // Other seats get just the waiting state; the button's cool-down and the stored time of last
    // use, kept per bomb id, concern the own player.
    if (view != _myViewId) return;
    _waitingLaunch = true;
    if (_useBombPanel) _useBombPanel->bombBtnCoolDown(bombId);
    engine::UserDefault::getInstance()->setIntegerForKey(UseBombPanel::lastUseKey(bombId),
                                                         core::theClock().epochSeconds());
}

void CatchStaging::handleBombExplode(int viewId, int64_t score, int64_t bombId, uint32_t fishIndex) {
    if (!valid(viewId)) return;
    if (_field) {
        _field->setBeBombLocking(false);
    }
    // Put on the ledger at once though paid later, so a wealth update arriving during the delay
    // does not reveal the score early.
    _waitFishGold[static_cast<size_t>(viewId)] += score;
    if (_field) _field->bombExplode(viewId, score, bombId, fishIndex);
    // The win panel and the payment come together after the delay. The own seat uses the big
    // panel; another seat has its item, boss and special displays hidden before its medium panel
    // shows.
    after(kBombExplodePayDelay, [this, viewId, score] {
        if (viewId == _myViewId) {
            if (_richEffectBig) _richEffectBig->show(score);
        } else {
            if (auto* d = getSeat(viewId).dropItem) d->setVisible(false);
            hideSeatWins(viewId, false);
            if (auto* m = getSeat(viewId).medium) m->showWithType(score);
        }
        payWaitGold(viewId, score);
    });
}

// ---- lotteries and other wins ----

void CatchStaging::handleStartDragonLottery(int viewId, int64_t reward) {
    // Records the reward twice: on the ledger, to hold it back from the shown wealth, and in
    // _dragonReward, so the end knows how much to pay. Both add up, so starts of 200 and 300
    // without an end between them are paid as 500. The drawing tip is for other seats.
    if (!valid(viewId)) return;
    _waitFishGold[static_cast<size_t>(viewId)] += reward;
    _dragonReward[static_cast<size_t>(viewId)] += reward;
    if (viewId == _myViewId) return;
    if (auto* tip = getSeat(viewId).drawingTip) {
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(tip)) image->loadTexture(kDragonTip);
        tip->setVisible(true);
    }
}

void CatchStaging::handleEndDragonLottery(int viewId, std::optional<int64_t> clientReward) {
    if (!valid(viewId)) return;
    // The seat is paid what its start put on the ledger: the client's record
    // of the rewards may have lost this seat's when another seat's lottery
    // started in between.
    const int64_t stored = std::exchange(_dragonReward[static_cast<size_t>(viewId)], 0);
    // The client's figure serves for display when nothing is stored. It is not paid, as it was not
    // put on the ledger here.
    const std::optional<int64_t> reward = stored > 0 ? std::optional<int64_t>(stored) : clientReward;
    const Seat& seat = getSeat(viewId);
    if (seat.drawingTip) seat.drawingTip->setVisible(false);
    if (viewId == _myViewId) {
        if (_richEffectBig) _richEffectBig->show(reward.value_or(0));
    } else if (reward && seat.special) {
        seat.special->showWithType(*reward, kDragonPicture);
    }
    if (stored > 0) payWaitGold(viewId, stored);
}

// Shows a room lottery win given as text. Empty text counts as 0, and so does text that does not
// parse, which is logged.
void CatchStaging::handleEndRoomLottery(int viewId, const std::string& amountText) {
    if (!valid(viewId)) return;
    int64_t amount = 0;
    try {
        amount = amountText.empty() ? 0 : std::stoll(amountText);
    } catch (const std::exception&) {
        core::logf("room lottery end: amount '{}' is not a number, shown as 0", amountText);
    }
    const Seat& seat = getSeat(viewId);
    if (seat.drawingTip) seat.drawingTip->setVisible(false);
    if (viewId == _myViewId) {
        if (_richEffectBig) _richEffectBig->show(amount);
    } else {
        if (seat.dropItem) seat.dropItem->setVisible(false);
        hideSeatWins(viewId, false);
        if (seat.medium) seat.medium->showWithType(amount);
    }
    // Added to the panel directly: this amount was not put on the ledger, and payWaitGold would
    // drive the ledger below what is really waiting.
    if (seat.panel) seat.panel->updateWealthDiffWithFlowNum(amount);
    refreshShownWealth(viewId);
}

// Gold is shown as a win and added to the panel directly, past the ledger; another item goes to
// the seat's item display. An amount of 0 or less just hides the drawing tip.
void CatchStaging::handleEndScoreLottery(int viewId, int64_t itemId, int64_t amount) {
    if (!valid(viewId)) return;
    const Seat& seat = getSeat(viewId);
    if (seat.drawingTip) seat.drawingTip->setVisible(false);
    if (itemId == kGoldItem && amount > 0) {
        if (viewId == _myViewId) {
            if (_richEffectBig) _richEffectBig->show(amount);
        } else {
            if (seat.dropItem) seat.dropItem->setVisible(false);
            if (seat.medium) seat.medium->showWithType(amount);
        }
        if (seat.panel) seat.panel->updateWealthDiffWithFlowNum(amount);
        refreshShownWealth(viewId);
    } else if (amount > 0) {
        hideSeatWins(viewId, true);
        if (seat.dropItem) seat.dropItem->showDropItem(amount, itemId);
        // Points the own player to the bomb drawer when the item won is a bomb.
        if (viewId == _myViewId && _useBombPanel && UseBombPanel::isBombId(itemId)) _useBombPanel->showArrowTip(true);
    }
}

// Shows or hides a seat's relief marker; no viewId means the own seat. If the availability hook is
// set and says no, even a request to hide is ignored.
void CatchStaging::onEventReliefShow(std::optional<int> viewId, bool show) {
    if (funcIsReliefAvailable && !funcIsReliefAvailable()) return;
    const int view = viewId.value_or(_myViewId);
    const Seat& seat = getSeat(view);
    auto* marker = dynamic_cast<GameSceneWidgets::ReliefMarker*>(seat.relief);
    if (!marker) return;
    if (!show) {
        marker->hide();
        return;
    }
    if (seat.relief->isVisible() || !seat.panel) return;
    if (view == _myViewId) {
        const bool flying = _field && !_field->updateCheckMyBullet();
        const int64_t bank = hall::theHallDataMgr->BankWealth;
        // The own seat must have nothing left and nothing coming: with 0 shown but 300 on the
        // ledger the marker stays hidden, as it does with bullets in flight or money in the bank.
        // For other seats just the shown wealth is tested.
        if (!flying && seat.panel->getWealth() + getWaitFishGold(view) == 0 && bank == 0) marker->show();
    } else if (seat.panel->getWealth() == 0) {
        marker->show();
    }
}

void CatchStaging::handleHallAddGameWealth(int64_t amount) {
    if (auto* panel = getSeat(_myViewId).panel) panel->updateWealthDiffWithFlowNum(amount);
    refreshShownWealth(_myViewId);
}

// Changes the shown wealth without a floating number, unlike handleHallAddGameWealth.
void CatchStaging::onEventUpdateSelfWealth(int64_t amount) {
    if (auto* panel = getSeat(_myViewId).panel) updateUserWealth(_myViewId, panel->getWealth() + amount);
}

// Stages the end of the final skill. The records drive just the captures and coins; the money
// arrives as the final wealth at the end, so the coin groups carry 0 and total is used for the win
// display alone.
void CatchStaging::handleEndFinalSkill(int chair, int64_t wealth, int64_t total, const core::Json& records,
                                       std::function<void(int64_t amount)> showAngerWin) {
    const int view = chair;
    if (!valid(view)) return;
    if (records.is_array())
        for (const auto& record : records) {
            NodeMonster* fish = findFish(record);
            // Skipping missing fish here also keeps the bomb and electric calls below from
            // reaching catchUnexistFish, which would take off the ledger a value this method did
            // not put on it.
            if (!fish) continue;
            const int type = fishType(record);
            if (type == kBombFish) {
                catchBombFish(view, record);
            } else if (type == kDieOnlyFish) {
                fish->captured();
            } else if (type == kElectricFish) {
                // A fish of another type with value 0 is left alive.
                catchEletricalFish(view, record);
            } else if (intField(record, "value") > 0) {
                const auto* row = MonsterConfig::getMonster(type);
                const engine::Vec2 from = fishWorldPos(fish);
                fish->captured();
                addCoinGroup(view, row ? row->dropCoinAmount : 0, 0, from, cannonWorldPos(view));
                if (type < MonsterConfig::BossType && row)
                    GameSoundMgr::playCatchFishSound(static_cast<int>(row->times));
            }
        }
    if (total > 0) {
        if (view == _myViewId) {
            quakeScreen(2);
            if (showAngerWin) showAngerWin(total);
        } else {
            const Seat& seat = getSeat(view);
            if (seat.dropItem) seat.dropItem->setVisible(false);
            hideSeatWins(view, false);
            if (seat.medium) seat.medium->showWithType(total);
        }
    }
    // Earlier catches may still have coins in flight, so the new wealth goes through the ledger
    // subtraction too.
    handleUpdateUserWealth(view, wealth);
}

}  // namespace marlinor
