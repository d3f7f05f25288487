/*
 * Shows notices from a local file and mails from the web API in one dialog with two tabs. initUI
 * builds the notice entries and keeps a template for mail rows; onEnter then subscribes to the
 * hall events through which the replies come back. Each request covers the mail panel with a
 * waiting layer that the matching reply handler takes away. Receive-all, delete-all and the
 * closing of a mail's detail all lead back to requestMailList, so the rows shown come from a fresh
 * list rather than from local edits.
 */
#include "marlinor/Hall/Mail/LayerMail.h"

#include <nlohmann/json.hpp>

#include <pugixml.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/webview/WebView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/common/XmlReader.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Mail/LayerMailDetail.h"
#include "runtime/AppDelegateBase.h"

namespace marlinor {

using engine::ui::Button;
using engine::ui::Text;
namespace E = hall::HallEventType;

namespace {

void click() { GameSoundMgr::playEffect(Utility::kClickSound); }
void toast(std::string_view text) { hall::screenServices().toast(std::string(text)); }
// Receive-all and delete-all need IsSuccess true itself (the list takes anything but false).
bool isSuccess(const core::Json& reply) {
    // The type is tested first, so a number 1 or a text "true" counts as failure and get<bool> is
    // not reached with another type.
    const core::Json& success = core::member(reply, "IsSuccess");
    return success.is_boolean() && success.get<bool>();
}

}  // namespace

void LayerMail::initUI(const core::Args&) {
    // Noted now, while the queue can still name the pop-up it is opening; onLeftScene needs the
    // answer much later.
    _fromQueue = hall::theHallEventMgr->popUpQueue().openingPopUp() == kPopUpName;
    Node* root = getRootNode();
    _tabNotice = Utility::seekChildByName<engine::ui::ImageView>(root, "imgTabNotice");
    _tabMail = Utility::seekChildByName<engine::ui::ImageView>(root, "imgTabMail");
    for (auto [tab, which] : {std::pair{_tabNotice, Tab::NOTICE}, std::pair{_tabMail, Tab::MAIL}}) {
        tab->setTouchEnabled(true);
        tab->addClickEventListener([this, tab = which](core::Ref*) {
            click();
            selectTab(tab);
        });
    }
    _mailTip = Utility::seekChildByName(root, "imgMailCountTip");
    _mailTipNum = Utility::seekChildByName<Text>(_mailTip, "numMailCount");

    _panelNotice = Utility::seekChildByName(root, "panelNotice");
    _noticeList = Utility::seekChildByName<engine::ui::ListView>(_panelNotice, "listNotice");
    _btnGo = Utility::addClickEventForChild(_panelNotice, "btnGo", [this] { onGoBtnClick(); });

    _panelMail = Utility::seekChildByName(root, "panelMail");
    _mailList = Utility::seekChildByName<engine::ui::ListView>(_panelMail, "listMail");
    _btnAllReceive = Utility::addClickEventForChild(_panelMail, "btnAllRecieve", [this] {
        click();
        // The waiting layer goes up before the request and comes down in onReceiveAll, or in
        // onExit if the dialog goes first.
        hall::theGameClientLibUtil->showWaitingLayer(_panelMail, true);
        hall::theVexoApiRequest->requestMailListReceive();
    });
    _btnAllDelete = Utility::addClickEventForChild(_panelMail, "btnAllDelete", [this] {
        click();
        hall::theGameClientLibUtil->showWaitingLayer(_panelMail, true);
        hall::theVexoApiRequest->requestMailListDetele();
    });
    _imgNoMail = Utility::seekChildByName(_panelMail, "imgNoMail");

    _notices = hall::mail::readNotices(*hall::theXml->loadFile(kNoticeFile));
    initNoticeList();
    // Hidden before the closing selectTab call, because selecting the first notice may show it
    // again. Without notices it stays hidden.
    _btnGo->setVisible(false);
    auto* row = Utility::seekChildByName<engine::ui::Widget>(_mailList, "itemExample");
    // The example row has to be cloned before the list is cleared; showMailRows makes its rows
    // from this copy.
    _rowTemplate = row->clone();
    _mailList->removeAllItems();
    // Until the first mail list arrives, the tip shows the count already in the data store.
    const int64_t count = hall::theHallDataMgr->MailCount;
    _mailTipNum->setString(std::to_string(count));
    _mailTip->setVisible(count > 0);
    _btnAllReceive->setVisible(false);
    _btnAllDelete->setVisible(false);
    _imgNoMail->setVisible(false);
    // Comes last because it uses the tabs, panels and notice entries set up above. The mail list
    // is not requested until its tab is chosen.
    selectTab(Tab::NOTICE);
}

void LayerMail::onEnter() {
    LayerBase::onEnter();
    // The handlers hold only a weak reference, so they neither keep the dialog alive nor call into
    // one that is gone.
    core::WeakRef<LayerMail> self(this);
    // Adapts a member function to a hall event whose first argument is the success flag and whose
    // second is the JSON reply.
    auto on = [this, self](int id, auto fn) {
        Utility::registerHallEvent(id, this, [self, fn](const core::Args& v) {
            if (auto layer = self.lock()) (layer.get()->*fn)(core::arg(v, 0).toBool(), core::arg(v, 1).json());
        });
    };
    on(E::EVENT_MAIL_LIST_DETAIL, &LayerMail::onMailList);
    on(E::EVENT_MAIL_LIST_RECEIVE, &LayerMail::onReceiveAll);
    on(E::EVENT_MAIL_LIST_DELETE, &LayerMail::onDeleteAll);
    // A mail received in the detail changes the list.
    Utility::registerHallEvent(E::EVENT_MAIL_ID_RECEIVE, this, [self](const core::Args&) {
        if (auto layer = self.lock()) layer->requestMailList();
    });
    // onMailList triggers this event itself, so this dialog's tip is refreshed by the same route
    // as other listeners.
    Utility::registerHallEvent(E::EVENT_UNREAD_LETTER_COUNT, this, [self](const core::Args&) {
        if (auto layer = self.lock()) layer->showUnreadTip();
    });
    // Choosing the mail tab again also requests the list, which picks up changes made while the
    // detail was open.
    Utility::registerHallEvent(E::EVENT_MAIL_DETAIL_CLOSED, this, [self](const core::Args&) {
        if (auto layer = self.lock()) layer->selectTab(Tab::MAIL);
    });
    // The date is set in the config before the write that saves it.
    hall::theConfigMgr->_lastMessageClickDate = core::theClock().localDateX();
    hall::theConfigMgr->writeStringUserConfig(hall::ConfigStringValues::CONFIG_STRING_LAST_MESSAGE_CLICK_DATE);
}

void LayerMail::onExit() {
    // A request may still be unanswered when the dialog leaves, so its waiting layer is taken down
    // here.
    hall::theGameClientLibUtil->showWaitingLayer(_panelMail, false);
    _rowTemplate = nullptr;
    LayerBase::onExit();
}

// Only a dialog the hall's daily queue opened ends its "message" entry: any
// other would mark the day's queue done or show its next entry here. The next
// entry opens once this dialog hears the hub no more.
void LayerMail::onLeftScene() {
    if (_fromQueue) {
        // Cleared before the call, so a repeated or nested call does not end the entry twice.
        _fromQueue = false;
        hall::theHallEventMgr->removePopUpHandler(kPopUpName);
    }
}

// Choosing the notice tab goes back to the first notice, even if another was selected before.
// Choosing the mail tab requests a new list each time, also when that tab is already shown.
void LayerMail::selectTab(Tab tab) {
    if (tab == Tab::NOTICE) {
        if (!_noticeEntries.empty()) selectNotice(0);
    } else {
        requestMailList();
    }
    _tabNotice->loadTexture(tab == Tab::NOTICE ? kSelectedTab : kNormalTab);
    _tabMail->loadTexture(tab == Tab::MAIL ? kSelectedTab : kNormalTab);
    _panelNotice->setVisible(tab == Tab::NOTICE);
    _panelMail->setVisible(tab == Tab::MAIL);
}

// ---- notices ----

void LayerMail::initNoticeList() {
    // The list's first entry is the model of every entry.
    engine::ui::Widget* model = _noticeList->getItem(0);
    // The model is cloned before the list is cleared. An empty layout list gives no model, and
    // then no entries are built and selectTab selects nothing.
    core::RefPtr<engine::ui::Widget> entryModel = model ? model->clone() : nullptr;
    _noticeList->removeAllItems();
    if (!entryModel) return;
    for (size_t i = 0; i < _notices.size(); ++i) {
        auto entry = entryModel->clone();
        entry->setTag(static_cast<int>(_notices[i].id));
        auto* button = dynamic_cast<Button*>(entry.get());
        if (button) {
            button->setTitleText(_notices[i].title());
            button->setTitleColor(kCaptionColor);
        }
        entry->addClickEventListener([this, i](core::Ref*) {
            click();
            selectNotice(i);
        });
        _noticeList->pushBackCustomItem(entry);
        // Pushed even when the cast gave null, so that _noticeEntries and _notices keep the same
        // indexes; selectNotice checks for null before using an entry.
        _noticeEntries.push_back(button);
    }
}

// Moves the selection to one notice and fills the text fields from it. An index out of range or
// the id already selected changes nothing.
void LayerMail::selectNotice(size_t index) {
    if (index >= _notices.size()) return;
    const hall::mail::Notice& notice = _notices[index];
    if (_selectedNotice && *_selectedNotice == notice.id) return;
    // The selected entry is kept disabled so it cannot be clicked again; the previous one has to
    // be enabled here or it would stay unclickable.
    if (_selectedIndex && _noticeEntries[*_selectedIndex]) {
        _noticeEntries[*_selectedIndex]->setEnabled(true);
        _noticeEntries[*_selectedIndex]->setTitleColor(kCaptionColor);
    }
    if (Button* entry = _noticeEntries[index]) {
        entry->setEnabled(false);
        entry->setTitleColor(kSelectedCaptionColor);
    }
    _selectedNotice = notice.id;
    _selectedIndex = index;
    Utility::seekChildByName<Text>(_panelNotice, "textNoticeName")->setString(notice.name);
    Utility::seekChildByName<Text>(_panelNotice, "textNoticeInfo")->setString(notice.info);
    Utility::seekChildByName<Text>(_panelNotice, "textNoticeTime")->setString(notice.timeText);
    // The button shows only for a notice with a link, and onGoBtnClick tests for the link again
    // before using it.
    _btnGo->setVisible(notice.url.has_value());
}

void LayerMail::onGoBtnClick() {
    click();
    if (!_selectedIndex || !_notices[*_selectedIndex].url) return;
    // A link named by a file opens only on an https address of an allowed host.
    const std::string& url = *_notices[*_selectedIndex].url;
    if (!engine::ui::WebView::isAllowedUrl(url)) {
        GC_WARN("LayerMail: notice link not opened (not https on an allowed host)");
        return;
    }
    const std::string link = hall::mail::fillNoticeLink(url);
    // An empty result of the filling means there is nothing to open, so the click ends without a
    // message.
    if (link.empty()) return;
    if (engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS)
        runtime::theAppDelegateBase->openWebDlg(link, hall::ConfigWebDlgType::WUIWEBDLG_TYPE_NORMAL);
    else
        hall::screenServices().openWebView(*this, link);
}

// ---- mail ----

void LayerMail::requestMailList() {
    hall::theGameClientLibUtil->showWaitingLayer(_panelMail, true);
    hall::theVexoApiRequest->requestMailListDetail();
}

// Replaces the rows with those of the reply. The optional separates a failed or refused reply,
// which has no rows value, from a valid list that happens to be empty: the first leaves the counts
// alone, the second still stores its count.
void LayerMail::onMailList(bool ok, const core::Json& reply) {
    hall::theGameClientLibUtil->showWaitingLayer(_panelMail, false);
    _mailList->removeAllItems();
    std::optional<std::vector<hall::mail::MailRow>> rows;
    if (ok) rows = hall::mail::listLobbyMails(reply, core::theClock().epochSeconds());
    if (!rows) {
        // Refused or failed: no toast, and the counts stay as they were.
        showNoMail();
        return;
    }
    const int64_t unread = hall::mail::unreadCount(*rows);
    // Both counts are set before the event is triggered, because showUnreadTip reads the config
    // value as soon as it hears the event.
    hall::theConfigMgr->_unreadLetterCount = unread;
    hall::theHallDataMgr->MailCount = unread;
    Utility::triggerHallEvent(E::EVENT_UNREAD_LETTER_COUNT);
    hall::theConfigMgr->writeIntUserConfig(hall::ConfigUInt32Values::CONFIG_UINT32_UNREADLETTER_COUNT);
    if (rows->empty()) {
        showNoMail();
        return;
    }
    showMailRows(*rows);
}

// Adds one clone of the template per mail, in the order given. The list must already be empty, as
// onMailList leaves it, since nothing is cleared here.
void LayerMail::showMailRows(const std::vector<hall::mail::MailRow>& rows) {
    for (const hall::mail::MailRow& r : rows) {
        auto row = _rowTemplate->clone();
        row->setVisible(true);
        Utility::seekChildByName<Text>(row.get(), "textMailTitle")->setString(r.title);
        Utility::seekChildByName<Text>(row.get(), "textMailBody")->setString(r.content);
        Utility::seekChildByName<Text>(row.get(), "textMailTime")->setString(r.time);
        auto* left = Utility::seekChildByName<Text>(row.get(), "textMailLeft");
        left->setString(r.left.text);
        // The colour constant has three channels, so full opacity is added. Other rows keep the
        // template's colour.
        if (r.left.red) left->setTextColor({kRed.r, kRed.g, kRed.b, 255});
        Utility::seekChildByName(row.get(), "imgMailTip")->setVisible(!r.readLook);
        auto* bg = Utility::seekChildByName<engine::ui::ImageView>(row.get(), "imgMailBg");
        bg->setTouchEnabled(true);
        // The listener keeps its own copy of the mail, because the rows vector is gone once
        // onMailList returns.
        core::Json record = r.mail;
        bg->addClickEventListener([record](core::Ref*) {
            click();
            LayerMailDetail::open(record);
        });
        _mailList->pushBackCustomItem(row);
    }
    // Undoes what showNoMail hid, so a filled list after an empty or failed one becomes visible
    // again with its buttons.
    _imgNoMail->setVisible(false);
    _btnAllReceive->setVisible(true);
    _btnAllDelete->setVisible(true);
    _mailList->setVisible(true);
}

void LayerMail::showNoMail() {
    _imgNoMail->setVisible(true);
    _btnAllReceive->setVisible(false);
    _btnAllDelete->setVisible(false);
    _mailList->setVisible(false);
}

void LayerMail::showUnreadTip() {
    const int64_t count = hall::theConfigMgr->_unreadLetterCount;
    _mailTipNum->setString(std::to_string(count));
    _mailTip->setVisible(count > 0);
}

// Takes the waiting layer down, and requestMailList puts it straight back up for the new list. The
// list is requested whatever the outcome. A failed call stays silent, a refusal shows the server's
// message if there is one, and a success shows the gathered rewards.
void LayerMail::onReceiveAll(bool ok, const core::Json& reply) {
    hall::theGameClientLibUtil->showWaitingLayer(_panelMail, false);
    requestMailList();
    if (!ok) return;
    const core::Json& attachment = core::member(reply, "Attachment");
    if (isSuccess(reply)) {
        if (!attachment.is_object()) return;
        const hall::RewardList gathered = hall::mail::collectAllRewards(attachment);
        // Success with an attachment object but no rewards in it gets a toast instead of an empty
        // reward pop-up.
        if (gathered.empty()) {
            toast(hall::ClientString::STRING_MAIL_NO_RECEIVED);
            return;
        }
        LayerShowReward::showRewards(mailRewardEntries(gathered));
        return;
    }
    const std::string message = core::jsonText(core::member(reply, "Message"));
    if (!message.empty()) toast(message);
}

// Unlike receive-all, this ends in a toast each time: the success text, the server's message when
// an answered request was refused, or the general failure text when the call failed or the refusal
// has no message.
void LayerMail::onDeleteAll(bool ok, const core::Json& reply) {
    hall::theGameClientLibUtil->showWaitingLayer(_panelMail, false);
    const std::string message = core::jsonText(core::member(reply, "Message"));
    if (ok && isSuccess(reply))
        toast(hall::ClientString::STRING_MAIL_DELETE_SUCCESS);
    else if (ok && !message.empty())
        toast(message);
    else
        toast(hall::ClientString::STRING_MAIL_DELETE_FAIL);
    requestMailList();
}

}  // namespace marlinor
