// The horn dialog and the marquee: the send rules in their order, the log
// rows, the waiting for the plaza's horn update, and the marquee's timing
// on the manual clock with hostile texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../HallAppStage.h"
#include "core/Text.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/core/HornRules.h"
#include "hall/uibehave_3/ui/social/PlazaMessageLayer.h"
#include "hall/uibehave_3/ui/social/TrumpetLayer.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/UserItem.h"

namespace {

using hall::test::HallAppStage;
namespace horn = hall::horn;
namespace S = hall::ClientString;
namespace E = hall::HallEventType;
// In these tests a player's horn broadcast is the item-use message type. The type matters later:
// the dialog lists a repeated system text once and leaves it unbroken, while player texts repeat
// and long ones are split.
constexpr int kSystem = runtime::MSG_TYPE_SYSTEM, kPlayer = runtime::MSG_TYPE_ITEM_USE;
constexpr int kScroller = runtime::MSG_FLAG_SHOW_SCROLLER;

// The character takes three bytes in UTF-8 but counts as two units in core::lengthUnits, so
// cjk(46) is 138 bytes and 92 units. Sizes and offsets from std::string are bytes, not characters.
std::string cjk(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += "喇";
    return s;
}

// The dialog and the marquee are both driven through this one event, with its values in the order
// type, flag, text.
void plazaMessage(int type, int flag, const std::string& text) {
    hall::theHallEventMgr->sendUiHandler(E::EVENT_PLAZA_MESSAGE, {core::Value(type), core::Value(flag), core::Value(text)});
}

// An empty optional removes the item altogether, which is a different state from holding it with
// count 0. An open dialog is told separately through EVENT_ITEM_UPDATE.
void holdHorns(std::optional<int64_t> count) {
    if (!count) {
        runtime::theMyself->removeItem(hall::HallConstants::ITEM_BIG_HORN);
        return;
    }
    auto item = core::make<runtime::UserItem>();
    item->id = hall::HallConstants::ITEM_BIG_HORN;
    item->count = *count;
    runtime::theMyself->setItem(item);
}

TEST(HornRules, TheLabelAndTheFirstSendRuleThatApplies) {
    // A missing item and a count of 0 read the same, and counts above 99 are shown as 99.
    EXPECT_EQ(horn::hornLabel(std::nullopt), ".0/");
    EXPECT_EQ(horn::hornLabel(0), ".0/");
    EXPECT_EQ(horn::hornLabel(7), ".7/");
    EXPECT_EQ(horn::hornLabel(99), ".99/");
    EXPECT_EQ(horn::hornLabel(120), ".99/");
    using R = horn::SendRule;
    struct Case {
        std::optional<int64_t> horns;
        std::string text;
        std::optional<std::string> last;
        R rule;
    };
    // Several rows satisfy more than one rule, which is what fixes the order: no horn beats same
    // text, and same text beats empty. An empty optional for the last text means nothing was sent
    // yet, so an empty box then gives EMPTY rather than SAME_TEXT.
    const Case cases[] = {
        {std::nullopt, "hi", std::nullopt, R::NO_HORN},
        {0, "hi", "hi", R::NO_HORN},  // no horn comes before everything
        {3, "hi", "hi", R::SAME_TEXT},
        {3, cjk(46), std::nullopt, R::TOO_LONG},  // 92 units
        {3, cjk(45) + "a", std::nullopt, R::CONFIRM},  // 91 units
        {3, "", std::nullopt, R::EMPTY},
        {3, "", "", R::SAME_TEXT},  // after a completed send the empty box equals the cleared text
        {3, "hi", "", R::CONFIRM},
    };
    for (const auto& c : cases) EXPECT_EQ(horn::sendRule(c.horns, c.text, c.last), c.rule) << c.text;
    // These pin the units behind the two length rows above: 45 * 2 + 1 = 91 is still accepted, 46
    // * 2 = 92 is too long.
    EXPECT_EQ(core::lengthUnits(cjk(45) + "a"), 91);
    EXPECT_EQ(core::lengthUnits(cjk(46)), 92);
}

TEST(HornRules, LineCountsAndTheMiddleBreakOnACharacterBoundary) {
    // The count is the width divided by the line width, rounded up: exactly 100 still fits one
    // line, 101 needs two.
    EXPECT_EQ(horn::lineCount(99, 100), 1);
    EXPECT_EQ(horn::lineCount(100, 100), 1);
    EXPECT_EQ(horn::lineCount(101, 100), 2);
    EXPECT_EQ(horn::lineCount(300, 100), 3);
    // The expected head stays just under half of the units: 35 characters are 70 of 142 units, and
    // "a" is 1 of 4. The substr checks would fail if the break fell inside a three-byte character.
    const std::string broken = horn::breakAtMiddle(cjk(71));
    const size_t at = broken.find('\n');
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(broken.find('\n', at + 1), std::string::npos) << "one break";
    EXPECT_EQ(broken.substr(0, at), cjk(35));
    EXPECT_EQ(broken.substr(at + 1), cjk(36));
    EXPECT_EQ(horn::breakAtMiddle("abcd"), "a\nbcd");
    EXPECT_DOUBLE_EQ(horn::marqueeSeconds(10, 10, 180), 0.6 + 1.5 + 2.0);
}

// ---- the horn dialog ----

struct HornStage {
    // Declared before the dialog, so the dialog reference is released first and the stage is torn
    // down after it.
    HallAppStage s;
    core::RefPtr<hall::PlazaMessageLayer> dialog;
    // Kept apart from construction so that a test can fill the log or set the horns before the
    // dialog is created.
    void open() {
        dialog = hall::PlazaMessageLayer::create();
        s.scene()->addChild(dialog);
        s.advance(0.3);
    }
    void type(const std::string& text) { dialog->editBox()->setText(text); }
    // The count is cumulative over the life of the stage, so a second send is expected to read 2,
    // not 1.
    size_t sends() { return s.runtime().backend().requestsNamed("SendSpeakOverAll").size(); }
    runtime::MessageBoxLayer* box() { return s.runtime().topMessageBox(); }
};

TEST(PlazaMessageLayer, TheLogShowsItsLastTwentyEntriesAndSystemTextsOnlyOnce) {
    struct Case {
        size_t logged;
        size_t first, rows;
    };
    // With 25 entries the first row is 25 - 20 + 1 = 6; with exactly 20 nothing is cut. The empty
    // case runs last and needs the log to start empty on a new stage.
    for (const Case c : {Case{25, 6, 20}, Case{20, 1, 20}, Case{0, 0, 0}}) {
        HornStage h;
        auto& log = *hall::theHallDataMgr->plazaMessageLog;
        // Entries go straight into the log, without the message event, so the row limit is tested
        // on its own as the dialog opens.
        for (size_t i = 1; i <= c.logged; ++i) log.push_back({{"msgType", kPlayer}, {"context", "m" + std::to_string(i)}});
        h.open();
        const auto rows = h.dialog->rowTexts();
        ASSERT_EQ(rows.size(), c.rows) << c.logged;
        if (!rows.empty()) {
            EXPECT_EQ(rows.front(), "m" + std::to_string(c.first));
        }
    }
    HornStage h;
    h.open();
    plazaMessage(kSystem, kScroller, "维护通知");
    plazaMessage(kSystem, kScroller, "维护通知");
    plazaMessage(kPlayer, kScroller, "hello");
    plazaMessage(kPlayer, kScroller, "hello");
    plazaMessage(kPlayer, 0, "not for the scroller");
    EXPECT_EQ(h.dialog->rowTexts(), (std::vector<std::string>{"维护通知", "hello", "hello"}));
    // At 142 units this text is well past what the send rule allows, yet it is still listed. The
    // two messages become rows 3 and 4, after the three rows checked above.
    plazaMessage(kPlayer, kScroller, cjk(71));
    plazaMessage(kSystem, kScroller, cjk(71));
    const auto rows = h.dialog->rowTexts();
    EXPECT_NE(rows[3].find('\n'), std::string::npos) << "a long broadcast is broken";
    EXPECT_EQ(rows[4].find('\n'), std::string::npos) << "a system message is not";
}

TEST(PlazaMessageLayer, WithoutAHornSendOffersTheShopAndNothingIsSent) {
    HornStage h;
    holdHorns(std::nullopt);
    h.open();
    EXPECT_EQ(h.s.text("horn_count"), ".0/");
    h.type("hi");
    // The tap goes through the button in the scene, so it also covers the button's wiring; later
    // tests call the click handler directly.
    ASSERT_TRUE(h.s.tap("send_out_btn"));
    ASSERT_NE(h.box(), nullptr);
    EXPECT_EQ(h.box()->getText(), S::STRING_PLAZA_MESSAGE_NO_HORN);
    EXPECT_EQ(h.sends(), 0u);
}

TEST(PlazaMessageLayer, ASendWaitsForTheHornUpdateAndTheSameTextIsNotSentTwice) {
    HornStage h;
    holdHorns(120);
    h.open();
    EXPECT_EQ(h.s.text("horn_count"), ".99/");
    h.type("大家好");
    ASSERT_TRUE(h.s.tap("send_out_btn"));
    ASSERT_NE(h.box(), nullptr);
    // The request goes out when the box is answered with OK, not on the click itself.
    h.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    EXPECT_EQ(h.sends(), 1u);
    EXPECT_TRUE(h.dialog->isWaiting());
    h.s.runtime().deliver();
    // The text is still in the box and no horn update has come yet, so this click must open no
    // confirmation.
    h.dialog->onSendOutBtnClick();
    EXPECT_EQ(h.box(), nullptr) << "the same text again: no box";
    EXPECT_EQ(h.sends(), 1u);
    // The plaza took the last horn.
    holdHorns(std::nullopt);
    // The event carries the item's id. It ends the waiting, refreshes the label from the item now
    // missing, and clears the edit box.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_ITEM_UPDATE, {core::Value(hall::HallConstants::ITEM_BIG_HORN)});
    EXPECT_FALSE(h.dialog->isWaiting());
    EXPECT_EQ(h.s.text("horn_count"), ".0/");
    EXPECT_EQ(h.dialog->editBox()->getText(), "");
}

TEST(PlazaMessageLayer, ARefusedBroadcastStopsTheWaitingAfterTheTimeOutAndMayBeSentAgain) {
    HornStage h;
    holdHorns(3);
    h.open();
    h.type("<script>&");
    h.dialog->onSendOutBtnClick();
    h.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    ASSERT_TRUE(h.dialog->isWaiting());
    // The two steps bracket the limit: half a second before it the dialog still waits, and after
    // one more second it is half a second past.
    h.s.advance(horn::kSendTimeoutSeconds - 0.5);
    EXPECT_TRUE(h.dialog->isWaiting());
    h.s.advance(1);
    EXPECT_FALSE(h.dialog->isWaiting());
    // Nothing is typed again here. The confirmation can open only because the time-out left the
    // text in the box; an empty box would give a toast instead.
    h.dialog->onSendOutBtnClick();
    ASSERT_NE(h.box(), nullptr) << "the repeat rule was cleared";
    h.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    EXPECT_EQ(h.sends(), 2u);
}

TEST(PlazaMessageLayer, TooLongAndEmptyTextsToastAndStayInTheBox) {
    struct Case {
        std::string text;
        std::string_view toast;
    };
    for (const Case& c : {Case{cjk(46), S::STRING_PLAZA_MESSAGE_STRING_LEN_LONG}, Case{"", S::STRING_PLAZA_MESSAGE_MSG_EMPTY}}) {
        HornStage h;
        holdHorns(3);
        h.open();
        h.type(c.text);
        h.dialog->onSendOutBtnClick();
        // A toast that was never set reads as empty text, so the check fails with a readable
        // difference instead of reading an empty optional.
        EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), c.toast);
        EXPECT_EQ(h.box(), nullptr);
        EXPECT_EQ(h.dialog->editBox()->getText(), c.text);
    }
}

