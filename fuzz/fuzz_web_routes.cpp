// The loopback web service's routes that need a signed-in user, over any
// request: the shipped deployment serves every feature's routes, a guest
// registers through the service and logs in through the plaza as the client
// does, and each input is one request of that session. Input: the first byte
// picks the method; the path (after the service's secret) runs to the first
// newline, the rest is the form (the body, or the query of a GET or DELETE).
// Every request is sent with the session's user and key, in the form and in
// the micro-service's headers. Every request is answered, a JSON answer is
// JSON, and no balance of the user goes below 0.
#include <fmt/format.h>

#include <string>

#include "FuzzClient.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"

namespace {

// Bytes a request line cannot hold as they are, percent-encoded.
std::string escaped(std::string_view text) {
    std::string out;
    for (unsigned char c : text)
        out += c > 0x20 && c < 0x7f && c != '#' ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept to the end of the process: the service and the runtime stop with it.
    static fuzz::LocalClient& session = *new fuzz::LocalClient([] {});
    std::string_view input = fuzz::text(data, size);
    const size_t method = fuzz::pick(input, 4);
    const size_t newline = input.find('\n');
    std::string path = escaped(input.substr(0, newline));
    const std::string_view rest = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    path = session.local->webService().basePath() + path;
    const std::string form = "Uid=" + std::to_string(session.user) + "&Key=" + session.key + "&";
    const httplib::Headers headers = {{"x-vexo-userid", std::to_string(session.user)},
                                      {"x-vexo-sessionkey", session.key}};
    const std::string query = path + (path.find('?') == std::string::npos ? "?" : "&") + form + escaped(rest);
    const std::string body = form + std::string(rest);
    const char* type = "application/x-www-form-urlencoded";
    auto send = [&]() {
        switch (method) {
            case 0: return session.web->Get(query, headers);
            case 1: return session.web->Post(path, headers, body, type);
            case 2: return session.web->Put(path, headers, body, type);
            default: return session.web->Delete(query, headers);
        }
    };
    const httplib::Result res = send();
    fuzz::check(static_cast<bool>(res));
    if (res->get_header_value("Content-Type").rfind("application/json", 0) == 0)
        fuzz::check(core::parseJson(res->body).has_value());
    core::theFrameInbox().deliver();
    const auto me = session.local->accounts()->find(session.user);
    fuzz::check(me.has_value());
    fuzz::check(me->wealth >= 0 && me->gold >= 0 && me->diamond >= 0 && me->bankWealth >= 0);
    return 0;
}
