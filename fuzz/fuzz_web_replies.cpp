// Web replies over any body: the first byte picks the status (200 to 206 or
// an error status); the body is decoded as the hall's and the fishing
// lobby's web client decode it, JSON or text. A body that is not what the
// caller asked for is a failure, never a crash.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "core/Value.h"
#include "engine/net/HttpRequest.h"
#include "hall/uibehave_3/controller/VexoApiClient.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    std::string_view input = fuzz::text(data, size);
    const int statuses[] = {200, 201, 206, 302, 404, 500};
    const int status = statuses[fuzz::pick(input, 6)];
    auto request = core::make<engine::HttpRequest>();
    request->open("POST", "http://127.0.0.1:1/v2/Pay/Order");
    engine::HttpReply reply;
    reply.status = status;
    reply.body = std::string(input);
    request->complete(std::move(reply));

    using Kind = hall::VexoApiClient::ResponseKind;
    auto [ok, decoded] = hall::VexoApiClient::outcome(*request, Kind::Json);
    if (ok) {
        fuzz::check(hall::VexoApiClient::isSuccess(*request));
        hall::PayEventMgr::buildProductInfo(core::Json::object(), decoded.json());
    }
    auto [textOk, text] = hall::VexoApiClient::outcome(*request, Kind::Text);
    fuzz::check(textOk == hall::VexoApiClient::isSuccess(*request));
    if (textOk) fuzz::check(text.toText() == input);
    return 0;
}
