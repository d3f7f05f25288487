// The activity registry as the activity button and tabs use it: one status
// request per activity, exactly one answer per request (failures too), every
// owner of an id hears it, and an owner's handlers go all at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/FrameInbox.h"
#include "hall/boot/HallInit.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "marlinor/Common/SunvaleMicroServiceApi.h"
#include "marlinor/Hall/Config/ActivityConfig.h"
#include "runtime/Myself.h"
#include "support/engine/http/ScriptedHttpTransport.h"
#include "support/hall/HallHarness.h"

namespace marlinor {
namespace {

// An empty counted object. Handlers are registered under its pointer, so the test can end an
// owner's life with a plain reset.
struct Owner : core::Ref {};

class ActivityRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::theMyself->setId(10001);
        hall::HallInit::run();
        SunvaleMicroServiceApi::setEndpoint("https://ms.sunvale.local");
        SunvaleMicroServiceApi::bind();
    }
    // Undoes SetUp in reverse order: the service binding, its endpoint, then the hall. The
    // endpoint and the binding are set through static calls, so they would otherwise outlive the
    // fixture.
    void TearDown() override {
        SunvaleMicroServiceApi::unbind();
        SunvaleMicroServiceApi::setEndpoint("");
        hall::HallInit::teardown();
    }
    // Completes the request whose URL is the endpoint plus this path, then delivers the frame
    // inbox so the handlers have run when the call returns. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void answer(const std::string& path, int status, const std::string& body) {
        engine::HttpReply reply;
        reply.status = status;
        reply.body = body;
        ASSERT_TRUE(harness.http().completeWith("https://ms.sunvale.local" + path, reply)) << path;
        core::theFrameInbox().deliver();
    }

    // Built before SetUp runs, as a member, so the harness is in place when HallInit starts.
    hall::test::HallHarness harness{false};
};

TEST_F(ActivityRegistry, EveryRequestGetsOneAnswerForEveryOwnerOfItsId) {
    ActivityConfig registry(core::Json::parse(R"({"activityApi":{"7":{"request":"rewardshare"},"9":{"request":"recall"}}})"));
    ASSERT_EQ(registry.activityApi().size(), 2u);
    EXPECT_EQ(registry.activityApi().count(8), 0u) << "an activity the table does not name has no entry";

    auto button = core::make<Owner>();
    auto tab = core::make<Owner>();
    std::vector<std::string> heard;
    // Makes a handler that writes one line per call: kind 1 and count 3 for "tab7" give "tab7
    // 1/3". It holds `heard` by reference and the name as a bare pointer, which is why names are
    // literals.
    auto record = [&](const char* who) {
        return [&heard, who](int64_t kind, int64_t count) {
            heard.push_back(std::string(who) + " " + std::to_string(kind) + "/" + std::to_string(count));
        };
    };
    registry.addEventHandler(button.get(), 7, record("button7"));
    registry.addEventHandler(button.get(), 9, record("button9"));
    registry.addEventHandler(tab.get(), 7, record("tab7"));

    // The table's keys are text, the map's are numbers. at() throws for an id without an entry,
    // where operator[] would add one.
    registry.activityApi().at(7)();
    registry.activityApi().at(9)();
    const auto& sent = harness.http().sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].url, "https://ms.sunvale.local/activity/rewardshare/7");
    EXPECT_EQ(sent[1].method, "POST");
    EXPECT_EQ(sent[1].url, "https://ms.sunvale.local/activity/recall/9");

    // Answered in the reverse order of sending, so the order in `heard` shows that handlers follow
    // the answers and not the requests.
    answer("/activity/recall/9", 500, "");
    answer("/activity/rewardshare/7", 200, R"({"success":true,"data":{"kind":1,"count":3}})");
    EXPECT_EQ(heard, (std::vector<std::string>{"button9 0/0", "button7 1/3", "tab7 1/3"}))
        << "a failed request still answers, with nothing pending";

    // An owner leaving takes all of its handlers; a destroyed one is skipped.
    heard.clear();
    // One call has to clear both ids the button registered for: afterwards 7 reaches the tab alone
    // and 9 reaches nobody.
    registry.removeEventHandler(button.get());
    registry.answer(7, 0, 1);
    registry.answer(9, 0, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"tab7 0/1"});
    // The tab goes without removeEventHandler, so the registry has to notice by itself that the
    // owner behind the pointer is gone.
    tab.reset();
    heard.clear();
    registry.answer(7, 0, 1);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace marlinor
