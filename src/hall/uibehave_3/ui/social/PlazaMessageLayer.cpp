/*
 * Shows broadcasts as rows of varying height and sends the user's own text after a confirmation.
 * Rows come from two sources, the stored log once the enter transition is over and live hub
 * events, and both end in insertItem. Sending raises a waiting layer and starts a tagged timer;
 * either an update of the horn item or the timer ends the wait. _lastSent links these steps, since
 * the send rule compares the typed text with it.
 */
#include "hall/uibehave_3/ui/social/PlazaMessageLayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextAtlas.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/core/HornRules.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaSession.h"

namespace hall {

using engine::layout::seekWidget;
namespace G = ServiceString::GameDefine;

namespace {

// Every analytics event of this dialog carries the same page name and the value 0.
void logEvent(const char* id) { runtime::theAnalyticsMgr->LogEvent(id, PlazaMessageLayer::kPage, 0); }

}  // namespace

void PlazaMessageLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "message_bg_img");
    seekWidget<engine::ui::Widget>(_bg, "back_btn")
        ->addTouchEventListener([this](core::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            logEvent("close");
            theAudioMgr->playClick();
            onClose();
        });
    _messagePanel = seekWidget<engine::Node>(_bg, "message_panel");
    auto* buy = seekWidget<engine::ui::Button>(_bg, "buy_horn_btn");
    buy->addClickEventListener([this](core::Ref*) { onBuyHornBtnClick(); });
    _hornCount = seekWidget<engine::ui::TextAtlas>(buy, "horn_count");
    seekWidget<engine::ui::Button>(_bg, "send_out_btn")->addClickEventListener([this](core::Ref*) {
        onSendOutBtnClick();
    });
    _list = seekWidget<engine::ui::ListView>(_bg, "message_list");
    _list->removeAllItems();
    // The model stands outside the list, so clearing the list leaves it alone. It is hidden before
    // cloning, which means each clone starts hidden and insertItem has to show it.
    auto* rowModel = seekWidget<engine::ui::Widget>(_bg, "message_log");
    rowModel->setVisible(false);
    _rowTemplate = rowModel->clone();
    // A hidden label used as a ruler: insertItem puts a text in it and reads how wide it comes
    // out.
    _measure = seekWidget<engine::ui::Text>(_bg, "temp_text");
    _measure->setVisible(false);
    _textCount = seekWidget<engine::ui::Text>(_bg, "text_count");
    _textCount->setVisible(false);

    auto* editBg = seekWidget<engine::Node>(_bg, "message_edit_bg_img");
    _edit = LoginEditBox::fromTemplate(seekWidget<engine::ui::TextField>(editBg, "message_textfield"), editBg);
    // Limits typing only; the send rule has its own length check, with its own toast.
    _edit->setMaxLength(kMaxCharacters);
    _edit->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    _edit->setReturnType(engine::ui::EditBox::KeyboardReturnType::DEFAULT);
    engine::Node* layout = root.get();
    _edit->registerScriptEditBoxHandler([this, layout](const std::string& event, engine::ui::EditBox* box) {
        // An event that asks for no shift yields 0, which counts as false here, so the layout
        // moves only for the events that need it.
        if (const double shift = horn::editShift(event)) layout->runAction(engine::MoveBy::create(0.1, {0, shift}));
        if (event != "return") return;
        const double units = core::lengthUnits(box->getText());
        // The count is half the length units, rounded down: 7 units give 3.5 and show as 3. It is
        // refreshed only when editing ends, not on each key.
        _textCount->setString(std::to_string(static_cast<int64_t>(std::floor(units / 2))));
        _textCount->setVisible(true);
    });
    // A placeholder without a number; setHornLabel puts in the real count after the transition.
    _hornCount->setString(horn::hornLabel(std::nullopt));
}

void PlazaMessageLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_PLAZA_MESSAGE, this, [this](const core::Args& v) {
        handlePlazaMessage(core::arg(v, 0).toInt(), core::arg(v, 1).toInt(), core::arg(v, 2).toText());
    });
}

// Filling the list and reading the horn count wait until the enter transition is over. Item
// updates are heard only from here on, after the first count has been shown.
void PlazaMessageLayer::onEnterTransitionFinish() {
    initMessageLogList();
    setHornLabel();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_ITEM_UPDATE, this,
                                       [this](const core::Args& v) { handleItemUpdate(core::arg(v, 0).toInt()); });
}

