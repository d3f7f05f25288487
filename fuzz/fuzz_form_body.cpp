// The loopback web service's form bodies over any bytes: the first byte
// picks the route; the body is posted as a form. Every answer arrives, an
// answer of 200 is JSON, a request without the secret is refused, and the
// service keeps serving.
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
    const size_t pick = fuzz::pick(input, 5);
    // The last choice is the first route without the service's secret: refused before it.
    const std::string path = pick == 4 ? routes[0] : service.web->basePath() + routes[pick];
    auto res = service.client->Post(path, std::string(input), "application/x-www-form-urlencoded");
    fuzz::check(static_cast<bool>(res));
    if (pick == 4) fuzz::check(res->status == 403);
    if (res->status == 200) fuzz::check(core::parseJson(res->body).has_value());
    return 0;
}
