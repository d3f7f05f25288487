#include "runtime/local/LocalWebService.h"

#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/crypto.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/Checked.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "core/Text.h"
#include "runtime/NativeConfigMgr.h"

namespace runtime::local {

namespace {

constexpr size_t kMaxBody = 16 * 1024;
constexpr size_t kWorkers = 4;
constexpr time_t kTimeoutSeconds = 2;
// All one connection may take, its request read and its answer written: the
// time-outs above bound each wait, this bounds a client that dribbles a byte
// just before each of them runs out.
constexpr auto kConnectionDeadline = std::chrono::seconds(5);
// What one address may create in one run: far more than a client makes
// (one guest a device), far less than fills the account file.
constexpr int kCreatesPerAddress = 20;

// The runtime's URL table is small; its indexes stay well below this.
constexpr int kUrlIndexes = 64;

// A blank picture: the local captcha takes any answer, there being no SMS to guard.
constexpr const char* kCaptchaPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// Form bodies and queries alike: the client may declare any content type.
httplib::Params formOf(const httplib::Request& req) {
    httplib::Params params = req.params;
    if (!req.body.empty()) httplib::detail::parse_query_text(req.body, params);
    return params;
}

std::string field(const httplib::Params& p, const char* name) {
    auto it = p.find(name);
    return it == p.end() ? std::string() : it->second;
}

void reply(httplib::Response& res, const core::Json& body) {
    res.status = 200;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

core::Json userInfo(const LocalAccount& a) {
    return {{"UserId", a.userId}, {"NickName", a.nickname}, {"LoginRight", 1}};
}

core::Json userInfos(const std::vector<LocalAccount>& accounts) {
    core::Json list = core::Json::array();
    for (const auto& a : accounts) list.push_back(userInfo(a));
    return list;
}

// A connection's socket as the server reads and writes it, every wait bound
// both by its time-out and by what is left of the connection's deadline.
class DeadlineStream final : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;
    DeadlineStream(socket_t sock, Clock::time_point deadline, std::chrono::milliseconds readTimeout,
                   std::chrono::milliseconds writeTimeout)
        : _sock(sock), _deadline(deadline), _readTimeout(readTimeout), _writeTimeout(writeTimeout) {}

    bool is_readable() const override { return _next < _end || ready(POLLIN, _readTimeout); }
    bool is_writable() const override { return ready(POLLOUT, _writeTimeout); }

    ssize_t read(char* ptr, size_t size) override {
        if (_next == _end) {
            if (!ready(POLLIN, _readTimeout)) return -1;
            const ssize_t n = retried([&] { return ::recv(_sock, _buffer, sizeof _buffer, 0); });
            if (n <= 0) return n;
            _next = 0;
            _end = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, _end - _next);
        std::copy_n(_buffer + _next, n, ptr);
        _next += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        return retried([&] { return ::send(_sock, ptr, size, MSG_NOSIGNAL); });
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(::getsockname, ip, port); }
    socket_t socket() const override { return _sock; }

private:
    // Waits for the socket up to timeout, never past the deadline.
    bool ready(short events, std::chrono::milliseconds timeout) const {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(_deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd p{_sock, events, 0};
            const int r = ::poll(&p, 1, static_cast<int>(std::min(left, timeout).count()));
            if (r < 0 && errno == EINTR) continue;
            return r > 0 && (p.revents & (events | POLLHUP | POLLERR)) != 0;
        }
    }
    template <class Call>
    static ssize_t retried(Call call) {
        ssize_t n;
        do n = call();
        while (n < 0 && errno == EINTR);
        return n;
    }
    template <class Ask>
    void address(Ask ask, std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        ip.clear();
        port = 0;
        if (ask(_sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (addr.ss_family == AF_INET) {
            const auto& a = reinterpret_cast<const sockaddr_in&>(addr);
            if (::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text)) ip = text;
            port = ntohs(a.sin_port);
        } else if (addr.ss_family == AF_INET6) {
            const auto& a = reinterpret_cast<const sockaddr_in6&>(addr);
            if (::inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text)) ip = text;
            port = ntohs(a.sin6_port);
        }
    }

    socket_t _sock;
    Clock::time_point _deadline;
    std::chrono::milliseconds _readTimeout;
    std::chrono::milliseconds _writeTimeout;
    char _buffer[4096];
    size_t _next = 0;
    size_t _end = 0;
};

}  // namespace

// The server with the service's own read loop: one request a connection,
// within the connection's deadline, however the client paces its bytes.
class LocalWebService::Server final : public httplib::Server {
private:
    bool process_and_close_socket(socket_t sock) override {
        DeadlineStream stream(sock, DeadlineStream::Clock::now() + kConnectionDeadline,
                              std::chrono::seconds(kTimeoutSeconds), std::chrono::seconds(kTimeoutSeconds));
        bool closed = false;
        const bool served = process_request(stream, true, closed, [](httplib::Request&) {});
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return served;
    }
};

LocalWebService::LocalWebService(std::shared_ptr<LocalAccounts> accounts, std::string smsCode, FishingWebData fishing)
    : _accounts(std::move(accounts)),
      _smsCode(std::move(smsCode)),
      _fishing(std::move(fishing)),
      _server(std::make_unique<Server>()),
      _secret(randomHex(16)) {
    // One request a connection, so stopping never waits on an idle kept-alive client.
    _server->set_keep_alive_max_count(1);
    // Every request of the client is a short form; anything longer is not one of them.
    _server->set_payload_max_length(kMaxBody);
    // The client is its only caller, with a few requests in flight at most: a
    // few workers serve it (a worker per core would start a dozen threads, and
    // their memory, while the client starts).
    _server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // A client that sends or reads slowly gives up its worker rather than
    // holding it (the time-outs and the connection's deadline are the
    // service's own read loop's, LocalWebService::Server): the client's own
    // requests are short and local.
    // Every request passes here before any route: one without this start's
    // secret comes from someone else on the machine and reaches nothing.
    _server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (admitted(req.path)) return httplib::Server::HandlerResponse::Unhandled;
        res.status = 403;
        res.set_content("", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    routes();
}

bool LocalWebService::mayCreate(const std::string& address) {
    std::lock_guard<std::mutex> lock(_createsMutex);
    return _creates[address] < kCreatesPerAddress;
}

void LocalWebService::created(const std::string& address) {
    std::lock_guard<std::mutex> lock(_createsMutex);
    if (++_creates[address] == kCreatesPerAddress)
        GC_WARN("local web service: {} made {} accounts in this run; it may make no more", address, kCreatesPerAddress);
}

bool LocalWebService::admitted(const std::string& path) const {
    // "/<secret>/..." with the secret compared in constant time.
    const size_t n = _secret.size();
    return path.size() >= n + 2 && path[0] == '/' && path[n + 1] == '/' &&
           CRYPTO_memcmp(path.data() + 1, _secret.data(), n) == 0;
}

LocalWebService::~LocalWebService() { stop(); }

bool LocalWebService::listen() {
    if (_port > 0) return true;
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        GC_ERROR("local web service: no loopback port");
        _port = 0;
        return false;
    }
    // The address without its secret: the log is no place for it.
    GC_LOG("local web service: http://127.0.0.1:{}", _port);
    return true;
}

bool LocalWebService::serve() {
    if (_port <= 0) return false;
    if (_thread.joinable()) return true;
    _thread = std::thread([this] {
        auto& s = *_server;
        for (auto& r : _routes) {
            // Served under the secret: the client's addresses all start with it.
            const std::string pattern = "/" + _secret + r.pattern;
            switch (r.method) {
                case Get: s.Get(pattern, std::move(r.handler)); break;
                case Post: s.Post(pattern, std::move(r.handler)); break;
                case Delete: s.Delete(pattern, std::move(r.handler)); break;
                case Put: s.Put(pattern, std::move(r.handler)); break;
            }
        }
        _server->listen_after_bind();
        _served = true;
    });
    return true;
}

void LocalWebService::stop() {
    if (!_thread.joinable()) return;
    // The server's stop() does nothing until it runs.
    while (!_server->is_running() && !_served) std::this_thread::yield();
    _server->stop();
    _thread.join();
}

std::string LocalWebService::baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + basePath(); }

