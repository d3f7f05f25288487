/*
 * Gives code that talks to plug-ins something to run against without an SDK. The driver sets the
 * public fields that the getters return, runs the code, then reads what was recorded: names, maps
 * or counts. Recording a call starts no reply; that takes a separate call to answer, which goes
 * through postPluginCallback. A callback has to be set before answer, since an empty one is
 * dropped there.
 */
#pragma once
// Stand-ins for the channel SDK's plug-ins: each records the calls made to it
// and answers through its callback when told to, at the next frame as the
// SDK would.
#include <string>
#include <vector>

#include "runtime/ChannelPlugins.h"

namespace runtime {

// Queues a plug-in callback for the next frame.
void postPluginCallback(const PluginCallback& callback, int code, std::string message);

class RecordingUserPlugin : public UserPlugin {
public:
    std::string getPluginName() const override { return name; }
    bool isFunctionSupported(const std::string& fn) const override;
    bool callBoolFunction(const std::string& fn) override;
    bool isLoggedIn() const override { return loggedIn; }
    // Leaves loggedIn as it was: to play out a login, the driver sets the field and then calls
    // answer.
    void login() override { calls.push_back("login"); }
    std::string getUserID() const override { return userId; }
    std::string getAccessToken() const override { return accessToken; }
    std::string getPlatform() const override { return platform; }
    void queryRealName() override { calls.push_back("queryRealName"); }
    bool realNameResult() const override { return realName; }
    void setCallback(PluginCallback cb) override { callback = std::move(cb); }
    void answer(int code, std::string message = {}) { postPluginCallback(callback, code, std::move(message)); }

    std::string name = "Weixin", userId, accessToken, platform;
    // Compared exactly, case included. Empty by default, so no function counts as supported until
    // it is listed; callBoolFunction does not consult it.
    std::vector<std::string> supported;
    bool thirdLogin = false, loggedIn = false, realName = false;
    // Shared by login, queryRealName and callBoolFunction, so their relative order can be checked.
    // The getters and isFunctionSupported leave no entry.
    std::vector<std::string> calls;
    PluginCallback callback;
};

class RecordingPaymentPlugin : public PaymentPlugin {
public:
    std::string getPluginName() const override { return name; }
    std::string getPlatform() const override { return platform; }
    StrStrMap getOrderInfo() const override { return orderInfo; }
    void resetPayState() override { ++resets; }
    void setCallback(PluginCallback cb) override { callback = std::move(cb); }
    void payForProduct(const StrStrMap& product) override { paid.push_back(product); }
    void replaceOrder(const StrStrMap& order) override { replaced.push_back(order); }
    void answer(int code, std::string message = {}) { postPluginCallback(callback, code, std::move(message)); }

    std::string name, platform;
    StrStrMap orderInfo;
    // A reset is only counted; paid and replaced keep their earlier entries.
    int resets = 0;
    std::vector<StrStrMap> paid, replaced;
    PluginCallback callback;
};

class RecordingSharePlugin : public SharePlugin {
public:
    void share(const StrStrMap& info) override { shared.push_back(info); }
    void setCallback(PluginCallback cb) override { callback = std::move(cb); }
    void answer(int code, std::string message = {}) { postPluginCallback(callback, code, std::move(message)); }

    std::vector<StrStrMap> shared;
    PluginCallback callback;
};

class RecordingCustomerServicePlugin : public CustomerServicePlugin {
public:
    void start() override { ++starts; }
    int starts = 0;
};

}  // namespace runtime
