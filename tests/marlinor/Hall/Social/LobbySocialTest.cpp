// The lobby's mail, horn and sign-in dialogs driven as a player would: the
// unread count in its three places, a refused list, receive-all and
// delete-all answers, a receive answer for another detail; the banner's
// queue, the horn dialog's log, length rule, count and a markup message, a
// refused horn; the sign-in calendar's day and week, the binding prompt and
// the phone re-check, and the day after the last row.
#include <gtest/gtest.h>

#include <ctime>

#include <nlohmann/json.hpp>

#include "../LobbyFixture.h"
#include "support/hall/WebApiOn.h"
#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/webview/WebView.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Hall/Mail/LayerMail.h"
#include "marlinor/Hall/Mail/LayerMailDetail.h"
#include "marlinor/Hall/Message/LayerTrumpet.h"
#include "marlinor/Hall/Message/LayerTrumpetMessage.h"
#include "marlinor/Hall/SignIn/LayerSignIn.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/PlazaSession.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/UserItem.h"

namespace marlinor::test {
namespace {

namespace E = hall::HallEventType;
namespace S = hall::ClientString;
// In seconds. The fixture sets the clock from it in milliseconds, and the mail and sign-in times
// are counted from it.
constexpr int64_t kNow = 1'800'000'000;

// Plays an answer through the event hub without any web request. The text must be valid JSON
// because the parse result is used unchecked; "null" is valid and gives a JSON null.
void reply(int event, bool ok, const std::string& json) {
    hall::theHallEventMgr->sendUiHandler(event, {core::Value(ok), core::Value(*core::parseJson(json))});
}

// expireIn counts seconds from kNow, so a negative value makes a mail that has already expired.
// Without an attachment the key is left out altogether, not set to null.
core::Json mail(int64_t id, int64_t expireIn, bool read, const char* attachment = nullptr) {
    core::Json m = {{"Id", id},          {"Title", "邮件" + std::to_string(id)}, {"Body", "正文"},
                    {"CreateTime", kNow - 60}, {"ExpireTime", kNow + expireIn},  {"Readed", read}};
    if (attachment) m["Attachment"] = *core::parseJson(attachment);
    return m;
}

class Social : public LobbyFixture {
protected:
    hall::test::WebApiOn web{rt()};  // the hall's requests to the fixture's API address
    Social() {
        core::theClock().setEpochMillis(kNow * 1000);
        stage.scene();
    }
    // No toast and an empty toast both read as "", so tests clear the old one before the step they
    // check.
    std::string toast() const { return hall::theHallDataMgr->toastMsg.value_or(""); }
    void clearToast() { hall::theHallDataMgr->toastMsg.reset(); }
    // Looks only at the scene's direct children and gives the first box, or null when none is
    // open.
    runtime::MessageBoxLayer* box() {
        for (const auto& child : stage.scene()->getChildren())
            if (auto* b = dynamic_cast<runtime::MessageBoxLayer*>(child.get())) return b;
        return nullptr;
    }
    bool rewardShown() {
        for (const auto& child : stage.scene()->getChildren())
            if (dynamic_cast<LayerShowReward*>(child.get())) return true;
        return false;
    }
    // Item 2 is the horn. The dialog tests set the count before opening, so that it is there when
    // the dialog first shows it.
    void setHorns(int64_t count) {
        auto item = core::make<runtime::UserItem>();
        item->id = 2;
        item->count = count;
        me().setItem(item);
    }
};

// ---- mail ----

TEST_F(Social, MailListSetsTheUnreadCountInItsThreePlacesAndARefusalKeepsItWithoutAToast) {
    auto dialog = LayerMail::create();
    stage.scene()->addChild(dialog.get());
    dialog->show();
    stage.advance(0.3);
    EXPECT_TRUE(stage.stage().isShown("panelNotice")) << "opens on the notices";
    // Stops the test here on a wrong count, since the next lines index into the list.
    ASSERT_EQ(dialog->notices().size(), 3u) << "the shipped notice file";
    EXPECT_EQ(stage.stage().text("textNoticeName"), dialog->notices()[0].name);
    EXPECT_FALSE(stage.stage().isShown("btnGo")) << "the first notice has no link";

    int heard = 0;
    auto owner = core::make<core::Ref>();
    // The handler counts how often the unread count is announced, so the check below also catches
    // a list that announces it twice.
    hall::theHallEventMgr->registerUiHandler(E::EVENT_UNREAD_LETTER_COUNT, owner.get(), [&](const core::Args&) { ++heard; });
    ASSERT_TRUE(stage.tap("imgTabMail"));
    EXPECT_EQ(webRequests("/v2/mails"), 1u);
    // Mail 1 has exactly a day left, mail 2 a second more, mail 3 ran out a second ago, and mail 4
    // is read but its attachment is not received. Mails 1 and 2 make the unread count 2; mail 3 is
    // unread too but no longer counts.
    reply(E::EVENT_MAIL_LIST_DETAIL, true,
          core::dumpJson(core::Json::array({mail(1, 86400, false), mail(2, 86401, false), mail(3, -1, false),
                                            mail(4, 7200, true, R"({"Type": 1, "Acquired": false, "Item": {"Id": 2, "Count": 1}})")})));
    EXPECT_EQ(stage.stage().find<engine::ui::ListView>("listMail")->getItemCount(), 3u) << "the expired mail is left out";
    EXPECT_EQ(hall::theConfigMgr->_unreadLetterCount, 2);
    EXPECT_EQ(hall::theHallDataMgr->MailCount, 2);
    EXPECT_EQ(stage.stage().text("numMailCount"), "2");
    EXPECT_EQ(heard, 1);
    auto items = stage.stage().find<engine::ui::ListView>("listMail")->getItems();
    auto textOf = [](engine::Node* row, const char* name) { return Utility::seekChildByName<engine::ui::Text>(row, name)->getString(); };
    // 86400 seconds are still given in hours, 86400 / 3600 = 24. One second more goes over to days
    // and is rounded up, so 86401 gives 2 days.
    EXPECT_EQ(textOf(items[0], "textMailLeft"), "24小时后删除");
    EXPECT_EQ(textOf(items[1], "textMailLeft"), "2天后删除");
    // Row 2 is mail 4, because the expired mail 3 has no row.
    EXPECT_TRUE(Utility::seekChildByName(items[2], "imgMailTip")->isVisible()) << "read, attachment not received";

    for (const char* refused : {R"({"IsSuccess": false, "Message": "no"})", "null"}) {
        clearToast();
        // The refusal arrives as a successful request whose body says no, the "null" as a failed
        // request. Both must lead to the same empty page.
        reply(E::EVENT_MAIL_LIST_DETAIL, std::string(refused) != "null", refused);
        EXPECT_TRUE(stage.stage().isShown("imgNoMail")) << refused;
        EXPECT_FALSE(stage.stage().isShown("btnAllRecieve"));
        EXPECT_EQ(hall::theHallDataMgr->MailCount, 2) << "counts kept";
        EXPECT_EQ(toast(), "");
    }
    reply(E::EVENT_MAIL_LIST_DETAIL, true, "[]");
    EXPECT_TRUE(stage.stage().isShown("imgNoMail"));
    // The page looks as it does after a refusal, but here the count does go down to 0.
    EXPECT_EQ(hall::theHallDataMgr->MailCount, 0) << "an empty list is a list";
}

TEST_F(Social, ANoticeLinkOpensOnlyOnAnHttpsAddressOfAnAllowedHost) {
    // The host list is static and outlives the dialogs, so it is put back at the end for the tests
    // that follow.
    const std::vector<std::string> saved = engine::ui::WebView::getAllowedHosts();
    struct Case {
        std::vector<std::string> hosts;
        bool opens;
    };
    // The same notice and the same link are used both times; only the allowed hosts change, so
    // they alone decide the outcome.
    for (const Case& c : {Case{{"other.example"}, false}, Case{{"m.vexo.com"}, true}}) {
        engine::ui::WebView::setAllowedHosts(c.hosts);
        auto dialog = LayerMail::create();
        stage.scene()->addChild(dialog.get());
        dialog->show();
        stage.advance(0.3);
        auto entries = Utility::seekChildByName<engine::ui::ListView>(dialog.get(), "listNotice")->getItems();
        ASSERT_EQ(entries.size(), 3u);
        stage.tap(engine::test::Stage::centreOf(*entries[2]));
        EXPECT_EQ(dialog->selectedNotice(), dialog->notices()[2].id);
        ASSERT_TRUE(stage.stage().isShown("btnGo")) << "the third notice has a link";
        const size_t before = dialog->getChildrenCount();
        ASSERT_TRUE(stage.tap("btnGo"));
        // The web page opens as a child of the dialog, so a higher child count means that the link
        // was followed.
        EXPECT_EQ(dialog->getChildrenCount() > before, c.opens);
        dialog->removeFromParent();
    }
    engine::ui::WebView::setAllowedHosts(saved);
}

TEST_F(Social, ReceiveAllGathersInOrderAndDeleteAllToastsOneMessage) {
    struct Case {
        int event;
        bool ok;
        const char* reply;
        std::string toast;
        bool rewards;
    };
    // IsSuccess must be a real true: the text "yes" gives neither goods nor toast. A failed
    // request stays silent for receive-all but toasts the general failure for delete-all, even
    // when the body has a message. A refusal shows the server's message, and a successful delete
    // shows the fixed text, not the "x" it was sent.
    const Case cases[] = {
        {E::EVENT_MAIL_LIST_RECEIVE, true,
         R"({"IsSuccess": true, "Attachment": {"PackageItemsGroup": [{"GiveItemType": 0, "GiveItemParam1": 0, "GiveItemCount": 100}],
             "ItemsGroup": [{"Id": 2, "Count": 3}]}})", "", true},
        {E::EVENT_MAIL_LIST_RECEIVE, true, R"({"IsSuccess": true, "Attachment": {}})", std::string(S::STRING_MAIL_NO_RECEIVED), false},
        {E::EVENT_MAIL_LIST_RECEIVE, true, R"({"IsSuccess": false, "Message": "稍后"})", "稍后", false},
        {E::EVENT_MAIL_LIST_RECEIVE, true, R"({"IsSuccess": "yes", "Attachment": {"ItemsGroup": [{"Id": 2, "Count": 3}]}})", "", false},
        {E::EVENT_MAIL_LIST_RECEIVE, false, "null", "", false},
        {E::EVENT_MAIL_LIST_DELETE, true, R"({"IsSuccess": true, "Message": "x"})", std::string(S::STRING_MAIL_DELETE_SUCCESS), false},
        {E::EVENT_MAIL_LIST_DELETE, true, R"({"IsSuccess": false, "Message": "不行"})", "不行", false},
        {E::EVENT_MAIL_LIST_DELETE, true, R"({"IsSuccess": false})", std::string(S::STRING_MAIL_DELETE_FAIL), false},
        {E::EVENT_MAIL_LIST_DELETE, false, R"({"Message": "不行"})", std::string(S::STRING_MAIL_DELETE_FAIL), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        auto dialog = LayerMail::create();
        stage.scene()->addChild(dialog.get());
        dialog->selectTab(LayerMail::Tab::MAIL);
        clearToast();
        // Counted after the mail tab is chosen, so that the list request made by choosing it is
        // not taken for the one that follows the answer.
        const size_t lists = webRequests("/v2/mails");
        reply(c.event, c.ok, c.reply);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(rewardShown(), c.rewards);
        // Pop-ups are gathered first and removed afterwards, because removing one changes the
        // child list being walked. Left in place, they would make rewardShown() true in the next
        // case.
        std::vector<engine::Node*> pops;
        for (const auto& child : stage.scene()->getChildren())
            if (dynamic_cast<LayerShowReward*>(child.get())) pops.push_back(child.get());
        for (auto* p : pops) p->removeFromParent();
        // Holds for every row, the refused and failed ones included.
        EXPECT_GT(webRequests("/v2/mails"), lists) << "the list is asked for again";
        dialog->removeFromParent();
    }
}

TEST_F(Social, AReceiveAnswerReachesOnlyTheDetailThatAsked) {
    const core::Json m = mail(7, 7200, true,
                              R"({"Type": 2, "Acquired": false, "Package": {"Items": [
                                  {"GiveItemType": 0, "GiveItemParam1": 0, "GiveItemCount": 12000},
                                  {"GiveItemType": 2, "GiveItemParam1": 2, "GiveItemCount": 1},
                                  {"GiveItemType": 11, "GiveItemParam1": 0, "GiveItemCount": 5}]}})");
    LayerMailDetail* asking = LayerMailDetail::open(m);
    ASSERT_TRUE(asking);
    EXPECT_EQ(asking->cellCount(), 3u);
    EXPECT_EQ(mailAmountText(12000), ".1/20") << "1.20万 in the digit font";
    stage.advance(0.3);
    ASSERT_TRUE(stage.tap("btnReceive"));
    EXPECT_EQ(webRequests("/v2/MailAttachment/7"), 1u);
    // Opened after the request went out, so an answer given to the newest detail, and not to the
    // one that asked, would be caught.
    LayerMailDetail* other = LayerMailDetail::open(m);
    // The answer closes and frees a detail, so the raw pointer can't be asked afterwards. The weak
    // references tell whether each is still alive.
    core::WeakRef<LayerMailDetail> a(asking), b(other);
    reply(E::EVENT_MAIL_ID_RECEIVE, true, R"({"IsSuccess": true})");  // another screen's receipt
    EXPECT_FALSE(a.expired()) << "not its answer";
    EXPECT_FALSE(rewardShown());
    // This answers the request the first detail sent, while the event above went through the hub,
    // where both details could have heard it.
    answerWeb(R"({"IsSuccess": true})");
    EXPECT_TRUE(a.expired()) << "received and closed";
    // Must stop the test if the other detail is gone, since its pointer is used next.
    ASSERT_FALSE(b.expired()) << "the other detail did not ask";
    EXPECT_FALSE(other->received());
    EXPECT_TRUE(rewardShown());
}

