// The configuration the client ships in res/config, read the way the hall
// reads it: every file parses whole, the tuning file fills its fields, the
// pop-up list and share text come out as the screens expect.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "support/core/LogLines.h"
#include "engine/platform/FileUtils.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/ui/HallScreens.h"
#include "runtime/Config.h"
#include "runtime/Game.h"
#include "runtime/ObjectMgr.h"
#include "support/hall/ConfigHarness.h"
#include "support/runtime/ShippedSettings.h"

namespace hall {
namespace {

namespace fs = std::filesystem;

// Binary mode hands the bytes over unchanged, so the trailing-newline check sees what is really on
// disk. A file that cannot be opened yields an empty string instead of an exception, which then
// fails the parse and newline checks of the caller.
std::string readShipped(const std::string& name) {
    std::ifstream in(fs::path(GC_RES_DIR) / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A harness whose resources are the shipped ones.
struct Shipped : test::ConfigHarness {
    // The harness base is built first, so this root is in place before a test body asks mgr() for
    // a file.
    Shipped() { engine::theFileUtils().setDefaultResourceRootPath(GC_RES_DIR); }
};

using core::test::LogLines;

// Compared as a set because directory order is unspecified. Adding or removing a .json file under
// config fails here until the expected names are changed too.
TEST(ShippedConfig, EveryFileIsWholeAndWellFormed) {
    std::vector<std::string> jsonFiles;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(GC_RES_DIR) / "config"))
        if (entry.path().extension() == ".json") jsonFiles.push_back(entry.path().filename().string());
    EXPECT_EQ(std::set<std::string>(jsonFiles.begin(), jsonFiles.end()),
              (std::set<std::string>{"Geography.json", "ShareInfo.json", "face.json", "popup.json"}));
    // Prefixing waits until the bare names have been compared; readShipped then needs paths
    // relative to GC_RES_DIR, so "popup.json" becomes "config/popup.json". The two files outside
    // config are not found by the walk and are added by hand.
    for (auto& name : jsonFiles) name = "config/" + name;
    jsonFiles.push_back("signin/signin.json");
    jsonFiles.push_back("recharge/black_pay_channel.json");
    for (const auto& name : jsonFiles) {
        std::string text = readShipped(name);
        EXPECT_TRUE(core::parseJson(text).has_value()) << name;
        // A file cut off just after its closing bracket would still parse; requiring the final
        // newline catches that too.
        EXPECT_TRUE(text.ends_with("\n")) << name;
    }
    // The INI reader stops at the first line that is not whole: nothing may be logged.
    LogLines log;
    // The log capture has to exist before the load, or a line logged by the reader would go
    // unseen. In the check below, front() is evaluated only when the expectation fails, which
    // means the list has at least one line.
    auto ini = core::make<runtime::Config>();
    ini->LoadFromString(readShipped("config/config.ini"));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // The fallback of -1 keeps a missing entry distinct from the shipped 100.
    EXPECT_EQ(ini->GetIntDefault("Public.ContactMaxApplyCount", -1), 100);
}

// The hall scene's quick start, adverts and first-recharge offer read whole,
// with nothing logged; the quick start names the fishing game of the shipped
// game tree.
TEST(ShippedConfig, TheHallScenesFilesAreShippedAndTheQuickStartNamesAShippedGame) {
    Shipped h;
    // Capture begins after the harness is built, so the check covers what is logged while the
    // three files are read, not the setup.
    LogLines log;
    HallConfigMgr& m = h.mgr();
    EXPECT_TRUE(m.getQuickStartJson().is_object());
    EXPECT_TRUE(m.getAdvertJson().is_object());
    EXPECT_TRUE(core::member(m.getFirstRechargeJson(), "id").is_number_integer());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    const int64_t game = core::jsonInt(core::member(m.getQuickStartJson(), "mainGameId"));
    const auto zeph = support::shippedSettings("zeph.json");
    bool shipped = false;
    // One match anywhere is enough, and only the direct entries of gameTree are looked at. The
    // fallbacks "" and 0 let a node without a type or id be passed over without throwing.
    for (const auto& node : zeph["localPlaza"]["gameTree"])
        shipped = shipped || (node.value("type", "") == "game" && node.value("gameId", int64_t{0}) == game);
    EXPECT_TRUE(shipped) << "quick start game " << game;
}

// The hall's carousel: as many adverts as it counts, each picture shipped, each
// opening a game of the shipped tree or a screen the hall registers.
TEST(ShippedConfig, EveryAdvertOfTheHallShowsAShippedPictureAndOpensSomething) {
    Shipped h;
    // Fills the registry that the has() check at the end of the loop asks; adverts without a game
    // depend on it.
    registerHallScreens();
    const core::Json& ads = h.mgr().getAdvertJson();
    const core::Json& list = core::member(ads, "advert");
    ASSERT_TRUE(list.is_array());
    // An empty list would let the loop below pass without checking a single advert, hence the hard
    // stop here.
    ASSERT_FALSE(list.empty());
    // size() is unsigned, so it is cast to compare like with like. Adding an advert means raising
    // advertCount in the same file.
    EXPECT_EQ(core::jsonInt(core::member(ads, "advertCount")), static_cast<int64_t>(list.size()));
    const auto zeph = support::shippedSettings("zeph.json");
    std::set<int64_t> games;
    for (const auto& node : zeph["localPlaza"]["gameTree"])
        if (node.value("type", "") == "game") games.insert(node.value("gameId", int64_t{0}));
    for (const auto& advert : list) {
        const std::string image = core::jsonText(core::member(advert, "image"));
        EXPECT_TRUE(fs::exists(fs::path(GC_RES_DIR) / image)) << image;
        const int64_t game = core::jsonInt(core::member(advert, "gameId"));
        const std::string name = core::jsonText(core::member(advert, "advertName"));
        // A positive gameId makes the advert a game link, and the id must be in the set gathered
        // above. Zero or less makes it a screen link, found by name: an advertName of "Shop" would
        // need a registered "ShopLayer".
        if (game > 0)
            EXPECT_TRUE(games.count(game)) << image << ": game " << game;
        else
            EXPECT_TRUE(screenRegistry().has(name + "Layer")) << image << ": screen " << name;
    }
}

TEST(ShippedConfig, TheTuningFileFillsEveryPublicField) {
    Shipped h;
    // Fields are compared with literal values, so changing a number in the shipped file means
    // changing it here as well.
    h.mgr().loadConfig();
    HallConfigMgr& m = h.mgr();
    EXPECT_EQ(m._plazaSysMsgDiffTime, 30);
    EXPECT_EQ(m._loginDaytoStoreRating, 3);
    EXPECT_EQ(m._contactMaxCount, 100);
    EXPECT_EQ(m._contactMaxShowMsgCount, 50);
    EXPECT_EQ(m._contactMaxApplyCount, 100);
    EXPECT_EQ(m._QQGroupNum, "");
}

TEST(ShippedConfig, ThePopUpQueueOffersTheDailyDialogsInOrder) {
    Shipped h;
    std::vector<std::string> events;
    for (const auto& p : h.mgr().getPopupJson()) {
        events.push_back(p["event"].get<std::string>());
        // The built-in dialogs open their own classes; no module is named by data here.
        EXPECT_EQ(p["src"], "") << p.dump();
    }
    // Comparing whole vectors fails on a changed order as well as on a missing, extra or repeated
    // event.
    EXPECT_EQ(events, (std::vector<std::string>{"signIn", "activity", "task", "lottery", "guide"}));
}

TEST(ShippedConfig, TheShareTextNamesTheFishingGame) {
    runtime::ObjectMgr objects;
    auto fishing = core::make<runtime::Game>();
    fishing->id = 410;
    fishing->name = "金蛋捕鱼";
    objects.addGame(fishing);
    // The global holds a plain pointer to a local object, so it must be cleared before this test
    // returns.
    runtime::theObjectMgr = &objects;
    Shipped h;
    // The id matches the game added above, which is how its name can reach the share text. It is
    // set ahead of restart(), and getShareInfo() is asked only after that.
    h.native().gameId = 410;
    h.restart();
    const core::Json& info = h.mgr().getShareInfo();
    // The game's name appears twice in the sentence, so both places must be filled.
    EXPECT_EQ(info["text"], "我正在玩金蛋捕鱼，一炮一个大金蛋，快来和我一起玩金蛋捕鱼吧！");
    // Only the tail of the path is compared, leaving the directory in front of it free.
    EXPECT_TRUE(info["imagePath"].get<std::string>().ends_with("images/addin/game/logo/icon.png"));
    EXPECT_TRUE(info["url"].get<std::string>().starts_with("https://"));
    // EXPECT failures do not leave the function, so this reset still runs after one of them.
    runtime::theObjectMgr = nullptr;
}

TEST(ShippedConfig, TheSignInClassAndItsFiveDaysAndNoBlockedPayChannel) {
    Shipped h;
    const core::Json& signIn = h.mgr().getSignInJson();
    EXPECT_TRUE(signIn["SignInClassId"].is_string()) << "written as text into the request paths";
    // Exactly five entries are required before their fields are looked at; a shorter list stops
    // the test here.
    ASSERT_EQ(signIn["SignInDisplayInfo"].size(), 5u);
    for (const auto& day : signIn["SignInDisplayInfo"])
        EXPECT_TRUE(day["day"].is_string() && day["reward"].is_string() && day["image"].is_string()) << day.dump();
    // The key must hold an empty array: null does not compare equal to one in this JSON library.
    EXPECT_EQ(h.mgr().getBlackPayChannelJson()["BlackPayChannel"], core::Json::array());
}

TEST(ShippedConfig, TheAddresseeFormFindsProvincesCitiesAndDistricts) {
    Shipped h;
    const core::Json& countries = h.mgr().getGeographyJson();
    ASSERT_TRUE(countries.is_array() && !countries.empty());
    // Only the first country is walked, down through its provinces, cities and districts.
    const core::Json& provinces = countries[0]["Provinces"];
    ASSERT_FALSE(provinces.empty());
    for (const auto& p : provinces) {
        ASSERT_TRUE(p["Name"].is_string());
        // empty() is true for null as well as for [], so either one fails. ASSERT ends the walk at
        // the first gap, while a bad district name at the bottom is reported and the walk goes on.
        ASSERT_FALSE(p["Cities"].empty()) << p["Name"];
        for (const auto& c : p["Cities"]) {
            ASSERT_TRUE(c["Name"].is_string());
            ASSERT_FALSE(c["Districts"].empty()) << c["Name"];
            for (const auto& d : c["Districts"]) EXPECT_TRUE(d["Name"].is_string());
        }
    }
}

}  // namespace
}  // namespace hall