void PlazaMessageLayer::initMessageLogList() {
    const core::Json& log = *theHallDataMgr->plazaMessageLog;
    // A log that is missing, of another type or empty leaves the list without rows.
    if (!log.is_array() || log.empty()) return;
    // Keeps only the newest kLogRows entries: a log five longer than that starts at index 5. The
    // size is compared first because an unsigned subtraction would wrap around for a shorter log.
    const size_t from = log.size() > horn::kLogRows ? log.size() - horn::kLogRows : 0;
    for (size_t i = from; i < log.size(); ++i)
        insertItem(core::jsonInt(core::member(log[i], "msgType")), core::jsonText(core::member(log[i], "context")));
    // The newest row is the last one, so the list opens at its end.
    _list->jumpToBottom();
}

void PlazaMessageLayer::handlePlazaMessage(int64_t msgType, int64_t msgFlag, const std::string& text) {
    // The flag is a bit mask, so other bits may be set as well. Without the scroller bit no row is
    // added; the stored log's entries are inserted without this test.
    if (msgFlag & G::MSG_FLAG_SHOW_SCROLLER) insertItem(msgType, text);
    _list->jumpToBottom();
}

// Builds one row from the template, sized to the number of lines its text needs. A type that is
// neither system nor item use still gets a row, but with both flags hidden.
void PlazaMessageLayer::insertItem(int64_t msgType, const std::string& text) {
    const bool system = msgType == G::MSG_TYPE_SYSTEM;
    const bool player = msgType == G::MSG_TYPE_ITEM_USE;
    if (system) {
        // A system text appears once for the life of the dialog, whether it came from the log or
        // live. Players' texts may repeat.
        if (std::find(_shownSystemTexts.begin(), _shownSystemTexts.end(), text) != _shownSystemTexts.end()) return;
        _shownSystemTexts.push_back(text);
    }
    auto row = _rowTemplate->clone();
    auto* label = seekWidget<engine::ui::Text>(row.get(), "message_text");
    // The ruler gets the text as received, before any line break is put in, so the width is that
    // of the whole message.
    _measure->setString(text);
    const int lines = horn::lineCount(_measure->getContentSize().width, label->getContentSize().width);
    const std::string shown =
        player && core::characterCount(text) > horn::kBreakCharacters ? horn::breakAtMiddle(text) : text;

    // Sizes are read from the template, whose one-line height is the unit. With a height of 40 and
    // 3 lines the row becomes 120 high.
    const engine::Size rowSize = _rowTemplate->getContentSize();
    row->setContentSize({rowSize.width, rowSize.height * lines});
    const engine::Size labelSize = label->getContentSize();
    label->setTextAreaSize({labelSize.width, labelSize.height * lines});
    // Also read from the template and scaled by the line count: a flag at height 20 of 40 moves to
    // 60 of 120, the same relative place. Both flags share the play flag's position, since at most
    // one of them is visible.
    const engine::Vec2 flagAt = seekWidget<engine::Node>(_rowTemplate.get(), "play_flag")->getPosition();
    auto* systemFlag = seekWidget<engine::Node>(row.get(), "system_flag");
    auto* playFlag = seekWidget<engine::Node>(row.get(), "play_flag");
    systemFlag->setVisible(system);
    playFlag->setVisible(player);
    for (auto* flag : {systemFlag, playFlag}) flag->setPosition(flagAt.x, flagAt.y * lines);
    label->setString(shown);
    row->setVisible(true);
    _list->pushBackCustomItem(row);
}

// Reads the labels back, so a long player text is returned with its inserted break and not as it
// was received.
std::vector<std::string> PlazaMessageLayer::rowTexts() const {
    std::vector<std::string> texts;
    for (auto* row : _list->getItems()) texts.push_back(seekWidget<engine::ui::Text>(row, "message_text")->getString());
    return texts;
}

void PlazaMessageLayer::setHornLabel() { _hornCount->setString(horn::hornLabel(horn::hornsHeld())); }