// ---- horn ----

TEST_F(Social, TheBannerShowsMessagesInArrivalOrderAndLogsThem) {
    auto banner = LayerTrumpet::create();
    stage.scene()->addChild(banner.get());
    // Starts from an empty log, so its size below counts only this test's messages.
    hall::theHallDataMgr->plazaMessageLog = std::make_shared<core::Json>(core::Json::array());
    const int scroll = runtime::MSG_FLAG_SHOW_SCROLLER;
    for (const char* text : {"一", "二", "一"})
        hall::theHallEventMgr->sendUiHandler(E::EVENT_PLAZA_MESSAGE,
                                             {core::Value(int64_t{1}), core::Value(int64_t{scroll}), core::Value(text)});
    // Without the scroller flag a message is neither queued nor logged. After four messages the
    // queue still holds 2, with one playing, and the log 3.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_PLAZA_MESSAGE, {core::Value(int64_t{1}), core::Value(int64_t{0}), core::Value("不滚动")});
    EXPECT_TRUE(banner->marquee().isPlaying());
    EXPECT_EQ(banner->marquee().queued(), 2u) << "the rest wait their turn";
    EXPECT_EQ(hall::theHallDataMgr->plazaMessageLog->size(), 3u) << "the same text twice is shown twice";
    // Long enough on the manual clock for the playing message and both waiting ones to run out.
    stage.advance(60);
    EXPECT_FALSE(banner->marquee().isPlaying());
    ASSERT_TRUE(stage.tap("btnEdit"));
    EXPECT_NE(stage.stage().find("LayerTrumpetMessage"), nullptr);
}

