// The login scene as the player meets it: what logs in by itself and in which
// preference, the button column, the consent gate, the guest flows with the
// guest registration, the next screen after a login and the back key.
#include <optional>

#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/core/LoginStore.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/login/AccountListLayer.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxHallScene.h"
#include "hall/uibehave_3/ui/login/LoginLayer.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"
#include "engine/ui/ImageView.h"
#include "runtime/GameAppInfo.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/PlazaController.h"
#include "hall/uibehave_3/ui/LoginFixture.h"

namespace hall::test {
namespace {

using runtime::AccountRecord;
namespace B = ConfigBoolValues;
using Strings = std::vector<std::string>;

class LoginSceneTest : public LoginFixture {};

struct AutoLoginCase {
    const char* name;
    bool plugin;                             // a user plug-in offering the outside-platform login
    std::optional<AccountRecord> last;       // the last saved account
    int64_t mobileCount;
    std::optional<int64_t> lastMobileSlot;   // "last-mobile-login"
    std::string slotNumber, slotToken;       // of slot lastMobileSlot (1 when absent)
    bool switchAccount;
    bool showLogin;                          // CONFIG_BOOL_SHOW_LOGIN
    Strings expected;
};

AccountRecord account(int type, std::string token) {
    AccountRecord a;
    a.userId = 501;
    a.userName = "dora";
    a.loginType = type;
    a.accessToken = std::move(token);
    a.thirdPlatformId = 9;
    a.tokenExpireTime = 4102444800;  // 2100
    return a;
}

TEST_F(LoginSceneTest, AutomaticLoginTakesTheFirstBranchThatApplies) {
    const auto third = account(runtime::LOGIN_T_THIRD_PLATFORM, "wx-token");
    const auto mobile = account(runtime::LOGIN_T_MOBILE, "m-token");
    const Strings anyAccount{"loginPlaza(false)", "setUserInfoForPlugin()"};
    const AutoLoginCase cases[] = {
        {"nothing saved waits for a button", false, std::nullopt, 0, {}, "", "", false, false, {"setUserInfoForPlugin()"}},
        {"outside-platform token", true, third, 0, {}, "", "", false, false,
         {"setLoginType(2)", "setThirdPlatform(501, 9, \"wx-token\", false)", "connectPlaza(2)"}},
        {"outside-platform token without the plug-in's login", false, third, 0, {}, "", "", false, false, anyAccount},
        {"mobile token of slot 1 when the last slot is absent", false, mobile, 1, {}, "13800000001", "m-token", false,
         false,
         {"setLoginType(3)", "setUserId(501)", "setAccessToken(\"m-token\")", "setLoginMobilephoneNum(\"13800000001\")",
          "loginPlaza(false)"}},
        {"mobile token of the named slot", false, mobile, 2, 2, "13800000002", "m-token", false, false,
         {"setLoginType(3)", "setUserId(501)", "setAccessToken(\"m-token\")", "setLoginMobilephoneNum(\"13800000002\")",
          "loginPlaza(false)"}},
        {"a different token in the slot", false, mobile, 1, {}, "13800000001", "old-token", false, false, anyAccount},
        {"no slot in use", false, mobile, 0, {}, "", "", false, false, anyAccount},
        {"switch of account", true, third, 0, {}, "", "", true, false, {}},
        {"login shown", true, third, 0, {}, "", "", false, true, {"setUserInfoForPlugin()"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HallInit::teardown();
        for (const auto& saved : native().GetAccountList().value_or(std::vector<AccountRecord>{}))
            native().RemoveAccount(saved.userId);
        engine::UserDefault::getInstance()->deleteValueForKey("last-mobile-login");
        engine::UserDefault::getInstance()->setIntegerForKey("mobile-count", c.mobileCount);
        harness.runtime().rt().agentManager().setUserPlugin(nullptr);
        if (c.plugin) addUserPlugin(true);
        native().setBoolConfig(B::CONFIG_BOOL_SHOW_LOGIN, c.showLogin);
        bindHall();
        if (c.last) native().SaveAccount(*c.last);
        if (c.lastMobileSlot) LoginStore::setLastMobileLogin(*c.lastMobileSlot);
        if (!c.slotNumber.empty()) {
            LoginStore::setMobileSlot(c.lastMobileSlot.value_or(1), c.slotNumber, c.slotToken);
            engine::UserDefault::getInstance()->setIntegerForKey("mobile-count", c.mobileCount);
        }
        backend().clearRequests();
        showLoginScene(c.switchAccount);
        EXPECT_EQ(requests(), c.expected);
    }
}

TEST_F(LoginSceneTest, AnExpiredOutsidePlatformTokenIsNotSentButOneExpiringThisSecondIs) {
    auto* plugin = addUserPlugin(true);
    core::theClock().setEpochMillis(1'900'000'000'000);
    for (auto [expiry, sent] : {std::pair{int64_t{1'900'000'000}, true}, std::pair{int64_t{1'899'999'999}, false}}) {
        SCOPED_TRACE(expiry);
        auto saved = account(runtime::LOGIN_T_THIRD_PLATFORM, "wx-token");
        saved.tokenExpireTime = expiry;
        native().SaveAccount(saved);
        auto* scene = showLoginScene(true);
        backend().clearRequests();
        plugin->calls.clear();
        scene->on3rdLoginBtnClick();
        if (sent) {
            EXPECT_EQ(requests(), (Strings{"setLoginType(2)", "setThirdPlatform(501, 9, \"wx-token\", false)", "connectPlaza(2)"}));
        } else {
            EXPECT_EQ(requests(), (Strings{"setLoginType(2)"}));
            EXPECT_EQ(plugin->calls, (Strings{"login"}));  // the channel's own login instead
        }
    }
}

struct ColumnCase {
    const char* name;
    bool guest, loginBtn, govExamine, thirdLogin, wechat;
    int64_t switches;
    // x of guest, account, outside-platform; nothing: hidden.
    std::optional<double> guestX, accountX, thirdX;
};

TEST_F(LoginSceneTest, ButtonsStandInEqualColumnsOfTheScreen) {
    const int64_t bothHidden = HallConstants::SWITCH_OPT_ACCOUNT_LOGIN_HIDE | HallConstants::SWITCH_OPT_MOBILE_LOGIN_HIDE;
    const ColumnCase cases[] = {
        {"three buttons", true, true, false, true, true, 0, 227, 681, 1135},
        {"guest and account", true, true, false, false, false, 0, 341, 1023, std::nullopt},
        {"government examination hides the guest", true, true, true, false, false, 0, std::nullopt, 682, std::nullopt},
        {"no page to show: the account button is never placed", true, true, false, false, false, bothHidden, 341,
         std::nullopt, std::nullopt},
        {"nothing counted: the account button where the layout put it", false, false, false, false, false, 0,
         std::nullopt, 682, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HallInit::teardown();
        native().setBoolConfig(B::CONFIG_BOOL_SHOW_GUEST, c.guest);
        native().setBoolConfig(B::CONFIG_BOOL_SHOW_LOGIN_BTN, c.loginBtn);
        native().setBoolConfig(B::CONFIG_BOOL_GOVEXAMINE, c.govExamine);
        native().setBoolConfig(B::CONFIG_BOOL_SHOW_WECHAT, c.wechat);
        native().setSwitchOptions(static_cast<uint32_t>(c.switches));
        harness.runtime().rt().agentManager().setUserPlugin(nullptr);
        if (c.thirdLogin) addUserPlugin(true);
        showLoginScene(true);
        auto check = [&](const char* name, std::optional<double> x) {
            auto* button = stage.find(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->isVisible(), x.has_value()) << name;
            if (x) {
                EXPECT_DOUBLE_EQ(button->getPositionX(), *x) << name;
                EXPECT_DOUBLE_EQ(button->getPositionY(), 200) << name;
            }
        };
        check("guest_login_btn", c.guestX);
        check("account_login_btn", c.accountX);
        check("3rd_login_btn", c.thirdX);
    }
}

TEST_F(LoginSceneTest, WithoutConsentTheLoginButtonsOnlyAskForIt) {
    native().setBoolConfig(B::CONFIG_BOOL_SHOW_WECHAT, true);
    addUserPlugin(true);
    showLoginScene(true);
    ASSERT_TRUE(stage.tap("checkbox"));
    backend().clearRequests();
    runtime::theAnalyticsMgr->clear();
    for (const char* button : {"guest_login_btn", "account_login_btn", "3rd_login_btn"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(stage.tap(button));
        ASSERT_NE(harness.runtime().topMessageBox(), nullptr);
        EXPECT_EQ(harness.runtime().topMessageBox()->getText(), LoginScene::kConsentText);
        harness.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(analytics().empty());
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(http->sent().empty());
    EXPECT_TRUE(harness.dialogs().empty());

    ASSERT_TRUE(stage.tap("checkbox"));
    ASSERT_TRUE(stage.tap("account_login_btn"));
    ASSERT_EQ(harness.dialogs().size(), 1u);
    EXPECT_NE(dynamic_cast<LoginLayer*>(harness.dialogs()[0]), nullptr);
    EXPECT_EQ(analytics(), (Strings{"account_btn_clicked"}));
}

TEST_F(LoginSceneTest, FirstGuestLoginAsksFirstThenRegistersTheDeviceKey) {
    showLoginScene(true);
    ASSERT_TRUE(stage.tap("guest_login_btn"));
    ASSERT_NE(harness.runtime().topMessageBox(), nullptr);
    EXPECT_EQ(harness.runtime().topMessageBox()->getText(), ClientString::STRING_FIRST_GUEST_LOGIN_TIP);
    EXPECT_TRUE(http->sent().empty());
    harness.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    ASSERT_EQ(http->sent().size(), 1u);
    EXPECT_NE(http->sent()[0].url.find("/v2/User/Guest2"), std::string::npos);
    const std::string key = "device-1%2C" + runtime::thePlazaController->getSerialId("aa:bb:cc:dd:ee:ff");
    EXPECT_NE(http->sent()[0].body.value_or("").find("ClientKey=" + key), std::string::npos) << *http->sent()[0].body;
    EXPECT_NE(harness.runtime().waitingLayer(), nullptr);
}

TEST_F(LoginSceneTest, ClientKeyHasFourPartsOnAndroidApp41001UnlessTheSerialIsTheDevice) {
    engine::Application::getInstance()->setTargetPlatform(engine::Application::Platform::OS_ANDROID);
    native().setAppId(41001);
    bindHall();
    auto parts = [] {
        const std::string key = LoginScene::guestClientKey();
        return std::count(key.begin(), key.end(), ',') + 1;
    };
    EXPECT_EQ(parts(), 4);
    runtime::theAppDelegateBase->setDeviceId(runtime::thePlazaController->getSerialId("aa:bb:cc:dd:ee:ff"));
    EXPECT_EQ(parts(), 3);
    native().setAppId(7);
    EXPECT_EQ(parts(), 1);
}

struct GuestReplyCase {
    const char* name;
    bool ok;
    const char* reply;
    std::optional<std::string> toast;
    Strings plaza;      // plaza-controller calls
    bool chooser;
    std::string guestSerial;  // kept afterwards
};

TEST_F(LoginSceneTest, GuestRegisterReplyCases) {
    const std::string failed(ClientString::STRING_GET_ACCOUNT_LIST_FAILED);
    const GuestReplyCase cases[] = {
        {"failed request", false, "{}", failed, {}, false, ""},
        {"refused with a message", true, R"({"IsSuccess":false,"Message":"设备被封"})", "设备被封", {}, false, ""},
        {"refused without a message", true, R"({"IsSuccess":false})", failed, {}, false, ""},
        {"neither accounts nor a user id", true, R"({"IsSuccess":true,"UserInfos":[]})", failed, {}, false, ""},
        {"a new guest account", true, R"({"IsSuccess":true,"UserId":7788})", std::nullopt,
         {"setLoginType(0)", "setGuestSerial(\"device-1\")", "connectPlaza(0)"}, false, "device-1"},
        {"one bound account", true,
         R"({"IsSuccess":true,"UserInfos":[{"UserId":1,"NickName":"a","SerialId":"S-1","LoginRight":1}]})",
         std::nullopt, {"setLoginType(0)", "setGuestSerial(\"S-1\")", "connectPlaza(0)"}, false, "S-1"},
        {"two bound accounts", true,
         R"({"IsSuccess":true,"UserInfos":[{"UserId":1,"SerialId":"S-1","LoginRight":1},{"UserId":2,"SerialId":"S-2","LoginRight":1}]})",
         std::nullopt, {}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginStore::setGuestSerial("");
        toasts.clear();
        showLoginScene(true);
        backend().clearRequests();
        runtime::WaitingLayer::show(true);
        send(HallEventType::EVENT_GUEST_REGISTER, c.ok, c.reply);
        EXPECT_EQ(harness.runtime().waitingLayer(), nullptr);
        EXPECT_EQ(toasts, c.toast ? Strings{*c.toast} : Strings{});
        EXPECT_EQ(requests(), c.plaza);
        EXPECT_EQ(harness.dialogs().size(), c.chooser ? 1u : 0u);
        EXPECT_EQ(LoginStore::guestSerial(), c.guestSerial);
    }
}

TEST_F(LoginSceneTest, GuestSerialIsKeptAsASecretAndAStoredSerialRegistersWithoutWaiting) {
    showLoginScene(true);
    send(HallEventType::EVENT_GUEST_REGISTER, true, R"({"IsSuccess":true,"UserId":7788})");
    engine::UserDefault::getInstance()->flush();
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("GuestSerial"));
    EXPECT_EQ(harness.runtime().credentials().get("GuestSerial"), "device-1");

    ASSERT_TRUE(stage.tap("guest_login_btn"));  // no first-time tip with a stored serial
    EXPECT_EQ(harness.runtime().topMessageBox(), nullptr);
    EXPECT_EQ(harness.runtime().waitingLayer(), nullptr);
    ASSERT_EQ(http->sent().size(), 1u);
    EXPECT_NE(http->sent()[0].body.value_or("").find("ClientKey=device-1&"), std::string::npos);
}

TEST_F(LoginSceneTest, ClosedChooserReopensFromTheGuestButtonWithoutARequest) {
    native().setSwitchOptions(static_cast<uint32_t>(HallConstants::SWITCH_OPT_FIRST_GUEST_LOGIN_TIP_HIDE));
    showLoginScene(true);
    send(HallEventType::EVENT_GUEST_REGISTER, true,
         R"({"IsSuccess":true,"UserInfos":[{"UserId":1,"SerialId":"S-1","LoginRight":1},{"UserId":2,"SerialId":"S-2","LoginRight":1}]})");
    ASSERT_EQ(harness.dialogs().size(), 1u);
    harness.advance(0.3);
    ASSERT_TRUE(stage.tap("cancel_btn"));
    harness.advance(0.3);
    ASSERT_TRUE(harness.dialogs().empty());
    ASSERT_TRUE(stage.tap("guest_login_btn"));
    EXPECT_EQ(harness.dialogs().size(), 1u);
    EXPECT_TRUE(http->sent().empty());
}

struct NextScreenCase {
    int64_t behave;
    int64_t lastHallScene;
    const char* expected;  // "game box", "lobby" or "stays"
};

TEST_F(LoginSceneTest, NextScreenAfterLoginFollowsTheUiBehaviour) {
    const NextScreenCase cases[] = {
        {UIBehaveType::UI_BEHAVE_SCRIPT, 1, "game box"}, {UIBehaveType::UI_BEHAVE_SCRIPT, 0, "lobby"},
        {UIBehaveType::UI_BEHAVE_DEFAULT, 1, "lobby"},   {UIBehaveType::UI_BEHAVE_GAMEBOX, 0, "game box"},
        {7, 1, "stays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.behave) + "/" + std::to_string(c.lastHallScene));
        native().setUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE, c.behave);
        handOvers = 0;
        auto* scene = showLoginScene(true);
        theConfigMgr->_lastHallScene = c.lastHallScene;
        theHallEventMgr->sendUiHandler(HallEventType::EVENT_LOGIN_SUCCESS);
        auto* running = engine::Director::getInstance()->getRunningScene();
        const std::string shown = dynamic_cast<GameBoxHallScene*>(running) ? "game box"
                                  : handOvers == 1 && running == scene ? "lobby"
                                  : running == scene                  ? "stays"
                                                                      : "?";
        EXPECT_EQ(shown, c.expected);
    }
}

TEST_F(LoginSceneTest, TheGameBoxHallRemembersItselfAsTheLastHallScene) {
    bindHall();
    theConfigMgr->_lastHallScene = 0;
    engine::Director::getInstance()->replaceScene(GameBoxHallScene::create());
    harness.advance(0.5);  // the record is written when the entry animation ends
    EXPECT_EQ(theConfigMgr->_lastHallScene, ConfigHallSceneType::GAME_BOX_HALL_SCENE);
}

TEST_F(LoginSceneTest, BackKeyClosesTheOpenDialogFirstThenAsksToQuit) {
    engine::Application::getInstance()->setTargetPlatform(engine::Application::Platform::OS_ANDROID);
    showLoginScene(true);
    ASSERT_TRUE(stage.tap("account_login_btn"));
    ASSERT_EQ(harness.dialogs().size(), 1u);
    harness.advance(0.3);
    backend().clearRequests();
    runtime::theAnalyticsMgr->clear();

    harness.pressBack();
    harness.advance(0.3);
    EXPECT_TRUE(harness.dialogs().empty());
    EXPECT_TRUE(requests().empty());

    harness.pressBack();
    EXPECT_EQ(analytics(), (Strings{"close", "close"}));
    EXPECT_EQ(requests(), (Strings{"tryClose()"}));
}

TEST_F(LoginSceneTest, SwitchAccountModeIsHandedToTheDataStoreAndEnteringCleansIt) {
    bindHall();
    theHallDataMgr->accountList = std::make_shared<core::Json>(core::Json::array({1}));
    showLoginScene(true);
    EXPECT_TRUE(theHallDataMgr->isBackToMain);
    EXPECT_TRUE(!theHallDataMgr->accountList || theHallDataMgr->accountList->empty());
    showLoginScene(false);
    EXPECT_FALSE(theHallDataMgr->isBackToMain);
}

TEST_F(LoginSceneTest, StartUpFindsBothEditionsLoginScenesInTheRegistry) {
    LoginScene::registerScreens();
    for (const char* name : {"hall/uibehave_3/ui/LoginScene", "hall/uibehave_3/ui/LoginScene#switchAccount",
                             "hall/uibehave_3/ui/zeph/LoginScene", "GameBoxHallScene", "hall/uibehave_3/ui/LoginLayer"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(screenRegistry().has(name));
    }
    bindHall();
    auto scene = createScene("hall/uibehave_3/ui/LoginScene#switchAccount");
    ASSERT_NE(dynamic_cast<LoginScene*>(scene.get()), nullptr);
    EXPECT_TRUE(static_cast<LoginScene*>(scene.get())->_isSwithAccount);
}

}  // namespace
}  // namespace hall::test

namespace hall::test {
namespace {

using Platform = engine::Application::Platform;

class LoginScenePlatformTest : public LoginFixture {};

TEST_F(LoginScenePlatformTest, TarnelDesktopLogsInTheLaunchersUserOrEndsTheProcess) {
    engine::Application::getInstance()->setTargetPlatform(Platform::OS_WINDOWS);
    native().setAppType(HallConstants::APP_CLIENT_TARNEL);
    int exitStatus = -1;
    engine::Application::getInstance()->setExitHandler([&](int status) { exitStatus = status; });
    bindHall();
    runtime::thePlazaController->setUserId(880);
    backend().clearRequests();
    showLoginScene();
    EXPECT_EQ(requests(), (std::vector<std::string>{"login()", "connectPlaza(0)"}));
    EXPECT_NE(harness.runtime().waitingLayer(), nullptr);
    EXPECT_FALSE(stage.isShown("account_login_btn"));

    runtime::WaitingLayer::show(false);
    runtime::thePlazaController->setUserId(0);
    backend().clearRequests();
    showLoginScene();
    EXPECT_TRUE(requests().empty());
    ASSERT_NE(harness.runtime().topMessageBox(), nullptr);
    EXPECT_EQ(harness.runtime().topMessageBox()->getText(), ClientString::STRING_START_FROM_PLAZA);
    harness.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    EXPECT_EQ(exitStatus, 0);
}

TEST_F(LoginScenePlatformTest, AndroidChannelLoginCentresTheAccountButtonWhichStartsTheChannelsLogin) {
    engine::Application::getInstance()->setTargetPlatform(Platform::OS_ANDROID);
    auto* plugin = addUserPlugin(false);
    plugin->supported.clear();  // the plug-in cannot say whether it has an outside-platform login
    runtime::AccountRecord saved;
    saved.userId = 3;
    saved.userName = "x";
    native().SaveAccount(saved);
    backend().clearRequests();
    showLoginScene();
    EXPECT_TRUE(requests().empty());  // no automatic login
    EXPECT_DOUBLE_EQ(stage.find("account_login_btn")->getPositionX(), 682);
    EXPECT_FALSE(stage.isShown("guest_login_btn"));
    ASSERT_TRUE(stage.tap("account_login_btn"));
    EXPECT_EQ(plugin->calls, (std::vector<std::string>{"login"}));
    ASSERT_NE(harness.runtime().waitingLayer(), nullptr);
    EXPECT_DOUBLE_EQ(harness.runtime().waitingLayer()->getTimeout(), 10);
    EXPECT_TRUE(harness.dialogs().empty());

    runtime::WaitingLayer::show(false);
    plugin->loggedIn = true;
    ASSERT_TRUE(stage.tap("account_login_btn"));
    EXPECT_EQ(requests(), (std::vector<std::string>{"thirdPlatformLogin()"}));
}

TEST_F(LoginScenePlatformTest, ServiceAndAgreementPagesOpenByPlatform) {
    native().setUrl(ConfigUrlIndex::CONFIG_URL_CUSTOMER_SERVICE, "https://kf.vexo.local/");
    auto service = core::make<runtime::RecordingCustomerServicePlugin>();
    harness.runtime().rt().agentManager().setCustomerServicePlugin(service);
    showLoginScene(true);
    backend().clearRequests();
    ASSERT_TRUE(stage.tap("service_btn"));
    ASSERT_TRUE(stage.tap("imgTipUser"));
    ASSERT_TRUE(stage.tap("imgTipSecret"));
    EXPECT_EQ(service->starts, 1);
    EXPECT_EQ(requests(), (std::vector<std::string>{"setUserInfoForPlugin()"}));
    EXPECT_EQ(webViews, (std::vector<std::string>{"https://www.vexo.local/Agreement/index.html",
                                                  "https://www.vexo.local/Agreement//privacy.html?1559097373"}));

    engine::Application::getInstance()->setTargetPlatform(Platform::OS_WINDOWS);
    backend().clearRequests();
    ASSERT_TRUE(stage.tap("service_btn"));
    ASSERT_TRUE(stage.tap("imgTipUser"));
    EXPECT_EQ(requests(), (std::vector<std::string>{"openWebDlg(\"https://kf.vexo.local/\", 7)",
                                                    "openWebDlg(\"https://www.vexo.local/Agreement/index.html\", 0)"}));
    EXPECT_EQ(analytics(), (std::vector<std::string>{"service_btn_clicked", "service_btn_clicked"}));
}

TEST_F(LoginScenePlatformTest, AnAgreementPageOpensInTheHallsWebViewDialog) {
    LoginServices::get().openWebView = LoginServices::defaults().openWebView;
    showLoginScene(true);
    ASSERT_TRUE(stage.tap("imgTipUser"));
    WebViewLayer* web = nullptr;
    for (const auto& child : stage.scene()->getChildren())
        if (auto* w = dynamic_cast<WebViewLayer*>(child.get())) web = w;
    ASSERT_NE(web, nullptr);
    ASSERT_NE(web->webView(), nullptr);
    EXPECT_EQ(web->webView()->calls(), std::vector<std::string>{"load https://www.vexo.local/Agreement/index.html"});
}

TEST_F(LoginScenePlatformTest, VersionTextsByPlatform) {
    bindHall();
    runtime::thePlazaController->getPlazaAppInfo()->appVersion = "1.0.7";
    showLoginScene(true);
    EXPECT_EQ(stage.text("app_version_text"), "App v3.3.8");
    EXPECT_EQ(stage.text("res_version_text"), "Res v1.0.7");
    runtime::theAppDelegateBase->setVersion("3.4.0");
    engine::Application::getInstance()->setTargetPlatform(Platform::OS_WINDOWS);
    showLoginScene(true);
    EXPECT_EQ(stage.text("app_version_text"), "App v3.3.8");
    engine::Application::getInstance()->setTargetPlatform(Platform::OS_ANDROID);
    showLoginScene(true);
    EXPECT_EQ(stage.text("app_version_text"), "App v3.4.0");
}

TEST_F(LoginScenePlatformTest, PresentBadgeSwingsOnTheOutsidePlatformButtonUnlessDiamondsAreHidden) {
    for (auto [switches, shown] :
         {std::pair{HallConstants::SWITCH_OPT_3RD_LOGIN_PRESENT, true},
          std::pair{HallConstants::SWITCH_OPT_3RD_LOGIN_PRESENT | HallConstants::SWITCH_OPT_DIAMOND_HIDE, false},
          std::pair{int64_t{0}, false}}) {
        SCOPED_TRACE(switches);
        HallInit::teardown();
        native().setSwitchOptions(static_cast<uint32_t>(switches));
        showLoginScene(true);
        auto* button = stage.find("3rd_login_btn");
        engine::Node* badge = nullptr;
        for (const auto& child : button->getChildren())
            if (auto* image = dynamic_cast<engine::ui::ImageView*>(child.get());
                image && image->getRenderFile() == LoginScene::kPresentBadge)
                badge = image;
        ASSERT_EQ(badge != nullptr, shown);
        if (!badge) continue;
        EXPECT_EQ(badge->getPosition(), (engine::Vec2{300, 80}));
        EXPECT_DOUBLE_EQ(badge->getRotation(), 20);
        harness.advance(0.3);
        EXPECT_NEAR(badge->getRotation(), 30, 1e-6);
        harness.advance(0.3 * 9 + 2.0);  // the fifth swing back, then the pause
        EXPECT_NEAR(badge->getRotation(), 20, 1e-6);
        harness.advance(0.3);
        EXPECT_NEAR(badge->getRotation(), 30, 1e-6);  // and again
    }
}

TEST_F(LoginScenePlatformTest, ServiceButtonHiddenBySwitchOption) {
    native().setSwitchOptions(static_cast<uint32_t>(HallConstants::SWITCH_OPT_LOGIN_SCENCE_SERVICE_HIDE));
    showLoginScene(true);
    EXPECT_FALSE(stage.isShown("service_btn"));
}

}  // namespace
}  // namespace hall::test
