// The shipped hero table agrees with the cannon-skin table and with itself,
// and the battle number and fire rate come out as the screens show them.
#include "marlinor/Common/Config/HeroDataConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <set>

#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Common/Config/BattleTableLoader.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "support/marlinor/FishStage.h"

namespace marlinor {
namespace {

// Each role id found under its own type takes a slot in that type's list. The lists of types 1 to
// 4 hold 36 slots together, and 36 different ids need one each, so the matching total leaves no
// room for a repeated or foreign id.
TEST(HeroDataConfig, ShippedTableCoversEverySkinAndTypesAgree) {
    test::FishStage s;
    HeroDataConfig::reload();
    CannonSkinConfig::reload();
    // Going through a set drops order and duplicates, so the comparison with the role ids is about
    // membership alone.
    std::set<int64_t> roleIds, skinIds(CannonSkinConfig::getSkinIds().begin(), CannonSkinConfig::getSkinIds().end());
    for (const auto& [id, role] : HeroDataConfig::getRoles()) {
        roleIds.insert(id);
        EXPECT_NE(HeroDataConfig::getBattle(id), nullptr) << id;
        const auto& ofType = HeroDataConfig::getHeroType(role.heroType);
        EXPECT_NE(std::find(ofType.begin(), ofType.end(), id), ofType.end()) << id << " is listed under its type";
    }
    EXPECT_EQ(roleIds, skinIds) << "one hero per cannon skin";
    EXPECT_EQ(roleIds.size(), 36u);
    size_t listed = 0;
    for (int64_t type = 1; type <= 4; ++type) listed += HeroDataConfig::getHeroType(type).size();
    EXPECT_EQ(listed, roleIds.size()) << "HeroType holds the same ids, each once";
    EXPECT_EQ(HeroDataConfig::getHeroType(4), (std::vector<int64_t>{41656, 41698}));
    // Id 0 is an ordinary hero here, not a mark for none, and the test reads through the pointer
    // at once. A type outside 1 to 4 gives an empty list.
    EXPECT_EQ(HeroDataConfig::getRole(0)->heroType, 1);
    EXPECT_TRUE(HeroDataConfig::getHeroType(5).empty());

    EXPECT_EQ(HeroDataConfig::getLevelupLimit(),
              (std::map<int64_t, int64_t>{{1, 3}, {2, 10}, {3, 15}, {4, 20}, {5, 25}, {6, 30}}));
    EXPECT_EQ(HeroDataConfig::getLevelupData().at(6),
              (std::map<int64_t, int64_t>{{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 5}}));
}

TEST(HeroDataConfig, BattleNumberFireRateAndScale) {
    test::FishStage s;
    HeroDataConfig::reload();
    struct Case {
        int64_t id;
        int64_t battleNum;
        const char* fireRate;
    };
    // The rate is compared as text, so its two decimals are part of the result: for 41664 a plain
    // 2 or 2.0 would fail.
    for (const Case& c : {Case{0, 320, "1.43"}, Case{41689, 1698, "1.82"}, Case{41654, 313, "1.82"},
                          Case{41663, 312, "1.11"}, Case{41664, 317, "2.00"}}) {
        SCOPED_TRACE(c.id);
        const auto* values = HeroDataConfig::getBattle(c.id);
        // The values are dereferenced below, so a missing row has to stop the test here. That also
        // ends the cases after it.
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(HeroDataConfig::calculateBattleNum(c.id), c.battleNum);
        EXPECT_EQ(HeroDataConfig::fireRateText(*values), c.fireRate);
    }
    EXPECT_EQ(HeroDataConfig::calculateBattleNum(12345), 0) << "a skin without a row";
    HeroDataConfig::Battle stopped{};
    EXPECT_EQ(HeroDataConfig::fireRateText(stopped), "0.00") << "a zero interval divides by nothing";

    for (int64_t id : {41662, 41666}) EXPECT_DOUBLE_EQ(HeroDataConfig::scaleOr(id, HeroDataConfig::GALLERY_SCALE), 1.2);
    // Hero 41651 is asked twice with a different second argument and gives 1.4, then 1: the scale
    // depends on the screen as well as on the hero.
    EXPECT_DOUBLE_EQ(HeroDataConfig::scaleOr(41651, HeroDataConfig::GALLERY_SCALE), 1.4);
    EXPECT_DOUBLE_EQ(HeroDataConfig::scaleOr(41651, HeroDataConfig::USER_CENTRE_SCALE), 1);
    EXPECT_DOUBLE_EQ(HeroDataConfig::scaleOr(99, HeroDataConfig::VIP_CARD_SCALE), 1.2);

    EXPECT_FALSE(HeroDataConfig::isTimeLimited(41680));
    EXPECT_TRUE(HeroDataConfig::isTimeLimited(41688));
    // Ids 41697 and 41698 are neighbours with opposite answers, so a limit moved by one id fails
    // here.
    EXPECT_TRUE(HeroDataConfig::isTimeLimited(41697));
    EXPECT_FALSE(HeroDataConfig::isTimeLimited(41698));
    EXPECT_TRUE(HeroDataConfig::isPackHero(41699));
}

// A row that is not a hero is logged and left out; the others stay.
TEST(HeroDataConfig, BadRowsAreSkippedAndNamed) {
    // The process id in the folder name keeps test processes running side by side out of each
    // other's files.
    const auto root = std::filesystem::temp_directory_path() / ("gc-hero-table-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / BattleTableLoader::kFolder);
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the reload. Role 2 has an unknown type, role 3 a text for its scale, and battle
    // row 1 has three values where eleven are needed. HeroType is left out altogether.
    std::ofstream(root / BattleTableLoader::kFolder / "HeroDataConfig.json", std::ios::trunc) << R"({
        "RoleData": {"1": {"heroType": 1, "heroState": 2, "heroLevel": 1, "minStar": 1, "maxStar": 5},
                     "2": {"heroType": 7, "heroState": 2, "heroLevel": 1, "minStar": 1, "maxStar": 5},
                     "3": {"heroType": 1, "heroState": 2, "heroLevel": 1, "minStar": 1, "maxStar": 5, "scale": "big"}},
        "BattleData": {"1": [1, 2, 3], "3": [1, 1, 1, 0, 120, 100, 0, 0.5, 30, 5, 1]}})";
    auto& files = engine::theFileUtils();
    files.reset();
    files.setDefaultResourceRootPath(root.string());
    std::string log;
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { log += line + "\n"; });
    HeroDataConfig::reload();
    // The sink writes into the local log by reference, so the former one goes back as soon as the
    // reload is done.
    core::setLogSink(previous);
    files.reset();
    std::filesystem::remove_all(root);

    EXPECT_NE(HeroDataConfig::getRole(1), nullptr);
    EXPECT_EQ(HeroDataConfig::getRole(2), nullptr) << "no hero type 7";
    EXPECT_EQ(HeroDataConfig::getRole(3), nullptr) << "a scale that is no number";
    EXPECT_EQ(HeroDataConfig::getBattle(1), nullptr) << "eleven values or none";
    // Role 3 was dropped, yet its battle row stays: the two tables are judged row by row, each for
    // itself.
    EXPECT_NE(HeroDataConfig::getBattle(3), nullptr);
    // The fourth message follows from the third: role 1 is good, but its battle row was skipped,
    // so the hero is left without values.
    for (const char* line : {"row 2 of RoleData skipped", "row 3 of RoleData skipped", "row 1 of BattleData skipped",
                             "hero 1 has no battle values", "HeroType is missing"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    test::FishStage shipped;  // later readers see the shipped table again
    // The table is static state shared by the tests of one process, so without this reload the
    // temporary rows would outlive the test.
    HeroDataConfig::reload();
}

}  // namespace
}  // namespace marlinor
