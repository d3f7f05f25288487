// The match screens' rules: the row order, the fee, date and condition texts,
// the sign picture, the reward detail, and the count-down bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/Clock.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/ui/gamebox/MatchTexts.h"

namespace {

namespace C = hall::HallConstants;
namespace S = hall::ClientString;
using hall::match::SortKey;

TEST(MatchOrder, RowsSortByKeyThenSignUpThenStartTime) {
    // The fourth fields run 1 to 5, so the first three expectations agree with them; each is meant
    // to be settled by an earlier field, here the stage.
    const SortKey signing{5, C::MATCH_STATUS_STAGE_ACCEPTSIGN, 0, 1};
    const SortKey notOpen{5, C::MATCH_STATUS_STAGE_NOTOPEN, 100, 2};
    const SortKey timed{5, C::MATCH_STATUS_STAGE_NOTOPEN, 200, 3};
    const SortKey untimed{5, C::MATCH_STATUS_STAGE_NOTOPEN, 0, 4};
    // Its fourth value, 5, is the largest of the rows and it still has to come first, so -1
    // against 5 in the first field outranks what follows.
    const SortKey plazaSigned{-1, C::MATCH_STATUS_STAGE_MATCHING, 0, 5};
    EXPECT_TRUE(hall::match::rowBefore(signing, notOpen)) << "sign-up first whatever the start times";
    // A start of 0 means no start time. Plain ascending order would put 0 before 200, so rowBefore
    // has to treat 0 as last.
    EXPECT_TRUE(hall::match::rowBefore(timed, untimed)) << "a start time before none";
    EXPECT_TRUE(hall::match::rowBefore(notOpen, timed)) << "the earlier start first";
    EXPECT_TRUE(hall::match::rowBefore(plazaSigned, signing)) << "a room the plaza reported comes first";
}

TEST(MatchOrder, TheOrderIsAStrictWeakOrderingOverRandomRows) {
    // The fixed seed gives the same 60 rows in each run, so a failing triple can be reproduced.
    std::mt19937 rng(7);
    const int64_t stages[] = {0, 1, 2, 3, 4, 256};
    std::vector<SortKey> rows;
    // The value ranges are small on purpose of ties: the first field is -1 to 1, the start is
    // -100, 0, 100 or 200, and the last is 0 to 19. Without equal fields the equivalence check
    // below would have little to test. A start of 0 or below is covered too.
    for (int i = 0; i < 60; ++i)
        rows.push_back({static_cast<int64_t>(rng() % 3) - 1, stages[rng() % 6], static_cast<int64_t>(rng() % 4) * 100 - 100,
                        static_cast<int64_t>(rng() % 20)});
    auto less = hall::match::rowBefore;
    for (const auto& a : rows) {
        EXPECT_FALSE(less(a, a));
        for (const auto& b : rows) {
            EXPECT_FALSE(less(a, b) && less(b, a));
            for (const auto& c : rows) {
                EXPECT_FALSE(less(a, b) && less(b, c) && !less(a, c)) << "transitive";
                // Two rows are equivalent when neither comes before the other. If a equals b and b
                // equals c in this sense, a and c must be equivalent as well, or sorted groups
                // would have no clear bounds.
                const bool ab = !less(a, b) && !less(b, a), bc = !less(b, c) && !less(c, b);
                EXPECT_FALSE(ab && bc && (less(a, c) || less(c, a))) << "equivalence is transitive";
            }
        }
    }
    // std::sort has undefined behaviour with a comparison that breaks the rules checked above,
    // which is why the triples are tried first.
    std::sort(rows.begin(), rows.end(), less);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), less));
}

