#pragma once
// HTTP over libcurl's multi interface, driven from the main thread: the frame
// inbox polls it once a frame, and requests that ended are completed there in
// the order libcurl reports them. No thread of ours is involved.
//
// Time-outs count client time (core::theClock()), so they follow the frames
// like every other timer. https is checked against the system's certificate
// store (peer and host name); only http and https are ever spoken and
// redirects are not followed.
#include <map>
#include <memory>

#include "core/Ref.h"
#include "engine/net/HttpTransport.h"

namespace engine {

class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;  // requests still in flight end as Aborted
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void start(HttpRequest& request) override;
    void cancel(HttpRequest& request) override;

    // One step: moves the transfers on and completes those that ended.
    // The frame inbox calls it; tests may call it too.
    void poll();
    // Waits at most timeoutMs for socket activity of a transfer (tests that
    // talk to a loopback server use it between polls instead of spinning).
    void waitForActivity(int timeoutMs);
    size_t inFlight() const;

    struct Transfer;  // one request in flight (defined with the transport)

private:
    void finish(void* easy, HttpReply reply);
    void ensurePoller();

    void* _multi = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> _transfers;  // by easy handle
    int _pollerId = 0;
};

}  // namespace engine
