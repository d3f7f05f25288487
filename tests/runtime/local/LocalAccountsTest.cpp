// The account file: digests only, whole rewrites, and what a bad file does.
#include "runtime/local/LocalAccounts.h"
#include "runtime/local/LocalWebService.h"

#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalAccounts;

class LocalAccountsTest : public LocalFixture {
protected:
    std::string file() const { return runtime::local::LocalDeployment::accountFile(dir.string()); }
};

TEST_F(LocalAccountsTest, TheFileHoldsNoSecretInTheClearAndReadsBackAfterARestart) {
    const std::string md5 = runtime::MD5String("hunter22");
    std::string token;
    {
        LocalAccounts accounts(file(), {100, 0, 0, 0, {}, "654321"});
        ASSERT_TRUE(accounts.addNamedAccount("alice", md5, "爱丽丝"));
        EXPECT_FALSE(accounts.addNamedAccount("alice", md5, "again")) << "a name is taken once";
        ASSERT_TRUE(accounts.registerGuest("serial-abc,mac-def").created);
        token = accounts.issuePhoneToken("13700000000").second;
        ASSERT_FALSE(token.empty());
    }
    const std::string text = fileText();
    for (const std::string& secret : {md5, std::string("serial-abc"), token, std::string("654321")})
        EXPECT_EQ(text.find(secret), std::string::npos) << "in the clear: " << secret;
    EXPECT_EQ(std::filesystem::status(file()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    LocalAccounts reread(file(), {});
    auto alice = reread.loginWithPassword("alice", md5);
    ASSERT_TRUE(alice);
    EXPECT_EQ(alice->nickname, "爱丽丝");
    EXPECT_EQ(alice->wealth, 100);
    EXPECT_TRUE(reread.checkBankPassword(alice->userId, "654321"));
    EXPECT_FALSE(reread.loginWithPassword("alice", runtime::MD5String("hunter2")));
    EXPECT_TRUE(reread.loginGuest("serial-abc"));
    EXPECT_FALSE(reread.loginGuest("mac-def")) << "only the first part of the key is the serial";
    EXPECT_TRUE(reread.accountsOfPhoneToken("13700000000", token));
    // New ids continue after the highest one read.
    ASSERT_TRUE(reread.addNamedAccount("bob", md5, ""));
    EXPECT_GT(reread.loginWithPassword("bob", md5)->userId, alice->userId + 2);
}

TEST_F(LocalAccountsTest, AnUnreadableFileIsKeptAsideAndThePlazaStartsEmpty) {
    struct Case { const char* text; bool keptAside; };
    // Cut short, not an object, and an object whose entries are malformed (skipped one by one).
    for (Case c : {Case{"{\"accounts\": [", true}, Case{"[1,2,3]", true},
                   Case{"{\"accounts\": [{\"userId\": \"x\"}, 7]}", false}}) {
        std::filesystem::remove(file() + ".bad");
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(c.text, file()));
        LocalAccounts accounts(file(), {});
        EXPECT_EQ(std::filesystem::exists(file() + ".bad"), c.keptAside) << c.text;
        EXPECT_FALSE(accounts.loginWithPassword("alice", runtime::MD5String("x"))) << c.text;
        EXPECT_TRUE(accounts.addNamedAccount("alice", runtime::MD5String("x"), "")) << c.text;
        LocalAccounts reread(file(), {});
        EXPECT_TRUE(reread.loginWithPassword("alice", runtime::MD5String("x"))) << c.text;
    }
}

TEST_F(LocalAccountsTest, ARelativeDataFolderIsOneFolderForReadingAndWriting) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::string error, firstDevice;
    {
        auto d = runtime::local::LocalDeployment::create(nullptr, "rel-data", error);
        ASSERT_TRUE(d);
        ASSERT_TRUE(d->plaza().accounts().addNamedAccount("carol", runtime::MD5String("pw"), ""));
        firstDevice = runtime::local::LocalDeployment::deviceId("rel-data");
    }
    auto again = runtime::local::LocalDeployment::create(nullptr, "rel-data", error);
    const bool found = again->plaza().accounts().loginWithPassword("carol", runtime::MD5String("pw")).has_value();
    const std::string device = runtime::local::LocalDeployment::deviceId("rel-data");
    std::filesystem::current_path(before);
    EXPECT_TRUE(found);
    EXPECT_EQ(device, firstDevice);
    EXPECT_TRUE(std::filesystem::exists(dir / "rel-data" / "local-plaza" / "accounts.json"));
}

