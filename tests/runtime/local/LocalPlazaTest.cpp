// The local plaza behind the runtime: logins of every kind against the
// account file, the answers a frame later, the saved account, the game tree,
// system messages and the bank.
#include "runtime/local/LocalPlaza.h"

#include "engine/director/Scheduler.h"
#include "runtime/GameAppInfo.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::PlazaSessionEventType;

// Records which plaza events arrived, in order.
struct Heard {
    // The handlers hold a pointer to this object, so it must stay where it was built and nothing
    // may be delivered after it is gone. Events outside the list are not recorded, which matters
    // where a test compares the whole sequence.
    explicit Heard(runtime::PlazaSession& plaza) {
        for (auto type : {PlazaSessionEventType::EVENT_LOGIN_SUCCESS, PlazaSessionEventType::EVENT_PLAZA_INIT_FINISHED,
                          PlazaSessionEventType::EVENT_SERVER_TIME, PlazaSessionEventType::EVENT_PLAZA_SYS_MSGS,
                          PlazaSessionEventType::EVENT_RECEIVE_GAME_TREE_BEFORE,
                          PlazaSessionEventType::EVENT_RECEIVE_GAME_TREE, PlazaSessionEventType::EVENT_LOGIN_BANK,
                          PlazaSessionEventType::EVENT_DEPOSIT_WEALTH, PlazaSessionEventType::EVENT_WITHDRAW_WEALTH,
                          PlazaSessionEventType::EVENT_MODIFY_BANK_PASS, PlazaSessionEventType::EVENT_USER_GET_BANK_WEALTH,
                          PlazaSessionEventType::EVENT_CHECK_BANK_PASS_INIT})
            plaza.RegisterScriptHandler(type, [this, type](const core::Args& a) {
                // The list keeps repeats and their order, while the map keeps only the newest
                // arguments of each event.
                names.push_back(runtime::eventName(type));
                last[runtime::eventName(type)] = a;
            });
    }
    std::vector<std::string> names;
    std::map<std::string, core::Args> last;
    bool has(const std::string& n) const { return std::find(names.begin(), names.end(), n) != names.end(); }
};

using LocalPlazaTest = LocalFixture;

// The request only queues its answer. One deliver runs one frame, so the test can tell what
// belongs to the first answer from what follows a frame later.
TEST_F(LocalPlazaTest, AccountLoginAnswersAtTheNextFrameWithTheUserRecordAndSavesTheAccount) {
    Client c(dir);
    Heard heard(c.rt->plaza());
    auto& pc = c.rt->plazaController();
    // Set before the login, so that the password hash is stored with the account and can be
    // checked below.
    pc.setRememberPwd(true);
    c.askLogin("player1", "secret1");
    EXPECT_TRUE(heard.names.empty()) << "answered inside the call";
    EXPECT_EQ(c.rt->myself().GetId(), 0);

    c.deliver();
    // The whole list is compared: the login comes before the end of the initialisation, and the
    // server time must not be there yet.
    ASSERT_EQ(heard.names, (std::vector<std::string>{"EVENT_LOGIN_SUCCESS", "EVENT_PLAZA_INIT_FINISHED"}));
    auto& me = c.rt->myself();
    EXPECT_GT(me.GetId(), 0);
    EXPECT_EQ(me.GetAccount(), "player1");
    EXPECT_EQ(me.GetNickname(), "一号");
    EXPECT_EQ(me.GetWealth(), 5000);
    EXPECT_EQ(me.GetGold(), 20);
    EXPECT_EQ(me.GetDiamond(), 3);
    // Checked for null first, because the next line reads the count through the pointer.
    ASSERT_NE(me.GetItemByID(1001), nullptr);
    EXPECT_EQ(me.GetItemByID(1001)->count, 2);
    EXPECT_EQ(me.GetSessionKey().size(), 32u);
    EXPECT_TRUE(c.rt->plazaController().isPlazaInitFinished());

    // Read through the config manager and not the plaza: this is the record a later start uses to
    // log in without asking.
    auto saved = c.rt->configMgr().GetLastLoginAccount();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->userId, me.GetId());
    EXPECT_EQ(saved->userName, "player1");
    EXPECT_EQ(saved->loginType, runtime::LOGIN_T_USER_NAME);
    // The MD5 of what was typed is stored, not the typed text.
    EXPECT_EQ(saved->userPasswd, runtime::MD5String("secret1"));

    // Server time and the system messages follow a frame later.
    c.deliver();
    EXPECT_TRUE(heard.has("EVENT_SERVER_TIME"));
    ASSERT_TRUE(heard.has("EVENT_PLAZA_SYS_MSGS"));
    ASSERT_EQ(c.rt->objectMgr().GetPlazaSysMsgs().size(), 1u);
    EXPECT_EQ(c.rt->objectMgr().GetPlazaSysMsgs()[0]->content, "欢迎");
    EXPECT_EQ(c.rt->objectMgr().GetPlazaSysMsgs()[0]->repeatTimes, 2);
}

