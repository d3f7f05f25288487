#pragma once
// The HTTP transport of the test harness: it records every request and ends
// one only when the test says so, with a reply queued for its URL. So a test
// can answer late, answer two requests in reverse order, or never answer.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransport.h"

namespace enginetest {

class ScriptedHttpTransport : public engine::HttpTransport {
public:
    struct Sent {
        std::string method;  // upper case
        std::string url;
        std::optional<std::string> body;
        std::vector<std::pair<std::string, std::string>> headers;
        double timeout = 0;
        std::string header(std::string_view name) const;
    };

    // Makes a scripted transport the current one until the returned guard goes.
    class Installed {
    public:
        Installed();
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
        ScriptedHttpTransport& operator*() const { return *_t; }
        ScriptedHttpTransport* operator->() const { return _t.get(); }

    private:
        std::shared_ptr<ScriptedHttpTransport> _t;
    };

    // Replies wait per URL in the order queued. A key matches a request whose
    // URL equals it, or whose URL up to its "?" equals it.
    void queueReply(std::string url, int status, std::string body = "",
                    std::vector<std::pair<std::string, std::string>> headers = {});
    void queueJson(std::string url, std::string_view jsonText) { queueReply(std::move(url), 200, std::string(jsonText)); }
    void queueFailure(std::string url, engine::HttpError error);

    // Ends the oldest request in flight for url with the oldest reply queued
    // for it; false (nothing happens) when either is missing.
    bool complete(std::string_view url);
    // Ends it with the given reply, queued or not.
    bool completeWith(std::string_view url, engine::HttpReply reply);
    // Ends the newest request still in flight, whatever its address, with the
    // given reply; false when none is waiting.
    bool completeNewest(engine::HttpReply reply);
    // Ends every request in flight that has a queued reply, in send order;
    // returns how many ended.
    size_t completeAll();

    // Requests in flight, in send order, and every request ever started.
    std::vector<core::RefPtr<engine::HttpRequest>> inFlight() const;
    size_t inFlightCount(std::string_view url = "") const;
    const std::vector<Sent>& sent() const { return _sent; }
    // The newest request sent to url (matched as above), or null.
    const Sent* lastSent(std::string_view url) const;

    void start(engine::HttpRequest& request) override;
    void cancel(engine::HttpRequest& request) override;

private:
    static bool matches(std::string_view key, std::string_view url);
    std::optional<engine::HttpReply> takeReply(std::string_view url);
    core::RefPtr<engine::HttpRequest> takeOldest(std::string_view url);

    std::vector<core::RefPtr<engine::HttpRequest>> _inFlight;
    std::vector<std::pair<std::string, std::deque<engine::HttpReply>>> _replies;  // key order kept
    std::vector<Sent> _sent;
};

}  // namespace enginetest