// ---- the marquee ----

struct MarqueeStage {
    HallAppStage s;
    // Members are initialized in declaration order, so the stage already exists when the banner is
    // created.
    core::RefPtr<hall::TrumpetLayer> banner = hall::TrumpetLayer::create();
    MarqueeStage() {
        s.scene()->addChild(banner);
        s.tick();
    }
    // The panel holds one node per message with the rich text inside it, hence the two levels.
    // Children of other kinds are skipped by the cast.
    std::vector<std::string> shownTexts() {
        std::vector<std::string> out;
        for (const auto& node : banner->showPanel()->getChildren())
            for (const auto& child : node->getChildren())
                if (auto* rich = dynamic_cast<engine::ui::RichText*>(child.get())) out.push_back(rich->getVisibleText());
        return out;
    }
    // How long the message now shown takes, by its own position and width.
    double cycleOfNewest() {
        // Needs a message on the panel whose first child is the rich text; with an empty panel,
        // back() is undefined. The result depends on positions, so it is read soon after the
        // message appears.
        const auto& nodes = banner->showPanel()->getChildren();
        auto* rich = dynamic_cast<engine::ui::RichText*>(nodes.back()->getChildren().front().get());
        return horn::marqueeSeconds(nodes.back()->getPositionX(), rich->getPositionX(), rich->getLaidOutSize().width);
    }
};