// An empty password is treated like a wrong one for a known name, with the same message and
// nothing saved.
TEST_F(LocalPlazaTest, AWrongPasswordShowsTheMessageAndTheRightOneThenLogsIn) {
    Client c(dir);
    Heard heard(c.rt->plaza());
    struct Case { const char* name; const char* password; };
    for (Case wrong : {Case{"player1", "nope"}, Case{"player1", ""}}) {
        c.askLogin(wrong.name, wrong.password);
        c.deliverAll();
        auto* box = c.topMessageBox();
        ASSERT_NE(box, nullptr) << wrong.name;
        EXPECT_EQ(box->getText(), "用户名或密码错误，请检查后重新输入！");
        EXPECT_FALSE(heard.has("EVENT_LOGIN_SUCCESS"));
        // A refused login must not become the account that the next start tries.
        EXPECT_FALSE(c.rt->configMgr().GetLastLoginAccount());
        // Taken away so that the next round finds its own message box and not the one left from
        // this round.
        box->removeFromParent();
    }
    // The same client goes on to log in, so a refusal leaves nothing behind that blocks the next
    // attempt.
    c.askLogin("player1", "secret1");
    c.deliver();
    EXPECT_TRUE(heard.has("EVENT_LOGIN_SUCCESS"));
}

// The deployment is the server: a name it does not know is registered at its
// first login with the password typed, and from then on needs that password.
TEST_F(LocalPlazaTest, AnUnknownNameIsRegisteredAtItsFirstLoginAndThenKeepsItsPassword) {
    Client c(dir);
    std::vector<std::string> notices;
    // Notices go to this callback, apart from message boxes, so the test can require one notice
    // and no box.
    c.deployment->plaza().setNoticeShower([&](const std::string& text) { notices.push_back(text); });
    // Delivers the answer, lets time pass, and delivers again for whatever the passing time has
    // queued.
    auto login = [](Client& client, const char* name, const char* password) {
        client.askLogin(name, password);
        client.deliverAll();
        // The notice waits for the hall to come up.
        for (int i = 0; i < 120; ++i) engine::Director::getInstance()->getScheduler()->update(1.0 / 60);
        client.deliverAll();
    };
    login(c, "newcomer", "first-pass");
    const int64_t id = c.rt->myself().GetId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(c.rt->myself().GetAccount(), "newcomer");
    // With no account holding that nickname, the account name serves as nickname too.
    EXPECT_EQ(c.rt->myself().GetNickname(), "newcomer");
    EXPECT_EQ(c.rt->myself().GetWealth(), 5000) << "a new account's starting wealth";
    EXPECT_EQ(notices, std::vector<std::string>{"新账号已注册，请牢记您的密码"});
    EXPECT_EQ(c.topMessageBox(), nullptr);
    // Searched with its quotation marks, so it has to be a whole JSON string and not part of a
    // longer name.
    EXPECT_NE(fileText().find("\"newcomer\""), std::string::npos) << "kept in the account file";

    // A second client: the name is known now, so a wrong password is refused
    // and registers nothing; the first password logs the same account in.
    Client again(dir);
    // Feeds the same list as the first client, so the count below covers both.
    again.deployment->plaza().setNoticeShower([&](const std::string& text) { notices.push_back(text); });
    // The wrong password goes first. Its box stays up through the successful login that follows,
    // which is why both the box and the user id can be checked afterwards.
    for (const char* password : {"other-pass", "first-pass"}) login(again, "newcomer", password);
    ASSERT_NE(again.topMessageBox(), nullptr);
    EXPECT_EQ(again.topMessageBox()->getText(), "用户名或密码错误，请检查后重新输入！");
    // The id of the first registration: the right password found the existing account and made no
    // second one.
    EXPECT_EQ(again.rt->myself().GetId(), id);
    EXPECT_EQ(notices.size(), 1u) << "only the registration is told";

    // A name that is another account's nickname is registered with a plaza nickname.
    again.topMessageBox()->removeFromParent();
    // This is the nickname of player1, while no account has it as its name, so the login registers
    // it as new.
    again.askLogin("一号", "pass-2");
    again.deliverAll();
    EXPECT_EQ(again.rt->myself().GetAccount(), "一号");
    // The account name is kept as typed. Only the nickname is replaced, by one that begins with
    // the plaza's word for player.
    EXPECT_EQ(again.rt->myself().GetNickname().rfind("玩家", 0), 0u) << again.rt->myself().GetNickname();
}

