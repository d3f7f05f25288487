#include "core/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplaceAll, ReplacesLiterallyLeftToRightAndNeverSearchesWhatItPutIn) {
    struct Case {
        const char *text, *from, *to, *expected;
    } cases[] = {
        {"$d$ for $d$", "$d$", "6", "6 for 6"},
        {"hi $n$", "$n$", "$n$$n$", "hi $n$$n$"},  // a nickname holding the marker stays as it is
        {"aaa", "aa", "b", "ba"},
        {"abc", "", "x", "abc"},
        {"abc", "z", "x", "abc"},
        {"鱼$d$鱼", "$d$", "%s", "鱼%s鱼"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::replaceAll(c.text, c.from, c.to), c.expected) << c.text;
}

}  // namespace
