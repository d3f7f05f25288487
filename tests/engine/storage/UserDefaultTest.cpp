/*
 * Checks the key-value storage by writing typed values, dropping the object and reading the file
 * back through a new one. Some tests go through the shared instance, the others build a
 * UserDefault directly on the same path inside a scratch folder. fill() and expectFilled() are a
 * pair: what one stores, the other expects, so they have to change together.
 */
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/ScratchFolder.h"
#include "engine/platform/FileUtils.h"

using engine::UserDefault;
using enginetest::ScratchFolder;

namespace {

struct UserDefaultTest : ::testing::Test {
    ScratchFolder dir;
    // Runs before the scratch folder is destroyed, so a shared instance that still has values to
    // write finds its folder in place.
    void TearDown() override { UserDefault::destroyInstance(); }
    std::string file() const { return dir.writable() + UserDefault::kFileName; }
};

void fill(UserDefault& s) {
    s.setStringForKey("GuestSerial", "g-123");
    s.setStringForKey("last-mobile-login", "13800000000");
    s.setIntegerForKey("mobile-count", 3);
    // This is 2 to the 53rd plus 1, the smallest positive integer a double cannot hold; a detour
    // through one would give ...992.
    s.setIntegerForKey("big", 9007199254740993LL);
    s.setDoubleForKey("volume", 0.25);
    s.setBoolForKey("sound-bg-switch", false);
    s.setBoolForKey("sound-ef-switch", true);
}

void expectFilled(const UserDefault& s) {
    EXPECT_EQ(s.getStringForKey("GuestSerial"), "g-123");
    EXPECT_EQ(s.getIntegerForKey("last-mobile-login"), 13800000000LL);  // decimal text reads as a number
    EXPECT_EQ(s.getIntegerForKey("mobile-count"), 3);
    EXPECT_EQ(s.getIntegerForKey("big"), 9007199254740993LL);  // no trip through a double
    EXPECT_DOUBLE_EQ(s.getDoubleForKey("volume"), 0.25);
    // Each default is the opposite of the stored value, so a lost key cannot pass unnoticed.
    EXPECT_FALSE(s.getBoolForKey("sound-bg-switch", true));
    EXPECT_TRUE(s.getBoolForKey("sound-ef-switch", false));
}

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
    fill(*UserDefault::getInstance());
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    // Without this the values would come from memory and the file would go untested.
    UserDefault::destroyInstance();
    expectFilled(*UserDefault::getInstance());
    EXPECT_EQ(UserDefault::getInstance()->filePath(), file());
}

TEST_F(UserDefaultTest, DestroyingTheStorageFlushesWhatWasSet) {
    {
        UserDefault s(file());
        fill(s);
    }
    UserDefault again(file());
    expectFilled(again);
}

TEST_F(UserDefaultTest, AbsentOrUnconvertibleValuesGiveTheDefault) {
    UserDefault s(file());
    s.setStringForKey("text", "abc");
    s.setStringForKey("yes", "true");
    EXPECT_EQ(s.getStringForKey("none", "d"), "d");
    EXPECT_EQ(s.getIntegerForKey("none", 7), 7);
    EXPECT_EQ(s.getIntegerForKey("text", 7), 7);
    EXPECT_DOUBLE_EQ(s.getDoubleForKey("text", 1.5), 1.5);
    EXPECT_TRUE(s.getBoolForKey("text", true));
    EXPECT_TRUE(s.getBoolForKey("yes"));
    s.setIntegerForKey("n", 12);
    EXPECT_EQ(s.getStringForKey("n"), "12");
    s.deleteValueForKey("n");
    EXPECT_FALSE(s.hasKey("n"));
}

TEST_F(UserDefaultTest, FlushWritesOnlyWhenSomethingChanged) {
    UserDefault s(file());
    s.setIntegerForKey("sound-bg", 80);
    EXPECT_TRUE(s.flush());
    s.setIntegerForKey("sound-bg", 80);  // same value
    // A flush with nothing to write still reports success; only the count tells that the file was
    // written once.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.flushCount(), 1);
}

TEST_F(UserDefaultTest, DamagedFileIsReadAsEmpty) {
    {
        UserDefault s(file());
        fill(s);
        ASSERT_TRUE(s.flush());
    }
    std::string whole = engine::theFileUtils().getStringFromFile(file());
    // The explicit length of 3 is needed because that text starts with a zero byte, which would
    // otherwise end it at once.
    const std::string damaged[] = {whole.substr(0, whole.size() / 2), "[1,2,3]", std::string("\0\xff\xfe", 3), ""};
    for (const auto& text : damaged) {
        ScratchFolder::put(file(), text);
        UserDefault s(file());
        EXPECT_FALSE(s.hasKey("GuestSerial")) << text.size();
        EXPECT_EQ(s.getIntegerForKey("mobile-count", -1), -1);
        // The next flush replaces the damaged file with a good one.
        s.setIntegerForKey("mobile-count", 1);
        ASSERT_TRUE(s.flush());
        // A second storage on the same path sees only what reached the disk, so the 1 proves the
        // flush.
        EXPECT_EQ(UserDefault(file()).getIntegerForKey("mobile-count"), 1);
    }
}

}  // namespace
