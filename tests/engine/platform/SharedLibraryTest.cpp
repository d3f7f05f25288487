// A library opened at first use: a missing one, or a missing function, is one
// log line and a failure its user can report; a present one gives working
// functions.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "support/core/LogLines.h"
#include "engine/platform/SharedLibrary.h"

namespace {

using core::test::LogLines;

TEST(SharedLibrary, AMissingLibraryOrFunctionIsLoggedOnceAndBindsNothing) {
    LogLines log;
    engine::SharedLibrary missing("libgc-no-such-library.so.0", "the test's facility");
    decltype(&::zlibVersion) version = &::zlibVersion;
    EXPECT_FALSE(missing.bind(version, "zlibVersion"));
    EXPECT_EQ(version, nullptr);
    EXPECT_FALSE(missing.open());
    ASSERT_EQ(log.lines.size(), 1u);  // tried once, not at every call
    EXPECT_NE(log.lines[0].find("the test's facility unavailable: libgc-no-such-library.so.0"), std::string::npos);

    // Present, with one function it has and one it lacks.
    engine::SharedLibrary zlib("libz.so.1", "compression");
    EXPECT_TRUE(zlib.bind(version, "zlibVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::string(version()), zlibVersion());
    decltype(&::zlibVersion) absent = nullptr;
    EXPECT_FALSE(zlib.bind(absent, "gcNoSuchFunction"));
    EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