TEST_F(LocalPlazaTest, ARestartLogsInTheSavedAccountOfEachKind) {
    // Guest: registered through the web service's store, logged in by its serial.
    auto credentials = std::make_shared<runtime::MemoryCredentialStore>();
    int64_t guestId = 0;
    {
        Client c(dir, credentials);
        // Registered with two parts joined by a comma, yet the login below gives only the first
        // part.
        auto reg = c.deployment->plaza().accounts().registerGuest("device-1,mac-1");
        ASSERT_TRUE(reg.created);
        guestId = reg.created->userId;
        auto& pc = c.rt->plazaController();
        pc.setLoginType(runtime::LOGIN_T_GUEST);
        pc.setGuestSerial("device-1");
        pc.connectPlaza();
        c.deliver();
        ASSERT_EQ(c.rt->myself().GetId(), guestId);
        EXPECT_EQ(c.rt->myself().GetUserType(), runtime::UT_GUEST);
    }
    {
        // A new process holds no credentials: loginPlaza(false) takes the last saved account.
        Client again(dir, credentials);
        Heard heard(again.rt->plaza());
        again.rt->plazaController().loginPlaza(false);
        again.deliver();
        EXPECT_TRUE(heard.has("EVENT_LOGIN_SUCCESS"));
        EXPECT_EQ(again.rt->myself().GetId(), guestId);
    }
    {
        // Named account, then restart.
        Client c(dir, credentials);
        auto& pc = c.rt->plazaController();
        pc.setRememberPwd(true);
        c.askLogin("player1", "secret1");
        c.deliver();
        ASSERT_EQ(c.rt->myself().GetAccount(), "player1");
    }
    // Both accounts are saved by now, and the one used last is the one logged in. The earlier
    // guest stays in the list, which makes two entries.
    Client again(dir, credentials);
    again.rt->plazaController().loginPlaza(false);
    again.deliver();
    EXPECT_EQ(again.rt->myself().GetAccount(), "player1");
    EXPECT_EQ(again.rt->configMgr().GetAccountList()->size(), 2u);
}