TEST(TrumpetLayer, MessagesPlayInArrivalOrderEachForItsWholeCycle) {
    MarqueeStage m;
    plazaMessage(kPlayer, kScroller, "first");
    plazaMessage(kSystem, kScroller, "second message is longer");
    plazaMessage(kPlayer, kScroller, "third");
    EXPECT_TRUE(m.banner->isPlaying());
    // The first message starts at once and leaves the queue, so two of the three remain. Shown
    // texts carry a space on either side.
    EXPECT_EQ(m.banner->queued(), 2u);
    EXPECT_EQ(m.shownTexts(), std::vector<std::string>{" first "});
    const double first = m.cycleOfNewest();
    // This stops 0.1 seconds before the first message ends; the next step lands 0.1 seconds after
    // it, when the second has begun.
    m.s.advance(first - 0.1);
    EXPECT_EQ(m.shownTexts().size(), 1u) << "still leaving";
    m.s.advance(0.2);
    EXPECT_EQ(m.shownTexts().back(), " second message is longer ");
    const double second = m.cycleOfNewest();
    EXPECT_GT(second, first);
    // The second message is already about 0.1 seconds in, so a full cycle from here passes its end
    // by the same margin.
    m.s.advance(second);
    EXPECT_EQ(m.shownTexts().back(), " third ");
    m.s.advance(m.cycleOfNewest() + 0.1);
    EXPECT_TRUE(m.shownTexts().empty()) << "the area is empty after the last message";
    EXPECT_FALSE(m.banner->isPlaying());
    const auto& log = *hall::theHallDataMgr->plazaMessageLog;
    ASSERT_EQ(log.size(), 3u);
    // The log keeps the text as it arrived, without the spaces added for display.
    EXPECT_EQ(log[1]["context"], "second message is longer");
    EXPECT_EQ(log[1]["msgType"], kSystem);
}

