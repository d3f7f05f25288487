/*
 * Checks the helpers that need no node tree: amounts and names cut for display, URL and key-value
 * text, splitting, reward lists, channel admission and file loading. Most tests walk a table of
 * inputs and expected results through one shared constant object, so they depend on no order among
 * themselves. The file tests use a fixture that points the process-wide file utilities at a
 * temporary folder and resets them afterwards. Bad input is part of the contract throughout: it
 * yields a skipped entry, an unchanged text or an empty result.
 */
#include "hall/common/GameClientLibUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/platform/FileUtils.h"

namespace hall {
namespace {

// Being const, it accepts only const methods, so sharing it between the tests carries no settings
// from one to the next.
const GameClientLibUtil util;

// The unit is -1 for a plain number, 0 for ten-thousands and 1 for hundred-millions.
struct WealthCase {
    int64_t amount;
    const char* text;
    int unit;
};

TEST(GameClientLibUtil, WealthUnitsAreCutNeverRounded) {
    // Below 100 units two decimals are kept, from 100 on just one: 123456 is 12.3456 and shows
    // 12.34, while 1234567 is 123.4567 and shows 123.4. Cutting keeps 99999999 at 9999.9; rounding
    // would show 10000.0 in the smaller unit.
    const WealthCase cases[] = {
        {0, "0", -1},
        {9999, "9999", -1},
        {10000, "1.00", 0},
        {12345, "1.23", 0},
        {123456, "12.34", 0},
        {1234567, "123.4", 0},
        {99999999, "9999.9", 0},
        {100000000, "1.00", 1},
        {1234567890, "12.34", 1},
        {1234567890123, "12345.6", 1},
        {-5, "-5", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(util.wealthConvertion(c.amount), (WealthText{c.text, c.unit})) << c.amount;
    }
}

TEST(GameClientLibUtil, WealthSecondFormRoundsToOneDecimal) {
    EXPECT_EQ(util.wealthConvertion2(12345), (WealthText{"1.2", 0}));
    // The unit is chosen from the amount before rounding, so 9999.9999 becomes 10000.0 and still
    // counts in ten-thousands.
    EXPECT_EQ(util.wealthConvertion2(99999999), (WealthText{"10000.0", 0}));
    EXPECT_EQ(util.wealthConvertion2(1250000000), (WealthText{"12.5", 1}));
    EXPECT_EQ(util.wealthConvertion2(42), (WealthText{"42", -1}));
}

struct ShortCase {
    const char* name;
    std::string text;
    std::string expected;
};

TEST(GameClientLibUtil, ShortNameCountsWideCharactersAsTwo) {
    // By default a text up to 12 wide stays whole. A wider one keeps characters while the width so
    // far is under 9, so a wide character may end at 10: eight letters and one Chinese character,
    // then the dots. Some literals are split after a \x escape because the escape would swallow
    // following letters such as a or b as hex digits.
    const ShortCase cases[] = {
        {"twelve ascii unchanged", "abcdefghijkl", "abcdefghijkl"},
        {"thirteen ascii cut to nine", "abcdefghijklm", "abcdefghi.."},
        {"seven chinese cut to five", "一二三四五六七", "一二三四五.."},
        {"six chinese fit", "一二三四五六", "一二三四五六"},
        {"full-width comma counts two", "ab，cdefghijk", "ab，cdefg.."},
        {"full-width bracket stays", "（一二三四五六）", "（一二三四.."},
        {"lone continuation bytes dropped", "\x80\x81" "abcdefghijklm", "abcdefghi.."},
        {"bytes 248 and up dropped", "\xF8" "abcdefghijklm\xFF", "abcdefghi.."},
        {"mixed crosses the cut", "abcdefgh一二三", "abcdefgh一.."},
        {"cut-off last character keeps its bytes", "一二三四五六\xE4\xB8", "一二三四五.."},
        {"empty text", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(util.getShortName(c.text), c.expected) << c.name;
    }
    EXPECT_FALSE(util.getShortName(std::nullopt).has_value());
    // The two numbers are the limit and the cut width: seven letters exceed 5, so two are kept.
    EXPECT_EQ(util.getShortName(std::string("abcdefg"), 5, 2), "ab..");
    // A text within the limit comes back as given, undecodable bytes and all.
    EXPECT_EQ(util.getShortName(std::string("a\x80" "b")), "a\x80" "b");
}

TEST(GameClientLibUtil, UrlEncodingIsTheFormSerialisation) {
    EXPECT_EQ(util.encodeUrl("a b&c"), "a+b%26c");
    EXPECT_EQ(util.encodeUrl("中"), "%E4%B8%AD");
    EXPECT_EQ(util.encodeUrl("A-z_0.9*~/+="), "A-z_0.9*%7E%2F%2B%3D");
    for (const char* text : {"a b&c", "中文 名字", "x=y&url=%", "100%"}) {
        EXPECT_EQ(util.decodeUrl(util.encodeUrl(text)), text);
    }
    // Malformed escapes stay as they are.
    EXPECT_EQ(util.decodeUrl("%4G%2"), "%4G%2");
    EXPECT_EQ(util.decodeUrl("%e4%b8%ad+x"), "中 x");
}

TEST(GameClientLibUtil, KeyValueTextSkipsWhatDoesNotFit) {
    struct Case {
        const char* text;
        KeyValueTable expected;
    };
    // The value under url is percent-decoded, while name=a%20b stays as written. A pair without a
    // key or a value is skipped, a repeated key keeps its last value, and a second equals sign
    // ends the value, so k=v=w gives v.
    const Case cases[] = {
        {"a=1&b=&url=x%3Dy", {{"a", "1"}, {"url", "x=y"}}},
        {"gameid=410", {{"gameid", "410"}}},
        {"&gameid=410&&roomid=7", {{"gameid", "410"}, {"roomid", "7"}}},
        {"k=v=w", {{"k", "v"}}},
        {"a=1&a=2", {{"a", "2"}}},
        {"=x&y", {}},
        {"name=a%20b", {{"name", "a%20b"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(util.parseKeyValueString(c.text), c.expected) << c.text;
    }
}

TEST(GameClientLibUtil, DigitsLeastSignificantFirst) {
    auto r = util.resolveNumber(305);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.digits, (std::vector<int>{5, 0, 3}));
    // digit() counts from 1, so digit(3) is the third entry, here the hundreds of 305.
    EXPECT_EQ(r.digit(3), 3);
    auto z = util.resolveNumber(0);
    EXPECT_EQ(z.count, 1);
    EXPECT_EQ(z.digits, (std::vector<int>{0}));
    // The fraction is dropped, not rounded: 98.7 is read as 98.
    EXPECT_EQ(util.resolveNumber(98.7).digits, (std::vector<int>{8, 9}));
}

TEST(GameClientLibUtil, SplitKeepsWhatTheFlagsAsk) {
    using V = std::vector<std::string>;
    // The third argument keeps empty pieces and the fourth keeps the separators as pieces of their
    // own. With just the fourth set, the empty end after the last comma is still left out.
    EXPECT_EQ(util.StringSplit("a  b", " "), (V{"a", "b"}));
    EXPECT_EQ(util.StringSplit("a  b", " ", true), (V{"a", "", "b"}));
    EXPECT_EQ(util.StringSplit("", " "), V{});
    EXPECT_EQ(util.StringSplit("a,b,", ",", false, true), (V{"a", ",", "b", ","}));
    // The separator is plain text, not a pattern.
    EXPECT_EQ(util.StringSplit("1.2.3", "."), (V{"1", "2", "3"}));
    EXPECT_EQ(util.StringSplit("a<br/>b", "<br/>"), (V{"a", "b"}));
    EXPECT_EQ(util.StringSplit("ab", ""), (V{"ab"}));
}

TEST(GameClientLibUtil, MailRewardsMergeItemsByIdAndOtherKindsByKind) {
    RewardList list;
    util.mailRewardConfig(list, 1, "i7.png", "item 7", false, 2, 7);
    util.mailRewardConfig(list, 2, "i9.png", "item 9", false, 2, 9);
    // The amount may arrive as text and is still added as a number: 2 + 3 makes 5 for item 9.
    util.mailRewardConfig(list, core::Value("3"), "i9.png", "item 9", false, 2, 9);
    util.mailRewardConfig(list, 100, "w.png", "wealth", true, 0, 0);
    // Kind 0 merges although the ids 0 and 5 differ. The amounts add up to 150, and the first
    // entry's name and picture stay.
    util.mailRewardConfig(list, 50, "w2.png", "other", false, 0, 5);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].wealth.toInt(), 1);
    EXPECT_EQ(list[1].id, 9);
    EXPECT_EQ(list[1].wealth.toInt(), 5);
    EXPECT_EQ(list[2].name, "wealth");
    EXPECT_EQ(list[2].img, "w.png");
    EXPECT_EQ(list[2].wealth.toInt(), 150);

    RewardList plain;
    util.rewardConfig(plain, core::Value("88"), "a.png", "gold");
    util.rewardConfig(plain, 88, "a.png", "gold", true);
    ASSERT_EQ(plain.size(), 2u);  // plain entries never merge
    EXPECT_FALSE(plain[0].type.has_value());
    EXPECT_TRUE(plain[1].ignoreImg);
}

TEST(GameClientLibUtil, ChannelAdmissionIsExact) {
    using core::Json;
    struct Case {
        Json channels;
        const char* appChannel;
        bool admitted;
    };
    // Names match whole, so huawei does not admit huawei_cps, and all works alone or inside a
    // list. A number is not compared as text: 7 does not admit the channel "7".
    const Case cases[] = {
        {"all", "huawei", true},
        {"huawei", "huawei", true},
        {"huawei", "huawei_cps", false},
        {Json::array({"xiaomi", "huawei"}), "huawei", true},
        {Json::array({"xiaomi", "all"}), "oppo", true},
        {Json::array(), "oppo", false},
        {Json(), "release", false},
        {Json(7), "7", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameClientLibUtil::isVaileAppChannel(c.channels, c.appChannel), c.admitted)
            << c.channels.dump() << " / " << c.appChannel;
}

class UtilFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's, so two tests of this fixture in one run do not
        // share files.
        dir = std::filesystem::temp_directory_path() /
              ("libutil_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        engine::theFileUtils().reset();
        engine::theFileUtils().setDefaultResourceRootPath(dir.string());
    }
    void TearDown() override {
        // The lookups are reset before the folder they point to is deleted.
        engine::theFileUtils().reset();
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir / name).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when a test reads it.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::filesystem::path dir;
};

TEST_F(UtilFiles, UnreadableJsonIsAnEmptyTable) {
    write("ok.json", R"({"a":[1,2]})");
    write("empty.json", "");
    write("bad.json", "{\"a\": [1,");
    EXPECT_EQ(util.readJsonToTable("ok.json")["a"].size(), 2u);
    for (const char* name : {"missing.json", "empty.json", "bad.json"}) {
        core::Json j = util.readJsonToTable(name);
        // A null Json also counts as empty(), so the object type is checked as well; callers can
        // look up keys in the result.
        EXPECT_TRUE(j.is_object() && j.empty()) << name;
    }
}

TEST_F(UtilFiles, XmlLoadsOrGivesAnEmptyDocument) {
    write("n.xml", "<notices><n id='1'>hi</n></notices>");
    write("bad.xml", "<notices><n>");
    EXPECT_STREQ(util.loadXml("n.xml")->child("notices").child("n").attribute("id").value(), "1");
    // pugixml can keep the nodes it parsed before an error, so this also checks that no half-read
    // tree is handed out.
    EXPECT_FALSE(util.loadXml("bad.xml")->first_child());
    EXPECT_FALSE(util.loadXml("none.xml")->first_child());
}

}  // namespace
}  // namespace hall