// The two kinds are refused with different texts: an unknown serial means that there is no such
// user, a wrong token that the login has expired.
TEST_F(LocalPlazaTest, UnknownGuestSerialAndPhoneTokenAreRefusedWithTheirMessages) {
    Client c(dir);
    auto& pc = c.rt->plazaController();
    pc.setLoginType(runtime::LOGIN_T_GUEST);
    pc.setGuestSerial("never-registered");
    pc.connectPlaza();
    c.deliverAll();
    ASSERT_NE(c.topMessageBox(), nullptr);
    EXPECT_EQ(c.topMessageBox()->getText(), "用户不存在，请检查后重新输入！");
    c.topMessageBox()->removeFromParent();

    // Returns the accounts bound to the number together with a token for them. The number has one
    // account here, so the first entry is the one to log in.
    auto [accounts, token] = c.deployment->plaza().accounts().issuePhoneToken("13800000000");
    ASSERT_EQ(accounts.size(), 1u);
    pc.setLoginType(runtime::LOGIN_T_MOBILE);
    pc.setUserId(accounts[0].userId);
    pc.setLoginMobilephoneNum("13800000000");
    pc.setAccessToken("not-the-token");
    pc.connectPlaza();
    c.deliverAll();
    ASSERT_NE(c.topMessageBox(), nullptr);
    EXPECT_EQ(c.topMessageBox()->getText(), "您的登录信息过时，请重新登录");
    c.topMessageBox()->removeFromParent();

    // Only the token changes. The login type, user id and number set for the refused attempt still
    // hold, and that attempt did not use up the real token.
    pc.setAccessToken(token);
    pc.connectPlaza();
    c.deliver();
    EXPECT_EQ(c.rt->myself().GetId(), accounts[0].userId);
    EXPECT_EQ(c.rt->myself().GetBindMobile(), "13800000000");
    EXPECT_EQ(c.topMessageBox(), nullptr);
}

TEST_F(LocalPlazaTest, TheGameTreeHoldsTheFishingGameWithItsRoomsAndTheOtherGames) {
    Client c(dir);
    Heard heard(c.rt->plaza());
    // Sent without a login: the tree does not depend on who asks.
    c.rt->plaza().SendQueryDistrictGameTree();
    // Still empty directly after the request, as the answer comes with the next frame.
    EXPECT_EQ(c.rt->objectMgr().GetGameTreeRoot(), nullptr);
    c.deliver();
    EXPECT_EQ(heard.names, (std::vector<std::string>{"EVENT_RECEIVE_GAME_TREE_BEFORE", "EVENT_RECEIVE_GAME_TREE"}));
    auto* root = c.rt->objectMgr().GetGameTreeRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildCount(), 2);
    auto* fishing = root->GetChild(0);
    EXPECT_EQ(fishing->GetType(), runtime::GTI_GAME);
    EXPECT_EQ(fishing->GetData(), 410);
    ASSERT_EQ(fishing->GetChildCount(), 2);
    // Children hold the type and data of a node; the room's own details are reached through the
    // script manager.
    auto* room = c.rt->scriptMgr().GetRoomInfoPtr(fishing->GetChild(1));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetGameId(), 410);
    EXPECT_EQ(room->GetMinScore(), 10000);
    // The first field puts the minimum score into words: 10000 is one 万, so the tile reads 1万以上.
    EXPECT_EQ(room->GetDisplayField1() + " " + room->GetDisplayField2(), "1万以上 高手场") << "what its tile writes";
    ASSERT_NE(c.rt->plazaController().getGameAppInfo(410), nullptr);
    ASSERT_NE(c.rt->plazaController().getGameAppInfo(200), nullptr);
    // Game 200 hangs below a category node and not directly under the root, so its parent is
    // compared with the root's second child.
    EXPECT_EQ(c.rt->objectMgr().GetGame(200)->GetGameTreeNode()->GetParent().get(), root->GetChild(1));
    EXPECT_EQ(c.rt->scriptMgr().GetCategoryInfoPtr(root->GetChild(1))->GetName(), "棋牌");
}

