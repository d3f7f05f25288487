#pragma once
// Paying on a phone in a test: recording payment plug-ins offered as a
// channel's SDK offers them, and a payment carried on as the web API and the
// plug-in would carry it. The caller ticks its stage after each step.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Ref.h"
#include "engine/net/HttpRequest.h"
#include "runtime/RecordingPlugins.h"
#include "runtime/Runtime.h"
#include "support/engine/http/ScriptedHttpTransport.h"

namespace hall::test {

inline core::RefPtr<runtime::RecordingPaymentPlugin> offerPaymentPlugin(runtime::Runtime& rt, const std::string& name) {
    auto p = core::make<runtime::RecordingPaymentPlugin>();
    p->name = name;
    p->platform = "android";
    rt.agentManager().addIAPPlugin(name, p);
    return p;
}

// The oldest payment order in flight made; false when none waits.
inline bool makePaymentOrder(enginetest::ScriptedHttpTransport& http, const std::string& api = "https://api.vexo.local") {
    engine::HttpReply made;
    made.status = 200;
    made.body = R"({"IsSuccess":true,"OrderId":"o-1"})";
    return http.completeWith(api + "/v2/Recharge/Order", made);
}

// The first plug-in that was asked to pay answers code.
inline void answerPayment(const std::vector<core::RefPtr<runtime::RecordingPaymentPlugin>>& plugins, int code,
                          const std::string& message = {}) {
    for (const auto& p : plugins)
        if (p->callback && !p->paid.empty()) {
            p->answer(code, message);
            return;
        }
    ADD_FAILURE() << "no payment plug-in was asked to pay";
}

}  // namespace hall::test
