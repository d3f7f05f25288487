/*
 * Runs web requests over one libcurl multi handle, stepped from the frame inbox. start turns a
 * request into an easy handle plus a Transfer kept in _transfers. poll lets libcurl move the data,
 * which reaches the Transfer through onBody and onHeader, then gathers the ended and overdue
 * transfers. A transfer leaves through finish, which takes it off the map, frees the handle and
 * completes the request. The libcurl functions come from a table bound on first use, and start
 * checks it before anything else relies on it.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <vector>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

// libcurl's functions the transport calls, bound when the first request
// starts: runs that never make one never load libcurl and its TLS and protocol
// libraries. Each is typed by its declaration in curl.h.
struct Curl {
    decltype(&::curl_easy_init) easy_init;
    // Variadic, so the compiler converts nothing: number options have to be passed as long (0L,
    // 1L) or curl_off_t, as curl.h documents for each option.
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_strerror) multi_strerror;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// Null when libcurl is missing (logged once): every request then fails.
const Curl* curl() {
    // The static runs the lambda once and keeps its answer, so a failed load is remembered too and
    // not tried again.
    static const Curl* api = []() -> const Curl* {
        static SharedLibrary lib(GC_CURL_SONAME, "web requests");
        static Curl c;
        decltype(&::curl_global_init) global_init = nullptr;
        // The chain stops at the first function that cannot be bound, and the half-filled table is
        // then never handed out.
        const bool bound = lib.bind(global_init, "curl_global_init") && lib.bind(c.easy_init, "curl_easy_init") &&
                           lib.bind(c.easy_setopt, "curl_easy_setopt") &&
                           lib.bind(c.easy_getinfo, "curl_easy_getinfo") &&
                           lib.bind(c.easy_strerror, "curl_easy_strerror") &&
                           lib.bind(c.easy_cleanup, "curl_easy_cleanup") && lib.bind(c.multi_init, "curl_multi_init") &&
                           lib.bind(c.multi_add_handle, "curl_multi_add_handle") &&
                           lib.bind(c.multi_remove_handle, "curl_multi_remove_handle") &&
                           lib.bind(c.multi_perform, "curl_multi_perform") &&
                           lib.bind(c.multi_info_read, "curl_multi_info_read") &&
                           lib.bind(c.multi_poll, "curl_multi_poll") &&
                           lib.bind(c.multi_strerror, "curl_multi_strerror") &&
                           lib.bind(c.multi_cleanup, "curl_multi_cleanup") &&
                           lib.bind(c.slist_append, "curl_slist_append") &&
                           lib.bind(c.slist_free_all, "curl_slist_free_all");
        // The global set-up has to succeed before any other libcurl call, so the table is only
        // given out after it.
        if (!bound || global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return &c;
    }();
    return api;
}

}  // namespace

// Owned by _transfers through a unique_ptr, so its address stays the same while libcurl holds it
// as the callbacks' user pointer.
struct CurlTransport::Transfer {
    // A counted reference: the request lives until its completion even if the caller has dropped
    // it.
    core::RefPtr<HttpRequest> request;
    // libcurl does not copy this list, so it has to outlive the easy handle; finish cleans up the
    // handle before the Transfer goes.
    curl_slist* headers = nullptr;
    double deadline = 0;  // client time; 0 = none
    HttpReply reply;
    bool tooLarge = false;

    ~Transfer() {
        if (headers) curl()->slist_free_all(headers);
    }
};

namespace {

// Appends one chunk of the body. The limit itself is still allowed: with a limit of 100 and 90
// bytes held, a chunk of 10 fits and one of 11 ends the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransport::Transfer*>(user);
    size_t n = size * count;
    if (t->reply.body.size() + n > HttpTransport::kMaxBodyBytes) {
        // Tells poll why the write failed, since libcurl's own code only says that it did.
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->reply.body.append(data, n);
    return n;
}

// Called by libcurl once per header line, line end included. It returns the full length on every
// path, because any other number would abort the transfer.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransport::Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    // A new status line (after "100 Continue") starts a fresh header block.
    if (line.rfind("HTTP/", 0) == 0) {
        t->reply.headers.clear();
        return n;
    }
    auto colon = line.find(':');
    // The blank line that closes the header block has no colon and ends here.
    if (colon == std::string_view::npos) return n;
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
        // Copied out, because the buffer belongs to libcurl and is valid only during the callback.
        return std::string(s);
    };
    // Splits at the first colon, so "X: a:b\r\n" gives "X" and "a:b". Past 200 headers the rest
    // are dropped while the transfer goes on.
    if (t->reply.headers.size() < 200) t->reply.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return n;
}

// Sorts libcurl's failures into the few kinds callers tell apart; what is not listed counts as
// Network. Deadlines set in start do not come through here, as poll reports those itself.
HttpError errorOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS: return HttpError::Tls;
        default: return HttpError::Network;
    }
}

}  // namespace

// libcurl is opened by the first request, not here: the transport is made as
// soon as anything asks whether a request is in flight.
CurlTransport::CurlTransport() = default;

CurlTransport::~CurlTransport() {
    // Goes first, as the poller's lambda holds this.
    if (_pollerId) core::theFrameInbox().removePoller(_pollerId);
    // The handles are copied because finish erases from _transfers, which would break a loop over
    // the map itself.
    std::vector<void*> easies;
    for (const auto& [easy, t] : _transfers) easies.push_back(easy);
    for (void* easy : easies) finish(easy, HttpReply::failure(HttpError::Aborted, "transport closed"));
    // The multi handle goes last, after finish has detached the easy handles from it.
    if (_multi) curl()->multi_cleanup(static_cast<CURLM*>(_multi));
}

size_t CurlTransport::inFlight() const { return _transfers.size(); }

void CurlTransport::ensurePoller() {
    // Registered afresh for each request, so a cleared inbox cannot strand one.
    auto& inbox = core::theFrameInbox();
    if (_pollerId) inbox.removePoller(_pollerId);
    _pollerId = inbox.addPoller([this] { poll(); });
}

// Failures found here complete the request before start returns, so its handler can run inside
// this call.
void CurlTransport::start(HttpRequest& request) {
    const Curl* api = curl();
    if (!api) {
        request.complete(HttpReply::failure(HttpError::Network, "no web client"));
        return;
    }
    // Made by the first request and kept for later ones, which lets libcurl reuse open
    // connections.
    if (!_multi) _multi = api->multi_init();
    CURL* easy = _multi ? api->easy_init() : nullptr;
    auto t = std::make_unique<Transfer>();
    t->request = &request;
    if (!easy) {
        request.complete(HttpReply::failure(HttpError::Network, "no transfer handle"));
        return;
    }
    // libcurl copies string options, so the request's strings need not outlive the call.
    api->easy_setopt(easy, CURLOPT_URL, request.url().c_str());
    api->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals, for instance to time out name lookups.
    api->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    api->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    api->easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    api->easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    api->easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    api->easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    api->easy_setopt(easy, CURLOPT_PRIVATE, t.get());

    const std::string& method = request.method();
    const auto& body = request.body();
    if (method == "GET") {
        api->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        // Replaces only the verb. A PUT is set up like a POST through its body fields and sent
        // under its own name; a DELETE without a body stays a bodyless request.
        if (method != "POST") api->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        // POST and PUT always carry a body (maybe empty) so a length is sent.
        if (body || method == "POST" || method == "PUT") {
            const std::string& text = body ? *body : std::string();
            if (method == "POST") api->easy_setopt(easy, CURLOPT_POST, 1L);
            // The size has to be set before the copy: COPYPOSTFIELDS then takes that many bytes,
            // where it would otherwise stop at the first zero byte.
            api->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(text.size()));
            api->easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, text.c_str());
        }
    }
    for (const auto& [name, value] : request.requestHeaders())
        t->headers = api->slist_append(t->headers, (name + ": " + value).c_str());
    t->headers = api->slist_append(t->headers, "Expect:");  // no 100-continue round trip
    api->easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

    // A time-out of 10 set at client time 50 gives a deadline of 60, tested in poll. Zero or less
    // leaves the deadline at 0, meaning none.
    if (request.getTimeout() > 0) t->deadline = core::theClock().now() + request.getTimeout();
    CURLMcode added = api->multi_add_handle(static_cast<CURLM*>(_multi), easy);
    // Stored before the result is looked at, because finish only acts on handles it finds in the
    // map.
    _transfers.emplace(easy, std::move(t));
    if (added != CURLM_OK) {
        finish(easy, HttpReply::failure(HttpError::Network, api->multi_strerror(added)));
        return;
    }
    ensurePoller();
}

// Completes the request at once, inside this call. A request that is not in flight is left alone.
void CurlTransport::cancel(HttpRequest& request) {
    for (const auto& [easy, t] : _transfers)
        if (t->request.get() == &request) {
            finish(easy, HttpReply::failure(HttpError::Aborted, "aborted"));
            // Has to leave the loop here, as finish has erased the entry it stands on.
            return;
        }
}

// The one way out for a stored transfer. An unknown handle is ignored.
void CurlTransport::finish(void* easy, HttpReply reply) {
    auto it = _transfers.find(easy);
    if (it == _transfers.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    _transfers.erase(it);
    curl()->multi_remove_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(easy));
    curl()->easy_cleanup(static_cast<CURL*>(easy));
    // Comes last, when the map and libcurl no longer know the transfer, because the handler may
    // start or cancel requests on this transport.
    t->request->complete(std::move(reply));
}

void CurlTransport::poll() {
    // With a transfer in the map, both the function table and _multi are known to exist.
    if (_transfers.empty()) return;
    CURLM* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    // Does not block. onBody and onHeader run inside this call.
    curl()->multi_perform(multi, &running);

    // Collect first: completing runs handlers, which may start new requests.
    std::vector<std::pair<void*, HttpReply>> ended;
    int left = 0;
    while (CURLMsg* msg = curl()->multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        auto it = _transfers.find(easy);
        if (it == _transfers.end()) continue;
        Transfer& t = *it->second;
        HttpReply reply = std::move(t.reply);
        CURLcode code = msg->data.result;
        // OK means that a reply arrived, whatever its status: a 404 lands here with status 404 and
        // no error.
        if (code == CURLE_OK) {
            long status = 0;
            curl()->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            reply.status = static_cast<int>(status);
        } else {
            reply.error = t.tooLarge ? HttpError::TooLarge : errorOf(code);
            reply.errorText = curl()->easy_strerror(code);
            reply.status = 0;
            // A part of a body is not passed on with a failure.
            reply.body.clear();
        }
        ended.emplace_back(easy, std::move(reply));
    }
    double now = core::theClock().now();
    for (const auto& [easy, t] : _transfers) {
        bool alreadyEnded = false;
        for (const auto& e : ended) alreadyEnded = alreadyEnded || e.first == easy;
        // A transfer that ended in this same step keeps its real result, even when its deadline
        // has passed too.
        if (!alreadyEnded && t->deadline > 0 && now >= t->deadline)
            ended.emplace_back(easy, HttpReply::failure(HttpError::Timeout, "no reply in time"));
    }
    for (auto& [easy, reply] : ended) finish(easy, std::move(reply));
    // Checked after the handlers have run, since one may have started a new request that still
    // needs the poller.
    if (_transfers.empty() && _pollerId) {
        core::theFrameInbox().removePoller(_pollerId);
        _pollerId = 0;
    }
}

// Returns early when a socket has something to do, and at once when nothing is in flight. It
// completes nothing; that takes a poll.
void CurlTransport::waitForActivity(int timeoutMs) {
    if (_transfers.empty()) return;
    int fds = 0;
    curl()->multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, timeoutMs, &fds);
}

}  // namespace engine
