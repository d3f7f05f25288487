/*
 * Fills the two views of one dialog and lets the web service's replies choose between them. initUI
 * makes an entry for each card in the config table and shows those first; onEnter subscribes to
 * the state and collect events and then asks for the state. onCardState picks the view and fills
 * in the held card. Buying and collecting do not switch the view themselves: once they succeed the
 * state is asked for again, and its reply redraws the dialog.
 */
#include "marlinor/Hall/MonthCard/LayerMonthCard.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/MonthCardConfig.h"
#include "marlinor/Hall/Shop/LayerPay.h"

namespace marlinor {

using namespace engine;
using core::jsonInt;
using core::jsonText;
using core::member;

namespace {

// Gives null when there is no config, so callers test the table before reading it.
SunvaleConfig::Table cardTable() {
    auto* config = SunvaleConfig::getInstance();
    return config ? config->MonthCardConfig() : nullptr;
}

void loopAni(Node* root, std::string_view name) {
    if (auto* ani = Utility::seekAniByName(root, name)) ani->play("ani", true);
}

}  // namespace

// ---- a card on sale ----

core::RefPtr<NodeMonthCardItem> NodeMonthCardItem::create(const core::Json& card) {
    auto node = core::make<NodeMonthCardItem>();
    node->build(kCsbFile, card);
    return node;
}

void NodeMonthCardItem::initUI() {
    Node* r = _root.get();
    // Counted in whole units of ten thousand with the remainder dropped: 600000 shows as 60万 and
    // 65000 as 6万. The daily amount below is written in full.
    Utility::setChildText(r, "textWealthCurrent", std::to_string(jsonInt(member(_row, "wealthCurrent")) / 10000) + "万");
    Utility::setChildText(r, "textWealthPerDay", "每天领取" + std::to_string(jsonInt(member(_row, "wealthPerDay"))) + "金蛋");
    Utility::setChildText(r, "numPrice", std::to_string(jsonInt(member(_row, "price"))));
    Utility::setChildImage(r, "imgTitle", jsonText(member(_row, "imgTitle")));
    Utility::setChildImage(r, "imgCard", jsonText(member(_row, "imgCard")));
    loopAni(r, "aniCardLight");
}

// A card, once paid, shows in the dialog's next state.
void NodeMonthCardItem::onBtnBuy() {
    // The callback captures nothing of this entry, so it does not depend on the node still being
    // there; the reply reaches the dialog through its state event.
    LayerPay::startPay(_row, [] { hall::theVexoApiRequest->requestMonthCardState(); });
}

// ---- the dialog ----

void LayerMonthCard::registerLayer() {
    lobbyLayers().add("LayerMonthCard", [](const core::Args& args) {
        return core::RefPtr<LayerBase>(LayerBase::create<LayerMonthCard>(args));
    });
}

void LayerMonthCard::initUI(const core::Args&) {
    Node* root = getRootNode();
    loopAni(root, "aniTitleLight");
    _cards = Utility::seekChildByName<ui::ScrollView>(root, "scrollviewAllCards");
    _heldCard = Utility::seekChildByName(root, "panelGetReward");
    // The tap only sends the request; the answer comes back as an event and is handled in
    // onCollected.
    Utility::addClickEventForChild(_heldCard, "btnGetReward", [] { hall::theVexoApiRequest->requestMonthCardReceive(); });
    _cards->removeAllChildren();
    SunvaleConfig::Table table = cardTable();
    if (table)
        for (const auto& card : member(*table, "Cards")) _cards->addChild(NodeMonthCardItem::create(card).get());
    // Runs after the loop because it places the entries already added: 7 cards make lines of 3, 3
    // and 1.
    engine::ui::alignGrid(_cards, {.perLine = kColumns});
    // This is the view until the first state reply arrives.
    showCardsOnSale();
}

void LayerMonthCard::onEnter() {
    LayerBase::onEnter();
    auto* hub = hall::theHallEventMgr;
    hub->registerUiHandler(hall::HallEventType::EVENT_MONTH_CARD_STATE, this, [this](const core::Args& v) {
        onCardState(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    hub->registerUiHandler(hall::HallEventType::EVENT_MONTH_CARD_RECEIVE, this, [this](const core::Args& v) {
        onCollected(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    // Asked for last, so that both handlers are in place whenever the answer comes.
    hall::theVexoApiRequest->requestMonthCardState();
}

bool LayerMonthCard::showsHeldCard() const { return _heldCard->isVisible(); }

void LayerMonthCard::showCardsOnSale() {
    _cards->setVisible(true);
    _heldCard->setVisible(false);
}

void LayerMonthCard::onCardState(bool ok, const core::Json& reply) {
    const core::Json& card = member(reply, "MonthCard");
    // A failed request and a reply without a card object are treated alike: the player sees the
    // cards on sale.
    if (!ok || !card.is_object()) {
        showCardsOnSale();
        return;
    }
    _cards->setVisible(false);
    _heldCard->setVisible(true);
    // The held card's own widgets: the entries on sale have some of the same names.
    Node* root = _heldCard;
    SunvaleConfig::Table table = cardTable();
    const core::Json* info = table ? MonthCardConfig::findCardInfoByName(*table, jsonText(member(card, "Name"))) : nullptr;
    // The reply gives the card's name and the table its picture. Without a table or a matching
    // name, the title picture stays as it was while the texts below are still filled in.
    if (info) Utility::setChildImage(root, "imgCardTitle", jsonText(member(*info, "imgTitle")), true);
    Utility::setChildText(root, "textWealthPerDay", "每天可领取" + std::to_string(jsonInt(member(card, "DailyReturnWealth"))) + "金蛋");
    Utility::setChildText(root, "textDayCount", "剩余" + std::to_string(jsonInt(member(reply, "Days"))) + "天");
    const bool collected = core::jsonTruthy(member(reply, "HasReceived"));
    // The button and the collected mark are opposites, so exactly one of them is visible.
    Utility::seekChildByName(root, "btnGetReward")->setVisible(!collected);
    Utility::seekChildByName(root, "imgChineseYlq")->setVisible(collected);
}

void LayerMonthCard::onCollected(bool ok, const core::Json& reply) {
    // The request must have gone through and the service must report success. Otherwise the view
    // is left unchanged, so the button stays for another try.
    if (!ok || !core::jsonTruthy(member(reply, "IsSuccess"))) {
        hall::screenServices().toast(kCollectFailed);
        return;
    }
    LayerShowReward::showRewards(std::vector<RewardEntry>{
        RewardEntry{kWealthPicture, "金蛋", jsonInt(member(reply, "DailyWealth"))}});
    // The fresh state carries HasReceived, by which onCardState swaps the button for the mark.
    hall::theVexoApiRequest->requestMonthCardState();
}

}  // namespace marlinor