TEST(MatchTexts, FeeByTypeAndValue) {
    struct Case {
        int64_t type, value, count;
        // The name of the fee item; it stays empty for fee types that have none.
        std::optional<std::string> item;
        std::string text;
    };
    const std::string free(S::STRING_MATCH_FREE);
    // A value of 0 reads as free for wealth, item and diamond fees. An item fee prints its count,
    // so value 2001 with count 3 gives "3", the measure word and the item name. The continue type
    // ignores its value of 9, and the unknown type 99 reads as free even with value 5.
    const Case cases[] = {
        {C::MATCH_FEE_TYPE_WEALTH, 500, 0, {}, "500" + std::string(S::STRING_SCORE_TYPE_WEALTH)},
        {C::MATCH_FEE_TYPE_WEALTH, 0, 0, {}, free},
        {C::MATCH_FEE_TYPE_ITEM, 2001, 3, "门票", "3" + std::string(S::STRING_CHN_GE) + "门票"},
        {C::MATCH_FEE_TYPE_ITEM, 0, 3, "门票", free},
        {C::MATCH_FEE_TYPE_UNACCEPT, 0, 0, {}, std::string(S::STRING_MATCH_FEE_TYPE_UNACCEPT)},
        {C::MATCH_FEE_TYPE_CONTINUE, 9, 0, {}, std::string(S::STRING_MATCH_FEE_TYPE_CONTINUE)},
        {C::MATCH_FEE_TYPE_DIAMOND, 20, 0, {}, "20" + std::string(S::STRING_SCORE_TYPE_DIAMOND)},
        {C::MATCH_FEE_TYPE_DIAMOND, 0, 0, {}, free},
        {99, 5, 0, {}, free},
    };
    for (const auto& c : cases) EXPECT_EQ(hall::match::feeText(c.type, c.value, c.count, c.item), c.text) << c.type << "/" << c.value;
}

TEST(MatchTexts, DateAndConditionByStartEndStageAndMode) {
    const int64_t start = 1767258000;  // a fixed instant; its local day is "today" below
    // Today is made with the same local formatter the cases use, so the test does not depend on
    // the machine's time zone or on the real date.
    const std::string today = core::Clock::localText(start, "%m月%d日");
    struct Case {
        std::optional<int64_t> s, e;
        int64_t stage, mode;
        std::optional<std::string> date;
    };
    // A known start decides first: the same day gives the word for today, and 3 * 86400 seconds
    // later gives that day's date. Without a start, stage and mode decide, and an end time turns
    // the accept-sign case from all day into the sign-up text. Stage 77 is unknown and gives no
    // value, which differs from an empty text.
    const Case cases[] = {
        {start, {}, C::MATCH_STATUS_STAGE_NOTOPEN, 0, "今天"},
        {start + 86400 * 3, {}, C::MATCH_STATUS_STAGE_NOTOPEN, 0, core::Clock::localText(start + 86400 * 3, "%m月%d日")},
        {{}, {}, C::MATCH_STATUS_STAGE_MATCHING, C::MATCH_MODE_LOOP, "全天"},
        {{}, {}, C::MATCH_STATUS_STAGE_ACCEPTSIGN, 0, "全天"},
        {{}, {}, C::MATCH_STATUS_STAGE_MATCHING, C::MATCH_MODE_NORMAL, std::string(S::STRING_MATCH_MATCHING)},
        {{}, start, C::MATCH_STATUS_STAGE_ACCEPTSIGN, 0, std::string(S::STRING_MATCH_ACCEPT_SIGN)},
        {{}, {}, C::MATCH_STATUS_PAUSED, 0, std::string(S::STRING_MATCH_PAUSED)},
        {{}, {}, 77, 0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(hall::match::dateText(c.s, c.e, c.stage, c.mode, today), c.date) << c.stage;
    EXPECT_EQ(hall::match::conditionText(C::MATCH_SIGN_MODE_MATCHERS, 20, start), "满20人开赛");
    // The count of 20 is passed here too but must not show: a timed match prints just its start as
    // hours and minutes.
    EXPECT_EQ(hall::match::conditionText(C::MATCH_SIGN_MODE_TIMECTRL, 20, start), core::Clock::localText(start, "%H:%M"));
    EXPECT_EQ(hall::match::conditionText(C::MATCH_SIGN_MODE_NONE, 0, std::nullopt), "");
}

TEST(MatchTexts, SignPictureByStageModeAndState) {
    using hall::match::SignImage;
    // The last argument says whether the user has signed up. It changes the picture while sign-up
    // is open; a match that is not open yet shows Sign even with true.
    EXPECT_EQ(hall::match::signImage(C::MATCH_STATUS_STAGE_ACCEPTSIGN, 0, true), SignImage::Signed);
    EXPECT_EQ(hall::match::signImage(C::MATCH_STATUS_STAGE_ACCEPTSIGN, 0, false), SignImage::Sign);
    EXPECT_EQ(hall::match::signImage(C::MATCH_STATUS_STAGE_MATCHING, C::MATCH_MODE_LOOP, true), SignImage::Signed);
    // With the same stage and the same true flag, the mode alone separates Running from the Signed
    // of a looping match.
    EXPECT_EQ(hall::match::signImage(C::MATCH_STATUS_STAGE_MATCHING, C::MATCH_MODE_NORMAL, true), SignImage::Running);
    EXPECT_EQ(hall::match::signImage(C::MATCH_STATUS_STAGE_NOTOPEN, 0, true), SignImage::Sign);
}

TEST(MatchTexts, RewardDetailRowsAndTags) {
    // The stub reports one picture as present, so the test needs no files. It says no to the
    // wealth, ticket and diamond pictures, yet their icons are expected, so these tags must not
    // depend on the check.
    auto exists = [](const std::string& f) { return f == "images/addin/package/card7.png"; };
    // Lines split into rows, and the blank line makes none, so four lines give three rows. In each
    // row the first word is the rank and the others are rewards; the double space after the second
    // rank yields an empty word.
    const auto rows = hall::match::parseRewardDetail("1 5000<wealth> 2<ticket>\n\n2  3000<wealth>\n3 3<card7> 4<box9> 5<a_b> 6<> 7<diamond>", exists);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].rank, "1");
    ASSERT_EQ(rows[0].rewards.size(), 2u);
    EXPECT_EQ(rows[0].rewards[0].text, "5000");
    EXPECT_EQ(rows[0].rewards[0].icon, "images/Misc3/wealth_img.png");
    EXPECT_EQ(rows[0].rewards[1].icon, "images/Misc3/ticket_img.png");
    ASSERT_EQ(rows[1].rewards.size(), 1u) << "an empty word is skipped";
    EXPECT_EQ(rows[1].rewards[0].text, "3000");
    const auto& r = rows[2].rewards;
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].text, "3");
    EXPECT_EQ(r[0].icon, "images/addin/package/card7.png");
    // No picture exists for box9, so the text gets the general reward word and the icon stays
    // empty, while card7 keeps a bare "3" beside its picture.
    EXPECT_EQ(r[1].text, "4" + std::string(S::STRING_SCORE_TYPE_REWARD));
    EXPECT_EQ(r[1].icon, "");
    EXPECT_EQ(r[2].text, "5<a_b>") << "an underscore is no tag";
    EXPECT_EQ(r[2].icon, "");
    // An empty tag is cut off and leaves the bare number, without the reward word.
    EXPECT_EQ(r[3].text, "6");
    EXPECT_EQ(r[4].icon, "images/Misc3/diamond_img.png");
}

