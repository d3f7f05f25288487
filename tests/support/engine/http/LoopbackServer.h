#pragma once
// A real HTTP server on 127.0.0.1 at a free port, for tests of the libcurl
// transport. Routes are added before start(); a handler can wait at a named
// gate until the test releases it, so the test decides when a reply leaves.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace enginetest {

class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    struct Received {
        std::string method, path, query, body, contentType, headerProbe;
    };

    LoopbackServer();
    ~LoopbackServer();  // opens every gate, stops and joins
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // method is GET, POST, PUT or DELETE.
    void route(const std::string& method, const std::string& path, Handler handler);
    // A reply with this status, body and content type.
    void reply(const std::string& method, const std::string& path, int status, std::string body,
               std::string contentType = "application/json");
    // Binds and serves on a thread of its own; false if it could not bind.
    bool start();

    int port() const { return _port; }
    std::string url(const std::string& pathAndQuery) const;

    // Gates: a handler calls waitAt(name); the test calls release(name).
    void waitAt(const std::string& name);
    void release(const std::string& name);
    // True once some handler waits at the gate (tests poll this between frames).
    bool waiting(const std::string& name) const;

    // Requests that reached a route, in arrival order, each recorded before its
    // reply is sent; the header named by probeHeader is copied.
    std::vector<Received> received() const;
    void setProbeHeader(std::string name) { _probe = std::move(name); }

    // A loopback port where nothing listens (a refused connection).
    static int closedPort();

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::string _probe = "X-Probe";
    mutable std::mutex _mutex;
    std::condition_variable _cv;
    std::set<std::string> _open, _waiting;
    bool _stopping = false;
    std::vector<Received> _received;
};

}  // namespace enginetest
