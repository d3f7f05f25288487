// The web-API transport against a real server on this machine: which replies
// count as success, what the callback receives, one call per request, and
// completions in the order the replies end.
#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/net/CurlTransport.h"
#include "hall/uibehave_3/controller/VexoApiClient.h"
#include "support/engine/http/CurlFixture.h"
#include "support/engine/http/LoopbackServer.h"

namespace hall {
namespace {

using enginetest::LoopbackServer;
using Kind = VexoApiClient::ResponseKind;

// What one request's callback received. The calls are counted, so a request completed twice shows
// up as 2; ok and data hold the latest call.
struct Outcome {
    int calls = 0;
    bool ok = false;
    core::Value data;
};

class ApiClientTest : public enginetest::CurlFixture {
protected:
    VexoApiClient::Callback record(Outcome& out, std::vector<std::string>* order = nullptr, std::string tag = {}) {
        // The Outcome is captured by reference and must outlive the request. Requests that share
        // one order vector leave their tags there in the sequence in which they completed.
        return [&out, order, tag](bool ok, const core::Value& data, engine::HttpRequest*) {
            ++out.calls;
            out.ok = ok;
            out.data = data;
            if (order) order->push_back(tag);
        };
    }
    // Frames until done() holds, then three more: a second call would have come by then.
    void framesUntil(const std::function<bool()>& done) {
        // The qualified name reaches the base version. Without it this function would call itself
        // without end.
        CurlFixture::framesUntil(done);
        for (int i = 0; i < 3; ++i) core::theFrameInbox().deliver();
    }

    VexoApiClient client;
};

// The hall torn down while a request is under way: its reply reaches no
// callback, which would otherwise call into services that are gone.
TEST_F(ApiClientTest, AReplyAfterItsClientIsGoneAnswersNobody) {
    LoopbackServer server;
    server.reply("GET", "/late", 200, R"({"IsSuccess":true})");
    ASSERT_TRUE(server.start());
    Outcome out;
    // Made on the heap instead of using the fixture's client, so that it can be destroyed in the
    // middle of a request. The returned request outlives it and lets the test see that the reply
    // did come in.
    auto gone = std::make_unique<VexoApiClient>();
    auto request = gone->getDataFromUrl(server.url("/late"), record(out));
    gone.reset();
    // Waits for the request itself, since the callback is expected to stay silent. Without this,
    // zero calls could just mean that the reply had not arrived yet.
    framesUntil([&] { return request->getReadyState() == engine::HttpRequest::DONE; });
    EXPECT_EQ(out.calls, 0);
}

TEST_F(ApiClientTest, SuccessIsExactlyAFinishedRequestWithStatus200To206) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool ok;
        const char* data;  // the JSON text of data, "" for nil
    };
    // The status is not enough by itself: a 200 whose body is not JSON fails, while a 204 without
    // a body succeeds with nil data. A failed reply gives nil data even if its body would parse,
    // as with 207 and 404.
    const Case cases[] = {
        {"200 with an object", 200, R"({"IsSuccess":true})", true, R"({"IsSuccess":true})"},
        {"204 without a body", 204, "", true, ""},
        {"200 with an empty list", 200, "[]", true, "[]"},
        {"206 counts", 206, R"({"a":1})", true, R"({"a":1})"},
        {"207 fails", 207, R"({"a":1})", false, ""},
        {"300 fails", 300, R"({"a":1})", false, ""},
        {"404 fails whatever the body", 404, R"({"Message":"x"})", false, ""},
        {"500 fails", 500, "", false, ""},
        {"200 that is not JSON fails", 200, "<html>oops</html>", false, ""},
    };
    LoopbackServer server;
    // One path for each case, /c0 to /c8, set before the server starts, so each reply belongs to
    // its row.
    for (size_t i = 0; i < std::size(cases); ++i)
        server.reply("GET", "/c" + std::to_string(i), cases[i].status, cases[i].body);
    ASSERT_TRUE(server.start());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        Outcome out;
        client.getDataFromUrl(server.url("/c" + std::to_string(i)), record(out));
        // The callback runs from a later frame, so a caller can finish its own work, such as
        // keeping the returned request, before the answer comes.
        EXPECT_EQ(out.calls, 0) << "never inside the call";
        framesUntil([&] { return out.calls > 0; });
        EXPECT_EQ(out.calls, 1) << c.name;
        EXPECT_EQ(out.ok, c.ok) << c.name;
        if (*c.data)
            EXPECT_EQ(out.data.json(), core::Json::parse(c.data)) << c.name;
        else
            EXPECT_TRUE(out.data.isNil()) << c.name;
    }
}

