// Every secret the runtime is handed is masked in the developer log from then
// on, wherever it appears in a line (a URL built by a screen, a dump of a record).
#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"
#include "support/runtime/RuntimeHarness.h"

TEST(RuntimeSecrets, EverySecretHandedToTheRuntimeIsMaskedInLogLines) {
    support::RuntimeHarness h;
    auto& rt = h.rt();
    const std::string passwordDigest = rt.plazaController().getUserPassword("hunter22");
    rt.myself().SetPasswd(passwordDigest);
    rt.myself().setSessionKey("5e55i0nkeyABCDEF");
    rt.myself().SetBankPasswd("864213");
    rt.plazaController().setUserPwd("typedPassw0rd");
    rt.plazaController().setAccessToken("acc355-t0ken-xyz");
    rt.plazaController().setGuestSerial("gu35t-53r1al");
    rt.configMgr().setAppSecret("app-53cr3t-value");

    std::string logged;
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { logged += line + "\n"; });
    const char* secrets[] = {"5e55i0nkeyABCDEF", "864213", "typedPassw0rd", "acc355-t0ken-xyz", "gu35t-53r1al",
                             "app-53cr3t-value"};
    for (const char* secret : secrets) GC_LOG("record dump p={} / {}", secret, std::string("x") + secret + "y");
    GC_LOG("record dump digest {}", passwordDigest);
    core::setLogSink(previous);

    for (const char* secret : secrets) EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    EXPECT_EQ(logged.find(passwordDigest), std::string::npos);
    EXPECT_NE(logged.find("record dump"), std::string::npos);
}
