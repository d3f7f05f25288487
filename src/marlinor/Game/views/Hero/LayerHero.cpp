/*
 * Builds the gallery once, hidden, and fills it when the server answers how long the time-limited
 * skins last. From then on data takes one path: refreshHeroLists updates the roster, rebuildList
 * turns it into _listed and the focus list, and selectFirst or onChangeHero picks the hero that
 * buildFigure shows. Those steps rely on that order, as each reads what the one before it stored.
 * show and hide mainly move, scale and switch what is already there, though show also builds the
 * figure anew.
 */
#include "marlinor/Game/views/Hero/LayerHero.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/Config/HeroDataConfig.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/SpineMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/Hero/LayerHeroScrollView.h"
#include "marlinor/Game/views/Hero/NodeFilterList.h"
#include "marlinor/Game/views/Hero/NodeHeroItem.h"
#include "marlinor/Game/views/Hero/PanelHeroBtn.h"
#include "marlinor/Game/views/Hero/PanelHeroDetail.h"
#include "runtime/Myself.h"

namespace marlinor {

using engine::Vec2;
using engine::layout::seekWidget;

namespace {

// The summon effect covers the battle number, which covers the figure.
constexpr int kFigureZ = 5, kBattleNumZ = 6, kSummonZ = 7;
// Shared by the slides and the delayed growth, so a later show or hide can find and stop them.
constexpr int kOpenTag = 0x4845;
constexpr double kGrowDelay = 0.3, kGrowTime = 0.5, kSummonSeconds = 1;
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kWhite{255, 255, 255};

Vec2 screenCentre() {
    const auto size = engine::Director::getInstance()->getWinSize();
    return {size.width / 2, size.height / 2};
}

double figureScale(int64_t skinId) { return HeroDataConfig::scaleOr(skinId, HeroDataConfig::GALLERY_SCALE); }

}  // namespace

// Without a client the game core's own is used. The layer keeps it weakly, so each use has to lock
// it first.
core::RefPtr<LayerHero> LayerHero::create(GameClient* client) {
    return LayerBase::create<LayerHero>({}, client ? client : GameCore::getInstance()->getGameClient());
}

LayerHero::LayerHero(GameClient* client)
    : LayerBase(LayerClassFields{kLayout, {0, 0, 0, 0}, false}), _client(client) {}

void LayerHero::initUI(const core::Args&) {
    engine::Node* root = getRootNode();
    // The back light turns behind the figure for as long as the gallery lives.
    auto* bg = seekWidget<engine::Node>(root, "imgBg");
    auto [light, lightAni] = Utility::createNodeAndAni(kBackLight);
    // The background covers the screen, centred on it, so its middle is the
    // screen's centre; converting the point now would go through the opening
    // scale of 0 the dialog waits at, and put the light at the corner.
    const auto bgSize = bg->getContentSize();
    light->setPosition({bgSize.width / 2, bgSize.height / 2});
    bg->addChild(light.get());
    _backLight = light.get();
    lightAni->play("animation1", true);
    // A raw pointer, because the callback is stored in the timeline itself and a counted reference
    // would keep the timeline alive for good.
    engine::layout::ActionTimeline* ani = lightAni.get();
    // show plays "animation0" once; an "aniEnd" event then brings the light back to its loop.
    lightAni->setFrameEventCallFunc([ani](engine::layout::EventFrame* frame) {
        if (frame && frame->getEvent() == "aniEnd") ani->play("animation1", true);
    });

    // Swaps a placeholder for the built node and records its two resting places: the shown one is
    // the node's position after the swap, the hidden one that of a marker node in the layout.
    auto place = [&](const char* name, const char* hidden, double time, core::RefPtr<engine::Node> node) {
        Utility::replaceNodeByName(root, name, 1, [&] { return node; });
        _slides.push_back({node.get(), node->getPosition(), seekWidget<engine::Node>(root, hidden)->getPosition(), time});
    };
    auto detail = PanelHeroDetail::create();
    _detail = detail.get();
    place("panelHeroDetail", "panelHeroDetailHidePos", 0.6, detail);
    auto list = LayerHeroScrollView::create();
    _list = list.get();
    place("layerHeroScrollView", "layerHeroScrollViewHidePos", 0.3, list);
    auto actions = PanelHeroBtn::create();
    _actions = actions.get();
    place("panelHeroBtn", "panelHeroBtnHidePos", 0.45, actions);
    _list->setEventChangeHero([this](int position) { onChangeHero(position); });

    _panelRole = seekWidget<engine::Node>(root, "panelRole");
    // A tap during an attack is ignored; the figure's complete listener in buildFigure allows the
    // next one.
    Utility::addClickEventForChild(root, "panelRole", [this] {
        if (_attacking || !_figure) return;
        _attacking = true;
        _figure->setAnimation(0, "attack", false);
    });

    // The items are made once for all roles and owned by _items; rebuildList only puts them into
    // the focus list again.
    for (const auto& [id, role] : HeroDataConfig::getRoles()) {
        (void)role;
        auto item = NodeHeroItem::create(id);
        item->setBattleNum(HeroDataConfig::calculateBattleNum(id));
        item->setEventEquip([this, id = id] {
            if (auto client = _client.lock()) client->sendSetCannonSkin(static_cast<uint32_t>(id));
        });
        _items[id] = item;
    }

    auto filter = NodeFilterList::create();
    _filterList = filter.get();
    Utility::replaceNodeByName(root, "nodeFilterList", 2, [&] { return core::RefPtr<engine::Node>(filter); });
    _filterList->setEventChangeFilter([this](int f) { onChangeFilter(f); });

    auto [battleNum, battleAni] = Utility::createNodeAndAni(kBattleNum);
    (void)battleAni;
    battleNum->setPosition(seekWidget<engine::Node>(root, "nodeBattleNum")->getPosition());
    _numBattle = seekWidget<engine::Node>(battleNum.get(), "numBattle");
    if (auto back = SpineMgr::getNodeSkeleton("battleNumBack", 1)) battleNum->addChild(back.get(), -1);
    addChild(battleNum.get(), kBattleNumZ);
    _battleNum = battleNum.get();

    _numGold = seekWidget<engine::Node>(root, "numGold");
    _numWealth = seekWidget<engine::Node>(root, "numWealth");
    setGold(runtime::theMyself->GetGold());
    // This gallery opens by slides and growth, so the root leaves the base's opening scale at
    // once.
    root->setScale(1);
    // Comes after the panels, light, number and filter are made, since it uses them unchecked.
    applyHiddenArrangement();
    scheduleUpdate([this](double dt) { tick(dt); }, 0);

    if (auto client = _client.lock()) {
        // The handler is kept by the client, which may outlive this layer; an answer that comes
        // too late finds no layer and is dropped.
        core::WeakRef<LayerHero> self(this);
        client->registerGameEventHandler(
            GameClient::EVENT_QUERY_TIME_LIMIT_SKIN_TIME,
            [self](const core::Args& args) {
                if (auto layer = self.lock()) layer->onTimeLimitAnswer(core::arg(args, 0).json());
            },
            this);
    }
    // Nothing is selected yet, so this only puts the panels into their unowned state.
    buildFigure(false);
}

void LayerHero::onEnter() {
    LayerBase::onEnter();
    auto client = _client.lock();
    if (!client) return;
    std::vector<uint32_t> skins;
    // Both ends are included, so ten skins are asked for.
    for (uint32_t id = kFirstTimeLimitSkin; id <= kLastTimeLimitSkin; ++id) skins.push_back(id);
    client->sendQueryTimeLimitSkinTime(skins);
}

void LayerHero::onExit() {
    _items.clear();  // the gallery's items go with it
    LayerBase::onExit();
}

NodeHeroItem* LayerHero::item(int64_t skinId) const {
    auto it = _items.find(skinId);
    return it == _items.end() ? nullptr : it->second.get();
}

// Only the equipped skin's time runs down, and it stops at 0. From then on buildFigure offers no
// equip button for it, and the next refresh no longer counts it as owned unless the player holds
// its item.
void LayerHero::tick(double dt) {
    auto it = _secondsLeft.find(_equipped);
    if (it != _secondsLeft.end() && it->second > 0) it->second = std::max(0.0, it->second - dt);
}

void LayerHero::refreshHeroLists() {
    // If the client is gone, the last known equipped skin stays.
    if (auto client = _client.lock()) _equipped = client->getMyCurCannonSkin();
    std::map<int64_t, int64_t> counts;
    for (const auto& [id, skin] : GameClient::getMyHadCannonSkins()) counts[id] = skin.count;
    _roster.refresh(counts, _secondsLeft);
}

// The focus list is filled in the order of _listed, because onChangeHero uses the position it
// reports as an index into _listed.
void LayerHero::rebuildList() {
    _list->clear();
    _listed = _roster.list(_filter, _equipped);
    for (const auto& entry : _listed) {
        NodeHeroItem* heroItem = item(entry.skinId);
        if (!heroItem) continue;
        heroItem->setGray(!entry.owned);
        // Every button goes off here; buildFigure turns on the selected hero's, so a selection
        // should follow a rebuild.
        heroItem->showBtnEquip(false);
        _list->addHeroItem(heroItem);
    }
    _list->reset();
    _filterList->setFilterCount(_roster.countText(_filter, _listed));
}

void LayerHero::selectFirst() {
    // With nothing listed, the previous hero, its figure and its detail stay.
    if (_listed.empty()) return;
    _selected = _listed.front().skinId;
    _detail->reset(_selected);
    buildFigure(_roster.isOwned(_selected));
}

void LayerHero::onChangeHero(int position) {
    // Positions start at 1: with three heroes, 3 reads index 2, while 0 and 4 are ignored.
    if (position < 1 || position > static_cast<int>(_listed.size())) return;
    const int64_t id = _listed[static_cast<size_t>(position - 1)].skinId;
    // The list may report the hero already shown; building it again would restart its animation.
    if (id == _selected && _detail->getSkinId() == id) return;
    _selected = id;
    _detail->reset(id);
    buildFigure(_roster.isOwned(id));
}

void LayerHero::onChangeFilter(int filter) {
    _filter = filter;
    rebuildList();
    selectFirst();
}

void LayerHero::buildFigure(bool owned) {
    if (_figure) _figure->removeFromParent();
    _figure.reset();
    _figureOwned = owned;
    // The old figure may have gone in mid-attack, and its listener will not clear the flag any
    // more.
    _attacking = false;
    const auto* skin = CannonSkinConfig::getSkin(_selected);
    // Without a skin row or skeleton _figure stays null, which is why its users check it.
    if (skin) _figure = SpineMgr::getNodeSkeleton(skin->SkinName, figureScale(_selected));
    if (_figure) {
        // An unowned hero appears as a black silhouette.
        if (!owned) _figure->setColor(kBlack);
        const Vec2 centre = screenCentre();
        _figure->setPosition(centre.x, centre.y - kFigureDrop);
        engine::SkeletonNode* figure = _figure.get();
        // Any animation that completes leads back to standing. The listener is stored in the
        // figure, hence the raw pointer to it.
        _figure->setCompleteListener([this, figure](const engine::TrackEntry&) {
            figure->setAnimation(0, "stand", true);
            _attacking = false;
        });
        // A figure built while the gallery is hidden starts at scale 0, as applyHiddenArrangement
        // would leave it.
        if (!isVisible()) _figure->setScale(0);
        addChild(_figure.get(), kFigureZ);
    }
    // Only an owned hero can be tapped into an attack.
    if (auto* touch = dynamic_cast<engine::ui::Widget*>(_panelRole)) touch->setTouchEnabled(owned);

    const auto state = HeroRoster::actionState(_selected, owned);
    _actions->setState(state);
    _actions->setHeroId(_selected);
    // The time text is written here only, so it shows the seconds left when the figure was built
    // and does not follow tick.
    auto left = _secondsLeft.find(_selected);
    if (state == HeroRoster::StateTime && left != _secondsLeft.end())
        _actions->setTime(HeroRoster::timeLeftText(left->second));
    _battleNum->setVisible(owned);
    Utility::setLabelText(_numBattle, std::to_string(HeroDataConfig::calculateBattleNum(_selected)));
    // A skin without a time entry can be equipped whenever it is owned. One with an entry also
    // needs time left, as the roster may still call it owned after tick has reached 0.
    if (NodeHeroItem* selected = item(_selected))
        selected->showBtnEquip(owned && (left == _secondsLeft.end() || left->second > 0));
}

void LayerHero::applyHiddenArrangement() {
    for (const Slide& s : _slides) {
        // A slide still running would go on moving the panel away from the hidden position.
        s.node->stopActionByTag(kOpenTag);
        s.node->setPosition(s.hidden);
    }
    _backLight->setScale(0);
    _battleNum->setVisible(false);
    _filterList->setVisible(false);
    if (_figure) _figure->setScale(0);
}

void LayerHero::show() {
    LayerBase::show();
    // Built again so that the time text and the equip button match the seconds that have passed
    // since.
    buildFigure(_roster.isOwned(_selected));
    for (const Slide& s : _slides) {
        // Drops an unfinished slide from an earlier opening; the new one starts wherever the panel
        // is.
        s.node->stopActionByTag(kOpenTag);
        auto slide = engine::EaseBackOut::create(engine::MoveTo::create(s.time, s.shown));
        slide->setTag(kOpenTag);
        s.node->runAction(slide);
    }
    stopActionByTag(kOpenTag);
    // The growth starts at 0.3 seconds, as the list arrives, and ends at 0.8, after the slowest
    // panel has arrived at 0.6.
    auto grow = engine::Sequence::create(engine::DelayTime::create(kGrowDelay), engine::CallFunc::create([this] {
        _backLight->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kGrowTime, 1)));
        // The light's timeline runs as an action under the light's own tag, so it is looked up by
        // that.
        if (auto* ani = dynamic_cast<engine::layout::ActionTimeline*>(_backLight->getActionByTag(_backLight->getTag())))
            ani->play("animation0", false);
        _battleNum->setVisible(true);
        _filterList->setVisible(true);
        if (_figure)
            _figure->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kGrowTime, figureScale(_selected))));
    }));
    grow->setTag(kOpenTag);
    runAction(grow);
}

