#include "support/engine/http/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace enginetest {

LoopbackServer::LoopbackServer() : _server(std::make_unique<httplib::Server>()) {
    // One request a connection: a kept-alive connection would hold stop() for seconds.
    _server->set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _cv.notify_all();
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

void LoopbackServer::route(const std::string& method, const std::string& path, Handler handler) {
    // Recorded before the handler runs, so before any reply byte leaves: a
    // test that has its reply always finds the request in received().
    // (A logger would run only after the reply is written, racing the test.)
    auto recording = [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        auto q = req.target.find('?');
        Received r{req.method, req.path, q == std::string::npos ? "" : req.target.substr(q + 1), req.body,
                   req.get_header_value("Content-Type"), req.get_header_value(_probe.c_str())};
        {
            std::lock_guard lock(_mutex);
            _received.push_back(std::move(r));
        }
        handler(req, res);
    };
    if (method == "GET") _server->Get(path, recording);
    else if (method == "POST") _server->Post(path, recording);
    else if (method == "PUT") _server->Put(path, recording);
    else if (method == "DELETE") _server->Delete(path, recording);
}

void LoopbackServer::reply(const std::string& method, const std::string& path, int status, std::string body,
                           std::string contentType) {
    route(method, path, [status, body, contentType](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        if (!body.empty()) res.set_content(body, contentType.c_str());
    });
}

bool LoopbackServer::start() {
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) return false;
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // stop() is a no-op until the server runs, so the destructor must not come first.
    while (!_server->is_running()) std::this_thread::yield();
    return true;
}

std::string LoopbackServer::url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(_port) + pathAndQuery;
}

void LoopbackServer::waitAt(const std::string& name) {
    std::unique_lock lock(_mutex);
    _waiting.insert(name);
    _cv.wait(lock, [&] { return _stopping || _open.count(name) > 0; });
}

void LoopbackServer::release(const std::string& name) {
    {
        std::lock_guard lock(_mutex);
        _open.insert(name);
    }
    _cv.notify_all();
}

bool LoopbackServer::waiting(const std::string& name) const {
    std::lock_guard lock(_mutex);
    return _waiting.count(name) > 0;
}

std::vector<LoopbackServer::Received> LoopbackServer::received() const {
    std::lock_guard lock(_mutex);
    return _received;
}

int LoopbackServer::closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);  // bound but never listening: connections are refused
    return port;
}

}  // namespace enginetest
