/*
 * Runs one screen in two modes, chosen in initData by comparing the shown user's id with the
 * player's. On the own board, fetched mails are merged into a shared list, saved on the device,
 * drawn, and then completed with sender names as search answers arrive. On a friend's board, a
 * sent text is drawn only once the hall event for it comes back. Both lists live in HallDataMgr,
 * so they outlast the layer, and each change ends in a full redraw from them.
 */
#include "marlinor/Hall/Friends/LayerMsgBoard.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleMicroServiceApi.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Friends/LayerMessageDetail.h"
#include "marlinor/Hall/Friends/LayerUserInfo.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Contact.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using namespace engine;
namespace E = hall::HallEventType;
namespace CS = hall::ClientString;

namespace {

constexpr int kSearchById = 1;

void toast(std::string_view text) { hall::screenServices().toast(std::string(text)); }

// Strips blanks at both ends: " hi " has its first kept character at 1 and its last at 2, so
// substr(1, 2) gives "hi". All-blank text returns early because substr from npos would throw.
std::string trimmed(const std::string& text) {
    const auto b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

std::string today() { return core::theClock().dateText("%Y-%m-%d"); }

}  // namespace

// The user id in the key keeps accounts on one device apart; id 42 uses "ContactBoard42".
std::string LayerMsgBoard::keptKey() { return "ContactBoard" + std::to_string(runtime::theMyself->GetId()); }

// Caps both the received list and each friend's list, at 50 when the configuration gives no value.
int64_t LayerMsgBoard::limit() const { return hall::theConfigMgr->_contactMaxShowMsgCount.value_or(50); }

// Accepts the player object or a contact; with neither, the id stays 0 and the nickname empty.
void LayerMsgBoard::initData(const core::Args& args) {
    const core::Value& user = core::arg(args, 0);
    if (auto* me = user.as<runtime::Myself>()) {
        _userId = me->GetId();
        _nickname = me->GetNickname();
    } else if (auto* c = user.as<runtime::Contact>()) {
        _userId = c->GetId();
        _nickname = c->GetNickname();
    }
    // Decided by id and not by type, so a Contact carrying the player's own id also opens the own
    // board.
    _own = _userId == runtime::theMyself->GetId();
    if (auto* cb = core::arg(args, 1).as<LobbyCallback>()) _callback = cb;
}

void LayerMsgBoard::initUI(const core::Args&) {
    Node* root = _rootNode.get();
    Utility::setLabelText(Utility::seekChildByName(root, "textTitle"), _nickname + "的留言板");
    _list = Utility::seekChildByName<ui::ListView>(root, "listMsg");
    // The row designed in the layout is the template for every message, so it must be cloned
    // before the list is cleared.
    _rowModel = _list->getItem(0)->clone();
    _list->removeAllItems();
    auto* field = Utility::seekChildByName<ui::TextField>(root, "textFieldMsg");
    _input = Utility::replaceTextFieldByEditBox(field, 50, static_cast<int>(ui::EditBox::InputMode::SINGLE_LINE));
    _input->setName("editMsg");
    _input->registerScriptEditBoxHandler([](const std::string& event, ui::EditBox* box) {
        // The tip is real text in the box, not a placeholder, so it has to be removed when editing
        // starts; onSend also refuses it as a message.
        if (event == "began" && box->getText() == CS::STRING_CONTACT_DEFAULT_MSG_TIP) box->setText("");
    });
    Utility::addClickEventForChild(root, "btnSend", [this] { onSend(); });
    // The board's own ask: the list the mail detail asks for again is not opened.
    Utility::addClickEventForChild(root, "btnFriendMail", [this] {
        theSunvaleApiEventMgr->requestFriendMail(hall::askerReply<bool, const core::Value&>(
            this, [this](bool ok, const core::Value& reply) { onFriendMail(ok, reply.json()); }));
    });
    Utility::seekChildByName(root, "panelInput")->setVisible(!_own);
    Utility::seekChildByName(root, "btnFriendMail")->setVisible(_own);
}

// Returns the shared list by reference, so edits by callers change what HallDataMgr holds. The
// device copy is parsed only while the store is missing or not an array, and unreadable text
// counts as an empty list.
core::Json& LayerMsgBoard::received() {
    auto& store = hall::theHallDataMgr->contactMsgForSelf;
    if (!store || !store->is_array()) {
        // What an earlier session kept on this device.
        auto kept = core::parseJson(UserDefault::getInstance()->getStringForKey(keptKey(), "[]"));
        store = std::make_shared<core::Json>(kept && kept->is_array() ? *kept : core::Json::array());
    }
    return *store;
}

core::Json& LayerMsgBoard::leftForFriend() {
    auto& store = hall::theHallDataMgr->contactMsgForOther;
    if (!store || !store->is_object()) store = std::make_shared<core::Json>(core::Json::object());
    // Indexing by id creates a null entry for a new friend, which the next check turns into an
    // array. LayerUserInfo erases the same key when the friend is deleted.
    core::Json& list = (*store)[std::to_string(_userId)];
    if (!list.is_array()) list = core::Json::array();
    return list;
}

void LayerMsgBoard::onEnter() {
    LayerBase::onEnter();
    Utility::registerHallEvent(E::EVENT_USER_SEARCH_USER, this, [this](const core::Args& v) { onSearchAnswer(core::arg(v, 0).json()); });
    Utility::registerHallEvent(E::EVENT_UPDATE_MSG_BOARD, this, [this](const core::Args&) {
        // A friend's board has no mails to refresh, so it ignores this event.
        if (!_own) return;
        theSunvaleMicroServiceApi->requestMailListDetail(kBoardMailType);
        if (_callback) (*_callback)();
    });
    Utility::registerHallEvent(E::EVENT_USER_CONTACT_MESSAGE, this, [this](const core::Args& v) {
        // The first argument is the id the message concerns; events for other users must not land
        // in this friend's list.
        if (core::arg(v, 0).toInt() == _userId) onMessageLeft(core::arg(v, 1).toText());
    });
    if (_own) {
        // The handler is registered before the request so that the answer has somewhere to go.
        theSunvaleMicroServiceApi->registerEventHandler(
            SunvaleMicroServiceApi::EVENT_MAIL_LIST_DETAIL, this,
            [this](const core::Args& v) { onMailList(core::arg(v, 0).toBool(), core::arg(v, 1).json()); });
        theSunvaleMicroServiceApi->requestMailListDetail(kBoardMailType);
        // Draws the messages already held, so the board isn't blank while the request is running.
        showOwnList();
    } else {
        _input->setText(std::string(CS::STRING_CONTACT_DEFAULT_MSG_TIP));
        showFriendList();
    }
}

void LayerMsgBoard::onExit() {
    // Uses the same key as the schedule call in onSend; both must change together.
    unschedule("boardCooldown");
    theSunvaleMicroServiceApi->removeEventHandler(this);
    LayerBase::onExit();
}

void LayerMsgBoard::onHideEnd() {
    if (_callback) (*_callback)();
}

// ---- own board ----

void LayerMsgBoard::onMailList(bool ok, const core::Json& data) {
    // Hidden before the checks so that a failed answer also ends the waiting display.
    runtime::WaitingLayer::show(false);
    if (!ok) {
        toast(CS::STRING_CONTACT_GET_MY_LEAVEMSG_FAILED);
        return;
    }
    if (!data.is_object() || !core::jsonTruthy(core::member(data, "success"))) {
        toast(CS::STRING_CONTACT_CAN_NOT_GET_LEAVEMSG);
        return;
    }
    // New mails are appended to the messages already kept, not put in their place.
    core::Json& list = received();
    std::vector<int64_t> fetched;
    const core::Json& mails = core::member(data, "data");
    for (const auto& mail : mails.is_array() ? mails : core::Json::array()) {
        // A mail without a sender is neither listed nor put in fetched, so it is not marked read
        // or deleted either.
        if (core::isAbsent(core::member(mail, "sender_id"))) continue;
        list.push_back({{"msgType", core::member(mail, "mail_type")},
                        {"senderId", core::jsonInt(core::member(mail, "sender_id"))},
                        {"msg", core::jsonText(core::member(mail, "mail_body"))},
                        {"sendTime", core::jsonText(core::member(mail, "create_time"))}});
        fetched.push_back(core::jsonInt(core::member(mail, "mail_id")));
    }
    // Newest first ("YYYY-MM-DD HH:MM:SS" orders as text); equal times keep their order.
    std::vector<core::Json> rows(list.begin(), list.end());
    std::stable_sort(rows.begin(), rows.end(), [](const core::Json& a, const core::Json& b) {
        return core::jsonText(core::member(a, "sendTime")) > core::jsonText(core::member(b, "sendTime"));
    });
    // After the sort the oldest rows are at the end, so resize drops those: 48 kept plus 5 fetched
    // is 53, and a limit of 50 removes the 3 oldest.
    if (static_cast<int64_t>(rows.size()) > limit()) rows.resize(static_cast<size_t>(limit()));
    // list is a reference into the shared store, so this assignment is what the redraw and the
    // sender search will see.
    list = core::Json(rows);
    // Kept on the device first; only then are they marked read and deleted on the server.
    UserDefault::getInstance()->setStringForKey(keptKey(), list.dump());
    UserDefault::getInstance()->flush();
    // Covers every fetched mail with a sender, including any whose row was just cut by the limit.
    for (int64_t id : fetched) {
        theSunvaleMicroServiceApi->requestMailIdRead(id);
        theSunvaleMicroServiceApi->requestMailIdDetele(id);
    }
    // Rows appear at once with "ID:" names; the search answers replace these later.
    showOwnList();
    searchSenders();
}

// Sends one search per sender, however many messages they left: with three unnamed messages from
// 42, the first adds 42 to _searching and the other two are skipped. The presence of "name" marks
// a message as already looked up.
void LayerMsgBoard::searchSenders() {
    for (const auto& m : received()) {
        const int64_t sender = core::jsonInt(core::member(m, "senderId"));
        if (m.contains("name") || std::find(_searching.begin(), _searching.end(), sender) != _searching.end()) continue;
        _searching.push_back(sender);
        runtime::thePlazaSession->SendSearchUser(std::to_string(sender), kSearchById);
    }
}

void LayerMsgBoard::onSearchAnswer(const core::Json& result) {
    if (!result.is_array()) return;
    bool changed = false;
    for (const auto& found : result) {
        const int64_t id = core::jsonInt(core::member(found, "userId"));
        auto it = std::find(_searching.begin(), _searching.end(), id);
        if (it == _searching.end()) continue;  // another screen's search
        // Removed once answered, so a later message from this sender without a name can trigger a
        // new search.
        _searching.erase(it);
        // One answer fills in all messages from that sender. The fields go into the shared list
        // only; they reach the device when onMailList next saves it.
        for (auto& m : received()) {
            if (core::jsonInt(core::member(m, "senderId")) != id) continue;
            m["Signature"] = core::member(found, "signature");
            m["customFaceId"] = core::member(found, "customFaceId");
            m["faceId"] = core::member(found, "faceId");
            m["name"] = core::member(found, "name");
            changed = true;
        }
    }
    // One redraw after the whole answer, and none if nothing matched.
    if (changed) showOwnList();
}

void LayerMsgBoard::showOwnList() {
    _list->removeAllItems();
    for (const auto& m : received()) {
        auto row = _rowModel->clone();
        Node* r = row.get();
        // Falls back to the id, such as "ID:42", until the sender's name is known.
        const std::string name = core::jsonText(core::member(m, "name"), "ID:" + std::to_string(core::jsonInt(core::member(m, "senderId"))));
        Utility::setLabelText(Utility::seekChildByName(r, "textName"), name);
        // The first 11 characters of "YYYY-MM-DD HH:MM:SS" are the date and the space after it;
        // shorter text is taken whole.
        Utility::setLabelText(Utility::seekChildByName(r, "textTime"), core::jsonText(core::member(m, "sendTime")).substr(0, 11));
        Utility::setLabelText(Utility::seekChildByName(r, "textMsg"), core::jsonText(core::member(m, "msg")));
        auto* face = Utility::seekChildByName<ui::ImageView>(r, "imgFace");
        face->loadTexture(runtime::theAppDelegateBase->loadFace(core::jsonInt(core::member(m, "customFaceId")),
                                                               core::jsonInt(core::member(m, "faceId"))));
        face->setTouchEnabled(true);
        // The message is captured by value because the shared list can be replaced or changed
        // before the click.
        face->addClickEventListener([m](core::Ref*) {
            LayerUserInfo::open(core::Value(m));
        });
        _list->pushBackCustomItem(row);
    }
}

// The newest friend mail opens in its detail.
void LayerMsgBoard::onFriendMail(bool ok, const core::Json& reply) {
    if (!ok || !reply.is_array()) {
        toast(CS::STRING_FAILED_TO_GET_DATA);
        return;
    }
    // An empty array is a valid answer meaning no mail, so it gets its own text and not the
    // failure one.
    if (reply.empty()) {
        toast("暂无好友邮件");
        return;
    }
    auto detail = LayerBase::create<LayerMessageDetail>({core::Value(reply[0])});
    Director::getInstance()->getRunningScene()->addChild(detail.get());
    detail->show();
}

// ---- a friend's board ----

void LayerMsgBoard::showFriendList() {
    runtime::WaitingLayer::show(false);
    _list->removeAllItems();
    const core::Json& texts = leftForFriend();
    auto* me = runtime::theMyself;
    // Texts are appended as they are sent, so walking backwards puts the newest on top.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        auto row = _rowModel->clone();
        Node* r = row.get();
        Utility::setLabelText(Utility::seekChildByName(r, "textName"), me->GetNickname());
        // Only the text is stored, without a time, so each row shows the current date.
        Utility::setLabelText(Utility::seekChildByName(r, "textTime"), today());
        Utility::setLabelText(Utility::seekChildByName(r, "textMsg"), core::jsonText(*it));
        Utility::seekChildByName<ui::ImageView>(r, "imgFace")
            ->loadTexture(runtime::theAppDelegateBase->loadFace(me->GetCustomFace(), me->GetFaceId()));
        _list->pushBackCustomItem(row);
    }
}