TEST_F(Social, TheHornDialogListsTheLastTwentyAndKeepsAMarkupMessageAsText) {
    auto log = std::make_shared<core::Json>(core::Json::array());
    // With the markup message the log holds 22 entries. The last twenty are entries 3 to 22, which
    // is why the list begins with message 3.
    for (int i = 1; i <= 21; ++i) log->push_back({{"msgType", 1}, {"context", "消息" + std::to_string(i)}});
    const std::string markup = "</font><img src='face/face_1.png'/>";
    log->push_back({{"msgType", 1}, {"context", markup}});
    hall::theHallDataMgr->plazaMessageLog = log;
    // The number is capped at 99, so 120 horns show as 99, while 0 is still shown as a number.
    for (auto [count, shown] : {std::pair<int64_t, const char*>{0, "0"}, {120, "99"}, {99, "99"}, {7, "7"}}) {
        setHorns(count);
        LayerTrumpetMessage* dialog = LayerTrumpetMessage::open();
        EXPECT_EQ(stage.stage().text("numTrumpet"), shown) << count;
        ASSERT_EQ(dialog->listedTexts().size(), 20u);
        EXPECT_EQ(dialog->listedTexts().front(), "消息3");
        EXPECT_EQ(dialog->listedTexts().back(), markup);
        auto items = Utility::seekChildByName<engine::ui::ListView>(dialog, "listviewMessage")->getItems();
        auto* last = dynamic_cast<engine::ui::RichText*>(items.back());
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->getElements().size(), 2u) << "one badge, one text: nothing parsed from the message";
        // The tags can be read in the visible text exactly as they were sent.
        EXPECT_NE(last->getVisibleText().find(markup), std::string::npos);
        // Each round opens a new dialog, and the lookup of numTrumpet goes over the whole stage,
        // so the old one has to be gone first.
        dialog->removeFromParent();
    }
}

