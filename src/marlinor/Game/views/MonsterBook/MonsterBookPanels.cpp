/*
 * Fills the book's panels from MonsterBookConfig rows and handles taps on their figures and items.
 * Each create() loads a layout and wires its listeners once; the later reset, put and init calls
 * only swap the content, so they can be repeated. A tap on a normal item runs the closure set for
 * the current page, which fills and shows the shared detail card. Boss and detail figures share
 * the tap logic of MonsterFigure, while special items hold a plain skeleton without taps.
 */
#include "marlinor/Game/views/MonsterBook/MonsterBookPanels.h"

#include "core/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/SpineMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using engine::layout::seekWidget;

namespace {

constexpr const char* kImages = "marlinor/game/images/sunvale/book/";

// The returned pointer is not owning: the owner keeps the layout alive as its child.
engine::Node* load(engine::Node* owner, const char* layout) {
    auto root = engine::layout::LayoutLoader::createNode(layout);
    owner->addChild(root.get());
    return root.get();
}

void setImage(engine::Node* node, const std::string& file) {
    // A null node or one that is not an ImageView is left alone, since the cast yields null.
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) image->loadTexture(file);
}

void setText(engine::Node* root, const char* name, const std::string& text) {
    Utility::setLabelText(seekWidget<engine::Node>(root, name), text);
}

}  // namespace

// ---- the figure ----

void MonsterFigure::put(engine::Node* pos, const MonsterBookConfig::Entry& entry, engine::Vec2 at) {
    // Drops the previous figure and its attack flag first; a flag left over from an interrupted
    // attack would block taps on the new figure.
    clear();
    _figure = SpineMgr::getNodeSkeleton(entry.res, entry.scale);
    // Without a skeleton the holder stays empty, and the tap handler then ignores taps.
    if (!_figure) return;
    _figure->setPosition(at);
    engine::SkeletonNode* figure = _figure.get();
    // The listener holds a plain pointer to the figure, so it does not keep its own figure alive.
    // It also captures this, so the MonsterFigure must stay at the same address while the skeleton
    // can still call back.
    _figure->setCompleteListener([this, figure](const engine::TrackEntry&) {
        figure->setAnimation(0, "stand", true);
        _attacking = false;
    });
    pos->addChild(_figure.get());
}

void MonsterFigure::clear() {
    if (_figure) _figure->removeFromParent();
    _figure.reset();
    _attacking = false;
}

// Call once per node. The handler reads _figure at tap time, so a figure placed later by put()
// responds without a new binding.
void MonsterFigure::bindTap(engine::Node* pos, std::function<bool()> mayAttack) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(pos);
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addClickEventListener([this, mayAttack = std::move(mayAttack)](core::Ref*) {
        // A second tap during an attack is dropped here; the complete listener clears the flag
        // when "attack" ends. mayAttack is asked last, when a figure is there and idle.
        if (_attacking || !_figure || !mayAttack()) return;
        _attacking = true;
        _figure->setAnimation(0, "attack", false);
    });
}

// ---- the detail card ----

core::RefPtr<LayerMonsterDetail> LayerMonsterDetail::create() { return LayerBase::create<LayerMonsterDetail>(); }

LayerMonsterDetail::LayerMonsterDetail() : LayerBase(LayerClassFields{kLayout, {0, 0, 0, 0}, true}) {}

void LayerMonsterDetail::initUI(const core::Args&) {
    for (const char* name : {"textName", "numTimes", "textType", "textLevel"}) seekWidget<engine::Node>(getRootNode(), name);
    _figure.bindTap(seekWidget<engine::Node>(getRootNode(), "bossPos"), [] { return true; });
}

// Can be called again for each monster: the texts are overwritten and put() replaces the figure,
// while the tap binding from initUI stays.
void LayerMonsterDetail::resetWithMonsterInfo(const MonsterBookConfig::Entry& entry) {
    engine::Node* r = getRootNode();
    setText(r, "textName", entry.name);
    setText(r, "numTimes", std::to_string(entry.times));
    setText(r, "textType", entry.type);
    setText(r, "textLevel", entry.level);
    _figure.put(seekWidget<engine::Node>(r, "bossPos"), entry);
}

// ---- the boss panel ----