// The gallery goes at once, without the base's shrinking.
void LayerHero::hide() {
    // Otherwise a gallery closed within the first 0.3 seconds would still show its number and
    // filter afterwards.
    stopActionByTag(kOpenTag);
    GameSoundMgr::playEffect(kCloseSound);
    setVisible(false);
    // Touches must reach what lies below once the gallery is hidden.
    _touchListener->setSwallowTouches(false);
    _touchListener->setEnabled(false);
    applyHiddenArrangement();
}

void LayerHero::setCurEquipedSkin(int64_t skinId) {
    NodeHeroItem* next = item(skinId);
    // An unknown skin leaves the present mark where it is.
    if (!next) return;
    // Clearing before setting also works when both are the same skin, as in onTimeLimitAnswer: the
    // mark ends up on.
    if (NodeHeroItem* old = item(_equipped)) old->setEquiped(false);
    _equipped = skinId;
    next->setEquiped(true);
}

void LayerHero::setWealth(int64_t amount) {
    _wealth = amount;
    if (_numWealth) Utility::setLabelText(_numWealth, std::to_string(amount));
}

void LayerHero::setGold(int64_t amount) {
    _gold = amount;
    if (_numGold) Utility::setLabelText(_numGold, std::to_string(amount));
}

void LayerHero::setHeroUnlock(int64_t skinId) {
    // Done first, so both the hidden and the open case see the new ownership.
    refreshHeroLists();
    // Hidden, the gallery can be rebuilt from the top without filter. Open, it keeps its list
    // order and selection, and only the unlocked hero changes.
    if (!isVisible()) {
        _filter = 0;
        _filterList->setCurFilter(0);
        rebuildList();
        selectFirst();
        return;
    }
    NodeHeroItem* unlocked = item(skinId);
    if (unlocked) unlocked->setGray(false);
    // The summon effect belongs to the hero in view; another one just loses its grey.
    if (skinId != _selected) return;
    if (unlocked) unlocked->showBtnEquip(true);
    // Made at the first unlock that needs it and reused later.
    if (!_summon) {
        _summon = SpineMgr::getNodeSkeleton("heroSummon", 1.2);
        if (_summon) {
            _summon->setPosition(screenCentre());
            addChild(_summon.get(), kSummonZ);
        }
    }
    if (_summon) _summon->setAnimation(0, "stand", false);
    // The figure stays black while the effect plays; after one second it gets its colours and the
    // action panel its owned state.
    scheduleOnce(
        [this](double) {
            if (_figure) _figure->setColor(kWhite);
            _figureOwned = true;
            _actions->setState(HeroRoster::actionState(_selected, true));
        },
        kSummonSeconds, "heroSummonEnd");
}

void LayerHero::onTimeLimitAnswer(const core::Json& map) {
    // An answer that is no object still goes on to build the lists, so the gallery is filled from
    // the items alone. Entries that do not parse are skipped, and skins not mentioned keep their
    // earlier seconds.
    if (map.is_object()) {
        for (const auto& [skin, seconds] : map.items()) {
            auto id = core::parseWhole(skin);
            auto value = core::jsonNumber(seconds);
            if (id && value) _secondsLeft[*id] = *value;
        }
    }
    refreshHeroLists();
    rebuildList();
    // refreshHeroLists has only stored the equipped id; this puts the visible mark on its item.
    setCurEquipedSkin(_equipped);
    selectFirst();
}

}  // namespace marlinor
