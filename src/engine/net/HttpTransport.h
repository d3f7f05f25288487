#pragma once
// What carries HTTP requests: libcurl in the app, a scripted stand-in in
// tests. A transport finishes every request it was given exactly once, on the
// main thread, through HttpRequest::complete.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class HttpRequest;

// How a request ended when no HTTP status arrived.
enum class HttpError { None, Timeout, Network, Tls, TooLarge, Aborted, BadRequest };

struct HttpReply {
    int status = 0;  // 0 when no reply arrived
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    HttpError error = HttpError::None;
    std::string errorText;

    static HttpReply failure(HttpError error, std::string text) {
        HttpReply r;
        r.error = error;
        r.errorText = std::move(text);
        return r;
    }
};

class HttpTransport {
public:
    // A reply body larger than this ends the request as TooLarge.
    static constexpr size_t kMaxBodyBytes = 16 * 1024 * 1024;

    virtual ~HttpTransport() = default;
    // Takes the request in flight; it stays alive until it completes.
    virtual void start(HttpRequest& request) = 0;
    // Ends a request still in flight as Aborted; nothing if it already ended.
    virtual void cancel(HttpRequest& request) = 0;

    // The transport that new requests use: libcurl unless one was set.
    static HttpTransport& current() { return *shared(); }
    static std::shared_ptr<HttpTransport> shared();
    // Replaces it (the harness installs a scripted one); null restores libcurl.
    static void setCurrent(std::shared_ptr<HttpTransport> transport);
};

const char* httpErrorName(HttpError error);

}  // namespace engine
