// The request object over the scripted transport of the harness.
#include "engine/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/FrameInbox.h"
#include "support/engine/http/ScriptedHttpTransport.h"

using engine::HttpError;
using engine::HttpRequest;
using enginetest::ScriptedHttpTransport;

namespace {

// Puts the scripted transport in place of the network: replies are queued per URL and arrive when
// a test calls complete, so the order of endings is the test's choice.
struct HttpRequestTest : ::testing::Test {
    // The inbox is shared by the whole process. Clearing it before and after keeps a completion
    // queued by one test from running in another.
    void SetUp() override { core::theFrameInbox().clear(); }
    void TearDown() override { core::theFrameInbox().clear(); }
    ScriptedHttpTransport::Installed http;
    // One "url status" entry per handler call, in order. A request that ended twice would appear
    // twice.
    std::vector<std::string> ended;

    // Opens, registers and sends in one go. The result of open is not checked, so pass a URL it
    // accepts.
    core::RefPtr<HttpRequest> get(const std::string& url) {
        auto r = core::make<HttpRequest>();
        r->open("get", url);
        r->registerHandler([this](HttpRequest& q) { ended.push_back(q.url() + " " + std::to_string(q.getStatus())); });
        r->send();
        return r;
    }
};

TEST_F(HttpRequestTest, OpenAcceptsTheFourMethodsInAnyCaseAndWebUrlsOnly) {
    struct Case { const char* method; const char* url; bool ok; const char* stored; };
    const Case cases[] = {
        {"get", "http://h/a", true, "GET"},       {"Post", "https://h/a", true, "POST"},
        {"put", "https://h/a", true, "PUT"},      {"DELETE", "https://h/a", true, "DELETE"},
        {"PATCH", "https://h/a", false, ""},      {"get", "file:///etc/passwd", false, ""},
        {"get", "https://h/a\r\nX: y", false, ""}, {"get", "", false, ""},
    };
    for (const auto& c : cases) {
        // A fresh object per case, so UNSENT and the empty method after a refusal can't be
        // leftovers of an earlier success.
        HttpRequest r;
        EXPECT_EQ(r.open(c.method, c.url), c.ok) << c.method << " " << c.url;
        EXPECT_EQ(r.method(), c.stored);
        EXPECT_EQ(r.getReadyState(), c.ok ? HttpRequest::OPENED : HttpRequest::UNSENT);
    }
}

TEST_F(HttpRequestTest, HeadersWithLineBreaksAreDroppedAndNamesReplaceCaseBlind) {
    HttpRequest r;
    r.open("get", "https://h/");
    r.setRequestHeader("Content-Type", "text/plain");
    r.setRequestHeader("content-type", "application/json");
    r.setRequestHeader("x-vexo-nonce", "a\r\nInjected: 1");
    r.setRequestHeader("Bad:Name", "v");
    // Of four calls one header remains: the second Content-Type replaced the first despite its
    // different case, the value with a line break was dropped, and so was the name containing a
    // colon.
    ASSERT_EQ(r.requestHeaders().size(), 1u);
    EXPECT_EQ(r.requestHeader("CONTENT-TYPE"), "application/json");
}

TEST_F(HttpRequestTest, ScriptedRepliesEndRequestsOnCommandInAnyOrder) {
    http->queueReply("https://h/a", 200, "A");
    http->queueReply("https://h/b", 204);
    // The reply was queued for the URL without its query, yet it serves this request. The request
    // keeps its full URL, as the ended list shows.
    auto a = get("https://h/a?Uid=1");
    auto b = get("https://h/b");
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(http->inFlightCount(), 2u);
    EXPECT_TRUE(http->complete("https://h/b"));
    EXPECT_TRUE(http->complete("https://h/a"));  // matched without the query
    EXPECT_FALSE(http->complete("https://h/a"));  // nothing left in flight
    EXPECT_EQ(ended, (std::vector<std::string>{"https://h/b 204", "https://h/a?Uid=1 200"}));
    EXPECT_EQ(a->getResponseText(), "A");
    EXPECT_EQ(http->lastSent("https://h/a")->method, "GET");
    EXPECT_DOUBLE_EQ(http->lastSent("https://h/a")->timeout, HttpRequest::kDefaultTimeout);
}

TEST_F(HttpRequestTest, EveryRequestEndsExactlyOnce) {
    auto notOpened = core::make<HttpRequest>();
    int calls = 0;
    notOpened->registerHandler([&](HttpRequest& r) { ++calls; EXPECT_EQ(r.getError(), HttpError::BadRequest); });
    notOpened->send();
    // Sending again without open must not queue a second failure; the two deliveries below would
    // bring it out.
    notOpened->send();
    EXPECT_EQ(calls, 0);  // not inside send
    core::theFrameInbox().deliver();
    core::theFrameInbox().deliver();
    EXPECT_EQ(calls, 1);

    auto r = get("https://h/a");
    // Queued after the request was sent and before it is aborted, so a reply is at hand that must
    // no longer be used.
    http->queueReply("https://h/a", 200, "late");
    r->abort();
    // Calls the completion directly, past the transport. The request keeps its Aborted error and
    // status 0, and the handler isn't run again.
    r->complete(engine::HttpReply{});  // a late reply changes nothing
    EXPECT_FALSE(http->complete("https://h/a"));
    EXPECT_EQ(ended, std::vector<std::string>{"https://h/a 0"});
    EXPECT_EQ(r->getError(), HttpError::Aborted);
}

TEST_F(HttpRequestTest, BodiesThatAreNotJsonDecodeToNothing) {
    struct Case { const char* body; bool decoded; };
    const Case cases[] = {{R"({"a":1})", true}, {"[]", true}, {"", false}, {"<html>", false}, {"{\"a\":", false}};
    for (const auto& c : cases) {
        // The status is 200 in each case, so the body alone decides. An empty array is valid JSON
        // and yields a value; an empty or cut-off text yields none.
        http->queueReply("https://h/j", 200, c.body);
        auto r = get("https://h/j");
        http->complete("https://h/j");
        EXPECT_EQ(r->getResponseJson().has_value(), c.decoded) << c.body;
    }
}

}  // namespace