void LayerMsgBoard::onSend() {
    if (!_cooldown.allowed()) {
        toast(CS::STRING_CONTACT_SEND_TOO_FAST);
        return;
    }
    const std::string text = _input->getText();
    // Trimming serves the emptiness test alone; the text is sent with its blanks intact.
    if (trimmed(text).empty() || text == CS::STRING_CONTACT_DEFAULT_MSG_TIP) {
        toast(CS::STRING_CONTACT_MSG_CANNT_EMPTY);
        return;
    }
    // Nothing is added to the list here; onMessageLeft does that when the event for this user
    // arrives.
    runtime::thePlazaSession->SendContactMessage(_userId, text);
    _input->setText(std::string(CS::STRING_CONTACT_DEFAULT_MSG_TIP));
    _cooldown.sent();
    // Ticks the cooldown once a second and stops itself when tick() reports the end.
    schedule([this](double) {
        if (_cooldown.tick()) unschedule("boardCooldown");
    }, 1.0, "boardCooldown");
}

void LayerMsgBoard::onMessageLeft(const std::string& text) {
    core::Json& texts = leftForFriend();
    // Appended first and then trimmed from the front, so at a limit of 50 the 51st text pushes out
    // the oldest.
    texts.push_back(text);
    while (static_cast<int64_t>(texts.size()) > limit()) texts.erase(texts.begin());
    showFriendList();
}

}  // namespace marlinor
