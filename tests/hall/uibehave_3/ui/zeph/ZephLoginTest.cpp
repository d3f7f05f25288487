// The Zeph edition's login: the form filled from the saved account, the
// remember switch, the login's calls in order, the web dialogs, the next
// scene by UI behaviour and the back key.
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/prompts/CloseLayer.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxHallScene.h"
#include "hall/uibehave_3/ui/zeph/LoginLayer.h"
#include "hall/uibehave_3/ui/zeph/LoginScene.h"
#include "runtime/PlazaController.h"
#include "hall/uibehave_3/ui/LoginFixture.h"

namespace hall::test {
namespace {

using Strings = std::vector<std::string>;

class ZephLoginTest : public LoginFixture {
protected:
    zeph::LoginLayer* showZeph(bool switchAccount = false) {
        if (!HallInit::isBound("theConfigMgr")) bindHall();
        engine::Director::getInstance()->replaceScene(zeph::LoginScene::create(switchAccount));
        backend().clearRequests();
        return form();
    }
    zeph::LoginLayer* form() {
        for (const auto& child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* f = dynamic_cast<zeph::LoginLayer*>(child.get())) return f;
        return nullptr;
    }
    runtime::AccountRecord saved(std::string name, std::string digest) {
        runtime::AccountRecord a;
        a.userId = 300 + static_cast<int64_t>(name.size());
        a.userName = std::move(name);
        a.userPasswd = std::move(digest);
        return a;
    }
};

TEST_F(ZephLoginTest, FormIsFilledFromTheLastSavedAccount) {
    const struct {
        const char* name;
        std::optional<runtime::AccountRecord> last;
        std::string nameBox, pwdBox;
        bool ticked;
    } cases[] = {
        {"no saved account", std::nullopt, "", "", false},
        {"saved password", saved("Dora", "d1g35t"), "Dora", "*******", true},
        {"no saved password", saved("Eve", ""), "Eve", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HallInit::teardown();
        for (const auto& a : native().GetAccountList().value_or(std::vector<runtime::AccountRecord>{}))
            native().RemoveAccount(a.userId);
        if (c.last) native().SaveAccount(*c.last);
        auto* f = showZeph();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->nameBox()->getText(), c.nameBox);
        EXPECT_EQ(f->pwdBox()->getText(), c.pwdBox);
        EXPECT_EQ(f->rememberCheck()->isSelected(), c.ticked);
        EXPECT_EQ(f->_rememberPwd, c.ticked);
    }
}

TEST_F(ZephLoginTest, LoginSendsTheSavedPasswordWithTheRememberFlagInOrder) {
    native().SaveAccount(saved("Dora", "d1g35t"));
    showZeph();
    ASSERT_TRUE(stage.tap("login_btn"));
    EXPECT_EQ(requests({}), (Strings{"setUserName(\"Dora\")", "setUserPwd(\"d1g35t\")", "setLoginType(1)",
                                     "setRememberPwd(true)", "login()", "connectPlaza(1)"}));
    EXPECT_NE(harness.runtime().waitingLayer(), nullptr);
    // The plaza's set-up ends the wait; the form stays.
    theHallEventMgr->sendUiHandler(HallEventType::EVENT_PLAZA_INIT_FINISHED);
    EXPECT_EQ(harness.runtime().waitingLayer(), nullptr);
    EXPECT_NE(form(), nullptr);
}

TEST_F(ZephLoginTest, EditingTheNameEmptiesThePasswordAndReturnLooksTheNameUp) {
    native().SaveAccount(saved("Dora", "d1g35t"));
    auto* f = showZeph();
    f->nameBox()->setText("");
    f->nameBox()->openKeyboard();
    EXPECT_EQ(f->pwdBox()->getText(), "");
    f->nameBox()->insertText("nobody");
    f->nameBox()->pressReturn();
    EXPECT_EQ(f->pwdBox()->getText(), "");
    EXPECT_FALSE(f->_rememberPwd);
    f->nameBox()->setText("");
    f->nameBox()->openKeyboard();
    f->nameBox()->insertText("Dora");
    f->nameBox()->pressReturn();
    EXPECT_EQ(f->pwdBox()->getText(), "*******");
    EXPECT_TRUE(f->rememberCheck()->isSelected());
}

TEST_F(ZephLoginTest, RememberLabelTwiceReturnsFlagAndBoxToWhereTheyWere) {
    auto* f = showZeph();
    ASSERT_TRUE(stage.tap("remember_btn"));
    EXPECT_TRUE(f->_rememberPwd);
    EXPECT_TRUE(f->rememberCheck()->isSelected());
    ASSERT_TRUE(stage.tap("remember_btn"));
    EXPECT_FALSE(f->_rememberPwd);
    EXPECT_FALSE(f->rememberCheck()->isSelected());
    ASSERT_TRUE(stage.tap("remember_check"));
    EXPECT_TRUE(f->_rememberPwd);
}

TEST_F(ZephLoginTest, EmptyFieldsToastAndSendNothing) {
    auto* f = showZeph();
    ASSERT_TRUE(stage.tap("login_btn"));
    f->nameBox()->openKeyboard();
    f->nameBox()->insertText("dora");
    f->nameBox()->pressReturn();
    ASSERT_TRUE(stage.tap("login_btn"));
    EXPECT_EQ(toasts, (Strings{"账号不能为空！", "密码不能为空！"}));
    EXPECT_TRUE(requests({}).empty());
}

TEST_F(ZephLoginTest, LinkButtonsOpenTheRuntimesWebDialogs) {
    native().setUrl(ConfigUrlIndex::CONFIG_URL_RESET_PASSWORD, "https://www.vexo.local/reset");
    showZeph();
    for (const char* button : {"register_btn", "qq_btn", "forget_pass_btn", "home_site_btn"}) ASSERT_TRUE(stage.tap(button));
    EXPECT_EQ(requests({}), (Strings{"openWebDlg(\"\", 6)", "openWebDlg(\"\", 5)",
                                     "openWebDlg(\"https://www.vexo.local/reset\", 7)",
                                     "openWebDlg(\"https://www.vexo.local\", 7)"}));
    EXPECT_EQ(clicks, 4);
}

TEST_F(ZephLoginTest, NextSceneAfterLoginFollowsTheUiBehaviourAndNeverTheFishingLobby) {
    struct HallSceneStub : engine::Scene {};
    screenRegistry().add("HallScene", [] { return core::RefPtr<engine::Node>(core::make<HallSceneStub>()); });
    const struct {
        int64_t behave, last;
        const char* expected;
    } cases[] = {
        {UIBehaveType::UI_BEHAVE_SCRIPT, 1, "game box"}, {UIBehaveType::UI_BEHAVE_SCRIPT, 0, "hall"},
        {UIBehaveType::UI_BEHAVE_DEFAULT, 1, "hall"},    {UIBehaveType::UI_BEHAVE_GAMEBOX, 0, "game box"},
        {5, 1, "stays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.behave) + "/" + std::to_string(c.last));
        native().setUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE, c.behave);
        showZeph();
        theConfigMgr->_lastHallScene = c.last;
        theHallEventMgr->sendUiHandler(HallEventType::EVENT_LOGIN_SUCCESS);
        auto* running = engine::Director::getInstance()->getRunningScene();
        const std::string shown = dynamic_cast<GameBoxHallScene*>(running) ? "game box"
                                  : dynamic_cast<HallSceneStub*>(running)   ? "hall"
                                  : dynamic_cast<zeph::LoginScene*>(running) ? "stays"
                                                                            : "?";
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(handOvers, 0);
    }
    screenRegistry().remove("HallScene");
}

TEST_F(ZephLoginTest, TheBackKeyKeepsTheFormAndAsksToQuit) {
    engine::Application::getInstance()->setTargetPlatform(engine::Application::Platform::OS_WINDOWS);
    showZeph();
    harness.pressBack();
    EXPECT_NE(form(), nullptr) << "the only way to log in stays";
    EXPECT_EQ(analytics(), (Strings{"close", "close"}));
    EXPECT_EQ(requests({}), (Strings{"tryClose()"}));
}

TEST_F(ZephLoginTest, ExitButtonOpensTheQuitConfirmationOnTheForm) {
    auto* f = showZeph();
    ASSERT_TRUE(stage.tap("exit_btn"));
    bool found = false;
    for (const auto& child : f->getChildren()) found = found || dynamic_cast<CloseLayer*>(child.get());
    EXPECT_TRUE(found);
}

TEST_F(ZephLoginTest, EnteringNeitherCleansTheDataStoreNorSetsTheRememberFlag) {
    bindHall();
    theHallDataMgr->accountList = std::make_shared<core::Json>(core::Json::array({1}));
    runtime::thePlazaController->setRememberPwd(false);
    showZeph(true);
    EXPECT_EQ(theHallDataMgr->accountList->size(), 1u);
    EXPECT_FALSE(runtime::thePlazaController->getRememberPwd());
}

}  // namespace
}  // namespace hall::test
