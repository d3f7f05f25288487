#pragma once
// The channel SDK's plug-ins as the runtime hands them out: user (login and
// real-name query), payment, share and customer service. Results come back
// through the callback each plug-in is given, on the main thread.
#include <functional>
#include <string>

#include "core/Ref.h"
#include "runtime/StrStrMap.h"

namespace runtime {

using PluginCallback = std::function<void(int code, const std::string& message)>;

class UserPlugin : public core::Ref {
public:
    virtual std::string getPluginName() const = 0;
    virtual bool isFunctionSupported(const std::string& name) const = 0;
    virtual bool callBoolFunction(const std::string& name) = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void login() = 0;
    virtual std::string getUserID() const = 0;
    virtual std::string getAccessToken() const = 0;
    virtual std::string getPlatform() const = 0;
    // Starts the real-name query; the answer comes through the callback.
    virtual void queryRealName() = 0;
    virtual bool realNameResult() const = 0;
    virtual void setCallback(PluginCallback callback) = 0;
};

class PaymentPlugin : public core::Ref {
public:
    virtual std::string getPluginName() const = 0;
    virtual std::string getPlatform() const = 0;
    virtual StrStrMap getOrderInfo() const = 0;
    virtual void resetPayState() = 0;
    virtual void setCallback(PluginCallback callback) = 0;
    virtual void payForProduct(const StrStrMap& product) = 0;
    virtual void replaceOrder(const StrStrMap& order) = 0;
};

class SharePlugin : public core::Ref {
public:
    virtual void share(const StrStrMap& info) = 0;
    virtual void setCallback(PluginCallback callback) = 0;
};

class CustomerServicePlugin : public core::Ref {
public:
    virtual void start() = 0;
};

}  // namespace runtime