TEST_F(LocalAccountsTest, SettingsNotInTheFormatAreRefusedByName) {
    struct Case { const char* json; const char* names; };
    const Case cases[] = {
        {R"({"smsCode": ""})", "smsCode"},
        {R"({"newAccount": {"bankPassword": "12345"}})", "bankPassword"},
        {R"({"newAccount": {"bankPassword": "12345a"}})", "bankPassword"},
        {R"({"newAccount": {"wealth": -1}})", "wealth"},
        {R"({"newAccount": {"weath": 1}})", "weath"},
        {R"({"accounts": [{"account": "a", "passwordMd5": "short"}]})", "accounts"},
        {R"({"gameTree": [{"type": "planet", "id": 1}]})", "gameTree"},
        {R"({"gameTree": [{"type": "game"}]})", "gameTree"},
        {R"({"smscode": "1"})", "smscode"},
        {R"({"appVersion": "1.0.7"})", "appVersion"},  // the game client reads it as a number
        {R"({"bonusPools": [1, 2, 3]})", "bonusPools"},
        {R"({"bonusPools": [1, 2, 3, -4]})", "bonusPools"},
        {R"({"bonusPoolGrowth": 1.5})", "bonusPoolGrowth"},
        {R"({"relief": {"wealth": 3000}})", "relief"},
    };
    for (const auto& c : cases) {
        runtime::local::LocalSettings s;
        std::string error;
        EXPECT_FALSE(runtime::local::readLocalSettings(core::Json::parse(c.json), s, error)) << c.json;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
    }
    runtime::local::LocalSettings s;
    std::string error;
    EXPECT_TRUE(runtime::local::readLocalSettings(testSettings(), s, error)) << error;
    EXPECT_EQ(s.newAccount.bankPassword, "123456");
}

}  // namespace
}  // namespace localtest

namespace localtest {
namespace {

// The shipped deployments: the plaza's part reads, and the values the hall and
// the plaza must share agree.
TEST(LocalShippedSettings, BothEditionsReadAndShareTheirBankPasswordAndSalts) {
    // The fishing game leads each tree under the id its hall looks for: the
    // normal edition's fishing lobby asks for 416, the Zeph hall for 410.
    struct Case { const char* file; int64_t appType; int64_t fishingGameId; };
    for (Case c : {Case{"normal.json", 0, 416}, Case{"zeph.json", 3, 410}}) {
        const std::string text = engine::FileUtils::getInstance()->getStringFromFile(std::string(GC_RES_DIR) + "/settings/" + c.file);
        core::Json j = core::Json::parse(text, nullptr, false);
        ASSERT_TRUE(j.is_object()) << c.file;
        EXPECT_EQ(j["appType"], c.appType) << c.file;
        EXPECT_EQ(j["uint32"]["9"], 0) << c.file << ": the default UI behaviour";
        runtime::local::LocalSettings s;
        std::string error;
        ASSERT_TRUE(runtime::local::readLocalSettings(j["localPlaza"], s, error)) << c.file << ": " << error;
        EXPECT_EQ(j["hall"]["defaultBankPassword"], s.newAccount.bankPassword) << c.file;
        EXPECT_EQ(j["hall"]["reliefSalt"].get<std::string>().size(), 16u) << c.file;
        EXPECT_EQ(j["hall"]["tokenSalt"].get<std::string>().size(), 20u) << c.file;
        EXPECT_FALSE(s.smsCode.empty()) << c.file;
        ASSERT_TRUE(s.gameTree && !s.gameTree->empty());
        EXPECT_EQ((*s.gameTree)[0]["gameId"], c.fishingGameId) << c.file << ": the fishing game leads the tree";
        EXPECT_EQ(j["urls"]["3"], runtime::local::LocalWebService::kMarker) << c.file << ": the web API is the local service";
    }
}

}  // namespace
}  // namespace localtest