TEST_F(Social, SendingChecksHornsLengthAndTextAndARefusedHornEndsTheWait) {
    setHorns(3);
    LayerTrumpetMessage* dialog = LayerTrumpetMessage::open();
    stage.advance(0.3);
    // 45 of these characters are the most that may go and 46 are refused. In UTF-8 that is 135 and
    // 138 bytes, so a limit meant for characters but counted in bytes would show up here.
    std::string cjk45, cjk46;
    for (int i = 0; i < 45; ++i) cjk45 += "喇";
    cjk46 = cjk45 + "叭";
    dialog->editBox()->setText(cjk46);
    dialog->onSendBtnClick();
    EXPECT_EQ(toast(), std::string(S::STRING_PLAZA_MESSAGE_STRING_LEN_LONG));
    // The length is checked before the confirmation box opens, so a text that is too long never
    // gets that far.
    EXPECT_EQ(box(), nullptr);
    dialog->editBox()->setText(cjk45);
    dialog->onSendBtnClick();
    ASSERT_NE(box(), nullptr) << "45 CJK characters may go";
    // Empties the record of requests, so the comparison after the confirmation sees the send
    // alone.
    heard();
    box()->onOk();
    EXPECT_EQ(heard(), std::vector<std::string>{"SendSpeakOverAll(\"" + cjk45 + "\")"});
    // The edit box still holds the sent text, and the dialog remembers it in lastSent until an
    // item update arrives.
    dialog->onSendBtnClick();
    EXPECT_EQ(box(), nullptr) << "the same text while waiting does nothing";
    // The plaza refuses and tells the horn count again: the wait ends.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_ITEM_UPDATE, {core::Value(int64_t{2})});
    EXPECT_FALSE(dialog->lastSent().has_value());
    // The end of the wait also empties the edit box, so the text has to be typed again before the
    // next send.
    EXPECT_EQ(dialog->editBox()->getText(), "");
    dialog->editBox()->setText(cjk45);
    dialog->onSendBtnClick();
    EXPECT_NE(box(), nullptr) << "the same text may be sent again";
}

