/*
 * Fills a grid from a copied item table, refreshing each row against the player's data, and adds
 * cells for web prizes once their list arrives. _cells holds the counted references, while _order,
 * _first, _selected, _equipped and _equipRequest are plain pointers to the same cells, so a cell
 * must leave through removeCell. The action button either runs the item's table action or redeems
 * one prize. Answers come back as events and are matched to the pending cell or template, not to
 * the selection.
 */
#include "marlinor/Hall/Bag/LayerBag.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/core/PayoutLink.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/mgrs/HallRuntimeBridge.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/TimeHelper.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Bag/LayerPresentItem.h"
#include "marlinor/Hall/Bag/NodeBagItem.h"
#include "marlinor/Hall/Config/BagConfig.h"
#include "marlinor/Hall/Config/RedPkgConfig.h"
#include "marlinor/Hall/HallScreens.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/UserItem.h"

namespace marlinor {

namespace E = hall::HallEventType;
namespace ui = engine::ui;
using core::jsonInt;
using core::jsonText;
using core::member;

namespace {

// Gives no value when the server time is empty or not a number, so that refreshItemRecord skips
// its hiding rule instead of comparing against zero.
std::optional<int64_t> knownServerTime() {
    auto n = core::Value(hall::ServerTime).number();
    if (hall::ServerTime.empty() || !n) return std::nullopt;
    return static_cast<int64_t>(*n);
}

bool isClock(const core::Json& record) { return jsonText(member(record, "itemType")) == "clockType"; }

}  // namespace

// Rewrites the row in place, in an order that matters: amount and time left first, then the
// equipped flag, which needs the time left, then the listing, and the status last so that it is
// worked out from the refreshed fields. An item the player has no record of gets amount 0 and time
// left 0.
void LayerBag::refreshItemRecord(core::Json& record) {
    const int64_t id = jsonInt(member(record, "id"));
    bool visible = false;
    record["expiredTime"] = 0;
    if (runtime::UserItem* item = runtime::theMyself->GetItemByID(id)) {
        if (!isClock(record)) {
            visible = item->count > 0;
            record["amount"] = item->count;
        } else {
            // A clock item counts by its time, not its pieces: it is listed even at count 0, and
            // its amount is fixed at 1.
            visible = true;
            record["amount"] = 1;
            auto expiry = core::Value(runtime::thePlazaController->formatTimeToString(item->timeExpired)).number();
            // Seconds left by the local clock, negative once past: an expiry of 1000 read at 1060
            // gives -60, which hides a row marked isTimeOutHide. An expiry that does not parse
            // counts as 0, so it reads as long past.
            const int64_t left = static_cast<int64_t>(expiry.value_or(0)) - core::theClock().epochSeconds();
            record["expiredTime"] = left;
            if (core::jsonTruthy(member(record, "isTimeOutHide")) && left < 0) visible = false;
            if (core::jsonTruthy(member(record, "isNeedUse")) && item->count > 0) runtime::thePlazaSession->SendUseItem(id);
        }
    } else {
        record["amount"] = 0;
    }
    if (member(record, "slotId").is_number()) {
        const int64_t slot = jsonInt(record["slotId"]);
        bool equipped = runtime::theAppDelegateBase->isItemEquiped(id, slot);
        // A worn clock item with no time left is shown as not equipped at once, and the server is
        // told to empty the slot. Exactly 0 counts as run out here, while the hiding rule above
        // needs a value below 0. A clock item without a user record also lands here, as its time
        // left stays 0.
        if (equipped && isClock(record) && jsonInt(record["expiredTime"]) <= 0) {
            equipped = false;
            runtime::thePlazaSession->SendEquipSlotUnwield(slot);
        }
        record["isEquiped"] = equipped;
    }
    const core::Json& hideAt = member(record, "timeToHide");
    if (hideAt.is_number()) {
        if (auto now = knownServerTime(); now && jsonInt(hideAt) < *now) {
            visible = false;
            record["beShowInBag"] = false;
        }
    }
    // A boolean already in the row, from the table or from the timeToHide rule, wins over the
    // computed visibility.
    if (!member(record, "beShowInBag").is_boolean()) record["beShowInBag"] = visible;
    record["status"] = member(member(record, "totalStatus"), BagConfig::funcCalcuStatus(record));
}

void LayerBag::initData(const core::Args& args) {
    _bagType = static_cast<int>(core::arg(args, 0).toInt(0));
    auto* config = SunvaleConfig::getInstance();
    SunvaleConfig::Table table = config ? config->BagConfig() : nullptr;
    // The rows are copied because refreshItemRecord writes into them, and the shared table must
    // keep its own values. A missing table or a wrong type leaves an empty array, so the loop in
    // initUI simply adds nothing.
    _items = table ? member(*table, "ItemConfig") : core::Json::array();
    if (!_items.is_array()) _items = core::Json::array();
}

// Relies on initData having filled _items. Hidden rows are refreshed too, so the requests
// refreshItemRecord may send do not depend on whether a row is listed.
void LayerBag::initUI(const core::Args&) {
    Node* root = getRootNode();
    _grid = Utility::seekChildByName<ui::ScrollView>(root, "scrollviewItemes");
    _btn = Utility::seekChildByName<ui::Button>(root, "btn");
    _btn->addClickEventListener([this](core::Ref*) { onActionButton(); });
    _grid->removeAllChildren();
    for (auto& record : _items) {
        refreshItemRecord(record);
        if (core::jsonTruthy(member(record, "beShowInBag"))) addItem(record);
    }
    layoutGrid();
}

void LayerBag::addItem(const core::Json& record) {
    auto cell = NodeBagItem::create();
    _grid->addChild(cell.get());
    cell->setItemInfo(record);
    cell->addClickEventListener([this](NodeBagItem* c) { showItemDetail(c); });
    const int64_t id = cell->itemId();
    // An id already in the bag is replaced. The old cell must go before the map entry is written,
    // because removeCell erases by item id and would otherwise drop the new cell. If the old one
    // was the only cell, removeCell also clears _first, and the new cell becomes the first and is
    // shown.
    if (auto old = _cells.find(id); old != _cells.end()) removeCell(old->second.get());
    _cells[id] = cell;
    _order.push_back(cell.get());
    if (!_first) {
        _first = cell.get();
        showItemDetail(cell.get());
    }
    if (core::jsonTruthy(member(record, "isEquiped")) && member(record, "slotId").is_number())
        _equipped[jsonInt(record["slotId"])] = cell.get();
}

void LayerBag::layoutGrid() {
    engine::ui::alignGrid(_grid, {.perLine = kColumns});
    _grid->jumpToTop();
}

NodeBagItem* LayerBag::cellOf(int64_t itemId) const {
    auto it = _cells.find(itemId);
    return it == _cells.end() ? nullptr : it->second.get();
}

std::vector<NodeBagItem*> LayerBag::cells() const { return _order; }

std::vector<int64_t> LayerBag::prizeIds(int64_t templateId) const {
    auto it = _prizes.find(templateId);
    return it == _prizes.end() ? std::vector<int64_t>{} : it->second.ids;
}

// Selects the cell and redraws the panel from its record. Calling it again for the selected cell
// is the way to refresh the panel after a change, since the panel does not follow the record by
// itself.
void LayerBag::showItemDetail(NodeBagItem* cell) {
    if (!cell) return;
    if (_selected && _selected != cell) _selected->setSelected(false);
    _selected = cell;
    cell->setSelected(true);
    const core::Json& record = cell->getItemInfo();
    Node* root = getRootNode();
    auto* img = Utility::seekChildByName<ui::ImageView>(root, "imgItem");
    img->loadTexture(jsonText(member(record, "image")));
    img->ignoreContentAdaptWithSize(true);
    Utility::setLabelText(Utility::seekChildByName(root, "texItemName"), jsonText(member(record, "name")));
    Utility::setLabelText(Utility::seekChildByName(root, "texItemInfo"), jsonText(member(record, "info")));
    const core::Json& status = member(record, "status");
    _btn->loadTextureNormal(jsonText(member(status, "btnBg")));
    auto* label = Utility::seekChildByName<ui::ImageView>(root, "btnLabel");
    label->loadTexture(jsonText(member(status, "btnLabel")));
    label->ignoreContentAdaptWithSize(true);
    // The picture, the name and the amount show in either bag type; only the button and its label
    // depend on the type and the cell's own flag.
    const bool showBtn = _bagType == 0 && cell->isBtnShow();
    _btn->setVisible(showBtn);
    label->setVisible(showBtn);
    auto* amount = Utility::seekChildByName(root, "numItemAmount");
    auto* expire = Utility::seekChildByName(root, "texItemExpireTime");
    if (isClock(record)) {
        Utility::setLabelText(amount, "1");
        Utility::setLabelText(expire, kTimeLeftPrefix + TimeHelper::convertSecToDateString(
                                                            static_cast<double>(jsonInt(member(record, "expiredTime"))), 3));
    } else {
        Utility::setLabelText(amount, BagConfig::shownAmount(record));
        Utility::setLabelText(expire, "");
    }
}

// Checks the same conditions that showItemDetail uses to show the button, so a direct call cannot
// act on a cell whose button is hidden.
void LayerBag::onActionButton() {
    NodeBagItem* cell = _selected;
    if (!cell || _bagType != 0 || !cell->isBtnShow()) return;
    const core::Json& record = cell->getItemInfo();
    if (core::jsonTruthy(member(record, "prize"))) {
        redeem(cell->itemId());
        return;
    }
    // The action name sits in the table under totalStatus, then the current status key, then func.
    // A missing step is expected to end as empty text, which matches neither name.
    const std::string action = jsonText(member(member(member(member(record, "totalStatus"), cell->statusKey()), "func"), "action"));
    // Set before the action runs, so that the cell is already on record when the result comes in.
    if (action == "equip" || action == "unequip") _equipRequest = cell;
    BagConfig::runAction(record, cell->statusKey());
}

void LayerBag::onItemUpdate(int64_t itemId) {
    NodeBagItem* cell = cellOf(itemId);
    // Prize cells are keyed by template id and count unredeemed prizes, so an item update with the
    // same number must not overwrite their amount.
    if (!cell || core::jsonTruthy(member(cell->getItemInfo(), "prize"))) return;
    cell->setAmount(static_cast<double>(Utility::getItemAmount(itemId)));
    cell->setExpiredTime(std::max<int64_t>(0, Utility::getItemExpiredTime(itemId).first));
    showItemDetail(cell);
}

void LayerBag::onEquipResult(int64_t result, bool equip) {
    NodeBagItem* cell = _equipRequest;
    // Cleared before any check, so one request takes one answer: a failure also ends the wait, and
    // a second answer finds no cell.
    _equipRequest = nullptr;
    if (result != 0 || !cell || !member(cell->getItemInfo(), "slotId").is_number()) return;
    const int64_t slot = jsonInt(cell->getItemInfo()["slotId"]);
    if (equip) {
        // One slot holds one cell. If slot 2 holds cell A and B is equipped, A loses its mark, B
        // gets it, and _equipped[2] becomes B. When B already holds the slot, its mark is left
        // alone here.
        if (auto it = _equipped.find(slot); it != _equipped.end() && it->second != cell) it->second->setEquiped(false);
        cell->setEquiped(true);
        _equipped[slot] = cell;
        showItemDetail(cell);
        GameEvents::triggerEventSlotEquipmentChange(slot, cell->itemId());
        return;
    }
    cell->setEquiped(false);
    // The cell recorded for the slot may differ from the one that sent the request, so its mark is
    // cleared too before the entry goes.
    if (auto it = _equipped.find(slot); it != _equipped.end()) {
        it->second->setEquiped(false);
        _equipped.erase(it);
    }
    showItemDetail(cell);
    // No item id tells listeners that the slot is now empty.
    GameEvents::triggerEventSlotEquipmentChange(slot, std::nullopt);
}

void LayerBag::onEnter() {
    LayerBase::onEnter();
    auto* hub = hall::theHallEventMgr;
    hub->registerUiHandler(E::EVENT_ITEM_UPDATE, this, [this](const core::Args& v) { onItemUpdate(core::arg(v, 0).toInt()); });
    // A missing result is read as -1, which onEquipResult treats as a failure.
    hub->registerUiHandler(E::EVENT_EQUIP_SLOT_EQUIP, this,
                           [this](const core::Args& v) { onEquipResult(core::arg(v, 0).toInt(-1), true); });
    hub->registerUiHandler(E::EVENT_EQUIP_SLOT_UNWIELD, this,
                           [this](const core::Args& v) { onEquipResult(core::arg(v, 0).toInt(-1), false); });
    core::WeakRef<LayerBag> self(this);
    auto* api = theSunvaleApiEventMgr;
    api->registEventHandler(ApiEventMgr::EVENT_REQUEST_MY_PRICE_LIST, this, [self](bool ok, const core::Value& reply) {
        if (auto bag = self.lock()) bag->onPrizeList(ok, reply.json());
    });
    for (int id : {ApiEventMgr::EVENT_REQUEST_EXCHANGE_PRIZE, ApiEventMgr::EVENT_REQUEST_EXCHANGE_RED_PKG})
        api->registEventHandler(id, this, [self](bool ok, const core::Value& reply) {
            if (auto bag = self.lock()) bag->onRedeemResult(ok, reply.json());
        });
    // Sent after the handlers are in place, so that even an immediate reply is caught.
    api->requestMyPrizeList(1, 100);
}

void LayerBag::onExit() {
    for (int id : {ApiEventMgr::EVENT_REQUEST_MY_PRICE_LIST, ApiEventMgr::EVENT_REQUEST_EXCHANGE_PRIZE,
                   ApiEventMgr::EVENT_REQUEST_EXCHANGE_RED_PKG})
        theSunvaleApiEventMgr->removeEventHandler(id, this);
    LayerBase::onExit();
}

// Groups the prizes by template, one cell for each. Three red packets of template 12 with ids 101,
// 102 and 103 become one cell with amount 3. Other prize types are skipped, and a failed reply
// leaves the grid as it was.
void LayerBag::onPrizeList(bool ok, const core::Json& reply) {
    if (!ok || !core::jsonTruthy(member(reply, "IsSuccess"))) return;
    std::map<int64_t, Prizes> redPackets, phoneFares;
    for (const auto& item : member(reply, "Items")) {
        const int64_t type = jsonInt(member(item, "PrizeType"));
        if (type != kRedPacketPrize && type != kPhoneFarePrize) continue;
        auto& group = (type == kRedPacketPrize ? redPackets : phoneFares)[jsonInt(member(item, "PrizeTemplateId"))];
        group.type = type;
        group.ids.push_back(jsonInt(member(item, "PrizeId")));
    }
    auto* config = SunvaleConfig::getInstance();
    SunvaleConfig::Table table = config ? config->RedPkgConfig() : nullptr;
    // Red packets come before phone fares, each group in rising template order. A template without
    // an exchange entry gets neither a cell nor a place in _prizes.
    for (auto* groups : {&redPackets, &phoneFares})
        for (auto& [templateId, prizes] : *groups) {
            const core::Json* entry = table ? RedPkgConfig::exchangeItem(*table, templateId) : nullptr;
            if (!entry) continue;
            core::Json record = BagConfig::generateNormalItem(jsonInt(member(*entry, "exchangeId")),
                                                              jsonText(member(*entry, "name")),
                                                              jsonText(member(*entry, "detail")), core::Json(), core::Json(),
                                                              core::Json(), core::Json());
            // The count is taken before the group is moved into _prizes, as the move may leave the
            // local list empty.
            record["amount"] = static_cast<int64_t>(prizes.ids.size());
            record["prize"] = true;
            _prizes[templateId] = std::move(prizes);
            addItem(record);
            // addItem has just stored the cell under this id, so the lookup finds it. The forced
            // key keeps later amount changes from altering the prize's status.
            cellOf(jsonInt(record["id"]))->forceStatus("toUse");
        }
    layoutGrid();
    // A prize shown as the first cell was drawn before its status was forced, so the panel is
    // drawn again.
    if (_selected) showItemDetail(_selected);
}

void LayerBag::redeem(int64_t templateId) {
    auto it = _prizes.find(templateId);
    if (it == _prizes.end() || it->second.ids.empty()) return;
    _exchanging = templateId;
    // The last id is sent but stays in the list; onRedeemResult takes it from the same end after a
    // plain success, so a failed exchange can be tried again.
    const int64_t prizeId = it->second.ids.back();
    if (it->second.type == kRedPacketPrize) theSunvaleApiEventMgr->requestExchangeRedPkg(prizeId);
    else theSunvaleApiEventMgr->requestExchangePrize(prizeId);
}

void LayerBag::onRedeemResult(bool ok, const core::Json& reply) {
    // Both exchange events end here. Without an exchange under way the answer is dropped, and
    // taking the template out at once means that one request is answered once.
    if (!_exchanging) return;
    const int64_t templateId = *_exchanging;
    _exchanging.reset();
    if (!ok || !core::jsonTruthy(member(reply, "IsSuccess"))) {
        const std::string message = jsonText(member(reply, "Message"));
        // The server's own message is shown when it is text; otherwise the fixed failure text is
        // used.
        hall::screenServices().toast(reply.is_object() && member(reply, "Message").is_string() ? message : kExchangeFailed);
        return;
    }
    auto prizes = _prizes.find(templateId);
    const std::string link = hall::payout::checkedLink(jsonText(member(reply, "RedirectUrl")));
    // A red packet with an empty link, like a phone fare, takes the plain success path below.
    if (prizes != _prizes.end() && prizes->second.type == kRedPacketPrize && !link.empty()) {
        // The link pays whoever opens it: it goes only to the QR dialog or the share, never to the log.
        const bool windows = engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS;
        if (windows) {
            // The hall's QR dialog, by the class name it is registered under; its creation data follows the class.
            showHallScreen(kHallQRCodeScreen, {core::Value(), core::Value(reply)});
            return;
        }
        // Shared to WeChat, or opened here on a desktop, where its page pays the packet out.
        core::WeakRef<LayerBag> self(this);
        hall::payout::shareLink(link, [self] {
            if (auto bag = self.lock()) bag->hide();
        });
        return;
    }
    hall::screenServices().toast(kExchanged);
    NodeBagItem* cell = cellOf(templateId);
    if (prizes != _prizes.end() && !prizes->second.ids.empty()) prizes->second.ids.pop_back();
    if (!cell) return;
    // The cell's amount goes down along with the id list. From 2 it drops to 1 and the cell stays;
    // from 1 it drops to 0, the cell is removed, the grid closes the gap and the first remaining
    // cell is shown.
    cell->setAmount(cell->getAmount() - 1);
    if (cell == _selected) showItemDetail(cell);
    if (cell->getAmount() < 1) {
        removeCell(cell);
        layoutGrid();
        if (_first) showItemDetail(_first);
    }
}

// Clears every pointer to the cell before letting it go, so none is left dangling. _first moves to
// the next cell in order, or to null when the bag is empty.
void LayerBag::removeCell(NodeBagItem* cell) {
    // Erasing from _cells drops the map's reference, yet the cell is still needed for removeChild,
    // so this one keeps it alive to the end.
    core::RefPtr<NodeBagItem> keep(cell);
    if (_selected == cell) _selected = nullptr;
    if (_equipRequest == cell) _equipRequest = nullptr;
    for (auto it = _equipped.begin(); it != _equipped.end();)
        it = it->second == cell ? _equipped.erase(it) : std::next(it);
    _order.erase(std::remove(_order.begin(), _order.end(), cell), _order.end());
    if (_first == cell) _first = _order.empty() ? nullptr : _order.front();
    _cells.erase(cell->itemId());
    _grid->removeChild(cell);
}

void registerBagLayers() {
    lobbyLayers().add("LayerBag", [](const core::Args& args) { return core::RefPtr<LayerBase>(LayerBase::create<LayerBag>(args)); });
    ClientLogic::modules().add("marlinor/Hall/Bag/LayerBag", [] {
        return ClientLogic::Opener([](std::optional<int64_t>) { openLobbyLayer("LayerBag"); });
    });
    // The battle's bag: bag type 1, above the battle.
    lobbyActions().add(LayerBag::kShowAction, [](const core::Args& args) {
        auto* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return false;
        // Type 1 is filled in only when no arguments come. A caller that passes some must put the
        // bag type first, as initData reads it from there.
        auto bag = LayerBase::create<LayerBag>(args.empty() ? core::Args{int64_t{1}} : args);
        scene->addChild(bag.get(), LayerBag::kBattleZ);
        bag->show();
        return true;
    });
    lobbyActions().add(LayerPresentItem::kShowAction, [](const core::Args& args) {
        // Reports whether the dialog opened, which fails for an unknown item id or without a
        // running scene.
        return LayerPresentItem::showByItemId(core::arg(args, 0).toInt()) != nullptr;
    });
}

}  // namespace marlinor