std::string LocalWebService::basePath() const { return "/" + _secret; }

std::string LocalWebService::resolve(std::string text) const {
    return core::replaceAll(std::move(text), kMarker, baseUrl());
}

void LocalWebService::installUrls(NativeConfigMgr& config) const {
    for (int i = 0; i < kUrlIndexes; ++i) {
        const std::string url = config.GetUrl(i, true);
        if (url.find(kMarker) != std::string::npos) config.setUrl(i, resolve(url));
    }
}

void LocalWebService::route(Method method, std::string pattern, Handler handler) {
    if (_thread.joinable()) {
        GC_ERROR("local web service: route {} added after the start; not served", pattern);
        return;
    }
    _routes.push_back({method, std::move(pattern), std::move(handler)});
}

void LocalWebService::routes() {

    // Guest registration: the guests this device already has, or a new one.
    route(Post, "/v2/User/Guest2", [this](const httplib::Request& req, httplib::Response& res) {
        const auto form = formOf(req);
        auto result = _accounts->registerGuest(field(form, "ClientKey"), mayCreate(req.remote_addr));
        if (result.created) created(req.remote_addr);
        if (!result.existing.empty()) {
            core::Json list = core::Json::array();
            for (const auto& [account, serial] : result.existing) {
                core::Json entry = userInfo(account);
                entry["SerialId"] = serial;
                list.push_back(std::move(entry));
            }
            reply(res, {{"IsSuccess", true}, {"Message", ""}, {"UserInfos", std::move(list)}});
        } else if (result.created) {
            reply(res, {{"IsSuccess", true}, {"Message", ""}, {"UserId", result.created->userId},
                        {"NickName", result.created->nickname}});
        } else {
            reply(res, refused("游客注册失败"));
        }
    });

    // Phone login: captcha picture, its check, the SMS code, and a saved token.
    route(Get, "/v2/Login/ArithmeticValidateCode", [](const httplib::Request&, httplib::Response& res) {
        reply(res, {{"IsSuccess", true}, {"Base64Str", kCaptchaPng}});
    });
    route(Post, "/v2/Login/CheckArithmeticValidateCode", [](const httplib::Request&, httplib::Response& res) {
        reply(res, {{"IsSuccess", true}, {"Message", ""}});
    });
    route(Post, "/v2/Login/SmsValidateCode", [this](const httplib::Request& req, httplib::Response& res) {
        const auto form = formOf(req);
        const std::string tel = field(form, "Tel");
        if (tel.empty() || _smsCode.empty() || field(form, "ValidateCode") != _smsCode) {
            reply(res, refused("验证码错误"));
            return;
        }
        // An unknown phone gets an account: that counts as a creation.
        const bool known = _accounts->hasPhone(tel);
        if (!known && !mayCreate(req.remote_addr)) {
            reply(res, refused("登录失败"));
            return;
        }
        auto [accounts, token] = _accounts->issuePhoneToken(tel);
        if (!known && !token.empty()) created(req.remote_addr);
        if (token.empty()) {
            reply(res, refused("登录失败"));
            return;
        }
        reply(res, {{"IsSuccess", true}, {"Message", ""}, {"UserInfos", userInfos(accounts)}, {"Token", token}});
    });
    // The fishing rooms' bonus pools, each a little larger at every answer.
    route(Get, "/v2/Lottery/FishFieldPoolInfo", [this](const httplib::Request&, httplib::Response& res) {
        core::Json body = {{"IsSuccess", true}, {"Message", ""}};
        std::lock_guard<std::mutex> lock(_poolsMutex);
        for (size_t i = 0; i < _fishing.bonusPools.size(); ++i) {
            // A pool at the top of the range stays there.
            _fishing.bonusPools[i] = core::checkedAdd(_fishing.bonusPools[i], _fishing.poolGrowth).value_or(INT64_MAX);
            body["FieldPoolWealth4100" + std::to_string(i + 1)] = _fishing.bonusPools[i];
        }
        reply(res, body);
    });
    route(Post, "/v2/Login/SmsToken", [this](const httplib::Request& req, httplib::Response& res) {
        const auto form = formOf(req);
        auto accounts = _accounts->accountsOfPhoneToken(field(form, "Tel"), field(form, "TokenKey"));
        if (!accounts) {
            reply(res, refused("登录信息已过期"));
            return;
        }
        reply(res, {{"IsSuccess", true}, {"Message", ""}, {"UserInfos", userInfos(*accounts)}});
    });
}

