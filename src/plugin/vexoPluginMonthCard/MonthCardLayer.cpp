/*
 * Runs the month-card dialog as a chain of web requests, where each reply method picks the next
 * view. The state comes first: a held card opens the receive panel, anything else leads to the
 * list of cards for sale. Collecting and buying both lead back to askState() when they succeed, so
 * the view is rebuilt from a new reply and not patched locally. Requests and payments hand out
 * callbacks bound to this dialog through askerReply, and the waiting cover is raised before a web
 * request and lowered first thing in its reply.
 */
#include "plugin/vexoPluginMonthCard/MonthCardLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "plugin/vexoPluginMonthCard/MonthCardRules.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
namespace S = ClientString;

namespace {
// Both levels must succeed: the request itself, and the IsSuccess mark inside the reply.
bool succeeded(bool ok, const core::Json& reply) {
    return ok && core::jsonTruthy(core::member(reply, "IsSuccess"));
}
}  // namespace

void MonthCardLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    _bgPanel = seekWidget<engine::Node>(_root, "bg_panel");
    seekWidget<engine::ui::Button>(_root, "close_btn")->addClickEventListener([this](core::Ref*) { onCloseBtnClick(); });
    playOwnTimeline(seekWidget<engine::Node>(_root, "ani_2"), false);
    _rechargePanel = seekWidget<engine::ui::Widget>(_root, "recharge_panel");
    _rechargePanel->setVisible(true);
    _scroll = seekWidget<engine::ui::ScrollView>(_rechargePanel, "monthcard_scrollView");
    auto* example = seekWidget<engine::ui::Widget>(_scroll, "monthcard_example");
    // The counted reference is taken before the example leaves the scroll view; otherwise the
    // removal could free the widget that onList clones.
    _cardTemplate = example;
    example->removeFromParent();
    _receivePanel = seekWidget<engine::ui::Widget>(_root, "receive_panel");
    _receivePanel->setVisible(false);
    _receiveBtn = seekWidget<engine::ui::Button>(_receivePanel, "receive_btn");
    _receiveBtn->addClickEventListener([this](core::Ref*) { collect(); });
    _receivedText = seekWidget<engine::Node>(_receivePanel, "received_text");
    _msgText = seekWidget<engine::ui::Text>(_root, "msg_text");
    _msgText->setVisible(false);
}

void MonthCardLayer::onEnter() {
    DialogBase::onEnter();
    // The state is requested from the animation's callback, not directly on entering.
    showEnterAnimation(_root, [this] { askState(); });
}

void MonthCardLayer::onExit() {
    _cardTemplate = nullptr;
    DialogBase::onExit();
}

// Adapts a member method to the reply type of the web requests, so the callers differ only in the
// method they name. The value is unpacked to JSON here, once for all of them.
ReplyCallback MonthCardLayer::answer(void (MonthCardLayer::*take)(bool, const core::Json&)) {
    return askerReply<bool, const core::Value&>(this,
                                                [this, take](bool ok, const core::Value& v) { (this->*take)(ok, v.json()); });
}

void MonthCardLayer::setWaiting(bool shown) { theGameClientLibUtil->showWaitingLayer(_bgPanel, shown); }

void MonthCardLayer::askState() {
    setWaiting(true);
    theVexoApiRequest->requestMonthCardState(answer(&MonthCardLayer::onState));
}

void MonthCardLayer::onState(bool ok, const core::Json& reply) {
    setWaiting(false);
    // After a purchase the sale list is still on view, so it is hidden before the reply is judged;
    // showList() brings it back when no card is held.
    _rechargePanel->setVisible(false);
    const core::Json& card = core::member(reply, "MonthCard");
    // The test is for a MonthCard object, not for IsSuccess. A failed request and a reply without
    // a card both end in the sale list.
    if (!ok || !card.is_object()) {
        showList();
        return;
    }
    _receivePanel->setVisible(true);
    auto* title = seekWidget<engine::ui::ImageView>(_receivePanel, "receive_title");
    title->loadTexture(theGameClientLibUtil->getMonthCardTitleImage(core::jsonText(core::member(card, "Name"))));
    title->ignoreContentAdaptWithSize(true);
    seekWidget<engine::ui::Text>(_receivePanel, "receive_dailyWealth")
        ->setString(core::replaceAll(std::string(S::STRING_MONTHCARD_DAILYWEALTH2), "$daily$",
                               core::jsonText(core::member(card, "DailyReturnWealth"))));
    // The day count sits in the reply itself, beside the MonthCard object and not inside it.
    seekWidget<engine::ui::Text>(_receivePanel, "receive_days")
        ->setString(core::replaceAll(std::string(S::STRING_MONTHCARD_DAYS), "$days$", core::jsonText(core::member(reply, "Days"))));
    // The button and the received mark exclude each other: exactly one of them is visible.
    const bool received = core::jsonTruthy(core::member(reply, "HasReceived"));
    _receiveBtn->setVisible(!received);
    _receivedText->setVisible(received);
}

