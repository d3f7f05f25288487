#pragma once
// One HTTP request as the hall's transports use it: open with a method and a
// complete URL, headers, a time-out, send with an optional body, and one
// completion on the main thread with the ready state, status and body.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/net/HttpTransport.h"

namespace engine {

class HttpRequest : public core::Ref {
public:
    enum class ResponseType { Json, Text };
    // Ready states as the web's request object numbers them.
    static constexpr int UNSENT = 0, OPENED = 1, DONE = 4;
    static constexpr double kDefaultTimeout = 10;

    using Handler = std::function<void(HttpRequest&)>;

    void setResponseType(ResponseType type) { _responseType = type; }
    ResponseType getResponseType() const { return _responseType; }

    // Method GET, POST, PUT or DELETE in any case. False (and the request
    // stays unusable) for another method or a URL that is not http(s).
    bool open(std::string_view method, std::string_view url);
    void setRequestHeader(std::string_view name, std::string_view value);
    // Seconds of client time from send to a time-out failure.
    void setTimeout(double seconds) { _timeout = seconds; }
    double getTimeout() const { return _timeout; }

    // Called once when the request ends, whatever the outcome.
    void registerHandler(Handler handler) { _handler = std::move(handler); }
    void unregisterHandler() { _handler = nullptr; }

    // Hands the request to the current transport. A request that was not
    // opened, or is sent twice, completes (at the next frame) as BadRequest.
    void send(std::optional<std::string> body = std::nullopt);
    // Ends a request in flight as Aborted (its handler still runs once).
    void abort();

    int getReadyState() const { return _readyState; }
    int getStatus() const { return _reply.status; }
    const std::string& getResponseText() const { return _reply.body; }
    // The body decoded as JSON; nullopt for an empty body or one that is not JSON (logged).
    std::optional<core::Json> getResponseJson() const;
    std::string getResponseHeader(std::string_view name) const;  // "" if absent; case-insensitive
    HttpError getError() const { return _reply.error; }
    const std::string& getErrorText() const { return _reply.errorText; }

    // What the transport sends.
    const std::string& method() const { return _method; }  // upper case
    const std::string& url() const { return _url; }
    const std::optional<std::string>& body() const { return _body; }
    const std::vector<std::pair<std::string, std::string>>& requestHeaders() const { return _headers; }
    std::string requestHeader(std::string_view name) const;
    bool isHttps() const { return _url.rfind("https://", 0) == 0; }
    bool inFlight() const { return _inFlight; }

    // The transport's one call when the request ends; later calls are ignored.
    void complete(HttpReply reply);

private:
    ResponseType _responseType = ResponseType::Json;
    std::string _method;
    std::string _url;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::optional<std::string> _body;
    double _timeout = kDefaultTimeout;
    Handler _handler;
    int _readyState = UNSENT;
    bool _sent = false;
    bool _inFlight = false;
    HttpReply _reply;
    std::shared_ptr<HttpTransport> _transport;  // the one carrying it, while in flight
};

}  // namespace engine
