/*
 * Shows the goods that can be had for red packets and leads a tap on one to the exchange dialog.
 * The page asks the server for the list whenever it is shown and after each announced exchange,
 * joins the answer with the local configuration by template id and rebuilds the grid. The server
 * decides order and availability, while name, picture, price and VIP level come from the
 * configuration entry. Each cell keeps its own entry and hands it to the dialog once the phone and
 * VIP checks have passed.
 */
#include "marlinor/Hall/RedPkg/PanelExchange.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/RedPkgConfig.h"
#include "marlinor/Hall/RedPkg/LayerExchangeDetail.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"

namespace marlinor {

using namespace engine;

// ---- the shop's widgets ----

void redPkg::NodeShopBase::build(const char* csbFile, const core::Json& entry) {
    // Stored first, because initUI and every later tap work from it. This set-up is separate from
    // the constructor so that the virtual initUI reaches the concrete class; a create function
    // must therefore call build.
    _entry = entry;
    auto root = layout::LayoutLoader::createNode(csbFile);
    _root = root.get();
    addChild(root.get());
    _imgBg = Utility::seekChildByName<ui::Widget>(_root, "imgBg");
    // A bare node has no size of its own, so the cell takes its background's.
    setContentSize(_imgBg->getContentSize());
    _imgBg->setTouchEnabled(true);
    _imgBg->setSwallowTouches(false);
    // A touch that moved is the grid's scroll, not a tap.
    _imgBg->addTouchEventListener([this](core::Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::BEGAN) _moved = false;
        if (type == ui::Widget::TouchEventType::MOVED) _moved = true;
        // A cancelled touch does nothing, and neither does a release after a move.
        if (type != ui::Widget::TouchEventType::ENDED || _moved) return;
        GameSoundMgr::playEffect(Utility::kClickSound);
        onBtnBuy();
    });
    // Button and background both end in the virtual onBtnBuy, so an override covers the two ways
    // of tapping.
    _btnBuy = Utility::addClickEventForChild(_root, "btnBuy", [this] { onBtnBuy(); });
    initUI(entry);
}

// The default only passes the entry to a lobby action; NodeExchangeItem replaces it completely
// with its own checks.
void redPkg::NodeShopBase::onBtnBuy() { runLobbyAction(kShowShopItemDetail, {core::Value(_entry)}); }

core::RefPtr<NodeExchangeItem> NodeExchangeItem::create(const core::Json& entry) {
    auto item = core::make<NodeExchangeItem>();
    item->build(csbFile, entry);
    return item;
}

void NodeExchangeItem::initUI(const core::Json& entry) {
    Utility::setLabelText(Utility::seekChildByName(_root, "textName"), core::jsonText(core::member(entry, "name")));
    if (auto* image = Utility::seekChildByName<ui::ImageView>(_root, "imgItem"))
        image->loadTexture(core::jsonText(core::member(entry, "imgShowInShop")));
    // One decimal place, matching the tenths in which red packets are counted: 5 is written "5.0"
    // and 0.3 is written "0.3".
    Utility::setLabelText(Utility::seekChildByName(_root, "numPrice"),
                          fmt::format("{:.1f}", core::jsonReal(core::member(entry, "price"))));
    // Level 0 means no VIP requirement, so the flag is hidden.
    const int64_t vip = core::jsonInt(core::member(entry, "vipLevel"));
    Utility::seekChildByName(_root, "imgVipFlag")->setVisible(vip > 0);
    Utility::setLabelText(Utility::seekChildByName(_root, "numVipLevel"), std::to_string(vip));
    Utility::seekChildByName(_root, "imgFlagSellOut")->setVisible(false);
}

// Switches off the background's touch and the button together, since either alone would still open
// the exchange. Passing false restores the touch, the colour and the button.
void NodeExchangeItem::setSellOut(bool sellOut) {
    _sellOut = sellOut;
    _imgBg->setTouchEnabled(!sellOut);
    _imgBg->setColor(sellOut ? Color3B{191, 191, 191} : Color3B{255, 255, 255});
    _btnBuy->setEnabled(!sellOut);
    Utility::seekChildByName(_root, "imgFlagSellOut")->setVisible(sellOut);
}

