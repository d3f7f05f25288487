#pragma once
// The one HTTP transport of the hall's form-style web API: one engine request
// per call, a 10-second time-out, and one callback with (ok, data, request).
// ok holds exactly for a finished request with status 200 to 206.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/net/HttpRequest.h"

namespace hall {

class VexoApiClient {
public:
    enum class ResponseKind { Json, Text };

    VexoApiClient() = default;
    // A request still under way answers nobody once its client is gone: the
    // hall that asked has been torn down with it.
    ~VexoApiClient() { *_alive = false; }
    VexoApiClient(const VexoApiClient&) = delete;
    VexoApiClient& operator=(const VexoApiClient&) = delete;
    static constexpr double kTimeoutSeconds = 10;

    // data: the decoded JSON (shared), the body text for the text kind, or nil.
    using Callback = std::function<void(bool ok, const core::Value& data, engine::HttpRequest* request)>;

    core::RefPtr<engine::HttpRequest> getDataFromUrl(const std::string& url, Callback callback,
                                                     ResponseKind kind = ResponseKind::Json) const;
    // The body goes as given: a form-encoded parameter list.
    core::RefPtr<engine::HttpRequest> postDataFromUrl(const std::string& url, Callback callback,
                                                      std::optional<std::string> body = std::nullopt,
                                                      ResponseKind kind = ResponseKind::Json) const;
    core::RefPtr<engine::HttpRequest> deleteDataFromUrl(const std::string& url, Callback callback,
                                                        ResponseKind kind = ResponseKind::Json) const;

    // Finished (ready state 4) with a status of 200 to 206.
    static bool isSuccess(const engine::HttpRequest& request);
    // The outcome of a finished request as callers get it. A successful reply
    // whose body is not JSON is a failure (one log line), never a crash.
    static std::pair<bool, core::Value> outcome(const engine::HttpRequest& request, ResponseKind kind);

    // Whether a request that carries the session key may go to this address:
    // https anywhere, plain http only to this machine.
    static bool maySendSessionKey(std::string_view url);
    // The address without its query, for log lines.
    static std::string withoutQuery(std::string_view url);

private:
    core::RefPtr<engine::HttpRequest> send(std::string_view method, const std::string& url, Callback callback,
                                           std::optional<std::string> body, ResponseKind kind) const;

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Bound by the hall start-up for the life of the process.
extern VexoApiClient* theVexoApiClient;

}  // namespace hall
