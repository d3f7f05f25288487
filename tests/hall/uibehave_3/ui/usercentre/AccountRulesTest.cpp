// The account dialogs' input rules and the backpack's listing rules, as
// tables: the mobile number, the password change order, the nickname width,
// the 999-cell split, the time texts, the action by kind and the prize pages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/ui/usercentre/BackpackModel.h"

namespace {

namespace S = hall::ClientString;
using hall::backpack::Action;
using Error = std::optional<std::string_view>;

// The order is empty, then length, then digits, and only the first broken rule is reported. The
// row of eleven Chinese numerals shows that the length is counted in characters: it has 33 bytes
// in UTF-8 and still passes to the digit rule.
TEST(AccountRules, AMobileNumberBreaksItsFirstRuleInOrder) {
    const struct {
        const char* number;
        // No value means that the number is accepted; otherwise it is the text to show. The
        // comparison is by content, so the texts need not be the same object.
        Error error;
    } cases[] = {
        {"", S::STRING_USER_INFO_PHONE_EMPTY},
        {"1380013800", S::STRING_WRONG_MOBILE_NUMBER},      // 10 digits
        {"138001380001", S::STRING_WRONG_MOBILE_NUMBER},    // 12 digits
        {"1380013800a", S::STRING_MOBILE_NUMBER_MUST_INT},  // 11 with a letter
        {"138 0013800", S::STRING_MOBILE_NUMBER_MUST_INT},
        {"一二三四五六七八九十一", S::STRING_MOBILE_NUMBER_MUST_INT},  // 11 characters, not digits
        {"13800138000", std::nullopt},
        {"23800138000", std::nullopt},  // the first digit is not tested
    };
    // The streamed number names the failing row, as the loop goes on after a failed EXPECT.
    for (const auto& c : cases) EXPECT_EQ(hall::account::mobileNumberError(c.number), c.error) << c.number;
}

// The order is: the three fields filled in, new different from old, length, characters, and last
// the repetition. The row abc, abc, xyz breaks three rules, being the same as the old, too short
// and not repeated, and only the first is told. The length runs from 6 to 18 characters with both
// ends allowed. An underscore passes and a hyphen does not.
TEST(AccountRules, APasswordChangeBreaksItsFirstRuleInOrder) {
    const struct {
        const char *oldPwd, *newPwd, *again;
        // As in the number's table, no value stands for an accepted change.
        Error error;
    } cases[] = {
        {"", "abcdef", "abcdef", S::STRING_ENTER_OLD_PWD},
        {"old123", "", "abcdef", S::STRING_ENTER_NEW_PWD},
        {"old123", "abcdef", "", S::STRING_ENTER_NEW_PWD_AGAIN},
        {"abc", "abc", "xyz", S::STRING_NEW_OLD_PWD_MUST_NOT_SAME},  // before the length
        {"old123", "abcde", "abcde", S::STRING_PWD_LENGTH_RANGE},     // 5 characters
        {"old123", "abcdefghij123456789", "abcdefghij123456789", S::STRING_PWD_LENGTH_RANGE},  // 19
        {"old123", "abc-def", "abc-def", S::STRING_WRONG_PWD_CHAR},   // a hyphen
        {"old123", "密码abcd", "密码abcd", S::STRING_WRONG_PWD_CHAR},  // 6 characters with CJK
        {"old123", "abc123", "abc124", S::STRING_TWO_PWD_NOT_SAME},
        {"old123", "abc_12", "abc_12", std::nullopt},                 // 6 characters
        {"old123", "abcdefghij12345678", "abcdefghij12345678", std::nullopt},  // 18
    };
    // Names the row by its old and new password; the repetition is left out, so look it up in the
    // table.
    for (const auto& c : cases)
        EXPECT_EQ(hall::account::modifyPwdError(c.oldPwd, c.newPwd, c.again), c.error) << c.oldPwd << " -> " << c.newPwd;
}

// An ASCII character counts as one unit and a CJK character as two, so 7 CJK characters give 14
// and pass while 8 give 16. The row with a space has only 4 x 2 + 1 = 9 units, so its error comes
// from the space alone; a tab is refused the same way.
TEST(AccountRules, ANicknameIsAtMostFourteenUnitsWithoutSpaces) {
    const struct {
        const char* name;
        Error error;
    } cases[] = {
        {"深海猎手快乐鱼", std::nullopt},                    // 7 CJK: 14 units
        {"深海猎手快乐鱼儿", S::MODIFY_NICKNAME_ERR_TOO_LONG},  // 8 CJK: 16 units
        {"abcdefghijklmn", std::nullopt},                    // 14 ASCII
        {"abcdefghijklmno", S::MODIFY_NICKNAME_ERR_TOO_LONG},
        {"深海 猎手", S::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR},
        {"tab\tname", S::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR},
    };
    // Both errors share the message type with the other rules, so the caller shows whichever text
    // comes back.
    for (const auto& c : cases) EXPECT_EQ(hall::account::nicknameError(c.name), c.error) << c.name;
}

TEST(BackpackModel, ACountAbove999IsSplitIntoCellsAndTheEntryKeepsTheWholeCount) {
    // A horn (kind 1) with 2500, a cannon skin (kind 4) the user holds, and a
    // rename card with no record but listed anyway.
    const std::vector<hall::backpack::ItemIn> items = {
        {1, 1, 0, false, true, 2500, 0},
        {27, 2, 0, true, false, 0, 0},
        {41094, 4, 1, false, true, 1, 1800000000},
        {301, 3, 0, false, false, 0, 0},  // none held, not on the bag: not listed
    };
    // Three levels are checked: the items passed in, the entries listed from them, and the cells
    // drawn for the entries. An entry has one cell for every 999 begun, and at least one even with
    // a count of 0.
    const auto listing = hall::backpack::list(items);
    // Three of the four items: the last has neither a record nor the mark that lists it anyway.
    EXPECT_EQ(listing.listed, 3);
    // One cell for the skin, three for the horn and one for the rename card. Stops here on another
    // size, since the cells are indexed below.
    ASSERT_EQ(listing.cells.size(), 5u);
    // The skin first, then the map's order, each overflow cell after the one it continues.
    std::vector<std::pair<size_t, int64_t>> shown;
    // Pairs the index into items with the number on the cell, so one comparison covers both the
    // order and the split.
    for (const auto& c : listing.cells) shown.emplace_back(c.item, c.shownCount);
    // The horn's 2500 becomes 999 + 999 + 502. The card keeps its cell with a 0.
    EXPECT_EQ(shown, (std::vector<std::pair<size_t, int64_t>>{{2, 1}, {0, 999}, {0, 999}, {0, 502}, {1, 0}}));
    // cells[1] is the horn's first cell. Its number is capped at 999, but its entry leads to the
    // full count.
    EXPECT_EQ(listing.packageList[listing.cells[1].entry].itemNum, 2500) << "the first record holds the whole count";
    // The cells' order and the selection differ: the skin is drawn first, yet the horn is
    // selected.
    EXPECT_EQ(listing.selected, std::optional<size_t>(0)) << "the first listed entry in the map's order";
    // cells[0] is the skin; its entry carries the id, the count and the expiry through unchanged.
    EXPECT_EQ(listing.packageList[listing.cells[0].entry], (hall::backpack::Entry{41094, 1, 1800000000}));
}

// Fills the client's own template, so the expected texts follow it when its wording changes. It
// works on a copy. Both marks are three characters long and must be in the template: with find
// returning npos, replace would throw.
std::string daysAndHours(int64_t days, int64_t hours) {
    std::string text(S::STRING_PACKAGE_EXPIREDTIME_D);
    text.replace(text.find("$d$"), 3, std::to_string(days));
    text.replace(text.find("$h$"), 3, std::to_string(hours));
    return text;
}

// Any started hour counts as a whole one, and the hours are rounded before they are split into
// days. For 1 d 23 h 10 min, 169800 s come to 47.17 hours, rounded to 48, which reads 2 days 0
// hours and not 1 day 24 hours.
TEST(BackpackModel, TimeTextsRoundUpToWholeHours) {
    // A fixed time is passed in as now, so no result depends on the real clock.
    constexpr int64_t now = 1800000000, day = 86400, hour = 3600;
    const std::string expired(S::STRING_PACKAGE_EXPIREDTIME_O);
    // The edge lies at now itself: an expiry equal to now still reads 0 days 0 hours, and one
    // second earlier counts as expired. An expiry of 0 means expired for a timed item, but no time
    // text at all when countType is 0.
    const struct {
        int64_t expiry, countType;
        std::optional<std::string> shown;
    } cases[] = {
        {now + day + 23 * hour + 600, 1, daysAndHours(2, 0)},  // 1 d 23 h 10 min
        {now + 3 * day, 1, daysAndHours(3, 0)},
        {now + 5 * hour + 1, 1, daysAndHours(0, 6)},
        {now, 1, daysAndHours(0, 0)},
        {now - 1, 1, expired},
        {0, 1, expired},  // a timed item with no time at all
        {0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto t = hall::backpack::timeText(c.expiry, now, c.countType);
        EXPECT_EQ(t.text, c.shown) << c.expiry - now;
        // The cell shows either the time or the number, so showNum must be the opposite of having
        // a text.
        EXPECT_EQ(t.showNum, !c.shown.has_value()) << c.expiry - now;
    }
}

// Three families show in the table. Kinds 1, 2 and 5 go by the count; kind 3 also by whether it
// can be presented; kinds 4, 6 and 7 by being held, in time and worn. The time comes before the
// wearing: a skin that is worn but has run out gives Renew, not Unequip. An unknown kind gives
// None even with a count of 5.
TEST(BackpackModel, TheActionFollowsTheKindTheCountAndTheTime) {
    constexpr int64_t now = 1800000000;
    const struct {
        const char* what;
        // The values stand in the order kind, count, expiry, now, count type, presentable, worn.
        hall::backpack::ActionIn in;
        Action action;
    } cases[] = {
        {"horn held", {1, 3, 0, now, 0, false, false}, Action::Use},
        {"horn none", {1, 0, 0, now, 0, false, false}, Action::Get},
        {"rename card none", {2, 0, 0, now, 0, false, false}, Action::Get},
        {"game item presentable", {3, 2, 0, now, 0, true, false}, Action::Present},
        {"game item not presentable", {3, 2, 0, now, 0, false, false}, Action::Get},
        {"timed skin in time", {4, 1, now + 60, now, 1, false, false}, Action::Equip},
        {"timed skin in time, worn", {4, 1, now + 60, now, 1, false, true}, Action::Unequip},
        {"timed skin run out", {4, 1, now - 60, now, 1, false, true}, Action::Renew},
        {"skin not held", {4, 0, 0, now, 1, false, false}, Action::Renew},
        {"red packets held", {5, 4, 0, now, 0, false, false}, Action::Use},
        {"timed head frame in time", {6, 1, now + 60, now, 1, false, false}, Action::Equip},
        {"permanent head frame held once", {6, 1, 0, now, 0, false, false}, Action::Equip},
        {"permanent head frame held twice, worn", {7, 2, 0, now, 0, false, true}, Action::Unequip},
        {"head frame not held", {7, 0, 0, now, 0, false, false}, Action::Renew},
        {"unknown kind", {9, 5, 0, now, 0, false, false}, Action::None},
    };
    for (const auto& c : cases) EXPECT_EQ(hall::backpack::actionFor(c.in), c.action) << c.what;
}

// A page that is begun counts as a page. 40 prizes fill two pages exactly, the 41st starts a
// third, and no prizes give no page rather than an empty first one.
TEST(BackpackModel, PrizePagesOfTwentyRoundUp) {
    const std::pair<int64_t, int64_t> cases[] = {{0, 0}, {1, 1}, {20, 1}, {40, 2}, {41, 3}};
    for (auto [total, pages] : cases) EXPECT_EQ(hall::backpack::totalPages(total), pages) << total;
}

}  // namespace
