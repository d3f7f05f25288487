// The lobby tables' loader: the shipped tables, an override that replaces one
// table, the plug-in folder per platform, overrides that are refused (the
// shipped table stays, one log line), sharing, and the instance's own fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/SunvaleMicroServiceApi.h"
#include "marlinor/Game/models/GameInit.h"
#include "marlinor/Hall/Config/ActivityConfig.h"
#include "marlinor/Hall/Config/RoomConfig.h"
#include "marlinor/Hall/Config/SunvaleTables.h"
#include "marlinor/Hall/Config/VipConfig.h"
#include "support/marlinor/FishStage.h"

namespace marlinor {
namespace {

namespace fs = std::filesystem;
using P = engine::Application::Platform;

// The shipped tables from res/, a download folder first among the search
// paths (where overrides go), and every warning and error collected.
class ConfigLoaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        download = fs::temp_directory_path() / ("sunvale-config-" + std::to_string(::getpid()));
        fs::remove_all(download);
        fs::create_directories(download);
        engine::theFileUtils().addSearchPath(download.string() + "/", true);
        previousSink = core::setLogSink([this](core::LogLevel level, const std::string& line) {
            if (level >= core::LogLevel::Warn) logs.push_back(line);
        });
        setPlatform(P::OS_ANDROID);
        SunvaleTables::registerAll();
        SunvaleConfig::clearPluginTables();
    }
    void TearDown() override {
        SunvaleTables::unbind();
        SunvaleConfig::clearPluginTables();
        core::setLogSink(previousSink);
        engine::Application::getInstance()->setTargetPlatform(P::OS_LINUX);
        fs::remove_all(download);
    }
    void setPlatform(P p) {
        engine::Application::getInstance()->setTargetPlatform(p);
        ConfigFilter::load("release", p);
    }
    void write(const std::string& relative, const std::string& text) {
        fs::path file = download / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    SunvaleConfig::Table shipped(const std::string& name) {
        SunvaleConfig::clearPluginTables();
        fs::remove_all(download / "plugin");
        return SunvaleConfig::setConfig(name);
    }

    test::FishStage stage;
    fs::path download;
    core::LogSink previousSink;
    std::vector<std::string> logs;
};

TEST_F(ConfigLoaderFixture, WithoutAPluginEveryTableIsTheShippedOneAndShared) {
    SunvaleTables::bind();
    ASSERT_TRUE(theSunvaleConfig);
    for (const auto& [field, name] : SunvaleConfig::fields()) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(theSunvaleConfig->get(field));
    }
    EXPECT_EQ(SunvaleConfig::fields().size(), 16u);
    EXPECT_EQ(SunvaleConfig::fields()[14], (std::pair<std::string, std::string>{"ActiveConfig", "ActivityConfig"}));
    ASSERT_TRUE(theSunvaleConfig->PopoutConfig());
    EXPECT_TRUE(logs.empty()) << logs.front();

    // Every reader holds the same table: a change one makes, all see.
    (*theSunvaleConfig->RoomConfig())["touched"] = true;
    EXPECT_EQ((*SunvaleConfig::getInstance()->RoomConfig())["touched"], true);
    EXPECT_EQ(SunvaleConfig::getInstance(), theSunvaleConfig);

    // A new instance reads the module, but the start-up's PopoutConfig was the old one's.
    SunvaleConfig::deleteInstance();
    auto* fresh = SunvaleConfig::getInstance();
    EXPECT_FALSE(fresh->PopoutConfig());
    EXPECT_TRUE(fresh->VipConfig());

    // A reload builds the shipped tables afresh.
    SunvaleTables::bind();
    EXPECT_FALSE(theSunvaleConfig->RoomConfig()->contains("touched"));
}

TEST_F(ConfigLoaderFixture, AnOverrideOfOneTableReplacesItAloneAndLastsTheRun) {
    EXPECT_EQ(VipConfig::length(*shipped("VipConfig")), 10);
    write("plugin/vexoSunvaleConfig/src/VipConfig.json",
          R"({"0":{"needExp":0,"MoneyBoxLimit":1,"heroId":0},"1":{"needExp":5,"MoneyBoxLimit":2,"heroId":0}})");
    SunvaleTables::bind();
    auto vip = theSunvaleConfig->VipConfig();
    EXPECT_EQ(VipConfig::length(*vip), 1);

    // The other tables are the shipped ones.
    EXPECT_EQ(RoomConfig::findFixedRoomByWealth(*theSunvaleConfig->RoomConfig(), 10000), 2);

    // Built once per run: a reload of the module keeps the override and what readers changed in it.
    (*vip)["1"]["needExp"] = 6;
    SunvaleTables::bind();
    EXPECT_EQ(theSunvaleConfig->VipConfig(), vip);
    EXPECT_EQ((*theSunvaleConfig->VipConfig())["1"]["needExp"], 6);
}

TEST_F(ConfigLoaderFixture, ThePluginFolderFollowsThePlatform) {
    write("plugin/vexoSunvaleConfig/src/RoomConfig.json", R"({"Roomes":[{"minWealth":0},{"minWealth":5}]})");
    write("plugin/vexoSunvaleConfig/src/64bit/RoomConfig.json", R"({"Roomes":[{"minWealth":0},{"minWealth":7}]})");
    struct Case {
        P platform;
        int64_t secondRoomMinimum;
    };
    for (const Case& c : std::vector<Case>{{P::OS_ANDROID, 5}, {P::OS_WINDOWS, 5}, {P::OS_LINUX, 5},
                                           {P::OS_IPHONE, 7}, {P::OS_IPAD, 7}, {P::OS_MAC, 7}}) {
        SCOPED_TRACE(ConfigFilter::platformName(c.platform));
        setPlatform(c.platform);
        SunvaleConfig::clearPluginTables();
        SunvaleTables::bind();
        EXPECT_EQ((*theSunvaleConfig->RoomConfig())["Roomes"][1]["minWealth"], c.secondRoomMinimum);
    }
}

