/*
 * Draws one bag cell and keeps its own copy of the item record, from which the icon, amount,
 * equipped mark and status are taken. Changes go through the setters, which write the record and
 * then work out the status again, so the two stay in step. Clicks are passed to the handler set by
 * the bag.
 */
#include "marlinor/Hall/Bag/NodeBagItem.h"

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/BagConfig.h"

namespace marlinor {

namespace layout = engine::layout;
namespace ui = engine::ui;

core::RefPtr<NodeBagItem> NodeBagItem::create() {
    auto cell = core::make<NodeBagItem>();
    cell->_root = layout::LayoutLoader::createNode(kCsbFile);
    cell->addChild(cell->_root.get());
    auto* button = Utility::seekChildByName<ui::Button>(cell->_root.get(), "btnItem");
    cell->setContentSize(button->getContentSize());
    // Lets touches through to the scroll view around the cell, so a drag that starts on it can
    // still scroll.
    button->setSwallowTouches(false);
    // A plain pointer, since the button lives inside the cell and a counted one would make a cycle
    // that never frees.
    NodeBagItem* self = cell.get();
    button->addClickEventListener([self](core::Ref*) {
        GameSoundMgr::playEffect(Utility::kClickSound);
        self->onClick();
    });
    return cell;
}

int64_t NodeBagItem::itemId() const { return core::jsonInt(core::member(_record, "id")); }

void NodeBagItem::onClick() {
    // A selected cell is already shown, so a click on it does nothing more.
    if (_selected || !_onClick) return;
    _onClick(this);
}

void NodeBagItem::setItemInfo(const core::Json& record) {
    _record = record;
    Node* r = _root.get();
    Utility::seekChildByName(r, "imgFlagEquiped")->setVisible(core::jsonTruthy(core::member(_record, "isEquiped")));
    auto* icon = Utility::seekChildByName<ui::ImageView>(r, "imgItemIcon");
    icon->loadTexture(core::jsonText(core::member(_record, "image")));
    icon->ignoreContentAdaptWithSize(true);
    const core::Json& btnShow = core::member(_record, "isBtnShow");
    // Only an explicit false hides the button; a missing or non-boolean value means shown.
    _btnShow = !(btnShow.is_boolean() && !btnShow.get<bool>());
    showAmount();
    recomputeStatus();
    // Filling a cell drops its selection, also through setEquiped, so the bag calls showItemDetail
    // afterwards.
    setSelected(false);
}

void NodeBagItem::setSelected(bool selected) {
    _selected = selected;
    Utility::seekChildByName(_root.get(), "imgSelected")->setVisible(selected);
}

void NodeBagItem::setEquiped(bool equipped) {
    _record["isEquiped"] = equipped;
    setItemInfo(_record);
}

void NodeBagItem::setAmount(double amount) {
    if (core::jsonText(core::member(_record, "itemType")) == "clockType") amount = 1;
    // Whole amounts are stored as integers: 3.0 becomes 3, while 2.5 stays a real number. Clock
    // items are held at 1.
    if (amount == static_cast<double>(static_cast<int64_t>(amount))) _record["amount"] = static_cast<int64_t>(amount);
    else _record["amount"] = amount;
    showAmount();
    recomputeStatus();
}

double NodeBagItem::getAmount() const { return core::jsonReal(core::member(_record, "amount")); }

void NodeBagItem::setExpiredTime(int64_t seconds) {
    _record["expiredTime"] = seconds;
    recomputeStatus();
}

void NodeBagItem::forceStatus(const std::string& key) {
    _forcedStatus = key;
    recomputeStatus();
}

void NodeBagItem::showAmount() {
    Utility::setLabelText(Utility::seekChildByName(_root.get(), "numAmount"), "x" + BagConfig::shownAmount(_record));
}

void NodeBagItem::recomputeStatus() {
    // A forced key wins over the computed one until it is replaced.
    _statusKey = _forcedStatus.empty() ? BagConfig::funcCalcuStatus(_record) : _forcedStatus;
    _record["status"] = core::member(core::member(_record, "totalStatus"), _statusKey);
}

}  // namespace marlinor
