#pragma once
// Hands out the channel SDK's plug-ins; each may be missing (the desktop has
// no payment plug-ins).
#include <map>
#include <string>

#include "core/Ref.h"
#include "runtime/ChannelPlugins.h"

namespace runtime {

class AgentManager : public core::Ref {
public:
    UserPlugin* getUserPlugin() const { return _user.get(); }
    // Payment plug-ins by name, in name order.
    const std::map<std::string, core::RefPtr<PaymentPlugin>>& getIAPPlugin() const { return _payments; }
    SharePlugin* getSharePlugin() const { return _share.get(); }
    CustomerServicePlugin* getCustomerServicePlugin() const { return _service.get(); }

    void setUserPlugin(core::RefPtr<UserPlugin> p) { _user = std::move(p); }
    void addIAPPlugin(const std::string& name, core::RefPtr<PaymentPlugin> p) { _payments[name] = std::move(p); }
    void setSharePlugin(core::RefPtr<SharePlugin> p) { _share = std::move(p); }
    void setCustomerServicePlugin(core::RefPtr<CustomerServicePlugin> p) { _service = std::move(p); }

private:
    core::RefPtr<UserPlugin> _user;
    std::map<std::string, core::RefPtr<PaymentPlugin>> _payments;
    core::RefPtr<SharePlugin> _share;
    core::RefPtr<CustomerServicePlugin> _service;
};

extern AgentManager* theAgentManager;

}  // namespace runtime
