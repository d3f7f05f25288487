#pragma once
// A test whose requests leave on the real transport (to a LoopbackServer):
// the transport is the current one for the test, and the frame inbox is
// empty at its start and end.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpTransport.h"

namespace enginetest {

class CurlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        core::theFrameInbox().clear();
        engine::HttpTransport::setCurrent(transport);
    }
    void TearDown() override {
        engine::HttpTransport::setCurrent(nullptr);
        core::theFrameInbox().clear();
    }
    // Frames until done() holds; waits on the sockets between frames, never sleeps.
    void framesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            transport->waitForActivity(50);
            core::theFrameInbox().deliver();
        }
        ASSERT_TRUE(done());
    }
    // The clock moved on by seconds (a request's time-out runs on it), then a frame's delivery.
    static void afterSeconds(double seconds) {
        core::theClock().tick(seconds);
        core::theFrameInbox().deliver();
    }

    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>();
};

}  // namespace enginetest
