/*
 * Keeps one process-wide transport in a function-local static, built as a CurlTransport on first
 * use and replaceable at run time, and gives each HttpError a fixed text for messages.
 */
#include "engine/net/HttpTransport.h"

#include "engine/net/CurlTransport.h"

namespace engine {

namespace {
std::shared_ptr<HttpTransport>& slot() {
    static std::shared_ptr<HttpTransport> transport;
    return transport;
}
}  // namespace

std::shared_ptr<HttpTransport> HttpTransport::shared() {
    auto& s = slot();
    // An empty slot is filled here on demand, which is how setCurrent(nullptr) leads back to
    // libcurl.
    if (!s) s = std::make_shared<CurlTransport>();
    return s;
}

void HttpTransport::setCurrent(std::shared_ptr<HttpTransport> transport) { slot() = std::move(transport); }

const char* httpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::Timeout: return "time-out";
        case HttpError::Network: return "network";
        case HttpError::Tls: return "tls";
        case HttpError::TooLarge: return "too large";
        case HttpError::Aborted: return "aborted";
        case HttpError::BadRequest: return "bad request";
    }
    // Reached only by a value that matches no enumerator.
    return "unknown";
}

}  // namespace engine
