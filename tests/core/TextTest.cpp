/*
 * Checks literal text replacement and the splitting of UTF-8 text into characters, including empty
 * input and malformed bytes.
 */
#include "core/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(Characters, SplitsByCodePointsWhateverTheirWidth) {
    using V = std::vector<std::string>;
    EXPECT_EQ(core::characters("孙悟空"), (V{"孙", "悟", "空"}));
    EXPECT_EQ(core::characters("Ab鱼é"), (V{"A", "b", "鱼", "é"}));
    EXPECT_EQ(core::characters(""), V{});
    // Stray continuation bytes stay together as one piece. The literal is written in two parts
    // because the "a" would otherwise be read as another hex digit.
    EXPECT_EQ(core::characters("\x80\x80" "a"), (V{"\x80\x80", "a"}));
}

}  // namespace