TEST_F(ApiClientTest, MethodsAndBodiesReachTheServerAsGiven) {
    LoopbackServer server;
    server.reply("GET", "/api", 200, "{}");
    server.reply("POST", "/api", 200, "{}");
    server.reply("DELETE", "/api", 200, "{}");
    server.reply("GET", "/nick", 200, "快乐的鱼", "text/plain");
    ASSERT_TRUE(server.start());
    Outcome get, post, del, text;
    client.getDataFromUrl(server.url("/api?Uid=1&Key=k"), record(get));
    // Each request is completed before the next begins, which fixes the order in received() and
    // lets the checks below go by index.
    framesUntil([&] { return get.calls > 0; });
    // The form is already encoded and must go out as given. Encoding it again would turn %26 into
    // %2526.
    client.postDataFromUrl(server.url("/api"), record(post), std::string("Uid=1&SignATure=a%26b"));
    framesUntil([&] { return post.calls > 0; });
    client.deleteDataFromUrl(server.url("/api?Uid=1"), record(del));
    framesUntil([&] { return del.calls > 0; });
    // The bare Chinese text is not JSON, so the default kind would report this reply as a failure.
    // Kind::Text hands the body over as it is.
    client.getDataFromUrl(server.url("/nick"), record(text), Kind::Text);
    framesUntil([&] { return text.calls > 0; });
    auto seen = server.received();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].query, "Uid=1&Key=k");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, "Uid=1&SignATure=a%26b");
    EXPECT_EQ(seen[2].method, "DELETE");
    EXPECT_TRUE(get.ok && post.ok && del.ok);
    EXPECT_TRUE(text.ok);
    EXPECT_EQ(text.data.toText(), "快乐的鱼");
}

TEST_F(ApiClientTest, RepliesArriveInTheOrderTheyEndAndARefusedConnectionFails) {
    LoopbackServer server;
    server.route("GET", "/slow", [&](const httplib::Request&, httplib::Response& res) {
        // Holds the reply on the server until the test releases it, which makes the order of the
        // two replies certain instead of a matter of timing.
        server.waitAt("slow");
        res.set_content(R"({"n":1})", "application/json");
    });
    server.reply("GET", "/fast", 200, R"({"n":2})");
    ASSERT_TRUE(server.start());
    std::vector<std::string> order;
    Outcome slow, fast;
    client.getDataFromUrl(server.url("/slow"), record(slow, &order, "slow"));
    // The fast request starts only once the slow one is known to be held at the server, so the
    // slow one was truly first to be asked and last to be answered.
    framesUntil([&] { return server.waiting("slow"); });
    client.getDataFromUrl(server.url("/fast"), record(fast, &order, "fast"));
    framesUntil([&] { return fast.calls > 0; });
    server.release("slow");
    framesUntil([&] { return slow.calls > 0; });
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_EQ(slow.calls, 1);
    EXPECT_EQ(fast.calls, 1);

    Outcome refused;
    // A connection that cannot be made ends like a bad status, in a callback with false and nil
    // data.
    client.getDataFromUrl("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/x", record(refused));
    framesUntil([&] { return refused.calls > 0; });
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.data.isNil());
}

TEST_F(ApiClientTest, NoReplyWithinTenSecondsIsAFailureCalledOnce) {
    LoopbackServer server;
    server.route("GET", "/stall", [&](const httplib::Request&, httplib::Response& res) {
        server.waitAt("stall");
        res.set_content(R"({"late":true})", "application/json");
    });
    ASSERT_TRUE(server.start());
    Outcome out;
    auto request = client.getDataFromUrl(server.url("/stall"), record(out));
    EXPECT_EQ(request->getTimeout(), 10);
    // Makes sure the request has reached the server, so that the missing reply is what runs into
    // the limit.
    framesUntil([&] { return server.waiting("stall"); });
    // 9.9 seconds and then 0.2 more, 10.1 in all, close in on the limit of 10 from both sides.
    afterSeconds(9.9);
    EXPECT_EQ(out.calls, 0);
    afterSeconds(0.2);
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.data.isNil());
    server.release("stall");
    // Five rounds of network activity and frames give the released reply its chance to arrive and
    // cause a second call.
    for (int i = 0; i < 5; ++i) {
        transport->waitForActivity(10);
        core::theFrameInbox().deliver();
    }
    EXPECT_EQ(out.calls, 1) << "the late reply calls nothing";
}

TEST(VexoApiClient, TheSessionKeyMayGoOnlyOverHttpsOrToThisMachine) {
    // The host alone decides for plain http, and it is read in full: what stands before an @ is
    // user info, so localhost there does not count, while a loopback address after it does. A host
    // that merely begins with the loopback address is another machine. A scheme other than http
    // and https is refused even to this machine.
    const std::pair<const char*, bool> cases[] = {
        {"https://api.vexo.local/v2/mails?Key=k", true},
        {"http://127.0.0.1:8080/v2/mails", true},
        {"http://localhost/v2", true},
        {"http://[::1]:9000/v2", true},
        {"http://api.vexo.local/v2", false},
        {"http://127.0.0.1.evil.example/v2", false},
        {"http://localhost@evil.example/v2", false},
        {"http://user@127.0.0.1/v2", true},
        {"ftp://127.0.0.1/v2", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(VexoApiClient::maySendSessionKey(url), allowed) << url;
}

}  // namespace
}  // namespace hall
