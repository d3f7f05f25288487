// The libcurl transport against a real server on 127.0.0.1.
#include "engine/net/CurlTransport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/net/HttpRequest.h"
#include "support/engine/http/CurlFixture.h"
#include "support/engine/http/LoopbackServer.h"

using engine::HttpError;
using engine::HttpRequest;
using enginetest::LoopbackServer;

namespace {

// What the handler saw at its last call. The numbers start at -1 so that a handler that never ran
// can't be mistaken for a failed request, which reports status 0.
struct Outcome {
    int calls = 0;
    int readyState = -1;
    int status = -1;
    std::string body;
    HttpError error = HttpError::None;
};

// Shares the steps of a request between the tests: open, prepare, register the handler, send. The
// handler copies the result into the caller's Outcome and appends the URL to the common order
// list.
class CurlTransportTest : public enginetest::CurlFixture {
protected:
    // The handler keeps a reference to out, so the Outcome must live until the request has ended.
    // Several tests discard the returned pointer and still expect the handler to run; keep it
    // where the reply's headers or JSON are read from the request, or where it is aborted.
    core::RefPtr<HttpRequest> send(const std::string& method, const std::string& url, Outcome& out,
                                   std::optional<std::string> body = std::nullopt,
                                   std::function<void(HttpRequest&)> prepare = nullptr) {
        auto r = core::make<HttpRequest>();
        EXPECT_TRUE(r->open(method, url));
        // Runs after open and before send, when request headers can be set.
        if (prepare) prepare(*r);
        r->registerHandler([&out, this](HttpRequest& req) {
            ++out.calls;
            out.readyState = req.getReadyState();
            out.status = req.getStatus();
            out.body = req.getResponseText();
            out.error = req.getError();
            // One list for all requests of a test, so it shows the order in which they ended.
            order.push_back(req.url());
        });
        r->send(std::move(body));
        return r;
    }

    std::vector<std::string> order;
};

TEST_F(CurlTransportTest, StatusAndBodyArriveAsSent) {
    struct Case { int status; std::string body; };
    // Statuses such as 404 and 500 are completed exchanges: the error stays None and the caller
    // judges by the status. 204 and 500 cover empty bodies.
    const Case cases[] = {{200, R"({"ok":1})"}, {204, ""}, {206, "part"}, {207, "multi"}, {300, "choices"}, {404, "nf"}, {500, ""}};
    LoopbackServer server;
    for (const auto& c : cases) server.reply("GET", "/s" + std::to_string(c.status), c.status, c.body);
    ASSERT_TRUE(server.start());
    for (const auto& c : cases) {
        Outcome out;
        send("GET", server.url("/s" + std::to_string(c.status)), out);
        EXPECT_EQ(out.calls, 0);  // never inside send
        framesUntil([&] { return out.calls > 0; });
        // Extra deliveries give a doubled completion the chance to show up as a second call.
        for (int i = 0; i < 3; ++i) core::theFrameInbox().deliver();
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.readyState, HttpRequest::DONE);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.body, c.body);
        EXPECT_EQ(out.error, HttpError::None);
    }
}

TEST_F(CurlTransportTest, MethodsHeadersAndBodiesReachTheServer) {
    LoopbackServer server;
    for (const char* m : {"GET", "POST", "PUT", "DELETE"}) server.reply(m, "/api", 200, "{}");
    server.route("GET", "/hdr", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Reply", "yes");
        res.set_content("[]", "application/json");
    });
    ASSERT_TRUE(server.start());

    struct Case { const char* method; std::optional<std::string> body; const char* seenMethod; std::string seenBody; };
    // Lower-case methods reach the server in upper case, a POST without a body arrives with an
    // empty one, and "%20" in a body is passed on as written, not decoded.
    const Case cases[] = {
        {"get", std::nullopt, "GET", ""},
        {"post", std::string("a=1&b=%20"), "POST", "a=1&b=%20"},
        {"POST", std::nullopt, "POST", ""},
        {"put", std::string(R"({"k":"v"})"), "PUT", R"({"k":"v"})"},
        {"delete", std::nullopt, "DELETE", ""},
    };
    for (const auto& c : cases) {
        Outcome out;
        send(c.method, server.url("/api?x=1"), out, c.body, [](HttpRequest& r) { r.setRequestHeader("X-Probe", "p1"); });
        framesUntil([&] { return out.calls > 0; });
        // Stops the test on failure, because the next line reads the newest entry of the server's
        // list and needs the request to have arrived there.
        ASSERT_EQ(out.status, 200) << c.method;
        auto seen = server.received().back();
        EXPECT_EQ(seen.method, c.seenMethod);
        EXPECT_EQ(seen.body, c.seenBody);
        EXPECT_EQ(seen.query, "x=1");
        EXPECT_EQ(seen.headerProbe, "p1");
    }
    Outcome out;
    auto r = send("GET", server.url("/hdr"), out);
    framesUntil([&] { return out.calls > 0; });
    // The server sent "X-Reply"; the lookup ignores case.
    EXPECT_EQ(r->getResponseHeader("x-reply"), "yes");
    ASSERT_TRUE(r->getResponseJson());
    EXPECT_TRUE(r->getResponseJson()->is_array());
}