TEST(TrumpetLayer, HostileTextsShowAsTypedAndMessagesForNoScrollerAreDropped) {
    MarqueeStage m;
    // Without the scroller flag a message is neither played nor logged.
    plazaMessage(kPlayer, 0, "not for the scroller");
    EXPECT_FALSE(m.banner->isPlaying());
    EXPECT_TRUE(hall::theHallDataMgr->plazaMessageLog->empty());
    const std::string hostile = "<font color='#FF0000'>x</font> & \"quoted\" <img src='a.png'/>";
    plazaMessage(kPlayer, kScroller, hostile);
    // The tags must come out as visible characters; if they were parsed as markup, the visible
    // text would lack them.
    EXPECT_EQ(m.shownTexts(), std::vector<std::string>{" " + hostile + " "});
    m.s.advance(m.cycleOfNewest() + 0.1);
    plazaMessage(kPlayer, kScroller, "next");
    EXPECT_EQ(m.shownTexts().back(), " next ") << "the marquee goes on";
}

TEST(TrumpetLayer, TheLogIsCappedAndFillsWhileTheBannerIsHidden) {
    MarqueeStage m;
    m.banner->setVisible(false);
    // The clock does not move in this loop, so no message finishes: one has left the queue and
    // kLogCap + 4 wait. The log stops at its cap while the queue goes beyond it, and identical
    // system texts count in both.
    for (size_t i = 0; i < horn::kLogCap + 5; ++i) plazaMessage(kSystem, kScroller, "rotation");
    const auto& log = *hall::theHallDataMgr->plazaMessageLog;
    EXPECT_EQ(log.size(), horn::kLogCap);
    EXPECT_EQ(m.banner->queued(), horn::kLogCap + 4) << "a repeated system message is queued again";
}

TEST(TrumpetLayer, ATapOnTheBannerOpensTheHornDialog) {
    for (const char* target : {"edit_btn", "showPanel"}) {
        // A new stage for either target, so a dialog opened by the first tap cannot satisfy the
        // second check.
        MarqueeStage m;
        ASSERT_TRUE(m.s.tap(target));
        bool open = false;
        for (const auto& child : m.s.scene()->getChildren())
            open = open || dynamic_cast<hall::PlazaMessageLayer*>(child.get());
        EXPECT_TRUE(open) << target;
    }
}

}  // namespace
