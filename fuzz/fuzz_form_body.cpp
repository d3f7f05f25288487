// The loopback web service's form bodies over any bytes: the first byte
// picks the route; the body is posted as a form. Every answer arrives, an
// answer of 200 is JSON, and the service keeps serving.
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "core/JsonUtil.h"
#include "runtime/local/LocalAccounts.h"
#include "runtime/local/LocalWebService.h"

namespace {

struct Service {
    std::shared_ptr<runtime::local::LocalAccounts> accounts;
    std::unique_ptr<runtime::local::LocalWebService> web;
    std::unique_ptr<httplib::Client> client;
    Service() {
        fuzz::scratch();
        accounts = std::make_shared<runtime::local::LocalAccounts>(fuzz::scratch() + "accounts.json",
                                                                   runtime::local::AccountDefaults{});
        web = std::make_unique<runtime::local::LocalWebService>(accounts, "246810");
        fuzz::check(web->start());
        client = std::make_unique<httplib::Client>("127.0.0.1", web->port());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Service service;
    std::string_view input = fuzz::text(data, size);
    const char* routes[] = {"/v2/User/Guest2", "/v2/Login/SmsValidateCode", "/v2/Login/SmsToken",
                            "/v2/Login/CheckArithmeticValidateCode"};
    const char* route = routes[fuzz::pick(input, 4)];
    auto res = service.client->Post(route, std::string(input), "application/x-www-form-urlencoded");
    fuzz::check(static_cast<bool>(res));
    if (res->status == 200) fuzz::check(core::parseJson(res->body).has_value());
    return 0;
}