TEST_F(CurlTransportTest, TwoRequestsCompleteInTheOrderTheyEnd) {
    LoopbackServer server;
    // This reply is held at a named gate until the test opens it, which fixes the order of
    // completion without sleeping.
    server.route("GET", "/first", [&](const httplib::Request&, httplib::Response& res) {
        server.waitAt("first");
        res.set_content("1", "text/plain");
    });
    server.reply("GET", "/second", 200, "2");
    ASSERT_TRUE(server.start());
    Outcome a, b;
    send("GET", server.url("/first"), a);
    send("GET", server.url("/second"), b);
    // Waits for both conditions: the second request is done and the first is held at the server.
    // Only then does the zero count for the first show that it was overtaken and not merely slow
    // to leave.
    framesUntil([&] { return b.calls > 0 && server.waiting("first"); });
    EXPECT_EQ(a.calls, 0);
    server.release("first");
    framesUntil([&] { return a.calls > 0; });
    EXPECT_EQ(order, (std::vector<std::string>{server.url("/second"), server.url("/first")}));
    EXPECT_EQ(a.body, "1");
    EXPECT_EQ(b.body, "2");
}

TEST_F(CurlTransportTest, NoReplyEndsAsTimeOutOnTheClientClock) {
    LoopbackServer server;
    server.route("GET", "/stall", [&](const httplib::Request&, httplib::Response& res) {
        server.waitAt("stall");
        res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server.start());
    Outcome out;
    send("GET", server.url("/stall"), out);
    // Makes sure the server has the request before time moves, so what runs out is the wait for a
    // reply, not the connection attempt.
    framesUntil([&] { return server.waiting("stall"); });
    // The two steps bracket the limit: still pending after 9.9 seconds, ended after 10.1.
    afterSeconds(9.9);
    EXPECT_EQ(out.calls, 0);
    afterSeconds(0.2);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.error, HttpError::Timeout);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.readyState, HttpRequest::DONE);
    // Opens the gate after the timeout, so the server now writes a reply that nobody is waiting
    // for.
    server.release("stall");
    EXPECT_EQ(transport->inFlight(), 0u);
    // The late reply finds no transfer: the handler has run for the last time.
    for (int i = 0; i < 5; ++i) {
        transport->waitForActivity(10);
        core::theFrameInbox().deliver();
    }
    EXPECT_EQ(out.calls, 1);
}

TEST_F(CurlTransportTest, ConnectionFailuresEndOnceWithNoStatus) {
    // One case has no listener on its port and ends as Network. The other reaches a listener that
    // can't answer a TLS handshake and ends as Tls.
    LoopbackServer plain;  // speaks plain HTTP, so https to it cannot shake hands
    plain.reply("GET", "/x", 200, "clear");
    ASSERT_TRUE(plain.start());
    struct Case { std::string url; HttpError error; };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/", HttpError::Network},
        {"https://127.0.0.1:" + std::to_string(plain.port()) + "/x", HttpError::Tls},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        // Collects log lines for this case. The sink refers to the local vector, so the previous
        // sink must be back before the loop body ends.
        auto previous = core::setLogSink([&](core::LogLevel, const std::string& l) { lines.push_back(l); });
        Outcome out;
        send("GET", c.url, out);
        framesUntil([&] { return out.calls > 0; });
        // Delivered while the sink is still in place, so a repeated completion would show in both
        // the line count and the call count.
        for (int i = 0; i < 3; ++i) core::theFrameInbox().deliver();
        core::setLogSink(previous);
        EXPECT_EQ(lines.size(), 1u) << c.url;  // one line, no crash, no hang
        EXPECT_EQ(out.calls, 1) << c.url;
        EXPECT_EQ(out.error, c.error) << c.url;
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(out.body, "");
    }
}

TEST_F(CurlTransportTest, AbortEndsTheRequestOnce) {
    LoopbackServer server;
    server.route("GET", "/stall", [&](const httplib::Request&, httplib::Response&) { server.waitAt("stall"); });
    ASSERT_TRUE(server.start());
    Outcome out;
    auto r = send("GET", server.url("/stall"), out);
    // The second abort finds the request already ended and must not cause another handler call.
    // One delivery is enough for the first to be reported.
    r->abort();
    r->abort();
    core::theFrameInbox().deliver();
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.error, HttpError::Aborted);
    // The route blocks at its gate until released, so it is let go even though the client has
    // given up.
    server.release("stall");
}

}  // namespace
