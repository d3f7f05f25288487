#pragma once
// The login screens' test bench: the hall bound over a scripted runtime and a
// scripted HTTP transport, the shipped layouts (strict: a widget a layout
// lacks fails the test), a private writable folder for the key-value storage,
// and the login's services listened to (toasts, clicks, hand-overs).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "hall/boot/HallInit.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/login/LoginScene.h"
#include "hall/uibehave_3/ui/login/LoginServices.h"
#include "runtime/AgentManager.h"
#include "runtime/RecordingPlugins.h"
#include "support/engine/Stage.h"
#include "support/engine/http/ScriptedHttpTransport.h"
#include "support/hall/HallHarness.h"

namespace hall::test {

class LoginFixture : public ::testing::Test {
protected:
    static constexpr const char* kApi = "https://api.vexo.local";

    void SetUp() override {
        engine::Application::getInstance()->reset();
        _resourceRoot = engine::theFileUtils().getDefaultResourceRootPath();
        _writable = engine::theFileUtils().getWritablePath();
        engine::theFileUtils().setWritablePath(harness.runtime().dataDir().string() + "/");
        engine::UserDefault::destroyInstance();
        stage.useResources(GC_RES_DIR);
        native().setUrl(ConfigUrlIndex::CONFIG_URL_API_DOMAIN, kApi);
        native().setUrl(ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE, "https://www.vexo.local");
        native().setBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_LOGIN_BTN, true);
        native().setBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_GUEST, true);
        runtime::theAppDelegateBase->setDeviceId("device-1");
        runtime::theAppDelegateBase->setVersion("3.3.8");

        LoginServices::reset();
        auto& s = LoginServices::get();
        s.showToast = [this](const std::string& text) { toasts.push_back(text); };
        s.playClick = [this] { ++clicks; };
        s.enterToHall = [this] { ++handOvers; };
        s.openWebView = [this](const std::string& url) { webViews.push_back(url); };
        s.getMacAddress = [] { return std::string("aa:bb:cc:dd:ee:ff"); };
        s.getMacAddress2 = [] { return std::string("11:22:33:44:55:66"); };
    }

    void TearDown() override {
        LoginServices::reset();
        HallInit::teardown();
        engine::UserDefault::destroyInstance();
        engine::theFileUtils().setWritablePath(_writable);
        engine::theFileUtils().setDefaultResourceRootPath(_resourceRoot);
        engine::Application::getInstance()->reset();
    }

    runtime::NativeConfigMgr& native() { return harness.runtime().rt().configMgr(); }
    support::ScriptedBackend& backend() { return harness.runtime().backend(); }
    // Binds the hall's globals once the deployment's settings are in place.
    void bindHall() { HallInit::run(); }

    // The login scene as the start-up shows it: running, its enter transition over.
    LoginScene* showLoginScene(bool switchAccount = false) {
        if (!HallInit::isBound("theConfigMgr")) bindHall();
        engine::Director::getInstance()->replaceScene(LoginScene::create(switchAccount));
        return dynamic_cast<LoginScene*>(engine::Director::getInstance()->getRunningScene());
    }

    // A user plug-in of the channel SDK that offers (or not) the outside-platform login.
    runtime::RecordingUserPlugin* addUserPlugin(bool thirdLogin) {
        auto plugin = core::make<runtime::RecordingUserPlugin>();
        plugin->supported = {"isThirdLogin"};
        plugin->thirdLogin = thirdLogin;
        harness.runtime().rt().agentManager().setUserPlugin(plugin);
        return plugin.get();
    }

    void send(int eventId, bool ok, const char* replyJson) {
        theHallEventMgr->sendUiHandler(eventId, {ok, core::Value(nlohmann::ordered_json::parse(replyJson))});
    }

    // The requests since the last clear, leaving out the ones a test is not about.
    std::vector<std::string> requests(const std::vector<std::string>& leaveOut = {"setRememberPwd(true)"}) {
        std::vector<std::string> out;
        for (const auto& text : harness.runtime().backend().requestTexts())
            if (std::find(leaveOut.begin(), leaveOut.end(), text) == leaveOut.end()) out.push_back(text);
        return out;
    }

    std::vector<std::string> analytics() const {
        std::vector<std::string> ids;
        for (const auto& e : runtime::theAnalyticsMgr->events()) ids.push_back(e.id);
        return ids;
    }

    HallHarness harness{false};
    engine::test::Stage stage;
    enginetest::ScriptedHttpTransport::Installed http;
    std::vector<std::string> toasts;
    std::vector<std::string> webViews;
    int clicks = 0;
    int handOvers = 0;

private:
    std::string _resourceRoot, _writable;
};

}  // namespace hall::test
