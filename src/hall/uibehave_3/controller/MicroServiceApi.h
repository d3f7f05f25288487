#pragma once
// The client of the maker's signed micro-service API: REST requests with JSON
// bodies and x-vexo- headers, whose replies go to handlers registered per
// event id and owner in a table of its own. The fishing app extends the one
// instance (theMicroServiceApi) with requests of its own, built on sendUrl.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"
#include "hall/uibehave_3/controller/EventHandlerTable.h"
#include "hall/uibehave_3/controller/VexoApiClient.h"

namespace hall {

class MicroServiceApi {
public:
    // Event ids of the hall's requests.
    enum EventType : int {
        EVENT_GUEST_REGISTER = 0,
        EVENT_MAIL_ID_DETAIL = 1,
        EVENT_MAIL_LIST_DETAIL = 2,
        EVENT_MAIL_ID_DELETE = 3,
        EVENT_MAIL_LIST_DELETE = 4,
        EVENT_MAIL_ID_RECEIVE = 5,
        EVENT_MAIL_LIST_RECEIVE = 6,
        EVENT_MAIL_ID_READ = 7,
        EVENT_MAIL_LIST_READ = 8,
        EVENT_RANDOM_NICK_NAME = 9,
        EVENT_GET_BIND_MOBILE = 10,
        EVENT_MODIFY_NICK_NAME = 11,
        EVENT_UPGRADE_ACCOUNT = 12,
        EVENT_RED_PACKET_SEND = 13,
        EVENT_RED_PACKET_GRAB = 14,
        EVENT_RED_PACKET_CHECK = 15,
        EVENT_RED_PACKET_LIST = 16,
        EVENT_RED_PACKET_SELF_SEND_IDS = 17,
        EVENT_GET_FIRST_SYS_RECOMMEND_LIST = 18,
        EVENT_GET_SYS_RECOMMEND_LIST = 19,
        EVENT_RECALL_USERS_ACTIVITY_INFO = 20,
        EVENT_RECALL_USERS_RECEIVE_REWARD = 21,
        EVENT_USER_LABELS = 22,
    };

    // The second numbering, made from EventIdEnum by creatEnumTable. It starts
    // past the ids above, so a mail handler never hears a carve-up reply.
    static constexpr int kEventIdStart = 100;
    static const std::vector<std::string>& EventIdEnum();
    // The n-th name (1-based) gets start + n.
    static std::map<std::string, int> creatEnumTable(const std::vector<std::string>& names, int start);
    static const std::map<std::string, int>& EventId();
    // The name of an id of the second numbering, "" for another id.
    static std::string EventIdName(int id);
    static int MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO();
    static int MS_EVENT_CARVE_UP_REQUEST_RECEIVE_REWARD();

    // An ordered map of names to values (query or body).
    using Fields = std::vector<std::pair<std::string, core::Value>>;
    using Handler = EventHandlerTable::Handler;
    using Callback = VexoApiClient::Callback;

    // The endpoint the client starts with: a deployment setting.
    static void setDefaultApiDomain(std::string domain);

    MicroServiceApi();
    MicroServiceApi(const MicroServiceApi&) = delete;
    MicroServiceApi& operator=(const MicroServiceApi&) = delete;

    // A later registration of the same owner and id replaces the earlier one.
    // The owner is held weakly: once destroyed it is skipped and forgotten.
    void registerEventHandler(int eventId, core::Ref* owner, Handler handler);
    // Runs every owner's handler for the id; false when none existed, and
    // false (the event dropped, logged) while another send is running.
    bool sendEventHandler(int eventId, const core::Args& values = {});
    void removeEventHandler(const core::Ref* owner, std::optional<int> eventId = std::nullopt);
    void removeAllEventHandlers();
    bool isDispatching() const { return _eventHandler.isDispatching(); }

    // Trailing '/' and '\' are dropped.
    void setApiDomain(std::string_view domain);
    const std::string& getApiDomain() const { return _apiDomain; }
    // An empty stage is ignored.
    void setApiStage(std::string_view stage);
    const std::string& getApiStage() const { return _stage; }

    std::string GetMillisecondsString() const;
    std::string RandomUUID() const;

    // One signed request. The query's values are percent-encoded; the body is
    // written as a JSON object. The callback gets (ok, data, request) with the
    // transport's success rule and decoding.
    core::RefPtr<engine::HttpRequest> sendUrl(std::string_view method, const std::string& url, Callback callback,
                                              const Fields& query = {}, const Fields& body = {},
                                              std::optional<std::string> action = std::nullopt,
                                              VexoApiClient::ResponseKind kind = VexoApiClient::ResponseKind::Json,
                                              std::optional<std::string> contentType = std::nullopt);
    // The body text: '{', entries joined by ",\n\t", "\n}"; texts quoted and
    // escaped by the JSON writer, numbers bare, anything else "".
    static std::string jsonBody(const Fields& body);

    void requestCarveUpActivityInfo(const core::Value& id);
    void requestCarveUpReceiveReward(const core::Value& id);
    void requestRecallUsersActivityInfo(const core::Value& id);
    void requestRecallUsersReceiveReward(const core::Value& id);
    void requestMailListDetail(const core::Value& mailType = {});
    void requestMailIdDetail(const core::Value& mailId = {});
    void requestMailIdRead(const core::Value& mailId = {});
    void requestMailListRead();
    void requestMailIdDetele(const core::Value& mailId = {});
    void requestMailListDetele();
    void requestMailIdReceive(const core::Value& mailId = {});
    void requestMailListReceive();
    void requestGetFirstSysRecommendList(const core::Value& limit);
    void requestGetSysRecommendList(const core::Value& limit);
    void requestGuestRegister(const std::string& clientKey);
    void requestRandomNickname();
    void requestSMS(const std::string& phone, const core::Value& type, std::function<void(bool, const core::Value&)> cb);
    void requestGetBindMobile();
    void requestModifyNickname(const std::string& name);
    void requestUpgradeAccount(const std::string& account, const std::string& password, const std::string& smsCode);
    void requestGetUserLabers();

private:
    // A request whose reply is sent as (ok, data) to the event's handlers.
    void toEvent(std::string_view method, const std::string& path, int eventId, const Fields& query = {},
                 const Fields& body = {}, std::optional<std::string> action = std::nullopt);

    EventHandlerTable _eventHandler{"MicroServiceApi"};
    std::string _apiDomain;
    std::string _stage = "prod";
    // Replies that arrive after the client is gone are dropped.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

// The one instance, bound by the hall start-up (the class is bound as well).
extern MicroServiceApi* theMicroServiceApi;

}  // namespace hall
