#pragma once
// The plaza connection. Requests return nothing; each answer arrives later as
// one of the session's events, delivered at the start of a frame.
//
// The bank's deposit, withdraw and password change, the account's password
// change and an item's present also take the asker's own answer: the plaza
// answers each of them once, in the order they were sent, by their event, so
// the n-th answer event belongs to the n-th request of its kind. The event
// still reaches the script handler (and so every listener) first; then the
// request's own answer is called with the same values.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/EventSource.h"
#include "runtime/PropertyData.h"
#include "runtime/RuntimeLink.h"

namespace runtime {

#define GC_PLAZA_SESSION_EVENTS(X)                                                                            \
    X(EVENT_LOGIN_SUCCESS) X(EVENT_PLAZA_INIT_FINISHED) X(EVENT_USER_UPDATE) X(EVENT_UPDATE_GAMEBOXINFO)      \
    X(EVENT_MODIFY_PASSWORD) X(EVENT_RECEIVE_GAME_TREE_BEFORE) X(EVENT_RECEIVE_GAME_TREE)                     \
    X(EVENT_CHECK_BANK_PASS_INIT) X(EVENT_LOGIN_BANK) X(EVENT_DEPOSIT_WEALTH) X(EVENT_WITHDRAW_WEALTH)       \
    X(EVENT_MODIFY_BANK_PASS) X(EVENT_QUERY_GAMEBOXINFO) X(EVENT_PLAZA_MESSAGE) X(EVENT_EQUIP_SLOT_UPDATE_SLOTS) \
    X(EVENT_BUY_ITEM) X(EVENT_BUY_MALL) X(EVENT_MALL_QUERY_ITEM_LIST) X(EVENT_MALL_UPDATE_ITEM_LIST)         \
    X(EVENT_UPDATE_ARISTOCRAT_INFO) X(EVENT_MALL_QUERY_MALL_ITEM_INFO) X(EVENT_MALL_PRESENT)                 \
    X(EVENT_CONTACT_USER_VERIFY) X(EVENT_QUERY_QUEST_REWARD_COUNT) X(EVENT_QUEST_REWARD_COUNT_CHANGE)        \
    X(EVENT_USER_SEARCH_USER) X(EVENT_USER_CONTACT_MESSAGE) X(EVENT_CONTACT_USER_UPDATE)                     \
    X(EVENT_CONTACT_USER_REMOVE) X(EVENT_ADD_FRIEND_RESULT) X(EVENT_MODIFY_NICKNAME) X(EVENT_ITEM_UPDATE)    \
    X(EVENT_USER_JOIN_BOX) X(EVENT_NEW_LETTER) X(EVENT_UNREAD_LETTER_COUNT) X(EVENT_PLAZA_SYS_MSGS)          \
    X(EVENT_USER_MOBILE_LOGIN_TOKEN) X(EVENT_ROOM_INFO_UPDATED) X(EVENT_USER_MATCH_ROOM_SIGNED)              \
    X(EVENT_USER_QUERY_GAME_PROFILE) X(EVENT_SERVER_TIME) X(EVENT_QUEST_UPDATE_PROGRESS)                     \
    X(EVENT_EQUIP_SLOT_EQUIP) X(EVENT_EQUIP_SLOT_UNWIELD) X(EVENT_PRESENT_ITEM)                              \
    X(EVENT_RED_PACKET_RECEIVE_NEW_PACKET) X(EVENT_USER_GET_BANK_WEALTH) X(EVENT_QUERY_ROOMS_OPENED)        \
    X(EVENT_ITEM_COMPOSE) X(EVENT_REAL_AUTH_NAME)

enum class PlazaSessionEventType { GC_PLAZA_SESSION_EVENTS(GC_EVENT_ENUM_ENTRY) };
const char* eventName(PlazaSessionEventType type);

class PlazaSession : public EventSource<PlazaSessionEventType> {
public:
    explicit PlazaSession(LinkPtr link) : _link(std::move(link)) {}

    // Account and bank.
    void SendGetUserBankWealth(int64_t userId) { send("SendGetUserBankWealth", {userId}); }
    void SendCheckBankPassInit(int64_t userId) { send("SendCheckBankPassInit", {userId}); }
    void SendLoginBank(const std::string& password, int verifyType) { send("SendLoginBank", {password, verifyType}); }
    using Answer = std::function<void(const core::Args&)>;
    void SendDepositWealth(int64_t amount, Answer answer = {}) {
        ask(PlazaSessionEventType::EVENT_DEPOSIT_WEALTH, std::move(answer));
        send("SendDepositWealth", {amount});
    }
    void SendWithdrawWealth(const std::string& bankPassword, int64_t amount, int verifyType, Answer answer = {}) {
        ask(PlazaSessionEventType::EVENT_WITHDRAW_WEALTH, std::move(answer));
        send("SendWithdrawWealth", {bankPassword, amount, verifyType});
    }
    void SendModifyBankPass(const std::string& oldPassword, const std::string& newPassword, Answer answer = {}) {
        ask(PlazaSessionEventType::EVENT_MODIFY_BANK_PASS, std::move(answer));
        send("SendModifyBankPass", {oldPassword, newPassword});
    }
    void SendModifyPassword(const std::string& oldPassword, const std::string& newPassword, Answer answer = {}) {
        ask(PlazaSessionEventType::EVENT_MODIFY_PASSWORD, std::move(answer));
        send("SendModifyPassword", {oldPassword, newPassword});
    }
    void SendModifyNickname(const std::string& nickname) { send("SendModifyNickname", {nickname}); }
    void SendModifyProfile(const PropertyData& profile);

