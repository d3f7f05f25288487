#pragma once
// The local deployment's web service: a cpp-httplib server on 127.0.0.1 with
// a port the system picks, answering the hall's web-API requests of the main
// road (guest registration, the update check, the phone login's captcha, SMS
// code and token) from the local account file. Anything else gets 404, which
// the client handles as a failed request. It runs on its own thread; the
// account store it shares with the plaza takes its own lock.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"

#include "runtime/local/LocalAccounts.h"
#include "runtime/local/LocalSettings.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace runtime {
class NativeConfigMgr;
}

namespace runtime::local {

class LocalWebService {
public:
    LocalWebService(std::shared_ptr<LocalAccounts> accounts, std::string smsCode, FishingWebData fishing = {});
    ~LocalWebService();
    LocalWebService(const LocalWebService&) = delete;
    LocalWebService& operator=(const LocalWebService&) = delete;

    // False when no loopback port could be had. The port listens from here
    // on; the routes are set up and served on the service's own thread, and a
    // request that comes before it serves waits in the port's queue.
    bool start() { return listen() && serve(); }
    // The two halves of start(): listen() takes the port (its address is
    // known from here on), serve() starts the thread that sets the routes up
    // and answers. The client serves once its first frame is shown, so the
    // start-up does not share the processor with making the routes' patterns
    // and the workers. serve() is false when the port was never had.
    bool listen();
    bool serve();
    void stop();
    // "http://127.0.0.1:<port>/<secret>" once started. The secret is made
    // afresh at each start and is the first part of every served path: a
    // request without it (another user's on this machine) is refused before
    // any route, so only this client, which has its address from the URL
    // table, reaches the service.
    std::string baseUrl() const;
    // "/<secret>": what every served path starts with.
    std::string basePath() const;
    int port() const { return _port; }

    // Every URL of the configuration manager's table that holds the marker
    // "$local$" gets this service's base address in its place.
    void installUrls(NativeConfigMgr& config) const;
    // text with every "$local$" replaced by the base address (the micro-service domain uses it too).
    std::string resolve(std::string text) const;
    static constexpr const char* kMarker = "$local$";

    // Features of the local backend (LocalFeature.h) add their routes with serve(),
    // before start(). pattern is a regular expression over the whole path; its
    // groups arrive as captures. A SignedIn route answers only a request whose
    // Uid and Key are a user and the session key of that user's current login;
    // any other gets IsSuccess false. A ServiceSignedIn route (the
    // micro-service's) checks the same in the x-vexo-userid and
    // x-vexo-sessionkey headers. Handlers run on the service's thread.
    enum Method { Get, Post, Delete, Put };
    enum Access { Public, SignedIn, ServiceSignedIn };
    using Form = std::multimap<std::string, std::string>;
    struct Call {
        const Form& form;                   // the query and the form body
        std::vector<std::string> captures;  // the pattern's groups
        int64_t user = 0;                   // SignedIn, ServiceSignedIn: the checked user
        // A field's text ("" when absent) and whole number (0 when absent or not one).
        std::string text(const char* name) const;
        int64_t number(const char* name) const;
    };
    using Answer = std::function<core::Json(const Call&)>;
    // A route served again (by another feature) answers one object: the
    // later answer's fields are added to the first's (the first one's access holds).
    void serve(Method method, const std::string& pattern, Access access, Answer answer);
    // A route whose answer is not JSON (a page, a picture, a file).
    struct Raw {
        int status = 200;
        std::string body;
        std::string contentType = "text/html; charset=utf-8";
    };
    using RawAnswer = std::function<Raw(const Call&)>;
    void serveRaw(Method method, const std::string& pattern, Access access, RawAnswer answer);
    // The bonus pool of the fishing game's room at position index (the lobby's
    // card of that room shows it), changed by delta and kept within 0 ..
    // INT64_MAX; the pool after the change. Nothing for a room without a pool.
    // The local fishing table of that room plays its room lottery on it.
    std::optional<int64_t> changeBonusPool(size_t index, int64_t delta);
    // The SMS code this deployment accepts (no SMS is sent locally).
    const std::string& smsCode() const { return _smsCode; }
    // The refusal every route gives: IsSuccess false with the message.
    static core::Json refused(const char* message);

private:
    void routes();
    bool admitted(const std::string& path) const;
    // Accounts made through the service, by the address that asked.
    bool mayCreate(const std::string& address);
    void created(const std::string& address);
    class Server;
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    void route(Method method, std::string pattern, Handler handler);

    std::shared_ptr<LocalAccounts> _accounts;
    std::string _smsCode;
    std::mutex _poolsMutex;  // the pools grow on the server's thread
    FishingWebData _fishing;
    std::map<std::string, std::shared_ptr<std::vector<Answer>>> _answers;  // by method and pattern
    // Every route, given to the server by its thread: making the server's
    // matcher of each pattern is a good part of the client's start-up.
    struct Route {
        Method method;
        std::string pattern;
        Handler handler;
    };
    std::vector<Route> _routes;
    std::unique_ptr<Server> _server;
    std::thread _thread;
    std::atomic<bool> _served{false};  // the thread's server has stopped (or never ran)
    int _port = 0;
    const std::string _secret;
    std::mutex _createsMutex;
    std::map<std::string, int> _creates;
};

}  // namespace runtime::local
