/*
 * Feeds argument lists to app::parseOptions and checks the result it returns, which carries both
 * the options and an error text. An empty error means the command line was understood, so the
 * first test asserts that before it reads the fields. The second test runs a table of refused
 * command lines through the same call and looks only at the error.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {

TEST(AppOptions, ReadsEveryOption) {
    auto r = app::parseOptions({"--headless", "--fast", "--seconds", "2.5", "--data", "/tmp/d", "--res", "/tmp/r",
                                "--settings", "s.json", "--input", "i.json", "--dump-scene", "--screenshot", "o.png"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless && o.fast && o.dumpScene);
    // seconds is an optional compared with a plain double, so an unset limit fails here too.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resDir, "/tmp/r");
    EXPECT_EQ(o.settingsFile, "s.json");
    EXPECT_EQ(o.inputFile, "i.json");
    EXPECT_EQ(o.screenshotFile, "o.png");
    EXPECT_FALSE(app::parseOptions({}).options.seconds);  // no limit unless asked
    EXPECT_TRUE(app::parseOptions({"--help"}).options.help);
}

TEST(AppOptions, ACommandLineThatIsNotUnderstoodIsAnError) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--window"}, "unknown option '--window'"},
        {{"--seconds"}, "option --seconds needs a value"},
        {{"--data"}, "option --data needs a value"},
        {{"--data", ""}, "--data needs a folder, not an empty text"},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds, not '-1'"},
        {{"--seconds", "nan"}, "not 'nan'"},
        {{"--seconds", "inf"}, "not 'inf'"},
        {{"--seconds", "5s"}, "not '5s'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        auto error = app::parseOptions(c.args).error;
        // Each table entry is a fragment that may stand anywhere in the message, and an empty
        // error fails every row.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
