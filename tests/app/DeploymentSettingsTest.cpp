/*
 * Checks how deployment settings travel from JSON into the program: reading a settings file and
 * merging its include, applying the result to a NativeConfigMgr, and reading the hall values out
 * of the same JSON. One group of tests feeds small inline texts and temporary files to pin down
 * error messages and merge rules. Another loads the shipped normal.json and zeph.json and compares
 * them with other shipped data, such as the shop and bag tables. The last test covers the JSON
 * reader's refusal of repeated keys. Tests that write files use a folder of their own under the
 * system's temporary directory, and the mall price test switches the resource root of the shared
 * FileUtils instance while it works.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/DeploymentSettings.h"
#include "app/JsonFile.h"
#include "engine/platform/FileUtils.h"
#include "runtime/local/LocalMall.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/CredentialStore.h"
#include "support/runtime/ShippedSettings.h"

namespace {

namespace fs = std::filesystem;

// Each call gives a new configuration with its own in-memory credential store, so values applied
// in one case cannot show up in the next.
runtime::NativeConfigMgr makeConfig() { return runtime::NativeConfigMgr(std::make_shared<runtime::MemoryCredentialStore>(), "/tmp/"); }

// The indexed groups are JSON objects, whose keys can only be text, while the getters take
// numbers: "urls": {"3": ...} has to come back from GetUrl(3). The indexes used here are sparse,
// so a group needn't start at 0 or be contiguous.
TEST(DeploymentSettings, FillTheRuntimeConfiguration) {
    auto config = makeConfig();
    std::string error;
    ASSERT_TRUE(app::applyDeploymentSettings(core::Json::parse(R"({
        "appId": 7, "gameId": 410, "appName": "游戏中心", "appType": 3, "onlyGame": true,
        "switchOptions": 8192,
        "urls": {"3": "http://127.0.0.1:8080/api"}, "uint32": {"9": 3}, "bool": {"6": true}, "string": {"2": "v"}
    })"), config, error)) << error;
    EXPECT_EQ(config.GetAppId(), 7);
    EXPECT_EQ(config.GetGameId(), 410);
    EXPECT_EQ(config.GetAppName(), "游戏中心");
    EXPECT_EQ(config.GetAppType(), 3);
    EXPECT_TRUE(config.IsOnlyGame());
    EXPECT_TRUE(config.HasSwitchOption(8192));
    EXPECT_EQ(config.GetUrl(3), "http://127.0.0.1:8080/api");
    EXPECT_EQ(config.GetUInt32Config(9), 3);
    EXPECT_TRUE(config.GetBoolConfig(6));
    EXPECT_EQ(config.GetStrConfig(2), "v");
}

// All these texts are well-formed JSON, so parsing succeeds and the refusal has to come from
// applyDeploymentSettings. Faults inside "hall" and "localPlaza" make it fail too, although the
// hall values are fetched separately through readHallSettings. In the last case both passwords are
// six digits and acceptable alone; only their disagreement is the fault.
TEST(DeploymentSettings, AWrongFileAppliesNothing) {
    struct Case {
        const char* json;
        // Looked for as a part of the reported error, so the full message may say more around it.
        const char* error;
    } cases[] = {
        {R"([1])", "the settings are a JSON object"},
        {R"({"gameId": 410, "appid": 7})", "unknown key \"appid\""},
        {R"({"gameId": 410, "appId": "7"})", "\"appId\" needs a whole number"},
        {R"({"gameId": 410, "urls": {"x": "http://a"}})", "\"urls\" has a key \"x\" that is not an index"},
        {R"({"gameId": 410, "bool": {"3": 1}})", "\"bool\".3 needs true or false"},
        {R"({"gameId": 410, "appId": -1})", "\"appId\" needs a whole number of at least 0"},
        {R"({"gameId": 1.5})", "\"gameId\" needs a whole number"},
        {R"({"gameId": 410, "uint32": {"9": -7}})", "\"uint32\".9 needs a whole number of 32 bits"},
        {R"({"gameId": 410, "switchOptions": -1})", "\"switchOptions\" needs a whole number of 32 bits"},
        {R"({"gameId": 410, "hall": "x"})", "\"hall\" is an object"},
        {R"({"gameId": 410, "hall": {"reliefsalt": "a"}})", "\"hall\" has an unknown key \"reliefsalt\""},
        {R"({"gameId": 410, "hall": {"tokenSalt": 5}})", "\"hall\".tokenSalt needs a text"},
        {R"({"gameId": 410, "hall": {"microServiceDomain": ""}})", "\"hall\".microServiceDomain needs a text"},
        {R"({"gameId": 410, "hall": {"defaultBankPassword": "12345"}})", "defaultBankPassword needs six digits"},
        {R"({"gameId": 410, "localPlaza": []})", "\"localPlaza\" needs an object"},
        {R"({"gameId": 410, "hall": {"defaultBankPassword": "123456"},
             "localPlaza": {"newAccount": {"bankPassword": "654321"}}})",
         "\"localPlaza\".newAccount.bankPassword differs from \"hall\".defaultBankPassword"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new configuration for every case matters because the last check expects the game id a
        // fresh one starts with, 0; most cases carry a valid gameId of 410 that would show if it
        // had been applied.
        auto config = makeConfig();
        std::string error;
        EXPECT_FALSE(app::applyDeploymentSettings(core::Json::parse(c.json), config, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(config.GetGameId(), 0);  // nothing applied, not even the keys before the fault
    }
}

core::Json shipped(const char* name) { return support::shippedSettings(name); }

// A settings file's local plaza includes shared settings from a file beside it:
// the edition's keys win, a feature it gives replaces the shared one whole, and
// an include that is not a plain file name there, is missing, or includes
// again is refused with the reason.
TEST(DeploymentSettings, AnIncludeMergesTheSharedLocalPlazaFromTheSettingsFolderOnly) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("gc_include_" + std::to_string(::getpid()));
    fs::create_directories(dir / "edition" / "sub");
    // The stream is a temporary that is destroyed at the end of the statement, which flushes and
    // closes the file before anything reads it. Opening truncates, so writing the same name again
    // replaces the old content.
    auto write = [&](const fs::path& file, const char* text) { std::ofstream(dir / file) << text; };
    write("edition/shared.json", R"({"smsCode": "111111", "newAccount": {"wealth": 5},
        "features": {"mall": {"rows": [], "items": []}, "vip": {"levels": []}}})");
    // This file and outside.json exist and hold valid objects, so refusing them can only be about
    // where they lie, not about a missing or broken file.
    write("edition/sub/shared.json", "{}");
    write("outside.json", "{}");
    write("edition/again.json", R"({"include": "shared.json"})");
    write("edition/list.json", "[]");
    write("edition/twice.json", R"({"smsCode": "1", "smsCode": "2"})");
    // An absolute path is refused even though it leads to the very folder where the plain name
    // would be accepted.
    const std::string inFolder = (dir / "edition").string();
    // The include is kept as raw JSON text with its own quotes, which lets the table hold the
    // number 5 next to the strings. It is a std::string because one entry is built from the
    // temporary folder's path.
    struct Case { std::string include; const char* error; };
    const Case refused[] = {
        {R"("missing.json")", "no such file"},
        {R"("../outside.json")", "a file in the settings file's own folder"},
        {R"("sub/shared.json")", "a file in the settings file's own folder"},
        {R"(")" + inFolder + R"(/shared.json")", "a file in the settings file's own folder"},
        {R"("..")", "a file in the settings file's own folder"},
        {R"("")", "a file in the settings file's own folder"},
        {"5", "a file in the settings file's own folder"},
        {R"("again.json")", "includes nothing itself"},
        {R"("list.json")", "includes nothing itself"},
        {R"("twice.json")", "has the key \"smsCode\" twice"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.include);
        // For the entry 5 this writes {"localPlaza": {"include": 5}}. The joined string lives
        // until the end of the statement, long enough for the pointer handed to write.
        write("edition/set.json", (R"({"localPlaza": {"include": )" + c.include + "}}").c_str());
        std::string error;
        EXPECT_FALSE(app::readDeploymentSettings((dir / "edition" / "set.json").string(), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The edition's mall has only "rows" while the shared one has "rows" and "items". A key-by-key
    // merge would leave "items" behind, which is what the comparison of the whole mall below would
    // catch.
    write("edition/set.json", R"({"appType": 3, "localPlaza": {"include": "shared.json", "smsCode": "222222",
        "features": {"mall": {"rows": []}, "mail": {"letters": []}}}})");
    std::string error;
    const auto read = app::readDeploymentSettings((dir / "edition" / "set.json").string(), error);
    ASSERT_TRUE(read) << error;
    // A reference into the value held by read, which therefore has to stay alive for the checks
    // that follow.
    const core::Json& plaza = (*read)["localPlaza"];
    // The include key is used up by the merge and does not reach the code that applies the
    // settings.
    EXPECT_FALSE(plaza.contains("include"));
    EXPECT_EQ(plaza["smsCode"], "222222") << "the edition's key wins";
    EXPECT_EQ(plaza["newAccount"]["wealth"], 5) << "what the edition leaves out is the shared one";
    EXPECT_EQ(plaza["features"]["mall"], core::Json::parse(R"({"rows": []})")) << "replaced whole, not merged";
    EXPECT_EQ(plaza["features"]["vip"], core::Json::parse(R"({"levels": []})"));
    EXPECT_EQ(plaza["features"]["mail"], core::Json::parse(R"({"letters": []})"));
    EXPECT_EQ((*read)["appType"], 3);
    fs::remove_all(dir);
}

// The shipped editions share their common local plaza settings through one
// file and keep their own: the Zeph edition alone has the game box and the
// match, each its own quests; a shared feature reads the same in both.
TEST(DeploymentSettings, TheShippedEditionsReadWholeThroughTheirSharedFile) {
    std::string error;
    const std::string folder = std::string(GC_RES_DIR) + "/settings/";
    const auto normal = app::readDeploymentSettings(folder + "normal.json", error);
    ASSERT_TRUE(normal) << error;
    const auto zeph = app::readDeploymentSettings(folder + "zeph.json", error);
    ASSERT_TRUE(zeph) << error;
    const core::Json& n = (*normal)["localPlaza"]["features"];
    const core::Json& z = (*zeph)["localPlaza"]["features"];
    // Ties the test helper to the application's own reader: the tests below that load settings
    // through the helper see the same merged features for this edition.
    EXPECT_EQ(n, support::shippedSettings("normal.json")["localPlaza"]["features"]);
    EXPECT_FALSE(n.contains("gameBox"));
    EXPECT_TRUE(z.contains("gameBox") && z.contains("match"));
    EXPECT_NE(n["quests"], z["quests"]);
    for (const char* shared : {"mall", "prizes", "lobby", "friends", "ranks"}) {
        SCOPED_TRACE(shared);
        // Checked before the comparison, because two empty objects would be equal and prove
        // nothing about sharing.
        ASSERT_TRUE(n[shared].is_object() && !n[shared].empty());
        EXPECT_EQ(n[shared], z[shared]);
    }
    EXPECT_EQ((*normal)["localPlaza"]["newAccount"], (*zeph)["localPlaza"]["newAccount"]);
    EXPECT_FALSE((*zeph)["localPlaza"].contains("include"));
}

TEST(DeploymentSettings, TheShippedEditionsApplyWithTheirHallValues) {
    for (auto [file, appType] : {std::pair{"normal.json", 0}, std::pair{"zeph.json", 3}}) {
        SCOPED_TRACE(file);
        const core::Json settings = shipped(file);
        auto config = makeConfig();
        std::string error;
        ASSERT_TRUE(app::applyDeploymentSettings(settings, config, error)) << error;
        EXPECT_EQ(config.GetAppType(), appType);
        EXPECT_EQ(config.GetUrl(3), "$local$");  // the local deployment puts its address here
        app::HallSettings hall;
        ASSERT_TRUE(app::readHallSettings(settings, hall, error)) << error;
        // An unset value counts as an empty text of size 0, so it fails the size check instead of
        // being read from an empty optional.
        EXPECT_EQ(hall.reliefSalt.value_or("").size(), 16u);
        EXPECT_EQ(hall.tokenSalt.value_or("").size(), 20u);
        // The hall's default and the password given to new local accounts are stored in two places
        // and must agree; applyDeploymentSettings refuses a file in which they differ.
        EXPECT_EQ(hall.defaultBankPassword, settings["localPlaza"]["newAccount"]["bankPassword"]);
        EXPECT_EQ(hall.microServiceDomain, "$local$/ms");
        EXPECT_EQ(hall.fishingMicroServiceEndpoint, "$local$/ms");
    }
}

TEST(DeploymentSettings, HallValuesLeftOutStayUnset) {
    app::HallSettings hall;
    // A value from an earlier read must not survive: readHallSettings has to clear the fields its
    // input leaves out, not just fill in those it finds.
    hall.tokenSalt = "left over";
    std::string error;
    ASSERT_TRUE(app::readHallSettings(core::Json::parse(R"({"hall": {"reliefSalt": "r"}})"), hall, error));
    EXPECT_EQ(hall.reliefSalt, "r");
    EXPECT_FALSE(hall.tokenSalt);
    EXPECT_FALSE(hall.defaultBankPassword);
    // Settings with no "hall" at all are accepted, and the reliefSalt set by the call above is
    // cleared again.
    ASSERT_TRUE(app::readHallSettings(core::Json::parse(R"({"gameId": 1})"), hall, error));
    EXPECT_FALSE(hall.reliefSalt);
}

// What the fishing shop shows is what the local mall charges: its wealth
// items by item kind, its V币 items and cannons by mall row.
TEST(DeploymentSettings, TheShippedMallChargesTheFishingShopsPrices) {
    std::ifstream in(std::string(GC_RES_DIR) + "/marlinor/Hall/Config/ShopConfig.json");
    const core::Json shop = core::Json::parse(in);
    auto& files = *engine::FileUtils::getInstance();
    // FileUtils is one instance shared by the whole process, so the previous root is remembered
    // here and put back after the loop for the tests that run later. The new root is set before
    // any mall is created.
    const std::string savedRoot = files.getDefaultResourceRootPath();
    files.setDefaultResourceRootPath(GC_RES_DIR);
    for (const char* file : {"normal.json", "zeph.json"}) {
        SCOPED_TRACE(file);
        std::string error;
        auto mall = runtime::local::LocalMall::create(shipped(file)["localPlaza"]["features"]["mall"], nullptr, error);
        ASSERT_TRUE(mall) << error;
        for (const char* table : {"ItemConfig", "CannonConfig"})
            for (const auto& row : shop[table]) {
                const int64_t id = row["buyId"].get<int64_t>();
                SCOPED_TRACE(id);
                // The unit decides which lookup the buyId belongs to: a "Wealth" row is found with
                // item(), any other, including one without a moneyUnit, with row(). The same
                // number may therefore mean different things in the two.
                const bool wealth = row.value("moneyUnit", "") == "Wealth";
                // The pointer is tested before use, and -1 stands for an entry the mall does not
                // have, so a missing one is reported as a price mismatch with its id in the trace.
                const int64_t price = wealth ? (mall->item(id) ? mall->item(id)->price : -1)
                                             : (mall->row(id) ? mall->row(id)->price : -1);
                EXPECT_EQ(price, row["price"].get<int64_t>());
            }
        // GoldSets is an object of named lists rather than one list, and its packs are looked up
        // by their own id through recharge().
        for (const auto& [set, packs] : shop["GoldSets"].items())
            for (const auto& pack : packs) {
                const int64_t id = pack["id"].get<int64_t>();
                SCOPED_TRACE(id);
                // Fatal on purpose, since the next line dereferences the result.
                ASSERT_TRUE(mall->recharge(id));
                EXPECT_EQ(mall->recharge(id)->price, pack["price"].get<int64_t>());
            }
    }
    files.setDefaultResourceRootPath(savedRoot);
}

// The local mall lists the item as one a player may give, a present of at least one.
void expectGivable(const core::Json& mall, int64_t id) {
    SCOPED_TRACE(id);
    // Points into the caller's mall. If an itemId were listed twice, the last entry would be the
    // one judged.
    const core::Json* kind = nullptr;
    for (const auto& entry : mall["items"])
        if (entry["itemId"] == id) kind = &entry;
    // Ends only this helper, so the caller's loop goes on and reports the remaining items as well.
    ASSERT_NE(kind, nullptr);
    // A missing flag counts as false and a missing "sort" as 0, so an entry lacking either fails.
    EXPECT_TRUE(kind->value("allowPresent", false));
    EXPECT_GE(kind->value("sort", int64_t{0}), 1) << "the most one present may carry";
}

// Every item the bag offers to give is one the local mall lets a player give,
// and the present kinds of the bag are all given.
TEST(DeploymentSettings, TheShippedMallPresentsWhatTheBagOffersToGive) {
    std::ifstream in(std::string(GC_RES_DIR) + "/marlinor/Hall/Config/BagConfig.json");
    const core::Json bag = core::Json::parse(in);
    for (const char* file : {"normal.json", "zeph.json"}) {
        SCOPED_TRACE(file);
        // Has to be a copy: the settings returned by shipped() are a temporary, and a reference
        // into them would dangle after this line.
        const core::Json mall = shipped(file)["localPlaza"]["features"]["mall"];
        for (const auto& row : bag["ItemConfig"]) {
            if (row["kind"] != "present") continue;
            const int64_t id = row["id"].get<int64_t>();
            SCOPED_TRACE(id);
            // Both sides must agree: the bag's own flag has to be on for a present, and the mall
            // has to allow it.
            EXPECT_TRUE(row.value("isEnableToPresent", false));
            expectGivable(mall, id);
        }
    }
}

// The user centre's bag offers to give what its catalogue allows; the local
// mall judges a present, so every such item is one it lets a player give.
TEST(DeploymentSettings, TheShippedMallPresentsWhatTheUserCentreOffersToGive) {
    for (const char* file : {"normal.json", "zeph.json"}) {
        SCOPED_TRACE(file);
        const core::Json features = shipped(file)["localPlaza"]["features"];
        for (const auto& row : features["userCentre"]["items"]) {
            // Only the catalogue's givable items are held against the mall; one without the flag
            // counts as not givable.
            if (!row.value("allowPresent", false)) continue;
            expectGivable(features["mall"], row["itemId"].get<int64_t>());
        }
    }
}

// A room tile writes its room's name and limits over a plain picture: every
// shipped room carries its own, and rooms of one picture differ by them.
TEST(DeploymentSettings, TheShippedRoomsNameTheirOwnLimits) {
    const std::map<int64_t, std::string> expected = {{2001, "0-100万 初级场"}, {2002, "5万-1亿 高级场"}, {4161, "0-20万 新手渔场"}};
    std::map<int64_t, std::string> shown;
    // A std::function rather than a plain auto lambda, because the body calls itself by name. It
    // descends into the children of any node, whatever its type, so rooms are found at every
    // depth.
    std::function<void(const core::Json&)> walk = [&](const core::Json& nodes) {
        for (const auto& n : nodes) {
            if (n.value("type", "") == "room") {
                EXPECT_EQ(n.value("displayField2", ""), n.value("name", "")) << n["id"];
                EXPECT_FALSE(n.value("displayField1", "").empty()) << n["id"];
                // Joins limits and name in the form of the expected table: "0-100万" and "初级场"
                // become "0-100万 初级场".
                shown[n["id"].get<int64_t>()] = n.value("displayField1", "") + " " + n.value("displayField2", "");
            }
            if (n.contains("children")) walk(n["children"]);
        }
    };
    walk(shipped("normal.json")["localPlaza"]["gameTree"]);
    // A room the walk never met gives an empty text here, which differs from the expected one and
    // fails.
    for (const auto& [id, text] : expected) EXPECT_EQ(shown[id], text) << id;
    // Run for the checks inside the walk only; the table above has already been compared with the
    // normal edition.
    walk(shipped("zeph.json")["localPlaza"]["gameTree"]);
}

}  // namespace

namespace {

// A file with a key twice anywhere is refused with that key named; keys that
// merely look alike (a colon or an escaped quote inside a text, the same key
// in two objects) are not.
TEST(JsonFile, AKeyTwiceAnywhereIsNamedAndOnlyThen) {
    const fs::path dir = fs::temp_directory_path() / ("gc_json_file_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* text;
        const char* twice;  // null: read as it is
    };
    // The first text has "b" in three separate objects, a colon inside a value, a key ending in an
    // escaped quote and a value that is a single backslash, and must still pass. In the fourth,
    // the braces inside "}:{" must not end the object, or the second "s" would be missed. In the
    // third, the first "a" is followed by nested objects before it comes back.
    const Case cases[] = {
        {R"({"a": {"b": 1}, "c": [{"b": 2}, {"b": 3}], "d": "x:y", "e\":": ":", "f": "\\"})", nullptr},
        {R"([{"k": 1}, {"k": [1, {"m": {}, "m": {}}]}])", "m"},
        {R"({"a": {"x": {"y": 1}}, "a": {"x": 2}, "b": {"c": 1}})", "a"},
        {R"({"outer": [[{"s": "}:{", "s": 1}]]})", "s"},
        {R"({"p": {"q": 1, "r": {"t": 2, "t": 3}}})", "t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path file = dir / "f.json";
        // Closed at the end of the statement, so the reader below sees the complete text; each
        // case overwrites the one before.
        std::ofstream(file) << c.text;
        std::string error;
        auto json = app::readJsonFile(file.string(), error);
        if (!c.twice) {
            ASSERT_TRUE(json) << error;
            // An accepted file must come out exactly as the plain parser reads it. That parser
            // alone could not serve for the refused cases, as it takes a repeated key without an
            // error.
            EXPECT_EQ(*json, core::Json::parse(c.text));
        } else {
            EXPECT_FALSE(json);
            EXPECT_NE(error.find("has the key \"" + std::string(c.twice) + "\" twice in one object"), std::string::npos)
                << error;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