// ---- sign-in ----

int64_t localAt(int dayOffset, int hour, int minute) {
    std::time_t t = static_cast<std::time_t>(kNow);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The day may fall to zero or below, as with -28 early in a month; mktime carries it over into
    // the right month.
    tm.tm_mday += dayOffset;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = 0;
    // Lets mktime work out daylight saving for the new date, which may differ from that of kNow. A
    // kept value could move the hour, and 23:59 or 00:01 would land on the wrong day.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

// dates are the signed days, oldest first in these tests, and the first dates.size() rows are
// marked as given. A verifyDay of 0 matches no row, so no day asks for the phone check.
std::string signInfo(std::vector<int64_t> dates, int64_t today, int rows = 28, int verifyDay = 0) {
    core::Json rewards = core::Json::array();
    for (int d = rows; d >= 1; --d)  // out of order: sorted by Param
        rewards.push_back({{"Param", d},
                           {"RequireVerifyMobile", d == verifyDay ? 1 : 0},
                           {"Gived", static_cast<size_t>(d) <= dates.size() ? 1 : 0},
                           {"Gifts", core::Json::array({{{"Type", 0}, {"ItemId", 0}, {"Count", 1000 * d}}})}});
    return core::dumpJson({{"IsSuccess", true}, {"SignInDates", dates}, {"Today", today}, {"Rewards", rewards}});
}

TEST_F(Social, TheSignInCalendarTakesItsDayAndWeekFromTheDatesAsLocalDays) {
    // selectedCell counts from 1 to 7 within the chosen week, not over the whole calendar.
    struct Case {
        const char* name;
        std::vector<int64_t> dates;
        int64_t today;
        int day, week;
        int selectedCell;  // 0: none
        bool enabled;
    };
    std::vector<int64_t> sevenToday, sevenYesterday;
    // The first list runs from six days ago to today, the second from seven days ago to yesterday.
    // Both have seven entries, so only the date of the last one tells them apart.
    for (int i = 6; i >= 0; --i) sevenToday.push_back(localAt(-i, 9, 0));
    for (int i = 7; i >= 1; --i) sevenYesterday.push_back(localAt(-i, 9, 0));
    // When today is signed, the day stays at the number of dates; otherwise it is one more. Seven
    // with the last yesterday gives day 8, so week (8 - 1) / 7 + 1 = 2 and cell (8 - 1) % 7 + 1 =
    // 1. In the last case only two minutes pass, but local midnight lies between them, so it is
    // day 2 already.
    const Case cases[] = {
        {"none yet", {}, kNow, 1, 1, 1, true},
        {"seven, the last today", sevenToday, localAt(0, 20, 0), 7, 1, 0, false},
        {"seven, the last yesterday", sevenYesterday, localAt(0, 20, 0), 8, 2, 1, true},
        {"23:59, then 00:01 the next day", {localAt(-1, 23, 59)}, localAt(0, 0, 1), 2, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = LayerSignIn::create();
        stage.scene()->addChild(dialog.get());
        dialog->show();
        answerWeb(signInfo(c.dates, c.today));
        // Must stop the test when the answer gave no record, because the next line reads through
        // it.
        ASSERT_TRUE(dialog->record());
        EXPECT_EQ(dialog->record()->day, c.day);
        EXPECT_EQ(dialog->selectedWeek(), c.week);
        // Goes over all seven cells, so a second selected cell fails as well. With 0 expected none
        // may be selected.
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(dialog->dayCell(i).isSelected(), i == c.selectedCell) << i;
        EXPECT_EQ(Utility::seekChildByName<engine::ui::Button>(dialog.get(), "btnSignIn")->isEnabled(), c.enabled);
        dialog->removeFromParent();
    }
}

TEST_F(Social, AFailedCalendarRequestToastsAndLogsNoSessionKey) {
    // Set before the dialog sends its request, with a value that would be easy to find in a log
    // line.
    me().setSessionKey("sk-7f3a9c2e51");
    LogLines log;
    auto dialog = LayerSignIn::create();
    stage.scene()->addChild(dialog.get());
    dialog->show();
    engine::HttpReply failed;
    failed.error = engine::HttpError::Network;
    failed.errorText = "unreachable";
    // Fails the calendar request at the transport, so there is no body at all; the tick then lets
    // the dialog take the result.
    ASSERT_TRUE(stage.hall().http().completeNewest(failed));
    stage.tick();
    EXPECT_EQ(toast(), LayerSignIn::kDataFailed);
    EXPECT_FALSE(dialog->record());
    // Checked before the key, since an empty log would pass the next line without proving
    // anything.
    ASSERT_TRUE(log.has("/v2/SignIn/ClassId/20190513")) << "the failure is logged";
    EXPECT_FALSE(log.has("sk-7f3a9c2e51"));
}

TEST_F(Social, SigningAsksForTheBindingThenTheReCheckAndPastTheLastRowSignsNothing) {
    // Has openings of the binding dialog noted in opened together with their arguments, which the
    // test reads in place of driving the real dialog.
    record("LayerBindMobile");
    auto open = [&](const std::string& info) {
        auto dialog = LayerSignIn::create();
        stage.scene()->addChild(dialog.get());
        dialog->show();
        answerWeb(info);
        stage.advance(0.3);
        return dialog;
    };
    // No bound number: the prompt, nothing sent; OK opens the binding.
    auto dialog = open(signInfo({}, kNow, 28, 1));
    // The calendar and the sign-in use the same address, so the count is taken once the calendar
    // is loaded. Equal counts below mean that no sign-in was sent.
    const size_t posts = webRequests("/v2/SignIn/ClassId/20190513");
    ASSERT_TRUE(stage.tap("btnSignIn"));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getText(), LayerSignIn::kNoBindMessage);
    box()->onOk();
    ASSERT_TRUE(opened.count("LayerBindMobile"));
    // Opened without arguments, whereas the re-check further down passes its callback as the first
    // one.
    EXPECT_TRUE(opened["LayerBindMobile"]->created.empty()) << "the plain binding";
    EXPECT_EQ(webRequests("/v2/SignIn/ClassId/20190513"), posts);
    opened["LayerBindMobile"]->removeFromParent();
    // Forgets the first opening, so the next count() can only be true for a new one.
    opened.clear();

    // Bound, and today's row asks for the re-check: the code and the number go with the sign-in.
    me().setBindMobile("13800000001");
    // The same dialog is still open, so it has to look up the bound number at the tap and not when
    // it was made.
    ASSERT_TRUE(stage.tap("btnSignIn"));
    ASSERT_TRUE(opened.count("LayerBindMobile"));
    auto* check = core::arg(opened["LayerBindMobile"]->created, 0).as<PhoneCheckCallback>();
    ASSERT_TRUE(check);
    (*check)("24&68", "13800000001");
    const enginetest::ScriptedHttpTransport::Sent* sent = nullptr;
    // Runs to the end and keeps the last match, because the earlier calendar request went to the
    // same address.
    for (const auto& r : stage.hall().http().sent())
        if (r.url.find("/v2/SignIn/ClassId/20190513") != std::string::npos) sent = &r;
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->method, "POST");
    // The "&" in the code has to travel as %26. Sent plain, it would end MobileCode at 24 and
    // start another parameter.
    EXPECT_NE(sent->url.find("Tel=13800000001&MobileCode=24%2668"), std::string::npos) << sent->url;
    // The answer closes the re-check dialog, so it is watched through a weak reference instead of
    // being touched afterwards.
    core::WeakRef<LayerBase> checkDialog(opened["LayerBindMobile"]);
    answerWeb(R"({"IsSuccess": true})");
    EXPECT_TRUE(checkDialog.expired()) << "the re-check closes with the reward";
    EXPECT_TRUE(rewardShown());
    dialog->removeFromParent();

    // All 28 signed before today: day 29 has no row, so no gift and no check.
    std::vector<int64_t> all;
    // Twenty-eight days in a row ending yesterday, so today is not signed yet and the day becomes
    // 28 + 1 = 29.
    for (int i = 28; i >= 1; --i) all.push_back(localAt(-i, 9, 0));
    auto past = open(signInfo(all, kNow));
    EXPECT_EQ(past->record()->day, 29);
    // Day 29 would fall in week (29 - 1) / 7 + 1 = 5, but 28 rows make only four weeks, so the
    // last one stays selected.
    EXPECT_EQ(past->selectedWeek(), 4);
    EXPECT_FALSE(past->needsPhoneCheck());
}

}  // namespace
}  // namespace marlinor::test
