// The native app helper on each platform over a recording phone bridge: what
// it calls, with which signature, and what it answers when the native side
// answers, fails or says nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../HallAppStage.h"
#include "core/Log.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "runtime/AppDelegateBase.h"

namespace {

using hall::theVexoAppHelper;
using hall::test::HallAppStage;
using Platform = HallAppStage::Platform;

struct Case {
    const char* name;
    Platform platform;
    bool nativeFails;
    std::function<std::string()> call;
    std::string expected;
    std::vector<std::string> methodsCalled;
};

std::string text(const core::Value& v) { return v.isNil() ? "<nothing>" : v.toText(); }
std::string opt(const std::optional<std::string>& v) { return v ? *v : "<nothing>"; }

TEST(VexoAppHelper, AnswersOfEachPlatformWhenTheNativeSideAnswersOrFails) {
    auto h = [] { return theVexoAppHelper; };
    const std::vector<Case> cases = {
        {"meta value, Android", Platform::OS_ANDROID, false, [&] { return h()->getMetaValue("CHANNEL"); }, "answer", {"getMetaValue"}},
        {"meta value, Android failing", Platform::OS_ANDROID, true, [&] { return h()->getMetaValue("CHANNEL"); }, "", {"getMetaValue"}},
        {"meta value, iPhone calls nothing", Platform::OS_IPHONE, false, [&] { return h()->getMetaValue("CHANNEL"); }, "", {}},
        {"device name, Windows", Platform::OS_WINDOWS, false, [&] { return opt(h()->getDeviceName()); }, "windows", {}},
        {"device name, Android failing", Platform::OS_ANDROID, true, [&] { return opt(h()->getDeviceName()); }, "<nothing>", {"getDeviceName"}},
        {"device name, iPad", Platform::OS_IPAD, false, [&] { return opt(h()->getDeviceName()); }, "answer", {"getDeviceName"}},
        {"mac, Windows", Platform::OS_WINDOWS, false, [&] { return h()->getMacAddress(); }, "02:00:00:00:00:00", {}},
        {"mac, Android failing", Platform::OS_ANDROID, true, [&] { return h()->getMacAddress(); }, "02:00:00:00:00:00", {"getMacAddress"}},
        {"mac 2, iPhone", Platform::OS_IPHONE, false, [&] { return h()->getMacAddress2(); }, "02:00:00:00:00:00", {}},
        {"installed, Windows", Platform::OS_WINDOWS, false, [&] { return std::to_string(h()->isInstalApp("x")); }, "0", {}},
        {"installed, Android failing", Platform::OS_ANDROID, true, [&] { return std::to_string(h()->isInstalApp("x")); }, "0", {"isInstallApp"}},
        {"wechat, Android asks only whether it is installed", Platform::OS_ANDROID, false, [&] { return text(h()->openWechat()); }, "true", {"isInstallApp"}},
        {"wechat, Mac gives its answer after a failure", Platform::OS_MAC, true, [&] { return text(h()->openWechat()); }, "<nothing>", {"openWechat"}},
        {"wechat, Windows", Platform::OS_WINDOWS, false, [&] { return text(h()->openWechat()); }, "<nothing>", {}},
        {"clipboard, Linux desktop", Platform::OS_LINUX, false, [&] { return h()->getStringFromClipboard(); }, "", {}},
        {"clipboard, iPhone", Platform::OS_IPHONE, false, [&] { return h()->getStringFromClipboard(); }, "answer", {"getStringFromClipboard"}},
        {"latitude, Android failing", Platform::OS_ANDROID, true, [&] { return std::to_string(h()->getLatitude()); }, "0.000000", {"getLatitude"}},
        {"store rating, Android calls nothing", Platform::OS_ANDROID, false, [&] { return text(h()->openStoreRating()); }, "<nothing>", {}},
        {"store rating, iPhone", Platform::OS_IPHONE, false, [&] { return text(h()->openStoreRating()); }, "answer", {"openStoreRating"}},
        {"package download, iPhone", Platform::OS_IPHONE, false, [&] { return std::to_string(h()->statrDownloadApk("https://d.vexo.local/a.apk", std::string(64, 'a'))); }, "0", {}},
        {"capture, Windows", Platform::OS_WINDOWS, false, [&] { return text(h()->captureScreen("/w/card.png", "card.png")); }, "", {}},
        {"capture, Android failing", Platform::OS_ANDROID, true, [&] { return text(h()->captureScreen("/w/card.png", "card.png")); }, "", {"captureScreen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HallAppStage s(c.platform);
        for (const char* m : {"getMetaValue", "getDeviceName", "getMacAddress", "getStringFromClipboard", "getLatitude",
                              "openStoreRating", "openWechat", "captureScreen"}) {
            if (c.nativeFails) s.bridge().fail(m);
            else s.bridge().answer(m, "answer");
        }
        if (c.nativeFails) s.bridge().fail("isInstallApp");
        else s.bridge().answer("isInstallApp", true);
        s.bridge().clearCalls();
        EXPECT_EQ(c.call(), c.expected);
        EXPECT_EQ(s.bridge().methods(), c.methodsCalled);
    }
}

TEST(VexoAppHelper, AndroidCallsCarryTheirSignaturesAndAppleCallsTheirNamedArguments) {
    {
        HallAppStage s(Platform::OS_ANDROID);
        s.bridge().answer("captureScreen", true);
        EXPECT_EQ(theVexoAppHelper->captureScreen("/w/card.png", "card.png").toBool(), true);
        const auto& call = s.bridge().calls().back();
        EXPECT_EQ(call.className, hall::VexoAppHelper::kDefaultAndroidHelperClass);
        EXPECT_EQ(call.signature, "(Ljava/lang/String;Ljava/lang/String;)Z");
        EXPECT_EQ(call.args, (core::Args{"/w/card.png", "card.png"}));
        theVexoAppHelper->isInstalApp("com.tencent.mm");
        EXPECT_EQ(s.bridge().calls().back().signature, "(Ljava/lang/String;)Z");
        EXPECT_EQ(s.bridge().calls().back().args, (core::Args{"com.tencent.mm"}));
    }
    {
        HallAppStage s(Platform::OS_IPHONE);
        theVexoAppHelper->captureScreen("/w/card.png", "card.png");
        const auto& call = s.bridge().calls().back();
        EXPECT_EQ(call.className, "IosHelper");
        EXPECT_EQ(call.named, (runtime::StrStrMap{{"imgPath", "/w/card.png"}}));
    }
}

TEST(VexoAppHelper, TheChannelIsAskedOnceAndAFailureKeepsReleaseForTheRun) {
    {
        HallAppStage s(Platform::OS_ANDROID);
        s.bridge().fail("getAppChannel");
        EXPECT_EQ(theVexoAppHelper->getAppChannel(), "release");
        s.bridge().answer("getAppChannel", "huawei");
        EXPECT_EQ(theVexoAppHelper->getAppChannel(), "release");
        EXPECT_EQ(s.bridge().methods(), (std::vector<std::string>{"getAppChannel"}));
    }
    {
        HallAppStage s(Platform::OS_WINDOWS);
        runtime::theAppDelegateBase->setAppChannel("");
        EXPECT_EQ(theVexoAppHelper->getAppChannel(), "release");
        runtime::theAppDelegateBase->setAppChannel("desk");
        EXPECT_EQ(theVexoAppHelper->getAppChannel(), "release") << "cached for the whole run";
    }
    {
        HallAppStage s(Platform::OS_WINDOWS);
        runtime::theAppDelegateBase->setAppChannel("desk");
        EXPECT_EQ(theVexoAppHelper->getAppChannel(), "desk");
        // The configuration's channel filters read the helper from the start-up on.
        EXPECT_EQ(hall::theConfigMgr->appChannel(), "desk");
    }
}

TEST(VexoAppHelper, AndroidKeepsThePromotionSourceAcrossRunsAndAsksAgainAfterAFailure) {
    HallAppStage s(Platform::OS_ANDROID);
    auto* storage = engine::UserDefault::getInstance();
    s.bridge().fail("getAppSpm");
    EXPECT_EQ(theVexoAppHelper->getSpm(), "");
    EXPECT_FALSE(storage->hasKey("appSpm"));
    s.bridge().answer("getAppSpm", "spm-7");
    EXPECT_EQ(theVexoAppHelper->getSpm(), "spm-7");
    EXPECT_EQ(storage->getStringForKey("appSpm"), "spm-7");
    s.bridge().clearCalls();
    EXPECT_EQ(theVexoAppHelper->getSpm(), "spm-7");
    EXPECT_TRUE(s.bridge().calls().empty()) << "a stored source is not asked for again";
}

TEST(VexoAppHelper, MacAddress2WithoutAnAnswerIsUnreadableAndNoAnswerIsEverLogged) {
    HallAppStage s(Platform::OS_ANDROID);
    std::vector<std::string> lines;
    core::LogSink before = core::setLogSink([&](core::LogLevel, const std::string& line) { lines.push_back(line); });
    s.bridge().answerNothing("getMacAddress2");
    EXPECT_EQ(theVexoAppHelper->getMacAddress2(), "02:00:00:00:00:00");
    s.bridge().answer("getStringFromClipboard", "secret clipboard text");
    EXPECT_EQ(theVexoAppHelper->getStringFromClipboard(), "secret clipboard text");
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) EXPECT_EQ(line.find("secret clipboard text"), std::string::npos) << line;
    core::setLogSink(before);
}

}  // namespace