std::optional<int64_t> LocalWebService::changeBonusPool(size_t index, int64_t delta) {
    std::lock_guard<std::mutex> lock(_poolsMutex);
    if (index >= _fishing.bonusPools.size()) return std::nullopt;
    int64_t& pool = _fishing.bonusPools[index];
    pool = std::max<int64_t>(0, core::checkedAdd(pool, delta).value_or(delta < 0 ? 0 : INT64_MAX));
    return pool;
}

std::string LocalWebService::Call::text(const char* name) const { return field(form, name); }

int64_t LocalWebService::Call::number(const char* name) const { return core::parseWhole(field(form, name)).value_or(0); }

core::Json LocalWebService::refused(const char* message) { return {{"IsSuccess", false}, {"Message", message}}; }

void LocalWebService::serveRaw(Method method, const std::string& pattern, Access access, RawAnswer answer) {
    auto handler = [this, access, answer = std::move(answer)](const httplib::Request& req, httplib::Response& res) {
        const auto form = formOf(req);
        Call call{form, {}, 0};
        for (size_t i = 1; i < req.matches.size(); ++i) call.captures.push_back(req.matches[i].str());
        if (access == SignedIn) {
            call.user = call.number("Uid");
            if (call.user == 0 || !_accounts->isSessionKey(call.user, call.text("Key"))) {
                reply(res, refused("登录已过期，请重新登录"));
                return;
            }
        } else if (access == ServiceSignedIn) {
            call.user = core::parseWhole(req.get_header_value("x-vexo-userid")).value_or(0);
            if (call.user == 0 || !_accounts->isSessionKey(call.user, req.get_header_value("x-vexo-sessionkey"))) {
                reply(res, {{"success", false}, {"message", "登录已过期，请重新登录"}});
                return;
            }
        }
        Raw raw = answer(call);
        res.status = raw.status;
        res.set_content(raw.body, raw.contentType.c_str());
    };
    route(method, pattern, std::move(handler));
}

void LocalWebService::serve(Method method, const std::string& pattern, Access access, Answer answer) {
    const std::string key = std::to_string(method) + " " + pattern;
    if (auto known = _answers.find(key); known != _answers.end()) {
        known->second->push_back(std::move(answer));
        return;
    }
    auto answers = std::make_shared<std::vector<Answer>>();
    answers->push_back(std::move(answer));
    _answers[key] = answers;
    serveRaw(method, pattern, access, [answers](const Call& call) {
        core::Json reply = answers->front()(call);
        for (size_t i = 1; i < answers->size(); ++i) {
            core::Json more = (*answers)[i](call);
            if (reply.is_object() && more.is_object()) reply.update(more);
        }
        return Raw{200, reply.dump(), "application/json; charset=utf-8"};
    });
}

}  // namespace runtime::local
