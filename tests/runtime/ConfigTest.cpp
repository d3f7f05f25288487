/*
 * Writes settings to an ini file in the harness's data folder and reads them back through fresh
 * Config objects, so a value has to survive the file and not just memory. The further tests damage
 * the file, cut it at every length, or give keys and places that cannot be stored. Common to them
 * is that a reader gets a whole value or the caller's default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "runtime/Config.h"
#include "support/runtime/RuntimeHarness.h"

namespace {

namespace fs = std::filesystem;

class ConfigTest : public ::testing::Test {
protected:
    support::RuntimeHarness h;
    std::string path() const { return (h.dataDir() / "user" / "config.ini").string(); }

    // Returns an unsaved Config; a test calls Save itself and can check the result. The values are
    // chosen to strain the format: separators inside JSON, a line break and a closing backslash, a
    // negative number and a second section.
    core::RefPtr<runtime::Config> written() {
        auto cfg = core::make<runtime::Config>();
        cfg->SetSource(path());
        cfg->SetString("Hall.LastLoginDate", "12/31/26");
        cfg->SetInt("Hall.LastHallScene", 1);
        cfg->SetBool("Hall.isShowMetalSlug", false);
        cfg->SetString("Hall.OrderInfo", R"([{"OrderId":"A=1;B"}])");
        cfg->SetString("Hall.AddresseeDetail", "北京市/张三\n第二行\\");
        cfg->SetInt("Public.ContactMaxCount", -100);
        return cfg;
    }
};

TEST_F(ConfigTest, ReadsBackWhatItWrote) {
    ASSERT_TRUE(written()->Save());
    auto cfg = core::make<runtime::Config>();
    cfg->SetSource(path());
    EXPECT_EQ(cfg->GetStringDefault("Hall.LastLoginDate", ""), "12/31/26");
    EXPECT_EQ(cfg->GetIntDefault("Hall.LastHallScene", 0), 1);
    // The default is the opposite of the stored value, so a key that was lost would show up here.
    EXPECT_FALSE(cfg->GetBoolDefault("Hall.isShowMetalSlug", true));
    EXPECT_EQ(cfg->GetStringDefault("Hall.OrderInfo"), R"([{"OrderId":"A=1;B"}])");
    EXPECT_EQ(cfg->GetStringDefault("Hall.AddresseeDetail"), "北京市/张三\n第二行\\");
    EXPECT_EQ(cfg->GetIntDefault("Public.ContactMaxCount", 0), -100);
    // Absent keys, and keys of another section, give the defaults.
    EXPECT_EQ(cfg->GetIntDefault("Hall.GuestLoginCount", 7), 7);
    EXPECT_TRUE(cfg->GetBoolDefault("Hall.isShowStreetFighter", true));
    EXPECT_EQ(cfg->GetStringDefault("Public.LastLoginDate", "none"), "none");
    // No temporary file may remain beside the config after a successful save.
    EXPECT_FALSE(fs::exists(path() + ".tmp"));
}

TEST_F(ConfigTest, AFileCutAnywhereReadsItsWholeLinesAndNothingElse) {
    ASSERT_TRUE(written()->Save());
    const std::string full = engine::FileUtils::getInstance()->getStringFromFile(path());
    // The uncut text is parsed once as the reference, which spares the test a second list of the
    // expected values.
    auto whole = core::make<runtime::Config>();
    whole->LoadFromString(full);
    const char* keys[] = {"Hall.LastLoginDate", "Hall.LastHallScene", "Hall.isShowMetalSlug",
                          "Hall.OrderInfo", "Hall.AddresseeDetail", "Public.ContactMaxCount"};
    // Runs up to and including the full size, so the last pass leaves the complete file on disk
    // for the check after the loop.
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        {
            // The inner block closes the stream, and so flushes it, before the Config below opens
            // the same file.
            std::ofstream out(path(), std::ios::binary | std::ios::trunc);
            out.write(full.data(), static_cast<std::streamsize>(cut));
        }
        auto cfg = core::make<runtime::Config>();
        cfg->SetSource(path());
        for (const char* key : keys) {
            // Each key is either absent or holds its full value, never a cut one.
            if (cfg->HasKey(key)) {
                EXPECT_EQ(cfg->GetStringDefault(key), whole->GetStringDefault(key)) << cut << " " << key;
            }
        }
    }
    auto cfg = core::make<runtime::Config>();
    cfg->SetSource(path());
    // Inside the loop an absent key is accepted, so a reader that found nothing would pass it;
    // this value proves that the complete file is read.
    EXPECT_EQ(cfg->GetIntDefault("Public.ContactMaxCount", 0), -100);
}

TEST_F(ConfigTest, GarbageAndMissingFilesReadAsFarAsValidOrEmpty) {
    struct Case {
        std::string text;
        const char* key;
        const char* expected;
    };
    // Reading stops at the first bad line: A before the garbage is kept, B after it is not. A
    // header without its bracket opens no section. The row with a NUL gives its length, 13,
    // because the text would otherwise end at the NUL. Spaces around key and value are trimmed,
    // and of two equal keys the later wins.
    const Case cases[] = {
        {"", "Hall.A", "default"},
        {"[Hall]\nA=1\n\x01\x02garbage\nB=2\n", "Hall.A", "1"},
        {"[Hall]\nA=1\n\x01\x02garbage\nB=2\n", "Hall.B", "default"},
        {"[Hall\nA=1\n", "Hall.A", "default"},
        {"[Hall]\nA=bad\\escape\n", "Hall.A", "default"},
        {std::string("[Hall]\nA=x\0y\n", 13), "Hall.A", "default"},
        {"; comment\n\n[Hall]\n A = spaced \n", "Hall.A", "spaced"},
        {"[Hall]\nA=1\nA=2\n", "Hall.A", "2"},
    };
    for (const Case& c : cases) {
        auto cfg = core::make<runtime::Config>();
        cfg->LoadFromString(c.text);
        EXPECT_EQ(cfg->GetStringDefault(c.key, "default"), c.expected) << c.text;
    }
    auto missing = core::make<runtime::Config>();
    missing->SetSource((h.dataDir() / "absent.ini").string());
    EXPECT_FALSE(missing->HasKey("Hall.A"));
}

// Values are given back exactly, whatever they hold; a key the file format
// cannot hold is refused instead of corrupting the lines after it.
TEST_F(ConfigTest, AwkwardValuesReadBackExactlyAndUnstorableKeysAreRefused) {
    // Length 11 takes in the literal's closing NUL too, so that value has one NUL in the middle
    // and one at its end. The last value is a backslash and an s, which must not come back as an
    // escape.
    const std::string values[] = {" padded ", "\ttab\t", std::string("nul\0inside", 11), "cr\r\n", "  ", "\\s"};
    auto cfg = core::make<runtime::Config>();
    cfg->SetSource(path());
    for (size_t i = 0; i < std::size(values); ++i) cfg->SetString("Hall.V" + std::to_string(i), values[i]);
    // A key without a dot belongs to no section; written after one, it would be read back as
    // Hall.Loose.
    cfg->SetString("Loose", "outside any section");  // set after a section exists
    // Each would break a line: an equals sign or line break in it, an empty name, a leading space,
    // or a start that reads as a header or comment. They are skipped singly, and the save still
    // succeeds.
    const char* refused[] = {"Hall.a=b", "Hall.", "Hall.line\nbreak", "Hall. lead", "Hall.[x", "Hall.;x", "Sec\r.x"};
    for (const char* key : refused) cfg->SetString(key, "v");
    ASSERT_TRUE(cfg->Save());

    auto back = core::make<runtime::Config>();
    back->SetSource(path());
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(back->GetStringDefault("Hall.V" + std::to_string(i), "absent"), values[i]) << i;
    EXPECT_EQ(back->GetStringDefault("Loose"), "outside any section");
    EXPECT_FALSE(back->HasKey("Hall.Loose"));
    for (const char* key : refused) EXPECT_FALSE(back->HasKey(key)) << key;
}

TEST_F(ConfigTest, SaveWithoutASourceOrWithNoPlaceToWriteFailsAndKeepsWhatWasRead) {
    EXPECT_FALSE(core::make<runtime::Config>()->Save());
    ASSERT_TRUE(written()->Save());
    // A source whose folder is taken by a regular file cannot be written.
    auto cfg = core::make<runtime::Config>();
    // The path treats config.ini, a regular file by now, as a folder, so the write has to fail.
    cfg->SetSource(path() + "/inside.ini");
    cfg->SetInt("Hall.LastHallScene", 0);
    EXPECT_FALSE(cfg->Save());
    // The failed save leaves the new value in memory, while the file written before still holds 1,
    // as the fresh reader below shows.
    EXPECT_EQ(cfg->GetIntDefault("Hall.LastHallScene", 7), 0);
    auto again = core::make<runtime::Config>();
    again->SetSource(path());
    EXPECT_EQ(again->GetIntDefault("Hall.LastHallScene", 7), 1);
}

}  // namespace