// The phone first, then the VIP level (frozen privileges do not count), then the dialog.
void NodeExchangeItem::onBtnBuy() {
    if (!runtime::theMyself->IsBindMobile()) {
        // The callback captures nothing from the cell, which may have been removed by a new list
        // before the box is answered.
        runtime::MessageBoxLayer::show(kNeedPhone, runtime::MSGBOX_TYPE_OK_CANCEL, [](runtime::MessageBoxLayer* box) {
            if (box->getResult() == runtime::MSGBOX_RESULT_OK) openLobbyLayer("LayerBindMobile");
        });
        return;
    }
    // An equal level is enough: level 3 may take a good that asks for 3, level 2 may not.
    if (Utility::getSelfVipInfo().level < core::jsonInt(core::member(_entry, "vipLevel"))) {
        runtime::MessageBoxLayer::show(kNeedVip, runtime::MSGBOX_TYPE_OK_CANCEL, [](runtime::MessageBoxLayer* box) {
            if (box->getResult() == runtime::MSGBOX_RESULT_OK) runLobbyAction(kShowShopPage, {core::Value(int64_t{1})});
        });
        return;
    }
    // The balance is not looked at here; the dialog checks it when its exchange button is pressed.
    LayerExchangeDetail::showItem(_entry);
}

// ---- the page ----

core::RefPtr<PanelExchange> PanelExchange::create(const Size& size) {
    auto page = core::make<PanelExchange>();
    Node* root = page->loadPage(kCsbFile, size);
    page->_view = Utility::seekChildByName<ui::ScrollView>(root, "scrollviewExchangeItems");
    // Clears whatever the layout holds in the view, so that the grid contains only goods from the
    // server's list.
    page->_view->removeAllChildren();
    // The list is asked again after every exchange, visible or not.
    PanelExchange* self = page.get();
    // Registered at creation and not in onEnter, with the page as the listener's node, so it does
    // not depend on show or hide.
    GameEvents::addEvent(GameEvents::UpdateRedPkgShopList.id, page.get(), [self](Node*, EventCustom*) { self->request(); });
    return page;
}

// Asks for page 1 only, with at most kPageSize goods.
void PanelExchange::request() {
    _requesting = true;
    theSunvaleApiEventMgr->requestRedPkgShopList(1, kPageSize);
}

void PanelExchange::show() {
    RedPkgPage::show();
    request();
}

// Rebuilds the grid from the server's list; a failed answer leaves the goods already shown.
void PanelExchange::onShopList(bool ok, const core::Json& reply) {
    _requesting = false;
    if (!hall::account::replySucceeded(ok, reply)) return;
    if (core::jsonInt(core::member(reply, "CurrentPageIndex")) == 1) _view->removeAllChildren();
    // A copy, because the sort below reorders it in place while the reply is const.
    core::Json items = core::member(reply, "Items");
    if (!items.is_array()) items = core::Json::array();
    // Stable, so goods with the same Sort keep the server's order: values 2, 1, 2 become 1, then
    // the first 2, then the second.
    std::stable_sort(items.begin(), items.end(), [](const core::Json& a, const core::Json& b) {
        return core::jsonInt(core::member(a, "Sort")) < core::jsonInt(core::member(b, "Sort"));
    });
    auto table = theSunvaleConfig ? theSunvaleConfig->RedPkgConfig() : nullptr;
    for (const core::Json& item : items) {
        // Goods the configuration does not know are passed over, and without a table the grid
        // stays empty.
        const core::Json* entry = table ? RedPkgConfig::exchangeItem(*table, core::jsonInt(core::member(item, "PrizeTemplateId"))) : nullptr;
        if (!entry) continue;
        auto node = NodeExchangeItem::create(*entry);
        node->setName("exchange" + std::to_string(core::jsonInt(core::member(*entry, "exchangeId"))));
        // A missing StockStatus is read as 1, in stock. Only an explicit 0, or IsDailyLimit being
        // true, turns the cell grey.
        node->setSellOut(core::jsonInt(core::member(item, "StockStatus"), 1) == 0 ||
                         core::member(item, "IsDailyLimit") == core::Json(true));
        _view->addChild(node.get());
    }
    // Done once after the loop, when the cells are all in place, three to a line: 7 goods take 3
    // lines.
    engine::ui::alignGrid(_view, {.perLine = 3});
}

void PanelExchange::onEnter() {
    RedPkgPage::onEnter();
    // Weak for the same reason as in the exchange dialog: the answer can come after the page has
    // been destroyed.
    core::WeakRef<PanelExchange> self(this);
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_RED_PKG_SHOP_LIST, this, [self](bool ok, const core::Value& r) {
        if (auto page = self.lock()) page->onShopList(ok, r.json());
    });
}

void PanelExchange::onExit() {
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_RED_PKG_SHOP_LIST, this);
    RedPkgPage::onExit();
}

}  // namespace marlinor