    // Game tree, rooms, boxes.
    void SendQueryDistrictGameTree() { send("SendQueryDistrictGameTree"); }
    void SendQueryRoomsInfo(const std::vector<int64_t>& roomIds);
    void SendUpdateBoxList() { send("SendUpdateBoxList"); }
    void SendSysSync() { send("SendSysSync"); }

    // Items, mall, equipment.
    void SendBuyMallItem(int64_t buyId, int64_t count, int64_t flag = 0, Answer answer = {}) {
        ask(PlazaSessionEventType::EVENT_BUY_MALL, std::move(answer));
        send("SendBuyMallItem", {buyId, count, flag});
    }
    void SendBuyItemPacket(int64_t itemId, int64_t count, bool flag, Answer answer = {}) {
        ask(PlazaSessionEventType::EVENT_BUY_ITEM, std::move(answer));
        send("SendBuyItemPacket", {itemId, count, flag});
    }
    void SendMallQueryItemList(int64_t kind) { send("SendMallQueryItemList", {kind}); }
    void SendQueryUserItemPurchasableTimes(int64_t userId, int64_t count, const Uint32Vector& packageIds);
    void SendMallPresent(int64_t presentId, int64_t count, int64_t flag, int64_t friendId, const std::string& text) {
        send("SendMallPresent", {presentId, count, flag, friendId, text});
    }
    void SendUseItem(int64_t itemId) { send("SendUseItem", {itemId}); }
    void SendPresentItem(int64_t receiverId, int64_t itemId, int64_t amount, bool byMail, const std::string& title,
                         const std::string& text, Answer answer = {}) {
        ask(PlazaSessionEventType::EVENT_PRESENT_ITEM, std::move(answer));
        send("SendPresentItem", {receiverId, itemId, amount, byMail, title, text});
    }
    void SendEquipSlotEquip(int64_t slotId, int64_t itemId) { send("SendEquipSlotEquip", {slotId, itemId}); }
    void SendEquipSlotUnwield(int64_t slotId) { send("SendEquipSlotUnwield", {slotId}); }
    void SendSpeakOverAll(const std::string& text) { send("SendSpeakOverAll", {text}); }
    void SendQuestShareWechat(int64_t questId) { send("SendQuestShareWechat", {questId}); }

    // Friends.
    void SendQueryContacts() { send("SendQueryContacts"); }
    void SendSearchUser(const std::string& text, int kind) { send("SendSearchUser", {text, kind}); }
    void SendAddFriend(int64_t userId, const std::string& text) { send("SendAddFriend", {userId, text}); }
    void SendAddFriendAnswer(int64_t userId, int answer) { send("SendAddFriendAnswer", {userId, answer}); }
    void SendAddRemoveContactUser(int64_t userId, bool remove) { send("SendAddRemoveContactUser", {userId, remove}); }
    void SendContactMessage(int64_t friendId, const std::string& text) { send("SendContactMessage", {friendId, text}); }

    // What the connection knows now; set by the backend.
    int64_t GetNetworkLag() const { return _networkLag; }
    // Older runtimes lack GetServerProtoVer.
    bool hasServerProtoVer() const { return _hasServerProtoVer; }
    int64_t GetServerProtoVer() const { return _serverProtoVer; }
    // Native time: epoch seconds of the server clock.
    int64_t GetServerTime() const { return _serverTime; }
    void setNetworkLag(int64_t ms) { _networkLag = ms; }
    void setServerProtoVer(int64_t version) { _serverProtoVer = version; }
    void setHasServerProtoVer(bool v) { _hasServerProtoVer = v; }
    void setServerTime(int64_t epochSeconds) { _serverTime = epochSeconds; }

    // The runtime's own reaction once the script has seen an event (the room
    // controller enters a queried room when the room information arrives).
    void setNativeListener(std::function<void(PlazaSessionEventType, const core::Args&)> listener) {
        _native = std::move(listener);
    }

protected:
    void afterDispatch(PlazaSessionEventType type, const core::Args& args) override;

private:
    void send(std::string name, core::Args args = {}) { _link->send(this, std::move(name), std::move(args)); }
    // Every request of an answered kind queues its answer, an empty one too,
    // so the answers stay in step with the requests whoever sent them.
    void ask(PlazaSessionEventType answeredBy, Answer answer) { _answers[answeredBy].push_back(std::move(answer)); }

    LinkPtr _link;
    std::map<PlazaSessionEventType, std::deque<Answer>> _answers;
    std::function<void(PlazaSessionEventType, const core::Args&)> _native;
    int64_t _networkLag = 0;
    int64_t _serverProtoVer = PROTO_VERSION_CURRENT;
    bool _hasServerProtoVer = true;
    int64_t _serverTime = 0;

public:
    static constexpr int64_t PROTO_VERSION_CURRENT = 270;
};

extern PlazaSession* thePlazaSession;

}  // namespace runtime
