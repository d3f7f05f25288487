/*
 * Keeps one shop row and derives everything the dialog shows from it and the chosen count. setItem
 * stores the row and resets the count, and setCount then rebuilds the name, detail, price text,
 * total and goods together. buy() sends the row's buyId and count along one of two purchase paths,
 * and the matching handler receives a result code. The code carries no goods, so the rewards shown
 * come from _goods.
 */
#include "marlinor/Hall/Shop/LayerShopItemDetail.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/MallPurchase.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgConfig.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/ShopConfig.h"
#include "runtime/MessageBoxLayer.h"

namespace marlinor {

using namespace engine;
using core::jsonInt;
using core::jsonText;
using core::member;

// The returned pointer does not own the layer: the local reference ends with this call, so the
// caller depends on the scene keeping its child. The result is null when no scene is running.
LayerShopItemDetail* LayerShopItemDetail::showItem(const core::Json& row) {
    auto* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto layer = LayerBase::create<LayerShopItemDetail>();
    scene->addChild(layer.get());
    layer->show();
    layer->setItem(row);
    return layer.get();
}

void LayerShopItemDetail::registerAction() {
    lobbyActions().add(kShowShopItemDetail, [](const core::Args& args) {
        if (args.empty() || !args[0].json().is_object()) {
            GC_WARN("LayerShopItemDetail: showItem without a shop row");
            return false;
        }
        return showItem(args[0].json()) != nullptr;
    });
}

void LayerShopItemDetail::initUI(const core::Args&) {
    Node* root = getRootNode();
    // These handlers do no range check of their own. At 99 a tap on btnInc asks for 100, and
    // setCount brings it back to 99.
    Utility::addClickEventForChild(root, "btnInc", [this] { setCount(_count + 1); });
    Utility::addClickEventForChild(root, "btnDec", [this] { setCount(_count - 1); });
    Utility::addClickEventForChild(root, "btnBuy", [this] { buy(); });
}


// Any unit text other than "Wealth" takes the mall path and is priced in V币.
bool LayerShopItemDetail::paysWealth() const { return jsonText(member(_row, "moneyUnit")) == kWealth; }

void LayerShopItemDetail::setItem(const core::Json& row) {
    _row = row;
    Node* root = getRootNode();
    if (auto* unit = Utility::seekChildByName<ui::ImageView>(root, "imgMoneyUnit"))
        unit->loadTexture("marlinor/hall/images/NewShop/img" + jsonText(member(row, "moneyUnit")) + ".png");
    if (auto* item = Utility::seekChildByName<ui::ImageView>(root, "imgItem")) {
        item->loadTexture(jsonText(member(row, "imgItem")));
        item->ignoreContentAdaptWithSize(true);
    }
    // Has to follow the assignment of _row, because setCount reads the name, price and goods from
    // it. It also drops the count left from an earlier row.
    setCount(kMinCount);
}

void LayerShopItemDetail::setCount(int64_t count) {
    // Out-of-range requests are pulled to the nearest bound, so 0 becomes 1 and 100 becomes 99.
    // The buttons below are disabled at exactly these two ends.
    _count = std::clamp(count, kMinCount, kMaxCount);
    Node* root = getRootNode();
    if (auto* inc = Utility::seekChildByName<ui::Widget>(root, "btnInc")) inc->setEnabled(_count != kMaxCount);
    if (auto* dec = Utility::seekChildByName<ui::Widget>(root, "btnDec")) dec->setEnabled(_count != kMinCount);
    Utility::setLabelText(Utility::seekChildByName(root, "numBuyCount"), std::to_string(_count));
    std::string name = ShopConfig::funcGetName(_row, _count);
    // The suffix counts pieces, not purchases: a row with numItem 50 bought 3 times reads "x150".
    // A row without numItem gets no suffix.
    if (_row.contains("numItem")) name += "x" + std::to_string(_count * jsonInt(_row["numItem"]));
    Utility::setLabelText(Utility::seekChildByName(root, "textItemName"), name);
    Utility::setLabelText(Utility::seekChildByName(root, "textDetail"), ShopConfig::funcGetInfo(_row, _count));
    _totalPrice = jsonInt(member(_row, "price")) * _count;
    Utility::setLabelText(Utility::seekChildByName(root, "textPrice"),
                          std::to_string(_totalPrice) + (paysWealth() ? "金蛋" : "V币"));
    _goods = ShopConfig::funcGetGoods(_row, _count);
}

void LayerShopItemDetail::buy() {
    if (_buying) return;
    // Set before the request goes out, so that an answer arriving during the call would still find
    // the flag set and clear it.
    _buying = true;
    const int64_t buyId = jsonInt(member(_row, "buyId"));
    if (paysWealth())
        hall::buyItemPacket(buyId, _count, false,
                            hall::askerReply<int64_t>(this, [this](int64_t code) { onBuyItem(static_cast<int>(code)); }));
    else
        hall::buyMallItem(buyId, _count, 0,
                          hall::askerReply<int64_t>(this, [this](int64_t code) { onBuyMall(static_cast<int>(code)); }));
}

void LayerShopItemDetail::onBuyItem(int code) {
    namespace R = NeritServiceString::BuyItemResult;
    _buying = false;
    hall::screenServices().toast(MsgConfig::text(MsgConfig::BuyItemResultMsg(), code).value_or(""));
    // A shortage leaves the dialog open behind the question. Cancel returns to it with the count
    // unchanged, while OK opens the shop page and hides it. The box holds a weak reference because
    // the layer may be gone by the time it is answered.
    if (code == R::BUY_ITEM_ERR_NOT_ENOUGH_MONEY) {
        core::WeakRef<LayerShopItemDetail> self(this);
        runtime::MessageBoxLayer::show(kWealthShort, runtime::MSGBOX_TYPE_OK_CANCEL, [self](runtime::MessageBoxLayer* box) {
            if (box->getResult() != runtime::MSGBOX_RESULT_OK) return;
            runLobbyAction(kShowShopPage, {core::Value(int64_t{2})});
            if (auto layer = self.lock()) layer->hide();
        });
        return;
    }
    // Rewards appear for the success code alone, but every code that reaches this point closes the
    // dialog.
    if (code == R::BUY_ITEM_ERR_SUCCESS) LayerShowReward::showRewards(LayerShowReward::entriesOf(_goods));
    hide();
}

void LayerShopItemDetail::onBuyMall(int code) {
    _buying = false;
    // The callback captures this copy instead of the layer, so it does not depend on the layer
    // still existing when it runs.
    const core::Json goods = _goods;
    Utility::excuteMallBuyResult(code, _totalPrice, [goods] {
        LayerShowReward::showRewards(LayerShowReward::entriesOf(goods));
        // Goods named "金蛋" also raise the wealth event with their amount. The other goods are just
        // displayed.
        for (const auto& g : goods)
            if (jsonText(member(g, "name")) == "金蛋") GameEvents::triggerEventAddGameWealth(jsonInt(member(g, "amount")));
    });
    hide();
}

}  // namespace marlinor
