// A battle table that is not what its reader expects: named in the log, no
// rows taken from it, never a crash.
#include "marlinor/Common/Config/BattleTableLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace marlinor {
namespace {

TEST(BattleTableLoader, ATableThatIsNotTheReadersSaysSoAndGivesNoRows) {
    // The process id in the folder name keeps two test processes running at once from overwriting
    // each other's table.
    const auto root = std::filesystem::temp_directory_path() / ("gc-battle-table-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / BattleTableLoader::kFolder);
    auto& files = engine::theFileUtils();
    files.reset();
    files.setDefaultResourceRootPath(root.string());
    // Each case holds the file text, a piece of the expected log and the number of rows handed
    // out. In the fourth case only one of four entries counts: "1e300" and "1.5" are no
    // whole-number ids, and "3" holds 7 instead of an object.
    struct Case { std::string text; const char* logged; size_t rows; };
    const Case cases[] = {
        {R"({"monster": {"1": {"name": "a"}, "2": {"name": "b"}}})", "", 2},
        {R"({"bombs": {"1": {}}})", "monster is missing", 0},
        {R"({"monster": [1, 2]})", "monster is not an object", 0},
        {R"({"monster": {"1e300": {}, "1.5": {}, "3": 7, "4": {}}})", "row 1e300 of monster skipped", 1},
        {R"([1, 2])", "not a JSON object", 0},
        {std::string(100000, '[') + std::string(100000, ']'), "not a JSON object", 0},
    };
    for (const auto& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before load reads it. Truncating removes the previous case's text.
        std::ofstream(root / BattleTableLoader::kFolder / "MonsterConfig.json", std::ios::trunc) << c.text;
        std::string log;
        auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { log += line + "\n"; });
        size_t rows = 0;
        BattleTableLoader::forEachRow(BattleTableLoader::load("MonsterConfig"), "monster",
                                      [&](int64_t, const core::Json&) { ++rows; });
        // The sink writes into this round's log string by reference, so it must be replaced before
        // that string goes out of scope.
        core::setLogSink(previous);
        // The text is cut to 60 characters because the nested-bracket case is 200000 characters
        // long.
        EXPECT_EQ(rows, c.rows) << c.text.substr(0, 60);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    files.reset();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace marlinor
