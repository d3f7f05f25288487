#pragma once
// The fishing app's side of the hall's one micro-service client: it points the
// shared client at the fishing endpoint and the "prod" stage, and sends its
// requests through the client's signed sendUrl, but answers them in a table of
// its own with its own numbering (1 to 20, the same on every load). The hall's
// ids and handlers are never touched, so a hall screen keeps hearing its mail
// replies under the hall's ids after the fishing app has been entered.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"
#include "hall/uibehave_3/controller/EventHandlerTable.h"

namespace hall {
class MicroServiceApi;
}

namespace marlinor {

class SunvaleMicroServiceApi {
public:
    enum EventId : int {
        MS_EVENT_CARVE_UP_REQUEST_ACTIVITY_INFO = 1,
        MS_EVENT_CARVE_UP_REQUEST_RECEIVE_REWARD,
        EVENT_RECALL_USERS_ACTIVITY_INFO,
        EVENT_RECALL_USERS_RECEIVE_REWARD,
        EVENT_MAIL_LIST_DETAIL,
        EVENT_MAIL_ID_READ,
        EVENT_MAIL_ID_DELETE,
        EVENT_GET_FIRST_SYS_RECOMMEND_LIST,
        EVENT_GET_SYS_RECOMMEND_LIST,
        EVENT_GUEST_REGISTER,
        EVENT_MAIL_ID_DETAIL,
        EVENT_MAIL_LIST_DELETE,
        EVENT_MAIL_ID_RECEIVE,
        EVENT_MAIL_LIST_RECEIVE,
        EVENT_MAIL_LIST_READ,
        EVENT_RANDOM_NICK_NAME,
        EVENT_GET_BIND_MOBILE,
        EVENT_MODIFY_NICK_NAME,
        EVENT_UPGRADE_ACCOUNT,
        EVENT_USER_LABELS,
    };
    static constexpr const char* kStage = "prod";

    using Handler = hall::EventHandlerTable::Handler;

    // The fishing endpoint, a deployment setting; while it is empty the shared
    // client keeps the address it has.
    static void setEndpoint(std::string endpoint);

    // The start-up step: the extension applied afresh to the hall's client
    // and bound as theSunvaleMicroServiceApi (nothing without the hall's client).
    static void bind();
    static void unbind();

    // Applied to the hall's client on each load of the fishing package.
    explicit SunvaleMicroServiceApi(hall::MicroServiceApi& base);
    SunvaleMicroServiceApi(const SunvaleMicroServiceApi&) = delete;
    SunvaleMicroServiceApi& operator=(const SunvaleMicroServiceApi&) = delete;

    hall::MicroServiceApi& base() { return _base; }
    // Points the shared client at the fishing endpoint and stage.
    void apply();

    // A later registration of the same registrar and id replaces the earlier;
    // registrars are held weakly (a destroyed one is skipped and forgotten).
    void registerEventHandler(int eventId, core::Ref* registrar, Handler handler);
    // Without a registrar nothing; without an id every handler of the registrar.
    void removeEventHandler(const core::Ref* registrar, std::optional<int> eventId = std::nullopt);
    // False when no handler was found, and false (the event dropped, logged)
    // when raised while another event is being delivered.
    bool sendEventHandler(int eventId, const core::Args& values = {});
    bool isDispatching() const { return _eventHandler.isDispatching(); }

    void requestCarveUpActivityInfo(const core::Value& activityId);
    void requestCarveUpReceiveReward(const core::Value& activityId);
    void requestRecallUsersActivityInfo(const core::Value& activityId);
    void requestRecallUsersReceiveReward(const core::Value& activityId);
    // The reply goes out with the mail type asked for as a third value.
    void requestMailListDetail(const core::Value& mailType = {});
    void requestMailIdRead(const core::Value& mailId = {});
    void requestMailIdDetele(const core::Value& mailId = {});
    void requestGetFirstSysRecommendList(const core::Value& limit);
    void requestGetSysRecommendList(const core::Value& limit);
    void requestGuestRegister(const std::string& clientKey);
    void requestMailIdDetail(const core::Value& mailId = {});
    void requestMailListDetele();
    void requestMailIdReceive(const core::Value& mailId = {});
    void requestMailListReceive();
    void requestMailListRead();
    void requestRandomNickname();
    void requestSMS(const std::string& phoneNum, const core::Value& type,
                    std::function<void(bool ok, const core::Value& reply)> callback);
    void requestGetBindMobile();
    void requestModifyNickname(const std::string& newNickname);
    void requestUpgradeAccount(const std::string& account, const std::string& password, const std::string& smsCode);
    // Stores the labels in the hall's data store and answers only a success.
    void requestGetUserLabers();

private:
    using Fields = std::vector<std::pair<std::string, core::Value>>;

    void toEvent(const char* method, const std::string& path, int eventId, const Fields& query = {},
                 const Fields& body = {}, std::optional<std::string> action = std::nullopt);

    hall::MicroServiceApi& _base;
    hall::EventHandlerTable _eventHandler{"SunvaleMicroServiceApi"};
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

// Bound by the start-ups on each load, over the hall's theMicroServiceApi.
extern SunvaleMicroServiceApi* theSunvaleMicroServiceApi;

}  // namespace marlinor