core::RefPtr<PanelBossMonster> PanelBossMonster::create() {
    auto panel = core::make<PanelBossMonster>();
    panel->_root = load(panel.get(), kLayout);
    PanelBossMonster* self = panel.get();
    // The boss takes taps while its panel is visible. self is a plain pointer because a counted
    // reference, held by a listener inside the panel's own tree, would keep the panel alive.
    panel->_figure.bindTap(seekWidget<engine::Node>(panel->_root, "bossPos"), [self] { return self->isVisible(); });
    return panel;
}

void PanelBossMonster::initWithSessionId(int64_t sessionId) {
    const auto* boss = MonsterBookConfig::getScene(sessionId, MonsterBookConfig::kBossIndex);
    if (!boss) {
        GC_WARN("monster book: room kind {} has no boss", sessionId);
        _figure.clear();
        return;
    }
    _figure.put(seekWidget<engine::Node>(_root, "bossPos"), *boss);
    // The name picture comes from the resource name with no separator: "abc" gives "textabc.png",
    // whereas the special items use "text_abc.png".
    setImage(seekWidget<engine::Node>(_root, "imgBossName"), std::string(kImages) + "text" + boss->res + ".png");
    setText(_root, "textType", boss->type);
    setText(_root, "textLevel", boss->level);
    setText(_root, "numTimes", std::to_string(boss->times));
}

// ---- one normal monster ----

core::RefPtr<NodeMonsterItem> NodeMonsterItem::create() {
    auto item = core::make<NodeMonsterItem>();
    item->_root = load(item.get(), kLayout);
    for (const char* name : {"imgMonster", "num", "imgFrame"}) seekWidget<engine::Node>(item->_root, name);
    if (auto* panel = seekWidget<engine::ui::Widget>(item->_root, "panel")) {
        NodeMonsterItem* self = item.get();
        panel->setTouchEnabled(true);
        // One listener is added for the item's lifetime and looks up _onClick at tap time, so
        // setClickEvent can change the action on every page turn without stacking listeners.
        panel->addClickEventListener([self](core::Ref*) {
            if (self->_onClick) self->_onClick();
        });
    }
    return item;
}

// A null entry hides the item and leaves its old picture and number in place; the next real entry
// overwrites them.
void NodeMonsterItem::resetWithMonsterInfo(const MonsterBookConfig::Entry* entry) {
    setVisible(entry != nullptr);
    if (!entry) return;
    const std::string images = kImages;
    setImage(seekWidget<engine::Node>(_root, "imgMonster"), images + "icon/" + entry->res + ".png");
    setText(_root, "num", std::to_string(entry->times));
    // The limit is inclusive: 59 gets the normal frame, 60 the gold one. frame() returns this file
    // name without its folder.
    _frame = entry->times >= kGoldFrameTimes ? "imgGoldFrame.png" : "imgNormalFrame.png";
    setImage(seekWidget<engine::Node>(_root, "imgFrame"), images + _frame);
}

// ---- the normal panel ----

core::RefPtr<PanelNormalMonster> PanelNormalMonster::create() {
    auto panel = core::make<PanelNormalMonster>();
    PanelNormalMonster* self = panel.get();
    auto [root, ani] = Utility::createNodeAndAni(kLayout);
    self->addChild(root.get());
    self->_root = root.get();
    ani->play("ani", true);
    auto* items = seekWidget<engine::Node>(self->_root, "panel");
    for (int i = 1; i <= kPerPage; ++i) {
        auto item = NodeMonsterItem::create();
        Utility::replaceNodeByName(items, "nodeItem_" + std::to_string(i), 1,
                                   [&] { return core::RefPtr<engine::Node>(item); });
        // Items are numbered from 1 in the layout and in item(), but stored from 0: nodeItem_1
        // goes to _items[0]. The array does not own them.
        self->_items[static_cast<size_t>(i - 1)] = item.get();
    }
    Utility::addClickEventForChild(self->_root, "panelAddPage", [self] { self->onClickAddPage(); });
    Utility::addClickEventForChild(self->_root, "panelSubPage", [self] { self->onClickSubPage(); });
    seekWidget<engine::Node>(self->_root, "panelAddPage");
    seekWidget<engine::Node>(self->_root, "panelSubPage");
    return panel;
}

// Fills the items for the first time; until this call they have no monster data. The current page
// is kept when the room kind changes.
void PanelNormalMonster::setSessionId(int64_t sessionId) {
    _sessionId = sessionId;
    updateItemGroup();
}

