// The account file: digests only, whole rewrites, and what a bad file does.
#include "runtime/local/LocalAccounts.h"
#include "runtime/local/LocalWebService.h"

#include <fstream>
#include <vector>

#include "runtime/local/LocalTestFixture.h"
#include "support/runtime/ShippedSettings.h"

namespace localtest {
namespace {

using runtime::local::LocalAccounts;

// Takes the path from LocalDeployment::accountFile, so a bare LocalAccounts and a Client opened on
// dir meet in one file. The tests rely on this when they damage the file by hand and then start a
// client on it.
class LocalAccountsTest : public LocalFixture {
protected:
    std::string file() const { return runtime::local::LocalDeployment::accountFile(dir.string()); }
};

// The first store writes and the second reads, with nothing shared but the file. A value the
// second one finds must therefore have been saved, and a secret it accepts must have been checked
// against what was saved in its place.
TEST_F(LocalAccountsTest, TheFileHoldsNoSecretInTheClearAndReadsBackAfterARestart) {
    // This digest, not the typed password, is what loginWithPassword takes. Stored as it is, it
    // would serve as the password for whoever reads the file, so it counts among the secrets
    // below.
    const std::string md5 = runtime::MD5String("hunter22");
    std::string token;
    {
        // New accounts start with 100 wealth, and the last field is their bank password; alice
        // gets both. The block ends this store before the file is read back.
        LocalAccounts accounts(file(), {100, 0, 0, 0, {}, "654321"});
        ASSERT_TRUE(accounts.addNamedAccount("alice", md5, "爱丽丝"));
        EXPECT_FALSE(accounts.addNamedAccount("alice", md5, "again")) << "a name is taken once";
        // The key is the serial, a comma, then a second part. A login goes by the text before the
        // comma, as the two loginGuest calls below show.
        ASSERT_TRUE(accounts.registerGuest("serial-abc,mac-def").created);
        token = accounts.issuePhoneToken("13700000000").second;
        ASSERT_FALSE(token.empty());
    }
    const std::string text = fileText();
    for (const std::string& secret : {md5, std::string("serial-abc"), token, std::string("654321")})
        EXPECT_EQ(text.find(secret), std::string::npos) << "in the clear: " << secret;
    // The mask keeps the nine read, write and execute bits. They must equal owner read and write
    // exactly (0600), so one bit for group or others fails the test.
    EXPECT_EQ(std::filesystem::status(file()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The defaults are empty here, so the 100 wealth and the bank password checked below cannot
    // come from them and must have been read from the file.
    LocalAccounts reread(file(), {});
    auto alice = reread.loginWithPassword("alice", md5);
    ASSERT_TRUE(alice);
    EXPECT_EQ(alice->nickname, "爱丽丝");
    EXPECT_EQ(alice->wealth, 100);
    EXPECT_TRUE(reread.checkBankPassword(alice->userId, "654321"));
    EXPECT_FALSE(reread.loginWithPassword("alice", runtime::MD5String("hunter2")));
    EXPECT_TRUE(reread.loginGuest("serial-abc"));
    EXPECT_FALSE(reread.loginGuest("mac-def")) << "only the first part of the key is the serial";
    // The token was handed out by the first store. The file does not hold it in the clear, so the
    // match is made against the form that was kept.
    EXPECT_TRUE(reread.accountsOfPhoneToken("13700000000", token));
    // New ids continue after the highest one read.
    ASSERT_TRUE(reread.addNamedAccount("bob", md5, ""));
    // If alice is n, the bound leaves n+1 and n+2 to the guest and the phone's account made after
    // her, so bob is at least n+3. A reused id would join two players in one account.
    EXPECT_GT(reread.loginWithPassword("bob", md5)->userId, alice->userId + 2);
}

// A store that cannot read its file must not write it either, because every save rewrites the
// whole file and would replace the players' accounts with whatever was understood of them.
TEST_F(LocalAccountsTest, ADamagedFileIsCopiedAsideLeftAsItIsAndNeverReplacedByDefaults) {
    const std::string md5 = runtime::MD5String("x");
    // The one sound file, from which most damaged texts are made by changing a single place. Its
    // digest is computed with the same salt "s" that the entry names, so alice can log in once the
    // file is mended.
    const std::string good = R"({"nextUserId": 10002, "accounts": [{"userId": 10001, "account": "alice", "salt": "s",
        "passwordDigest": ")" + runtime::local::saltedDigest("s", md5) + R"(", "wealth": 19922, "items": {"1001": 2}}]})";
    // The 11 is the length of the text searched for, as 15 is in the next helper. If good changes,
    // the search texts and counts must follow: a text not found gives npos, and replace then
    // throws.
    auto withItems = [&](const std::string& items) {
        std::string t = good;
        return t.replace(t.find(R"({"1001": 2})"), 11, items);
    };
    auto withWealth = [&](const std::string& field) {
        std::string t = good;
        return t.replace(t.find(R"("wealth": 19922)"), 15, field);
    };
    // The brackets balance, so a parser goes 100000 levels down before the first one closes. Code
    // that calls itself once per level could run out of stack here instead of refusing the file.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Cut short, not an object, a malformed entry (dropping it would lose that
    // player), item ids out of range or not whole, nesting past any sane depth,
    // a balance, id or name of the wrong kind (read as 0 it would be saved over
    // the player's wealth), a user id past the last one the store gives.
    std::vector<std::string> texts = {good.substr(0, good.size() / 2), std::string("[1,2,3]"),
                                      std::string(R"({"accounts": [{"userId": "x"}, 7]})"), withItems(R"({"1e300": 1})"),
                                      withItems(R"({"1.5": 1})"), withItems(R"({"1001": 1e300})"), withItems("[1, 2]"),
                                      deep};
    // Each string replaces the whole wealth pair, so the later ones leave wealth out and put
    // another bad field there. 18446744073709551615 is 2^64-1, which would turn into -1 if forced
    // into an int64. The repeated userId ends on the int64 maximum, where counting one further for
    // the next id would overflow.
    for (const char* field : {R"("wealth": "lots")", R"("wealth": true)", R"("wealth": [20000])", R"("wealth": 1e30)",
                              R"("wealth": 18446744073709551615)", R"("wealth": 12345.9)", R"("wealth": -5000)",
                              R"("gold": "x")", R"("bankWealth": -70000)", R"("nickname": 5)",
                              R"("userId": 10001, "userId": 9223372036854775807)"})
        texts.push_back(withWealth(field));
    for (const std::string& text : texts) {
        std::filesystem::create_directories(std::filesystem::path(file()).parent_path());
        // The folder is emptied for each text, copies included, so the copy of this text gets the
        // number 1 that is checked below.
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(file()).parent_path()))
            std::filesystem::remove(e.path());
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the store opens the file.
        std::ofstream(file(), std::ios::binary) << text;
        LocalAccounts accounts(file(), {20000, 0, 0, 0, {}, ""});
        // Sixty characters name the case well enough; the nested text alone is 200000 characters
        // long.
        const auto label = text.substr(0, 60);
        EXPECT_TRUE(accounts.damaged()) << label;
        // Three ways to make an account are tried, by name, by device and by phone. Each would
        // lead to a save if it were let through.
        EXPECT_FALSE(accounts.addNamedAccount("alice", md5, "")) << label;
        EXPECT_FALSE(accounts.registerGuest("serial").created) << label;
        EXPECT_TRUE(accounts.issuePhoneToken("13700000000").first.empty()) << label;
        EXPECT_EQ(fileText(), text) << "the damaged file is left for mending: " << label;
        EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(file() + ".bad.1"), text) << label;
    }
    // Mended by hand, it reads again with the wealth it held.
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << good;
    // The default of 20000 differs from the 19922 in the file, so the balance read below shows
    // which of the two the player got.
    LocalAccounts mended(file(), {20000, 0, 0, 0, {}, ""});
    EXPECT_FALSE(mended.damaged());
    auto alice = mended.loginWithPassword("alice", md5);
    ASSERT_TRUE(alice);
    EXPECT_EQ(alice->wealth, 19922);
    EXPECT_EQ(alice->items.at(1001), 2);
}