// A game with a pending update cannot start until its update has run: half
// done a frame after the request, done the frame after; a game that ships
// current has nothing to update.
TEST_F(LocalPlazaTest, APendingUpdateRunsInTwoFramesAndThenTheGameStarts) {
    core::Json settings = testSettings();
    // Marks game 200, the first child of the category, as out of date. Game 410 stays current and
    // serves as the counterexample.
    settings["gameTree"][1]["children"][0]["pendingUpdate"] = true;
    Client c(dir, settings);
    auto& pc = c.rt->plazaController();
    std::vector<std::string> news;
    pc.RegisterScriptHandler(runtime::PlazaControllerEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED,
                             [&](const core::Args& a) {
                                 auto* info = a.empty() ? nullptr : a[0].as<runtime::GameAppInfo>();
                                 if (info)
                                     news.push_back(std::to_string(info->GetGameId()) + ":" +
                                                    std::to_string(info->GetUpdateStatus()) + "@" +
                                                    std::to_string(info->GetUpdatePercent()));
                             });
    c.rt->plaza().SendQueryDistrictGameTree();
    c.deliver();
    runtime::GameAppInfo* game = pc.getGameAppInfo(200);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->HasUpdate());
    EXPECT_FALSE(game->IsBuiltIn());
    // Asked first, so any report about the current game would stand in front of the expected entry
    // and fail the comparison.
    pc.updateGameApp(pc.getGameAppInfo(410));
    pc.updateGameApp(game);
    c.deliver();
    EXPECT_EQ(news, (std::vector<std::string>{"200:1@50"}));
    c.deliver();
    EXPECT_EQ(news, (std::vector<std::string>{"200:1@50", "200:3@100"}));
    // Both flags turn together with the final report. Until then the game counted as having an
    // update and as not built in.
    EXPECT_FALSE(game->HasUpdate());
    EXPECT_TRUE(game->IsBuiltIn());
}

// The steps run in order against one account, so the amounts depend on those before them.
TEST_F(LocalPlazaTest, TheBankChecksItsPasswordAndKeepsWealthAcrossARestart) {
    auto credentials = std::make_shared<runtime::MemoryCredentialStore>();
    auto login = [](Client& c) { c.loginPlayer1(); };
    {
        Client c(dir, credentials);
        login(c);
        Heard heard(c.rt->plaza());
        auto& plaza = c.rt->plaza();
        // The expected code is a general value because the first answer is a boolean and the
        // others are numbers.
        struct Step { std::function<void()> send; const char* event; core::Value code; };
        // The bank begins with 100. Depositing 6000 fails with only 5000 carried, 1000 goes in,
        // and of the resulting 1100 a withdrawal of 5000 fails while 300 succeeds. A wrong
        // password is answered with 3 at the bank login but with 7 when withdrawing or changing
        // it. With a last argument of 1, even the right password is refused.
        const Step steps[] = {
            {[&] { plaza.SendCheckBankPassInit(c.rt->myself().GetId()); }, "EVENT_CHECK_BANK_PASS_INIT", true},
            {[&] { plaza.SendLoginBank("654321", 0); }, "EVENT_LOGIN_BANK", 3},
            {[&] { plaza.SendLoginBank("123456", 0); }, "EVENT_LOGIN_BANK", 0},
            {[&] { plaza.SendDepositWealth(6000); }, "EVENT_DEPOSIT_WEALTH", 9},
            {[&] { plaza.SendDepositWealth(1000); }, "EVENT_DEPOSIT_WEALTH", 0},
            {[&] { plaza.SendLoginBank("123456", 1); }, "EVENT_LOGIN_BANK", 4},
            {[&] { plaza.SendWithdrawWealth("000000", 50, 0); }, "EVENT_WITHDRAW_WEALTH", 7},
            {[&] { plaza.SendWithdrawWealth("123456", 50, 1); }, "EVENT_WITHDRAW_WEALTH", 9},
            {[&] { plaza.SendWithdrawWealth("123456", 5000, 0); }, "EVENT_WITHDRAW_WEALTH", 8},
            {[&] { plaza.SendWithdrawWealth("123456", 300, 0); }, "EVENT_WITHDRAW_WEALTH", 0},
            {[&] { plaza.SendModifyBankPass("111111", "222222"); }, "EVENT_MODIFY_BANK_PASS", 7},
            {[&] { plaza.SendModifyBankPass("123456", "222222"); }, "EVENT_MODIFY_BANK_PASS", 0},
        };
        int i = 0;
        for (const auto& step : steps) {
            step.send();
            // Works together with the erase at the end of the round: without it, an earlier answer
            // to the same event would still be there, and this check would fail for steps that
            // repeat an event.
            EXPECT_FALSE(heard.last.count(step.event)) << "answered inside the call, step " << i;
            c.deliver();
            ASSERT_TRUE(heard.last.count(step.event)) << "step " << i;
            EXPECT_TRUE(heard.last[step.event][0] == step.code) << "step " << i << ": " << heard.last[step.event][0].toText();
            heard.last.erase(step.event);
            ++i;
        }
        // 5000 - 1000 + 300 carried, 100 + 1000 - 300 in the bank.
        EXPECT_EQ(c.rt->myself().GetWealth(), 4300);
        // The bank's balance is asked for separately, because the user record shows only the
        // wealth carried.
        plaza.SendGetUserBankWealth(c.rt->myself().GetId());
        c.deliver();
        EXPECT_EQ(heard.last["EVENT_USER_GET_BANK_WEALTH"][0].toInt(), 800);
    }
    Client again(dir, credentials);
    login(again);
    EXPECT_EQ(again.rt->myself().GetWealth(), 4300);
    // Asked of the account file directly: the changed password must have been saved as well as the
    // balances.
    EXPECT_TRUE(again.deployment->plaza().accounts().checkBankPassword(again.rt->myself().GetId(), "222222"));
}