TEST(MatchTimer, TextAndSnapping) {
    // Minutes and seconds are joined by a dot: 75 is 1 * 60 + 15, so "01.15". Negative times clamp
    // to zero, and minutes may outgrow two digits, as 6000 / 60 = 100 shows.
    const std::pair<int64_t, const char*> texts[] = {{-5, "00.00"}, {0, "00.00"}, {59, "00.59"}, {75, "01.15"}, {6000, "100.00"}};
    for (const auto& [r, t] : texts) EXPECT_EQ(hall::match::timerText(r), t) << r;
    const engine::Size screen{1364, 768}, bubble{120, 120};
    struct Case {
        engine::Vec2 at, to;
    };
    // The bubble is 120 wide and high, so the far edges are 1364 - 120 = 1244 and 768 - 120 = 648.
    // One coordinate moves to an edge and the other is kept. The exact centre ties between two
    // edges at distance 384 and goes to y = 0.
    const Case cases[] = {
        {{1364 * 0.9, 384}, {1364 - 120, 384}},
        {{682, 768 * 0.95}, {682, 768 - 120}},
        {{682, 384}, {682, 0}},
        {{50, 300}, {0, 300}},
    };
    for (const auto& c : cases) {
        const auto p = hall::match::snapToEdge(c.at, screen, bubble);
        EXPECT_DOUBLE_EQ(p.x, c.to.x);
        EXPECT_DOUBLE_EQ(p.y, c.to.y);
    }
}

}  // namespace
