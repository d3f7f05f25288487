/*
 * Carries one request from open through send to a single completion, with _readyState and _sent
 * deciding what is allowed. send hands the request to the shared transport, which answers through
 * complete; that stores the reply and runs the handler. abort comes back the same way, by asking
 * the transport to cancel. The reply getters read what complete stored.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"

namespace engine {

namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    // The cast matters: toupper is undefined for a negative char.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool sameName(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal is given no end for b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// An address as the log shows it: without its query, which carries session
// keys, signatures and payout links.
std::string_view loggable(std::string_view url) { return url.substr(0, url.find('?')); }

}  // namespace

bool HttpRequest::open(std::string_view method, std::string_view url) {
    std::string m = upper(method);
    bool knownMethod = m == "GET" || m == "POST" || m == "PUT" || m == "DELETE";
    bool webUrl = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!knownMethod || !webUrl || hasLineBreak(url)) {
        GC_WARN("HttpRequest: cannot open {} {}", method, loggable(url));
        // A failed open also undoes an earlier good one, so send cannot go out with the old
        // address.
        _method.clear();
        _url.clear();
        _readyState = UNSENT;
        return false;
    }
    _method = std::move(m);
    _url = std::string(url);
    _readyState = OPENED;
    return true;
}

void HttpRequest::setRequestHeader(std::string_view name, std::string_view value) {
    // A line break would let a value add headers of its own.
    if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string_view::npos) {
        GC_WARN("HttpRequest: header {} dropped", name);
        return;
    }
    for (auto& [n, v] : _headers)
        if (sameName(n, name)) {
            // Replaces the value but keeps the first spelling and place: "Accept" then "accept"
            // leaves one header, "Accept".
            v = std::string(value);
            return;
        }
    _headers.emplace_back(std::string(name), std::string(value));
}

std::string HttpRequest::requestHeader(std::string_view name) const {
    for (const auto& [n, v] : _headers)
        if (sameName(n, name)) return v;
    return {};
}

std::string HttpRequest::getResponseHeader(std::string_view name) const {
    // The first match wins when the server sent a header several times.
    for (const auto& [n, v] : _reply.headers)
        if (sameName(n, name)) return v;
    return {};
}

void HttpRequest::send(std::optional<std::string> body) {
    if (_readyState != OPENED || _sent) {
        // Still exactly one completion, and never inside the caller's own call.
        core::RefPtr<HttpRequest> self(this);
        GC_WARN("HttpRequest: send without open, or sent twice: {}", loggable(_url));
        if (_sent) return;
        _sent = true;
        core::theFrameInbox().post([self] { self->complete(HttpReply::failure(HttpError::BadRequest, "not opened")); });
        return;
    }
    _sent = true;
    // Set before start, which may complete the request at once; complete then clears both this and
    // _transport.
    _inFlight = true;
    _body = std::move(body);
    _transport = HttpTransport::shared();
    _transport->start(*this);
}

void HttpRequest::abort() {
    if (_inFlight && _transport) _transport->cancel(*this);
}

// Reply and state are stored before the handler runs, so it can read them through the getters.
void HttpRequest::complete(HttpReply reply) {
    if (_readyState == DONE) return;
    core::RefPtr<HttpRequest> keep(this);  // the handler may drop the caller's last reference
    _inFlight = false;
    _transport.reset();
    _reply = std::move(reply);
    _readyState = DONE;
    if (_reply.error != HttpError::None)
        GC_LOG("HttpRequest: {} {} failed: {} {}", _method, loggable(_url), httpErrorName(_reply.error), _reply.errorText);
    // Moved out of the member first, so a handler that captures its own request does not keep it
    // alive for good, and one that replaces the handler does not destroy itself while running.
    Handler handler = std::move(_handler);
    _handler = nullptr;
    if (handler) handler(*this);
}

std::optional<core::Json> HttpRequest::getResponseJson() const {
    // An empty body is no error and is not logged, unlike one that fails to parse.
    if (_reply.body.empty()) return std::nullopt;
    auto parsed = core::parseJson(_reply.body);
    if (!parsed) GC_WARN("HttpRequest: reply of {} is not JSON ({} bytes)", loggable(_url), _reply.body.size());
    return parsed;
}

}  // namespace engine
