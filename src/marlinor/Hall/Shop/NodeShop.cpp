/*
 * Turns shop rows into entry widgets, places them on boards and fills the VIP progress strip.
 * NodeShopBase::create picks the class and layout for a kind, and build() loads the layout, wires
 * the taps and then lets the class's initUI() fill in the row. Taps end in the virtual onBtnBuy(),
 * which passes the row to a lobby action, so an entry does no purchasing itself. A layout that
 * fails to load is logged and leaves a widget without a root.
 */
#include "marlinor/Hall/Shop/NodeShop.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Slider.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Hall/Config/ShopConfig.h"
#include "marlinor/Hall/Config/VipConfig.h"

namespace marlinor {

using namespace engine;
using core::jsonInt;
using core::jsonText;
using core::member;

// ---- entries ----

core::RefPtr<NodeShopBase> NodeShopBase::create(std::string_view kind, const core::Json& row) {
    core::RefPtr<NodeShopBase> node;
    std::string csb;
    // Each branch makes the node and picks its layout in one statement, joined by the comma
    // operator, so a new kind has to supply both.
    if (kind == "NodeShopGold") node = core::make<NodeShopGold>(), csb = NodeShopGold::kCsbFile;
    else if (kind == "NodeShopWealth") node = core::make<NodeShopWealth>(), csb = NodeShopWealth::kCsbFile;
    else if (kind == "NodeShopItem") node = core::make<NodeShopItem>(), csb = NodeShopItem::kCsbFile;
    else if (kind == "NodeShopCannon") node = core::make<NodeShopCannon>(), csb = NodeShopCannon::kCsbFile;
    if (!node) {
        GC_WARN("shop: no entry kind {}", kind);
        return nullptr;
    }
    // For "NodeShopGold" the path becomes "marlinor/hall/ui/shop/nodeShopGold_0.csb". If that
    // layout does not load, the caller still gets a non-null entry, whose root() is null.
    node->build(kFolder + csb, row);
    return node;
}

// Order matters here: initUI() reads both _row and _root, so it runs last. Because build() is
// called on a finished object and not from a constructor, the virtual call reaches the derived
// class.
void NodeShopBase::build(const std::string& csbFile, const core::Json& row) {
    _row = row;
    _root = layout::LayoutLoader::createNode(csbFile);
    if (!_root) {
        GC_ERROR("shop: no layout {}", csbFile);
        return;
    }
    addChild(_root.get());
    if (auto* item = Utility::seekChildByName<ui::Widget>(_root.get(), "imgItem")) {
        // The entry is as large as its picture and centred on its slot.
        setContentSize(item->getContentSize());
        // A picture of 200 by 120 puts the root at (100, 60). The size is the one the layout
        // gives, read before initUI() loads the row's own picture.
        _root->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->setTouchEnabled(true);
        // Touches are passed on so that a drag starting on the picture can still scroll the area
        // beneath it.
        item->setSwallowTouches(false);
        item->addTouchEventListener([this](core::Ref*, TouchEventType type) {
            // A tap is a BEGAN followed by ENDED with no MOVED between them. A single MOVED turns
            // the gesture into a drag and suppresses the purchase, and the next BEGAN clears the
            // mark again.
            if (type == TouchEventType::BEGAN) _moved = false;
            else if (type == TouchEventType::MOVED) _moved = true;
            else if (type == TouchEventType::ENDED) {
                if (!_moved) onBtnBuy();
                _moved = false;
            }
        });
    }
    Utility::addClickEventForChild(_root.get(), "btnBuy", [this] { onBtnBuy(); });
    initUI();
}

// The whole row travels with the action, since the purchase dialog takes its price, goods and
// buyId from it.
void NodeShopBase::onBtnBuy() { runLobbyAction(kShowShopItemDetail, {core::Value(_row)}); }

void NodeShopGold::initUI() {
    Node* r = _root.get();
    Utility::setChildText(r, "textName", jsonText(member(_row, "name")));
    Utility::setChildImage(r, "imgItem", jsonText(member(_row, "imgShowInShop")));
    const int64_t present = jsonInt(member(_row, "presentAmount"));
    Utility::setChildText(r, "numPresent", std::to_string(present));
    // The present background is optional in the layout and is hidden when the pack gives nothing
    // extra.
    if (auto* bg = Utility::seekOptionalChildByName(r, "imgPresentBg")) bg->setVisible(present > 0);
    const core::Json& price = member(_row, "price");
    // Whole prices are printed without decimals even when the row stores them as reals: 6 and 6.0
    // both give "￥6", while 4.5 gives "￥4.5".
    Utility::setChildText(r, "numPrice", "￥" + (price.is_number_integer() || core::jsonReal(price) == static_cast<double>(jsonInt(price))
                                      ? std::to_string(jsonInt(price))
                                      : fmt::format("{}", core::jsonReal(price))));
    if (auto* tip = Utility::seekOptionalChildByName(r, "imgTip")) tip->setVisible(core::jsonTruthy(member(_row, "isHot")));
}

// Replaces the default so that the row goes straight to payment, with no purchase dialog and no
// count to choose.
void NodeShopGold::onBtnBuy() { runLobbyAction(Utility::kStartPay, {core::Value(_row)}); }

void NodeShopWealth::initUI() {
    Node* r = _root.get();
    // The name is asked for a count of 1, as the entry offers a single purchase. The dialog asks
    // again with the chosen count.
    Utility::setChildText(r, "textName", ShopConfig::funcGetName(_row, 1));
    Utility::setChildImage(r, "imgItem", jsonText(member(_row, "imgShowInShop")));
    Utility::setChildText(r, "numPresent", std::to_string(jsonInt(member(_row, "presentAmount"))));
    Utility::setChildText(r, "numPrice", std::to_string(jsonInt(member(_row, "price"))));
}

std::string NodeShopItem::priceText(int64_t price) {
    // Integer division drops the remainder: 9999 stays "9999", 10000 becomes "1万" and 25000
    // becomes "2万".
    return price >= 10000 ? std::to_string(price / 10000) + "万" : std::to_string(price);
}

void NodeShopItem::initUI() {
    Node* r = _root.get();
    Utility::setChildText(r, "textName", ShopConfig::funcGetName(_row, 1));
    Utility::setChildImage(r, "imgItem", jsonText(member(_row, "imgShowInShop")), true);
    Utility::setChildImage(r, "imgMoneyUnit", jsonText(member(_row, "imgMoneyUnit")));
    // A row without numItem counts as one piece, and the label is hidden for one. Five pieces show
    // as ".5".
    const int64_t pieces = jsonInt(member(_row, "numItem"), 1);
    if (auto* num = Utility::seekChildByName(r, "numItem")) {
        Utility::setLabelText(num, "." + std::to_string(pieces));
        num->setVisible(pieces > 1);
    }
    Utility::setChildText(r, "numPrice", priceText(jsonInt(member(_row, "price"))));
}

void NodeShopCannon::initUI() {
    Node* r = _root.get();
    Utility::setChildImage(r, "imgItem", jsonText(member(_row, "imgShowInShop")));
    Utility::setChildImage(r, "imgTip", jsonText(member(_row, "imgTip")));
    Utility::setChildText(r, "numPrice", std::to_string(jsonInt(member(_row, "price"))));
    Utility::setChildText(r, "numDayCount", std::to_string(jsonInt(member(_row, "timeDay"))));
}

// ---- board ----

core::RefPtr<NodeShopBoard> NodeShopBoard::create() {
    // The board is returned even when its layout is missing. addItem then ignores every item,
    // because it tests _root.
    auto board = core::make<NodeShopBoard>();
    board->_root = layout::LayoutLoader::createNode(kCsbFile);
    if (board->_root) board->addChild(board->_root.get());
    else GC_ERROR("shop: no layout {}", kCsbFile);
    return board;
}

void NodeShopBoard::addItem(NodeShopBase* item) {
    if (!item || _count >= kCapacity || !_root) return;
    // Raised before the lookup because slot names start at 1: the first item goes to "pos_1" and
    // the fourth to "pos_4".
    ++_count;
    Node* slot = Utility::seekChildByName(_root.get(), "pos_" + std::to_string(_count));
    if (!slot) return;
    item->setPosition(0, 0);
    slot->addChild(item);
}

// ---- VIP strip ----

int64_t vipNeedExp(int64_t level) {
    auto* config = SunvaleConfig::getInstance();
    // A missing config, table or row all end in 0, which setVipInfo treats as nothing left to
    // earn.
    SunvaleConfig::Table table = config ? config->VipConfig() : nullptr;
    const core::Json* row = table ? VipConfig::row(*table, level) : nullptr;
    return row ? jsonInt(member(*row, "needExp")) : 0;
}

core::RefPtr<PanelVipInfo> PanelVipInfo::create() {
    auto panel = core::make<PanelVipInfo>();
    panel->_root = layout::LayoutLoader::createNode(kCsbFile);
    if (!panel->_root) {
        GC_ERROR("shop: no layout {}", kCsbFile);
        return panel;
    }
    panel->addChild(panel->_root.get());
    Utility::addClickEventForChild(panel->_root.get(), "btnVipInfo", [] { runLobbyAction(kShowVipLayer); });
    // Fills the strip at once with the player's own VIP state. Later changes need another
    // setVipInfo call.
    panel->setVipInfo(Utility::getSelfVipInfo());
    return panel;
}

void PanelVipInfo::setVipInfo(const Utility::VipInfo& info) {
    if (!_root) return;
    Node* r = _root.get();
    // Capped at the top level: level 4 shows 5 on the right, while level 10 shows 10 on both sides
    // and is measured against level 10's points.
    const int64_t next = std::min<int64_t>(info.level + 1, kTopLevel);
    Utility::setChildText(r, "numVipLevelLeft", std::to_string(info.level));
    Utility::setChildText(r, "numVipLevelRight", std::to_string(next));
    const int64_t need = vipNeedExp(next);
    Utility::setChildText(r, "textVipInfo", fmt::format("{}/{}", info.point, need));
    // A need of 0 counts as complete, which also avoids dividing by zero. With 150 points of 600
    // the result is 25.
    const double percent = need > 0 ? static_cast<double>(info.point) / static_cast<double>(need) * 100 : 100;
    auto* slider = Utility::seekChildByName<ui::Slider>(r, "sliderVipInfo");
    if (slider) {
        // The bar stops at 100 even when the points exceed the need. The cast drops the fraction,
        // so 99.9 shows as 99.
        slider->setPercent(static_cast<int>(std::min(percent, 100.0)));
        slider->setColor(info.isFrozen ? Color3B{191, 191, 191} : Color3B{255, 255, 255});
    }
    // Tested on the uncut value, so 99.9 is not full yet. When full, the picture takes the place
    // of the points text.
    const bool full = percent >= 100;
    if (auto* text = Utility::seekChildByName(r, "textVipInfo")) text->setVisible(!full);
    if (auto* picture = Utility::seekChildByName(r, "imgChineseGzjyym")) picture->setVisible(full);
}

}  // namespace marlinor
