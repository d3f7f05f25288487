/*
 * Builds a dialog of two pages in one layout and switches between them by visibility. Notices are
 * read once, at creation, into a vector whose indexes the entry buttons share. Mail is never kept:
 * each visit to the mail page sends a request, and the answer comes back as a hub event whose
 * handler rebuilds the rows from nothing. A waiting layer over the mail panel goes up with each
 * request and comes down in the matching handler or on closing. Collect all, delete all and a
 * closed mail detail end in a fresh request, so the rows follow the server's state and are not
 * patched locally.
 */
#include "hall/uibehave_3/ui/social/MessageLayer.h"

#include <nlohmann/json.hpp>

#include <pugixml.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/XmlReader.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/social/MailDetailLayer.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"

namespace hall {

using engine::layout::seekOptionalWidget;
using engine::layout::seekWidget;
using engine::ui::Button;
using engine::ui::Text;
namespace E = HallEventType;

namespace {

void toast(std::string_view text) { ToastLayer::show(std::string(text)); }

}  // namespace

// The widget members are plain pointers into the loaded layout and own nothing; the two templates
// are the exception and are held by reference.
void MessageLayer::onCreate(const core::Args&) {
    // Noted at creation, while the queue can still name the pop-up it is opening; onLeftScene uses
    // the answer much later.
    _fromQueue = theHallEventMgr->popUpQueue().openingPopUp() == kPopUpName;
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "message_layer_bg");
    closeOnTouchOutside(_bg);
    seekWidget<engine::ui::Widget>(_bg, "back_btn")
        ->addTouchEventListener([this](core::Ref*, engine::ui::Widget::TouchEventType type) {
            // The listener hears every phase of a touch, so closing is tied to the finger being
            // lifted.
            if (type == engine::ui::Widget::TouchEventType::ENDED) onClose();
        });
    auto* noticeTab = seekWidget<engine::ui::Widget>(_bg, "system_msg_label");
    auto* mailTab = seekWidget<engine::ui::Widget>(_bg, "game_msg_label");
    // The tabs are label widgets, so touch is switched on explicitly for the click listeners below
    // to fire.
    noticeTab->setTouchEnabled(true);
    mailTab->setTouchEnabled(true);
    noticeTab->addClickEventListener([this](core::Ref*) { onPageBtnClick(Page::NOTICE); });
    mailTab->addClickEventListener([this](core::Ref*) { onPageBtnClick(Page::MAIL); });
    _noticeMarker = seekWidget<engine::Node>(_bg, "system_msg_btn");
    _mailMarker = seekWidget<engine::Node>(_bg, "game_msg_btn");
    // The mail tab's badge is in the layout; nothing of this dialog shows it.
    if (auto* badge = seekOptionalWidget<engine::Node>(_bg, "tip_flag_img")) badge->setVisible(false);

    _noticePanel = seekWidget<engine::Node>(_bg, "system_message_panel");
    _noticeList = seekWidget<engine::ui::ListView>(_noticePanel, "msg_list");
    _goBtn = seekWidget<Button>(_noticePanel, "btn_ok");
    // One listener serves all notices, because the handler looks up the selected notice at the
    // time of the click.
    _goBtn->addClickEventListener([this](core::Ref*) { onNoticeLinkClick(); });

    _mailPanel = seekWidget<engine::Node>(_bg, "game_message_panel");
    _mailList = seekWidget<engine::ui::ScrollView>(_mailPanel, "mail_list");
    _noMail = seekWidget<engine::Node>(_mailPanel, "mail_no_tips");
    _mailButtons = seekWidget<engine::Node>(_mailPanel, "mail_btn_panel");
    seekWidget<Button>(_mailButtons, "receive_btn")->addClickEventListener([this](core::Ref*) {
        theAudioMgr->playClick();
        // The waiting layer goes up before the request; handleReceiveAll takes it down whatever
        // the outcome.
        theGameClientLibUtil->showWaitingLayer(_mailPanel, true);
        theVexoApiRequest->requestMailListReceive();
    });
    seekWidget<Button>(_mailButtons, "delete_btn")->addClickEventListener([this](core::Ref*) {
        theAudioMgr->playClick();
        theGameClientLibUtil->showWaitingLayer(_mailPanel, true);
        theVexoApiRequest->requestMailListDetele();
    });