void MonthCardLayer::showList() {
    _receivePanel->setVisible(false);
    _rechargePanel->setVisible(true);
    setWaiting(true);
    theVexoApiRequest->requestMonthCardList(answer(&MonthCardLayer::onList));
}

void MonthCardLayer::onList(bool ok, const core::Json& reply) {
    setWaiting(false);
    // The list can be requested more than once while the dialog is open. Old cards must go first,
    // or they would stay beside the new ones and upset the count used for placing them.
    _scroll->removeAllChildren();
    const core::Json& cards = core::member(reply, "MonthCardItem");
    // Besides a failed reply, this catches a list that is no array and a template already dropped
    // by onExit().
    if (!succeeded(ok, reply) || !cards.is_array() || !_cardTemplate) {
        _rechargePanel->setVisible(false);
        // The server's message is used only if the request went through; an empty message falls
        // back to the fixed text.
        const std::string message = ok ? core::jsonText(core::member(reply, "Message")) : std::string();
        _msgText->setString(message.empty() ? std::string(S::STRING_MONTHCARD_DATA_FAILED) : message);
        _msgText->setVisible(true);
        return;
    }
    for (const core::Json& card : cards) {
        auto item = _cardTemplate->clone();
        const std::string name = core::jsonText(core::member(card, "Name"));
        auto* title = seekWidget<engine::ui::ImageView>(item.get(), "title_image");
        title->loadTexture(theGameClientLibUtil->getMonthCardTitleImage(name));
        title->ignoreContentAdaptWithSize(true);
        auto* content = seekWidget<engine::ui::ImageView>(item.get(), "content_image");
        content->loadTexture(theGameClientLibUtil->getMonthCardContentImage(name));
        content->ignoreContentAdaptWithSize(true);
        auto ani = engine::layout::LayoutLoader::createNode(kCardAnimation);
        // The animation is centred on the content image, so the texture and its size mode are set
        // before the size is read here.
        ani->setPosition(content->getContentSize().width / 2, content->getContentSize().height / 2);
        content->addChild(ani);
        if (auto timeline = engine::layout::LayoutLoader::createTimeline(kCardAnimation)) {
            ani->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
        seekWidget<engine::ui::Text>(item.get(), "wealth")
            ->setString(month_card::wealthInWan(core::jsonInt(core::member(card, "Wealth"))) +
                        std::string(S::STRING_MONTHCARD_WAN));
        seekWidget<engine::ui::Text>(item.get(), "dailyWealth")
            ->setString(core::replaceAll(std::string(S::STRING_MONTHCARD_DAILYWEALTH), "$daily$",
                                   core::jsonText(core::member(card, "DailyReturnWealth"))));
        seekWidget<engine::ui::Text>(item.get(), "amount")->setString(core::jsonText(core::member(card, "Price")));
        // The lambda copies the card's JSON, because the reply it belongs to does not outlive this
        // method while the button can be pressed much later.
        seekWidget<engine::ui::Button>(item.get(), "buy_btn")->addClickEventListener([this, card](core::Ref*) { buy(card); });
        _scroll->addChild(item);
    }
    const double w = _cardTemplate->getContentSize().width;
    const double W = _scroll->getContentSize().width;
    // With a result, the cards stand at fixed places and scrolling is turned off. Without one they
    // are too wide for the view and the grid lays them out.
    if (auto xs = month_card::cardPositions(cards.size(), w, W)) {
        size_t i = 0;
        for (const auto& child : _scroll->getChildren()) {
            // The positions are lower-left corners, so the anchor is moved there first. The index
            // stays in range because the view was emptied above and got one child per card.
            child->setAnchorPoint({0, 0});
            child->setPosition((*xs)[i++], 0);
        }
        _scroll->setDirection(engine::ui::ScrollView::Direction::NONE);
        _scroll->setScrollBarEnabled(false);
    } else {
        engine::ui::alignGrid(_scroll, theGameClientLibUtil->averageColumns(_cardTemplate.get(), 1));
    }
}

void MonthCardLayer::collect() {
    theAudioMgr->playClick();
    setWaiting(true);
    theVexoApiRequest->requestMonthCardReceive(answer(&MonthCardLayer::onReceive));
}

void MonthCardLayer::onReceive(bool ok, const core::Json& reply) {
    setWaiting(false);
    // A refused collect shows a toast and closes the whole dialog, so a new attempt begins with a
    // newly opened dialog and a new state.
    if (!succeeded(ok, reply)) {
        ToastLayer::show(std::string(S::STRING_MONTHCARD_RECEIVE_FAILED));
        onCloseBtnClick();
        return;
    }
    RewardList list;
    const RewardIcon wealth = rewardKindLook(runtime::RewardKind::Wealth);
    theGameClientLibUtil->rewardConfig(list, core::Value(core::member(reply, "DailyWealth")), wealth.icon, wealth.name,
                                       false);
    // The pop-up of this dialog's own collect asks for the state again when it closes.
    showOnRunningScene(ReceiveRewardsLayer::create(list, askerReply<>(this, [this] { askState(); })));
}

// Chooses one of three payment routes: a separate dialog on Windows, a direct payment when there
// is a single plugin, and the channel chooser otherwise. The last two report to onPayResult().
void MonthCardLayer::buy(const core::Json& card) {
    theAudioMgr->playClick();
    const core::Json product = {{"id", core::member(card, "RechargeId")},
                                {"name", core::member(card, "Name")},
                                {"price", core::member(card, "Price")}};
    if (engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS) {
        showOnRunningScene(PayEventMgr::payDialogs().create("RechargePayLayer2", product));
        return;
    }
    thePayEventMgr->loadIAPPlugins();
    const auto& plugins = thePayEventMgr->getIAPPlugins();
    // The count and the list are separate calls, so the list is checked too before front() is
    // used.
    if (thePayEventMgr->getIAPCount() == 1 && !plugins.empty()) {
        // Covers the screen until onPayResult() lowers it.
        runtime::WaitingLayer::show(true);
        thePayEventMgr->payInPlugin(product, plugins.front().get(), {}, paidHere());
        return;
    }
    auto chooser = PayEventMgr::payDialogs().create("RechargePayLayer", product);
    if (!chooser) {
        GC_WARN("MonthCardLayer: no RechargePayLayer to choose a pay channel");
        return;
    }
    // The chooser's payment is this dialog's: it shows the result.
    if (auto* picker = dynamic_cast<RechargePayLayer*>(chooser.get())) picker->setResultTaker(paidHere());
    // As a child of this dialog the chooser leaves the scene with it. Only a weak reference is
    // kept, so a chooser that closes itself is not held in memory.
    addChild(chooser);
    _chooser = core::WeakRef<engine::Node>(chooser.get());
}

engine::Node* MonthCardLayer::chooser() const {
    // A chooser can be removed from the dialog and still be alive through another reference;
    // without a parent it counts as closed.
    auto c = _chooser.lock();
    return c && c->getParent() ? c.get() : nullptr;
}

// Of the three values a payment reports, only the result code is passed on.
PayEventMgr::Paid MonthCardLayer::paidHere() {
    return askerReply<int, const std::string&, runtime::PaymentPlugin*>(
        this, [this](int code, const std::string&, runtime::PaymentPlugin*) { onPayResult(code); });
}

void MonthCardLayer::onPayResult(int code) {
    // Runs for any code, since the direct payment raised the waiting layer whatever the outcome.
    runtime::WaitingLayer::show(false);
    const month_card::PayToast toast = month_card::payToast(code);
    if (toast.logsFailure) runtime::theAnalyticsMgr->LogEvent("recharge_failed", "recharge_layer", 0);
    // The chooser goes only on success. After kPayFail, for example, the event is logged and the
    // chooser stays open for another try.
    if (toast.removesChooser)
        if (auto* open = chooser()) open->removeFromParent();
    ToastLayer::show(toast.text);
    // The card just bought is held now: the dialog shows it instead of the cards for sale.
    if (code == HallConstants::kPaySuccess) askState();
}

void MonthCardLayer::onCloseBtnClick() {
    // Closing can be requested by the button, by onClose() and by a failed collect. When
    // beginClose() refuses, nothing below runs.
    if (!beginClose(false)) return;
    // A request may still be running when the dialog closes, so the cover is lowered here without
    // waiting for its reply.
    setWaiting(false);
    theAudioMgr->playClick();
    runCloseAnimationAndRemove(_root);
}

}  // namespace hall
