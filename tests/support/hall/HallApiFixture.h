#pragma once
// The fixture of a request layer's tests: the hall harness with the hall's
// globals left to the test's own start-up (so what a test sets before
// HallInit::run is what the start-up reads), every request on the scripted
// HTTP transport, and the logged-in user 10001 of app 7 whose own game is 410.
#include <string>

#include <gtest/gtest.h>

#include "hall/boot/HallInit.h"
#include "runtime/Myself.h"
#include "support/engine/http/ScriptedHttpTransport.h"
#include "support/hall/HallHarness.h"

namespace hall::test {

class HallApiFixture : public ::testing::Test {
protected:
    // The user and its app and game as a login leaves them, before the start-up runs.
    void logIn(const std::string& sessionKey) {
        auto& native = harness.runtime().rt().configMgr();
        native.setAppId(7);
        native.setGameId(410);
        runtime::theMyself->setId(10001);
        runtime::theMyself->setSessionKey(sessionKey);
    }
    void TearDown() override { HallInit::teardown(); }

    const enginetest::ScriptedHttpTransport::Sent& last() {
        EXPECT_FALSE(http->sent().empty());
        return http->sent().back();
    }
    // The newest request in flight ended with a status and body.
    void answerNewest(int status, const std::string& body) {
        engine::HttpReply reply;
        reply.status = status;
        reply.body = body;
        ASSERT_TRUE(http->completeNewest(reply));
    }

    HallHarness harness{false};
    enginetest::ScriptedHttpTransport* http = &harness.http();
};

}  // namespace hall::test