    // The notices must be in place before the list is built, since each entry is tied to its
    // notice by index.
    _notices = mail::readNotices(*theXml->loadFile(kNoticeFile));
    initSystemMsgList();

    // The example row is a child of the list, so it is cloned before the clear below removes it.
    _rowTemplate = seekWidget<engine::ui::Widget>(_mailList, "item_example")->clone();
    _mailList->removeAllChildren();
    // What depends on a reply or a selection starts hidden: the rows' buttons and the empty tip
    // wait for handleMailList or showNoMail, the link button for selectNotice.
    _mailButtons->setVisible(false);
    _noMail->setVisible(false);
    _goBtn->setVisible(false);
    // This sends the first list request while the dialog is still being created. The handler for
    // its answer is registered in onEnter, so the answer has to arrive after that.
    onPageBtnClick(Page::MAIL);
}

void MessageLayer::onEnter() {
    DialogBase::onEnter();
    // The three reply events share one argument order: first whether the request went through,
    // then the reply's JSON.
    theHallEventMgr->registerUiHandler(E::EVENT_MAIL_LIST_DETAIL, this, [this](const core::Args& v) {
        handleMailList(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    theHallEventMgr->registerUiHandler(E::EVENT_MAIL_LIST_RECEIVE, this, [this](const core::Args& v) {
        handleReceiveAll(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    theHallEventMgr->registerUiHandler(E::EVENT_MAIL_LIST_DELETE, this, [this](const core::Args& v) {
        handleDeleteAll(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    // Opening a mail can change its read or collected state, so the list is fetched again when the
    // detail closes. Going through the page switch also brings the mail page back to the front.
    theHallEventMgr->registerUiHandler(E::EVENT_MAIL_DETAIL_CLOSED, this,
                                       [this](const core::Args&) { onPageBtnClick(Page::MAIL); });
    showEnterAnimation(_bg);
    // The write call names only the setting and passes no value, so the field is set first.
    theConfigMgr->_lastMessageClickDate = core::theClock().localDateX();
    theConfigMgr->writeStringUserConfig(ConfigStringValues::CONFIG_STRING_LAST_MESSAGE_CLICK_DATE);
}

// Once the templates are dropped no more rows can be built: showMailRows clones _rowTemplate
// without a null check.
void MessageLayer::onExit() {
    _rowTemplate = nullptr;
    _noticeTemplate = nullptr;
    DialogBase::onExit();
}

// The queue's next pop-up opens once this dialog hears the hub no more.
void MessageLayer::onLeftScene() {
    if (_fromQueue) {
        // Cleared before the call, so a repeated onLeftScene cannot move the queue on twice.
        _fromQueue = false;
        theHallEventMgr->removePopUpHandler(kPopUpName);
    }
}

// Choosing the mail page costs a request every time, even when it is already in front; choosing
// the notice page goes back to the first notice.
void MessageLayer::onPageBtnClick(Page page) {
    theAudioMgr->playClick();
    if (page == Page::NOTICE) {
        // With no entries nothing is selected, and the link button keeps its hidden state from
        // onCreate.
        if (!_noticeEntries.empty()) selectNotice(0);
    } else {
        requestNewMailList();
    }
    _noticeMarker->setVisible(page == Page::NOTICE);
    _noticePanel->setVisible(page == Page::NOTICE);
    _mailMarker->setVisible(page == Page::MAIL);
    _mailPanel->setVisible(page == Page::MAIL);
}

// ---- notices ----

void MessageLayer::initSystemMsgList() {
    // The list's first item is the entry model.
    if (auto* first = _noticeList->getItem(0)) _noticeTemplate = first->clone();
    // The model has been cloned by now; clearing first would have removed it along with the other
    // items.
    _noticeList->removeAllItems();
    // Without a model _noticeEntries stays empty, which onPageBtnClick reads as nothing to select.
    if (!_noticeTemplate) return;
    for (size_t i = 0; i < _notices.size(); ++i) {
        auto entry = _noticeTemplate->clone();
        auto* button = dynamic_cast<Button*>(entry.get());
        entry->setTag(static_cast<int>(_notices[i].id));
        if (button) button->setTitleText(_notices[i].title());
        // The index is captured by value and stays valid because _notices is not changed after
        // onCreate.
        entry->addClickEventListener([this, i](core::Ref*) { selectNotice(i); });
        _noticeList->pushBackCustomItem(entry);
        // Pushed even when the clone is no button and the pointer is null, so that entry i still
        // belongs to notice i. That is why selectNotice tests the pointers before use.
        _noticeEntries.push_back(button);
    }
}

// Marks the chosen entry by disabling its button and enabling the previous one, so at most one
// entry is disabled at a time.
void MessageLayer::selectNotice(size_t index) {
    theAudioMgr->playClick();
    if (index >= _notices.size()) return;
    const mail::Notice& notice = _notices[index];
    // Reached, for example, when the notice tab is tapped while the first notice is already shown:
    // index 0 is asked for again and nothing needs redrawing.
    if (_selected && *_selected == notice.id) return;
    if (_selectedIndex && _noticeEntries[*_selectedIndex]) _noticeEntries[*_selectedIndex]->setEnabled(true);
    if (_noticeEntries[index]) _noticeEntries[index]->setEnabled(false);
    _selected = notice.id;
    _selectedIndex = index;
    seekWidget<Text>(_noticePanel, "name_text")->setString(notice.name);
    seekWidget<Text>(_noticePanel, "info_text")->setString(notice.info);
    seekWidget<Text>(_noticePanel, "time_text")->setString(notice.timeText);
    _goBtn->setVisible(notice.url.has_value());
}

void MessageLayer::onNoticeLinkClick() {
    theAudioMgr->playClick();
    // The selection and its link are tested again here, so the handler does not rely on the button
    // having been hidden.
    if (!_selectedIndex || !_notices[*_selectedIndex].url) return;
    const std::string link = mail::fillNoticeLink(*_notices[*_selectedIndex].url);
    if (link.empty()) return;
    WebViewLayer::openPage(*this, link, ConfigWebDlgType::WUIWEBDLG_TYPE_NORMAL);
}

// ---- mail ----

void MessageLayer::requestNewMailList() {
    theGameClientLibUtil->showWaitingLayer(_mailPanel, true);
    theVexoApiRequest->requestMailListDetail();
}

void MessageLayer::handleMailList(bool ok, const core::Json& reply) {
    theGameClientLibUtil->showWaitingLayer(_mailPanel, false);
    // Cleared before the reply is judged, so a failed request does not leave old rows behind the
    // empty tip.
    _mailList->removeAllChildren();
    // No value means the request failed or its reply gave no list; an empty vector means there is
    // no mail. Both show the same tip, but only the second updates the counters below.
    std::optional<std::vector<mail::MailRow>> rows;
    if (ok) rows = mail::listMails(reply, core::theClock().epochSeconds());
    if (!rows) {
        showNoMail();
        return;
    }
    const int64_t unread = mail::unreadCount(*rows);
    const int64_t before = theHallDataMgr->MailCount;
    // Needs the unread number saved from the previous list, so it has to run before
    // _unreadLetterCount is overwritten.
    theHallDataMgr->MailCount = mail::lowerMailCount(before, theConfigMgr->_unreadLetterCount, unread);
    // Listeners are told only when the total really changed, so reloading an unchanged list stays
    // silent.
    if (theHallDataMgr->MailCount != before) theHallEventMgr->sendUiHandler(E::EVENT_UNREAD_LETTER_COUNT);
    theConfigMgr->_unreadLetterCount = unread;
    theConfigMgr->writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_UNREADLETTER_COUNT);
    if (rows->empty()) {
        showNoMail();
        return;
    }
    showMailRows(*rows);
}

void MessageLayer::showMailRows(const std::vector<mail::MailRow>& rows) {
    for (const mail::MailRow& r : rows) {
        auto row = _rowTemplate->clone();
        row->setVisible(true);
        seekWidget<Text>(row.get(), "mail_title_text")->setString(r.title);
        seekWidget<Text>(row.get(), "mail_time_text")->setString(r.time);
        auto* left = seekWidget<Text>(row.get(), "mail_deltime_text");
        left->setString(r.left.text);
        if (r.left.red) left->setTextColor(kRed);
        seekWidget<Text>(row.get(), "mail_content_text")->setString(r.content);
        auto* bg = seekWidget<engine::ui::ImageView>(row.get(), "mail_bg_image");
        if (r.readLook) {
            seekWidget<engine::Node>(row.get(), "mail_tip")->setVisible(false);
            bg->loadTexture(kReadBackground);
            seekWidget<engine::ui::ImageView>(row.get(), "mail_customface")->loadTexture(kReadFace);
        }
        bg->setTouchEnabled(true);
        // The listener keeps its own copy of the mail record, because the rows vector is local to
        // handleMailList and is gone by the time of a tap.
        core::Json record = r.mail;
        bg->addClickEventListener([record](core::Ref*) {
            theAudioMgr->playClick();
            showOnRunningScene(MailDetailLayer::create(record));
        });
        _mailList->addChild(row);
    }
    _noMail->setVisible(false);
    _mailButtons->setVisible(true);
    _mailList->setVisible(true);
    // Aligned last, when all rows are children of the list and it is visible again.
    engine::ui::alignGrid(_mailList, theGameClientLibUtil->averageRows(_rowTemplate.get(), 1));
}

void MessageLayer::showNoMail() {
    _noMail->setVisible(true);
    _mailButtons->setVisible(false);
    _mailList->setVisible(false);
}

// Asks for the new list first, ahead of the early returns, so every outcome refreshes it. The
// waiting layer therefore goes down and straight up again.
void MessageLayer::handleReceiveAll(bool ok, const core::Json& reply) {
    theGameClientLibUtil->showWaitingLayer(_mailPanel, false);
    requestNewMailList();
    const bool success = ok && core::jsonTruthy(core::member(reply, "IsSuccess"));
    const core::Json& attachment = core::member(reply, "Attachment");
    if (success && attachment.is_object()) {
        RewardList rewards = mail::collectAllRewards(attachment);
        // The server agreed but the attachments held nothing to hand out, so a toast replaces an
        // empty reward pop-up.
        if (rewards.empty()) {
            toast(ClientString::STRING_MAIL_NO_RECEIVED);
            return;
        }
        showRewards(rewards);
        return;
    }
    const std::string message = core::jsonText(core::member(reply, "Message"));
    // The server's own words are used only when the request went through and was turned down; a
    // request that failed gets the general text.
    if (ok && !success && !message.empty()) {
        ToastLayer::show(message);
        return;
    }
    toast(ClientString::STRING_GET_MAIL_ATTACH_FAILED);
}

// Tells the result first and reloads last. There is no early return, so the reload follows success
// and failure alike.
void MessageLayer::handleDeleteAll(bool ok, const core::Json& reply) {
    theGameClientLibUtil->showWaitingLayer(_mailPanel, false);
    const std::string message = core::jsonText(core::member(reply, "Message"));
    if (ok && core::jsonTruthy(core::member(reply, "IsSuccess"))) toast(ClientString::STRING_MAIL_DELETE_SUCCESS);
    else if (!message.empty()) ToastLayer::show(message);
    else toast(ClientString::STRING_MAIL_DELETE_FAIL);
    requestNewMailList();
}

// ---- closing ----

void MessageLayer::onClose() {
    // The waiting layer belongs to the shared utility, not to this dialog, so one still up for an
    // unanswered request is taken down here.
    theGameClientLibUtil->showWaitingLayer(_mailPanel, false);
    closeOnce(_bg);
}

}  // namespace hall
