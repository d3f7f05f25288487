/*
 * Checks the text helpers: MD5 digests as hex text, and conversion between GBK and UTF-8 in both
 * directions. The two GBK helpers keep the valid beginning of a bad text, while convertText gives
 * no value at all.
 */
#include <gtest/gtest.h>

#include "runtime/TextCodec.h"

namespace {

TEST(TextCodec, MD5StringGivesLowerCaseHex) {
    struct Case {
        const char* text;
        const char* md5;
    };
    for (const Case& c : {Case{"", "d41d8cd98f00b204e9800998ecf8427e"}, Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                          Case{"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
                          Case{"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"}})
        EXPECT_EQ(runtime::MD5String(c.text), c.md5) << c.text;
}

TEST(TextCodec, GBKTextsBecomeUTF8AndBack) {
    struct Case {
        std::string gbk;
        std::string utf8;
    };
    // The trail byte 0x80 is below the range GB2312 uses, so that case passes only with the wider
    // GBK table.
    for (const Case& c : {Case{"\xd6\xd0\xce\xc4", "中文"}, Case{"\xb2\xb6\xd3\xe3\xb4\xef\xc8\xcb", "捕鱼达人"},
                          Case{"\xf7\x80", "鱻"}, Case{"abc 123", "abc 123"}, Case{"", ""}}) {
        EXPECT_EQ(runtime::GBKToUTF8(c.gbk), c.utf8);
        EXPECT_EQ(runtime::UTF8ToGBK(c.utf8), c.gbk);
    }
}

TEST(TextCodec, InvalidInputConvertsAsFarAsItIsValid) {
    // A text cut inside its second character, and one with a byte GBK never uses.
    EXPECT_EQ(runtime::GBKToUTF8("\xd6\xd0\xce"), "中");
    // The literal is split because a hex escape takes in all the hex digits that follow, and c and
    // d are hex digits.
    EXPECT_EQ(runtime::GBKToUTF8("ab\xff" "cd"), "ab");
    EXPECT_EQ(runtime::UTF8ToGBK("中\xe6"), "\xd6\xd0");
    EXPECT_FALSE(runtime::convertText("\xd6\xd0\xce", "GB2312", "UTF-8"));
    EXPECT_EQ(runtime::convertText("\xd6\xd0", "GB2312", "UTF-8"), std::optional<std::string>("中"));
}

}  // namespace
