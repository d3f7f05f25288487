/*
 * Runs the horn dialog from two kinds of event and a send button. initUI finds the widgets,
 * onEnter subscribes to live broadcasts, and the end of the transition lists the log and
 * subscribes to item updates. Logged and live texts both go through insertItem, which uses _listed
 * to drop repeats. A tap on send passes through sendRule and a confirmation box to send, which
 * starts a wait; a horn update or the timeout ends it through endWait. _lastSent is set by send
 * and cleared by endWait.
 */
#include "marlinor/Hall/Message/LayerTrumpetMessage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/core/HornRules.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/UserItem.h"

namespace marlinor {

namespace E = hall::HallEventType;
namespace G = NeritServiceString::GameDefine;
using hall::ClientString::STRING_PLAZA_MESSAGE_MSG_EMPTY;
using hall::ClientString::STRING_PLAZA_MESSAGE_NO_HORN;
using hall::ClientString::STRING_PLAZA_MESSAGE_SEND_OUT_TIP;
using hall::ClientString::STRING_PLAZA_MESSAGE_STRING_LEN_LONG;

namespace {

void logEvent(std::string_view id) {
    runtime::theAnalyticsMgr->LogEvent(std::string(id), LayerTrumpetMessage::kPage, 0);
}

}  // namespace

std::string LayerTrumpetMessage::hornCountText(std::optional<int64_t> count) {
    // A missing count and a negative one both read as zero. The text never grows past two digits:
    // 98 gives "98", 250 gives "99".
    if (!count || *count <= 0) return "0";
    return *count >= 99 ? "99" : std::to_string(*count);
}

LayerTrumpetMessage* LayerTrumpetMessage::open() {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto layer = LayerBase::create<LayerTrumpetMessage>();
    // The scene takes its own reference here, so the plain pointer returned below stays good while
    // the layer is in the scene.
    scene->addChild(layer.get());
    layer->show();
    return layer.get();
}

void LayerTrumpetMessage::registerAction() {
    lobbyActions().add(kShowAction, [](const core::Args&) { return open() != nullptr; });
}

// The shop table's first item row is the horn.
void LayerTrumpetMessage::buyHorns() {
    auto shop = theSunvaleConfig->ShopConfig();
    // One branch is a temporary, so the whole expression yields a value whose life the reference
    // extends. Without a shop table items is therefore a null value, which the next check turns
    // away.
    const core::Json& items = shop ? core::member(*shop, "ItemConfig") : core::Json();
    if (!items.is_array() || items.empty()) {
        GC_WARN("LayerTrumpetMessage: the shop table has no item rows");
        return;
    }
    runLobbyAction(kShowShopItemDetail, {core::Value(std::make_shared<const core::Json>(items.front()))});
}

void LayerTrumpetMessage::initUI(const core::Args&) {
    Node* root = getRootNode();
    auto* field = Utility::seekChildByName<engine::ui::TextField>(root, "textEditMessage");
    _edit = Utility::replaceTextFieldByEditBox(field, kMaxCharacters,
                                               static_cast<int>(engine::ui::EditBox::InputMode::SINGLE_LINE));
    _edit->setName("textEditMessage");
    _edit->setReturnType(engine::ui::EditBox::KeyboardReturnType::DEFAULT);
    _edit->registerScriptEditBoxHandler([root](const std::string& event, engine::ui::EditBox*) {
        // A shift of zero moves nothing. MoveBy is relative, so shifts add up: the dialog is back
        // in its place only when they sum to zero.
        if (const double shift = hall::horn::editShift(event)) root->runAction(engine::MoveBy::create(0.1, {0, shift}));
    });
    _panelMessage = Utility::seekChildByName(root, "panelMessage");
    _list = Utility::seekChildByName<engine::ui::ListView>(root, "listviewMessage");
    // Rows that came with the layout go, so that the list starts in step with the empty _listed.
    _list->removeAllItems();
    auto* buy = Utility::addClickEventForChild(root, "btnGetTrumpet", [] { buyHorns(); });
    _numTrumpet = Utility::seekChildByName<engine::ui::TextAtlas>(buy, "numTrumpet");
    Utility::addClickEventForChild(root, "btnSend", [this] { onSendBtnClick(); });
}

void LayerTrumpetMessage::onEnter() {
    LayerBase::onEnter();
    core::WeakRef<LayerTrumpetMessage> self(this);
    Utility::registerHallEvent(E::EVENT_PLAZA_MESSAGE, this, [self](const core::Args& v) {
        auto layer = self.lock();
        if (!layer) return;
        // Only broadcasts flagged for the scroller get a row, while the jump to the bottom runs
        // for every broadcast.
        if (core::arg(v, 1).toInt() & G::MSG_FLAG_SHOW_SCROLLER)
            layer->insertItem(core::arg(v, 0).toInt(), core::arg(v, 2).toText());
        layer->_list->jumpToBottom();
    });
}

void LayerTrumpetMessage::onEnterTransitionDidFinish() {
    LayerBase::onEnterTransitionDidFinish();
    const core::Json& log = *hall::theHallDataMgr->plazaMessageLog;
    if (log.is_array()) {
        // The size is tested before the subtraction because size_t would wrap below zero. With 20
        // rows allowed, 25 entries start at index 5 and 12 entries at index 0.
        const size_t from = log.size() > hall::horn::kLogRows ? log.size() - hall::horn::kLogRows : 0;
        // A broadcast that came during the transition may be in the log as well; insertItem then
        // skips the second copy.
        for (size_t i = from; i < log.size(); ++i)
            insertItem(core::jsonInt(core::member(log[i], "msgType")), core::jsonText(core::member(log[i], "context")));
    }
    _list->jumpToBottom();
    showHornCount();
    core::WeakRef<LayerTrumpetMessage> self(this);
    Utility::registerHallEvent(E::EVENT_ITEM_UPDATE, this, [self](const core::Args& v) {
        auto layer = self.lock();
        // Each horn update does this, whether or not a send is waiting; updates of other items are
        // passed over. The field is emptied only here, so a send that times out leaves its text in
        // place for another try.
        if (layer && core::arg(v, 0).toInt() == hall::HallConstants::ITEM_BIG_HORN) {
            layer->endWait();
            layer->showHornCount();
            layer->_edit->setText("");
        }
    });
}

void LayerTrumpetMessage::onExit() {
    // The dialog may be closed in the middle of a wait, so the waiting layer is taken down here
    // too.
    hall::theGameClientLibUtil->showWaitingLayer(_panelMessage, false);
    LayerBase::onExit();
}

void LayerTrumpetMessage::showHornCount() { _numTrumpet->setString(hornCountText(hall::horn::hornsHeld())); }

void LayerTrumpetMessage::insertItem(int64_t msgType, const std::string& text) {
    // The text alone is the key, not the type: a system line and a player line with equal text
    // share one row, with the badge of whichever came first.
    if (std::find(_listed.begin(), _listed.end(), text) != _listed.end()) return;
    _listed.push_back(text);
    // Elements, never markup: a player's text is shown as typed, whatever it holds.
    auto line = engine::ui::RichText::create();
    const char* badge = msgType == G::MSG_TYPE_SYSTEM ? "imgSystem" : "imgPlayer";
    line->pushBackElement(engine::ui::RichElementImage::create(
        0, engine::Color3B::white(), 255, std::string("marlinor/hall/images/Message/") + badge + ".png"));
    // The fallback is the same colour as kLineColor: 3F, 5C and 7D are 63, 92 and 125.
    const engine::Color4B color = Utility::analyzeHexadecimalColor(kLineColor, 255).value_or(engine::Color4B{63, 92, 125, 255});
    line->pushBackElement(
        engine::ui::RichElementText::create(1, {color.r, color.g, color.b}, 255, " " + text + " ", "", kLineFontSize));
    line->formatText();
    const double limit = _list->getContentSize().width - 10;
    const engine::Size laidOut = line->getLaidOutSize();
    // A line that is too wide gets a fixed width and room for its wrapped rows. In a list 410 wide
    // the limit is 400, so a line laid out at 900 by 24 needs ceil(2.25) = 3 rows and becomes 72
    // high. Testing the limit as well keeps the division away from zero and negative widths.
    if (laidOut.width > limit && limit > 0) {
        line->ignoreContentAdaptWithSize(false);
        line->setContentSize({limit, laidOut.height * std::ceil(laidOut.width / limit)});
    }
    _list->pushBackCustomItem(line);
}

void LayerTrumpetMessage::onSendBtnClick() {
    const std::string text = _edit->getText();
    core::WeakRef<LayerTrumpetMessage> self(this);
    switch (hall::horn::sendRule(hall::horn::hornsHeld(), text, _lastSent)) {
        case hall::horn::SendRule::NO_HORN:
            runtime::MessageBoxLayer::show(std::string(STRING_PLAZA_MESSAGE_NO_HORN), runtime::MSGBOX_TYPE_OK_CANCEL,
                                           [](runtime::MessageBoxLayer* box) {
                                               if (box->getResult() == runtime::MSGBOX_RESULT_OK) buyHorns();
                                           });
            return;
        // Nothing is shown, as this text is the one in _lastSent; once endWait clears that, it may
        // go again.
        case hall::horn::SendRule::SAME_TEXT: return;
        case hall::horn::SendRule::TOO_LONG:
            hall::screenServices().toast(std::string(STRING_PLAZA_MESSAGE_STRING_LEN_LONG));
            return;
        case hall::horn::SendRule::EMPTY: hall::screenServices().toast(std::string(STRING_PLAZA_MESSAGE_MSG_EMPTY)); return;
        case hall::horn::SendRule::CONFIRM:
            runtime::MessageBoxLayer::show(std::string(STRING_PLAZA_MESSAGE_SEND_OUT_TIP), runtime::MSGBOX_TYPE_OK_CANCEL,
                                           [self, text](runtime::MessageBoxLayer* box) {
                                               auto layer = self.lock();
                                               if (!layer) return;
                                               if (box->getResult() == runtime::MSGBOX_RESULT_OK)
                                                   layer->send(text);
                                               else
                                                   logEvent(hall::ANALYTICS_EVENT_ID_HORN_SEND_BTN_CANCEL);
                                           });
            return;
    }
}

// Called once the confirmation is accepted. A timer left from an earlier send is stopped before
// the new one starts, or it would end the new wait too soon.
void LayerTrumpetMessage::send(const std::string& text) {
    logEvent(hall::ANALYTICS_EVENT_ID_HORN_SEND_BTN_CLICKED);
    hall::theGameClientLibUtil->showWaitingLayer(_panelMessage, true);
    runtime::thePlazaSession->SendSpeakOverAll(text);
    _lastSent = text;
    // Should no horn update come (a server that answers a refusal with
    // nothing), the wait ends by itself and the same text may go again.
    stopActionByTag(kSendTimeoutTag);
    auto timeout = engine::Sequence::create(engine::DelayTime::create(hall::horn::kSendTimeoutSeconds),
                                            engine::CallFunc::create([this] {
                                                GC_LOG("horn: no answer to the broadcast, stopped waiting");
                                                endWait();
                                            }));
    timeout->setTag(kSendTimeoutTag);
    runAction(timeout);
}

void LayerTrumpetMessage::endWait() {
    // Needed when a horn update ends the wait: a timer still running could otherwise cut short a
    // later one.
    stopActionByTag(kSendTimeoutTag);
    _lastSent.reset();
    hall::theGameClientLibUtil->showWaitingLayer(_panelMessage, false);
}

}  // namespace marlinor
