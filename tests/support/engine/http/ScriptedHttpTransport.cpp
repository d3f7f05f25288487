/*
 * Stands in for the network: start records each request and holds it until the test completes it,
 * with a reply given directly or one queued earlier for its URL. Queued replies are kept per key
 * and used in the order they were added. The complete calls and cancel take a request off the
 * waiting list before completing it, because its handler may send or cancel others and so change
 * that list.
 */
#include "support/engine/http/ScriptedHttpTransport.h"

#include <algorithm>
#include <cctype>

namespace enginetest {

// Names compare without regard to case and the first match wins. An absent header gives "", the
// same as one with an empty value.
std::string ScriptedHttpTransport::Sent::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                // tolower is undefined for a negative char, hence the casts.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return v;
    return {};
}

ScriptedHttpTransport::Installed::Installed() : _t(std::make_shared<ScriptedHttpTransport>()) {
    engine::HttpTransport::setCurrent(_t);
}

ScriptedHttpTransport::Installed::~Installed() {
    // Requests still waiting end now, so each handler has run once and no
    // request outlives the test.
    for (auto& r : _t->inFlight()) r->complete(engine::HttpReply::failure(engine::HttpError::Aborted, "test ended"));
    engine::HttpTransport::setCurrent(nullptr);
}

// A key without a query matches any query: "/a" matches "/a?x=1", but "/a?x=1" does not match
// "/a".
bool ScriptedHttpTransport::matches(std::string_view key, std::string_view url) {
    if (key == url) return true;
    auto q = url.find('?');
    return q != std::string_view::npos && url.substr(0, q) == key;
}

void ScriptedHttpTransport::queueReply(std::string url, int status, std::string body,
                                       std::vector<std::pair<std::string, std::string>> headers) {
    engine::HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers = std::move(headers);
    for (auto& [key, queue] : _replies)
        if (key == url) {
            queue.push_back(std::move(reply));
            return;
        }
    _replies.emplace_back(std::move(url), std::deque<engine::HttpReply>{std::move(reply)});
}

void ScriptedHttpTransport::queueFailure(std::string url, engine::HttpError error) {
    // The placeholder creates or extends the queue for this key, so the back of that queue is the
    // entry to overwrite with the failure.
    queueReply(url, 0);
    for (auto& [key, queue] : _replies)
        if (key == url) queue.back() = engine::HttpReply::failure(error, "scripted failure");
}

std::optional<engine::HttpReply> ScriptedHttpTransport::takeReply(std::string_view url) {
    // An exact key wins over a key that matches without the query.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& [key, queue] : _replies) {
            // For "/a?x=1", replies queued under that full URL are used up before those under
            // "/a"; an emptied queue is passed over.
            bool hit = pass == 0 ? key == url : matches(key, url);
            if (hit && !queue.empty()) {
                engine::HttpReply r = std::move(queue.front());
                queue.pop_front();
                return r;
            }
        }
    return std::nullopt;
}

core::RefPtr<engine::HttpRequest> ScriptedHttpTransport::takeOldest(std::string_view url) {
    // start appends, so the first match from the front is the oldest.
    for (auto it = _inFlight.begin(); it != _inFlight.end(); ++it)
        if (matches(url, (*it)->url())) {
            // This reference keeps the request alive once the list's own is erased.
            core::RefPtr<engine::HttpRequest> r = *it;
            _inFlight.erase(it);
            return r;
        }
    return {};
}

bool ScriptedHttpTransport::completeWith(std::string_view url, engine::HttpReply reply) {
    core::RefPtr<engine::HttpRequest> r = takeOldest(url);
    // With no request waiting the reply is dropped, not queued for later.
    if (!r) return false;
    r->complete(std::move(reply));
    return true;
}

bool ScriptedHttpTransport::completeNewest(engine::HttpReply reply) {
    auto it = std::find_if(_inFlight.rbegin(), _inFlight.rend(), [](const auto& r) { return r->inFlight(); });
    if (it == _inFlight.rend()) return false;
    core::RefPtr<engine::HttpRequest> r = *it;
    // The base of a reverse iterator lies one past its element, so stepping on by one first gives
    // the forward iterator to the same request.
    _inFlight.erase(std::next(it).base());
    r->complete(std::move(reply));
    return true;
}

bool ScriptedHttpTransport::complete(std::string_view url) {
    auto it = std::find_if(_inFlight.begin(), _inFlight.end(), [&](const auto& r) { return matches(url, r->url()); });
    if (it == _inFlight.end()) return false;
    // The reply is looked up by the request's own URL, not by the argument. Without one, the
    // oldest match stays waiting and newer matches are not tried.
    auto reply = takeReply((*it)->url());
    if (!reply) return false;
    core::RefPtr<engine::HttpRequest> r = *it;
    _inFlight.erase(it);
    r->complete(std::move(*reply));
    return true;
}

size_t ScriptedHttpTransport::completeAll() {
    size_t done = 0;
    // Handlers may send new requests; those wait for the next call.
    auto batch = _inFlight;
    for (const auto& r : batch) {
        // A handler run earlier in this loop may already have ended this request, for instance by
        // cancelling it.
        if (!r->inFlight()) continue;
        auto reply = takeReply(r->url());
        // A request with no scripted reply stays waiting and is not counted.
        if (!reply) continue;
        _inFlight.erase(std::find(_inFlight.begin(), _inFlight.end(), r));
        r->complete(std::move(*reply));
        ++done;
    }
    return done;
}

std::vector<core::RefPtr<engine::HttpRequest>> ScriptedHttpTransport::inFlight() const { return _inFlight; }

size_t ScriptedHttpTransport::inFlightCount(std::string_view url) const {
    // An empty url counts every waiting request.
    if (url.empty()) return _inFlight.size();
    return static_cast<size_t>(std::count_if(_inFlight.begin(), _inFlight.end(),
                                             [&](const auto& r) { return matches(url, r->url()); }));
}

const ScriptedHttpTransport::Sent* ScriptedHttpTransport::lastSent(std::string_view url) const {
    for (auto it = _sent.rbegin(); it != _sent.rend(); ++it)
        if (matches(url, it->url)) return &*it;
    return nullptr;
}

void ScriptedHttpTransport::start(engine::HttpRequest& request) {
    _sent.push_back({request.method(), request.url(), request.body(), request.requestHeaders(), request.getTimeout()});
    // Nothing completes here, even when a reply is already queued; the test chooses the moment.
    _inFlight.emplace_back(&request);
}

void ScriptedHttpTransport::cancel(engine::HttpRequest& request) {
    auto it = std::find(_inFlight.begin(), _inFlight.end(), &request);
    // A request no longer on the list is left alone, so a second cancel does nothing.
    if (it == _inFlight.end()) return;
    core::RefPtr<engine::HttpRequest> r = *it;
    _inFlight.erase(it);
    r->complete(engine::HttpReply::failure(engine::HttpError::Aborted, "aborted"));
}

}  // namespace enginetest
