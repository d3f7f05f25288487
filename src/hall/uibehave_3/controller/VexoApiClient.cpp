#include "hall/uibehave_3/controller/VexoApiClient.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/JsonUtil.h"
#include "core/Log.h"

namespace hall {

VexoApiClient* theVexoApiClient = nullptr;

bool VexoApiClient::isSuccess(const engine::HttpRequest& request) {
    return request.getReadyState() == engine::HttpRequest::DONE && request.getStatus() >= 200 &&
           request.getStatus() < 207;
}

std::string VexoApiClient::withoutQuery(std::string_view url) {
    return std::string(url.substr(0, url.find('?')));
}

std::pair<bool, core::Value> VexoApiClient::outcome(const engine::HttpRequest& request, ResponseKind kind) {
    if (!isSuccess(request)) return {false, core::Value()};
    const std::string& body = request.getResponseText();
    if (kind == ResponseKind::Text) return {true, core::Value(body)};
    if (body.empty()) return {true, core::Value()};
    auto decoded = core::parseJson(body);
    if (!decoded) {
        GC_WARN("VexoApiClient: the reply of {} is not JSON, taken as a failure", withoutQuery(request.url()));
        return {false, core::Value()};
    }
    return {true, core::Value(std::make_shared<const core::Json>(std::move(*decoded)))};
}

bool VexoApiClient::maySendSessionKey(std::string_view url) {
    if (url.rfind("https://", 0) == 0) return true;
    if (url.rfind("http://", 0) != 0) return false;
    std::string_view rest = url.substr(7);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

core::RefPtr<engine::HttpRequest> VexoApiClient::send(std::string_view method, const std::string& url,
                                                      Callback callback, std::optional<std::string> body,
                                                      ResponseKind kind) const {
    auto request = core::make<engine::HttpRequest>();
    request->setResponseType(kind == ResponseKind::Json ? engine::HttpRequest::ResponseType::Json
                                                        : engine::HttpRequest::ResponseType::Text);
    if (!request->open(method, url)) GC_WARN("VexoApiClient: cannot open {} {}", method, withoutQuery(url));
    request->setTimeout(kTimeoutSeconds);
    request->registerHandler([callback = std::move(callback), kind, alive = _alive](engine::HttpRequest& done) {
        // The request may be released by its last holder inside the callback.
        core::RefPtr<engine::HttpRequest> keep(&done);
        auto [ok, data] = outcome(done, kind);
        if (callback && *alive) callback(ok, data, &done);
        done.unregisterHandler();
    });
    request->send(std::move(body));
    return request;
}

core::RefPtr<engine::HttpRequest> VexoApiClient::getDataFromUrl(const std::string& url, Callback callback,
                                                                ResponseKind kind) const {
    return send("GET", url, std::move(callback), std::nullopt, kind);
}

core::RefPtr<engine::HttpRequest> VexoApiClient::postDataFromUrl(const std::string& url, Callback callback,
                                                                 std::optional<std::string> body,
                                                                 ResponseKind kind) const {
    return send("POST", url, std::move(callback), std::move(body), kind);
}

core::RefPtr<engine::HttpRequest> VexoApiClient::deleteDataFromUrl(const std::string& url, Callback callback,
                                                                   ResponseKind kind) const {
    return send("DELETE", url, std::move(callback), std::nullopt, kind);
}

}  // namespace hall