void PlazaMessageLayer::onSendOutBtnClick() {
    // The text is copied at the tap, so the confirmation sends exactly what was there then, even
    // if the edit box changes meanwhile.
    const std::string text = _edit->getText();
    // The message box may outlive this dialog, so its callbacks hold a weak reference and do
    // nothing once the dialog is gone.
    core::WeakRef<PlazaMessageLayer> self(this);
    switch (horn::sendRule(horn::hornsHeld(), text, _lastSent)) {
        case horn::SendRule::NO_HORN:
            runtime::MessageBoxLayer::show(std::string(ClientString::STRING_PLAZA_MESSAGE_NO_HORN),
                                           runtime::MSGBOX_TYPE_OK_CANCEL, [self](runtime::MessageBoxLayer* box) {
                                               auto dialog = self.lock();
                                               if (dialog && box->getResult() == runtime::MSGBOX_RESULT_OK)
                                                   dialog->onBuyHornBtnClick();
                                           });
            return;
        // Silent on purpose of the rule: the text equals the one last sent, and neither a toast
        // nor a second question appears.
        case horn::SendRule::SAME_TEXT: return;
        case horn::SendRule::TOO_LONG:
            ToastLayer::show(std::string(ClientString::STRING_PLAZA_MESSAGE_STRING_LEN_LONG));
            return;
        case horn::SendRule::EMPTY: ToastLayer::show(std::string(ClientString::STRING_PLAZA_MESSAGE_MSG_EMPTY)); return;
        case horn::SendRule::CONFIRM:
            runtime::MessageBoxLayer::show(std::string(ClientString::STRING_PLAZA_MESSAGE_SEND_OUT_TIP),
                                           runtime::MSGBOX_TYPE_OK_CANCEL, [self, text](runtime::MessageBoxLayer* box) {
                                               auto dialog = self.lock();
                                               if (!dialog) return;
                                               // Only the OK button sends; any other result is just
                                               // logged as a cancel.
                                               if (box->getResult() == runtime::MSGBOX_RESULT_OK) dialog->send(text);
                                               else logEvent("horn_send_btn_cancel");
                                           });
            return;
    }
}

void PlazaMessageLayer::send(const std::string& text) {
    logEvent("horn_send_btn_clicked");
    theGameClientLibUtil->showWaitingLayer(_messagePanel, true);
    runtime::thePlazaSession->SendSpeakOverAll(text);
    // Remembered so that sendRule can recognise a repeat while the answer is still due.
    _lastSent = text;
    // A refused broadcast brings no item update: stop waiting after a while
    // and let the same text be sent again.
    stopActionByTag(kSendTimeoutTag);
    // Runs as an action of this dialog, which is why the callback can use the dialog directly.
    auto timeout = engine::Sequence::create(engine::DelayTime::create(horn::kSendTimeoutSeconds),
                                            engine::CallFunc::create([this] {
                                                GC_LOG("horn: no answer to the broadcast, stopped waiting");
                                                _lastSent.reset();
                                                theGameClientLibUtil->showWaitingLayer(_messagePanel, false);
                                            }));
    // The tag is what lets handleItemUpdate and the next send find and stop this timer, so there
    // is at most one at a time.
    timeout->setTag(kSendTimeoutTag);
    runAction(timeout);
}

// Ends the wait started by send, takes the new horn count and empties the edit box for the next
// text. Updates of other items leave all of this untouched.
void PlazaMessageLayer::handleItemUpdate(int64_t itemId) {
    if (itemId != HallConstants::ITEM_BIG_HORN) return;
    // Stopped first; otherwise the timer would later report a missing answer although one came.
    stopActionByTag(kSendTimeoutTag);
    _lastSent = std::string();
    _textCount->setVisible(false);
    theGameClientLibUtil->showWaitingLayer(_messagePanel, false);
    setHornLabel();
    _edit->setText("");
}

// The waiting layer is shared across the hall, so its mere existence proves nothing; it counts
// only when it covers this dialog's panel.
bool PlazaMessageLayer::isWaiting() const {
    engine::Node* waiting = theGameClientLibUtil->waitingLayer();
    return waiting && waiting->getParent() == _messagePanel;
}

// Serves both the buy button and the OK of the no-horn question. The details screen is created by
// name, with its arguments in a fixed order and the first left empty.
void PlazaMessageLayer::onBuyHornBtnClick() {
    logEvent("buy_horn_btn_clicked");
    runtime::ItemPrototype* prototype = runtime::theObjectMgr->FindItemPrototype(HallConstants::ITEM_BIG_HORN);
    showOnRunningScene(
        HallScene::createScreen("DetailsLayer", {core::Value(), core::Value(prototype), core::Value("tool")}));
}

void PlazaMessageLayer::onClose() {
    closeOnce(_bg, false);
}

}  // namespace hall