void PanelNormalMonster::updateItemGroup() {
    // The forward button is hidden on page 2 and the back button on page 0.
    seekWidget<engine::Node>(_root, "panelAddPage")->setVisible(_page != kLastPage);
    seekWidget<engine::Node>(_root, "panelSubPage")->setVisible(_page != 0);
    for (int i = 1; i <= kPerPage; ++i) {
        // Page 0, item 1 reads index 1, which leaves out the boss at 0; page 2, item 10 reads 10 +
        // 2 * 10 = 30, the last normal monster.
        const auto* entry = MonsterBookConfig::getScene(_sessionId, i + _page * kPerPage);
        NodeMonsterItem* it = item(i);
        it->resetWithMonsterInfo(entry);
        // The closure keeps a pointer into the config table, so it has to be set again after a
        // table reload. The card is looked up at tap time through a weak reference: it may be set
        // after the items are filled, and a tap does nothing once it is gone.
        it->setClickEvent([this, entry] {
            auto detail = _detail.lock();
            if (!entry || !isVisible() || !detail) return;
            detail->resetWithMonsterInfo(*entry);
            detail->show();
        });
    }
    GC_LOG("monster book: page {} of room kind {}", _page, _sessionId);
}

void PanelNormalMonster::onClickAddPage() {
    // Together with the check in onClickSubPage this keeps _page within 0 to 2, even if a click
    // arrives while the button is hidden.
    if (_page >= kLastPage) return;
    ++_page;
    updateItemGroup();
}

void PanelNormalMonster::onClickSubPage() {
    if (_page <= 0) return;
    --_page;
    updateItemGroup();
}

// ---- the special panel ----

core::RefPtr<NodeSpecialItem> NodeSpecialItem::create() {
    auto item = core::make<NodeSpecialItem>();
    item->_root = load(item.get(), kLayout);
    for (const char* name : {"imgBg", "imgText", "imgTip", "panelPos"}) seekWidget<engine::Node>(item->_root, name);
    return item;
}

void NodeSpecialItem::resetWithMonsterInfo(const MonsterBookConfig::Entry* entry) {
    setVisible(entry != nullptr);
    // The old figure is removed before the null check, so an item reset without an entry does not
    // hold on to it.
    if (_figure) _figure->removeFromParent();
    _figure.reset();
    if (!entry) return;
    const std::string images = kImages;
    setImage(seekWidget<engine::Node>(_root, "imgBg"), images + "imgSpecialBg_" + entry->res + ".png");
    setImage(seekWidget<engine::Node>(_root, "imgText"), images + "text_" + entry->res + ".png");
    setImage(seekWidget<engine::Node>(_root, "imgTip"), images + "tip_" + entry->res + ".png");
    _figure = SpineMgr::getNodeSkeleton(entry->res, entry->scale);
    if (!_figure) return;
    // The sword hangs point down from the top of its card.
    const bool mirrored = entry->res == kMirroredRes;
    _figure->setPosition(90, mirrored ? 270 : 50);
    // A negative vertical scale flips the figure about its origin, which is why it is placed at y
    // 270 instead of 50. A scale of 0.8 becomes -0.8 vertically.
    if (mirrored) _figure->setScaleY(-entry->scale);
    seekWidget<engine::Node>(_root, "panelPos")->addChild(_figure.get());
}

core::RefPtr<PanelSpecialMonster> PanelSpecialMonster::create() {
    auto panel = core::make<PanelSpecialMonster>();
    engine::Node* root = load(panel.get(), kLayout);
    auto* items = seekWidget<engine::Node>(root, "panel");
    for (int i = 1; i <= MonsterBookConfig::kSpecialCount; ++i) {
        auto item = NodeSpecialItem::create();
        Utility::replaceNodeByName(items, "nodeItem_" + std::to_string(i), 1,
                                   [&] { return core::RefPtr<engine::Node>(item); });
        // Filled once at creation, since these rows do not depend on the room kind. An index from
        // 1 to 4 without a row gives null, which hides that item.
        item->resetWithMonsterInfo(MonsterBookConfig::getSpecial(i));
        panel->_items[static_cast<size_t>(i - 1)] = item.get();
    }
    return panel;
}

}  // namespace marlinor
