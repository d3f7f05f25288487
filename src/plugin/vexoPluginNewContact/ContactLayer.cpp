/*
 * Shows friends, friend requests and mail as one list of text rows, rebuilt whole by refresh()
 * whenever one of its sources changes. Friends are read from the player's own data and requests
 * from the hall's shared data, so only the mail is kept in the dialog. Entering the scene
 * registers the handlers and then asks for fresh contacts and mail. Agreeing to a request changes
 * the shared waiting list, which the dialog reads again when it redraws and when it closes.
 */
#include "plugin/vexoPluginNewContact/ContactLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/Contact.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"

namespace hall {

using engine::layout::seekWidget;

namespace {

// The waiting friend requests the hub keeps.
const core::Json& requests() {
    // A lasting empty array lets callers loop over the returned reference even when there is no
    // list, or it is not an array.
    static const core::Json none = core::Json::array();
    const auto& list = theHallDataMgr->verifyContacts;
    return list && list->is_array() ? *list : none;
}

// Whom a mail is from: a friend by name, anyone else by number.
std::string senderName(int64_t id) {
    const auto& contacts = runtime::theMyself->GetContacts();
    auto it = contacts.find(id);
    // An id that is unknown, or listed with a null contact, is shown by number: 12 becomes "玩家12".
    return it != contacts.end() && it->second ? it->second->GetNickname() : "玩家" + std::to_string(id);
}

}  // namespace

core::RefPtr<ContactLayer> ContactLayer::create() { return DialogBase::create<ContactLayer>(); }

void ContactLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    _list = seekWidget<engine::ui::ListView>(_bg, "contact_list");
    _empty = seekWidget<engine::ui::Text>(_bg, "empty_text");
    // The layout's first row serves as the template. It is cloned before the list is emptied, and
    // _rowModel keeps the clone for later rows.
    if (auto* row = _list->getItem(0)) {
        _rowModel = row->clone();
        _list->setItemModel(_rowModel.get());
    }
    _list->removeAllItems();
    seekWidget<engine::ui::Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    // Contacts and requests already at hand show at once; mail rows follow with the answer asked
    // for in onEnter().
    refresh();
}

void ContactLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
    // The handlers hold the dialog weakly, so an event that comes after it is gone does nothing.
    core::WeakRef<ContactLayer> self(this);
    auto again = [self](const core::Args&) {
        if (auto dialog = self.lock()) dialog->refresh();
    };
    for (int event : {HallEventType::EVENT_CONTACT_USER_UPDATE, HallEventType::EVENT_CONTACT_USER_REMOVE,
                      HallEventType::EVENT_CONTACT_USER_VERIFY})
        theHallEventMgr->registerUiHandler(event, this, again);
    theMicroServiceApi->registerEventHandler(MicroServiceApi::EVENT_MAIL_LIST_DETAIL, this, [self](const core::Args& v) {
        auto dialog = self.lock();
        if (!dialog) return;
        const core::Json& mails = core::member(core::arg(v, 1).json(), "data");
        // Anything but an array becomes an empty one, since refresh() and onClose() treat _mails
        // as a list.
        dialog->_mails = mails.is_array() ? mails : core::Json::array();
        dialog->refresh();
    });
    // Sent only after the handlers are in place, so that no answer is missed.
    runtime::thePlazaSession->SendQueryContacts();
    theMicroServiceApi->requestMailListDetail(core::Value(kContactMailType));
}

void ContactLayer::onExit() {
    theMicroServiceApi->removeEventHandler(this);
    DialogBase::onExit();
}

// The callback runs before the closing starts, and only if one was set. Friends alone never
// trigger it.
void ContactLayer::onClose() {
    // Requests or mail still waiting keep the button's red dot.
    if (_tipCallback && (!requests().empty() || !_mails.empty())) _tipCallback();
    closeOnce(_bg);
}

void ContactLayer::refresh() {
    _list->removeAllItems();
    for (const auto& [id, contact] : runtime::theMyself->GetContacts())
        if (contact) addRow("好友  " + contact->GetNickname() + (contact->IsOnLine() ? "  在线" : "  离线"));
    for (const core::Json& request : requests()) {
        const int64_t id = core::jsonInt(core::member(request, "userId"));
        const std::string text = core::jsonText(core::member(request, "verifyText"));
        // A request without a name falls back to senderName(), and the colon is left out when
        // there is no message. The id is captured by value, as the request may have left the list
        // before the tap.
        addRow("申请  " + core::jsonText(core::member(request, "name"), senderName(id)) + (text.empty() ? "" : "：" + text),
               [this, id] { agree(id); });
    }
    for (const core::Json& mail : _mails)
        addRow("留言  " + senderName(core::jsonInt(core::member(mail, "sender_id"))) + "：" +
               core::jsonText(core::member(mail, "mail_body")));
    _empty->setVisible(_list->getItemCount() == 0);
}

void ContactLayer::addRow(const std::string& text, std::function<void()> agree) {
    // Without a template row there is nothing to clone, so the list stays empty.
    if (!_rowModel) return;
    _list->pushBackDefaultItem();
    auto* row = _list->getItem(static_cast<int>(_list->getItemCount()) - 1);
    seekWidget<engine::ui::Text>(row, "row_text")->setString(text);
    auto* button = seekWidget<engine::ui::Button>(row, "agree_btn");
    // The button shows only on rows given an action, which are the friend requests.
    button->setVisible(static_cast<bool>(agree));
    if (agree) button->addClickEventListener([agree](core::Ref*) { agree(); });
}

void ContactLayer::agree(int64_t userId) {
    theAudioMgr->playClick();
    runtime::thePlazaSession->SendAddFriendAnswer(userId, kAgree);
    // The request is answered: it leaves the waiting list; the friend list follows the plaza.
    if (auto& list = theHallDataMgr->verifyContacts; list && list->is_array()) {
        // Builds a new list instead of erasing inside the loop, and drops every request of this
        // user: agreeing to 5 in [5, 7, 5] leaves [7].
        core::Json kept = core::Json::array();
        for (const core::Json& r : *list)
            if (core::jsonInt(core::member(r, "userId")) != userId) kept.push_back(r);
        *list = kept;
    }
    refresh();
}

// Reads the texts back from the widgets, so the result is what is on display, not what the sources
// hold now.
std::vector<std::string> ContactLayer::rowTexts() const {
    std::vector<std::string> out;
    for (auto* row : _list->getItems()) out.push_back(seekWidget<engine::ui::Text>(row, "row_text")->getString());
    return out;
}

}  // namespace hall