// The id is made by the first client and read by the second from a file below the directory they
// share, so it belongs to the installation and not to a login.
TEST_F(LocalPlazaTest, TheInstallationKeepsOneDeviceIdThatTheAppDelegateReports) {
    std::string first;
    {
        Client c(dir);
        first = c.rt->appDelegate().getDeviceId();
        EXPECT_EQ(first.size(), 32u);
    }
    Client again(dir);
    EXPECT_EQ(again.rt->appDelegate().getDeviceId(), first);
    // Masked to the ordinary permission bits, then compared exactly: the owner may read and write,
    // and neither group nor others may do anything.
    EXPECT_EQ(std::filesystem::status(dir / "local-plaza" / "device-id").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A client killed at any point of a login: before the plaza's answer nothing new is
// written, and by the time the answer is seen the account is already on disk.
TEST_F(LocalPlazaTest, AClientKilledDuringALoginLosesNoSavedAccount) {
    // A store backed by a real file is needed here, since one in memory could not show what a
    // killed process leaves behind.
    const std::string credentialFile = (dir / "credentials.json").string();
    // Builds a new config manager from the files each time, so it sees what has been written and
    // not what the running client holds in memory.
    auto onDisk = [&](int64_t userId) {
        runtime::NativeConfigMgr reader(std::make_shared<runtime::FileCredentialStore>(credentialFile), (dir / "users").string());
        return reader.FindAccount(userId).has_value();
    };
    auto loginAs = [](Client& c, const char* name, const char* password) {
        c.rt->plazaController().setRememberPwd(true);
        c.askLogin(name, password);
    };
    core::Json settings = testSettings();
    // A second named account, so that the interrupted login is for someone other than the saved
    // one.
    settings["accounts"].push_back({{"account", "player2"}, {"passwordMd5", runtime::MD5String("secret2")}});
    int64_t first = 0;
    {
        Client c(dir, std::make_shared<runtime::FileCredentialStore>(credentialFile), settings);
        bool savedWhenSeen = false;
        // The look at the disk happens inside the handler, at the moment the event is heard.
        // Checking after deliver would miss a save that came later in the same frame.
        c.rt->plaza().RegisterScriptHandler(PlazaSessionEventType::EVENT_LOGIN_SUCCESS, [&](const core::Args&) {
            savedWhenSeen = onDisk(c.rt->myself().GetId());
        });
        loginAs(c, "player1", "secret1");
        c.deliver();
        first = c.rt->myself().GetId();
        EXPECT_TRUE(savedWhenSeen);
        // The second login is under way when the client dies: its answer never comes.
        loginAs(c, "player2", "secret2");
    }
    // The inbox is shared by the whole process and outlives the client, so the unanswered login is
    // thrown away here as a real end of the process would do.
    core::theFrameInbox().clear();
    Client again(dir, std::make_shared<runtime::FileCredentialStore>(credentialFile), settings);
    again.rt->plazaController().loginPlaza(false);
    again.deliver();
    // The first user logs in again, so the mere request for player2 did not replace the last saved
    // account.
    EXPECT_EQ(again.rt->myself().GetId(), first);
    EXPECT_EQ(again.rt->myself().GetAccount(), "player1");
}

TEST_F(LocalPlazaTest, TheQuitRequestAsksFirstAndReportsTheCloseOnlyWhenGranted) {
    Client c(dir);
    int closes = 0;
    c.rt->appDelegate().addConnection(runtime::AppDelegateBase::Signal::AppWillClose, "test",
                                      [&](const core::Args&) { ++closes; });
    // Cancel comes first: the count of closes must still be 0 when the question is put the second
    // time.
    for (int answer : {runtime::MSGBOX_RESULT_CANCEL, runtime::MSGBOX_RESULT_OK}) {
        c.rt->appDelegate().tryClose();
        c.rt->appDelegate().tryClose();  // asked again while the question shows: one question
        EXPECT_EQ(c.topMessageBox(), nullptr) << "asked at the next frame";
        c.deliver();
        runtime::MessageBoxLayer* box = c.topMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getText(), "确定要退出游戏吗？");
        EXPECT_EQ(closes, 0);
        if (answer == runtime::MSGBOX_RESULT_OK) box->onOk();
        else box->onCancel();
        // Had the second request queued a box of its own, it would show now that the first one is
        // answered.
        EXPECT_EQ(c.topMessageBox(), nullptr) << "one question for both requests";
    }
    EXPECT_EQ(closes, 1);
    // Besides the signal to listeners, the plaza keeps the granted request as a state that can be
    // asked for.
    EXPECT_TRUE(c.deployment->plaza().closeRequested());
}

// Without the setting the version is "1"; with it, the text is passed on unchanged.
TEST_F(LocalPlazaTest, ThePlazaAppHasTheDeploymentsVersion) {
    core::Json settings = testSettings();
    {
        Client c(dir, settings);
        EXPECT_EQ(c.rt->plazaController().getPlazaAppInfo()->GetAppVersion(), "1") << "the default";
    }
    settings["appVersion"] = "338";
    Client c(dir, settings);
    EXPECT_EQ(c.rt->plazaController().getPlazaAppInfo()->GetAppVersion(), "338");
}

// A given address is shown as it is, whatever the type. Without one the type decides: 6 adds the
// registration page to the configured site, and 0 opens the site itself.
TEST_F(LocalPlazaTest, TheWebDialogShowsItsPageOrTheWebSitesThroughTheAppsOpener) {
    Client c(dir);
    c.rt->configMgr().setUrl(runtime::local::LocalPlaza::kWebSiteUrlIndex, "https://www.vexo.local/site");
    std::vector<std::string> opened;
    const struct {
        const char* url;
        int type;
        const char* shown;
    } cases[] = {
        {"https://www.vexo.local/reset", 7, "https://www.vexo.local/reset"},
        {"", 6, "https://www.vexo.local/site/register.html"},  // registration: the deployment's page
        {"", 0, "https://www.vexo.local/site"},
    };
    for (const auto& k : cases) {
        // Each round starts with an empty list and no opener, so the first request shows nothing.
        opened.clear();
        c.rt->appDelegate().openWebDlg(k.url, k.type);
        c.deliver();
        EXPECT_TRUE(opened.empty()) << "no opener set: nothing shows";
        c.deployment->plaza().setWebDialogOpener([&](const std::string& url) { opened.push_back(url); });
        c.rt->appDelegate().openWebDlg(k.url, k.type);
        EXPECT_TRUE(opened.empty()) << "at the next frame";
        c.deliver();
        // Exactly one entry: the request made before the opener was set has been dropped and does
        // not show up late.
        EXPECT_EQ(opened, std::vector<std::string>{k.shown}) << k.type;
        // Removed again so that the next round also begins without an opener.
        c.deployment->plaza().setWebDialogOpener(nullptr);
    }
}

// There is no QQ here: its login dialog is a notice of how to log in, never a page.
TEST_F(LocalPlazaTest, TheQQLoginIsANoticeOfHowToLogIn) {
    Client c(dir);
    std::vector<std::string> opened, notices;
    // An opener is set although none should be used. Without it, an empty list would prove
    // nothing, since pages show nowhere when no opener is there.
    c.deployment->plaza().setWebDialogOpener([&](const std::string& url) { opened.push_back(url); });
    c.deployment->plaza().setNoticeShower([&](const std::string& text) { notices.push_back(text); });
    c.rt->appDelegate().openWebDlg("", 5);
    c.deliver();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(notices.size(), 1u);
    // Only the words for account and password are required, so the rest of the notice may be
    // reworded.
    EXPECT_NE(notices[0].find("账号和密码"), std::string::npos) << notices[0];
}

// The hosted fishing lobby's back asks the platform for the hall: the
// controller hears the switch a frame later.
TEST_F(LocalPlazaTest, TheSwitchToTheHallIsAnsweredWithTheHallSceneEvent) {
    Client c(dir);
    int heard = 0;
    c.rt->plazaController().RegisterScriptHandler(runtime::PlazaControllerEventType::EVENT_SWITCH_HALL_SCENE,
                                                  [&](const core::Args&) { ++heard; });
    c.rt->plazaController().swithToHallScene();
    // Still zero inside the call: as with the plaza's other answers, the event waits for the next
    // frame.
    EXPECT_EQ(heard, 0);
    c.deliver();
    EXPECT_EQ(heard, 1);
}

TEST_F(LocalPlazaTest, AnAnswerQueuedForARuntimeThatIsGoneIsDropped) {
    // Held by pointer so that the client can be destroyed in the middle of the test, while its
    // answers are still waiting.
    auto c = std::make_unique<Client>(dir);
    auto& pc = c->rt->plazaController();
    pc.setUserName("player1");
    // The password is set in the form that getUserPassword makes of the typed text, not as typed.
    pc.setUserPwd(pc.getUserPassword("secret1"));
    pc.setLoginType(runtime::LOGIN_T_USER_NAME);
    c->rt->plaza().SendQueryDistrictGameTree();
    // Two answers are now queued, the game tree and the login. Neither is delivered before the
    // client goes away.
    pc.connectPlaza();
    c.reset();
    // A client started meanwhile hears none of the answers meant for the old one.
    Client next(dir);
    Heard heard(next.rt->plaza());
    next.deliverAll();
    // The first name is read only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(heard.names.empty()) << heard.names.front();
    // Besides the events, the new client's own records must be untouched: no user logged in and no
    // game known.
    EXPECT_EQ(next.rt->myself().GetId(), 0);
    EXPECT_EQ(next.rt->objectMgr().GetGame(410), nullptr);
}

}  // namespace
}  // namespace localtest