// Every start seeds player1 from the settings. On a damaged file that seeding must fail as well,
// or the player would come back with the default wealth and the old balance would be gone.
TEST_F(LocalAccountsTest, ADamagedAccountFileRefusesTheLoginOnScreenAndTheSeedDoesNotReplaceIt) {
    auto login = [](Client& c) {
        c.loginPlayer1();
        c.deliverAll();
    };
    int64_t wealth = 0;
    {
        Client c(dir);
        login(c);
        wealth = c.rt->myself().GetWealth();
        // A balance unlike the seeded one, so that it can be looked for in the file's text later
        // as the mark of the player's own data.
        ASSERT_TRUE(c.deployment->plaza().accounts().setWealth(c.rt->myself().GetId(), 19922));
    }
    ASSERT_GT(wealth, 0);
    // Without its tail the document no longer closes and cannot be parsed, while the 19922 is
    // still in it.
    const std::string damaged = fileText().substr(0, fileText().size() - 3);
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << damaged;
    // The second start meets the same damage with its copy already there. It must neither add
    // another copy nor write over the file.
    for (int start = 0; start < 2; ++start) {
        // An empty scene replaces what the start before left on screen, so the box found below
        // belongs to this start.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        Client c(dir);  // its settings seed player1 with the default wealth
        login(c);
        ASSERT_NE(c.topMessageBox(), nullptr);
        EXPECT_NE(c.topMessageBox()->getText().find("账号文件无法读取"), std::string::npos);
        // An id of 0 means that nobody is signed in.
        EXPECT_EQ(c.rt->myself().GetId(), 0);
        EXPECT_EQ(fileText(), damaged);
        EXPECT_NE(damaged.find("19922"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(file() + ".bad.2")) << "one copy of one damage";
    }
}

TEST_F(LocalAccountsTest, ARelativeDataFolderIsOneFolderForReadingAndWriting) {
    // The current folder belongs to the whole process, so it is remembered here and put back
    // before the results are judged.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::string error, firstDevice;
    {
        auto d = runtime::local::LocalDeployment::create(nullptr, "rel-data", error);
        ASSERT_TRUE(d);
        ASSERT_TRUE(d->plaza().accounts().addNamedAccount("carol", runtime::MD5String("pw"), ""));
        // Asked for again under the same relative name below. An id written to one folder and
        // looked up in another would not come back the same.
        firstDevice = runtime::local::LocalDeployment::deviceId("rel-data");
    }
    auto again = runtime::local::LocalDeployment::create(nullptr, "rel-data", error);
    // Kept in a local, like the device id, so that the current folder is restored before a check
    // can fail.
    const bool found = again->plaza().accounts().loginWithPassword("carol", runtime::MD5String("pw")).has_value();
    const std::string device = runtime::local::LocalDeployment::deviceId("rel-data");
    std::filesystem::current_path(before);
    EXPECT_TRUE(found);
    EXPECT_EQ(device, firstDevice);
    EXPECT_TRUE(std::filesystem::exists(dir / "rel-data" / "local-plaza" / "accounts.json"));
}

TEST_F(LocalAccountsTest, SettingsNotInTheFormatAreRefusedByName) {
    struct Case { const char* json; const char* names; };
    // Each row has one fault and the key the error must name. A misspelt key such as "weath" or
    // "smscode" is refused, not skipped, as skipping it would silently leave a default in force.
    // "12345" is a digit short of the accepted "123456", and "12345a" has the length but not the
    // digits. The last pool row has the right number of values, so its -4 is what fails.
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
        // Settings and error are new for each row, so a name left by the row before cannot satisfy
        // the search.
        runtime::local::LocalSettings s;
        std::string error;
        EXPECT_FALSE(runtime::local::readLocalSettings(core::Json::parse(c.json), s, error)) << c.json;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
    }
    runtime::local::LocalSettings s;
    std::string error;
    // The counterpart of the table: a reader that refused everything would pass the rows above but
    // fail here.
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
    // The Zeph edition ships the UI behaviour whose box entry opens the game-box hall.
    struct Case { const char* file; int64_t appType; int64_t fishingGameId; int64_t uiBehave; };
    for (Case c : {Case{"normal.json", 0, 416, 0}, Case{"zeph.json", 3, 410, 2}}) {
        core::Json j = support::shippedSettings(c.file);
        // Asserted, because the lookups by key that follow need an object.
        ASSERT_TRUE(j.is_object()) << c.file;
        EXPECT_EQ(j["appType"], c.appType) << c.file;
        EXPECT_EQ(j["uint32"]["9"], c.uiBehave) << c.file << ": the UI behaviour";
        runtime::local::LocalSettings s;
        std::string error;
        ASSERT_TRUE(runtime::local::readLocalSettings(j["localPlaza"], s, error)) << c.file << ": " << error;
        // The two sides hold separate copies of this password. If they differed, the hall's
        // default would be refused for an account the plaza had just made.
        EXPECT_EQ(j["hall"]["defaultBankPassword"], s.newAccount.bankPassword) << c.file;
        // Reading it as a string also fails the test when the salt is absent or of another kind.
        EXPECT_EQ(j["hall"]["reliefSalt"].get<std::string>().size(), 16u) << c.file;
        EXPECT_EQ(j["hall"]["tokenSalt"].get<std::string>().size(), 20u) << c.file;
        EXPECT_FALSE(s.smsCode.empty()) << c.file;
        // Presence is tested before emptiness, and both before the first entry is read below.
        ASSERT_TRUE(s.gameTree && !s.gameTree->empty());
        EXPECT_EQ((*s.gameTree)[0]["gameId"], c.fishingGameId) << c.file << ": the fishing game leads the tree";
        EXPECT_EQ(j["urls"]["3"], runtime::local::LocalWebService::kMarker) << c.file << ": the web API is the local service";
    }
}

}  // namespace
}  // namespace localtest