TEST_F(ConfigLoaderFixture, AnOverrideThatIsMalformedOrOutsideTheSchemaIsRefusedAndTheShippedTableStays) {
    struct Case {
        const char* table;
        std::string text;
        const char* reason;  // a part of the log line
    };
    const std::vector<Case> cases = {
        {"RoomConfig", "{\"Roomes\": [", "not a JSON object or list"},
        {"RoomConfig", "print('code')", "not a JSON object or list"},
        {"RoomConfig", "42", "not a JSON object or list"},
        {"RoomConfig", R"({"Roomes":[{"minWealth":"many"}]})", "Roomes[1].minWealth is not a whole number"},
        {"RoomConfig", R"({"Rooms":[]})", "Roomes is not a list"},
        {"BagConfig", R"({"ItemConfig":[{"kind":"script","id":1,"name":"x","info":""}]})", "kind is no item kind"},
        {"BagConfig", R"({"ItemConfig":[{"kind":"normal","id":1,"name":"x","info":"","onUse":{"args":[]}}]})", "onUse.action is not a text"},
        {"ShopConfig", R"({"GoldSets":{"A":[]},"defaultGoldSet":"Z","goldSetByChannel":{}})", "defaultGoldSet names no set"},
        {"RedPkgConfig", R"({"ExchangeItems":[],"PageConfig":[]})", "ExchangeItems is not an object"},
        {"VipConfig", R"({"1":{"needExp":1,"MoneyBoxLimit":1,"heroId":0}})", "no level 0"},
        {"ChannelConfig", R"({"BtnConfig":[{"btnType":"BtnShop","pos":1,"excludeChannels":["appstore"]}],"DialyBtnConfig":[],"channelSwitches":{}})", "excludeChannels is not a text"},
        {"PopoutConfig", R"({"PopoutLayer":[{"layer":"LayerBag","isShow":"yes"}],"isShowPopout":true,"isDayControl":false})", "isShow is not a flag"},
        {"ActivityConfig", R"({"activityApi":{"7":{"request":"os.execute"}}})", "rewardshare or recall"},
        {"RoomConfig", "{\"Roomes\":[" + std::string(SunvaleConfig::kMaxFileBytes, ' ') + "]}", "above the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string expected = core::dumpJson(*shipped(c.table));
        write(std::string("plugin/vexoSunvaleConfig/src/") + c.table + ".json", c.text);
        logs.clear();
        auto table = SunvaleConfig::setConfig(c.table);
        ASSERT_TRUE(table);
        EXPECT_EQ(core::dumpJson(*table), expected) << "the shipped table stays";
        ASSERT_EQ(logs.size(), 2u);
        EXPECT_NE(logs[0].find("override"), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find(c.table), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find(c.reason), std::string::npos) << logs[0];
        EXPECT_NE(logs[1].find("the shipped"), std::string::npos) << logs[1];
    }
}

TEST_F(ConfigLoaderFixture, ANameInNeitherPlaceGivesNoTable) {
    EXPECT_FALSE(SunvaleConfig::setConfig("NoSuchConfig"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("NoSuchConfig"), std::string::npos);
    write("evil.json", "{}");
    EXPECT_FALSE(SunvaleConfig::setConfig("../../../evil")) << "a table name is never a path";
    EXPECT_FALSE(SunvaleConfig::setConfig(""));

    // The battle's folder goes through the same checked reading.
    auto monsters = SunvaleConfig::loadShipped("marlinor/game/config/", "MonsterConfig");
    ASSERT_TRUE(monsters);
    EXPECT_TRUE(monsters->is_object());
    write("marlinor/game/config/Broken.json", "{");
    logs.clear();
    EXPECT_FALSE(SunvaleConfig::loadShipped("marlinor/game/config/", "Broken"));
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(ConfigLoaderFixture, TheStartupStepsBindTheFoundationInTheBindingOrder) {
    const auto& order = GameInit::globalOrder();
    std::vector<std::string> ran;
    for (const auto& [name, step] : SunvaleTables::startupSteps()) {
        EXPECT_NE(std::find(order.begin(), order.end(), name), order.end()) << name << " is a bound global";
        ran.push_back(name);
        step();
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"SunvaleConfig", "theSunvaleMicroServiceApi", "SunvaleApiEventMgr",
                                             "ClientLogic", "ActivityConfig", "GameTreeConfig"}));
    ASSERT_TRUE(theSunvaleConfig);
    EXPECT_TRUE(theSunvaleConfig->PopoutConfig());
    EXPECT_TRUE(theSunvaleConfig->GameTreeConfig());
    EXPECT_TRUE(theSunvaleApiEventMgr);
    EXPECT_TRUE(theSunvaleMicroServiceApi);
    EXPECT_TRUE(ActivityConfig::getInstance()->activityApi().empty());
    SunvaleMicroServiceApi::unbind();
    ApiEventMgr::deleteInstance();
}

}  // namespace
}  // namespace marlinor
