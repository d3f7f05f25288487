/*
 * Checks how login accounts are kept between runs, from the config manager's list down to the file
 * that holds it. The account list is stored as text under the "accounts" key of the credential
 * store, so the damage tests write bad text there or cut the file and expect it to read as
 * nothing. Saving also sets the last login, which makes the order of saves matter. The controller
 * test goes through the shared runtime objects, which need a live harness. The last test covers
 * flags kept per user.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "runtime/NativeConfigMgr.h"
#include "runtime/CredentialStore.h"
#include "runtime/PlazaController.h"
#include "support/runtime/RuntimeHarness.h"

namespace {

runtime::AccountRecord account(int64_t id, const std::string& name, int loginType) {
    runtime::AccountRecord a;
    a.userId = id;
    a.userName = name;
    a.userPasswd = "e14fcd72fc01736928c70c08a0328de5";
    a.loginType = loginType;
    a.accessToken = "token-" + name;
    a.bankPasswd = "135790";
    return a;
}

TEST(SavedAccounts, SavingReplacesByUserIdAndTheLastSavedIsTheLastLogin) {
    support::RuntimeHarness h;
    auto& cfg = h.rt().configMgr();
    EXPECT_FALSE(cfg.GetAccountList());
    EXPECT_FALSE(cfg.GetLastLoginAccount());
    cfg.SaveAccount(account(1, "alice", runtime::LOGIN_T_USER_NAME));
    cfg.SaveAccount(account(2, "bob", runtime::LOGIN_T_MOBILE));
    // The int64_t selects the lookup by id; a string looks up by name. The result is copied, so
    // changing the face has no effect on the list until the record is saved again.
    auto alice = *cfg.FindAccount(int64_t{1});
    alice.faceId = 9;
    cfg.SaveAccount(alice);

    ASSERT_EQ(cfg.GetAccountList()->size(), 2u);
    EXPECT_EQ(cfg.GetLastLoginAccount()->userName, "alice");
    EXPECT_EQ(cfg.FindAccount(std::string("alice"))->faceId, 9);
    // Alice was saved last overall, but Bob is still the last login of the mobile type. Removing
    // Alice below makes him the last login overall again.
    EXPECT_EQ(cfg.GetLastLoginAccountByType(runtime::LOGIN_T_MOBILE)->userId, 2);
    EXPECT_FALSE(cfg.GetLastLoginAccountByType(runtime::LOGIN_T_THIRD_PLATFORM));
    cfg.RemoveAccount(1);
    EXPECT_FALSE(cfg.FindAccount(int64_t{1}));
    EXPECT_EQ(cfg.GetLastLoginAccount()->userName, "bob");
    // Everything lives in the credential store, nothing in the user's folder.
    EXPECT_TRUE(h.credentials().get("accounts"));
}

TEST(SavedAccounts, TheControllerSavesTheLoggedInAccountWithThePasswordOnlyWhenRemembered) {
    for (bool remember : {true, false}) {
        // A new harness for each pass, so that the second pass cannot find the account saved by
        // the first.
        support::RuntimeHarness h;
        h.plazaAnswersLoginSuccess({.userId = 77});
        runtime::theMyself->SetPasswd("e14fcd72fc01736928c70c08a0328de5");
        runtime::theMyself->SetBankPasswd("246810");
        runtime::thePlazaController->setUserName("carol");
        runtime::thePlazaController->setLoginType(runtime::LOGIN_T_USER_NAME);
        runtime::thePlazaController->setRememberPwd(remember);
        runtime::thePlazaController->saveAccount();
        auto saved = runtime::theConfigMgr->FindAccount(int64_t{77});
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->userName, "carol");
        EXPECT_EQ(saved->bankPasswd, "246810");
        // Without the remember option the account is still saved and only the login password is
        // left empty; the bank password is kept either way.
        EXPECT_EQ(saved->userPasswd, remember ? "e14fcd72fc01736928c70c08a0328de5" : "");
    }
}

TEST(SavedAccounts, TheFileStoreIsPrivateSurvivesReopeningAndReadsADamagedFileAsEmpty) {
    support::RuntimeHarness h;
    const std::string path = (h.dataDir() / "secure" / "credentials.json").string();
    {
        // The inner scope ends this store before the file is examined, so the values read back
        // later come from disk and not from its memory.
        runtime::FileCredentialStore store(path);
        ASSERT_TRUE(store.put("accounts", "[1]"));
        ASSERT_TRUE(store.put("guest", "serial-1"));
        store.remove("guest");
    }
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file-type bits; 0600 leaves read and write to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    runtime::FileCredentialStore reopened(path);
    EXPECT_EQ(reopened.get("accounts"), std::optional<std::string>("[1]"));
    EXPECT_FALSE(reopened.get("guest"));

    std::ofstream(path, std::ios::trunc) << "{\"accounts\": \"[1";
    runtime::FileCredentialStore damaged(path);
    EXPECT_FALSE(damaged.get("accounts"));
}

TEST(SavedAccounts, DamagedAccountDataReadsAsNoAccounts) {
    support::RuntimeHarness h;
    // In turn: text that is not JSON, an object where a list is expected, and a list whose entries
    // are a record without an id and a bare number. None yields a usable account, so the result is
    // no list rather than an empty one.
    for (const char* stored : {"not json", "{}", "[{\"userName\":\"no id\"}, 5]"}) {
        h.credentials().put("accounts", stored);
        EXPECT_FALSE(runtime::theConfigMgr->GetAccountList()) << stored;
    }
}

TEST(SavedAccounts, UserFlagsFollowTheLoggedInUser) {
    support::RuntimeHarness h;
    auto& cfg = h.rt().configMgr();
    cfg.setBoolConfig(2, false);
    cfg.setCurrentUser(5);
    cfg.WriteUserBoolConfig(2, true);
    EXPECT_TRUE(cfg.GetBoolConfig(2));
    cfg.setCurrentUser(6);
    // User 6 never wrote flag 2, so the false set before any user was chosen applies. User 5's
    // true comes back on switching again.
    EXPECT_FALSE(cfg.GetBoolConfig(2));
    cfg.setCurrentUser(5);
    EXPECT_TRUE(cfg.GetBoolConfig(2));
}

}  // namespace
